// The analysis options record: its file fields with their version branches,
// and its registry values. Both readers check every value that the program
// later uses as an index, a count or a code; the file reader refuses a
// damaged section, the registry reader keeps the value it had.
#include "records/AnalysisOptions.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "records/TableFileFields.h"
#include "services/BinaryFile.h"
#include "services/NumberFormat.h"
#include "services/Settings.h"
#include "services/Units.h"

namespace {

constexpr const char* kSection = "Analysis options";

// Both bounds are inclusive.
bool InRange(std::int32_t value, std::int32_t low, std::int32_t high) { return value >= low && value <= high; }

bool InCodeGroup(std::int32_t code, std::initializer_list<std::int32_t> group) {
  // A linear search through the short list of codes given at the call.
  return std::find(group.begin(), group.end(), code) != group.end();
}

// A field that the model file holds only within a range: its name for the
// messages, the range as the messages give it, and how it is read, tested
// and taken from another record.
struct FieldRange {
  const char* field;
  const char* range;
  // The value is widened to long long, so one test serves int32 and byte fields alike.
  long long (*value)(const AnalysisOptions&);
  bool (*inside)(long long);
  // Copies the one field from the defaults record, as TakeDefaultsOutOfRange does.
  void (*take)(AnalysisOptions& to, const AnalysisOptions& from);
};

// Reads the member through a pointer to member, converted to Value: long long by default, float
// for the factor rules.
template <auto Member, typename Value = long long>
Value ValueOf(const AnalysisOptions& o) {
  return o.*Member;
}
template <auto Member>
void TakeFrom(AnalysisOptions& to, const AnalysisOptions& from) {
  to.*Member = from.*Member;
}
template <long long Low, long long High>
bool Between(long long value) {
  // Both bounds are inclusive and fixed at compile time.
  return value >= Low && value <= High;
}
// Accepts 0 to 22, 101 and 201; for example, 23 and 100 are refused.
bool KnownCode(long long code) { return Between<0, 22>(code) || code == 101 || code == 201; }
// Only these four counts pass.
bool ThermalLoadCountValue(long long count) { return count == 1 || count == 2 || count == 3 || count == 10; }

// The largest int32, so Between<0, kLargest> on an int32 field refuses only negative values.
constexpr long long kLargest = 2147483647LL;

// Every field that selects a table entry, a code or a count, in record
// order: a value outside means nothing to the code that uses it.
using O = AnalysisOptions;
// AnalysisOptionsRangeFault reports the first failing entry in this order.
constexpr FieldRange kFieldRanges[] = {
    {"piping code", "0 to 22, 101 or 201", ValueOf<&O::PipingCode>, KnownCode, TakeFrom<&O::PipingCode>},
    {"service level", "0 to 2", ValueOf<&O::ServiceLevel>, Between<0, 2>, TakeFrom<&O::ServiceLevel>},
    {"design factor index", "0 to 4", ValueOf<&O::DesignFactorIndex>, Between<0, kDesignFactorCount - 1>,
     TakeFrom<&O::DesignFactorIndex>},
    {"Z183 location factor index", "0 to 1", ValueOf<&O::Z183LocationFactorIndex>, Between<0, 1>,
     TakeFrom<&O::Z183LocationFactorIndex>},
    {"Z184 class location", "1 to 4", ValueOf<&O::Z184ClassLocation>, Between<1, 4>,
     TakeFrom<&O::Z184ClassLocation>},
    {"number of thermal loads", "1, 2, 3 or 10", ValueOf<&O::ThermalLoadCount>, ThermalLoadCountValue,
     TakeFrom<&O::ThermalLoadCount>},
    {"number of thermal cycles", "0 to 2147483647", ValueOf<&O::ThermalCycles>, Between<0, kLargest>,
     TakeFrom<&O::ThermalCycles>},
    {"pressure stress option", "0 to 1", ValueOf<&O::PressureStressOption>, Between<0, 1>,
     TakeFrom<&O::PressureStressOption>},
    {"cut off frequency", "1 to 2147483647", ValueOf<&O::CutOffFrequency>, Between<1, kLargest>,
     TakeFrom<&O::CutOffFrequency>},
    {"number of modes", "1 to 2147483647", ValueOf<&O::ModeCount>, Between<1, kLargest>, TakeFrom<&O::ModeCount>},
};

// The fields of the factors' rules, in the order of kAnalysisOptionsRules.
constexpr float AnalysisOptions::*kRuledFactors[] = {&O::PeakPressureFactor, &O::OccasionalLoadFactor,
                                                     &O::YieldDisplacementFactor};

// For example: "service level 5 out of range 0 to 2".
std::string OutOfRange(const FieldRange& range, long long value) {
  return std::string(range.field) + " " + std::to_string(value) + " out of range " + range.range;
}

// Registry reading: a value replaces its field only when it is acceptable.
void QueryIndex(HKEY key, const char* name, std::int32_t& field, bool (*acceptable)(std::int32_t)) {
  // Starting from the field's own value means a missing registry value leaves it unchanged.
  std::int32_t value = field;
  if (RegQueryInt(key, name, value) && acceptable(value)) field = value;
}

}  // namespace

bool IsKnownPipingCode(std::int32_t code) { return KnownCode(code); }

// Returns the first field outside its range, or an empty string when all are in range.
std::string AnalysisOptionsRangeFault(const AnalysisOptions& options) {
  for (const FieldRange& range : kFieldRanges)
    if (const long long value = range.value(options); !range.inside(value)) return OutOfRange(range, value);
  return {};
}

// Each out-of-range field takes its default, with a note such as "service level 7 out of range 0
// to 2: 0 taken". Each factor its rule refuses also takes its default. The defaults themselves are
// not tested, and the list stays empty when nothing was replaced.
std::vector<std::string> TakeDefaultsOutOfRange(AnalysisOptions& options, const AnalysisOptions& defaults) {
  std::vector<std::string> notes;
  for (const FieldRange& range : kFieldRanges) {
    const long long value = range.value(options);
    if (range.inside(value)) continue;
    range.take(options, defaults);
    notes.push_back(OutOfRange(range, value) + ": " + std::to_string(range.value(options)) + " taken");
  }
  for (int k = 0; k < kAnalysisOptionsRuleCount; ++k) {
    const FieldFault fault = FirstFieldFault(options, &kAnalysisOptionsRules[k], 1);
    if (!fault) continue;
    // Requires kRuledFactors[k] to be the field that rule k judges.
    options.*kRuledFactors[k] = defaults.*kRuledFactors[k];
    notes.push_back(FieldFaultText("", fault).substr(2) + ": " +
                    CFormat("%g", static_cast<double>(options.*kRuledFactors[k])) + " taken");
  }
  return notes;
}

// Each step is applied to the result of the one before, in version order. For example, version 502
// code 18 becomes 9, then 10 at 640, and stays 10 at 780. Version 502 code 12 becomes 13, then 14,
// then 15. Version 700 code 11 becomes 12. Codes below 7 never move.
std::int32_t RenumberStoredPipingCode(std::int32_t stored, int version) {
  std::int32_t code = stored;
  // Version 502 and older listed one code at 18 that later moved to 9.
  if (version <= 502) {
    if (code == 18)
      code = 9;
    else if (code >= 9 && code <= 17)
      code += 1;
  }
  // A code was inserted at 7 in version 640, and another at 11 in 780.
  if (version < 640 && code >= 7) code += 1;
  if (version < 780 && code >= 11) code += 1;
  return code;
}

CodeForcedFlags CodeForcedFlagsOf(std::int32_t code) {
  // Callers treat a negative entry as not forced, so the entries set below are the only ones
  // applied.
  CodeForcedFlags forced;
  if (code == kCodeB31_8) forced.liberalAllowable = 1;
  if (code == kCodeNone || code == kCodeB31_3 || code == kCodeB31_4 || code == kCodeB31_8) forced.includeAxialForce = 1;
  if (!CodeAllowsB31J(code)) forced.useB31J = 0;
  if (code == kCodeB31_3 || code == kCodeB31_4 || code == kCodeB31_5 || code == kCodeB31_8) forced.useColdModulus = 1;
  if (code == kCodeEn13480) forced.useColdModulus = 0;
  if (code == kCodeB31_8) forced.pressureStressOption = 0;
  return forced;
}

namespace {

// Each flag a code may force, with the entry that says what it forces.
struct ForcedFlag {
  // Pairs each flag of the options with the CodeForcedFlags entry that may force it.
  std::uint8_t AnalysisOptions::*field;
  std::int8_t CodeForcedFlags::*forced;
};
constexpr ForcedFlag kForcedFlags[] = {
    {&O::LiberalAllowable, &CodeForcedFlags::liberalAllowable},
    {&O::IncludeAxialForce, &CodeForcedFlags::includeAxialForce},
    {&O::UseB31J, &CodeForcedFlags::useB31J},
    {&O::UseColdModulus, &CodeForcedFlags::useColdModulus},
    {&O::PressureStressOption, &CodeForcedFlags::pressureStressOption},
};

// For example, 50 cycles become 100, and 500 stay 500.
constexpr std::int32_t kLeastNorwegianCycles = 100;

// The cycles the Norwegian code of 1990 leaves of `cycles`.
std::int32_t NorwegianCycles(std::int32_t cycles) { return std::max(cycles, kLeastNorwegianCycles); }

// What the code of `options` forced or bounded goes back to `choice`'s:
// the flags, and the numbers it overruled. A count of cycles above what
// the bound made of the choice was typed under that code: it is the
// user's own.
void ReleaseCodeForcedOptions(AnalysisOptions& options, const AnalysisOptions& choice) {
  // Reads the code still set in options, so it must run before the code changes. For example, with
  // a choice of 50 cycles, a Norwegian record holding 100 goes back to 50, while one holding 300
  // keeps 300.
  const CodeForcedFlags forced = CodeForcedFlagsOf(options.PipingCode);
  for (const ForcedFlag& flag : kForcedFlags)
    if (forced.*flag.forced >= 0) options.*flag.field = choice.*flag.field;
  if (options.PipingCode == kCodeNone) {
    options.ThermalLoadCount = choice.ThermalLoadCount;
    options.PeakPressureFactor = choice.PeakPressureFactor;
  }
  if (options.PipingCode == kCodeNorwegian1990 && options.ThermalCycles == NorwegianCycles(choice.ThermalCycles))
    options.ThermalCycles = choice.ThermalCycles;
}

}  // namespace

// Forced flags are written; no code sets one thermal load and a peak pressure factor of 1.0; the
// Norwegian code raises cycles to at least 100. A second application changes nothing more.
void ApplyCodeRules(AnalysisOptions& options) {
  const CodeForcedFlags forced = CodeForcedFlagsOf(options.PipingCode);
  for (const ForcedFlag& flag : kForcedFlags)
    if (forced.*flag.forced >= 0) options.*flag.field = static_cast<std::uint8_t>(forced.*flag.forced);
  if (options.PipingCode == kCodeNone) {
    options.ThermalLoadCount = 1;
    options.PeakPressureFactor = 1.0f;
  }
  if (options.PipingCode == kCodeNorwegian1990) options.ThermalCycles = NorwegianCycles(options.ThermalCycles);
}

AnalysisOptions RuledOptions(const AnalysisOptions& options) {
  AnalysisOptions ruled = options;
  ApplyCodeRules(ruled);
  return ruled;
}

void SetPipingCode(AnalysisOptions& options, std::int32_t code, const AnalysisOptions& choice) {
  // Releases under the old code, then sets the new code and applies its rules. For example,
  // leaving the Norwegian code returns cycles raised from 50 to 100 back to 50.
  ReleaseCodeForcedOptions(options, choice);
  options.PipingCode = code;
  ApplyCodeRules(options);
}

AnalysisOptions ProgramChoiceOf(const AnalysisOptions& options, const AnalysisOptions& program) {
  AnalysisOptions kept = options;
  // The options without their code's forcing, each forced field taken from program.
  ReleaseCodeForcedOptions(kept, program);
  return kept;
}

namespace {

FieldRefusal PeakPressureFactorRefusal(float value, const AnalysisOptions&) {
  // A negative value gets its own reason before the general lower bound.
  if (value < 0.0f) return {"should not be negative", RefusalShow::kReason};
  if (!(value >= 1.0f)) return {"should not be less than 1.0", RefusalShow::kReason};  // NaN too
  return {};
}

FieldRefusal OccasionalLoadFactorRefusal(float value, const AnalysisOptions&) {
  if (!(value >= 1.0f)) return {"Seismic coefficient should be >= 1.0", RefusalShow::kMessage};
  return {};
}

// The sheet's own margins round the bounds its two decimals show.
FieldRefusal YieldDisplacementFactorRefusal(float value, const AnalysisOptions&) {
  // For example, 0.0399 is refused while 0.04, stored as a float slightly under it, passes.
  if (!(value >= 0.03999f))
    return {"Yield displacement factor cannot be < 0.04. \ni.e., Yield displacement cannot be < OD/25",
            RefusalShow::kMessage};
  if (value > 1.00001f)
    return {"Yield displacement factor cannot be > 1.0. \ni.e., Yield displacement cannot be > OD",
            RefusalShow::kMessage};
  return {};
}

}  // namespace

// kOccasionalLoadFactorRule indexes this table in the registry reader; the order must match
// kRuledFactors.
const FieldRule<AnalysisOptions> kAnalysisOptionsRules[kAnalysisOptionsRuleCount] = {
    {"peak pressure factor", "Peak pressure factor", ValueOf<&O::PeakPressureFactor, float>,
     PeakPressureFactorRefusal},
    {"occasional load factor", "Occasional load factor (k)", ValueOf<&O::OccasionalLoadFactor, float>,
     OccasionalLoadFactorRefusal},
    {"yield displacement factor", "Yield Displacement Factor", ValueOf<&O::YieldDisplacementFactor, float>,
     YieldDisplacementFactorRefusal},
};

bool CodeAllowsLiberal(std::int32_t code) { return InCodeGroup(code, {1, 2, 3, 5, 6, 7}); }
bool CodeAllowsB31J(std::int32_t code) { return InCodeGroup(code, {1, 3, 4, 5, 6, 7}); }
bool CodeUsesServiceLevel(std::int32_t code) { return InCodeGroup(code, {8, 9, 10, 11, 101, 201, 15}); }

const char* ServiceLevelLabel(std::int32_t code) {
  // Codes 8 and 15 use "Equation 10 Level"; every other code uses "Equation 9 Level".
  return code == 8 || code == 15 ? "Equation 10 Level" : "Equation 9 Level";
}

// Levels 0, 1 and 2 give 'B', 'C' and 'D'.
char ServiceLevelLetter(std::int32_t serviceLevel) { return static_cast<char>('B' + serviceLevel); }

float Z184LocationFactor(std::int32_t classLocation, bool sourService) {
  static constexpr float kNonsour[4] = {1.000f, 0.900f, 0.700f, 0.550f};
  static constexpr float kSour[4] = {0.900f, 0.750f, 0.625f, 0.500f};
  // A class location outside 1..4 gives 0.0f rather than indexing past the four-entry tables. For
  // example, class 3 in sour service gives 0.625.
  if (!InRange(classLocation, 1, 4)) return 0.0f;
  return (sourService ? kSour : kNonsour)[classLocation - 1];
}

void ReadAnalysisOptions(BinaryFile& file, int version, AnalysisOptions& options) {
  // Reads into a copy, so a refused section leaves options as it was.
  AnalysisOptions o = options;
  // Kept apart from o until the whole section is read, because its numbering depends on version.
  std::int32_t storedCode = 0;
  BinaryFileReadInt(file, storedCode);
  BinaryFileReadInt(file, o.ServiceLevel);
  BinaryFileReadInt(file, o.DesignFactorIndex);
  BinaryFileReadInt(file, o.Z183LocationFactorIndex);
  BinaryFileReadInt(file, o.Z184ClassLocation);
  BinaryFileReadByte(file, o.Z184SourService);
  BinaryFileReadByte(file, o.LiberalAllowable);
  // The occasional load factor came with version 670.
  if (version >= 670)
    BinaryFileReadFloat(file, o.OccasionalLoadFactor);
  else
    o.OccasionalLoadFactor = 1.2f;
  BinaryFileReadByte(file, o.IncludeAxialForce);
  // B31J came after version 780; older files keep the new model's value.
  if (version > 780) BinaryFileReadByte(file, o.UseB31J);
  BinaryFileReadFloat(file, o.ReferenceTemperature);
  BinaryFileReadInt(file, o.ThermalCycles);
  BinaryFileReadInt(file, o.ThermalLoadCount);
  // Before version 503 the thermal case was always solved.
  if (version > 502)
    BinaryFileReadByte(file, o.SolveThermalCase);
  else
    o.SolveThermalCase = 1;
  BinaryFileReadByte(file, o.UseColdModulus);
  BinaryFileReadByte(file, o.IncludeHangerStiffness);
  BinaryFileReadByte(file, o.BourdonEffect);
  BinaryFileReadByte(file, o.PressureCorrection);
  BinaryFileReadByte(file, o.PressureStressOption);
  BinaryFileReadFloat(file, o.PeakPressureFactor);
  // Buried piping's yield displacement came after version 520.
  if (version > 520)
    BinaryFileReadFloat(file, o.YieldDisplacementFactor);
  else
    o.YieldDisplacementFactor = 0.04f;
  BinaryFileReadInt(file, o.CutOffFrequency);
  BinaryFileReadInt(file, o.ModeCount);
  BinaryFileReadByte(file, o.IncludeMissingMass);
  BinaryFileReadByte(file, o.FrictionInDynamics);
  // The reads are checked before any value is judged.
  CheckSectionRead(file, kSection);
  o.PipingCode = RenumberStoredPipingCode(storedCode, version);
  // A range fault ends the read through ThrowDamagedSection before options is assigned. The code
  // rules run only on values already in range.
  if (const std::string fault = AnalysisOptionsRangeFault(o); !fault.empty()) ThrowDamagedSection(kSection, fault);
  ApplyCodeRules(o);
  options = o;
}

// Writes every field, including those older versions lacked, in the same order the reader takes
// for the newest versions. The code is written in its current numbering.
void WriteAnalysisOptions(BinaryFile& file, const AnalysisOptions& o) {
  BinaryFileWriteInt(file, o.PipingCode);
  BinaryFileWriteInt(file, o.ServiceLevel);
  BinaryFileWriteInt(file, o.DesignFactorIndex);
  BinaryFileWriteInt(file, o.Z183LocationFactorIndex);
  BinaryFileWriteInt(file, o.Z184ClassLocation);
  BinaryFileWriteByte(file, o.Z184SourService);
  BinaryFileWriteByte(file, o.LiberalAllowable);
  BinaryFileWriteFloat(file, o.OccasionalLoadFactor);
  BinaryFileWriteByte(file, o.IncludeAxialForce);
  BinaryFileWriteByte(file, o.UseB31J);
  BinaryFileWriteFloat(file, o.ReferenceTemperature);
  BinaryFileWriteInt(file, o.ThermalCycles);
  BinaryFileWriteInt(file, o.ThermalLoadCount);
  BinaryFileWriteByte(file, o.SolveThermalCase);
  BinaryFileWriteByte(file, o.UseColdModulus);
  BinaryFileWriteByte(file, o.IncludeHangerStiffness);
  BinaryFileWriteByte(file, o.BourdonEffect);
  BinaryFileWriteByte(file, o.PressureCorrection);
  BinaryFileWriteByte(file, o.PressureStressOption);
  BinaryFileWriteFloat(file, o.PeakPressureFactor);
  BinaryFileWriteFloat(file, o.YieldDisplacementFactor);
  BinaryFileWriteInt(file, o.CutOffFrequency);
  BinaryFileWriteInt(file, o.ModeCount);
  BinaryFileWriteByte(file, o.IncludeMissingMass);
  BinaryFileWriteByte(file, o.FrictionInDynamics);
}

void ReadAnalysisOptionsVerticalAxis(BinaryFile& file, AnalysisOptions& options) {
  // The axis byte is stored only after CheckSectionRead.
  std::uint8_t vertical = options.ZVertical;
  BinaryFileReadByte(file, vertical);
  CheckSectionRead(file, kSection);
  options.ZVertical = vertical;
}

void WriteAnalysisOptionsVerticalAxis(BinaryFile& file, const AnalysisOptions& options) {
  BinaryFileWriteByte(file, options.ZVertical);
}

void ReadAnalysisOptions(HKEY settingsKey, AnalysisOptions& o, UnitsSettings& units,
                         OptionsGraphicsSettings& graphics) {
  // A missing Options key changes nothing.
  HKEY key = RegOpenKeyChecked(settingsKey, "Options");
  if (key == nullptr) return;
  UnitsSettings storedUnits = units;
  // The units blob is taken only when it was read and UnitsSettingsValid accepts it.
  if (RegQueryValueChecked(key, "Units", &storedUnits, sizeof storedUnits) > 0 && UnitsSettingsValid(storedUnits))
    units = storedUnits;
  QueryIndex(key, "Piping code", o.PipingCode, IsKnownPipingCode);
  QueryIndex(key, "Service level", o.ServiceLevel, [](std::int32_t v) { return InRange(v, 0, 2); });
  QueryIndex(key, "B31.8 design factor index", o.DesignFactorIndex,
             [](std::int32_t v) { return InRange(v, 0, kDesignFactorCount - 1); });
  QueryIndex(key, "Z183 location factor index", o.Z183LocationFactorIndex,
             [](std::int32_t v) { return InRange(v, 0, 1); });
  QueryIndex(key, "Z184 class location", o.Z184ClassLocation, [](std::int32_t v) { return InRange(v, 1, 4); });
  float factor = o.OccasionalLoadFactor;
  // The factor is taken only when its rule gives no refusal.
  if (RegQueryFloat(key, "Seismic coefficient", factor) &&
      !kAnalysisOptionsRules[kOccasionalLoadFactorRule].judge(factor, o))
    o.OccasionalLoadFactor = factor;
  RegQueryFlag(key, "Z184 sour service", o.Z184SourService);
  RegQueryFlag(key, "Liberal allowable", o.LiberalAllowable);
  RegQueryFlag(key, "Include axial force", o.IncludeAxialForce);
  RegQueryFlag(key, "Use B31J", o.UseB31J);
  RegQueryFlag(key, "Solve thermal case", o.SolveThermalCase);
  RegQueryFlag(key, "Use cold modulus", o.UseColdModulus);
  RegQueryFlag(key, "Include hanger stiffness", o.IncludeHangerStiffness);
  RegQueryFlag(key, "Bourdon effect", o.BourdonEffect);
  RegQueryFlag(key, "Pressure correction", o.PressureCorrection);
  std::uint8_t option = o.PressureStressOption;
  // Only 0 or 1 is taken; the other flags are stored as read.
  if (RegQueryFlag(key, "Pressure stress option", option) && option <= 1) o.PressureStressOption = option;
  RegQueryFlag(key, "Include missing mass", o.IncludeMissingMass);
  RegQueryFlag(key, "Friction in dynamics", o.FrictionInDynamics);
  RegQueryFlag(key, "Z vertical", o.ZVertical);
  QueryIndex(key, "OpenGL resolution", graphics.OpenGlResolution, [](std::int32_t v) { return InRange(v, 0, 3); });
  RegQueryFlag(key, "OpenGL white background", graphics.OpenGlWhiteBackground);
  QueryIndex(key, "Rendering Quality", graphics.RenderingQuality, [](std::int32_t v) { return InRange(v, 0, 2); });
  RegCloseKey(key);
}

void WriteAnalysisOptions(HKEY settingsKey, const AnalysisOptions& o, const UnitsSettings& units,
                          const OptionsGraphicsSettings& graphics) {
  // A key that cannot be created means nothing is written.
  HKEY key = RegCreateKeyChecked(settingsKey, "Options");
  if (key == nullptr) return;
  RegSetBinaryValue(key, "Units", &units, sizeof units);
  RegSetInt(key, "Piping code", o.PipingCode);
  RegSetInt(key, "Service level", o.ServiceLevel);
  RegSetInt(key, "B31.8 design factor index", o.DesignFactorIndex);
  RegSetInt(key, "Z183 location factor index", o.Z183LocationFactorIndex);
  RegSetInt(key, "Z184 class location", o.Z184ClassLocation);
  RegSetFlag(key, "Z184 sour service", o.Z184SourService);
  RegSetFloat(key, "Seismic Coefficient", o.OccasionalLoadFactor);
  RegSetFlag(key, "Liberal allowable", o.LiberalAllowable);
  RegSetFlag(key, "Include axial force", o.IncludeAxialForce);
  RegSetFlag(key, "Use B31J", o.UseB31J);
  RegSetFlag(key, "Solve thermal case", o.SolveThermalCase);
  RegSetFlag(key, "Use cold modulus", o.UseColdModulus);
  RegSetFlag(key, "Include hanger stiffness", o.IncludeHangerStiffness);
  RegSetFlag(key, "Bourdon effect", o.BourdonEffect);
  RegSetFlag(key, "Pressure correction", o.PressureCorrection);
  RegSetFlag(key, "Pressure stress option", o.PressureStressOption);
  RegSetFlag(key, "Include missing mass", o.IncludeMissingMass);
  RegSetFlag(key, "Friction in dynamics", o.FrictionInDynamics);
  RegSetFlag(key, "Z vertical", o.ZVertical);
  RegSetInt(key, "OpenGL resolution", graphics.OpenGlResolution);
  RegSetFlag(key, "OpenGL white background", graphics.OpenGlWhiteBackground);
  RegSetInt(key, "Rendering Quality", graphics.RenderingQuality);
  RegCloseKey(key);
}

OptionsGraphicsSettings& ProgramOptionsGraphicsSettings() {
  // One static record shared by every caller.
  static OptionsGraphicsSettings settings;
  return settings;
}
