// The load-case list, its selection flags and the rebuild; see the header.
#include "records/LoadCaseList.h"

#include <algorithm>
#include <initializer_list>

#include "services/NameTables.h"

namespace {

bool Between(int value, int low, int high) { return value >= low && value <= high; }

void Set(LoadCaseList& list, int id, bool on) { list.selected[static_cast<std::size_t>(id)] = on ? 1 : 0; }
bool IsSet(const LoadCaseList& list, int id) { return list.selected[static_cast<std::size_t>(id)] != 0; }

// The ranges in the order the rebuild visits them: 5, 6, 7, then 58 .. 99.
template <typename Visit>
void ForEachRange(Visit visit) {
  for (int id : {ThermalRangeCase(1, 2), ThermalRangeCase(1, 3), ThermalRangeCase(2, 3)}) visit(id);
  for (int id = ThermalRangeCase(1, 4); id <= ThermalRangeCase(9, 10); ++id) visit(id);
}

}  // namespace

// Both cold spring ranges (the cold spring sustained case up to 17, and 110 .. 116) depend only on
// the cut pipe. Each other load-bearing case maps to its own input flag. The default true covers
// every case with no load of its own, which includes ids that are not load cases at all.
bool LoadCasePresent(int id, const LoadCaseInputs& in) {
  if (Between(id, kCaseIdColdSpringSustained, ColdSpringCase(3)) || Between(id, ColdSpringCase(4), ColdSpringCase(10)))
    return in.cutPipe;
  switch (id) {
    case kCaseIdSettlement: return in.settlement;
    case kCaseIdHydrotest: return in.hydrotest;
    case kCaseIdStaticSeismic: return in.staticSeismic;
    case kCaseIdWind: return in.wind[0];
    case kCaseIdWind2: return in.wind[1];
    case kCaseIdWind3: return in.wind[2];
    case kCaseIdWind4: return in.wind[3];
    case kCaseIdResponseSpectrum: return in.responseSpectrum;
    case kCaseIdForceSpectrum: return in.forceSpectrum;
    case kCaseIdTimeHistory: return in.timeHistory;
    case kCaseIdHarmonic: return in.harmonic;
    default: return true;
  }
}

// Walks the ids upward from 1, so the result comes out in id order. Only an absent load counts
// here: a case left out for lack of thermal loads is not reported.
std::vector<int> ChosenCasesLeftOut(const LoadCaseList& list, const LoadCaseInputs& in) {
  std::vector<int> left;
  if (in.pipingCode == 0) return left;
  for (int id = 1; id < kLoadCaseTypeCount; ++id)
    if (IsSet(list, id) && !LoadCasePresent(id, in)) left.push_back(id);
  return left;
}

bool LoadCaseListed(int id, const LoadCaseInputs& in) {
  // With no code, this ignores the loads and the thermal count entirely, so a code's choices stay
  // flagged but unlisted.
  if (in.pipingCode == 0) return id == kCaseIdStaticAnalysis || id == kCaseIdModal;
  // The static analysis is never listed under a code, even when its flag is set.
  return id != kCaseIdStaticAnalysis && LoadCasePresent(id, in) && !CaseNeedsMoreThermalLoads(id, in.thermalLoadCount);
}

bool ChoosesCasesOfACode(const LoadCaseList& list) {
  for (int id = 1; id < kLoadCaseTypeCount; ++id)
    if (IsSet(list, id) && id != kCaseIdStaticAnalysis && id != kCaseIdModal) return true;
  return false;
}

namespace {

// Step 8: the fixed order of the list. A chosen case the model leaves out
// (its load absent, its temperature out of use, no code) stays out of it,
// its flag kept: the case comes back with what it needs.
void WriteList(LoadCaseList& list, const LoadCaseInputs& in) {
  // Zeroes the whole array, so entries past the new count hold no stale ids from the last build.
  list.cases.fill(0);
  list.count = 0;
  // The pre-increment puts the first id at index 1 and leaves index 0 unused. The room check stops
  // at 130 entries; the order below yields at most 100.
  auto append = [&list, &in](int id) {
    if (IsSet(list, id) && LoadCaseListed(id, in) && list.count < kLoadCaseListRoom)
      list.cases[static_cast<std::size_t>(++list.count)] = id;
  };
  for (int id : {kCaseIdStaticAnalysis, kCaseIdEmptyWeight, kCaseIdSustained}) append(id);
  for (int k = 1; k <= 3; ++k) append(OperatingCase(k));
  for (int k = 1; k <= 3; ++k) append(SingleThermalCase(k));
  for (int id : {ThermalRangeCase(1, 2), ThermalRangeCase(1, 3), ThermalRangeCase(2, 3)}) append(id);
  append(kCaseIdColdSpringSustained);
  for (int k = 1; k <= 10; ++k) append(ColdSpringCase(k));
  for (int id : {kCaseIdSettlement, kCaseIdHydrotest, kCaseIdStaticSeismic, kCaseIdWind, kCaseIdWind2, kCaseIdWind3,
                 kCaseIdWind4, kCaseIdModal, kCaseIdResponseSpectrum, kCaseIdForceSpectrum, kCaseIdTimeHistory,
                 kCaseIdHarmonic})
    append(id);
  // The one-pressure sustained cases and every case of T4 .. T10 come after the dynamic cases. The
  // early part of the list therefore keeps its order whatever the thermal count.
  for (int k = 1; k <= 10; ++k) append(SustainedPressureCase(k));
  for (int k = 4; k <= 10; ++k) append(OperatingCase(k));
  for (int k = 4; k <= 10; ++k) append(SingleThermalCase(k));
  for (int id = ThermalRangeCase(1, 4); id <= ThermalRangeCase(9, 10); ++id) append(id);
}

}  // namespace

bool IsSelectableLoadCase(int id) {
  // 1 .. 17 and 41 .. 116 run without a gap: every case of the thermal
  // states, their ranges, settlement, static seismic, the winds and cold spring.
  return Between(id, kCaseIdSustained, ColdSpringCase(3)) || id == kCaseIdHydrotest ||
         Between(id, kCaseIdModal, kCaseIdStaticAnalysis) || Between(id, kCaseIdTimeHistory, kCaseIdForceSpectrum) ||
         Between(id, SustainedPressureCase(1), ColdSpringCase(10)) || id == kCaseIdEmptyWeight;
}

bool LoadCaseListHas(const LoadCaseList& list, int id) {
  for (int entry = 1; entry <= list.count; ++entry)
    if (list.cases[static_cast<std::size_t>(entry)] == id) return true;
  return false;
}

void LoadCaseFlagsFromList(LoadCaseList& list) {
  list.selected.fill(0);
  // A count read from the file outside 0 .. 130 is clamped so the loop stays inside `cases`.
  const int count = list.count < 0 ? 0 : (list.count > kLoadCaseListRoom ? kLoadCaseListRoom : list.count);
  for (int index = 1; index <= count; ++index) {
    const int id = list.cases[static_cast<std::size_t>(index)];
    // Zero entries and ids without a flag, such as the buried steps, are skipped.
    if (IsSelectableLoadCase(id)) list.selected[static_cast<std::size_t>(id)] = 1;
  }
}

// Two id blocks per family: k = 1 .. 3 sit low, k = 4 .. 10 sit high. For example,
// SingleThermalCase(4) is 51, OperatingCase(4) is 100, ColdSpringCase(4) is 110 and BuriedCase(4)
// is 117.
int SingleThermalCase(int k) { return Between(k, 1, 3) ? k + 1 : Between(k, 4, 10) ? k + 47 : 0; }
int OperatingCase(int k) { return Between(k, 1, 3) ? k + 7 : Between(k, 4, 10) ? k + 96 : 0; }
int SustainedPressureCase(int k) { return Between(k, 1, 10) ? k + 40 : 0; }
int ColdSpringCase(int k) { return Between(k, 1, 3) ? k + 14 : Between(k, 4, 10) ? k + 106 : 0; }
int BuriedCase(int k) { return Between(k, 1, 3) ? k + 37 : Between(k, 4, 10) ? k + 113 : 0; }

int ThermalRangeCase(int i, int j) {
  // Rejects i outside 1 .. 9 and any j not above i, so (3, 3) and (5, 2) give 0.
  if (!Between(i, 1, 9) || !Between(j, i + 1, 10)) return 0;
  if (j <= 3) return i == 1 ? 3 + j : 7;  // T1-T2 5, T1-T3 6, T2-T3 7
  int id = 58;
  // Skips the rows of every smaller i. A row holds the partners j >= 4 of that i: 7 of them for i
  // < 4 and 10 - i from i = 4 on.
  for (int first = 1; first < i; ++first) id += 10 - (first < 4 ? 4 : first + 1) + 1;
  // Adds j's place in its own row, whose lowest j is 4 or i + 1. For (2, 5): 58 + 7 = 65, then 65
  // + 5 - 4 = 66. For (9, 10) the result is 99.
  return id + j - (i < 4 ? 4 : i + 1);
}

// A plain search of the ten ids. Id 0 gives 0, since no k maps to 0.
int ThermalIndexOfSingle(int id) {
  for (int k = 1; k <= 10; ++k)
    if (id == SingleThermalCase(k)) return k;
  return 0;
}

int ThermalIndexOfOperating(int id) {
  for (int k = 1; k <= 10; ++k)
    if (id == OperatingCase(k)) return k;
  return 0;
}

// Tries all 45 pairs through ThermalRangeCase. On false, i and j are left as the caller set them.
bool ThermalRangeOf(int id, int& i, int& j) {
  for (int first = 1; first <= 9; ++first)
    for (int second = first + 1; second <= 10; ++second)
      if (ThermalRangeCase(first, second) == id) {
        i = first;
        j = second;
        return true;
      }
  return false;
}

bool IsExpansionOrRangeCase(int id) {
  int i = 0, j = 0;
  return ThermalIndexOfSingle(id) != 0 || ThermalRangeOf(id, i, j);
}

void RebuildLoadCases(LoadCaseList& list, std::int32_t& thermalLoadCount, const LoadCaseInputs& in) {
  // A copy, so the thermal count the list is written for can differ from the caller's inputs.
  LoadCaseInputs inputs = in;
  if (in.pipingCode == 0) {
    // Without a code only the static analysis and, as chosen, the modal one
    // run; what was chosen under a code stays chosen, for when it has one.
    Set(list, kCaseIdStaticAnalysis, true);
    // Both the model's count and the copy drop to 1, so WriteList filters by the same count the
    // model now has.
    thermalLoadCount = 1;
    inputs.thermalLoadCount = 1;
    WriteList(list, inputs);
    return;
  }
  // Under a code the static analysis flag is cleared; LoadCaseListed would leave it out anyway.
  Set(list, kCaseIdStaticAnalysis, false);
  // Every case of a temperature out of use stays out, the cold spring ones
  // too: the analysis would take the pressure and temperature of a pair
  // the model does not use. Its choice stays, for when the pair is used
  // again, and brings nothing with it meanwhile.
  const int count = thermalLoadCount;
  inputs.thermalLoadCount = count;
  // Ranges run first, so the single thermal cases they pull in are then seen by the loop below.
  // For example, a chosen range 66 (T2 - T5) with ten loads sets flags 3 and 52.
  ForEachRange([&list, count](int id) {
    int i = 0, j = 0;
    if (!IsSet(list, id) || CaseNeedsMoreThermalLoads(id, count) || !ThermalRangeOf(id, i, j)) return;
    Set(list, SingleThermalCase(i), true);
    Set(list, SingleThermalCase(j), true);
  });
  // Without the thermal case solved, each single thermal case in use pulls in the sustained case
  // and its own operating case; chosen T2 (3) sets operating 9. A single case beyond the count
  // pulls in nothing.
  if (!in.solveThermalCase)
    for (int k = 1; k <= 10; ++k) {
      if (!IsSet(list, SingleThermalCase(k)) || CaseNeedsMoreThermalLoads(SingleThermalCase(k), count)) continue;
      Set(list, kCaseIdSustained, true);
      Set(list, OperatingCase(k), true);
    }
  WriteList(list, inputs);
}

int ThermalLoadsNeededBy(int id) {
  // The option offers 1, 2, 3 or 10: T4 .. T10 come together.
  auto loadsFor = [](int k) { return k <= 3 ? k : 10; };
  if (Between(id, SustainedPressureCase(1), SustainedPressureCase(10))) return 10;
  for (int k = 1; k <= 10; ++k)
    if (id == SingleThermalCase(k) || id == OperatingCase(k) || id == ColdSpringCase(k) || id == BuriedCase(k))
      return loadsFor(k);
  int i = 0, j = 0;
  // A range needs its higher temperature's count: 6 (T1 - T3) needs 3, and 66 (T2 - T5) needs 10.
  if (ThermalRangeOf(id, i, j)) return loadsFor(j);
  return 0;
}

bool CaseNeedsMoreThermalLoads(int id, int count) {
  // A count of 0 or below counts as 1, and 4 or more as 10. A case that needs 0 is therefore never
  // beyond the count. For example, count 3 with id 66: 10 > 3, so the case is beyond it.
  const int inUse = count >= 4 ? 10 : std::max(count, 1);
  return ThermalLoadsNeededBy(id) > inUse;
}

void ClearCasesBeyondThermalCount(LoadCaseList& list, int count) {
  // Flags outside the thermal families are left as they are.
  for (int id = 0; id < kLoadCaseTypeCount; ++id)
    if (CaseNeedsMoreThermalLoads(id, count)) Set(list, id, false);
}

std::vector<int> DropCasesBeyondThermalCount(LoadCaseList& list, int count) {
  std::vector<int> dropped;
  const int entries = std::clamp(list.count, 0, kLoadCaseListRoom);
  int kept = 0;
  // Compacts in place and keeps the survivors' order; `kept` never passes `entry`, so no id is
  // overwritten before it is read.
  for (int entry = 1; entry <= entries; ++entry) {
    const int id = list.cases[static_cast<std::size_t>(entry)];
    if (CaseNeedsMoreThermalLoads(id, count))
      dropped.push_back(id);
    else
      list.cases[static_cast<std::size_t>(++kept)] = id;
  }
  // When nothing is dropped, the list and the flags stay untouched.
  if (dropped.empty()) return dropped;
  for (int entry = kept + 1; entry <= entries; ++entry) list.cases[static_cast<std::size_t>(entry)] = 0;
  list.count = kept;
  // Also clears the flags of unlisted cases beyond the count.
  ClearCasesBeyondThermalCount(list, count);
  return dropped;
}

int FirstCaseBeyondThermalCount(const LoadCaseList& list, int count) {
  const int entries = std::clamp(list.count, 0, kLoadCaseListRoom);
  for (int entry = 1; entry <= entries; ++entry) {
    const int id = list.cases[static_cast<std::size_t>(entry)];
    if (CaseNeedsMoreThermalLoads(id, count)) return id;
  }
  return 0;
}

std::string CaseBeyondThermalCountText(int id, int count) {
  // For example, id 52 with count 1 reads as the case's title in quotes, then "needs 10 thermal
  // loads, but the model has 1".
  return std::string("\"") + LoadCaseTitle(id) + "\" needs " + std::to_string(ThermalLoadsNeededBy(id)) +
         " thermal loads, but the model has " + std::to_string(count);
}

std::string LoadCasesBeyondThermalCountRefusal(const LoadCaseList& list, int count) {
  const int id = FirstCaseBeyondThermalCount(list, count);
  if (id == 0) return {};
  return "The load case " + CaseBeyondThermalCountText(id, count) +
         ".\nSet the number of thermal loads in the analysis options, or choose the load cases again.";
}
