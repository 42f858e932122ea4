// Whether a static case's support loads, as the results file reports them,
// balance the loads the test put on the model: each support's loads turned
// from its own axes into a global force and moment at its node (and, for
// one that acts between two nodes of the pipe, the opposite at the other
// node, whose force then cancels and whose couple remains), summed about
// the origin.
//
// Beside the share of the sizes that meet in the sum, three things the
// statics of the model itself leave: a rigid support's load is 1e12 times
// a movement known to the last bit of the largest movement (a double's
// epsilon of it), so each value a support reports may be off by that
// much; nodes merged instead of joined, like a joint's two nodes, move as
// one point, so what passes between them does so without the arm of the
// distance between them; and node coordinates are floats, from which an
// element's own geometry (a bend's arc) may lean by two of a float's last
// bits of the largest coordinate, so that each end force has a moment of
// itself times that lean.
//
// A limit stop reports its friction as a size: it is taken across the
// stop along the node's sliding as the results file gives it (friction
// opposes the sliding of the pipe and so pulls the stop along it). A stuck
// friction's sliding is below what the file holds (1e-6 in): one such
// friction is taken across its stop as what the others leave of the
// loads, which must then be its size, with no part along the stop; two
// cannot be placed, and fail the test that asks.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "AnalysisTesting.h"
#include "analysis/CaseBalance.h"
#include "analysis/NonlinearIteration.h"
#include "editing/WeightAndCg.h"
#include "kindbase/LoadCaseKinds.h"
#include "loads/Force.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "services/LoadCaseTypes.h"
#include "services/NameTables.h"
#include "supports/GenericSupport.h"
#include "supports/Guide.h"
#include "supports/Hanger.h"
#include "supports/LimitStop.h"
#include "supports/Nozzle.h"
#include "supports/SkewedRestraint.h"
#include "supports/Snubber.h"

namespace analysis_testing {

using Load6 = std::array<double, 6>;  // force, then moment

// What the loads of a case add to, about the origin, and the sum of their
// sizes (forces, and moments with the forces' arms), against which a
// difference is weighed.
struct LoadSum {
  Load6 total{};
  double forceSize = 0.0, momentSize = 0.0;
  // What the movements' last bits leave in the loads (a rigid support's
  // 1e12 times them), force and moment.
  double forceSlack = 0.0, momentSlack = 0.0;
  // A stuck friction whose direction the file does not hold: its node's
  // point, the stop's direction (unit) and its size.
  struct Unplaced {
    std::array<double, 3> at{};
    Direction3 direction{};
    double size = 0.0;
  };
  std::vector<Unplaced> unplaced;
  void Add(const std::array<double, 3>& at, const Load6& load) {
    const std::array<double, 3> f{load[0], load[1], load[2]};
    const std::array<double, 3> arm{at[1] * f[2] - at[2] * f[1], at[2] * f[0] - at[0] * f[2], at[0] * f[1] - at[1] * f[0]};
    for (std::size_t i = 0; i < 3; ++i) {
      total[i] += f[i];
      total[3 + i] += load[3 + i] + arm[i];
      momentSize += std::fabs(load[3 + i]) + std::fabs(arm[i]);
    }
    forceSize += std::hypot(f[0], f[1], f[2]);
  }
};

inline std::array<double, 3> NodePoint(const Model& model, int node) {
  return {model.nodes[node].x, model.nodes[node].y, model.nodes[node].z};
}

// The loads a support of `row` reports, turned global, at its node, and
// the node it acts against (0: the ground); false for a row that reports
// nothing.
inline bool SupportLoadOfRow(const Model& model, const RunResults& run, const CaseBlock& block, int row, Load6& load,
                             int& against, std::vector<LoadSum::Unplaced>& unplaced) {
  load = {};
  against = 0;
  if (run.contents.supportValueCount.at(static_cast<std::size_t>(row)) == 0) return false;
  const LayoutRow& layout = model.row(row);
  const std::vector<double> v = SupportValues(run, block, row);
  const auto along = [&load](const Direction3& d, double value, std::size_t offset) {
    for (std::size_t i = 0; i < 3; ++i) load[offset + i] += value * d[i];
  };
  switch (layout.dataType) {
    case DataType::Anchor:
    case DataType::GenericSupport:
      for (std::size_t i = 0; i < 6; ++i) load[i] = v.at(i);
      return true;
    case DataType::Restraint:
      for (std::size_t i = 0; i < 3; ++i) load[i] = v.at(i);
      return true;
    case DataType::SkewedRestraint: {
      const auto& skewed = static_cast<const SkewedRestraint&>(*layout.item);
      against = skewed.connectedIndex;
      along(skewed.analysisDirection, v.at(0), skewed.rotational != 0 ? 3 : 0);
      return true;
    }
    case DataType::Snubber:
      along(static_cast<const Snubber&>(*layout.item).analysisDirection, v.at(0), 0);
      return true;
    case DataType::Hanger: {
      const auto& hanger = static_cast<const Hanger&>(*layout.item);
      against = hanger.connectedIndex;
      load[model.options.ZVertical != 0 ? 2 : 1] = hanger.numberOfHangers * v.at(0);
      return true;
    }
    case DataType::Guide: {
      const auto& guide = static_cast<const Guide&>(*layout.item);
      against = guide.connectedIndex;
      along(guide.axis, v.at(0), 0);
      along(guide.lateral1, v.at(1), 0);
      along(guide.lateral2, v.at(2), 0);
      return true;
    }
    case DataType::Nozzle: {
      const auto& nozzle = static_cast<const Nozzle&>(*layout.item);
      const Direction3* axes[3] = {&nozzle.axisA, &nozzle.axisC, &nozzle.axisL};
      for (std::size_t k = 0; k < 3; ++k) {
        along(*axes[k], v.at(k), 0);
        along(*axes[k], v.at(3 + k), 3);
      }
      return true;
    }
    case DataType::LimitStop: {
      const auto& stop = static_cast<const LimitStop&>(*layout.item);
      against = stop.connectedIndex;
      along(stop.direction, v.at(0), 0);
      if (v.at(1) == 0.0) return true;
      const std::array<float, 6>& u = block.nodes.at(static_cast<std::size_t>(layout.endNode));
      const std::array<float, 6> zero{};
      const std::array<float, 6>& w = against != 0 ? block.nodes.at(static_cast<std::size_t>(against)) : zero;
      double across[3], size = 0.0;
      for (std::size_t i = 0; i < 3; ++i) {
        across[i] = static_cast<double>(u[i]) - w[i];
        for (std::size_t j = 0; j < 3; ++j) across[i] -= stop.direction[i] * stop.direction[j] * (static_cast<double>(u[j]) - w[j]);
        size += across[i] * across[i];
      }
      size = std::sqrt(size);
      if (size == 0.0) {
        if (against != 0) ADD_FAILURE() << "row " << row << ": the stop's friction " << v.at(1) << " has no sliding to lie along";
        else unplaced.push_back({NodePoint(model, layout.endNode), stop.direction, v.at(1)});
        return true;
      }
      for (std::size_t i = 0; i < 3; ++i) load[i] += v.at(1) * across[i] / size;
      return true;
    }
    default: return false;
  }
}

// The support loads of a case, summed about the origin.
inline LoadSum ReportedSupportLoads(const Model& model, const RunResults& run, const CaseBlock& block) {
  LoadSum sum;
  // The file writes a movement below 1e-6 (in or rad) as 0: that much of
  // one it cannot tell from none.
  double movement = 1.0e-6, turn = 1.0e-6;
  for (std::size_t n = 1; n < block.nodes.size(); ++n)
    for (std::size_t i = 0; i < 3; ++i) {
      movement = std::max(movement, std::fabs(static_cast<double>(block.nodes[n][i])));
      turn = std::max(turn, std::fabs(static_cast<double>(block.nodes[n][3 + i])));
    }
  double reach = 0.0, carried = 0.0;
  for (int node = 1; node <= model.nodes.count; ++node) {
    const std::array<double, 3> at = NodePoint(model, node);
    reach = std::max(reach, std::hypot(at[0], at[1], at[2]));
  }
  for (std::size_t e = 1; e < block.forces.size(); ++e) {
    const std::array<float, 12>& f = block.forces[e];
    carried += std::hypot(f[0], f[1], f[2]) + std::hypot(f[6], f[7], f[8]);
  }
  for (int row = 1; row <= model.rowCount; ++row) {
    Load6 load;
    int against = 0;
    if (!SupportLoadOfRow(model, run, block, row, load, against, sum.unplaced)) continue;
    const std::array<double, 3> at = NodePoint(model, model.row(row).endNode);
    sum.Add(at, load);
    // Between two nodes it puts the opposite load on the other: what
    // remains of the pair is its couple.
    if (against != 0) {
      Load6 back;
      for (std::size_t i = 0; i < 6; ++i) back[i] = -load[i];
      sum.Add(NodePoint(model, against), back);
    }
    const double values = static_cast<double>(run.contents.supportValueCount.at(static_cast<std::size_t>(row)));
    const double bits = values * 1.0e12 * std::numeric_limits<double>::epsilon();
    sum.forceSlack += bits * movement;
    sum.momentSlack += bits * (movement * std::hypot(at[0], at[1], at[2]) + turn);
  }
  sum.momentSlack += 2.0 * std::numeric_limits<float>::epsilon() * reach * (carried + sum.forceSize);
  return sum;
}

// The largest distance between two nodes that move as one point: merged
// nodes, a hinge's or a ball joint's two nodes.
inline double JoinedApart(const Model& model) {
  const AnalysisElementList& elements = TheAnalysisElements();
  const auto apart = [&model](int a, int b) {
    const std::array<double, 3> p = NodePoint(model, a), q = NodePoint(model, b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
  };
  double largest = 0.0;
  for (const auto& [a, b] : elements.mergedNodes) largest = std::max(largest, apart(a, b));
  for (int e = 1; e <= elements.count; ++e)
    if (elements[e].kind == static_cast<int>(ElementType::HingeJoint) || elements[e].kind == static_cast<int>(ElementType::BallJoint))
      largest = std::max(largest, apart(elements[e].node1, elements[e].node2));
  return largest;
}

// The farthest node from the origin, about which the moments are summed.
inline double ModelReach(const Model& model) {
  double reach = 0.0;
  for (int node = 1; node <= model.nodes.count; ++node) {
    const std::array<double, 3> at = NodePoint(model, node);
    reach = std::max(reach, std::hypot(at[0], at[1], at[2]));
  }
  return reach;
}

// The supports carry the applied loads: force and moment within `share`
// of the sizes that meet in the sum (the supports' and the loads'; what
// the forces may be off by is a moment at the model's reach), which
// the results file's floats alone leave at a few 1e-8, and within what
// the movements' last bits leave and the forces through nodes `apart`
// that move as one point.
inline ::testing::AssertionResult Balances(const LoadSum& reported, const LoadSum& applied, double share,
                                           double apart = JoinedApart(TheModel()),
                                           double reach = ModelReach(TheModel())) {
  LoadSum supports = reported;
  if (supports.unplaced.size() > 1) return ::testing::AssertionFailure() << "two stuck frictions cannot be placed";
  double misplaced = 0.0;  // of the one stuck friction: its part along its stop and its size against the report
  if (supports.unplaced.size() == 1) {
    const LoadSum::Unplaced& stuck = supports.unplaced[0];
    std::array<double, 3> left{};
    for (std::size_t i = 0; i < 3; ++i) left[i] = applied.total[i] - supports.total[i];
    const double along = left[0] * stuck.direction[0] + left[1] * stuck.direction[1] + left[2] * stuck.direction[2];
    Load6 friction{};
    for (std::size_t i = 0; i < 3; ++i) friction[i] = left[i] - along * stuck.direction[i];
    supports.Add(stuck.at, friction);
    misplaced = std::max(std::fabs(along), std::fabs(std::hypot(friction[0], friction[1], friction[2]) - stuck.size));
  }
  const double forces = supports.forceSize + applied.forceSize;
  const double forceScale = share * forces + supports.forceSlack;
  const double momentScale =
      share * (supports.momentSize + applied.momentSize) + forceScale * reach + supports.momentSlack + forces * apart;
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  bool fine = true;
  std::string text;
  for (std::size_t i = 0; i < 6; ++i) {
    const double difference = supports.total[i] - applied.total[i];
    const double scale = i < 3 ? forceScale : momentScale;
    char values[96];
    std::snprintf(values, sizeof values, ": supports %.9g, loads %.9g;", supports.total[i], applied.total[i]);
    text += std::string(i < 3 ? " F" : " M") + "xyz"[i % 3] + values;
    if (!(std::fabs(difference) <= scale)) fine = false;
  }
  if (!(misplaced <= forceScale)) {
    fine = false;
    text += " the stuck friction left is off its stop or its size by " + std::to_string(misplaced) + ";";
  }
  if (fine) return result;
  return ::testing::AssertionFailure() << "the support loads do not balance the loads (within " << forceScale
                                       << " and " << momentScale << "):" << text;
}

// Every static case of the last run whose loads are the weight and the
// forces balances them: the weight as the weight summary finds it (the
// elements' own road to it, not the analysis's loads: a case of weight
// and pressure carries it) and each force in the cases it is added to; a
// case of neither carries nothing (an expansion, a settlement). Cases of
// other loads (wind, seismic, a hydrotest's water, the empty pipe), a
// buried model (its soil reports no loads) and a case accepted before its
// supports settled are left out, and so is a case formed as the
// difference of two (an expansion) where a stop reports a friction, whose
// size the difference of two sizes is not. The analysis's own weighing of
// its cases (analysis/CaseBalance.h) found none out of balance.
inline void ExpectStaticCasesBalance(const Model& model, const RunResults& run, double share = 1.0e-6) {
  // Nor did the analysis find a case out of balance.
  EXPECT_EQ(UnbalancedWarning(), "");
  if (ModelHasBuriedPipe(model)) return;
  bool sizes = false;
  for (int row = 1; row <= model.rowCount; ++row)
    if (const auto* stop = dynamic_cast<const LimitStop*>(model.row(row).item.get())) sizes = sizes || stop->frictionCoefficient != 0.0f;
  const WeightSummary& weight = ComputeWeightAndCg(model, TheAnalysisElements());
  Load6 down{};
  down[model.options.ZVertical != 0 ? 2 : 1] = -weight.total;
  for (std::size_t k = 1; k < run.contents.cases.size(); ++k) {
    const int type = run.contents.cases[k].type;
    if (CaseUsesModalStiffness(type) || type == kCaseIdHydrotest || type == kCaseIdEmpty ||
        type == kCaseIdEmptyWeight)
      continue;
    const LoadCaseKind& kind = LoadCaseKindOf(type);
    if ((kind.traits & (kCaseSeismicDirections | kCaseWind1 | kCaseWind2 | kCaseWind3 | kCaseWind4)) != 0) continue;
    if (sizes && (kind.traits & kCaseExpansion) != 0) continue;
    bool unconverged = false;
    for (const UnconvergedCase& entry : UnconvergedCases()) unconverged = unconverged || entry.type == type;
    if (unconverged) continue;
    const bool sustained = (kind.traits & kCaseSustained) != 0;
    LoadSum applied;
    if (sustained) applied.Add({weight.centre[0], weight.centre[1], weight.centre[2]}, down);
    for (int row = 1; row <= model.rowCount; ++row) {
      const auto* force = dynamic_cast<const NodalForce*>(model.row(row).item.get());
      if (force == nullptr) continue;
      const bool acts = force->AddedTo < 2 ? sustained : kind.thermalState == force->AddedTo - 1;
      if (acts)
        applied.Add(NodePoint(model, model.row(row).endNode), {force->FX, force->FY, force->FZ, force->MX, force->MY, force->MZ});
    }
    EXPECT_TRUE(Balances(ReportedSupportLoads(model, run, run.cases[k - 1]), applied, share)) << LoadCaseTitle(type);
  }
}

}  // namespace analysis_testing
