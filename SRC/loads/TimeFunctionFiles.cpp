// The time function text import and the comma-separated export: the time
// functions' words for the point table files; see TimeFunctionFiles.h.
#include "loads/TimeFunctionFiles.h"

#include <vector>

#include "loads/PointTableFiles.h"
#include "model/Model.h"

namespace {

// The words, messages and end-of-function marker handed to the shared point table reader.
// Aggregate initialisation fills the members in declaration order, so this order must match
// PointTableTextForm.
const PointTableTextForm kTextForm{"File does not have time function name",
                                   "Invalid time function values",
                                   "Time should be positive",
                                   nullptr,
                                   "The time of line ",
                                   "There are no time function data points",
                                   "Time function ",
                                   "-1.e11",
                                   "Time",
                                   "Times must ascend"};

// Given to the read form so that the shared reader finds the list to fill in whatever model it is
// editing.
NamedPointsList& Functions(Model& model) { return model.timeFunctions; }

std::string OverwriteQuestion(const std::string& name) {
  return "The time function in the file:  \"" + name +
         "\"  is already defined.\nDo you want to overwrite the time function ?";
}

// Names only the path. The functions that were read are not listed in the message.
std::string ReadMessage(const std::vector<NamedPoints>&, const std::string& path) {
  return "Time function was read from file: " + path;
}

const PointTableReadForm kReadForm{kTextForm, "Read Time function from a Text File", Functions, OverwriteQuestion,
                                   ReadMessage};

// The CSV lines written for each function: its name prefix, then the column headings.
const PointTableCsvForm kCsvForm{"Time function = ,", "Time(Sec),Value"};

}  // namespace

// Everything specific to time functions comes from kReadForm; the row and the callback pass
// straight through.
bool ReadTimeFunctionsFromTextFile(HWND owner, std::size_t row, const std::function<void()>& shown) {
  return ReadPointTablesFromTextFile(owner, row, kReadForm, shown);
}

bool ExportTimeFunctions(HWND owner) {
  return ExportPointTables(owner, TheModel().timeFunctions, kCsvForm, "TimeFunctions.csv");
}
