// The time history's element forces in global axes; see GlobalForcePeaks.h.
#include "analysis/GlobalForcePeaks.h"

#include <cmath>

#include "elements/ElementForces.h"
#include "model/AnalysisElements.h"

// Count() reserves twelve values for every element, even kinds that get no frames, so `peaks`
// lines up index for index with a step's forces and those kinds' peaks stay 0.
GlobalForceTurns::GlobalForceTurns(const Model& model, const AnalysisElementList& elements)
    : count_(12 * static_cast<std::size_t>(elements.count)) {
  for (int e = 1; e <= elements.count; ++e) {
    const AnalysisElement& element = elements[e];
    // The kinds the force tables turn (results/ElementForceValues.h).
    const int kind = element.kind;
    if (kind < 3 || kind > 19 || kind == 16 || kind == 18) continue;
    const ElementEndFrames frames =
        ComputeElementEndFrames(model, static_cast<ElementType>(kind), element.row, element.node1, element.node2);
    // Element e's end-1 force triple starts at 12·(e−1), its moment at +3, and end 2 at +6.
    const auto at = 12 * static_cast<std::size_t>(e - 1);
    for (const auto& [axes, start] : {std::pair{frames.end1, at}, std::pair{frames.end2, at + 6}}) {
      EndTurn end{{}, start};
      // Row i holds component i of the x, y and z axes, so a row times a local triple gives global
      // component i.
      for (std::size_t i = 0; i < 3; ++i) {
        end.turn[3 * i] = static_cast<float>(axes.x[i]);
        end.turn[3 * i + 1] = static_cast<float>(axes.y[i]);
        end.turn[3 * i + 2] = static_cast<float>(axes.z[i]);
      }
      ends_.push_back(end);
    }
  }
}

void GlobalForceTurns::KeepPeaks(const float* forces, double* peaks) const {
  for (const EndTurn& end : ends_) {
    const float* m = end.turn.data();
    // The force triple and then the moment triple, both turned by the same end's matrix.
    for (std::size_t triple = end.at; triple < end.at + 6; triple += 3) {
      const float* v = forces + triple;
      const float turned[3] = {m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
                               m[6] * v[0] + m[7] * v[1] + m[8] * v[2]};
      // Only a strictly larger size replaces a kept peak, so on equal size the earlier step's
      // value stays.
      double* peak = peaks + triple;
      for (std::size_t i = 0; i < 3; ++i)
        if (std::fabs(turned[i]) > std::fabs(peak[i])) peak[i] = turned[i];
    }
  }
}
