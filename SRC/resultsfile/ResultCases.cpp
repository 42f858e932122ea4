// The result case table and its flags; see ResultCases.h.
#include "resultsfile/ResultCases.h"

#include <algorithm>

#include "records/LoadCaseList.h"
#include "resultsfile/ResultsFile.h"
#include "services/Assert.h"
#include "services/LoadCaseTypes.h"
#include "services/NameTables.h"

// 0 until OrderResultCases numbers a table that is not empty; ClearResultCases sets it back to 0
// and the mode back to 1.
int g_ResultCase = 0;
int g_CurrentMode = 1;

namespace {

// A linear search of a short literal list, used for the piping code sets below.
bool IsOneOf(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Builds the display order of 100 types: the 3 opening cases, 10 sustained pressure cases, 10
// single thermal cases, 45 ranges, 10 operating cases, the cold spring sustained case with its 10,
// and 11 closing types. OrderResultCases numbers cases by their place here, so an accepted type
// that is not in this list would never get a number and would fail the count assertion.
std::vector<int> MakeDisplayOrder() {
  std::vector<int> order{kCaseIdStaticAnalysis, kCaseIdEmptyWeight, kCaseIdSustained};
  for (int k = 1; k <= 10; ++k) order.push_back(SustainedPressureCase(k));
  for (int k = 1; k <= 10; ++k) order.push_back(SingleThermalCase(k));
  // The ranges by their first temperature, then by their second.
  for (int i = 1; i <= 9; ++i)
    for (int j = i + 1; j <= 10; ++j) order.push_back(ThermalRangeCase(i, j));
  for (int k = 1; k <= 10; ++k) order.push_back(OperatingCase(k));
  order.push_back(kCaseIdColdSpringSustained);
  for (int k = 1; k <= 10; ++k) order.push_back(ColdSpringCase(k));
  order.insert(order.end(), {kCaseIdSettlement, kCaseIdHydrotest, kCaseIdStaticSeismic, kCaseIdWind, kCaseIdWind2,
                             kCaseIdWind3, kCaseIdWind4, kCaseIdResponseSpectrum, kCaseIdForceSpectrum,
                             kCaseIdTimeHistory, kCaseIdHarmonic});
  return order;
}

}  // namespace

// The program has one table, made on first use; OrderResultCases and ClearResultCases replace it
// whole.
ResultCaseTable& TheResultCases() {
  static ResultCaseTable table;
  return table;
}

const std::vector<int>& ResultCaseDisplayOrder() {
  // Built on the first call and kept, so every later call returns the same vector.
  static const std::vector<int> order = MakeDisplayOrder();
  return order;
}

bool CodeTakesSettlement(int pipingCode) { return IsOneOf(pipingCode, {8, 9, 10, 11, 101, 201, 15, 21}); }

// The piping code alone decides a settlement case, and IsSelectableLoadCase decides every other
// type; OrderResultCases refuses the modal type separately.
bool IsAcceptedResultCaseType(int type, int pipingCode) {
  if (type == kCaseIdSettlement) return CodeTakesSettlement(pipingCode);
  return IsSelectableLoadCase(type);
}

void SetCaseTypeFlags(ResultAvailability& flags, int code, bool hasSoil, int branchSifRows) {
  const auto& p = flags.present;
  // Indexes present directly by type, so every type passed here must lie below kLoadCaseTypeCount.
  auto has = [&p](int caseType) { return p[static_cast<std::size_t>(caseType)]; };
  auto anyOf = [&has](std::initializer_list<int> caseTypes) {
    return std::any_of(caseTypes.begin(), caseTypes.end(), has);
  };
  // Any case of a thermal family (T1 .. T10).
  auto anyOfFamily = [&has](int (*family)(int)) {
    for (int k = 1; k <= 10; ++k)
      if (has(family(k))) return true;
    return false;
  };
  // True when any of the 45 ranges Ti-Tj with i < j is present.
  bool range = false;
  for (int i = 1; i <= 9; ++i)
    for (int j = i + 1; j <= 10; ++j) range = range || has(ThermalRangeCase(i, j));
  flags.expansion = anyOfFamily(SingleThermalCase) || range;
  flags.operating = anyOfFamily(OperatingCase);
  flags.bs806 = code == 12 && (flags.operating || anyOfFamily(ColdSpringCase));
  flags.occasional = anyOf({kCaseIdStaticSeismic, kCaseIdWind, kCaseIdResponseSpectrum, kCaseIdTimeHistory,
                            kCaseIdHarmonic, kCaseIdForceSpectrum, kCaseIdWind2, kCaseIdWind3, kCaseIdWind4});
  // Under code 12 the occasional cases never count, even when present, so codeStress then rests on
  // sustained, expansion, settlement or bs806.
  if (code == 12) flags.occasional = false;
  flags.codeStress = has(kCaseIdSustained) || flags.expansion || flags.occasional || has(kCaseIdSettlement) ||
                     (code == 12 && flags.bs806);
  flags.codeGroupH = flags.codeHasCombined = flags.combined = flags.branchConnection = false;
  // Code 12 without bs806 leaves the four flags cleared just above; creep and buried are never
  // touched in this function.
  if (code == 12 && !flags.bs806) return;
  flags.codeGroupH = IsOneOf(code, {2, 3, 4, 5, 6, 16});
  flags.codeHasCombined = IsOneOf(code, {8, 9, 10, 11, 101, 201, 13, 14, 15, 16, 18, 21}) ||
                          (IsOneOf(code, {4, 6, 22}) && hasSoil);
  // For codes 4, 6 and 22 the combined category needs only a sustained case, and for the other
  // codes it also needs an expansion case; those three codes have the category only with soil.
  flags.combined = flags.codeHasCombined && has(kCaseIdSustained) && (flags.expansion || IsOneOf(code, {4, 6, 22}));
  flags.branchConnection = IsOneOf(code, {9, 10, 11, 101, 201}) && has(kCaseIdSustained) && branchSifRows > 0;
}

void ClearResultCases() {
  TheResultCases() = ResultCaseTable{};
  g_ResultCase = 0;
  g_CurrentMode = 1;
}

// Works in two passes. The first refuses a modal, unaccepted or repeated type before the global
// table is touched, so a refusal keeps the previous cases. The second takes each present type in
// display order and copies its one entry. Example: a file holding Operating 1 and then Sustained
// numbers Sustained as case 1 and Operating as case 2.
void OrderResultCases(const ResultsFileContents& contents, int pipingCode, bool hasSoil, int branchSifRows) {
  ResultCaseTable table;
  // Entry 0 of contents.cases is unused; a file with no cases gives read 0, an empty table and
  // g_ResultCase 0.
  const int read = static_cast<int>(contents.cases.size()) - 1;
  for (int k = 1; k <= read; ++k) {
    const int type = contents.cases[static_cast<std::size_t>(k)].type;
    if (type == kCaseIdModal || !IsAcceptedResultCaseType(type, pipingCode))
      throw ResultsRefusalText(ResultsRefusal::UnknownCase);
    bool& present = table.flags.present[static_cast<std::size_t>(type)];
    if (present) throw ResultsRefusalText(ResultsRefusal::RepeatedCase);
    present = true;
  }
  for (int type : ResultCaseDisplayOrder()) {
    if (!table.flags.present[static_cast<std::size_t>(type)]) continue;
    for (int k = 1; k <= read; ++k) {
      const ResultCaseOffsets& at = contents.cases[static_cast<std::size_t>(k)];
      if (at.type != type) continue;
      table.cases.push_back(
          {at.type, at.displacements, at.accelerations, at.forces, at.supportLoads, at.planeMoments, at.globalForces});
      // Repeats were refused in the first pass, so the first match is the only one.
      break;
    }
  }
  table.count = static_cast<int>(table.cases.size()) - 1;
  QV_ASSERT(table.count == read);
  SetCaseTypeFlags(table.flags, pipingCode, hasSoil, branchSifRows);
  TheResultCases() = std::move(table);
  g_ResultCase = TheResultCases().count > 0 ? 1 : 0;
  g_CurrentMode = 1;
}

// Searches cases 1 .. count in order; 0 is never a case number.
int ResultCaseOfType(int type) {
  const ResultCaseTable& table = TheResultCases();
  for (int k = 1; k <= table.count; ++k)
    if (table.cases[static_cast<std::size_t>(k)].type == type) return k;
  return 0;
}

void SelectLoadCaseByType(int type) {
  const int k = ResultCaseOfType(type);
  QV_ASSERT(k != 0);
  g_ResultCase = k;
}

// Example with three cases: 3 goes to 1 and 1 goes to 2; a current 0 goes to 1.
void NextLoadCase() {
  const int count = TheResultCases().count;
  if (count == 0) return;
  g_ResultCase = g_ResultCase >= count ? 1 : g_ResultCase + 1;
}

// Example with three cases: 1 goes to 3; a current 0 also goes to 3.
void PreviousLoadCase() {
  const int count = TheResultCases().count;
  if (count == 0) return;
  g_ResultCase = g_ResultCase <= 1 ? count : g_ResultCase - 1;
}

int CurrentResultCaseType() {
  const ResultCaseTable& table = TheResultCases();
  // Any number outside 1 .. count, 0 included, gives type 0.
  if (g_ResultCase < 1 || g_ResultCase > table.count) return 0;
  return table.cases[static_cast<std::size_t>(g_ResultCase)].type;
}

std::string CurrentCaseTitle() { return LoadCaseTitle(CurrentResultCaseType()); }

bool IsDynamicCaseType(int type) {
  return type == kCaseIdStaticSeismic || type == kCaseIdResponseSpectrum || type == kCaseIdHarmonic ||
         type == kCaseIdForceSpectrum;
}
bool IsDynamicLoadCase() { return IsDynamicCaseType(CurrentResultCaseType()); }
