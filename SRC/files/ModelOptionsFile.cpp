// The three sections of the model file that the file module owns: the
// analysis options (with the fields of the seismic, wind, spectrum, time
// history, harmonic, node numbering and units modules that the section
// carries between them), the load-case list and the graphics settings;
// and the block of kept choices after the last section (below).
//
// Each older version branch is commented where it is taken. Enumerations and
// indexes that later code uses to index tables are checked here, so a damaged
// file is refused with a message instead of indexing out of range later.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/ModelFileSections.h"
#include "model/Model.h"
#include "model/ModelLoadCases.h"
#include "records/AnalysisOptions.h"
#include "records/GraphicsSettings.h"
#include "records/LoadCaseList.h"
#include "records/TableFileFields.h"
#include "services/BinaryFile.h"
#include "services/Units.h"

namespace {

constexpr const char* kOptionsSection = "Analysis options";
constexpr const char* kLoadCaseSection = "Load-case list";
constexpr const char* kGraphicsSection = "Graphics settings";

std::int32_t ReadInt(BinaryFile& file) {
  std::int32_t value = 0;
  BinaryFileReadInt(file, value);
  return value;
}

float ReadFloat(BinaryFile& file) {
  float value = 0.0f;
  BinaryFileReadFloat(file, value);
  return value;
}

std::uint8_t ReadByte(BinaryFile& file) {
  std::uint8_t value = 0;
  BinaryFileReadByte(file, value);
  return value;
}

// Refuses a value outside [low, high] with the field's name, the value and
// the range.
void CheckRange(const char* section, const char* field, long long value, long long low,
                long long high) {
  if (value >= low && value <= high) return;
  char detail[160];
  std::snprintf(detail, sizeof detail, "%s %lld out of range %lld to %lld", field, value, low, high);
  ThrowDamagedSection(section, detail);
}

// The fields of the section beside those of the analysis options record
// that later code uses as an index or a count, with the range the reader
// takes.
struct SectionField {
  const char* name;
  long long low, high;
  std::int32_t& (*field)(Model& model);
};
constexpr long long kLargest = 2147483647LL;
constexpr SectionField kSectionFields[] = {
    {"acceleration load combination", 0, 2, [](Model& m) -> std::int32_t& { return m.seismic.combination; }},
    {"mode sum method", 0, 4, [](Model& m) -> std::int32_t& { return m.spectrumLoad.modeSum; }},
    {"direction sum method", 0, 4, [](Model& m) -> std::int32_t& { return m.spectrumLoad.directionSum; }},
    {"number of time steps", 0, kLargest, [](Model& m) -> std::int32_t& { return m.timeHistory.stepCount; }},
    {"output interval", 0, kLargest, [](Model& m) -> std::int32_t& { return m.timeHistory.outputInterval; }},
    {"harmonic combination", 0, 1, [](Model& m) -> std::int32_t& { return m.harmonic.combination; }},
};

std::int32_t& UnitChoice(Model& model, int kind) { return model.unitChoices[static_cast<std::size_t>(kind - 1)]; }

std::string OutOfRangeText(const char* field, long long value, long long low, long long high) {
  char text[160];
  std::snprintf(text, sizeof text, "%s %lld out of range %lld to %lld", field, value, low, high);
  return text;
}

void ReadSeismicAndWind(BinaryFile& file, int version, Model& model) {
  for (float& g : model.seismic.g) g = ReadFloat(file);
  model.seismic.combination = ReadInt(file);
  CheckSectionRead(file, kOptionsSection);
  ReadWindBlock(file, version, model.wind);
  CheckSectionRead(file, kOptionsSection);
}

void ReadDynamicRuns(BinaryFile& file, Model& model) {
  model.spectrumLoad.modeSum = ReadInt(file);
  model.spectrumLoad.directionSum = ReadInt(file);
  TimeHistorySettings& history = model.timeHistory;
  history.timeStep = ReadFloat(file);
  history.stepCount = ReadInt(file);
  history.outputInterval = ReadInt(file);
  history.writeResults = ReadByte(file);
  history.damping = ReadFloat(file);
  model.harmonic.combination = ReadInt(file);
  model.harmonic.damping = ReadFloat(file);
  CheckSectionRead(file, kOptionsSection);
  for (const SectionField& field : kSectionFields)
    CheckRange(kOptionsSection, field.name, field.field(model), field.low, field.high);
}

void ReadAxisNumberingAndUnits(BinaryFile& file, int version, Model& model) {
  ReadAnalysisOptionsVerticalAxis(file, model.options);
  // Files up to version 502 had no node increment.
  model.nodeIncrement = version > 502 ? ReadInt(file) : 10;
  for (std::int32_t& unit : model.unitChoices) unit = ReadInt(file);
  CheckSectionRead(file, kOptionsSection);
  // Version 501 files may hold an "Additional weight" choice past the two
  // units that kind has.
  if (version == 501 && model.unitChoices[6] > 1) model.unitChoices[6] = 1;
  for (int kind = 1; kind <= kUnitKindCount; ++kind)
    CheckRange(kOptionsSection, "unit choice", UnitChoice(model, kind), 0, UnitCount(kind) - 1);
}

}  // namespace

void ReadModelOptions(BinaryFile& file, int version, Model& model) {
  // The options record's own fields come first; its vertical axis comes last.
  ReadAnalysisOptions(file, version, model.options);
  CheckSectionRead(file, kOptionsSection);
  ReadSeismicAndWind(file, version, model);
  ReadDynamicRuns(file, model);
  ReadAxisNumberingAndUnits(file, version, model);
}

std::vector<std::string> TakeOptionsSectionDefaults(Model& model, const Model& defaults) {
  std::vector<std::string> notes = TakeDefaultsOutOfRange(model.options, defaults.options);
  Model& fresh = const_cast<Model&>(defaults);  // read only
  for (const SectionField& field : kSectionFields) {
    std::int32_t& value = field.field(model);
    if (value >= field.low && value <= field.high) continue;
    notes.push_back(OutOfRangeText(field.name, value, field.low, field.high) + ": " +
                    std::to_string(field.field(fresh)) + " taken");
    value = field.field(fresh);
  }
  for (int kind = 1; kind <= kUnitKindCount; ++kind) {
    std::int32_t& choice = UnitChoice(model, kind);
    if (choice >= 0 && choice < UnitCount(kind)) continue;
    const std::string of = "unit choice of unit kind " + std::to_string(kind);
    notes.push_back(OutOfRangeText(of.c_str(), choice, 0, UnitCount(kind) - 1) + ": " +
                    std::to_string(UnitChoice(fresh, kind)) + " taken");
    choice = UnitChoice(fresh, kind);
  }
  return notes;
}

void WriteModelOptions(BinaryFile& file, const Model& model) {
  WriteAnalysisOptions(file, model.options);
  for (float g : model.seismic.g) BinaryFileWriteFloat(file, g);
  BinaryFileWriteInt(file, model.seismic.combination);
  WriteWindBlock(file, model.wind);
  BinaryFileWriteInt(file, model.spectrumLoad.modeSum);
  BinaryFileWriteInt(file, model.spectrumLoad.directionSum);
  BinaryFileWriteFloat(file, model.timeHistory.timeStep);
  BinaryFileWriteInt(file, model.timeHistory.stepCount);
  BinaryFileWriteInt(file, model.timeHistory.outputInterval);
  BinaryFileWriteByte(file, model.timeHistory.writeResults);
  BinaryFileWriteFloat(file, model.timeHistory.damping);
  BinaryFileWriteInt(file, model.harmonic.combination);
  BinaryFileWriteFloat(file, model.harmonic.damping);
  WriteAnalysisOptionsVerticalAxis(file, model.options);
  BinaryFileWriteInt(file, model.nodeIncrement);
  for (std::int32_t unit : model.unitChoices) BinaryFileWriteInt(file, unit);
}

void ReadLoadCaseList(BinaryFile& file, int, LoadCaseList& list) {
  const std::int32_t count = ReadSectionCount(file, kLoadCaseSection, kLoadCaseListRoom, 4);
  LoadCaseList read = list;
  read.cases.fill(0);
  read.count = count;
  for (std::int32_t index = 1; index <= count; ++index) {
    read.cases[static_cast<std::size_t>(index)] = ReadInt(file);
    CheckSectionRead(file, kLoadCaseSection);
    CheckRange(kLoadCaseSection, "load case", read.cases[static_cast<std::size_t>(index)], 0,
               kLoadCaseTypeCount - 1);
  }
  LoadCaseFlagsFromList(read);
  list = read;
}

std::vector<std::string> DropLoadCasesBeyondThermalCount(Model& model) {
  const int count = model.options.ThermalLoadCount;
  std::vector<std::string> notes;
  for (int id : DropCasesBeyondThermalCount(model.loadCases, count))
    notes.push_back("Load cases: " + CaseBeyondThermalCountText(id, count) + ": the case was dropped");
  return notes;
}

void WriteLoadCaseList(BinaryFile& file, const LoadCaseList& list) {
  BinaryFileWriteInt(file, list.count);
  for (int index = 1; index <= list.count; ++index)
    BinaryFileWriteInt(file, list.cases[static_cast<std::size_t>(index)]);
}

void ReadGraphicsSettings(BinaryFile& file, int version, GraphicsSettings& settings) {
  for (float& value : settings.viewDirection) value = ReadFloat(file);
  settings.viewLeft = ReadFloat(file);
  settings.viewBottom = ReadFloat(file);
  if (version > 501) {
    settings.viewRight = ReadFloat(file);
    settings.viewTop = ReadFloat(file);
  } else {
    // Version 501 and older kept a drawing scale (pixels per unit) instead.
    const float scale = ReadFloat(file);
    CheckSectionRead(file, kGraphicsSection);
    if (!(scale > 0.0f) || scale > 1.0e30f) ThrowDamagedSection(kGraphicsSection, "drawing scale");
    int width = 0;
    int height = 0;
    GraphicsWindowPixelSize(width, height);
    settings.viewRight = settings.viewLeft + static_cast<float>(width) / scale;
    settings.viewTop = settings.viewBottom + static_cast<float>(height) / scale;
  }
  // Up to version 502 the model extents were stored; they are recomputed.
  if (version <= 502) {
    settings.extentLeft = ReadFloat(file);
    settings.extentBottom = ReadFloat(file);
    settings.extentRight = ReadFloat(file);
    settings.extentTop = ReadFloat(file);
  }
  settings.axesTriad = ReadInt(file);
  for (std::uint8_t& flag : settings.show) flag = ReadByte(file);
  settings.showNodeNumbersGl = ReadByte(file);
  settings.showNodeDotsGl = ReadByte(file);
  settings.hiddenShowFlag = ReadByte(file);
  // Generic supports arrived after version 640.
  if (version > 640) settings.showGenericSupports = ReadByte(file);
  CheckSectionRead(file, kGraphicsSection);
  CheckRange(kGraphicsSection, "axes triad", settings.axesTriad, 0, 4);
}

void WriteGraphicsSettings(BinaryFile& file, const GraphicsSettings& settings) {
  for (float value : settings.viewDirection) BinaryFileWriteFloat(file, value);
  BinaryFileWriteFloat(file, settings.viewLeft);
  BinaryFileWriteFloat(file, settings.viewBottom);
  BinaryFileWriteFloat(file, settings.viewRight);
  BinaryFileWriteFloat(file, settings.viewTop);
  BinaryFileWriteInt(file, settings.axesTriad);
  for (std::uint8_t flag : settings.show) BinaryFileWriteByte(file, flag);
  BinaryFileWriteByte(file, settings.showNodeNumbersGl);
  BinaryFileWriteByte(file, settings.showNodeDotsGl);
  BinaryFileWriteByte(file, settings.hiddenShowFlag);
  BinaryFileWriteByte(file, settings.showGenericSupports);
}

// --- kept choices ---------------------------------------------------------
//
// What a code overrules, and the cases chosen whose loads are away, are the
// user's own: the open model keeps them, and so does its file, in a block
// after the last section that a reader of the sections never reaches. The
// fields the sections hold stay those in force, so that every reader of
// them analyses what this program analyses. A model with nothing kept
// writes no block, and its file is the sections alone.
//
//   16 bytes  tag "QUORVELWOWN001", two zero bytes
//   int32     number of thermal loads   } the user's own, where the code
//   f32       peak pressure factor      } overrules them (no code: one load
//   int32     number of thermal cycles  } and 1.0; Norwegian (1990): 100)
//   int32 n, then n int32: the cases chosen that the list leaves out
//
// The reader holds a block to these rules: an own value the code does not
// overrule, or a case the list holds or would hold, is no choice the writer
// keeps, and the block is refused as damaged.

namespace {

constexpr const char* kKeptSection = "Kept choices";
constexpr char kKeptTag[16] = "QUORVELWOWN001";

// Whether the model leaves a case out of its list: its loads away, its
// temperatures out of use, no code. Only such a case chosen is kept in the
// block; a case the list holds or would hold is the list's.
bool LeftOutOfTheList(const LoadCaseList& list, const LoadCaseInputs& inputs, int id) {
  return !LoadCaseListed(id, inputs) && !LoadCaseListHas(list, id);
}

// The cases chosen that the model leaves out of its list.
std::vector<std::int32_t> ChosenLeftOut(const Model& model) {
  const LoadCaseList& list = model.loadCases;
  const LoadCaseInputs inputs = LoadCaseInputsOf(model);
  std::vector<std::int32_t> ids;
  for (int id = 1; id < kLoadCaseTypeCount; ++id)
    if (list.selected[static_cast<std::size_t>(id)] != 0 && LeftOutOfTheList(list, inputs, id)) ids.push_back(id);
  return ids;
}

// The own values of a block are those the model's code overrules: where it
// does not, the value in force is the user's own and the block repeats it;
// where it does, the own value must be one the code makes the value in
// force of. Any other the next Save would drop unseen. The fault names the
// field; empty when the values are ones the writer writes.
std::string OwnValuesFault(const AnalysisOptions& held, const AnalysisOptions& own) {
  const AnalysisOptions kept = ProgramChoiceOf(held, own), ruled = RuledOptions(own);
  struct Field {
    const char* name;
    double own, kept, ruled, held;
  };
  const Field fields[] = {
      {"number of thermal loads", static_cast<double>(own.ThermalLoadCount), static_cast<double>(kept.ThermalLoadCount),
       static_cast<double>(ruled.ThermalLoadCount), static_cast<double>(held.ThermalLoadCount)},
      {"peak pressure factor", static_cast<double>(own.PeakPressureFactor), static_cast<double>(kept.PeakPressureFactor),
       static_cast<double>(ruled.PeakPressureFactor), static_cast<double>(held.PeakPressureFactor)},
      {"number of thermal cycles", static_cast<double>(own.ThermalCycles), static_cast<double>(kept.ThermalCycles),
       static_cast<double>(ruled.ThermalCycles), static_cast<double>(held.ThermalCycles)},
  };
  for (const Field& field : fields) {
    if (field.kept == field.own) continue;
    char text[200];
    if (field.ruled == field.own)
      std::snprintf(text, sizeof text, "%s %g differs from the %g in force, which the piping code does not overrule",
                    field.name, field.own, field.held);
    else
      std::snprintf(text, sizeof text, "%s %g becomes %g under the piping code, not the %g in force", field.name,
                    field.own, field.ruled, field.held);
    return text;
  }
  return {};
}

}  // namespace

void WriteKeptChoices(BinaryFile& file, const Model& model) {
  const AnalysisOptions& held = model.options;
  const AnalysisOptions own = OwnOptionChoice(model, held);
  const std::vector<std::int32_t> cases = ChosenLeftOut(model);
  if (cases.empty() && own.ThermalLoadCount == held.ThermalLoadCount &&
      own.PeakPressureFactor == held.PeakPressureFactor && own.ThermalCycles == held.ThermalCycles)
    return;
  BinaryFileWriteBytes(file, kKeptTag, sizeof kKeptTag);
  BinaryFileWriteInt(file, own.ThermalLoadCount);
  BinaryFileWriteFloat(file, own.PeakPressureFactor);
  BinaryFileWriteInt(file, own.ThermalCycles);
  BinaryFileWriteInt(file, static_cast<std::int32_t>(cases.size()));
  for (std::int32_t id : cases) BinaryFileWriteInt(file, id);
}

void ReadKeptChoices(BinaryFile& file, Model& model) {
  // Bytes after the sections that are not the block (another program's)
  // are left as the sections' readers leave them.
  char tag[sizeof kKeptTag] = {};
  if (BinaryFileBytesLeft(file) < static_cast<std::int64_t>(sizeof tag)) return;
  BinaryFileReadBytes(file, tag, sizeof tag);
  if (std::memcmp(tag, kKeptTag, sizeof tag) != 0) return;
  // Their rules are those of the fields they stand for.
  AnalysisOptions own = model.options;
  own.ThermalLoadCount = ReadInt(file);
  own.PeakPressureFactor = ReadFloat(file);
  own.ThermalCycles = ReadInt(file);
  CheckSectionRead(file, kKeptSection);
  if (const std::string fault = AnalysisOptionsRangeFault(own); !fault.empty())
    ThrowDamagedSection(kKeptSection, fault);
  if (const FieldFault fault = FirstFieldFault(own, &kAnalysisOptionsRules[kPeakPressureFactorRule], 1))
    ThrowDamagedSection(kKeptSection, FieldFaultText("", fault).substr(2));
  if (const std::string fault = OwnValuesFault(model.options, own); !fault.empty())
    ThrowDamagedSection(kKeptSection, fault);
  LoadCaseList cases = model.loadCases;
  const LoadCaseInputs inputs = LoadCaseInputsOf(model);
  const std::int32_t count = ReadSectionCount(file, kKeptSection, kLoadCaseTypeCount, 4);
  for (std::int32_t entry = 0; entry < count; ++entry) {
    const std::int32_t id = ReadInt(file);
    CheckSectionRead(file, kKeptSection);
    if (!IsSelectableLoadCase(id))
      ThrowDamagedSection(kKeptSection, "load case " + std::to_string(id) + " is not one a user chooses");
    if (!LeftOutOfTheList(model.loadCases, inputs, id))
      ThrowDamagedSection(kKeptSection, "load case " + std::to_string(id) + " is not one the model leaves out of its list");
    cases.selected[static_cast<std::size_t>(id)] = 1;
  }
  model.ownOptions = {true, own.ThermalLoadCount, own.PeakPressureFactor, own.ThermalCycles};
  model.loadCases = cases;
}
