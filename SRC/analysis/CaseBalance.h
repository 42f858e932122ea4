// The balance of a static case: the loads its supports report, turned out
// of their own axes (supports/SupportLoads.h, ReportsSupportLoad), must add
// up, force and moment, to the loads the case puts on the model (weight,
// forces, pressure thrust, wind, static seismic). A solution balances its
// loads equation by equation (SolverFaults.h); the supports' loads are
// recovered from it by each kind, and a recovery that loses or invents a
// load (a spring reported other than the solution held it) leaves the
// whole out of balance, which nothing else would show.
//
// The assembly keeps what the case puts on the model as it forms the load
// vector (KeepCaseLoads): all it holds, less what the supports put there
// (their gaps' and imposed movements' parts, the hangers' loads, the share
// of a rigid part's growth their springs take), the elements' thermal and
// pressure parts adding to nothing. Once the supports of a solved case have
// reported, CheckCaseBalance weighs them against it. A case that does not
// balance is kept and named after the run (UnbalancedWarning), as a case
// accepted before its supports settled is: its results are written, but
// they are no answer to trust.
//
// Run state of the GUI thread, like the rest of the analysis.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct Model;
struct AnalysisElementList;

// Loads at the nodes as one force and one moment about the origin.
struct LoadTotal {
  std::array<double, 6> total{};
};

// The loads of a vector by full equation (a node's six at its equations)
// at the nodes' points.
LoadTotal TotalOfNodeLoads(const Model& model, std::span<const double> loads);
// What the case being assembled puts on the model.
void KeepCaseLoads(const LoadTotal& loads);

// After the supports of a solved static case reported: whether they
// balance the loads kept for it, within what the solution's rounding
// leaves; a case that does not is kept. A buried model is not weighed (its
// soil reports no loads), nor a case accepted before its supports settled
// (it is named as such).
void CheckCaseBalance(const Model& model, const AnalysisElementList& elements);

struct UnbalancedCase {
  std::int32_t type = 0;
  double force = 0.0, moment = 0.0;  // the largest component out of balance, lb and in-lb
};
const std::vector<UnbalancedCase>& UnbalancedCases();
void ClearUnbalancedCases();
// The warning that names each of them; empty when there is none.
std::string UnbalancedWarning();
