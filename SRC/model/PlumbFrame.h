// Whether a straight element's local frame (BuildLocalFrame,
// model/ModelGeometry.h) is set by the model's own axes rather than by the
// element: a plumb riser names no vertical plane, and takes -X (made
// square to it) for its across axis, so its bending components turn with
// the plan orientation of the model while the pipe does not.
#pragma once

#include <array>

// `x` is the element's unit direction.
bool FrameSetByModelAxes(const std::array<float, 3>& x, bool zVertical);
