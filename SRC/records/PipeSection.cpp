// Pipe sections: record, lookup, growth and the file section; see the header.
#include "records/PipeSection.h"

#include "records/TableFileFields.h"
#include "services/BinaryFile.h"

namespace {

// Section name handed to ReadFixedField, CheckSectionRead and ThrowDamagedSection, so every read
// or damage message names the pipe-section section.
constexpr const char* kSection = "Pipe sections";
// Nominal size, schedule and soil take these widths in bytes both when read and when written, so a
// record keeps its layout across a save; ReadSections' least record size adds the 8 and the two
// 4s.
constexpr std::size_t kNominalSizeWidth = 8;
constexpr std::size_t kScheduleWidth = 4;
constexpr std::size_t kSoilWidth = 4;

// Files above version 501 carry the soil name.
bool HasSoilName(int version) { return version > 501; }

// The eight dimensions come in the same order as the floats SectionWrite writes, 32 bytes in all;
// reordering one list and not the other would swap fields when a saved model is read back.
void ReadDimensions(BinaryFile& file, PipeSection& record) {
  float* const fields[] = {&record.outsideDiameter,   &record.thickness,          &record.corrosionAllowance,
                           &record.millTolerance,     &record.insulationDensity,  &record.insulationThickness,
                           &record.liningDensity,     &record.liningThickness};
  for (float* field : fields) BinaryFileReadFloat(file, *field);
}

// Some wall must be left for the stresses once corrosion and the mill
// tolerance are taken.
bool LeavesWall(float thickness, float millTolerance, float corrosion) {
  // Example: wall 0.5, mill tolerance 12.5 %, corrosion 0.0625 gives (1 - 0.125) x 0.5 - 0.0625 =
  // 0.375, which is kept; a corrosion of 0.4375 leaves 0 and is refused.
  return (1.0f - millTolerance * 0.01f) * thickness - corrosion >= 0.0001f;
}

FieldRefusal DiameterRefusal(float value, const PipeSection&) {
  if (value < kLeastOutsideDiameter) return {"below 0.001 in"};
  return {};
}

// The least wall is tested first, then the radius; the radius refusal is shown as a message.
// Example: a diameter of 2.0 takes a wall of 1.0 (a solid bar) but refuses 1.01.
FieldRefusal WallRefusal(float value, const PipeSection& section) {
  if (value < kLeastWall) return {"below 0.0001 in"};
  if (!WallWithinRadius(value, section.outsideDiameter)) return {kSectionWallPastRadius, RefusalShow::kMessage};
  return {};
}

// A wall not yet given (a new section's row, before its dialog) is nothing
// to compare with: its dialog asks the comparison once the wall is typed.
bool WallGiven(const PipeSection& section) { return section.thickness != 0.0f; }

// Checks run in order: a negative value, then nothing more while the wall is 0, then a corrosion
// allowance at or above the wall, then the wall left after the stored mill tolerance.
FieldRefusal CorrosionRefusal(float value, const PipeSection& section) {
  if (value < 0.0f) return {"below 0"};
  if (!WallGiven(section)) return {};
  if (section.thickness <= value) return {"Corrosion allowance >= Thickness", RefusalShow::kMessage};
  if (!LeavesWall(section.thickness, section.millTolerance, value))
    return {"Corrosion allowance + mill tolerance is too large", RefusalShow::kMessage};
  return {};
}

// The 0 to 75 % range is tested even without a wall. The combined test uses the stored corrosion
// allowance, so this field and the corrosion allowance give the same message, since either one can
// leave too little wall.
FieldRefusal MillRefusal(float value, const PipeSection& section) {
  if (value < 0.0f || value > kLargestMillTolerance) return {"not from 0 to 75 %"};
  if (WallGiven(section) && !LeavesWall(section.thickness, value, section.corrosionAllowance))
    return {"Corrosion allowance + mill tolerance is too large", RefusalShow::kMessage};
  return {};
}

FieldRefusal LiningRefusal(float value, const PipeSection& section) {
  if (value < 0.0f) return {"below 0"};
  // Lining is measured against the inside radius, diameter / 2 - wall, and is not tested while the
  // diameter is 0. Example: diameter 4, wall 0.5 gives 1.5, so a lining of 1.6 is refused.
  if (section.outsideDiameter != 0.0f && section.outsideDiameter / 2.0f - section.thickness < value) return {"Lining thickness > radius", RefusalShow::kMessage};
  return {};
}

FieldRefusal NotNegative(float value, const PipeSection&) { return NotNegativeRefusal(value); }

// True while the wall is 0; the corrosion-allowance and mill-tolerance rules take it, so those two
// fields wait for the wall.
bool WithoutWall(const PipeSection& section) { return !WallGiven(section); }

}  // namespace

bool WallWithinRadius(double thickness, double outsideDiameter) { return 2.0 * thickness <= outsideDiameter; }

// Entries must follow the SectionRuled order, since the rules are found by that enum. Each entry
// gives two names, the value getter and the refusal function, and some also give a predicate on
// the record.
const FieldRule<PipeSection> kSectionRules[kSectionRuleCount] = {
    {"outside diameter", "Outside diameter", [](const PipeSection& s) { return s.outsideDiameter; }, DiameterRefusal,
     ZeroIsNotGiven<PipeSection>},
    {"wall thickness", "Thickness", [](const PipeSection& s) { return s.thickness; }, WallRefusal,
     ZeroIsNotGiven<PipeSection>},
    {"corrosion allowance", "Corrosion allowance", [](const PipeSection& s) { return s.corrosionAllowance; },
     CorrosionRefusal, WithoutWall},
    {"mill tolerance (%)", "Mill tolerance", [](const PipeSection& s) { return s.millTolerance; }, MillRefusal,
     WithoutWall},
    {"insulation density", "Insulation density", [](const PipeSection& s) { return s.insulationDensity; },
     NotNegative},
    {"insulation thickness", "Insulation thickness", [](const PipeSection& s) { return s.insulationThickness; },
     NotNegative},
    {"lining density", "Lining density", [](const PipeSection& s) { return s.liningDensity; }, NotNegative},
    {"lining thickness", "Lining thickness", [](const PipeSection& s) { return s.liningThickness; }, LiningRefusal},
};

// Assigning a value-initialised record sets every member back to its default initialiser, the
// texts included.
void InitSection(PipeSection& record) { record = PipeSection{}; }

int FindSectionByName(const ModelRecordTable<PipeSection>& table, const std::string& name) {
  return FindRecordByName(table, name);
}

// Appends one slot, growing the table by 4 when it is full, copies the record into it and returns
// the new index.
int AppendSection(ModelRecordTable<PipeSection>& table, const PipeSection& record) {
  const int index = ModelRecordTableAppend(table, 4);
  table[index] = record;
  return index;
}

// The read order must mirror SectionWrite: name, standard, nominal size, schedule, eight
// dimensions, then the soil.
void SectionRead(BinaryFile& file, int version, PipeSection& record) {
  // The name's width on file depends on the version, but SectionWrite always writes
  // kShortNameRoom, so an older file is saved back at the current width.
  ReadFixedField(file, record.name, ShortNameWidth(version), kShortNameRoom, kSection);
  BinaryFileReadInt(file, record.standard);
  ReadFixedField(file, record.nominalSize, kNominalSizeWidth, kNominalSizeWidth, kSection);
  ReadFixedField(file, record.schedule, kScheduleWidth, kScheduleWidth, kSection);
  ReadDimensions(file, record);
  // The read so far is checked before its standard is judged, so the standard is never tested on a
  // failed read.
  CheckSectionRead(file, kSection);
  // The standard picks the size table of the section dialog.
  if (record.standard < kStandardAnsi || record.standard > kStandardIso)
    ThrowDamagedSection(kSection, "section " + record.name + " has an unknown dimension standard");
  // Files of version 501 and below have no soil field. The soil is cleared so that a record being
  // reused keeps no earlier soil. The writer always writes it, so a saved older model gains the
  // field.
  if (HasSoilName(version))
    ReadFixedField(file, record.soil, kSoilWidth, kSoilWidth, kSection);
  else
    record.soil.clear();
}

void SectionWrite(BinaryFile& file, const PipeSection& record) {
  WriteFixedField(file, record.name, kShortNameRoom);
  BinaryFileWriteInt(file, record.standard);
  WriteFixedField(file, record.nominalSize, kNominalSizeWidth);
  WriteFixedField(file, record.schedule, kScheduleWidth);
  const float fields[] = {record.outsideDiameter,   record.thickness,          record.corrosionAllowance,
                          record.millTolerance,     record.insulationDensity,  record.insulationThickness,
                          record.liningDensity,     record.liningThickness};
  BinaryFileWriteFloats(file, fields, 8);
  WriteFixedField(file, record.soil, kSoilWidth);
}

void ReadSections(BinaryFile& file, int version, ModelRecordTable<PipeSection>& table) {
  // Least record size: name width + 4 for the standard + 8 for the nominal size + 4 for the
  // schedule + 32 for the eight floats, plus 4 for the soil from version 502 on.
  const std::int64_t minimum = static_cast<std::int64_t>(ShortNameWidth(version)) + 4 + 8 + 4 + 32 +
                               (HasSoilName(version) ? 4 : 0);
  // The lambda captures the file's version so that each record is read with that version's layout.
  ReadTableSection(file, kSection, minimum, table,
                   [version](BinaryFile& in, PipeSection& record) { SectionRead(in, version, record); });
}

void WriteSections(BinaryFile& file, const ModelRecordTable<PipeSection>& table) {
  WriteTableSection(file, table, SectionWrite);
}
