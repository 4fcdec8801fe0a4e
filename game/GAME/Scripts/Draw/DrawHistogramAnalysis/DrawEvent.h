#pragma once

#include <engine/core/ListenerList.h>
#include <engine/render/Texture2D.h>

// DrawEvent: the list on which the stroke capture announces each captured image — the full,
// uncropped capture. The image stays owned by the capture; a listener that keeps it holds a
// Ref<Texture2D>, which reads empty once a later capture has replaced it.
namespace GAME::Scripts::Draw::DrawHistogramAnalysis {

class DrawEvent : public engine::ListenerList<engine::Texture2D&> {};

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
