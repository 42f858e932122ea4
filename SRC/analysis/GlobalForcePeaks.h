// The time history's element forces in global axes. Its case block holds
// each local component's peak over the steps, signed; turned into global
// axes those peaks would mix values of different steps, and a global
// component is then no peak of anything: it may lie below the largest the
// element carries along that axis at any one step. So each step's element
// forces are turned into global axes (the frames the tables use) as the
// superposition gives them, and each global component's own peak follows the case's plane moments in its block
// (resultsfile/ResultsFile.h), in the record's convention (end 1 the
// negative of what the node exerts).
#pragma once

#include <array>
#include <cstddef>
#include <vector>

struct AnalysisElementList;
struct Model;

class GlobalForceTurns {
 public:
  GlobalForceTurns(const Model& model, const AnalysisElementList& elements);
  // Turns the element forces of one step, `forces` (twelve per element in
  // element order, in their end frames), into global axes: Rᵀ of each
  // triple, end 1 with the end-1 frame, end 2 with the end-2 frame; and
  // keeps in `peaks` (Count() values, 0 for a kind without frames) each
  // one's signed value of largest size so far, the earlier on equal size.
  void KeepPeaks(const float* forces, double* peaks) const;
  // The values Turn gives.
  std::size_t Count() const { return count_; }

 private:
  // Rᵀ of one element end (row-major), and where its force and moment
  // triples start in a step's values; kinds without frames have none.
  struct EndTurn {
    std::array<float, 9> turn;
    std::size_t at;
  };
  std::vector<EndTurn> ends_;
  std::size_t count_ = 0;
};
