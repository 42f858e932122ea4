// The shared record of time varying and force spectrum loads; see the header.
#include "loads/DirectionalLoad.h"

#include "kindbase/KindRecord.h"
#include "services/BinaryFile.h"
#include "services/Message.h"
#include "services/NumberFormat.h"
#include "services/NumberText.h"

// The index into this array is the stored Units value of a force direction, so the order is part
// of the file format; each factor turns a value in pounds into the label's unit.
const LoadUnit kForceUnits[kForceUnitCount] = {
    {"(lb)", 1.0f}, {"(N)", 4.4482198f}, {"(kg)", 0.45359236f}};
// The moment units are indexed the same way, with inch-pound (factor 1) at index 1 rather than 0.
const LoadUnit kMomentUnits[kMomentUnitCount] = {
    {"(ft-lb)", 0.083333336f}, {"(in-lb)", 1.0f}, {"(Nm)", 0.112985f}, {"(kg-m)", 0.011521246f}};

int LoadDirectionUnitCount(std::int32_t direction) {
  // Only directions 1 to 3 get the force list; 0 and any other value fall to the moment list, so
  // an item with no direction still accepts units 0 to 3.
  return direction >= 1 && direction <= 3 ? kForceUnitCount : kMomentUnitCount;
}

const char* LoadDirectionName(std::int32_t direction) {
  // Index 0 is the empty name, so a direction indexes the table directly.
  static const char* const kNames[kLoadDirectionLast + 1] = {"", "FX", "FY", "FZ", "MX", "MY", "MZ"};
  return direction >= 0 && direction <= kLoadDirectionLast ? kNames[direction] : "";
}

const LoadUnit* LoadDirectionUnit(std::int32_t direction, std::int32_t units) {
  if (units < 0 || units >= LoadDirectionUnitCount(direction)) return nullptr;
  return direction >= 1 && direction <= 3 ? &kForceUnits[units] : &kMomentUnits[units];
}

std::string ScaleFactorText(float scaleFactor) { return CFormat("%.5g", static_cast<double>(scaleFactor)); }

float ReadScaleFactorField() {
  // An empty field or one of spaces only counts as missing, not as zero.
  if (g_EditFieldText.find_first_not_of(' ') == std::string::npos) ThrowRequiredField("Scale factor");
  float scale = 0.0f;
  // A nonzero result means the text is not a real; zero and negative factors pass.
  if (ParseFieldReal(scale) != 0) ThrowInvalidField("Scale factor");
  return scale;
}

std::string DirectionalLoadCellText(const DirectionalLoadValues& values, int column) {
  switch (column) {
    case 2: return LoadDirectionName(values.direction);
    case 3: {
      const LoadUnit* unit = LoadDirectionUnit(values.direction, values.units);
      return unit != nullptr ? unit->label : "";
    }
    case 4: return values.name;
    case 5: return ScaleFactorText(values.scaleFactor);
    default: return {};
  }
}

// The reads follow WriteDirectionalLoad's order field by field; `nameWidth` is the name's width in
// this file, which can be narrower than the 32 bytes written now.
void ReadDirectionalLoad(BinaryFile& file, const DirectionalLoadFields& fields, std::size_t nameWidth,
                         const char* kind) {
  BinaryFileReadInt(file, fields.direction);
  BinaryFileReadInt(file, fields.units);
  ReadTextField(file, fields.name, nameWidth, kLoadTableNameWidth, kind);
  BinaryFileReadFloat(file, fields.scaleFactor);
  BinaryFileReadFloat(file, fields.unitFactor);
  CheckKindRecord(file, kind);
  // The ranges are checked after all five fields are read, and the units bound uses the direction
  // just read.
  CheckKindRange(fields.direction, 0, kLoadDirectionLast, kind, "direction");
  CheckKindRange(fields.units, 0, LoadDirectionUnitCount(fields.direction) - 1, kind, "units");
}

void WriteDirectionalLoad(BinaryFile& file, std::int32_t direction, std::int32_t units,
                          const std::string& name, float scaleFactor, float unitFactor) {
  BinaryFileWriteInt(file, direction);
  BinaryFileWriteInt(file, units);
  WriteTextField(file, name, kLoadTableNameWidth);
  BinaryFileWriteFloat(file, scaleFactor);
  BinaryFileWriteFloat(file, unitFactor);
}
