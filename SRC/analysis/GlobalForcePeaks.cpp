// The time history's element forces in global axes; see GlobalForcePeaks.h.
#include "analysis/GlobalForcePeaks.h"

#include <cmath>

#include "elements/ElementForces.h"
#include "model/AnalysisElements.h"

GlobalForceTurns::GlobalForceTurns(const Model& model, const AnalysisElementList& elements) {
  frames_.assign(2 * static_cast<std::size_t>(elements.count), ElementAxes{});
  framed_.assign(static_cast<std::size_t>(elements.count), false);
  for (int e = 1; e <= elements.count; ++e) {
    const AnalysisElement& element = elements[e];
    // The kinds the force tables turn (results/ElementForceValues.h).
    const int kind = element.kind;
    if (kind < 3 || kind > 19 || kind == 16 || kind == 18) continue;
    const ElementEndFrames frames =
        ComputeElementEndFrames(model, static_cast<ElementType>(kind), element.row, element.node1, element.node2);
    const auto at = 2 * static_cast<std::size_t>(e - 1);
    frames_[at] = frames.end1;
    frames_[at + 1] = frames.end2;
    framed_[static_cast<std::size_t>(e - 1)] = true;
  }
}

void GlobalForceTurns::KeepPeaks(const float* forces, double* peaks) const {
  for (std::size_t e = 0; e < framed_.size(); ++e) {
    if (!framed_[e]) continue;
    for (std::size_t triple = 0; triple < 4; ++triple) {
      const ElementAxes& axes = frames_[2 * e + triple / 2];
      const std::size_t at = 12 * e + 3 * triple;
      const Vector3d local{forces[at], forces[at + 1], forces[at + 2]};
      const Vector3d turned = ToGlobal(axes, local);
      for (std::size_t i = 0; i < 3; ++i)
        if (std::fabs(turned[i]) > std::fabs(peaks[at + i])) peaks[at + i] = turned[i];
    }
  }
}
