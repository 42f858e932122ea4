// The lists and printed sections of guides, limit stops, skewed
// restraints, snubbers, nozzles and generic supports; see
// OtherSupportLists.h.
#include "supports/OtherSupportLists.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "kindbase/KindList.h"
#include "model/ListWindow.h"
#include "model/Nodes.h"
#include "platform/Dialog.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "printing/ReportOutput.h"
#include "printing/RowDetails.h"
#include "resultsfile/ResultPrint.h"
#include "services/Frame.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ReportMode.h"
#include "services/TableViews.h"
#include "services/Units.h"
#include "supports/GenericSupport.h"
#include "supports/Guide.h"
#include "supports/Hanger.h"
#include "supports/HangerDialogs.h"
#include "supports/LimitStop.h"
#include "supports/Nozzle.h"
#include "supports/SkewedRestraint.h"
#include "supports/Snubber.h"

namespace {

// Looks up the layout row in the model's row table and gives the text of its node number, so the
// row must be one that TheModel().row accepts.
std::string NodeOf(int row) { return NodeNumberText(TheModel().row(row).node); }
// A connected node of 0 stands for none and gives an empty text, so an unconnected support leaves
// its CNode cell and its printed column blank.
std::string ConnectedText(std::int32_t node) { return node != 0 ? NodeNumberText(node) : ""; }
// A zero component gives an empty text rather than a padded zero, so a direction of (1, 0, 0)
// shows only its X; other values come out 8 characters wide with 3 decimals.
std::string Component8(float value) { return value == 0.0f ? "" : FormatFixedWidth(value, 8, 3); }
// Same rule as Component8 at width 10, for the printed detail lines, whose columns are wider than
// the list cells.
std::string Component10(float value) { return value == 0.0f ? "" : FormatFixedWidth(value, 10, 3); }
// Strips leading spaces only and keeps trailing ones: a left-padded "   1.500" becomes "1.500", so
// PutRight can end the number exactly on its column.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  return text;
}
// A printed number followed by its unit label; "Rigid" and an empty text
// stand alone.
std::string WithUnit(const std::string& number, int unit) {
  // Trims first, so "  12.5" with a length unit gives "12.5", a space and the unit label, and a
  // text made only of spaces counts as empty.
  const std::string text = Trimmed(number);
  if (text.empty() || text == "Rigid") return text;
  return text + " " + UnitLabel(unit);
}
// A guide's gap in five significant digits: a small gap shown in a coarse
// unit never prints as 0; a typed zero gap prints as 0.
std::string GapText(float gap) {
  // An exactly zero gap gives an empty text, so PutRight writes nothing and the report cell stays
  // empty; a nonzero gap below kZeroThreshold gives "0" rather than a formatted value.
  if (gap == 0.0f) return {};
  if (std::fabs(gap) < kZeroThreshold) return "0";
  // Trimmed so that PutRight in DescribeGuide right-aligns the last digit at its end column.
  return Trimmed(FormatDisplacement(gap));
}

// A text line built by columns (1-based).
class Line {
 public:
  // Columns are 1-based throughout this class; the actual placing is done by PutValueInLine on
  // text_.
  void Put(const std::string& text, int column) {
    PutValueInLine(text_, text, column);
  }
  // The start is endColumn - length + 1, clamped to 1: "12.5" ending at column 25 starts at 22. An
  // empty text writes nothing at all, which leaves the line untouched.
  void PutRight(const std::string& text, int endColumn) {
    if (!text.empty()) Put(text, std::max(1, endColumn - static_cast<int>(text.size()) + 1));
  }
  // Starts at first + (width - length) / 2 with integer division: "lb/in" (5 characters) in
  // columns 39 to 49 (11 wide) starts at 39 + 3 = 42. A text wider than the span starts left of
  // first, but never before column 1.
  void PutCentred(const std::string& text, int first, int last) {
    Put(text, std::max(1, first + (last - first + 1 - static_cast<int>(text.size())) / 2));
  }
  // Drops trailing spaces, so the padding Put leaves between columns never reaches the end of a
  // printed line.
  std::string Text() const {
    std::string text = text_;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

 private:
  // Starts empty and is written only through Put, so the line's length is set by the rightmost
  // text placed.
  std::string text_;
};

// The cast is unchecked: the caller must pass a layout row whose item really is a Kind, such as a
// guide row for ItemOfRow<Guide>.
template <typename Kind>
const Kind& ItemOfRow(int row) {
  return static_cast<const Kind&>(*TheModel().row(row).item);
}

// A read-only kind list with headings from a table and one group heading.
struct ListShape {
  std::vector<std::function<std::string(int line)>> headings;  // by column - 1
  // groupFirst of 0 means the list has no main group; otherwise columns groupFirst to groupLast
  // (1-based, inclusive) share one width and carry groupText above them.
  int groupFirst = 0, groupLast = 0;
  std::string groupText;
  // Further group headings that do not share their widths.
  std::vector<HeadingGroup> moreGroups = {};
};

// A read-only kind list whose columns and headings come from a ListShape. Enter opens the current
// item's dialog, and writing the list out calls the print function it was built with.
class OtherSupportList : public KindListTable {
 public:
  // The base is built first and reads shape.headings.size() before shape is moved into shape_,
  // because the base always precedes the members in initialisation; the 2 gives every list two
  // heading lines.
  OtherSupportList(DataType type, RowListKind list, const char* title, const char* itemName, ListShape shape,
                   void (*print)())
      : KindListTable(type, list, title, itemName, static_cast<int>(shape.headings.size()), 2),
        shape_(std::move(shape)),
        print_(print) {
    gapAfterHeading1 = true;
  }
  // A column outside 1 to columns gives an empty text, which keeps the index into headings in
  // range.
  std::string HeadingText(int column, int line) override {
    if (column < 1 || column > columns) return {};
    return shape_.headings[static_cast<std::size_t>(column - 1)](line);
  }
  // The control flag is ignored: Enter always edits the current item through its dialog.
  void EnterRow(bool /*control*/) override { EditCurrentItem(); }
  // Runs the print function given at construction, for example PrintGuidesDetails for the guides
  // list.
  void WriteText() override { print_(); }
  // The columns of a group share the widest of their widths, and their
  // rules start below the group's heading.
  void DefineColumns() override {
    // The base sets every column's width before the group's columns are widened. widths is indexed
    // here by the 1-based column. For limit stops, columns 5 to 7 with widths 6, 8 and 7 all
    // become 8.
    KindListTable::DefineColumns();
    // Without a main group the base widths stand. The moreGroups ranges are never equalised here.
    if (shape_.groupFirst == 0) return;
    int width = 0;
    for (int column = shape_.groupFirst; column <= shape_.groupLast; ++column)
      width = std::max(width, widths[static_cast<std::size_t>(column)]);
    for (int column = shape_.groupFirst; column <= shape_.groupLast; ++column)
      widths[static_cast<std::size_t>(column)] = width;
  }
  // Draws the headings of every group, the moreGroups first and then the main one.
  void PaintExtra() override { PaintHeadingGroups(*this, Groups()); }
  // When DrawGroupColumnRule returns false, the column gets the table's ordinary rule.
  void DrawColumnRule(int column) override {
    if (!DrawGroupColumnRule(*this, Groups(), column)) KindListTable::DrawColumnRule(column);
  }

 private:
  // Rebuilt on each call: a copy of moreGroups, with the main group appended last when one is set.
  std::vector<HeadingGroup> Groups() const {
    std::vector<HeadingGroup> groups = shape_.moreGroups;
    if (shape_.groupFirst != 0) groups.push_back({shape_.groupFirst, shape_.groupLast, shape_.groupText});
    return groups;
  }
  // The list's own copy of the shape, moved in at construction; the heading functions it holds
  // keep their own copies of their texts.
  ListShape shape_;
  // The list's print routine; every list built in this file passes one.
  void (*print_)();
};

std::function<std::string(int)> Heading(std::string first, std::string second = "") {
  return [first, second](int line) { return line == 0 ? first : second; };
}
// UnitLabel runs each time the heading is asked for, so the second line shows whatever unit label
// is current at that moment.
std::function<std::string(int)> HeadingUnit(std::string first, int unit) {
  return [first, unit](int line) { return line == 0 ? first : std::string(UnitLabel(unit)); };
}

// --- guides ---------------------------------------------------------------------------

OtherSupportList& TheGuidesList() {
  // Six columns (node, tag, friction, stiffness, gap, connected node) with no main group; zeros in
  // the shape mean no group.
  static OtherSupportList list(DataType::Guide, RowListKind::Guides, "Guides", "Guide",
                               {{Heading("Node"), Heading("Tag"), Heading("Friction", "Coeff"),
                                 HeadingUnit("Stiffness", kUnitStiffness), HeadingUnit("Gap", kUnitDisplacement),
                                 Heading("CNode")},
                                0, 0, ""},
                               PrintGuidesDetails);
  // A function-local static, built on the first call and shared by every later one.
  return list;
}

// --- limit stops ------------------------------------------------------------------------

OtherSupportList& TheLimitStopsList() {
  // Ten columns. X, Y and Z components (columns 5 to 7) have an empty first heading line, so the
  // "Direction" group heading sits above them and they share one width.
  static OtherSupportList list(
      DataType::LimitStop, RowListKind::LimitStops, "Limit stops", "Limit stop",
      {{Heading("Node"), Heading("Tag"), HeadingUnit("Lower Lmt", kUnitDisplacement),
        HeadingUnit("Upper Lmt", kUnitDisplacement), Heading("", "X comp"), Heading("", "Y comp"),
        Heading("", "Z comp"), Heading("Friction", "Coeff."), HeadingUnit("Stiffness", kUnitStiffness),
        Heading("CNode")},
       5, 7, "Direction"},
      PrintLimitStopsDetails);
  return list;
}

// --- skewed restraints --------------------------------------------------------------------

constexpr int kSkewedStiffnessColumn = 4;
// The typed length allowed in the skewed list's stiffness cell; OpenSkewedRestraintsList places it
// at index 4 of its lengths, the stiffness column.
constexpr int kStiffnessCellLength = 16;

// Of its cells only the stiffness is typed in; it is read as its dialog
// reads it, by the restraint's type.
class SkewedRestraintsList : public OtherSupportList {
 public:
  using OtherSupportList::OtherSupportList;
  // Only the stiffness column takes typing; every other cell is read only.
  bool IsCellEditable(int /*row*/, int column) override { return column == kSkewedStiffnessColumn; }
  // Returning 0 rejects the key. A space is always rejected, and any other character that is not
  // part of a number is rejected unless it is one of R, I, G or D in either case. That lets a word
  // such as "Rigid" be typed, matching the Rigid texts the cell can show.
  int FilterChar(int character) override {
    const char c = static_cast<char>(character);
    return c == ' ' || (IsNotNumberChar(c) && std::strchr("RIGDrigd", c) == nullptr) ? 0 : character;
  }
  // Returns true only when a new value was stored; another column, or a value equal to the current
  // one, gives false. Bad or missing input throws instead.
  bool StoreItemCell(DataItem& item, int column) override {
    if (column != kSkewedStiffnessColumn) return false;
    auto& skewed = static_cast<SkewedRestraint&>(item);
    float value = 0.0f;
    // The same cell text is parsed in rotational or translational stiffness units according to the
    // restraint's type, just as SkewedStiffnessText shows it. A nonzero result from the parse
    // marks the text as refused.
    const int refused = skewed.rotational != 0 ? ParseFieldRotStiffness(value) : ParseFieldStiffness(value);
    if (refused != 0) ThrowInvalidField("Stiffness");
    // A parsed zero counts as no entry, so a skewed restraint cannot be given a zero stiffness
    // from the list.
    if (value == 0.0f) ThrowRequiredField("Stiffness");
    if (value == skewed.stiffness) return false;
    skewed.stiffness = value;
    return true;
  }
};

// Nine columns with no main group; the lengths given when it is opened make column 4 editable text
// of at most kStiffnessCellLength.
SkewedRestraintsList& TheSkewedList() {
  static SkewedRestraintsList list(DataType::SkewedRestraint, RowListKind::SkewedRestraints, "Skewed restraints",
                                   "Skewed restraint",
                                   {{Heading("Node"), Heading("Tag"), Heading("Type"), Heading("Stiffness"),
                                     Heading("Units"), Heading("X comp"), Heading("Y comp"), Heading("Z comp"),
                                     Heading("CNode")},
                                    0, 0, ""},
                                   PrintSkewedRestraintsDetails);
  return list;
}

// Chooses the rotational or translational format by the restraint's type, the same choice
// StoreItemCell makes when reading, so a stored value shows the way it was typed.
std::string SkewedStiffnessText(const SkewedRestraint& skewed) {
  return skewed.rotational != 0 ? FormatRotStiffnessOrRigid(skewed.stiffness) : FormatStiffnessOrRigid(skewed.stiffness);
}

// --- snubbers ------------------------------------------------------------------------------

OtherSupportList& TheSnubbersList() {
  // Six columns: node, tag, stiffness and X, Y and Z components. Columns 4 to 6 sit under
  // "Direction" and share one width.
  static OtherSupportList list(DataType::Snubber, RowListKind::Snubbers, "Snubbers", "Snubber",
                               {{Heading("Node"), Heading("Tag"), HeadingUnit("Stiffness", kUnitStiffness),
                                 Heading("", "X comp"), Heading("", "Y comp"), Heading("", "Z comp")},
                                4, 6, "Direction"},
                               PrintSnubbersDetails);
  return list;
}

// --- nozzles ---------------------------------------------------------------------------------

OtherSupportList& TheNozzlesList() {
  // Fourteen columns. Columns 12 to 14 sit under "Vessel axis direction" and share one width. The
  // two extra groups, columns 5 and 6 under "Nozzle" and 7 and 8 under "Vessel", get their
  // headings and rules but keep their own widths.
  static OtherSupportList list(
      DataType::Nozzle, RowListKind::Nozzles, "Nozzles", "Nozzle",
      {{Heading("Node"), Heading("Tag"), Heading("Vess.", "Type"), Heading("Rnf", "Pad"),
        HeadingUnit("OD/R", kUnitDimension), HeadingUnit("Thk", kUnitDimension), HeadingUnit("OD/R", kUnitDimension),
        HeadingUnit("Thk", kUnitDimension), HeadingUnit("L1", kUnitLength), HeadingUnit("L2", kUnitLength),
        HeadingUnit("Modulus", kUnitModulus), Heading("", "X comp"), Heading("", "Y comp"), Heading("", "Z comp")},
       12, 14, "Vessel axis direction", {{5, 6, "Nozzle"}, {7, 8, "Vessel"}}},
      PrintNozzlesDetails);
  return list;
}

// The stiffnesses the nozzle's vessel gives, one line per nozzle.
class NozzleStiffnessList : public OtherSupportList {
 public:
  // Lists the same nozzle rows as the nozzles list, under its own title, in five columns, and
  // prints through PrintNozzleStiffnesses.
  NozzleStiffnessList()
      : OtherSupportList(DataType::Nozzle, RowListKind::Nozzles, "Nozzle stiffnesses", "Nozzle",
                         {{Heading("Node"), Heading("Vess.", "Type"), HeadingUnit("Radial (kp)", kUnitStiffness),
                           HeadingUnit("Circumferential (kmc)", kUnitRotStiffness),
                           HeadingUnit("Longitudinal (kml)", kUnitRotStiffness)},
                          0, 0, "", {}},
                         PrintNozzleStiffnesses) {}
  // Rows below 1 and the node column go to the base. Every other cell reads the nozzle's own
  // fields, ignores line, and is empty when the row's item is not a Nozzle.
  std::string CellText(int row, int column, int line) override {
    if (row < 1 || column < 2) return OtherSupportList::CellText(row, column, line);
    const auto* nozzle = dynamic_cast<const Nozzle*>(ItemOf(row));
    if (nozzle == nullptr) return {};
    switch (column) {
      case 2: return NozzleVesselTypeText(*nozzle);
      // The first stiffness column shows axialStiffness in translational units; the next two show
      // the rotational stiffnesses, each trimmed of leading spaces.
      case 3: return Trimmed(FormatStiffnessOrRigid(nozzle->axialStiffness));
      case 4: return Trimmed(FormatRotStiffnessOrRigid(nozzle->circumferentialStiffness));
      case 5: return Trimmed(FormatRotStiffnessOrRigid(nozzle->longitudinalStiffness));
      default: return {};
    }
  }
};

// Built on first use and kept for the program's life, like the other lists.
NozzleStiffnessList& TheNozzleStiffnessList() {
  static NozzleStiffnessList list;
  return list;
}

// FormatLength output without its leading padding, so WithUnit and the cells get the bare number.
std::string NozzleLengthText(float value) { return Trimmed(FormatLength(value)); }

// --- hangers and threaded joints ------------------------------------------------------------

// Tag, number of hangers, load variation and short range are typed in their
// cells and read as the dialog reads them; variation and short range belong
// to designed hangers only.
class HangersList : public OtherSupportList {
 public:
  using OtherSupportList::OtherSupportList;
  // The tag (column 2) and the number of hangers (column 4) are always editable. Load variation
  // (column 5) and short range (column 6) are editable only when the row's item is a Hanger whose
  // kind IsDesignedHanger accepts.
  bool IsCellEditable(int row, int column) override {
    if (column == 2 || column == 4) return true;
    const auto* hanger = dynamic_cast<const Hanger*>(ItemOf(row));
    return (column == 5 || column == 6) && hanger != nullptr && IsDesignedHanger(hanger->kind);
  }
  // Goes by the column being edited: columns 4 and 5 accept digits only, column 6 passes through
  // YesNoChar, and the tag accepts any character.
  int FilterChar(int character) override {
    const int column = currentColumn;
    if (column == 4 || column == 5) return std::isdigit(character) != 0 ? character : 0;
    if (column == 6) return YesNoChar(character);
    return character;
  }
  // The item must be a Hanger. Each case returns true only when the stored value changed, and
  // parse failures throw.
  bool StoreItemCell(DataItem& item, int column) override {
    auto& hanger = static_cast<Hanger&>(item);
    switch (column) {
      case 2: {
        // Trailing spaces are removed before the length check, so padding left in the edit field
        // neither counts against kHangerTagLength nor makes an unchanged tag look new. Leading
        // spaces are kept.
        std::string tag = g_EditFieldText;
        while (!tag.empty() && tag.back() == ' ') tag.pop_back();
        if (tag.size() > kHangerTagLength) ThrowFieldError("Tag", "is too long");
        if (tag == hanger.tag) return false;
        hanger.tag = tag;
        return true;
      }
      case 4: {
        // Reading a value equal to the stored count returns false, so no change is recorded for
        // it.
        const std::int32_t number = ParseNumberOfHangers("Number of Hangers");
        if (number == hanger.numberOfHangers) return false;
        hanger.numberOfHangers = number;
        return true;
      }
      case 5: {
        const std::int32_t variation = ParseLoadVariation();
        if (variation == hanger.maximumLoadVariation) return false;
        hanger.maximumLoadVariation = variation;
        return true;
      }
      case 6: {
        bool flag = false;
        // A nonzero result from the yes/no parse throws. The flag is then stored as 1 or 0 and
        // compared in that form with the stored byte.
        if (ParseFieldYesNo(flag) != 0) ThrowInvalidField("Short Range");
        const std::uint8_t shortRange = flag ? 1 : 0;
        if (shortRange == hanger.shortRange) return false;
        hanger.shortRange = shortRange;
        return true;
      }
      default: return false;
    }
  }
};

// Ten columns with no group. The lengths given when it is opened limit the tag, count, variation
// and short range cells.
HangersList& TheHangersList() {
  static HangersList list(
      DataType::Hanger, RowListKind::Hangers, "Hangers", "Hanger",
      {{Heading("Node"), Heading("Tag"), Heading("Type"), Heading("No", "of"), Heading("Load", "var%"),
        Heading("Short", "range"), HeadingUnit("Spring rate", kUnitStiffness), HeadingUnit("Load", kUnitForce),
        Heading("Load", "Type"), Heading("CNode")},
       0, 0, "", {}},
      PrintHangersDetails);
  return list;
}

// A single Node column, because a threaded joint carries nothing else to show.
OtherSupportList& TheThreadedJointsList() {
  static OtherSupportList list(DataType::ThreadedJoint, RowListKind::ThreadedJoints, "Threaded Joints",
                               "Threaded joint", {{Heading("Node")}, 0, 0, "", {}}, PrintThreadedJoints);
  return list;
}

// --- generic supports ------------------------------------------------------------------------

std::string GenericUnitsText(std::int32_t index, int line) {
  // Gives the units of matrix row index's terms from the diagonal on. Rows 1 to 3 mix
  // translational stiffness with the support's group B unit, and rows 4 to 6 are rotational. Any
  // line outside 1 to 5 falls to the K66 text.
  const std::string stiffness = UnitLabel(kUnitStiffness), rotational = UnitLabel(kUnitRotStiffness);
  const std::string b = GroupBUnitLabel(index);
  switch (line) {
    case 1: return "K11/K12/K13 = " + stiffness + "; K14/K15/K16 = " + b;
    case 2: return "K22/K23 = " + stiffness + "; K24/K25/K26 = " + b;
    case 3: return "K33 = " + stiffness + "; K34/K35/K36 = " + b;
    case 4: return "K44/K45/K46 = " + rotational;
    case 5: return "K55/K56 = " + rotational;
    default: return "K66 = " + rotational;
  }
}

class GenericSupportsList : public OtherSupportList {
 public:
  // Columns 3 to 8 hold matrix columns 1 to 6 under "6x6 Stiffness"; six lines per row give one
  // display line per matrix row.
  GenericSupportsList()
      : OtherSupportList(DataType::GenericSupport, RowListKind::GenericSupports, "Generic Supports", "Generic support",
                         {{Heading("Node"), Heading("Tag"), Heading("", "1"), Heading("", "2"), Heading("", "3"),
                           Heading("", "4"), Heading("", "5"), Heading("", "6"), Heading("Units")},
                          3, 8, "6x6 Stiffness"},
                         PrintGenericSupportsDetails) {
    linesPerRow = 6;
  }
  // Maps the list row to its layout row and gives empty text when LayoutRowOf returns 0. Before
  // any text is built, the support's group B unit index is checked and repaired.
  std::string CellText(int row, int column, int line) override {
    const int layoutRow = LayoutRowOf(row);
    if (layoutRow == 0) return {};
    // Writable because RepairUnit may rewrite groupBUnitIndex while the cell is only being read.
    auto& support = const_cast<GenericSupport&>(ItemOfRow<GenericSupport>(layoutRow));
    RepairUnit(support, layoutRow);
    const int i = line + 1;
    // The node and tag appear only on the first of the six lines.
    if (column == 1) return line == 0 ? NodeOf(layoutRow) : "";
    if (column == 2) return line == 0 ? support.tag : "";
    if (column == 9) return GenericUnitsText(support.groupBUnitIndex, i);
    const int j = column - 2;
    if (j < i || j > 6) return {};
    return FormatGenericSupportTerm(support, i, j);
  }

 private:
  // The dialog never stores such an index; a damaged or foreign file can.
  static void RepairUnit(GenericSupport& support, int layoutRow) {
    // An index from 0 to kGroupBUnitLast passes untouched, which is every case after the first
    // repair.
    if (support.groupBUnitIndex >= 0 && support.groupBUnitIndex <= kGroupBUnitLast) return;
    // Asks with yes as the default. Whatever the answer, the index becomes 0 and the model is
    // marked modified. On no, a close message is queued for the main window.
    const bool yes = MessageBoxDialog(MainFrame().window,
                                      "Rotational stiffness units for Generic Support at node " + NodeOf(layoutRow) +
                                          " is invalid. Do you want to fix it to lb/deg?",
                                      IDYES);
    support.groupBUnitIndex = 0;
    TheModel().modified = true;
    // PostMessage only queues WM_CLOSE, so this cell's text is still built and returned first.
    if (!yes) PostMessage(MainFrame().window, WM_CLOSE, 0, 0);
  }
};

GenericSupportsList& TheGenericList() {
  static GenericSupportsList list;
  return list;
}

}  // namespace

// --- cells of the lists ------------------------------------------------------------------------

std::string Guide::CellText(int column) const {
  // Column 1 (the node) and any unknown column give empty text. A zero friction or zero gap leaves
  // its cell blank, and the stiffness shows through FormatStiffnessOrRigid.
  switch (column) {
    case 2: return tag;
    case 3: return frictionCoefficient == 0.0f ? "" : FormatFixedWidth(frictionCoefficient, 10, 3);
    case 4: return FormatStiffnessOrRigid(stiffness);
    case 5: return gap == 0.0f ? "" : FormatDisplacementOrNone(gap);
    case 6: return ConnectedText(connectedNode);
    default: return {};
  }
}

// Columns follow the headings of TheLimitStopsList. The limits are formatted even when zero, while
// zero direction components and a zero friction stay blank.
std::string LimitStop::CellText(int column) const {
  switch (column) {
    case 2: return tag;
    case 3: return FormatDisplacementOrNone(lowerLimit);
    case 4: return FormatDisplacementOrNone(upperLimit);
    case 5: return Component8(dirX);
    case 6: return Component8(dirY);
    case 7: return Component8(dirZ);
    case 8: return frictionCoefficient == 0.0f ? "" : FormatFixedWidth(frictionCoefficient, 10, 3);
    case 9: return FormatStiffnessOrRigid(stiffness);
    case 10: return ConnectedText(connectedNode);
    default: return {};
  }
}

// The type text and, in column 5, the unit label both follow rotational. DescribeSkewedRestraint
// and the file output reuse columns 3 and 5.
std::string SkewedRestraint::CellText(int column) const {
  switch (column) {
    case 2: return tag;
    case 3: return rotational != 0 ? "Rotational" : "Translational";
    case 4: return SkewedStiffnessText(*this);
    case 5: return UnitLabel(rotational != 0 ? kUnitRotStiffness : kUnitStiffness);
    case 6: return Component8(dirX);
    case 7: return Component8(dirY);
    case 8: return Component8(dirZ);
    case 9: return ConnectedText(connectedNode);
    default: return {};
  }
}

// Columns follow the snubbers list: tag, stiffness and three components, with zero components
// blank.
std::string Snubber::CellText(int column) const {
  switch (column) {
    case 2: return tag;
    case 3: return FormatStiffnessOrRigid(stiffness);
    case 4: return Component8(dirX);
    case 5: return Component8(dirY);
    case 6: return Component8(dirZ);
    default: return {};
  }
}

// Spherical wins over flatBottom. The pad shows only for flat bottoms; L1 is blank for spheres; L2
// is blank for spheres and flat bottoms; the axis is blank for spheres. A flat-bottom nozzle shows
// its pad and L1 but no L2.
std::string Nozzle::CellText(int column) const {
  const bool sphere = spherical != 0, flat = !sphere && flatBottom != 0;
  switch (column) {
    case 2: return tag;
    case 3: return NozzleVesselTypeText(*this);
    case 4: return flat ? (reinforcingPad != 0 ? "Yes" : "No") : "";
    case 5: return Trimmed(FormatDimension(nozzleOd));
    case 6: return Trimmed(FormatDimension(nozzleThickness));
    case 7: return Trimmed(FormatDimension(vesselOd));
    case 8: return Trimmed(FormatDimension(vesselThickness));
    case 9: return sphere ? "" : NozzleLengthText(l1);
    case 10: return sphere || flat ? "" : NozzleLengthText(l2);
    case 11: return Trimmed(FormatModulus(elasticModulus));
    // Columns 12, 13 and 14 read vesselAxis[0], [1] and [2].
    case 12: case 13: case 14: return sphere ? "" : Component8(vesselAxis[static_cast<std::size_t>(column - 12)]);
    default: return {};
  }
}

// --- guides ---------------------------------------------------------------------------------

TableWindow& GuidesListTable() { return TheGuidesList(); }
// True when the model holds at least one guide row.
bool GuidesListOffered(const Model& model) { return model.lists[RowListKind::Guides].count > 0; }
// Passes itself as the reopen callback and no cell lengths.
void OpenGuidesList() { TheGuidesList().Open(OpenGuidesList, nullptr); }

// Builds one printed line at fixed columns: node at 6, connected node at 12 if any, friction
// ending at 25 if nonzero, stiffness from 29, gap ending at 51.
std::string DescribeGuide(int row) {
  const Guide& guide = ItemOfRow<Guide>(row);
  Line line;
  line.Put(NodeOf(row), 6);
  if (guide.connectedNode != 0) line.Put(NodeNumberText(guide.connectedNode), 12);
  if (guide.frictionCoefficient != 0.0f) line.PutRight(FormatFixedWidth(guide.frictionCoefficient, 10, 3), 25);
  line.Put(FormatStiffnessOrRigid(guide.stiffness), 29);
  line.PutRight(GapText(guide.gap), 51);
  return line.Text();
}

// On the printed page the described line goes after the node. To a file, one cell per field is
// written from the tag on, while the csv headings begin with Node. Friction is written even when
// zero.
void GuideDetailsText(int row) {
  const Guide& guide = ItemOfRow<Guide>(row);
  if (!g_ReportToFile) {
    PutDescribedAfterNode(DescribeGuide(row), NodeOf(row));
    return;
  }
  ReportPutCell(guide.tag);
  ReportPutCell(ConnectedText(guide.connectedNode));
  ReportPutCell(Trimmed(FormatFixedWidth(guide.frictionCoefficient, 10, 3)));
  ReportPutCell(Trimmed(FormatStiffnessOrRigid(guide.stiffness)));
  ReportPutCell(GapText(guide.gap));
}

// The printed headings and unit spans line up with DescribeGuide's columns, for example the
// stiffness unit in columns 29 to 39. One line per guide, and the section is written through
// GuideDetailsText.
void PrintGuidesDetails() {
  KindListPrintTable table(TheGuidesList());
  DetailsRequest request = InitDetailsRequest(
      kDetailsDataRows, static_cast<int>(DataType::Guide), TheGuidesList().title,
      {{"Cnect", 1, 11},
       {"Friction", 1, 18},
       {"Stiffness", 1, 31},
       {"Gap", 1, 48},
       {"Node", 2, 6},
       {"Node", 2, 12},
       {"Coeff.", 2, 20}},
      1, {{kUnitStiffness, 2, 29, 39}, {kUnitDisplacement, 2, 42, 51}}, {}, 1);
  request.putText = GuideDetailsText;
  // Two header rows for file output; the unit labels are read at print time.
  request.csvHeadings = {",,Connected,Friction,Stiffness,Gap",
                         std::string("Node,Tag,Node,Coeff.,") + UnitLabel(kUnitStiffness) + "," +
                             UnitLabel(kUnitDisplacement)};
  PrintKindDetailsSection(TheGuidesList(), table, std::move(request));
}

// --- limit stops ----------------------------------------------------------------------------

TableWindow& LimitStopsListTable() { return TheLimitStopsList(); }
// True when the model holds at least one limit stop row.
bool LimitStopsListOffered(const Model& model) { return model.lists[RowListKind::LimitStops].count > 0; }
void OpenLimitStopsList() { TheLimitStopsList().Open(OpenLimitStopsList, nullptr); }

// Limits are placed from columns 18 and 28; the components, 10 wide, from 37, 46 and 54; friction,
// 8 wide, at 62 only when nonzero; stiffness from 70.
std::string DescribeLimitStop(int row) {
  const LimitStop& stop = ItemOfRow<LimitStop>(row);
  Line line;
  line.Put(NodeOf(row), 6);
  if (stop.connectedNode != 0) line.Put(NodeNumberText(stop.connectedNode), 12);
  line.Put(FormatDisplacementOrNone(stop.lowerLimit), 18);
  line.Put(FormatDisplacementOrNone(stop.upperLimit), 28);
  line.Put(Component10(stop.dirX), 37);
  line.Put(Component10(stop.dirY), 46);
  line.Put(Component10(stop.dirZ), 54);
  if (stop.frictionCoefficient != 0.0f) line.Put(FormatFixedWidth(stop.frictionCoefficient, 8, 3), 62);
  line.Put(FormatStiffnessOrRigid(stop.stiffness), 70);
  return line.Text();
}

// Same split as guides. In the file form all three components and the friction are written as
// formatted numbers, without Component10's blanking of zeros.
void LimitStopDetailsText(int row) {
  const LimitStop& stop = ItemOfRow<LimitStop>(row);
  if (!g_ReportToFile) {
    PutDescribedAfterNode(DescribeLimitStop(row), NodeOf(row));
    return;
  }
  ReportPutCell(stop.tag);
  ReportPutCell(ConnectedText(stop.connectedNode));
  ReportPutCell(Trimmed(FormatDisplacementOrNone(stop.lowerLimit)));
  ReportPutCell(Trimmed(FormatDisplacementOrNone(stop.upperLimit)));
  for (float c : {stop.dirX, stop.dirY, stop.dirZ}) ReportPutCell(Trimmed(FormatFixedWidth(c, 10, 3)));
  ReportPutCell(Trimmed(FormatFixedWidth(stop.frictionCoefficient, 8, 3)));
  ReportPutCell(FormatStiffnessOrRigid(stop.stiffness));
}

// The displacement unit appears under both limits (columns 17 to 25 and 27 to 35) and the
// stiffness unit under columns 70 to 78.
void PrintLimitStopsDetails() {
  KindListPrintTable table(TheLimitStopsList());
  const std::string displacement = UnitLabel(kUnitDisplacement);
  DetailsRequest request = InitDetailsRequest(
      kDetailsDataRows, static_cast<int>(DataType::LimitStop), TheLimitStopsList().title,
      {{"Cnect", 1, 11},
       {"Lower Lmt Upper Lmt", 1, 17},
       {"Direction", 1, 44},
       {"Friction", 1, 61},
       {"Stiffness", 1, 70},
       {"Node", 2, 6},
       {"Node", 2, 12},
       {"X comp", 2, 37},
       {"Y comp", 2, 46},
       {"Z comp", 2, 54},
       {"Coeff.", 2, 62}},
      1, {{kUnitDisplacement, 2, 17, 25}, {kUnitDisplacement, 2, 27, 35}, {kUnitStiffness, 2, 70, 78}}, {}, 1);
  request.putText = LimitStopDetailsText;
  request.csvHeadings = {",,Connected,Lower Limit,Upper Limit,,Direction,,Friction,Stiffness",
                         "Node,Tag, Node," + displacement + "," + displacement + ",Xcomp,Ycomp,Zcomp,Coeff," +
                             UnitLabel(kUnitStiffness)};
  PrintKindDetailsSection(TheLimitStopsList(), table, std::move(request));
}

// --- skewed restraints --------------------------------------------------------------------

TableWindow& SkewedRestraintsListTable() { return TheSkewedList(); }
bool SkewedRestraintsListOffered(const Model& model) { return model.lists[RowListKind::SkewedRestraints].count > 0; }
// The lengths vector is indexed by column, so index 4 limits the stiffness cell. It is static so
// its address stays valid after Open returns.
void OpenSkewedRestraintsList() {
  static const std::vector<int> lengths = {0, 0, 0, 0, kStiffnessCellLength};
  TheSkewedList().Open(OpenSkewedRestraintsList, &lengths);
}

// Type from 13 and stiffness from 29. The unit label is centred in 39 to 49, the components end at
// 58, 67 and 76, and the connected node starts at 79.
std::string DescribeSkewedRestraint(int row) {
  const SkewedRestraint& skewed = ItemOfRow<SkewedRestraint>(row);
  Line line;
  line.Put(NodeOf(row), 6);
  line.Put(skewed.CellText(3), 13);
  line.Put(SkewedStiffnessText(skewed), 29);
  line.PutCentred(skewed.CellText(5), 39, 49);
  line.PutRight(Component10(skewed.dirX), 58);
  line.PutRight(Component10(skewed.dirY), 67);
  line.PutRight(Component10(skewed.dirZ), 76);
  line.Put(ConnectedText(skewed.connectedNode), 79);
  return line.Text();
}

// The file form writes tag, type, stiffness, units, three components and connected node, in the
// order of the csv heading after Node.
void SkewedRestraintDetailsText(int row) {
  if (!g_ReportToFile) {
    PutDescribedAfterNode(DescribeSkewedRestraint(row), NodeOf(row));
    return;
  }
  const SkewedRestraint& skewed = ItemOfRow<SkewedRestraint>(row);
  ReportPutCell(skewed.tag);
  ReportPutCell(skewed.CellText(3));
  ReportPutCell(SkewedStiffnessText(skewed));
  ReportPutCell(skewed.CellText(5));
  for (float c : {skewed.dirX, skewed.dirY, skewed.dirZ}) ReportPutCell(Trimmed(FormatFixedWidth(c, 10, 3)));
  ReportPutCell(ConnectedText(skewed.connectedNode));
}

// One heading line carries every label, with no unit spans, since the units sit in their own
// column.
void PrintSkewedRestraintsDetails() {
  KindListPrintTable table(TheSkewedList());
  DetailsRequest request =
      InitDetailsRequest(kDetailsDataRows, static_cast<int>(DataType::SkewedRestraint), TheSkewedList().title,
                         {{"Node", 1, 6},
                          {"Type", 1, 18},
                          {"Stiffness", 1, 28},
                          {"Units", 1, 42},
                          {"X comp", 1, 54},
                          {"Y comp", 1, 63},
                          {"Z comp", 1, 72},
                          {"CNode", 1, 79}},
                         0, {}, {}, 1);
  request.putText = SkewedRestraintDetailsText;
  request.csvHeadings = {"Node,Tag,Type,Stiffness,Units,X comp,Y comp,Z comp,CNode"};
  PrintKindDetailsSection(TheSkewedList(), table, std::move(request));
}

// --- snubbers ------------------------------------------------------------------------------

TableWindow& SnubbersListTable() { return TheSnubbersList(); }
// True when the model holds at least one snubber row.
bool SnubbersListOffered(const Model& model) { return model.lists[RowListKind::Snubbers].count > 0; }
void OpenSnubbersList() { TheSnubbersList().Open(OpenSnubbersList, nullptr); }

// Stiffness from column 14 and components right-aligned ending at 30, 39 and 48.
std::string DescribeSnubber(int row) {
  const Snubber& snubber = ItemOfRow<Snubber>(row);
  Line line;
  line.Put(NodeOf(row), 6);
  line.Put(FormatStiffnessOrRigid(snubber.stiffness), 14);
  line.PutRight(Component10(snubber.dirX), 30);
  line.PutRight(Component10(snubber.dirY), 39);
  line.PutRight(Component10(snubber.dirZ), 48);
  return line.Text();
}

// Prints the described line after the node, or writes tag, stiffness and three components as file
// cells.
void SnubberDetailsText(int row) {
  if (!g_ReportToFile) {
    PutDescribedAfterNode(DescribeSnubber(row), NodeOf(row));
    return;
  }
  const Snubber& snubber = ItemOfRow<Snubber>(row);
  ReportPutCell(snubber.tag);
  ReportPutCell(FormatStiffnessOrRigid(snubber.stiffness));
  for (float c : {snubber.dirX, snubber.dirY, snubber.dirZ}) ReportPutCell(Trimmed(FormatFixedWidth(c, 10, 3)));
}

// The stiffness unit spans columns 14 to 24 under its heading; one line per snubber.
void PrintSnubbersDetails() {
  KindListPrintTable table(TheSnubbersList());
  DetailsRequest request = InitDetailsRequest(
      kDetailsDataRows, static_cast<int>(DataType::Snubber), TheSnubbersList().title,
      {{"Stiffness", 1, 13},
       {"Direction", 1, 32},
       {"Node", 2, 6},
       {"X comp", 2, 25},
       {"Y comp", 2, 34},
       {"Z comp", 2, 43}},
      1, {{kUnitStiffness, 2, 14, 24}}, {}, 1);
  request.putText = SnubberDetailsText;
  request.csvHeadings = {",,Stiffness,,Direction,,",
                         std::string("Node,Tag,") + UnitLabel(kUnitStiffness) + ",X comp,Y comp,Z comp"};
  PrintKindDetailsSection(TheSnubbersList(), table, std::move(request));
}

// --- generic supports ------------------------------------------------------------------------

TableWindow& GenericSupportsListTable() { return TheGenericList(); }
// True when the model holds at least one generic support row.
bool GenericSupportsListOffered(const Model& model) { return model.lists[RowListKind::GenericSupports].count > 0; }
void OpenGenericSupportsList() { TheGenericList().Open(OpenGenericSupportsList, nullptr); }

namespace {

// The printed column for matrix term j at index j - 1. The headings 1 to 6 use the same columns,
// so each number sits over its terms.
constexpr int kGenericTextColumns[6] = {16, 26, 36, 46, 58, 70};

// Group 'A' is translational stiffness, 'B' the support's chosen unit, and any other group
// rotational stiffness.
std::string GenericUnitOfTerm(const GenericSupport& support, int i, int j) {
  switch (GenericSupportTermGroup(i, j)) {
    case 'A': return UnitLabel(kUnitStiffness);
    case 'B': return GroupBUnitLabel(support.groupBUnitIndex);
    default: return UnitLabel(kUnitRotStiffness);
  }
}

}  // namespace

// Twelve lines: each matrix row's terms from the diagonal on, then their
// unit labels under them.
void GenericSupportDetailsText(int row) {
  // Before each matrix row after the first, the previous line is closed and a new one started, so
  // the six rows take twelve lines counting their unit lines.
  const GenericSupport& support = ItemOfRow<GenericSupport>(row);
  for (int i = 1; i <= 6; ++i) {
    if (i > 1) {
      EndRowDetailsLine();
      ReportNewLine();
    }
    if (g_ReportToFile) {
      // The node cell of the first row comes from the caller, so only later rows add an empty cell
      // under it. The tag goes on the first row only.
      if (i > 1) ReportPutCell("");  // under the node
      ReportPutCell(i == 1 ? support.tag : "");
      // i - 1 empty cells keep each term under its matrix column: row 3 starts with two blanks and
      // then K33.
      for (int j = 1; j < i; ++j) ReportPutCell("");
      for (int j = i; j <= 6; ++j) ReportPutCell(FormatGenericSupportTerm(support, i, j));
      EndRowDetailsLine();
      ReportNewLine();
      // The unit line leaves two empty cells under node and tag, then blanks below the diagonal,
      // matching the term line above it.
      ReportPutCell("");
      ReportPutCell("");
      for (int j = 1; j < i; ++j) ReportPutCell("");
      for (int j = i; j <= 6; ++j) ReportPutCell(GenericUnitOfTerm(support, i, j));
    } else {
      // Empty terms are skipped, which leaves their column blank. The unit labels go on the next
      // line, under the same columns.
      for (int j = i; j <= 6; ++j) {
        const std::string term = FormatGenericSupportTerm(support, i, j);
        if (!term.empty()) ReportPutText(term, kGenericTextColumns[j - 1]);
      }
      ReportNewLine();
      for (int j = i; j <= 6; ++j) {
        const std::string unit = GenericUnitOfTerm(support, i, j);
        if (!unit.empty()) ReportPutText(unit, kGenericTextColumns[j - 1]);
      }
    }
  }
}

void PrintGenericSupportsDetails() {
  KindListPrintTable table(TheGenericList());
  // The group heading is centred near column 35 over the term columns, and the numbers 1 to 6 sit
  // at kGenericTextColumns.
  std::vector<DetailsHeading> headings = {{"6x6 Stiffness", 1, 35}, {"Node", 2, 6}};
  for (int j = 1; j <= 6; ++j) headings.push_back({std::to_string(j), 2, kGenericTextColumns[j - 1]});
  // The 12 matches the twelve lines GenericSupportDetailsText writes per support.
  DetailsRequest request = InitDetailsRequest(kDetailsDataRows, static_cast<int>(DataType::GenericSupport),
                                              TheGenericList().title, std::move(headings), 1, {}, {}, 12);
  request.putText = GenericSupportDetailsText;
  // The second header row numbers the six matrix columns after Node and Tag.
  request.csvHeadings = {",,,,6x6 Stiffness", "Node,Tag, 1,2,3,4,5,6"};
  PrintKindDetailsSection(TheGenericList(), table, std::move(request));
}

// --- nozzles ---------------------------------------------------------------------------------

TableWindow& NozzlesListTable() { return TheNozzlesList(); }
// True when the model holds at least one nozzle row.
bool NozzlesListOffered(const Model& model) { return model.lists[RowListKind::Nozzles].count > 0; }
void OpenNozzlesList() { TheNozzlesList().Open(OpenNozzlesList, nullptr); }
TableWindow& NozzleStiffnessesListTable() { return TheNozzleStiffnessList(); }
void OpenNozzleStiffnessesList() { TheNozzleStiffnessList().Open(OpenNozzleStiffnessesList, nullptr); }

// The stiffness list is offered exactly when the nozzles list is, through the same predicate, and
// it is also registered as an input table view.
void RegisterNozzleStiffnessesList() {
  RegisterListKind("&Nozzle stiffnesses", NozzlesListOffered, OpenNozzleStiffnessesList);
  RegisterInputTableView(TheNozzleStiffnessList());
}

// Spherical comes first, then flat bottom, then cylindrical. The plain form puts the vessel line
// and three stiffness lines apart with '\n'. The csv form joins the same texts with commas on one
// line.
std::string DescribeNozzle(int row, bool csv) {
  const Nozzle& nozzle = ItemOfRow<Nozzle>(row);
  // L1 is computed for every vessel type but used only by the flat-bottom and cylindrical texts.
  const std::string l1 = WithUnit(NozzleLengthText(nozzle.l1), kUnitLength);
  std::string text;
  if (nozzle.spherical != 0) {
    text = "Vessel Type = Spherical";
  } else if (nozzle.flatBottom != 0) {
    text = (csv ? ",Flat bottom = Yes, L = " : "Flat bottom = Yes    L =") + l1 +
           (csv ? ",Reinforcing pad = " : "    Reinforcing pad = ") + (nozzle.reinforcingPad != 0 ? "Yes" : "No");
  } else {
    text = (csv ? ",Vessel Type = Cylindrical,L1 = " : "Vessel Type = Cylindrical L1 =") + l1 +
           (csv ? ",L2 = " : "    L2 = ") + WithUnit(NozzleLengthText(nozzle.l2), kUnitLength);
  }
  // Each stiffness is formatted or Rigid, then trimmed and given its unit; a Rigid text gets no
  // unit.
  const std::string kp = WithUnit(FormatStiffnessOrRigid(nozzle.axialStiffness), kUnitStiffness);
  const std::string kmc = WithUnit(FormatRotStiffnessOrRigid(nozzle.circumferentialStiffness), kUnitRotStiffness);
  const std::string kml = WithUnit(FormatRotStiffnessOrRigid(nozzle.longitudinalStiffness), kUnitRotStiffness);
  if (csv)
    return text + ",Axial stiffness = " + kp + ",Circumferential bending stiffness = " + kmc +
           ",Longitudinal bending stiffness = " + kml;
  // Four lines: the vessel, then axial, circumferential and longitudinal stiffness.
  return text + "\n" + "Axial stiffness =" + kp + "\n" + "Circumferential bending stiffness =" + kmc + "\n" +
         "Longitudinal    bending stiffness =" + kml;
}

// To a file it writes tag, the four dimensions, modulus and three axis components. The description
// in its csv form is written last as one more cell.
void NozzleDetailsText(int row) {
  const Nozzle& nozzle = ItemOfRow<Nozzle>(row);
  if (g_ReportToFile) {
    ReportPutCell(nozzle.tag);
    for (float value : {nozzle.nozzleOd, nozzle.nozzleThickness, nozzle.vesselOd, nozzle.vesselThickness})
      ReportPutCell(Trimmed(FormatDimension(value)));
    ReportPutCell(Trimmed(FormatModulus(nozzle.elasticModulus)));
    for (float c : nozzle.vesselAxis) ReportPutCell(Trimmed(FormatFixedWidth(c, 10, 3)));
    ReportPutCell(DescribeNozzle(row, true));
    return;
  }
  // The numbers end at the right of their unit spans: 20, 29, 38, 47 and 58. The axis components
  // end at 66, 76 and 86 and are skipped for spherical vessels.
  const std::string node = NodeOf(row);
  Line line;
  line.Put(node, 6);
  line.PutRight(Trimmed(FormatDimension(nozzle.nozzleOd)), 20);
  line.PutRight(Trimmed(FormatDimension(nozzle.nozzleThickness)), 29);
  line.PutRight(Trimmed(FormatDimension(nozzle.vesselOd)), 38);
  line.PutRight(Trimmed(FormatDimension(nozzle.vesselThickness)), 47);
  line.PutRight(Trimmed(FormatModulus(nozzle.elasticModulus)), 58);
  if (nozzle.spherical == 0)
    for (int i = 0; i < 3; ++i) line.PutRight(Component10(nozzle.vesselAxis[static_cast<std::size_t>(i)]), 66 + 10 * i);
  PutDescribedAfterNode(line.Text(), node);
  // The vessel and the stiffnesses, a line each, under the nozzle's data.
  const std::string details = DescribeNozzle(row, false);
  // Splits the description at each '\n' and writes every part, from column 13, on a line of its
  // own below the data line.
  std::size_t start = 0;
  while (start != std::string::npos) {
    const std::size_t end = details.find('\n', start);
    Line part;
    // When no '\n' is left, substr with npos takes the rest of the text. start then becomes npos,
    // which ends the loop after the last part.
    part.Put(details.substr(start, end == std::string::npos ? end : end - start), 13);
    ReportNewLine();
    ReportAppendLine(part.Text());
    start = end == std::string::npos ? end : end + 1;
  }
}

// With no nozzles this stays 1. Otherwise it is one data line plus the described lines: the three
// '\n' of the plain form give 2 + 3 = 5.
void PrintNozzlesDetails() {
  KindListPrintTable table(TheNozzlesList());
  // The nozzle's line and its described lines: the most any nozzle takes.
  int linesPerRow = 1;
  // EntryCount counts list entries; LayoutRowOf maps each to the layout row that DescribeNozzle
  // needs.
  for (int index = 1; index <= TheNozzlesList().EntryCount(); ++index) {
    const std::string details = DescribeNozzle(TheNozzlesList().LayoutRowOf(index), false);
    linesPerRow = std::max(linesPerRow, 2 + static_cast<int>(std::count(details.begin(), details.end(), '\n')));
  }
  DetailsRequest request =
      InitDetailsRequest(kDetailsDataRows, static_cast<int>(DataType::Nozzle), TheNozzlesList().title,
                         {{"Nozzl OD Nozl Thk Vessl OD Vesl Thk  Modulus", 1, 13},
                          {"Node", 2, 6},
                          {"X comp", 2, 61},
                          {"Y comp", 2, 71},
                          {"Z comp", 2, 81}},
                         1,
                         {{kUnitDimension, 2, 12, 20},
                          {kUnitDimension, 2, 21, 29},
                          {kUnitDimension, 2, 30, 38},
                          {kUnitDimension, 2, 39, 47},
                          {kUnitModulus, 2, 49, 58}},
                         {}, linesPerRow);
  request.putText = NozzleDetailsText;
  const std::string dimension = UnitLabel(kUnitDimension);
  request.csvHeadings = {",,Nozzle OD,Nozzle Thk, Vessel OD/R, Vessel Thk, Modulus,,Vessel Axis,,",
                         "Node,Tag," + dimension + "," + dimension + "," + dimension + "," + dimension + "," +
                             UnitLabel(kUnitModulus) + ",Xcomp,Ycomp,Zcomp"};
  PrintKindDetailsSection(TheNozzlesList(), table, std::move(request));
  // Follows the nozzle details; it returns at once when a report file is open.
  PrintNozzleStiffnesses();
}

// Printed on the printer only: the text reports carry the stiffnesses in the
// nozzles' own section.
void PrintNozzleStiffnesses() {
  // With a report file open nothing is printed, because the file form already carries the
  // stiffnesses through DescribeNozzle.
  if (g_ReportFileOpen) return;
  KindListPrintTable table(TheNozzleStiffnessList());
  PrintKindSection(TheNozzleStiffnessList(), table);
}

// --- hangers ---------------------------------------------------------------------------------

TableWindow& HangersListTable() { return TheHangersList(); }
bool HangersListOffered(const Model& model) { return model.lists[RowListKind::Hangers].count > 0; }
void OpenHangersList() {
  // Indexed by column: the tag (2) takes kHangerTagLength, the count (4) 3 digits, the variation
  // (5) 2 digits, and short range (6) one character.
  static const std::vector<int> lengths = {0, 0, static_cast<int>(kHangerTagLength), 0, 3, 2, 1};
  TheHangersList().Open(OpenHangersList, &lengths);
}

// User hangers show spring rate, load and load type; rod hangers and constant supports show only
// their count. Other kinds show variation and a Y for short range. A loadType of 1 reads Cold and
// any other value Hot, and a zero load is blank.
std::string DescribeHanger(int row, bool csv) {
  const Hanger& h = ItemOfRow<Hanger>(row);
  const std::string number = std::to_string(h.numberOfHangers);
  const std::string rate = Trimmed(FormatStiffnessOrRigid(h.springRate));
  const std::string load = h.load != 0.0f ? Trimmed(FormatForce(h.load)) : "";
  const std::string temperature = h.loadType == 1 ? "Cold" : "Hot";
  const std::string connected = ConnectedText(h.connectedNode);
  // Every csv form gives nine cells (tag, type, count, variation, range, rate, load, type,
  // connected node), blank where a kind has no value.
  if (csv) {
    // One cell under each heading: variation and range, then rate, load
    // and its type, then the connected node.
    switch (h.kind) {
      case kUserHanger:
        return h.tag + ",User Hanger," + number + ",,," + rate + "," + load + "," + temperature + "," + connected;
      case kRodHanger: return h.tag + ",Rod Hanger," + number + ",,,,,," + connected;
      case kConstantSupport: return h.tag + ",Constant Support," + number + ",,,,,," + connected;
      default:
        return h.tag + "," + HangerKindText(h.kind) + "," + number + "," + std::to_string(h.maximumLoadVariation) + "," +
               (h.shortRange != 0 ? "Y" : "") + ",,,," + connected;
    }
  }
  // Count ends at 40 and type starts at 13. Rate and load end at 60 and 71, load type starts at
  // 74, variation ends at 46, and short range sits at 50.
  Line line;
  line.Put(NodeOf(row), 6);
  line.PutRight(number, 40);
  switch (h.kind) {
    case kUserHanger:
      line.Put("User hanger", 13);
      line.PutRight(rate, 60);
      line.PutRight(load, 71);
      line.Put(temperature, 74);
      break;
    case kRodHanger: line.Put("Rod Hanger", 13); break;
    case kConstantSupport: line.Put("Constant Support", 13); break;
    default:
      line.Put(HangerKindText(h.kind), 13);
      line.PutRight(std::to_string(h.maximumLoadVariation), 46);
      if (h.shortRange != 0) line.Put("Y", 50);
  }
  line.Put(connected, 81);
  return line.Text();
}

// To a file the csv text and a trailing comma are appended straight to g_LineText; on the page the
// line follows the node.
void HangerDetailsText(int row) {
  if (g_ReportToFile)
    g_LineText += DescribeHanger(row, true) + ",";
  else
    PutDescribedAfterNode(DescribeHanger(row, false), NodeOf(row));
}

// The printed headings match DescribeHanger's columns; the stiffness and force units span 54 to 63
// and 64 to 72.
void PrintHangersDetails() {
  KindListPrintTable table(TheHangersList());
  DetailsRequest request =
      InitDetailsRequest(kDetailsDataRows, static_cast<int>(DataType::Hanger), TheHangersList().title,
                         {{"No.  Load  Short SpringRate HangerLoad Load", 1, 37},
                          {"Node", 2, 6},
                          {"Type", 2, 13},
                          {"of  var(%) Range", 2, 37},
                          {"type", 2, 74},
                          {"Cnect", 1, 81},
                          {"Node", 2, 81}},
                         1, {{kUnitStiffness, 2, 54, 63}, {kUnitForce, 2, 64, 72}}, {}, 1);
  request.putText = HangerDetailsText;
  request.csvHeadings = {",,,No.of,Load,Short,SpringRate,HangerLoad,Load,Connected",
                         std::string("Node,Tag, Type,Hangers,var(%),Range,") + UnitLabel(kUnitStiffness) + "," +
                             UnitLabel(kUnitForce) + ",type,Node"};
  PrintKindDetailsSection(TheHangersList(), table, std::move(request));
}

// --- threaded joints ---------------------------------------------------------------------------

TableWindow& ThreadedJointsListTable() { return TheThreadedJointsList(); }
// True when the model holds at least one threaded joint row.
bool ThreadedJointsListOffered(const Model& model) { return model.lists[RowListKind::ThreadedJoints].count > 0; }
void OpenThreadedJointsList() { TheThreadedJointsList().Open(OpenThreadedJointsList, nullptr); }

// No putText is set and only a Node heading is given, so each joint prints as its node alone.
void PrintThreadedJoints() {
  KindListPrintTable table(TheThreadedJointsList());
  DetailsRequest request = InitDetailsRequest(kDetailsDataRows, static_cast<int>(DataType::ThreadedJoint),
                                              TheThreadedJointsList().title, {{"Node", 1, 6}}, 0, {}, {}, 1);
  request.csvHeadings = {"Node"};
  PrintKindDetailsSection(TheThreadedJointsList(), table, std::move(request));
}
