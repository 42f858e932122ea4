// The load-case kind table and the predicates of the current step; see
// LoadCaseKinds.h. The table is built once, at compile time, from the lists
// of types below; every predicate is one look-up in it.
#include "kindbase/LoadCaseKinds.h"

#include <array>
#include <initializer_list>

#include "model/Model.h"
#include "numeric/RunState.h"

// Written only by CaseSetSeismicDirections, which is also reached through CaseIsSeismicOrDynamic.
// When that predicate answers false, the flags keep whatever the last seismic step set.
SeismicDirectionFlags g_SeismicDirections;

namespace {

using KindTable = std::array<LoadCaseKind, kLastLoadCaseType + 1>;

// Inclusive ranges of types.
struct Span {
  int first, last;
};

// ORs the trait bit into every type of each inclusive span, so {8, 10} marks 8, 9 and 10. Spans
// that overlap, or a type marked twice, change nothing.
constexpr void Mark(KindTable& table, std::uint32_t trait, std::initializer_list<Span> spans) {
  for (const Span& span : spans)
    for (int type = span.first; type <= span.last; ++type) table[static_cast<std::size_t>(type)].traits |= trait;
}

// Overwrites the row's thermal state, so the last call naming a type wins.
constexpr void SetThermalState(KindTable& table, int k, std::initializer_list<int> types) {
  for (int type : types) table[static_cast<std::size_t>(type)].thermalState = static_cast<std::int8_t>(k);
}

// Sets both the trait and the mask. Type 33 gets the trait with mask 0, so
// CaseSetSeismicDirections answers true for it and clears all three flags.
constexpr void SetDirections(KindTable& table, int type, std::uint8_t directions) {
  table[static_cast<std::size_t>(type)].traits |= kCaseSeismicDirections;
  table[static_cast<std::size_t>(type)].seismicDirections = directions;
}

constexpr KindTable BuildKindTable() {
  // Row 0 stays all zero; LoadCaseKindOf never hands it out because it rejects type 0.
  KindTable table{};
  Mark(table, kCaseSustained,
       {{1, 1}, {8, 10}, {14, 17}, {19, 23}, {32, 32}, {38, 50}, {100, 106}, {110, 124}});
  Mark(table, kCaseThermal,
       {{2, 4}, {8, 10}, {15, 17}, {21, 21}, {23, 23}, {32, 32}, {38, 40}, {51, 57}, {100, 106}, {110, 123}});
  Mark(table, kCaseOperatingT1, {{8, 8}, {32, 32}});
  Mark(table, kCaseColdSpring, {{14, 17}, {32, 32}, {110, 116}});
  Mark(table, kCaseWind1, {{13, 13}, {32, 32}});
  Mark(table, kCaseWind2, {{107, 107}});
  Mark(table, kCaseWind3, {{108, 108}});
  Mark(table, kCaseWind4, {{109, 109}});
  Mark(table, kCaseExpansion, {{2, 4}, {51, 57}});
  Mark(table, kCaseSettlement, {{11, 11}});
  Mark(table, kCaseSeismicDisplacement, {{33, 33}});
  Mark(table, kCaseModal, {{30, 30}});
  Mark(table, kCaseHangerLoadOrHydrotest, {{19, 20}, {22, 22}});
  Mark(table, kCaseRecalculatingHangerLoads, {{22, 22}});
  Mark(table, kCaseHangerStep, {{20, 25}});
  Mark(table, kCaseDynamic, {{31, 31}, {35, 37}});
  SetThermalState(table, 1, {2, 8, 15, 21, 23, 32, 38});
  SetThermalState(table, 2, {3, 9, 16, 39});
  SetThermalState(table, 3, {4, 10, 17, 40});
  // Covers the four thermal families for T4 .. T10. For example, k = 4 gives types 51, 100, 110
  // and 117, and k = 10 gives 57, 106, 116 and 123, filling the spans marked thermal above.
  for (int k = 4; k <= 10; ++k) SetThermalState(table, k, {47 + k, 96 + k, 106 + k, 113 + k});
  SetDirections(table, 12, kSeismicX | kSeismicY | kSeismicZ);
  SetDirections(table, 32, kSeismicX | kSeismicY | kSeismicZ);
  SetDirections(table, 26, kSeismicX);
  SetDirections(table, 27, kSeismicY);
  SetDirections(table, 28, kSeismicZ);
  SetDirections(table, 33, 0);
  return table;
}

// Built during compilation, so the run only indexes it; the static_assert below checks it while it
// is built.
constexpr KindTable kKinds = BuildKindTable();

// Every thermal case has exactly one thermal state, and no other case has one.
constexpr bool ThermalStatesMatchThermalCases() {
  for (const LoadCaseKind& kind : kKinds)
    if (((kind.traits & kCaseThermal) != 0) != (kind.thermalState != 0)) return false;
  return true;
}
// A type marked thermal without a state, or given a state without the mark, stops the build.
static_assert(ThermalStatesMatchThermalCases());

// A current type outside 1 .. kLastLoadCaseType yields the empty row, so every trait predicate
// answers false for it.
const LoadCaseKind& CurrentKind() { return LoadCaseKindOf(CurrentCaseType()); }

bool CurrentHas(std::uint32_t trait) { return (CurrentKind().traits & trait) != 0; }

// The pipeline codes that put wind load 1 into every case with sustained loads.
bool WindGoesWithSustainedLoads() {
  const int code = TheModel().options.PipingCode;
  return code == 19 || code == 20;
}

}  // namespace

const LoadCaseKind& LoadCaseKindOf(int type) {
  static constexpr LoadCaseKind kNothing{};
  // Out-of-range types get a shared all-zero row instead of reading past the table.
  if (type < 1 || type > kLastLoadCaseType) return kNothing;
  return kKinds[static_cast<std::size_t>(type)];
}

int CurrentCaseType() { return CurrentLoadCaseStep().type; }

bool CaseTypeIsOperatingT1(int type) { return (LoadCaseKindOf(type).traits & kCaseOperatingT1) != 0; }

bool CaseIsOperatingT1() { return CaseTypeIsOperatingT1(CurrentCaseType()); }

bool IncludeHangerStiffnessInStep() {
  // Both conditions must hold: the model option must be set and the step must not be a hanger step
  // (types 20 .. 25).
  return TheModel().options.IncludeHangerStiffness != 0 && !CurrentHas(kCaseHangerStep);
}

bool CaseHasSustainedLoads() { return CurrentHas(kCaseSustained); }
bool CaseHasThermalLoads() { return CurrentHas(kCaseThermal); }
// A type that is not thermal has state 0, which k >= 1 already excludes, so only the one matching
// k answers true.
bool CaseIncludesTk(int k) { return k >= 1 && k <= 10 && CurrentKind().thermalState == k; }

bool CaseSeismicPartWithheld() { return g_AnalysisFlags.seismicPartWithheld != 0; }

bool CaseSetSeismicDirections() {
  const LoadCaseKind& kind = CurrentKind();
  // Returns before touching the flags, both for types without the trait and while the seismic part
  // is withheld.
  if ((kind.traits & kCaseSeismicDirections) == 0 || CaseSeismicPartWithheld()) return false;
  g_SeismicDirections.x = (kind.seismicDirections & kSeismicX) != 0;
  g_SeismicDirections.y = (kind.seismicDirections & kSeismicY) != 0;
  g_SeismicDirections.z = (kind.seismicDirections & kSeismicZ) != 0;
  return true;
}

bool CaseIncludesWind1() {
  // Under codes 19 and 20 the wind-1 mark is ignored. Type 1 then gets wind 1, while type 13,
  // marked wind 1 but not sustained, does not. Under other codes only types 13 and 32 get it.
  return WindGoesWithSustainedLoads() ? CaseHasSustainedLoads() : CurrentHas(kCaseWind1);
}
bool CaseIsWind2() { return CurrentHas(kCaseWind2); }
bool CaseIsWind3() { return CurrentHas(kCaseWind3); }
bool CaseIsWind4() { return CurrentHas(kCaseWind4); }

// The seismic check runs first, so its flags are set before the dynamic trait is consulted.
bool CaseIsSeismicOrDynamic() { return CaseSetSeismicDirections() || CurrentHas(kCaseDynamic); }

bool CaseIncludesColdSpring() { return CurrentHas(kCaseColdSpring); }
bool CaseIsModal() { return CurrentHas(kCaseModal); }
bool CaseUsesModalState() { return CaseUsesModalStiffness(CurrentCaseType()); }
bool CaseIsExpansion() {
  // With the option set, every type counts as expansion, including types outside the table.
  return RuledOptions(TheModel().options).UseColdModulus != 0 || CurrentHas(kCaseExpansion);
}
bool CaseIsSettlement() { return CurrentHas(kCaseSettlement); }
bool CaseIsSeismicDisplacement() { return CurrentHas(kCaseSeismicDisplacement); }
bool CaseIsHangerLoadOrHydrotest() { return CurrentHas(kCaseHangerLoadOrHydrotest); }
bool CaseIsRecalculatingHangerLoads() { return CurrentHas(kCaseRecalculatingHangerLoads); }
