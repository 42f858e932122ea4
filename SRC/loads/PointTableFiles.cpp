// The point table text import and the comma-separated export; see
// PointTableFiles.h.
#include "loads/PointTableFiles.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "loads/TextLines.h"
#include "model/Model.h"
#include "platform/CommonDialog.h"
#include "platform/FileNames.h"
#include "platform/Windows1252.h"
#include "printing/ReportOutput.h"
#include "services/FileDialogs.h"
#include "services/Message.h"
#include "services/NumberText.h"

namespace {

// True when the line begins with the mark; only the line's letters are lowered before the compare,
// so the mark must be written in lower case (a capital in it never matches). A null mark means one
// table a file: no line ends it.
bool EndsTable(const std::string& line, const char* mark) {
  if (!mark) return false;
  const std::size_t length = std::strlen(mark);
  if (line.size() < length) return false;
  for (std::size_t i = 0; i < length; ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != mark[i]) return false;
  return true;
}

// The data lines of one table up to its end mark or the end of the file.
// `number` counts the lines read so far; true when the end mark ended it.
bool ReadPoints(std::istream& in, int& number, NamedPoints& table, const PointTableTextForm& form) {
  // Keeps each abscissa with the number of the line that gave it, so that a repeat can name the
  // earlier line.
  AbscissaSeen seen;
  std::string line;
  // The number of the line about to be read is passed so that a fault while reading it can name
  // it; `number` is only advanced once the line is in.
  while (ReadTextLine(in, line, number + 1)) {
    ++number;
    if (EndsTable(line, form.endMark)) {
      // An end mark straight after the name line leaves a table with no points, which is a fault
      // of that line.
      if (table.points.empty()) throw TextLineFault(number, line, form.noPoints);
      return true;
    }
    if (IsBlankTextLine(line)) continue;
    std::size_t at = 0;
    double abscissa = 0.0, value = 0.0;
    // Exactly two numbers and nothing after them: "1" and "1 2 3" both fail here.
    if (!NextTextNumber(line, at, abscissa) || !NextTextNumber(line, at, value) || !TextLineEndsAt(line, at))
      throw TextLineFault(number, line, form.invalidValues);
    if (abscissa < 0.0) throw TextLineFault(number, line, form.negativeAbscissa);
    if (form.negativeValue && value < 0.0) throw TextLineFault(number, line, form.negativeValue);
    // What a cell refuses to store, the file may not bring in.
    for (const auto& [read, field] : {std::pair{abscissa, form.abscissaName}, std::pair{value, "Value"}})
      if (const std::string fault = StoredPointValueFault(read, field); !fault.empty())
        throw TextLineFault(number, line, std::string(form.invalidValues) + "\n" + fault);
    // Points hold the values as they would be stored, and the repeat check below uses the stored
    // abscissa, not the text's.
    const FloatPair point{StoredTextValue(abscissa), StoredTextValue(value)};
    // Add answers the line number of an earlier equal abscissa, or 0 when it is new; line numbers
    // start at 1, so 0 is never a real line.
    if (const int earlier = seen.Add(point.x, number); earlier != 0)
      throw TextLineFault(number, line, form.abscissaRepeated + std::to_string(earlier) + " is given again");
    // Sorting times that go back would make another pulse of the one meant.
    if (form.notAscending != nullptr && !table.points.empty() && point.x < table.points.back().x)
      throw TextLineFault(number, line, form.notAscending);
    table.points.push_back(point);
  }
  // The file ended inside this table; false tells the caller that no further table follows.
  if (table.points.empty()) throw std::string(form.noPoints);
  return false;
}

}  // namespace

// Each pass reads one name line and then its points, and it loops only while an end mark closed
// the table. So with an end mark after the last table, the file must still hold another name line,
// or "End of file reached" is thrown. A null end mark gives exactly one table.
std::vector<NamedPoints> ParsePointTablesText(std::istream& in, const PointTableTextForm& form) {
  std::vector<NamedPoints> tables;
  std::string line;
  int number = 0;
  for (;;) {
    if (!ReadTextLine(in, line, number + 1)) throw std::string("End of file reached");
    ++number;
    NamedPoints table;
    table.name = KeptTableName(line);
    if (table.name.empty()) throw std::string(form.noName);
    if (HoldsControlCharacter(table.name)) throw TextLineFault(number, line, kControlCharacterInName);
    // Names are compared exactly, after KeptTableName has kept them.
    for (const NamedPoints& earlier : tables)
      if (earlier.name == table.name)
        throw TextLineFault(number, line, form.nameRepeated + table.name + " is already in the file");
    const bool more = ReadPoints(in, number, table, form);
    tables.push_back(std::move(table));
    if (!more) return tables;
  }
}

bool ReadPointTablesTextFile(HWND owner, const std::string& path, std::size_t row, const PointTableReadForm& form,
                             const std::function<void()>& shown) {
  std::ifstream in(platform::FileSystemPath(path), std::ios::binary);
  if (!in) {
    ShowErrorMessage(owner, "File: " + path + "\nDoes not exist.");
    return false;
  }
  std::vector<NamedPoints> tables;
  try {
    // The whole file is parsed before the model is touched, so a fault leaves the list as it was.
    tables = ParsePointTablesText(in, form.text);
  } catch (const std::string& message) {
    ShowErrorMessage(owner, message);
    return false;
  }
  Model& model = TheModel();
  NamedPointsList& list = form.list(model);
  // Every overwrite question is asked before any table is placed; declining one returns with the
  // list unchanged.
  for (const NamedPoints& table : tables)
    if (FindPointTable(list, table.name) >= 0 && !MessageBoxDialog(owner, form.overwriteQuestion(table.name), IDNO))
      return false;
  // Each table goes where Enter would leave the table window after the one before.
  for (const NamedPoints& table : tables) {
    // Two tables read at row 3: the first is placed where PlacePointTable puts it, and the second
    // is placed from the row after that.
    const std::size_t at = PlacePointTable(list, table.name, row);
    list[at].name = table.name;
    list[at].points = SortedPoints(table.points);
    // Keeps the blank spare record after the last one, so the list stays in the form the table
    // window shows.
    EnsureTrailingBlank(list);
    row = at + 1;
  }
  model.modified = true;
  // The list already holds every table here, so the window repainted by `shown` is the one behind
  // the message.
  if (shown) shown();
  ShowInfoMessage(owner, form.readMessage(tables, path));
  return true;
}

bool ReadPointTablesFromTextFile(HWND owner, std::size_t row, const PointTableReadForm& form,
                                 const std::function<void()>& shown) {
  FilePathQuestion question;
  question.title = form.openTitle;
  question.filter = "Text file (*.txt)\0*.txt\0";
  question.defaultExtension = "txt";
  question.mustExist = false;  // the read names a missing file itself
  const std::string path = AskFilePath(owner, question);
  return !path.empty() && ReadPointTablesTextFile(owner, path, row, form, shown);
}

std::string PointTablesCsvText(const NamedPointsList& list, const PointTableCsvForm& form) {
  std::string text;
  auto line = [&text](const std::string& content) { text += content + "\r\n"; };
  // Only saved tables are written; the spare blank record after them is not.
  for (std::size_t index = 0; index < SavedPointTableCount(list); ++index) {
    const NamedPoints& table = list[index];
    line(form.nameLabel + CsvQuoted(table.name));
    line(form.heading);
    for (const FloatPair& point : table.points) {
      std::string values = FormatG5(point.x);
      values += ",";
      values += FormatG5(point.y);
      line(values);
    }
    // An empty line separates one table from the next.
    line("");
  }
  return text;
}

bool WriteCsvExport(HWND owner, const std::string& text) {
  // The program's text is Windows-1252; the file is written as UTF-8.
  const std::string utf8 = platform::Utf8From1252(text);
  // The file is closed even when the write fell short, and the pointer is cleared so that a closed
  // file is not used again.
  const bool written = std::fwrite(utf8.data(), 1, utf8.size(), g_CsvExportFile) == utf8.size();
  const bool closed = std::fclose(g_CsvExportFile) == 0;
  g_CsvExportFile = nullptr;
  if (!written || !closed) {
    ShowErrorMessage(owner, "Unable to write the comma separated values file.");
    return false;
  }
  return true;
}

bool ExportPointTables(HWND owner, const NamedPointsList& list, const PointTableCsvForm& form,
                       const char* fileName) {
  // The proposed name must be set before the dialog opens, since the dialog takes it from there.
  g_CsvExportDefaultName = fileName;
  if (!ExportCsvDialog(owner)) return false;
  return WriteCsvExport(owner, PointTablesCsvText(list, form));
}
