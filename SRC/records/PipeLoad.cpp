// Pipe loads: record, defaults, lookup, growth and the file section; see the
// header.
#include "records/PipeLoad.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "records/TableFileFields.h"
#include "services/Assert.h"
#include "services/BinaryFile.h"
#include "services/NumberText.h"
#include "services/Units.h"

namespace {

// The section name handed to the table and field readers.
constexpr const char* kSection = "Pipe loads";

// Version thresholds of the record.
bool HasTenPairs(int version) { return version > 690; }
// Files of version 781 and later carry the design temperature and pressure.
bool HasDesignValues(int version) { return version > 780; }

// Each pair is read temperature first, then pressure. Pairs 0 .. 2 are present in every version,
// pairs 3 .. 9 only above 690.
void ReadPairs(BinaryFile& file, PipeLoad& record, int first, int last) {
  for (int pair = first; pair < last; ++pair) {
    BinaryFileReadFloat(file, record.operating[static_cast<std::size_t>(pair)].temperature);
    BinaryFileReadFloat(file, record.operating[static_cast<std::size_t>(pair)].pressure);
  }
}

// One record's width, which must match what PipeLoadRead consumes. It is the name, then three
// pairs (24 bytes) or ten (80), then 8 bytes of design values if present, then gravity and weight
// (8), then the wind byte. A version-700 file therefore has name + 80 + 9.
std::int64_t RecordBytes(int version) {
  return static_cast<std::int64_t>(ShortNameWidth(version)) + (HasTenPairs(version) ? 80 : 24) +
         (HasDesignValues(version) ? 8 : 0) + 8 + 1;
}

// One instantiation per pair gives each of the ten rules a getter that captures nothing.
template <int Pair>
float OperatingTemperature(const PipeLoad& record) {
  return record.operating[Pair].temperature;
}

FieldRefusal Temperature(float value, const PipeLoad&) { return LoadTemperatureRefusal(value); }
FieldRefusal NotNegative(float value, const PipeLoad&) { return NotNegativeRefusal(value); }
FieldRefusal SpecificGravity(float value, const PipeLoad&) {
  // Only negatives are refused; zero passes and shows as a blank cell.
  if (value < 0.0f) return {"should not be negative", RefusalShow::kReason};
  return {};
}

template <int Pair>
float OperatingPressure(const PipeLoad& record) {
  return record.operating[Pair].pressure;
}

FieldRefusal Pressure(float value, const PipeLoad&) { return PipePressureRefusal(value); }

template <int Pair>
constexpr FieldRule<PipeLoad> OperatingRule(const char* name) {
  return {name, "Temperature", OperatingTemperature<Pair>, Temperature};
}

template <int Pair>
constexpr FieldRule<PipeLoad> PressureRule(const char* name) {
  return {name, "Pressure", OperatingPressure<Pair>, Pressure};
}

}  // namespace

// Rule order: T1 .. T10, design temperature, specific gravity, additional weight, P1 .. P10,
// design pressure.
const FieldRule<PipeLoad> kPipeLoadRules[kPipeLoadRuleCount] = {
    OperatingRule<0>("T1"),
    OperatingRule<1>("T2"),
    OperatingRule<2>("T3"),
    OperatingRule<3>("T4"),
    OperatingRule<4>("T5"),
    OperatingRule<5>("T6"),
    OperatingRule<6>("T7"),
    OperatingRule<7>("T8"),
    OperatingRule<8>("T9"),
    OperatingRule<9>("T10"),
    {"design temperature", "Temperature", [](const PipeLoad& l) { return l.designTemperature; }, Temperature},
    {"specific gravity", "Specific gravity", [](const PipeLoad& l) { return l.specificGravity; }, SpecificGravity},
    {"additional weight", "Additional weight", [](const PipeLoad& l) { return l.additionalWeight; }, NotNegative},
    PressureRule<0>("P1"),
    PressureRule<1>("P2"),
    PressureRule<2>("P3"),
    PressureRule<3>("P4"),
    PressureRule<4>("P5"),
    PressureRule<5>("P6"),
    PressureRule<6>("P7"),
    PressureRule<7>("P8"),
    PressureRule<8>("P9"),
    PressureRule<9>("P10"),
    {"design pressure", "Pressure", [](const PipeLoad& l) { return l.designPressure; }, Pressure},
};

int PipeLoadPairsInUse(int thermalLoadCount) {
  // Same mapping as the load-case thermal count: 4 or more gives all ten pairs, and 0 or below
  // gives one.
  if (thermalLoadCount >= 4) return 10;
  return std::max(thermalLoadCount, 1);
}

void InitPipeLoad(PipeLoad& record, float referenceTemperature) {
  record = PipeLoad{};
  // Every pair, including those not in use, starts at the reference temperature with the
  // explicit-zero pressure.
  for (TemperaturePressure& pair : record.operating) pair = {referenceTemperature, kExplicitZero};
  record.designTemperature = referenceTemperature;
  record.designPressure = kExplicitZero;
  record.wind = 1;
}

int FindPipeLoadByName(const ModelRecordTable<PipeLoad>& table, const std::string& name) {
  return FindRecordByName(table, name);
}

int AppendPipeLoad(ModelRecordTable<PipeLoad>& table, const PipeLoad& record) {
  // Returns the new slot's index after copying the record into it.
  const int index = ModelRecordTableAppend(table, 4);
  table[index] = record;
  return index;
}

PipeLoad& PipeLoadSlot(ModelRecordTable<PipeLoad>& table, int index) {
  // The index may be one past `count`; the records grow so that slot exists, while `count` itself
  // is not changed here.
  QV_ASSERT(index >= 1 && index <= table.count + 1);
  if (table.records.size() < static_cast<std::size_t>(index) + 1) table.records.resize(static_cast<std::size_t>(index) + 1);
  return table[index];
}

float PipeLoadMaxTemp(const PipeLoad& record, int thermalLoadCount) {
  // Only the pairs in use are compared. With one thermal load, T1 alone is the answer.
  float highest = record.operating[0].temperature;
  for (int pair = 1; pair < PipeLoadPairsInUse(thermalLoadCount); ++pair)
    highest = std::max(highest, record.operating[static_cast<std::size_t>(pair)].temperature);
  return highest;
}

float PipeLoadMaxPressure(const PipeLoad& record, int thermalLoadCount) {
  float highest = record.operating[0].pressure;
  for (int pair = 1; pair < PipeLoadPairsInUse(thermalLoadCount); ++pair)
    highest = std::max(highest, record.operating[static_cast<std::size_t>(pair)].pressure);
  return highest;
}

bool DesignTemperatureCoversOperating(const PipeLoad& record, int thermalLoadCount) {
  // Equality counts as covered.
  return PipeLoadMaxTemp(record, thermalLoadCount) <= record.designTemperature;
}

bool DesignPressureCoversOperating(const PipeLoad& record, int thermalLoadCount) {
  return PipeLoadMaxPressure(record, thermalLoadCount) <= record.designPressure;
}

// Fields an older file lacks stay 0, except the design values of files
// before 781, which take the highest operating values in use.
void PipeLoadRead(BinaryFile& file, int version, int thermalLoadCount, PipeLoad& record) {
  // The name's width in the file depends on the version; it is read into the record's fixed room.
  ReadFixedField(file, record.name, ShortNameWidth(version), kShortNameRoom, kSection);
  ReadPairs(file, record, 0, 3);
  if (HasTenPairs(version)) ReadPairs(file, record, 3, 10);
  if (HasDesignValues(version)) {
    BinaryFileReadFloat(file, record.designTemperature);
    BinaryFileReadFloat(file, record.designPressure);
  }
  BinaryFileReadFloat(file, record.specificGravity);
  BinaryFileReadFloat(file, record.additionalWeight);
  BinaryFileReadByte(file, record.wind);
  // Older files get their design values from the operating pairs just read. This uses the thermal
  // count passed in, so with count 3 only T1 .. T3 and P1 .. P3 count.
  if (!HasDesignValues(version)) {
    record.designTemperature = PipeLoadMaxTemp(record, thermalLoadCount);
    record.designPressure = PipeLoadMaxPressure(record, thermalLoadCount);
  }
}

// Always writes the newest layout: all ten pairs, then the design values, gravity and weight, then
// the wind byte. This matches the read order for versions above 780.
void PipeLoadWrite(BinaryFile& file, const PipeLoad& record) {
  WriteFixedField(file, record.name, kShortNameRoom);
  for (const TemperaturePressure& pair : record.operating) {
    BinaryFileWriteFloat(file, pair.temperature);
    BinaryFileWriteFloat(file, pair.pressure);
  }
  const float tail[] = {record.designTemperature, record.designPressure, record.specificGravity,
                        record.additionalWeight};
  BinaryFileWriteFloats(file, tail, 4);
  BinaryFileWriteByte(file, record.wind);
}

void ReadPipeLoads(BinaryFile& file, int version, int thermalLoadCount, ModelRecordTable<PipeLoad>& table) {
  // The record width depends on the version; the reader lambda carries the version and the count
  // for files older than 781.
  ReadTableSection(file, kSection, RecordBytes(version), table,
                   [version, thermalLoadCount](BinaryFile& in, PipeLoad& record) {
                     PipeLoadRead(in, version, thermalLoadCount, record);
                   });
}

void WritePipeLoads(BinaryFile& file, const ModelRecordTable<PipeLoad>& table) {
  WriteTableSection(file, table, PipeLoadWrite);
}

void ReadMergePipeLoads(BinaryFile& file, int version, int thermalLoadCount, ModelRecordTable<PipeLoad>& merged) {
  ReadPipeLoads(file, version, thermalLoadCount, merged);
}

std::string SpecificGravityText(float value) { return value == 0.0f ? std::string() : FormatThreeDecimals(value); }

// Column 1 is the name. Columns 2 .. 21 alternate temperature (even) and pressure (odd) per pair.
// Column 7 is (7 - 2) / 2 = pair 2, P3, and is blank when fewer than three pairs are in use.
std::string PipeLoadCellText(const PipeLoad& record, int column, int thermalLoadCount) {
  if (column == 1) return record.name;
  if (column >= 2 && column <= 21) {
    const int pair = (column - 2) / 2;
    if (pair >= PipeLoadPairsInUse(thermalLoadCount)) return {};
    const TemperaturePressure& tp = record.operating[static_cast<std::size_t>(pair)];
    return column % 2 == 0 ? FormatTemperature(tp.temperature) : FormatPressure(tp.pressure);
  }
  switch (column) {
    case 22: return FormatTemperature(record.designTemperature);
    case 23: return FormatPressure(record.designPressure);
    case 24: return SpecificGravityText(record.specificGravity);
    case 25: return FormatAdditionalWeight(record.additionalWeight);
    case 26: return record.wind != 0 ? "Y" : "";
    default: return {};
  }
}

std::string PipeLoadHeadingText(int column, int line) {
  if (column >= 2 && column <= 21) {
    const int pair = (column - 2) / 2 + 1;
    if (line == 1) return UnitLabel(column % 2 == 0 ? kUnitTemperature : kUnitPressure);
    return (column % 2 == 0 ? "T" : "P") + std::to_string(pair);
  }
  switch (column) {
    case 1: return line == 0 ? "Name" : "";
    case 22: return line == 0 ? "Desg.T" : UnitLabel(kUnitTemperature);
    case 23: return line == 0 ? "Desg.Pr." : UnitLabel(kUnitPressure);
    case 24: return line == 0 ? "Specific" : "gravity";
    case 25: return line == 0 ? "Add.Wgt." : UnitLabel(kUnitAdditionalWeight);
    case 26: return line == 0 ? "Wind" : "Load";
    default: return {};
  }
}
