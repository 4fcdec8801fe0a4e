#pragma once

// The layer the brush strokes are drawn on, named "Draw" in data files: only the drawing camera
// sees it, so a capture holds the strokes and nothing else.
namespace GAME::Scripts::Draw {

constexpr int kDrawLayer = 8;

}  // namespace GAME::Scripts::Draw
