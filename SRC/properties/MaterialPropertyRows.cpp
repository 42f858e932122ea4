// Property rows of a material (see MaterialPropertyRows.h).
#include "properties/MaterialPropertyRows.h"

#include <algorithm>
#include <numeric>

#include "services/ErrorRecords.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/Units.h"

namespace {

// Maps a material's temperature rows to table cells and back. PropertyColumnLayout picks, per
// piping code and FRP flag, which row value each column shows, and the cell text, cell store and
// row functions all go through it. They work on the 1-based rows of a PropertyRowsBuffer, whose
// count includes the entry row while editing. Changes to the rows set the buffer's changed flag.
// SortedPropertyRows and StorePropertyRows turn rows 1..n into the material's table, and
// LoadPropertyRows fills a cleared buffer from it; a value of 0 stands for an empty cell
// throughout.
bool UsesYieldFirst(int code) { return code == 4 || code == 6 || code == 17; }
bool IsPipeline(int code) { return code == 19 || code == 20 || code == 22; }
bool SecondIsYield(int code) { return code == 9 || code == 10 || code == 11 || code == 101 || code == 201; }

// Heading of column 4 in a non-FRP table; its code tests mirror the field choice in
// PropertyColumnLayout, so a code headed Yield here stores into kMatYield there.
std::string FirstStressHeading(int code) {
  if (UsesYieldFirst(code)) return "Yield";
  if (code == 12) return "Design";
  if (code == 21) return "f";
  if (code == 16) return "fh";
  return "Allowable";
}

// Heading of column 5. Codes 12, 16 and 21 and those of SecondIsYield get their own names; any
// other code gets "Rupture", which PropertyColumnLayout then hides because its field is -1.
std::string SecondStressHeading(int code) {
  if (SecondIsYield(code)) return "Yield";
  if (code == 12) return "Proof";
  if (code == 16 || code == 21) return "fCR";
  return "Rupture";
}

// The label used in a refused-value message, chosen by value field rather than by column: all
// three moduli read "Modulus", and any field past those listed, kMatRupture included, reads
// "Rupture stress".
std::string FieldLabel(int field, bool frp, int code) {
  switch (field) {
    case kMatTemperature: return "Temperature";
    case kMatModulus:
    case kMatHoopModulus:
    case kMatShearModulus: return "Modulus";
    case kMatAlpha: return "Alpha";
    case kMatAllowable: return code == 12 ? "Design stress" : frp ? "Axial Allowable stress" : "Allowable stress";
    case kMatYield: return code == 12 ? "Proof stress" : frp ? "Torsional Allowable stress" : "Yield stress";
    default: return "Rupture stress";
  }
}

// Returns the parser's status, 0 on success, with the result in `value`; an empty modulus text is
// taken as 0 without parsing, which is how a modulus cell is emptied.
int Parse(int unit, const std::string& text, float& value) {
  switch (unit) {
    case kUnitTemperature: return ParseTemperature(text, value);
    case kUnitModulus: return text.empty() ? (value = 0.0f, 0) : ParseModulus(text, value);
    case kUnitThermalExpansion: return ParseThermalExpansion(text, value);
    default: return ParseStress(text, value);
  }
}

std::string Format(int unit, float value) {
  switch (unit) {
    case kUnitTemperature: return FormatTemperature(value);
    case kUnitModulus: return FormatModulus(value);
    case kUnitThermalExpansion: return FormatThermalExpansion(value);
    default: return FormatStress(value);
  }
}

// Does no range check of its own; the row and field must lie within the buffer's arrays.
float& Value(PropertyRowsBuffer& buffer, int row, int field) {
  return buffer.rows[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(field)];
}

}  // namespace

// FRP tables use a fixed eight-entry table indexed by column - 1. Other tables use six columns at
// most, and 7, 8 or an out-of-range column give an empty info (not shown, field -1). For example,
// code 12 gives Design (allowable), Proof (yield) and Rupture in columns 4 to 6; code 16 gives fh
// (allowable) and fCR (rupture) and hides column 6.
PropertyColumnInfo PropertyColumnLayout(int column, bool frp, int code) {
  if (frp) {
    static const PropertyColumnInfo kFrp[kPropertyColumns] = {
        {"Temp", kUnitTemperature, kMatTemperature, true}, {"Axial Mod.", kUnitModulus, kMatModulus, true},
        {"Hoop Mod.", kUnitModulus, kMatHoopModulus, true}, {"Shear Mod.", kUnitModulus, kMatShearModulus, true},
        {"Alpha", kUnitThermalExpansion, kMatAlpha, true},   {"Hoop All.", kUnitStress, kMatAllowable, true},
        {"Torsional All.", kUnitStress, kMatYield, true},    {"Axial All.", kUnitStress, kMatRupture, true}};
    return column >= 1 && column <= kPropertyColumns ? kFrp[column - 1] : PropertyColumnInfo{};
  }
  switch (column) {
    case 1: return {"Temp", kUnitTemperature, kMatTemperature, true};
    case 2: return {"E", kUnitModulus, kMatModulus, true};
    case 3: return {"Alpha", kUnitThermalExpansion, kMatAlpha, true};
    // For pipeline codes the column keeps its field but is not shown, so it neither displays nor
    // stores.
    case 4: return {FirstStressHeading(code), kUnitStress, UsesYieldFirst(code) ? kMatYield : kMatAllowable, !IsPipeline(code)};
    case 5: {
      // A field of -1 leaves column 5 unshown for codes with no second stress.
      const int field = SecondIsYield(code) || code == 12 ? kMatYield
                        : code == 16 || code == 17 || code == 21 ? kMatRupture
                                                                 : -1;
      return {SecondStressHeading(code), kUnitStress, field, field >= 0};
    }
    case 6: return {"Rupture", kUnitStress, code == 12 ? kMatRupture : -1, code == 12};
    default: return {};
  }
}

std::string PropertyCellText(const PropertyRowsBuffer& buffer, int row, int column, int code) {
  const PropertyColumnInfo info = PropertyColumnLayout(column, buffer.frp, code);
  // Hidden columns and rows outside 1..kPropertyRowsRoom-1 read as empty text.
  if (!info.shown || info.field < 0 || row < 1 || row >= kPropertyRowsRoom) return {};
  const float value = buffer.rows[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(info.field)];
  // A 0 shows as an empty cell, so a zero and a value never given look the same.
  return value != 0.0f ? Format(info.unit, value) : std::string();
}

bool StorePropertyCell(PropertyRowsBuffer& buffer, int row, int column, const std::string& text, int code) {
  const PropertyColumnInfo info = PropertyColumnLayout(column, buffer.frp, code);
  // A hidden column stores nothing and returns false.
  if (!info.shown || info.field < 0) return false;
  g_EditFieldText = text;
  float value = 0.0f;
  const std::string label = FieldLabel(info.field, buffer.frp, code);
  // A parse failure throws with the field's label before anything is stored.
  if (Parse(info.unit, text, value) != 0) ThrowInvalidField(label);
  // A 0 here is an emptied cell (a modulus typed 0 is refused as it is
  // read): a value not yet given, which leaving the row asks for.
  if (const FieldRule<MaterialTempRow>* rule = MaterialColumnRule(info.field); rule != nullptr && value != 0.0f)
    CheckFieldRule(*rule, value, buffer.rows[static_cast<std::size_t>(row)], label.c_str());
  float& stored = Value(buffer, row, info.field);
  // An unchanged value returns false and leaves changed as it was, so retyping the same number
  // marks nothing.
  if (value == stored) return false;
  stored = value;
  buffer.changed = true;
  return true;
}

// Checks in column order and reports the first gap together with the column to go to. Temperature
// is column 1 and the modulus column 2; for FRP tables the hoop and shear moduli follow in columns
// 3 and 4, as in the FRP layout.
CI PropertyRowLack(const PropertyRowsBuffer& buffer, int row) {
  const MaterialTempRow& values = buffer.rows[static_cast<std::size_t>(row)];
  if (values.values[kMatTemperature] == 0.0f) return {"Temperature is required", 1};
  if (values.values[kMatModulus] == 0.0f) return {"Modulus is required", 2};
  if (buffer.frp && values.values[kMatHoopModulus] == 0.0f) return {"Modulus is required", 3};
  if (buffer.frp && values.values[kMatShearModulus] == 0.0f) return {"Modulus is required", 4};
  return {};
}

// True when any of the row's values is nonzero, which marks an entry row as typed into.
bool PropertyRowTyped(const PropertyRowsBuffer& buffer, int row) {
  const MaterialTempRow& values = buffer.rows[static_cast<std::size_t>(row)];
  return std::any_of(values.values.begin(), values.values.end(), [](float value) { return value != 0.0f; });
}

// A row with a gap throws its CI and changes nothing. An alpha left at 0 is replaced by
// kExplicitZero before the row is accepted. On an earlier row this only moves to the next row. On
// the entry row the count grows and a cleared entry row follows: count 3 committing row 3 gives
// count 4 and returns 4.
int CommitPropertyRow(PropertyRowsBuffer& buffer, int row) {
  if (CI lack = PropertyRowLack(buffer, row); !lack.message.empty()) throw lack;
  if (Value(buffer, row, kMatAlpha) == 0.0f) Value(buffer, row, kMatAlpha) = kExplicitZero;
  if (row < buffer.count) return row + 1;
  // A count of 40 or more refuses another entry row; this throws a std::string rather than a CI.
  if (buffer.count > 39) throw std::string("Maximum number of temperatures exceeded");
  ++buffer.count;
  buffer.rows[static_cast<std::size_t>(buffer.count)] = MaterialTempRow{};
  return buffer.count;
}

bool InsertPropertyRow(PropertyRowsBuffer& buffer, int row) {
  // Refused on the entry row (row == count), on a row without a temperature, and when 40 rows are
  // in use.
  if (buffer.count >= 40 || row < 1 || row >= buffer.count || Value(buffer, row, kMatTemperature) == 0.0f)
    return false;
  // Copies from the bottom up so no row is overwritten before it is moved. With count 5 and row 2,
  // rows 2..5 move to 3..6, row 2 is cleared and count becomes 6.
  for (int r = buffer.count; r >= row; --r)
    buffer.rows[static_cast<std::size_t>(r) + 1] = buffer.rows[static_cast<std::size_t>(r)];
  buffer.rows[static_cast<std::size_t>(row)] = MaterialTempRow{};
  ++buffer.count;
  buffer.changed = true;
  return true;
}

void DeletePropertyRow(PropertyRowsBuffer& buffer, int row) {
  if (row < 1 || row > buffer.count) return;
  // Deleting an earlier row closes the gap and clears the old last slot. Deleting the last row
  // only clears it, so the count, and with it the entry row, stays.
  if (row < buffer.count) {
    for (int r = row; r < buffer.count; ++r)
      buffer.rows[static_cast<std::size_t>(r)] = buffer.rows[static_cast<std::size_t>(r) + 1];
    buffer.rows[static_cast<std::size_t>(buffer.count)] = MaterialTempRow{};
    --buffer.count;
  } else {
    buffer.rows[static_cast<std::size_t>(row)] = MaterialTempRow{};
  }
  buffer.changed = true;
}

std::vector<MaterialTempRow> SortedPropertyRows(const PropertyRowsBuffer& buffer, int n) {
  // Limited to 0..kPropertyRowsRoom-1 so the loop stays inside the buffer.
  n = std::clamp(n, 0, kPropertyRowsRoom - 1);
  std::vector<MaterialTempRow> rows;
  for (int r = 1; r <= n; ++r) {
    MaterialTempRow row = buffer.rows[static_cast<std::size_t>(r)];
    // A row without modulus gets temperature 0, so the zero-temperature skip below drops it.
    if (row.values[kMatModulus] == 0.0f) row.values[kMatTemperature] = 0.0f;  // dropped
    rows.push_back(row);
  }
  // A stable sort keeps equal temperatures in the order entered, so the
  // later entry is the one kept.
  std::stable_sort(rows.begin(), rows.end(), [](const MaterialTempRow& a, const MaterialTempRow& b) {
    return a.values[kMatTemperature] < b.values[kMatTemperature];
  });
  std::vector<MaterialTempRow> kept;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const float t = rows[i].values[kMatTemperature];
    if (t == 0.0f) continue;
    // Of a run of equal temperatures only the last survives. For example, 100, 50, 100 entered
    // sort to 50, 100 (first), 100 (third), and the first 100 is dropped.
    if (i + 1 < rows.size() && rows[i + 1].values[kMatTemperature] == t) continue;
    kept.push_back(rows[i]);
  }
  // Rows beyond kMaxMaterialTemps are cut from the high-temperature end.
  if (kept.size() > static_cast<std::size_t>(kMaxMaterialTemps)) kept.resize(kMaxMaterialTemps);
  return kept;
}

// Material tables are 1-based with temps[0] unused, so at most temps.size()-1 rows are read, also
// limited by numtemps and kMaxMaterialTemps. With entryRow the count is one past the rows, and the
// cleared buffer leaves that row empty. Without it the count is at least 1, even for a table with
// no rows.
void LoadPropertyRows(PropertyRowsBuffer& buffer, const Material& material, bool entryRow) {
  buffer = PropertyRowsBuffer{};
  buffer.frp = material.isFrp != 0;
  const int n = std::clamp(std::min(material.numtemps, static_cast<int>(material.temps.size()) - 1), 0,
                           kMaxMaterialTemps);
  for (int r = 1; r <= n; ++r) buffer.rows[static_cast<std::size_t>(r)] = material.temps[static_cast<std::size_t>(r)];
  buffer.count = entryRow ? n + 1 : std::max(n, 1);
}

void StorePropertyRows(const PropertyRowsBuffer& buffer, int n, Material& material) {
  const std::vector<MaterialTempRow> kept = SortedPropertyRows(buffer, n);
  material.numtemps = static_cast<int>(kept.size());
  // Rebuilds the table 1-based: a blank at index 0 comes first, then the kept rows, with numtemps
  // equal to their count.
  material.temps.assign(1, MaterialTempRow{});
  material.temps.insert(material.temps.end(), kept.begin(), kept.end());
}
