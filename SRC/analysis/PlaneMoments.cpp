// The bending the combined cases keep at some element ends; see
// PlaneMoments.h.
#include "analysis/PlaneMoments.h"

#include <cmath>

#include "codes/CodeModel.h"
#include "codes/ElementCodeStress.h"
#include "elements/ElementForces.h"
#include "model/AnalysisElements.h"
#include "model/LayoutRow.h"
#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "model/PlumbFrame.h"

namespace {

// The kinds whose end frames are the local frame of the line between their
// nodes (ComputeElementEndFrames) and that carry a pipe's bending.
bool FramedByItsNodes(int kind) {
  switch (static_cast<ElementType>(kind)) {
    case ElementType::Pipe:
    case ElementType::JacketedPipe:
    case ElementType::Valve:
    case ElementType::Reducer:
    case ElementType::Bellows:
    case ElementType::SlipJoint:
    case ElementType::Rigid: return true;
    default: return false;
  }
}

}  // namespace

EndMomentKeeps::EndMomentKeeps(const Model& model, const AnalysisElementList& elements) {
  const CodeModel cm(model, elements);
  const bool zVertical = model.options.ZVertical != 0;
  for (int e = 1; e <= elements.count; ++e) {
    const AnalysisElement& element = elements[e];
    bool plumb = false;
    if (FramedByItsNodes(element.kind)) {
      LocalFrame frame;
      SetAxisFromNodes(frame, model.nodes, element.node1, element.node2, zVertical);
      plumb = FrameSetByModelAxes(frame.x, zVertical);
    }
    for (int end = 0; end < 2; ++end) {
      KeptEnd kept{e, end};
      BendingPlane plane;
      kept.plane = EndBendingPlane(cm, e, end, plane);
      kept.bending = plumb;
      if (!kept.plane && !kept.bending) continue;
      if (kept.plane) {
        const ElementEndFrames frames = ComputeElementEndFrames(model, static_cast<ElementType>(element.kind),
                                                                element.row, element.node1, element.node2);
        const ElementAxes& axes = end == 0 ? frames.end1 : frames.end2;
        kept.turn = {Dot(plane.normal, axes.y), Dot(plane.normal, axes.z), Dot(plane.across, axes.y),
                     Dot(plane.across, axes.z)};
      }
      kept_ += (kept.plane ? 2 : 0) + (kept.bending ? 1 : 0);
      ends_.push_back(kept);
    }
  }
}

template <class Value>
void EndMomentKeeps::Terms(const Value* forces, double* out) const {
  for (const KeptEnd& kept : ends_) {
    // my and mz of the end: values 4 and 5 of its six.
    const Value* f = forces + 12 * static_cast<std::size_t>(kept.element - 1) + 6 * static_cast<std::size_t>(kept.end);
    const double my = static_cast<double>(f[4]), mz = static_cast<double>(f[5]);
    const std::array<double, 4>& t = kept.turn;
    *out++ = t[0] * my + t[1] * mz;
    *out++ = t[2] * my + t[3] * mz;
  }
}
template void EndMomentKeeps::Terms<float>(const float*, double*) const;
template void EndMomentKeeps::Terms<double>(const double*, double*) const;

void EndMomentKeeps::Scalars(const double* terms, double* out) const {
  for (const KeptEnd& kept : ends_) {
    const double a = terms[0], b = terms[1];
    terms += 2;
    if (kept.plane) {
      *out++ = a;
      *out++ = b;
    }
    // The plane's axes are square to each other and to the element, as the
    // end frame's y and z: the size is the same in either.
    if (kept.bending) *out++ = std::hypot(a, b);
  }
}

std::vector<std::int32_t> EndMomentKeeps::FileCodes() const {
  std::vector<std::int32_t> codes;
  codes.reserve(ends_.size());
  for (const KeptEnd& kept : ends_)
    codes.push_back(8 * kept.element + 4 * kept.end + (kept.plane ? 2 : 0) + (kept.bending ? 1 : 0));
  return codes;
}
