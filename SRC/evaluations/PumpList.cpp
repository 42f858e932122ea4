// The pumps list and its report section; see PumpList.h.
#include "evaluations/PumpList.h"

#include <algorithm>

#include "evaluations/PumpVocabulary.h"
#include "model/Model.h"
#include "model/Nodes.h"
#include "printing/PrinterReport.h"
#include "printing/ReportOutput.h"
#include "printing/TablePrint.h"
#include "properties/PropertyTables.h"
#include "resultsfile/ResultPrint.h"
#include "services/General.h"
#include "services/NumberText.h"
#include "services/ReportMode.h"
#include "services/TableWindowSupport.h"
#include "services/Units.h"
#include "services/ViewRequests.h"

namespace {

// Heading, PumpCellText and the CSV report all walk columns 1..kColumns.
constexpr int kColumns = 17;
// StoreCell trims the description first and then cuts it to this many characters.
constexpr std::size_t kNameLength = 15;

Model& M() { return TheModel(); }
ModelRecordTable<Pump>& Records() { return M().pumps; }

bool Ansi(const Pump& p) { return EffectivePumpStandard(p) == kPumpAnsiHi962; }
// An exact 0 shows as a blank cell, so a zero axis or centre component is not printed.
std::string Blank0(float value, const std::string& text) { return value == 0.0f ? std::string() : text; }
std::string NodeText(std::int32_t node) { return node == 0 ? std::string() : NodeNumberText(node); }

// Location words apply only to API 610 pumps that have a description and a node.
std::string LocationCell(const Pump& p, std::int32_t node, int which) {
  if (Ansi(p) || p.name.empty() || node == 0) return {};
  return PumpLocationWord(PumpNozzleLocation(p, which));
}

std::string Heading(int column, int line) {
  if (column < 1 || column > kColumns) return {};
  if (line == 0) {
    switch (column) {
      case 2: return "Vert.";
      default: return {};
    }
  }
  switch (column) {
    case 1: return "Description";
    case 2: return "Inline";
    case 3:
    case 5: return "Node";
    case 4:
    case 6: return "Loc";
    case 7: return "X comp";
    case 8: return "Y comp";
    case 9: return "Z comp";
    case 10: return std::string("X ") + UnitLabel(kUnitLength);
    case 11: return std::string("Y ") + UnitLabel(kUnitLength);
    case 12: return std::string("Z ") + UnitLabel(kUnitLength);
    case 13: return "Pump Type";
    case 14: return "Pump Size";
    case 15: return "Pump Material";
    case 16: return "Bolt/Mounting";
    default: return std::string("Temp. ") + UnitLabel(kUnitTemperature);
  }
}

// The group headings above the column headings.
std::string GroupHeading(int column) {
  // Each caption is keyed by the first column of its group; Groups() gives the spans.
  switch (column) {
    case 3: return "Suction";
    case 5: return "Discharge";
    case 7: return "Shaft axis direction";
    case 10: return "Center of pump";
    default: return {};
  }
}

// Highlights the suction node if it is found, otherwise the discharge node, and hides the
// highlight when neither is set or found.
void HighlightPump(int record) {
  const Pump& p = Records()[record];
  for (std::int32_t node : {p.suctionNode, p.dischargeNode}) {
    const int index = node != 0 ? FindNodeIndex(node) : 0;
    if (index > 0) {
      HighlightNode(index);
      return;
    }
  }
  HideHighlight();
}

}  // namespace

// Also used by the CSV report for columns 3..17. The ANSI/HI-only columns (type, size, material,
// temperature) are empty for API 610 pumps.
std::string PumpCellText(const Pump& p, int column) {
  const bool ansi = Ansi(p);
  switch (column) {
    case 1: return p.name;
    case 2: return p.vertical != 0 ? "Y" : "";
    case 3: return NodeText(p.suctionNode);
    case 4: return LocationCell(p, p.suctionNode, 0);
    case 5: return NodeText(p.dischargeNode);
    case 6:
      // ANSI/HI vertical turbine pumps (category 5) store the discharge location as a choice: 0
      // reads "Above", any other value "Below".
      if (ansi && p.category == 5 && p.dischargeNode != 0) return p.dischargeLocation == 0 ? "Above" : "Below";
      return LocationCell(p, p.dischargeNode, 1);
    case 7:
    case 8:
    case 9: {
      const float v = p.shaftAxis[static_cast<std::size_t>(column - 7)];
      return Blank0(v, FormatFixedWidth(v, 8, 3));
    }
    case 10:
    case 11:
    case 12: {
      const float v = p.centre[static_cast<std::size_t>(column - 10)];
      return Blank0(v, FormatLength(v));
    }
    case 13: return ansi ? PumpListEntry(PumpCategoryShortNames(), p.category) : "";
    case 14: return ansi ? PumpListEntry(PumpSizeNames(p.category), p.size) : "";
    case 15: return ansi ? PumpListEntry(PumpMaterialShortNames(), p.materialGroup) : "";
    case 16: return PumpBoltOrMountingText(p);
    case 17: return ansi ? std::string(FormatTemperature(p.temperature)) : "";
    default: return {};
  }
}

PumpsTable& ThePumpsTable() {
  static PumpsTable table;
  return table;
}

ModelRecordTable<Pump>& PumpsTable::ModelRecords() { return Records(); }
std::string PumpsTable::RecordKey(int record) { return BeamRecordAt(Records(), record).name; }
// The base class makes room for the row first; the new record then gets default values.
void PumpsTable::InsertRecord(int row) {
  UnnamedRecordList::InsertRecord(row);
  InitPumpRecord(Records()[row]);
}
void PumpsTable::ClearRecord(int row) { InitPumpRecord(BeamRecordAt(Records(), row)); }
// Takes the record just past the last; it is initialised only when it has no name, so a named
// record there is kept, and the count then grows to include it.
void PumpsTable::AppendEntryRecord() {
  Pump& p = BeamRecordAt(Records(), Records().count + 1);
  if (p.name.empty()) InitPumpRecord(p);
  ++Records().count;
}
int PumpsTable::RunDialog(int record, SnapshotToken token) { return PumpDialog(frame, record, token); }
BeamRecordTable::RecordHighlighter PumpsTable::Highlighter() { return HighlightPump; }

// The description is the only required field.
void PumpsTable::CheckRequired(int row) {
  if (BeamRecordAt(Records(), row).name.empty()) TableFieldRequired("Description", 1);
}

// Each column is as wide as the wider of its two heading lines and every cell text, and no
// narrower than "MMMMMMMMMM" for the description or "9999" for the rest.
void PumpsTable::DefineColumns() {
  HDC dc = Dc();
  for (int c = 1; c <= kColumns; ++c) {
    int width = std::max(DcTextWidth(dc, Heading(c, 0)), DcTextWidth(dc, Heading(c, 1)));
    for (int r = 1; r <= Records().count; ++r) width = std::max(width, DcTextWidth(dc, PumpCellText(Records()[r], c)));
    // A group's caption fits over its columns.
    if (c == 4 || c == 6) width = std::max(width, DcTextWidth(dc, GroupHeading(c - 1) + "  ") - widths[static_cast<std::size_t>(c - 1)]);
    widths[static_cast<std::size_t>(c)] = std::max(width, DcTextWidth(dc, c == 1 ? "MMMMMMMMMM" : "9999"));
  }
}

// The group headings are painted over their columns; the first heading
// line holds only "Vert.".
std::string PumpsTable::HeadingText(int column, int line) { return Heading(column, line); }

namespace {

// Spans: Suction over 3–4, Discharge over 5–6, shaft axis over 7–9, centre over 10–12.
std::vector<HeadingGroup> Groups() {
  std::vector<HeadingGroup> groups;
  for (const auto& [first, last] : {std::pair{3, 4}, std::pair{5, 6}, std::pair{7, 9}, std::pair{10, 12}})
    groups.push_back({first, last, GroupHeading(first)});
  return groups;
}

}  // namespace

void PumpsTable::PaintExtra() { PaintHeadingGroups(*this, Groups()); }
// The ordinary rule is drawn only when DrawGroupColumnRule does not take the column.
void PumpsTable::DrawColumnRule(int column) {
  if (!DrawGroupColumnRule(*this, Groups(), column)) BeamRecordTable::DrawColumnRule(column);
}
std::string PumpsTable::CellText(int row, int column, int) { return PumpCellText(BeamRecordAt(Records(), row), column); }
// Columns 1 to 12 accept editing, none while results are shown; StoreCell keeps only column 1.
bool PumpsTable::IsCellEditable(int, int column) { return !TableResultsShown() && column >= 1 && column <= 12; }

void PumpsTable::StoreCell() {
  const int row = currentRow;
  const std::string text = g_EditFieldText;
  if (currentColumn != 1) return;  // the other columns are changed through the dialog
  // Returning false leaves the record untouched when the trimmed, cut name equals the old one; an
  // empty name throws its message instead of being stored. For example "  Feed pump  " is stored
  // as "Feed pump".
  RunEdit(frame, [&]() -> bool {
    Pump& p = BeamRecordAt(Records(), row);
    std::string name = text;
    TrimBlanks(name);
    name = name.substr(0, kNameLength);
    if (name == p.name) return false;
    if (name.empty()) throw std::string("Description is required");
    p.name = name;
    return true;
  }, EditMessage::GoesOn, EditRefusal::Thrown);
  // The row is redrawn even when the name did not change.
  TableDrawRow(*this, row);
}

void OpenPumpsTable() {
  PumpsTable& table = ThePumpsTable();
  // Stops when binding fails.
  if (!BindRecordList(table, kColumns, {0, 15, 1, 8, 4, 8, 4, 12, 12, 12, 12, 12, 12}, OpenPumpsTable)) return;
  const int count = Records().count;
  // The current row is kept within 1..count + 1, so the row after the last record can be opened.
  TableOpenAt(table, "Pumps", count, std::clamp(table.currentRow, 1, count + 1), 0);
}

// --- the report section ----------------------------------------------------------------

namespace {

// API 610 vertical kinds read "Vertical inline"; every ANSI/HI pump reads "ANSI/HI" whatever its
// category, and the rest "Horizontal".
const char* TypeWord(const Pump& p) {
  if (PumpIsVerticalKind(p) && !Ansi(p)) return "Vertical inline";
  return Ansi(p) ? "ANSI/HI" : "Horizontal";
}

// False for vertical inline pumps and for ANSI/HI categories 1 and 5; the text and printer reports
// then omit the axis and centre.
bool HasAxisAndCentre(const Pump& p) {
  if (PumpIsVerticalInline(p)) return false;
  return !(Ansi(p) && (p.category == 1 || p.category == 5));
}

// ANSI/HI category 5 gives Above or Below, other ANSI/HI pumps nothing, and API 610 pumps the
// location word of nozzle 1.
std::string DischargeLocationText(const Pump& p) {
  if (Ansi(p) && p.category == 5) return p.dischargeLocation == 0 ? "Above" : "Below";
  return Ansi(p) ? std::string() : PumpLocationWord(PumpNozzleLocation(p, 1));
}

// The text positions match those WriteTextPump uses for each pump's values.
void TextHeading() {
  ReportPutTextCentredLine("Pumps");
  ReportNewLine();
  ReportRule();
  ReportPutText("Suction", 33);
  ReportPutText("Discharge", 43);
  ReportPutText("Shaft axis direction", 58);
  ReportNewLine();
  ReportPutText("Description", 5);
  ReportPutText("Type", 23);
  ReportPutText("Node", 34);
  ReportPutText("Loc", 40);
  ReportPutText("Node", 45);
  ReportPutText("Loc", 51);
  ReportPutText("X comp", 57);
  ReportPutText("Y comp", 65);
  ReportPutText("Z comp", 73);
  ReportNewLine();
  ReportRule();
}

// Writes the main line, then the centre line when HasAxisAndCentre holds, then three ANSI/HI lines
// with type, size, material, temperature and bolt or mounting.
void WriteTextPump(const Pump& p) {
  ReportPutText(p.name, 4);
  ReportPutText(TypeWord(p), 18);
  ReportPutText(NodeText(p.suctionNode), 34);
  if (!Ansi(p)) ReportPutText(PumpLocationWord(PumpNozzleLocation(p, 0)), 40);
  ReportPutText(NodeText(p.dischargeNode), 45);
  ReportPutText(DischargeLocationText(p), 51);
  if (HasAxisAndCentre(p))
    for (int i = 0; i < 3; ++i)
      ReportPutTextRight(FormatFixedWidth(p.shaftAxis[static_cast<std::size_t>(i)], 8, 3), 63 + 8 * i);
  ReportNewLine();
  if (HasAxisAndCentre(p)) {
    ReportPutText("Location of center:", 4);
    const char* const names[3] = {"X =", "Y =", "Z ="};
    for (int i = 0; i < 3; ++i) {
      ReportPutText(names[i], 24 + 15 * i);
      ReportPutText(FormatLength(p.centre[static_cast<std::size_t>(i)]), 28 + 15 * i);
    }
    ReportPutText(UnitLabel(kUnitLength), 69);
    ReportNewLine();
  }
  if (Ansi(p)) {
    ReportPutText("Pump Type:", 4);
    ReportPutText(PumpListEntry(PumpCategoryNames(), p.category), 15);
    ReportNewLine();
    ReportPutText("Pump Size", 4);
    ReportPutText(PumpListEntry(PumpSizeNames(p.category), p.size), 15);
    ReportPutText("Pump Material:", 34);
    ReportPutText(PumpListEntry(PumpMaterialShortNames(), p.materialGroup), 49);
    ReportNewLine();
    ReportPutText("Pump Temp:", 4);
    ReportPutText(std::string(FormatTemperature(p.temperature)) + " " + UnitLabel(kUnitTemperature), 15);
    ReportPutText("Bolt/Mounting:", 34);
    ReportPutText(PumpBoltOrMountingText(p), 49);
    ReportNewLine();
  }
}

// Each row takes the description and TypeWord for its first two fields and PumpCellText for
// columns 3..17, giving the fifteen fields named after Type in the heading.
void WriteCsv() {
  ReportAppendLine("Pumps");
  ReportNewLine();
  ReportAppendLine(",,Suction,,Discharge,,Shaft axis direction,,,");
  ReportNewLine();
  g_LineText = "Description,Type,Node,Loc,Node,Loc,X comp,Y comp,Z comp,";
  for (const char* axis : {"X ", "Y ", "Z "}) g_LineText += std::string(axis) + UnitLabel(kUnitLength) + ",";
  g_LineText += "Pump Type,Pump Size,Pump Material,Bolt Size / Mounting,Temp. ";
  g_LineText += UnitLabel(kUnitTemperature);
  ReportAppendLine(g_LineText);
  ReportNewLine();
  for (int r = 1; r <= Records().count; ++r) {
    const Pump& p = Records()[r];
    // Cells build up in g_LineText, so it is cleared for each pump and its last character dropped
    // before the row is appended.
    g_LineText.clear();
    ReportPutCell(p.name);
    ReportPutCell(TypeWord(p));
    for (int c = 3; c <= kColumns; ++c) ReportPutCell(PumpCellText(p, c));
    ReportAppendLine(g_LineText.substr(0, g_LineText.size() - 1));
    ReportNewLine();
  }
}

// A heading bar, then one line with type, nodes, locations and shaft axis, a centre line with bolt
// or mounting when the pump has a centre, and a line with the ANSI/HI data.
void PrintPumpOnPrinter(const Pump& p) {
  PrinterHeadingBar("Pump: " + p.name);
  PrinterNewLine();
  std::string line = std::string("Type = ") + TypeWord(p) + " Suct. Node: " + NodeText(p.suctionNode);
  if (!Ansi(p)) line += " Suct. Loc: " + PumpLocationWord(PumpNozzleLocation(p, 0));
  line += " Disc. Node: " + NodeText(p.dischargeNode);
  const std::string discharge = DischargeLocationText(p);
  if (!discharge.empty()) line += " Disc. Loc: " + discharge;
  if (HasAxisAndCentre(p)) {
    line += " Shaft axis direction:";
    for (float v : p.shaftAxis) line += std::string(" ") + FormatFixedWidthTrim(v, 8, 3);
  }
  PrinterTextLeft(line);
  PrinterNewLine();
  if (HasAxisAndCentre(p)) {
    line = "Location of center: ";
    for (float v : p.centre) line += std::string(FormatLength(v)) + " ";
    line += UnitLabel(kUnitLength);
    const std::string bolt = PumpBoltOrMountingText(p);
    if (!bolt.empty()) line += " Bolt/Mounting: " + bolt;
    PrinterTextLeft(line);
    PrinterNewLine();
  }
  if (Ansi(p)) {
    PrinterTextLeft("Pump Type: " + PumpListEntry(PumpCategoryNames(), p.category) +
                    " Pump Size: " + PumpListEntry(PumpSizeNames(p.category), p.size) +
                    " Pump Material: " + PumpListEntry(PumpMaterialNames(), p.materialGroup) +
                    " Pump Temp: " + FormatTemperature(p.temperature) + " " + UnitLabel(kUnitTemperature));
    PrinterNewLine();
  }
}

}  // namespace

// The printer is used when no report file is open, CSV when the report goes to a file, and the
// paged text report otherwise; an empty pumps list writes nothing.
void WritePumpsReport() {
  if (Records().count == 0) return;
  if (!g_ReportFileOpen) {
    BeginReportSection("Pumps", 0);
    for (int r = 1; r <= Records().count; ++r) {
      // Each pump takes up to eight printer lines, so the page is broken first when fewer remain.
      if (PrinterLinesLeft() < 8) PrinterPageHeading();
      PrintPumpOnPrinter(Records()[r]);
    }
    return;
  }
  if (g_ReportToFile) {
    WriteCsv();
    return;
  }
  if (ReportLinesLeft() < 7) ReportNewPage();
  ReportSetTitle("Pumps");
  for (int r = 1; r <= Records().count; ++r) {
    // The heading repeats for the first pump and after every page break, seen as the line counter
    // being back at the top of the body.
    if (r == 1 || g_ReportLine == kReportBodyLine) TextHeading();
    WriteTextPump(Records()[r]);
    ReportNewLine();
  }
  ReportRule();
}

void PumpsTable::WriteText() { WritePumpsReport(); }
