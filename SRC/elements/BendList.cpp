// The Bends list and its printed section; see BendList.h. Which columns
// show is read from the model's code and options whenever the list asks,
// so a list left open follows a change of code.
#include "elements/BendList.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "elements/Bend.h"
#include "elements/BendFields.h"
#include "model/ContextMenus.h"
#include "model/MakeModel.h"
#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "model/Nodes.h"
#include "printing/ReportOutput.h"
#include "printing/RowDetails.h"
#include "services/General.h"
#include "services/Message.h"
#include "services/NumberFormat.h"
#include "services/NumberText.h"
#include "services/ReportMode.h"
#include "services/Units.h"

namespace {

// Columns are numbered 1 to 15, and the widths and heading tables are indexed by that number.
// Column 1 is the bend's node, and index 0 is an unused slot.
constexpr int kColumns = 15;
constexpr int kRadius = 2, kType = 3, kThickness = 4, kMaterial = 5, kFactor = 6, kOutFactor = 7;
constexpr int kSif = 8, kOutSif = 9, kAxialSif = 10, kTorsionSif = 11;
constexpr int kNode1 = 12, kAngle1 = 13, kNode2 = 14, kAngle2 = 15;
// The PipingCode value that B31_3 tests; only under it does the axial SIF column show.
constexpr int kCodeB31_3 = 3;

// Any nonzero option value counts as on.
bool UseB31J() { return TheModel().options.UseB31J != 0; }
// The in-plane/out-plane SIF columns: the code's separate SIFs, or B31J.
bool SifPair() { return CodeUsesInOutPlaneSifs(TheModel().options.PipingCode) || UseB31J(); }
bool B31_3() { return TheModel().options.PipingCode == kCodeB31_3; }

std::string Trimmed(const char* text) {
  std::string result = text;
  TrimBlanks(result);
  return result;
}

std::string FactorText(float value) { return value >= 0.0f ? CFormat("%.5G", value) : std::string(); }
std::string SifText(float value) { return BendSifText(value); }
// An angle of 0 means the intermediate node is absent, so the cell stays empty.
std::string AngleText(float value) { return value != 0.0f ? Trimmed(FormatAngleOrNone(value)) : std::string(); }
std::string NodeText(std::int32_t node) { return node != 0 ? NodeNumberText(node) : std::string(); }
// Any type that is neither Short nor User reads as Long.
const char* RadiusTypeName(std::uint8_t type) {
  return type == kBendRadiusShort ? "Short" : type == kBendRadiusUser ? "User" : "Long";
}

// The cast assumes the row's element is a Bend; callers pass only bend rows.
const Bend& BendOfRow(int row) { return static_cast<const Bend&>(*TheModel().row(row).element); }

// A factor typed into a cell: empty is computed (-1); a given one is above 0.
float ParseFactorCell() {
  // Same rule as ReadBendFlexibilityFactor, but it reads g_EditFieldText as the cell editor left
  // it, without a dialog helper.
  if (g_EditFieldText.empty()) return -1.0f;
  float value = 0.0f;
  if (ParseFieldReal(value) != 0 || !(value > 0.0f)) ThrowInvalidField("Flexibility factor");
  return value;
}

template <typename Value>
bool StoreChanged(Value& field, const Value& value) {
  // Returns false on an equal value, so an unchanged cell does not count as an edit.
  if (field == value) return false;
  field = value;
  return true;
}

// Returns true only when the bend changed. Columns with no case here return false, which matches
// the columns that IsCellEditable refuses.
bool StoreBendCell(Bend& bend, int column) {
  float value = 0.0f;
  switch (column) {
    case kRadius: {
      if (ParseFieldNonNegativeDimension(value) != 0) ThrowInvalidField("Radius");
      // An equal radius returns before the type is set, so retyping the same value keeps a Long or
      // Short bend.
      if (value == bend.radius) return false;
      bend.radius = value;
      bend.radiusType = kBendRadiusUser;
      // Rebuilds the model at once, because the new radius moves the arc's end nodes.
      MakeModel(TheModel());  // the arc's end nodes move
      return true;
    }
    case kThickness:
      if (ParseFieldNonNegativeDimension(value) != 0) ThrowInvalidField("Thickness");
      return StoreChanged(bend.thickness, value);
    case kMaterial:
      // An empty material is allowed; a given name must already be defined.
      if (!g_EditFieldText.empty() && FindMaterialByName(TheModel().materials, g_EditFieldText) == 0)
        ThrowNotDefined("Material");
      return StoreChanged(bend.material, g_EditFieldText);
    case kFactor: {
      const float factor = ParseFactorCell();
      // Under B31J the new in-plane factor must equal the stored out-plane one; without B31J there
      // is no check.
      if (UseB31J()) CheckBendFactorsAgree(factor, bend.outPlaneFlexibilityFactor);
      return StoreChanged(bend.flexibilityFactor, factor);
    }
    case kOutFactor: {
      const float factor = ParseFactorCell();
      // This column is editable only under B31J, so the check always applies here.
      CheckBendFactorsAgree(bend.flexibilityFactor, factor);
      return StoreChanged(bend.outPlaneFlexibilityFactor, factor);
    }
    default: return false;
  }
}

// --- report forms ------------------------------------------------------------------

class BendsPrintTable : public KindListPrintTable {
 public:
  using KindListPrintTable::KindListPrintTable;
  void DefineColumns() override {
    KindListPrintTable::DefineColumns();
    // Gives the printed table the same shared SIF-pair width as the on-screen list.
    if (SifPair()) widths[kSif] = widths[kOutSif] = std::max(widths[kSif], widths[kOutSif]);
  }
};

BendsList& TheBendsList() {
  // One list, built on first use and shared by the window, the menu and the report.
  static BendsList list;
  return list;
}

}  // namespace

std::string Bend::CellText(int column) const {
  switch (column) {
    case kRadius: return Trimmed(FormatDimension(radius));
    case kType: return RadiusTypeName(radiusType);
    // A zero thickness shows as empty here, while DescribeBend still writes it to the file report.
    case kThickness: return thickness != 0.0f ? Trimmed(FormatDimension(thickness)) : std::string();
    case kMaterial: return material;
    case kFactor: return FactorText(flexibilityFactor);
    case kOutFactor: return FactorText(outPlaneFlexibilityFactor);
    case kSif: return SifText(inPlaneSif);
    case kOutSif: return SifText(outPlaneSif);
    case kAxialSif: return SifText(axialSif);
    case kTorsionSif: return SifText(torsionSif);
    case kNode1: return NodeText(intermediateNode1);
    case kAngle1: return AngleText(angle1);
    case kNode2: return NodeText(intermediateNode2);
    case kAngle2: return AngleText(angle2);
    default: return {};
  }
}

BendsList::BendsList() : KindListTable(ElementType::Bend, RowListKind::Bends, "Bends", "Bend", kColumns, 2) {}

bool BendsList::ColumnShown(int column) {
  // For example, under B31.3 without B31J the axial SIF column shows, while the out-plane factor
  // and torsion SIF columns stay hidden.
  switch (column) {
    case kOutFactor:
    case kTorsionSif: return UseB31J();
    case kOutSif: return SifPair();
    case kAxialSif: return B31_3();
    default: return column >= 1 && column <= kColumns;
  }
}

void BendsList::DefineColumns() {
  KindListTable::DefineColumns();
  for (int column = 1; column <= kColumns; ++column)
    if (!ColumnShown(column)) widths[static_cast<std::size_t>(column)] = 0;
  // Both SIF columns take the wider of the two widths; widths 7 and 9 both become 9.
  if (SifPair()) widths[kSif] = widths[kOutSif] = std::max(widths[kSif], widths[kOutSif]);
}

std::string BendsList::HeadingText(int column, int line) {
  if (!ColumnShown(column)) return {};
  // The empty first entry lets the column number index the table directly.
  static const char* const kFirst[kColumns + 1] = {"",       "Bend",   "Radius", "Rad.",  "Thk",  "Bend",
                                                    "Flex.F", "Flex.F", "SIF",    "Out Pln", "Axial", "Torsion",
                                                    "Int.",   "Angle",  "Int.",   "Angle"};
  if (line == 0) return column == kSif && SifPair() ? "In Pln" : kFirst[column];
  switch (column) {
    case 1: return "Node";
    case kRadius:
    case kThickness: return UnitLabel(kUnitDimension);
    case kType: return "Type";
    case kMaterial: return "Matl";
    // "In Pln" appears only under B31J, when the "Out Pln" factor column is also shown.
    case kFactor: return UseB31J() ? "In Pln" : "";
    case kOutFactor: return "Out Pln";
    case kSif: return SifPair() ? "SIF" : "";
    case kNode1:
    case kNode2: return "Node";
    case kAngle1:
    case kAngle2: return UnitLabel(kUnitAngle);
    // The default case covers the axial and torsion SIF columns.
    default: return "SIF";
  }
}

std::string BendsList::CellText(int row, int column, int line) {
  // Hidden columns give empty text even though their width is already 0.
  return ColumnShown(column) ? KindListTable::CellText(row, column, line) : std::string();
}

bool BendsList::IsCellEditable(int /*row*/, int column) {
  // Node, type, SIF and intermediate node and angle columns are read-only. The out-plane factor is
  // editable only under B31J, so every editable column has a case in StoreBendCell.
  return column == kRadius || column == kThickness || column == kMaterial || column == kFactor ||
         (column == kOutFactor && UseB31J());
}

int BendsList::FilterChar(int character) {
  // Returns the upper-cased character, or 0 to drop it; a space is always dropped.
  const char c = static_cast<char>(std::toupper(character));
  if (c == ' ') return 0;
  if (currentColumn == kMaterial) return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '/' ? c : 0;
  if (currentColumn == kNode1 || currentColumn == kNode2) return std::isdigit(static_cast<unsigned char>(c)) ? c : 0;
  // Every other column accepts only number characters.
  return IsNotNumberChar(c) ? 0 : c;
}

bool BendsList::StoreElementCell(ElementData& element, int column) {
  return StoreBendCell(static_cast<Bend&>(element), column);
}

void BendsList::ContextMenu() { TablePopupEditMenu(*this, itemName); }
// Prepare turns the table's delete item off while the list is open, and Close turns it back on.
void BendsList::Prepare() { DisableTableDeleteItem(*this); }
void BendsList::Close() { EnableTableDeleteItem(*this); }
void BendsList::WriteText() { PrintBendsDetails(); }

TableWindow& BendsListTable() { return TheBendsList(); }

// The list is offered only when the model has at least one bend row.
bool BendsListOffered(const Model& model) { return model.lists[RowListKind::Bends].count > 0; }

void OpenBendsList() {
  // One entry for each column index from 0 to 15. Only the editable text columns get a nonzero
  // entry: radius, thickness, material and the two factors.
  static const std::vector<int> lengths = {0, 0, 16, 0, 16, kShortNameLength, 16, 16, 0, 0, 0, 0, 0, 0, 0, 0};
  TheBendsList().Open(OpenBendsList, &lengths);
}

void PrintBendsDetails() {
  BendsPrintTable table(TheBendsList());
  // The "Node", "Matl", "Factor" and intermediate "Node" positions (6, 33, 39, 47, 60) match the
  // columns that BendTextLine writes to.
  DetailsRequest request = InitDetailsRequest(
      kDetailsElementRows, static_cast<int>(ElementType::Bend), TheBendsList().title,
      {{"Bend   Radius   Thickness  Bend  Flex.   Int.  Angle  Int.  Angle", 1, 6},
       {"Node", 2, 6},
       {"Matl", 2, 33},
       {"Factor", 2, 39},
       {"Node", 2, 47},
       {"Node", 2, 60}},
      1,
      {{kUnitDimension, 2, 11, 20}, {kUnitDimension, 2, 22, 30}, {kUnitAngle, 2, 52, 0}, {kUnitAngle, 2, 65, 0}}, {},
      1);
  request.putText = BendDetailsText;
  const std::string dimension = UnitLabel(kUnitDimension);
  const std::string angle = UnitLabel(kUnitAngle);
  // The CSV heading order follows the order of DescribeBend's cells, from the radius through the
  // torsion SIF.
  request.csvHeadings = {
      "Bend,Radius,Thickness,Bend Matl,Int. Node,Angle,Int. Node,Angle, Flex. Fact., Flex. Fact., In Pln, Out Pln, "
      "Axial, Torsion",
      "Node," + dimension + "," + dimension + ",,," + angle + ",," + angle + ",In Pln, Out Pln, SIF, SIF, SIF, SIF"};
  PrintKindDetailsSection(TheBendsList(), table, std::move(request));
}

void BendDetailsText(int row) {
  // A file report gets separate cells; any other report gets the fixed-column line placed after
  // the bend's node.
  if (g_ReportToFile)
    DescribeBend(row);
  else
    PutDescribedAfterNode(BendTextLine(row), NodeNumberText(TheModel().row(row).node));
}

void DescribeBend(int row) {
  const Bend& bend = BendOfRow(row);
  // Type 0 gives L, 1 gives S, and 2 or more gives U; the letter follows the radius after a space.
  const char letter[] = {' ', "LSU"[std::min<int>(bend.radiusType, 2)], '\0'};
  ReportPutCell(Trimmed(FormatDimension(bend.radius)) + letter);
  ReportPutCell(Trimmed(FormatDimension(bend.thickness)));
  ReportPutCell(bend.material);
  ReportPutCell(NodeText(bend.intermediateNode1));
  // An angle is written only with its node, so a leftover angle never shows without one.
  ReportPutCell(bend.intermediateNode1 != 0 ? AngleText(bend.angle1) : std::string());
  ReportPutCell(NodeText(bend.intermediateNode2));
  ReportPutCell(bend.intermediateNode2 != 0 ? AngleText(bend.angle2) : std::string());
  auto factor = [](float value) { return Trimmed(FormatFixedWidth(value, 10, 3)); };
  // A computed factor (-1) leaves the cell empty; a given one is written with three decimals.
  ReportPutCell(bend.flexibilityFactor >= 0.0f ? factor(bend.flexibilityFactor) : std::string());
  ReportPutCell(UseB31J() && bend.outPlaneFlexibilityFactor > 0.0f ? factor(bend.outPlaneFlexibilityFactor)
                                                                   : std::string());
  // A SIF that does not apply still gets an empty cell, so the CSV columns stay aligned with the
  // headings.
  auto sif = [](bool shown, float value) { return shown ? BendSifText(value) : std::string(); };
  ReportPutCell(sif(true, bend.inPlaneSif));
  ReportPutCell(sif(SifPair(), bend.outPlaneSif));
  ReportPutCell(sif(B31_3(), bend.axialSif));
  ReportPutCell(sif(UseB31J(), bend.torsionSif));
}

std::string BendTextLine(int row) {
  const Bend& bend = BendOfRow(row);
  // A fixed 80-character line of blanks; each value goes to its heading's column, and trailing
  // blanks are cut before the line is returned.
  std::string line(80, ' ');
  auto put = [&line](const std::string& text, int column) { PutValueInLine(line, text, column); };
  put(NodeNumberText(TheModel().row(row).node), 6);
  put(Trimmed(FormatDimension(bend.radius)), 13);
  put(std::string(1, "LSU"[std::min<int>(bend.radiusType, 2)]), 20);
  // A zero thickness and an empty material leave their columns blank.
  if (bend.thickness != 0.0f) put(Trimmed(FormatDimension(bend.thickness)), 23);
  if (!bend.material.empty()) put(bend.material, 33);
  // "%.5g" differs from the list's "%.5G" only in the case of an exponent letter.
  if (bend.flexibilityFactor >= 0.0f) put(CFormat("%.5g", bend.flexibilityFactor), 39);
  if (bend.intermediateNode1 != 0) {
    put(NodeNumberText(bend.intermediateNode1), 47);
    put(AngleText(bend.angle1), 53);
  }
  if (bend.intermediateNode2 != 0) {
    put(NodeNumberText(bend.intermediateNode2), 60);
    put(AngleText(bend.angle2), 66);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}
