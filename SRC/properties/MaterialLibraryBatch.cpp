// The material library's batch text; see MaterialLibraryBatch.h. Start
// reading at ReadMaterialBatchText.
#include "properties/MaterialLibraryBatch.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <optional>
#include <vector>

#include "model/Model.h"
#include "platform/CommonDialog.h"
#include "platform/FileNames.h"
#include "platform/SiblingTemporary.h"
#include "platform/Window.h"
#include "properties/MaterialLibrary.h"
#include "properties/MaterialLibraryWindow.h"
#include "records/ModelBatchFile.h"
#include "services/BinaryFile.h"
#include "services/DialogHook.h"
#include "services/FileDialogs.h"
#include "services/General.h"
#include "services/Message.h"
#include "services/NumberFormat.h"
#include "services/NumberText.h"
#include "services/Settings.h"
#include "services/TableWindow.h"
#include "services/TextFileEncoding.h"

namespace {

constexpr std::size_t kDescriptionRoom = 31;    // what a material holds
constexpr std::size_t kLongestDescription = 32;  // what the reader takes
constexpr std::size_t kSectionWordLength = 5;
constexpr int kSiDensityUnit = 2;                // "(kg/m3)"; the other four kinds take 1

struct CodeKeyword {
  const char* keyword;
  std::int32_t code;
};
constexpr CodeKeyword kCodeKeywords[] = {
    {"NONE", 0},          {"B311", 1},     {"B311-67", 2},      {"B313", 3},          {"B314", 4},
    {"B315", 5},          {"B318", 6},     {"B319", 7},         {"ASME", 8},          {"ASME-86", 9},
    {"ASME-92", 10},      {"ASME-2015", 11}, {"ASME-2017", 101}, {"ASME-ND-2017", 201}, {"BS806", 12},
    {"NORWEGIAN-83", 13}, {"NORWEGIAN-90", 14}, {"RCC-M", 15},  {"SNCT", 16},         {"STOOMWEZEN", 17},
    {"SWEDISH", 18},      {"Z183", 19},    {"Z184", 20},        {"EUROPEAN", 21},     {"Z662", 22},
};

enum class Section { kOptions, kMaterial };

// The reader's state of one import.
struct BatchText {
  int lineNumber = 0;
  std::string rawLine;  // as read, for the messages
  std::string line;     // upper-cased unless it begins with "*"
  Section section = Section::kOptions;
  MaterialBatchRead result;
  int current = 0;                                 // the material rows go to
  std::optional<std::string> currentDescription;  // its description as read
};

// Thrown as a std::string. ReadMaterialBatchText catches it only to put the units back, then
// rethrows it, and ImportMaterialBatchFile shows it. FieldError adds the offending field after " :
// ".
[[noreturn]] void LineError(const BatchText& text, const std::string& reason) {
  throw BatchLineErrorText(text.lineNumber, text.rawLine, reason);
}
[[noreturn]] void FieldError(const BatchText& text, const std::string& reason, const std::string& field) {
  throw BatchLineErrorText(text.lineNumber, text.rawLine, reason) + " :  " + field;
}

// Reads one physical line, as program text: it ends at a line feed, a
// carriage return or both. False at the end of the input.
bool ReadLine(std::istream& input, std::string& line) {
  // Empty input returns false at once. A last line with no line end is still returned, and a
  // "\r\n" pair is taken as one line end rather than two.
  line.clear();
  int c = input.get();
  if (c == std::char_traits<char>::eof()) return false;
  while (c != std::char_traits<char>::eof() && c != '\n' && c != '\r') {
    line.push_back(static_cast<char>(c));
    c = input.get();
  }
  if (c == '\r' && input.peek() == '\n') input.get();
  line = ProgramTextFromTextFile(line);
  return true;
}

// The comma fields of a line: each starts after its leading blanks and
// runs to the next comma (its trailing blanks stay).
std::vector<std::string> CommaFields(const std::string& line) {
  // An empty line still gives one empty field, so fields.front() is always valid. For example, " A
  // , 2" gives "A " and "2".
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    std::string field = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    field.erase(0, field.find_first_not_of(" \t") == std::string::npos ? field.size() : field.find_first_not_of(" \t"));
    fields.push_back(field);
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// The words of an options line: separated by blanks or commas.
std::vector<std::string> Words(const std::string& line) {
  // The appended blank ends the last word. Runs of separators give no empty words, so "A,,B" gives
  // two words.
  std::vector<std::string> words;
  std::string word;
  for (char c : line + " ") {
    if (c == ' ' || c == '\t' || c == ',') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  return words;
}

// The first word of a line cut to five characters: a section line's mark.
std::string SectionWord(const std::string& line) {
  // Both "  MATERIAL" and "MATERIALS" give "MATER". A first word longer than three letters never
  // equals "COD", so only a first word of exactly "COD" ends the reading.
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t end = line.find_first_of(" \t,", first);
  return line.substr(first, std::min(end == std::string::npos ? line.size() : end, first + kSectionWordLength) - first);
}

// Fields missing from a short line read as empty, so they take the defaults that Value is given.
std::string Field(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

bool Empty(const std::string& field) { return field.find_first_not_of(" \t") == std::string::npos; }

using Parser = int (*)(std::string_view, float&);

// A value by `parser`; an empty field gives `empty`.
float Value(const BatchText& text, const std::string& field, Parser parser, float empty, const char* message) {
  // An empty field is not parsed. Otherwise the blanks that CommaFields leaves are stripped before
  // parsing. A parser refusal or a non-finite result throws with the field as it was typed.
  if (Empty(field)) return empty;
  std::string prepared = field;
  StripBlanksUpper(prepared);
  float value = 0.0f;
  if (parser(prepared, value) != 0 || !std::isfinite(value)) FieldError(text, message, field);
  return value;
}

// A value of `material` by the rule of its field `which`.
float Ruled(const BatchText& text, const std::string& field, float value, const Material& material,
            MaterialRuled which, const char* message) {
  // The rule also judges defaults, such as the 0.3 of an empty Poisson's ratio. The material is
  // passed because a rule may depend on the fields already set in it.
  if (const FieldRefusal refusal = kMaterialRules[which].judge(value, material))
    FieldError(text, message, field + FieldReasonText(refusal));
  return value;
}

// An empty joint factor is 1.0.
float JointFactor(const BatchText& text, const std::string& field, const Material& material, MaterialRuled which,
                  const char* message) {
  return Ruled(text, field, Value(text, field, ParseReal, 1.0f, message), material, which, message);
}

void ParseMaterialBatchOptions(BatchText& text) {
  // Unknown words are ignored, and a later code keyword overrides an earlier one. SI changes
  // g_UnitsSettings at once; the change lasts for the rest of the read and becomes result.units.
  for (const std::string& word : Words(text.line)) {
    if (word == "SI") {
      g_UnitsSettings.unit[kUnitDensity] = kSiDensityUnit;
      for (int kind : {kUnitTemperature, kUnitModulus, kUnitThermalExpansion, kUnitStress}) g_UnitsSettings.unit[kind] = 1;
    } else if (word == "NAVY") {
      LineError(text, "NAVY code is presently not available");
    } else {
      for (const CodeKeyword& keyword : kCodeKeywords)
        if (word == keyword.keyword) text.result.pipingCode = keyword.code;
    }
  }
}

void ParseMaterialBatchMaterial(BatchText& text, const std::vector<std::string>& fields) {
  // A description of up to 32 characters is accepted, but only 31 are kept, with a warning.
  // currentDescription holds the uncut text, so temperature rows repeat all 32 characters.
  std::string description = Field(fields, 0);
  if (Empty(description)) LineError(text, "Material desc is required");
  if (description.size() > kLongestDescription)
    FieldError(text, "Material name should be <= 32 characters", description);
  text.currentDescription = description;
  if (description.size() > kDescriptionRoom) {
    description.resize(kDescriptionRoom);
    text.result.warnings.push_back("Line " + std::to_string(text.lineNumber) + ": material description cut to " +
                                   std::to_string(kDescriptionRoom) + " characters: " + description);
  }
  Material material;
  material.description = description;
  // The type is set before any value is judged, because the rules receive the material. A type
  // that FindMaterialTypeIndex does not place above 0 is set as empty text.
  std::string type = Field(fields, 5);
  StripBlanksUpper(type);
  SetMaterialType(material, FindMaterialTypeIndex(type) > 0 ? type : std::string());
  // The fields run: description, density, Poisson's ratio, joint factor, circ joint factor, type,
  // strength. This is the order MaterialBatchText writes them in. Empty density and strength give
  // 0, and an empty Poisson's ratio gives 0.3.
  const std::string density = Field(fields, 1);
  material.density = Ruled(text, density, Value(text, density, ParseDensity, 0.0f, "Invalid density"), material,
                           kMaterialDensityRule, "Invalid density");
  const std::string nu = Field(fields, 2);
  material.nu = Ruled(text, nu, Value(text, nu, ParseReal, 0.3f, "Invalid Poisson's ratio"), material,
                      kMaterialNuRule, "Invalid Poisson's ratio");
  material.jointFactor = JointFactor(text, Field(fields, 3), material, kMaterialJointRule, "Invalid joint factor");
  material.circJointFactor =
      JointFactor(text, Field(fields, 4), material, kMaterialCircJointRule, "Invalid circ joint factor");
  const std::string strength = Field(fields, 6);
  material.strength = Ruled(text, strength, Value(text, strength, ParseStress, 0.0f, "Invalid tensile strength"),
                            material, kMaterialStrengthRule, "Invalid tensile strength");
  // Row 0 is left unused; the temperature rows are numbered from 1, as the loops in this file and
  // in SameRows expect. AppendMaterial's index is what later rows attach to.
  material.temps.assign(1, MaterialTempRow{});
  text.current = AppendMaterial(text.result.materials, material);
}

void ParseMaterialBatchTempRow(BatchText& text, const std::vector<std::string>& fields) {
  Material& material = text.result.materials[text.current];
  MaterialTempRow row;
  auto& v = row.values;
  const std::string temperature = Field(fields, 1), modulus = Field(fields, 2);
  if (Empty(temperature)) LineError(text, "Temperature is required");
  // Temperature and modulus are required, and every other column reads as 0 when empty. Each
  // stress column is read from the field at its index plus one, because the description takes
  // field 0.
  v[kMatTemperature] = Value(text, temperature, ParseTemperature, 0.0f, "Invalid temperature");
  if (Empty(modulus)) LineError(text, "Elastic modulus is required");
  v[kMatModulus] = Value(text, modulus, ParseModulus, 0.0f, "Invalid elastic modulus");
  v[kMatAlpha] = Value(text, Field(fields, 3), ParseThermalExpansion, 0.0f, "Invalid alpha");
  constexpr const char* kStressMessages[] = {"Invalid allowable stress", "Invalid yield stress",
                                             "Invalid rupture stress", "Invalid hoop modulus",
                                             "Invalid shear modulus"};
  for (int column = kMatAllowable; column <= kMatShearModulus; ++column)
    v[static_cast<std::size_t>(column)] =
        Value(text, Field(fields, static_cast<std::size_t>(column) + 1), ParseStress, 0.0f,
              kStressMessages[column - kMatAllowable]);
  // This check comes after the values are parsed, so a bad value on an extra row is reported
  // first.
  if (material.numtemps >= kMaxMaterialTemps)
    LineError(text, "Maximum " + std::to_string(kMaxMaterialTemps) + " temperature dependent properties are allowed");
  // Temperatures must rise strictly: a row at 100 after a row at 100 is refused.
  if (material.numtemps > 0 &&
      v[kMatTemperature] <= material.temps[static_cast<std::size_t>(material.numtemps)].values[kMatTemperature])
    LineError(text, "Temperatures are not in ascending order");
  // The resize drops anything past the last counted row, so push_back puts the new row at index
  // numtemps+1.
  material.temps.resize(static_cast<std::size_t>(material.numtemps) + 1);
  material.temps.push_back(row);
  ++material.numtemps;
}

void ParseMaterialLine(BatchText& text) {
  const std::vector<std::string> fields = CommaFields(text.line);
  // Both sides are upper-cased, and trailing blanks count. A line whose first field differs from
  // the current description starts a new material, an empty line included, which then fails for
  // lack of a description.
  if (text.current > 0 && text.currentDescription && fields.front() == *text.currentDescription)
    ParseMaterialBatchTempRow(text, fields);
  else
    ParseMaterialBatchMaterial(text, fields);
}

// ---- writing ---------------------------------------------------------------------

enum class NumberKind { kPlain, kDensity, kTemperature, kModulus, kExpansion, kStress };

// The writer checks its text with the same parser the reader uses for that kind of number.
Parser ParserOf(NumberKind kind) {
  switch (kind) {
    case NumberKind::kDensity: return ParseDensity;
    case NumberKind::kTemperature: return ParseTemperature;
    case NumberKind::kModulus: return ParseModulus;
    case NumberKind::kExpansion: return ParseThermalExpansion;
    case NumberKind::kStress: return ParseStress;
    default: return ParseReal;
  }
}

// A stored value is turned into the units in force. For temperature, Celsius is reached from the
// stored value: 212 shows as 100.
float Shown(float value, NumberKind kind) {
  switch (kind) {
    case NumberKind::kDensity: return value * UnitFactor(kUnitDensity);
    case NumberKind::kTemperature:
      return ChosenUnit(kUnitTemperature) == kTemperatureCelsius ? (value - 32.0f) * 5.0f / 9.0f : value;
    case NumberKind::kModulus: return value * UnitFactor(kUnitModulus);
    case NumberKind::kExpansion: return value * UnitFactor(kUnitThermalExpansion);
    case NumberKind::kStress: return value * UnitFactor(kUnitStress);
    default: return value;
  }
}

// The shortest text in the units in force that the reader takes back to
// `value` (nine significant digits when none shorter does).
std::string Number(float value, NumberKind kind) {
  // A plain 0 is written empty, which the reader takes back as 0 for density, strength and the
  // stress columns. Temperature is written as "0" because an empty temperature is refused. An
  // explicit zero is written as a literal zero so that it is not left empty.
  if (value == 0.0f) return kind == NumberKind::kTemperature ? "0" : "";
  if (IsExplicitZero(value)) return kind == NumberKind::kDensity ? "0.0" : "0";
  const float shown = Shown(value, kind);
  std::string text;
  // For example, 0.1f: "%.6G" gives "0.1", which parses back to 0.1f, so the loop stops. A value
  // no shorter text returns keeps the 9-digit text.
  for (int digits = 6; digits <= 9; ++digits) {
    text = CFormat("%.*G", digits, static_cast<double>(shown));
    float back = 0.0f;
    if (ParserOf(kind)(text, back) == 0 && back == value) break;
  }
  return text;
}

// The leading blanks of the width-10 column are dropped again by CommaFields when the file is
// read.
std::string Fixed(float value, int decimals) { return CFormat("%10.*f", decimals, static_cast<double>(value)); }

// Nu and the joint factors in their columns when that loses nothing, else
// with the digits they need.
std::string Ratio(float value, int decimals) {
  // A joint factor left at 0 means 1.0, which an empty field gives.
  if (value == 0.0f && decimals == 2) return {};
  // A Poisson's ratio of 0 is written as "0.000", which reads back as 0 rather than the 0.3 that
  // an empty field gives. 0.3125 with 3 decimals gives "0.313", which does not read back, so
  // Number's "0.3125" is written instead.
  const std::string fixed = Fixed(value, decimals);
  float back = 0.0f;
  return ParseReal(fixed, back) == 0 && back == value ? fixed : Number(value, NumberKind::kPlain);
}

// Fields are not quoted or escaped, so a comma inside one splits it when read. This is why the
// export refuses descriptions with commas.
std::string Joined(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : ",") + fields[i];
  return line + "\n";
}

// ---- the commands ----------------------------------------------------------------

thread_local const char* g_OkText = nullptr;

// Every message is passed on to FileDialogHookProc. The OK button's text is changed only once the
// dialog reports CDN_INITDONE, and only while AskBatchPath has set g_OkText.
UINT_PTR RenamedOkHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE && g_OkText != nullptr)
    SendMessage(GetParent(hook), CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(g_OkText));
  return FileDialogHookProc(hook, message, wParam, lParam);
}

// The batch file's name from the dialog of `title`; empty when cancelled.
std::string AskBatchPath(HWND owner, const char* title, const char* ok, bool save) {
  // The suggested name is the library file's name, without its folder, with the extension "mlb".
  // An empty library path suggests no name.
  const std::string& library = MaterialLibraryPath();
  const std::size_t separator = library.find_last_of("/\\");
  const std::string name = library.empty() ? std::string() :
                           PathWithExtension(library.substr(separator == std::string::npos ? 0 : separator + 1), "mlb");
  FilePathQuestion question;
  question.title = title;
  question.filter = "Material Library Batch files (*.mlb)\0*.mlb\0";
  question.defaultExtension = "mlb";
  question.name = name;
  question.folder = MaterialLibraryDialogFolder().folder;
  question.save = save;
  question.hook = RenamedOkHook;
  // The hook has no parameter for the text, so it is passed through this thread-local, which is
  // cleared again once the dialog closes.
  g_OkText = ok;
  std::string path = AskFilePath(owner, question);
  g_OkText = nullptr;
  return path;
}

// The bytes to the temporary, renamed over its target.
bool WriteWhole(platform::SiblingTemporary& temporary, const std::string& text) {
  BinaryFile file;
  if (!BinaryFileOpenWrite(file, temporary.path())) return false;
  // The temporary is committed only after a clean close with no write error, so any failure leaves
  // the target untouched.
  const std::string bytes = TextFileFromProgramText(text);
  BinaryFileWriteBytes(file, bytes.data(), bytes.size());
  return BinaryFileClose(file) && !BinaryFileHasError(file) && temporary.Commit();
}

}  // namespace

const char* MaterialBatchCodeKeyword(std::int32_t code) {
  // Code 0 is written as "None", which the reader upper-cases back to "NONE". An unknown code
  // gives an empty keyword, which leaves the importing piping code unchanged.
  if (code == 0) return "None";
  for (const CodeKeyword& keyword : kCodeKeywords)
    if (keyword.code == code) return keyword.keyword;
  return "";
}

MaterialBatchRead ReadMaterialBatchText(std::istream& input, std::int32_t pipingCode) {
  // The units in force are restored on every way out. The units read are returned in result.units
  // and are not left in force.
  const UnitsSettings before = g_UnitsSettings;
  BatchText text;
  text.result.pipingCode = pipingCode;
  try {
    while (ReadLine(input, text.rawLine)) {
      ++text.lineNumber;
      text.line = text.rawLine;
      // A line starting with "*" keeps its case, so it never matches a section word.
      if (text.line.empty() || text.line.front() != '*')
        for (char& c : text.line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      const std::string word = SectionWord(text.line);
      if (word == "OPTIO") {
        text.section = Section::kOptions;
        continue;
      }
      if (word == "MATER") {
        text.section = Section::kMaterial;
        continue;
      }
      if (word == "COD") break;
      // Lines before any section line count as options.
      if (text.section == Section::kOptions)
        ParseMaterialBatchOptions(text);
      else
        ParseMaterialLine(text);
    }
  } catch (...) {
    g_UnitsSettings = before;
    throw;
  }
  // A line that cannot be parsed throws before this point, so only a stream failure is reported
  // here, after the loop has ended.
  if (input.bad()) {
    g_UnitsSettings = before;
    throw std::string("The import file could not be read.");
  }
  text.result.units = g_UnitsSettings;
  g_UnitsSettings = before;
  return std::move(text.result);
}

// Material indexes start at 1, so 0 means that no description has a comma.
int FindMaterialDescriptionWithComma(const ModelRecordTable<Material>& materials) {
  for (int index = 1; index <= materials.count; ++index)
    if (materials[index].description.find(',') != std::string::npos) return index;
  return 0;
}

int FindMaterialDescriptionRepeated(const ModelRecordTable<Material>& materials) {
  // As a line's first field reads back: in capitals, its leading blanks
  // gone.
  auto read = [&](int index) {
    std::string field = CommaFields(materials[index].description).front();
    for (char& c : field) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return field;
  };
  // Only neighbours are compared, because the reader matches a line only against the material just
  // read. For example, "Steel" after "STEEL" is found.
  for (int index = 2; index <= materials.count; ++index)
    if (read(index) == read(index - 1)) return index;
  return 0;
}

std::string MaterialBatchText(const ModelRecordTable<Material>& materials, std::int32_t pipingCode, bool si) {
  std::string text = "OPTIONS\n";
  text += std::string(MaterialBatchCodeKeyword(pipingCode)) + (si ? ",SI\n" : "\n");
  text += "MATERIAL\n";
  for (int index = 1; index <= materials.count; ++index) {
    const Material& m = materials[index];
    text += Joined({m.description, Number(m.density, NumberKind::kDensity), Ratio(m.nu, 3), Ratio(m.jointFactor, 2),
                    Ratio(m.circJointFactor, 2), m.type, Number(m.strength, NumberKind::kStress)});
    // No more rows are written than the material holds, even when numtemps says more.
    const int rows = std::min(m.numtemps, static_cast<int>(m.temps.size()) - 1);
    for (int row = 1; row <= rows; ++row) {
      const auto& v = m.temps[static_cast<std::size_t>(row)].values;
      std::vector<std::string> fields{m.description, Number(v[kMatTemperature], NumberKind::kTemperature),
                                      Number(v[kMatModulus], NumberKind::kModulus),
                                      Number(v[kMatAlpha], NumberKind::kExpansion)};
      for (int column = kMatAllowable; column <= kMatShearModulus; ++column)
        fields.push_back(Number(v[static_cast<std::size_t>(column)], NumberKind::kStress));
      text += Joined(fields);
    }
  }
  return text;
}

// The written options line and the units that Number converts with must agree, so both come from
// `si`. Without SI, every unit kind from 1 to kUnitKindCount is set to 0.
void ApplyMaterialBatchUnits(bool si) {
  if (si) {
    g_UnitsSettings.unit[kUnitDensity] = kSiDensityUnit;
    for (int kind : {kUnitTemperature, kUnitModulus, kUnitThermalExpansion, kUnitStress}) g_UnitsSettings.unit[kind] = 1;
  } else {
    for (int kind = 1; kind <= kUnitKindCount; ++kind) g_UnitsSettings.unit[kind] = 0;
  }
  // The model's unit choices follow the settings, which stay changed after the export.
  TheModel().unitChoices = ProgramUnitChoices();
}

void ImportMaterialBatchFile(HWND parent) {
  // Values typed in the table are committed before the file is chosen. A refusal stops the import.
  if (!CommitMaterialLibraryEdit()) return;
  const std::string path = AskBatchPath(parent, "Import Material Library", "&Import", false);
  if (path.empty()) return;
  // The file is opened in binary mode because ReadLine handles every kind of line end itself.
  std::ifstream input(platform::FileSystemPath(path), std::ios::binary);
  if (!input) {
    ShowErrorMessage(parent, "Unable to open import file:\n" + path);
    return;
  }
  Model& model = TheModel();
  MaterialBatchRead read;
  // The model is changed only after a read that succeeded, so a refused file leaves the materials,
  // piping code and units as they were.
  try {
    read = ReadMaterialBatchText(input, model.options.PipingCode);
  } catch (const std::string& message) {
    ShowErrorMessage(parent, message);
    return;
  }
  // The imported materials replace the library's materials as a whole rather than being added to
  // them.
  model.materials = std::move(read.materials);
  SetPipingCode(model.options, read.pipingCode, ProgramAnalysisOptions());
  g_UnitsSettings = read.units;
  model.unitChoices = ProgramUnitChoices();
  model.modified = true;
  ReopenMaterialLibraryTable();
  if (!read.warnings.empty()) {
    std::string text = "The library was imported with these changes:";
    // At most four warnings are listed: with six, four are shown, then "... and 2 more".
    for (std::size_t i = 0; i < read.warnings.size() && i < 4; ++i) text += "\n" + read.warnings[i];
    if (read.warnings.size() > 4) text += "\n... and " + std::to_string(read.warnings.size() - 4) + " more";
    ShowWarningMessage(parent, text);
  }
}

void ExportMaterialBatchFile(HWND parent) {
  if (!CommitEveryTableWindow()) return;
  const Model& model = TheModel();
  // The checks run before the file dialog, so a library that would not read back is never written.
  if (const int bad = FindMaterialDescriptionWithComma(model.materials)) {
    ShowErrorMessage(parent, "Material " + std::to_string(bad) + " \"" + model.materials[bad].description +
                                 "\"\nhas a comma in its description, which an import would read\n"
                                 "as the end of the description. Export of materials aborted.");
    return;
  }
  if (const int bad = FindMaterialDescriptionRepeated(model.materials)) {
    ShowErrorMessage(parent, "Material " + std::to_string(bad) + " \"" + model.materials[bad].description +
                                 "\"\nhas the description of the material before it, which an import would\n"
                                 "read as a temperature row of that one. Export of materials aborted.");
    return;
  }
  const std::string path = AskBatchPath(parent, "Export Material Library", "&Export", true);
  if (path.empty()) return;
  // The file is written beside its target and renamed over it, so a
  // failed export leaves an earlier file as it was.
  platform::RemoveStaleTemporaries(path);
  struct stat existing;
  // An existing target keeps its permission bits, and a new file gets 0644.
  const mode_t mode = stat(platform::ToFileSystemName(path).c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  platform::SiblingTemporary temporary(path, mode);
  if (!temporary.ok()) {
    ShowInfoMessage(parent, "Not able to open file " + path + ".\nExport of materials aborted.");
    return;
  }
  // SI is chosen exactly when temperatures are shown in Celsius.
  const bool si = ChosenUnit(kUnitTemperature) == kTemperatureCelsius;
  ApplyMaterialBatchUnits(si);
  if (!WriteWhole(temporary, MaterialBatchText(model.materials, model.options.PipingCode, si)))
    ShowErrorMessage(parent, "Unable to write the export file:\n" + path);
  // The table is reopened even after a failed write, because ApplyMaterialBatchUnits has already
  // changed the units it shows.
  ReopenMaterialLibraryTable();
}
