#pragma once

#include "physics/PhysicsShapes.h"

// Whether two placed shapes touch (surfaces meeting count): the exact tests the contact step
// runs on the candidate pairs the grid finds.
namespace engine {

bool BoundsOverlap(const Bounds& a, const Bounds& b);
bool ShapesTouch(const WorldShape& a, const WorldShape& b);

}  // namespace engine
