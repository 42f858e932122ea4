// The bending of every element end in the plane its node gives the code
// checks (EndBendingPlane, codes/ElementCodeStress.h), for the cases
// combined from terms of their own (CaseKeepsPlaneMoments,
// resultsfile/ResultsFile.h): each term's bending (a mode's, a seismic
// direction's, a harmonic sine or cosine part's, a time step's) is turned
// into the plane before the combination, as its forces are combined in the
// element's own axes, and the combined values follow the case's support
// loads in its block.
//
// A combination keeps no signs (a sum of squares, an absolute sum, an
// amplitude, a peak over time): the element's combined components, turned
// into the plane afterwards, could only bound the plane's, by the turn
// between the element's axes and the plane's. A riser's axes are set by
// the model's own axes, not by the tee it meets, so that bound moved with
// the plan orientation of the model.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

struct AnalysisElementList;
struct Model;

class PlaneTurns {
 public:
  PlaneTurns(const Model& model, const AnalysisElementList& elements);
  // Appends to `block`, whose element forces (twelve f32 per element in
  // element order, in their end frames) begin at `first`, four values per
  // element: the bending about the plane's normal and about its across
  // axis at end 1, then at end 2; 0 at an end whose node gives no plane.
  void Append(std::vector<float>& block, std::size_t first) const;
  // The values Append adds.
  std::size_t Count() const { return 2 * turns_.size(); }

 private:
  // Per element end (end 1, end 2 of each element in order): the plane's
  // normal and across axis on the end frame's y and z (the bending's two
  // axes), zeros where no plane.
  std::vector<std::array<double, 4>> turns_;
};
