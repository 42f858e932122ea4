// The bending of the element ends that a case combined from terms of its
// own keeps beside its element forces (CaseKeepsPlaneMoments,
// resultsfile/ResultsFile.h): each term's bending (a mode's, a seismic
// direction's, a harmonic sine or cosine part's, a time step's) is taken
// at those ends before the combination, as its forces are combined in the
// element's own axes.
//
// A combination that is no sum of squares (an absolute or NRL sum, the
// closely spaced pairs' cross terms, a peak over time, anchor movements
// added as magnitudes) is not the same in every frame: the element's
// combined components, turned into a plane or made a resultant
// afterwards, would follow whatever frame they were combined in. That is
// the element's own wherever the vertical sets it; two kinds of end need
// more:
//  - an end whose node gives the code checks a plane (EndBendingPlane,
//    codes/ElementCodeStress.h: a tee, a Branch SIF) keeps its bending
//    about the plane's normal and across axis, each term's turned into the
//    plane first;
//  - an end of a plumb riser (FrameSetByModelAxes, model/PlumbFrame.h),
//    whose frame the model's axes set, keeps its bending's size, the
//    combination of each term's own resultant.
// Nothing else is kept: the other ends' values are read as combined.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct AnalysisElementList;
struct Model;

struct KeptEnd {
  int element = 0;       // 1-based
  int end = 0;           // 0 at node 1, 1 at node 2
  bool plane = false;    // keeps the bending in its node's plane (two values)
  bool bending = false;  // keeps the bending's size (one value)
  // The plane's normal and across axis on the end frame's y and z (the
  // bending's two axes); at an end without a plane, y and z themselves.
  std::array<double, 4> turn{1.0, 0.0, 0.0, 1.0};
};

class EndMomentKeeps {
 public:
  EndMomentKeeps() = default;  // keeps nothing
  EndMomentKeeps(const Model& model, const AnalysisElementList& elements);
  const std::vector<KeptEnd>& Ends() const { return ends_; }
  // The values of one term: two per kept end, its bending about the plane's
  // normal and across axis (at an end without a plane about the end frame's
  // y and z), linear in the term, so that terms superpose as their forces.
  std::size_t TermValues() const { return 2 * ends_.size(); }
  // The values a case keeps: per end in order, the two in its plane, then
  // the bending's size, as each end keeps them.
  std::size_t KeptValues() const { return kept_; }
  // A term's values from its element forces (twelve per element in element
  // order, in their end frames, from `forces` on).
  template <class Value>
  void Terms(const Value* forces, double* out) const;
  // What the case combines of a term's (or a superposed step's) values
  // `terms`: the plane's two as they are, the bending's size.
  void Scalars(const double* terms, double* out) const;
  // The ends as the results file lists them (ResultsFile.h): 8·element +
  // 4·end + 2 with a plane + 1 with the size.
  std::vector<std::int32_t> FileCodes() const;

 private:
  std::vector<KeptEnd> ends_;
  std::size_t kept_ = 0;
};
