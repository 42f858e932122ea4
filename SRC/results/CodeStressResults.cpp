// The code stresses of the results being opened; see CodeStressResults.h.
#include "results/CodeStressResults.h"

#include <vector>

#include "codes/CodeStressDriver.h"
#include "codes/StressIndices.h"
#include "records/LoadCaseList.h"
#include "resultsfile/ResultBlocks.h"
#include "resultsfile/ResultCases.h"
#include "resultsfile/ResultsFile.h"
#include "services/LoadCaseTypes.h"

namespace {

// The forces of the current case as the stress formulas take them, made
// once per case.
struct CurrentForces {
  // -1 matches no result case, so the first request always copies.
  int resultCase = -1;
  std::vector<ElementForces> forces;
};

CurrentForces& Current() {
  static CurrentForces current;
  return current;
}

// One entry per element force record. The plane moments are copied only when the case kept them
// and this element has one. The end bending is copied only after a plane moment, and only when its
// record exists too.
void CopyCaseForces(std::vector<ElementForces>& forces) {
  forces.assign(g_CaseElementForces.size(), ElementForces{});
  for (std::size_t e = 0; e < g_CaseElementForces.size(); ++e) {
    forces[e].values = g_CaseElementForces[e];
    if (!g_CasePlaneMomentsKept || e >= g_CasePlaneMoments.size()) continue;
    forces[e].plane = g_CasePlaneMoments[e];
    forces[e].planeGiven = true;
    if (e >= g_CaseEndBending.size()) continue;
    forces[e].bending = g_CaseEndBending[e].value;
    forces[e].bendingKept = g_CaseEndBending[e].kept;
  }
}

}  // namespace

// The forces are loaded on every call, but copied again only when the current result case differs
// from the one last copied. Callers get the same vector until the case changes.
const std::vector<ElementForces>& CurrentCaseForces() {
  LoadCaseElementForces();
  CurrentForces& current = Current();
  if (current.resultCase != g_ResultCase) {
    CopyCaseForces(current.forces);
    current.resultCase = g_ResultCase;
  }
  return current.forces;
}

namespace {

bool IsExpansionType(int caseType) { return IsExpansionOrRangeCase(caseType); }
bool IsOccasionalType(int type) {
  // The seismic, wind, response spectrum, time-history to force-spectrum and extra wind case types
  // count as occasional. CurrentCaseEndStress uses this to choose the sustained-style formula.
  return type == kCaseIdStaticSeismic || type == kCaseIdWind || type == kCaseIdResponseSpectrum ||
         (type >= kCaseIdTimeHistory && type <= kCaseIdForceSpectrum) || (type >= kCaseIdWind2 && type <= kCaseIdWind4);
}

}  // namespace

void PrepareResultCodeStresses(const Model& model) {
  // The cache is cleared so that no forces from earlier results are served for a case number that
  // has been reused.
  Current() = CurrentForces{};
  const ResultsFileContents& results = TheResults();
  const ResultCaseTable& table = TheResultCases();
  std::vector<int> caseTypes;
  // The result cases are numbered from 1, so the type list starts with case 1.
  for (int k = 1; k <= table.count; ++k) caseTypes.push_back(table.cases[static_cast<std::size_t>(k)].type);
  CodeStressResults& stresses = TheCodeStresses();
  BeginCodeStresses(stresses, model, results.elements, results.elementCount, results.stressElements, caseTypes);
  ComputeResultSifs(stresses);
  const int shown = g_ResultCase;
  // For each case type the driver asks for, this selects that case, loads its forces and copies
  // them. Selecting a case changes g_ResultCase, which is why the shown case is put back
  // afterwards.
  CalculateCodeStresses(stresses, [](int caseType, std::vector<ElementForces>& forces) {
    SelectLoadCaseByType(caseType);
    LoadCaseElementForces();
    CopyCaseForces(forces);
  });
  g_ResultCase = shown;
  ComputeAllowablePressures(stresses);
}

bool CodeStressesAvailable() {
  const CodeStressResults& stresses = TheCodeStresses();
  return stresses.computed && stresses.RecordCount() > 0;
}

bool CurrentCaseEndStress(int row, int end, bool b1b2, double& stress) {
  CodeStressResults& r = TheCodeStresses();
  stress = 0.0;
  // The stress is zeroed first, so every false return leaves 0.
  if (r.cm == nullptr || row < 1 || row > r.RecordCount()) return false;
  const int type = CurrentResultCaseType();
  const CodeStressRecord& record = r.Record(row);
  // End 0 is the first end; any other value means the second end.
  const std::size_t at = end == 0 ? 0 : 1;
  // The hydrotest, sustained and settlement stresses come from the stored record. The other types
  // are computed now from the current case's forces.
  if (type == kCaseIdHydrotest) {
    stress = record.hydrotest[at];
    return true;
  }
  if (type == kCaseIdSustained) {
    stress = b1b2 ? record.SI[at] : record.SL[at];
    // A negative stored sustained stress means this end has none, so it returns false.
    return stress >= 0.0;
  }
  if (type == kCaseIdSettlement) {
    stress = record.settlement[at].stress;
    return true;
  }
  // Operating, expansion and occasional types are worked out below; any other type has no code
  // stress.
  if (type != kCaseIdOperating && !IsExpansionType(type) && !IsOccasionalType(type)) return false;
  const CodeStressCase c{*r.cm, r.sifs, CurrentCaseForces(), type};
  EndPair pair;
  if (type == kCaseIdOperating)
    pair = ElementOperatingStresses(c, record);
  else if (IsExpansionType(type))
    pair = ElementExpansionStresses(c, record);
  else if (b1b2)
    pair = ElementClass2Stresses(c, record, ElementEndStressIndices(*r.cm, r.sifs, record.element), true);
  else
    pair = ElementSustainedStresses(c, record, true);
  stress = end == 0 ? pair.end1 : pair.end2;
  // A buried pipeline element has its restrained check instead (-1 here).
  return stress >= 0.0;
}

bool CurrentCaseEndMoments(int element, int end, double& inPlane, double& outPlane) {
  CodeStressResults& r = TheCodeStresses();
  inPlane = outPlane = 0.0;
  // An element with no force record gives false, with both moments zero.
  if (element < 1 || element >= static_cast<int>(g_CaseElementForces.size())) return false;
  const std::array<float, 12>& record = g_CaseElementForces[static_cast<std::size_t>(element)];
  // Each record holds 12 values, six per end. The second end starts at index 6, and index 5 (mz)
  // and index 4 (my) are the moments used when no SIF plane can be found.
  const std::size_t base = end == 0 ? 0 : 6;
  inPlane = record[base + 5];
  outPlane = record[base + 4];
  if (r.cm == nullptr || element > r.cm->ElementCount()) return false;
  const CodeStressCase c{*r.cm, r.sifs, CurrentCaseForces(), CurrentResultCaseType()};
  try {
    const BranchMoments m = EndMomentsInSifPlanes(c, element, end);
    inPlane = m.inPlane;
    outPlane = m.outPlane;
    return true;
  } catch (const std::string&) {
    // The moments read above are kept, so a failure still leaves the element's own mz and my.
    return false;
  }
}

bool CurrentCaseBs806Stresses(int element, std::array<Bs806EndStress, 2>& stresses) {
  CodeStressResults& r = TheCodeStresses();
  // Cleared first, so a false return always leaves zero stresses.
  stresses = {};
  if (r.cm == nullptr || element < 1 || element > r.cm->ElementCount()) return false;
  const CodeStressCase c{*r.cm, r.sifs, CurrentCaseForces(), CurrentResultCaseType()};
  try {
    stresses = ComputeBs806Stresses(c, element);
    return true;
  } catch (const std::string&) {
    return false;
  }
}

const std::vector<ElementFlexFactors>& CurrentCaseFlexibilityFactors() {
  CodeStressResults& r = TheCodeStresses();
  if (r.cm == nullptr) {
    r.flexFactors.clear();
    return r.flexFactors;
  }
  // Made afresh for the case each time: nothing carries over from the case
  // shown before.
  r.flexFactorsCaseType = CurrentResultCaseType();
  // The case type is stored next to the factors it produced.
  r.flexFactors = ComputeAllElementFlexibilityFactors(*r.cm, r.flexFactorsCaseType);
  return r.flexFactors;
}
