#pragma once

#include <engine/core/ListenerList.h>

#include "GAME/Scripts/Data/DrawTypes.h"

// DrawTypeEvent: the list on which a recognizer announces the letter it has just recognised.
// Listeners are called in the order added, inside the recognition.
namespace GAME::Scripts::Draw::DrawHistogramAnalysis {

class DrawTypeEvent : public engine::ListenerList<GAME::Scripts::Data::DrawTypes> {};

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
