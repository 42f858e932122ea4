// The bending of the element ends in the code checks' planes; see
// PlaneMoments.h.
#include "analysis/PlaneMoments.h"

#include "codes/CodeModel.h"
#include "codes/ElementCodeStress.h"
#include "elements/ElementForces.h"
#include "model/AnalysisElements.h"
#include "services/Assert.h"

PlaneTurns::PlaneTurns(const Model& model, const AnalysisElementList& elements) {
  const CodeModel cm(model, elements);
  turns_.assign(2 * static_cast<std::size_t>(elements.count), {});
  for (int e = 1; e <= elements.count; ++e) {
    const AnalysisElement& element = elements[e];
    for (int end = 0; end < 2; ++end) {
      BendingPlane plane;
      if (!EndBendingPlane(cm, e, end, plane)) continue;
      const ElementEndFrames frames = ComputeElementEndFrames(model, static_cast<ElementType>(element.kind),
                                                              element.row, element.node1, element.node2);
      const ElementAxes& axes = end == 0 ? frames.end1 : frames.end2;
      turns_[2 * static_cast<std::size_t>(e - 1) + static_cast<std::size_t>(end)] = {
          Dot(plane.normal, axes.y), Dot(plane.normal, axes.z), Dot(plane.across, axes.y), Dot(plane.across, axes.z)};
    }
  }
}

void PlaneTurns::Append(std::vector<float>& block, std::size_t first) const {
  const std::size_t ends = turns_.size();
  QV_ASSERT(first + 6 * ends <= block.size());
  block.reserve(block.size() + 2 * ends);
  for (std::size_t k = 0; k < ends; ++k) {
    // my and mz of the end: values 4 and 5 of its six.
    const double my = block[first + 6 * k + 4], mz = block[first + 6 * k + 5];
    const std::array<double, 4>& t = turns_[k];
    block.push_back(static_cast<float>(t[0] * my + t[1] * mz));
    block.push_back(static_cast<float>(t[2] * my + t[3] * mz));
  }
}
