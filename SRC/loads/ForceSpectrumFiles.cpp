// The force spectrum text import and the comma-separated export: the
// force spectra's words for the point table files; see ForceSpectrumFiles.h.
#include "loads/ForceSpectrumFiles.h"

#include <vector>

#include "loads/PointTableFiles.h"
#include "model/Model.h"

namespace {

// The messages and labels the shared point-table reader uses when it checks and reports on a force
// spectrum file, given in the order of PointTableTextForm's fields.
const PointTableTextForm kTextForm{"File does not have force spectrum name",
                                   "Invalid force spectrum values",
                                   "Frequency should be positive",
                                   "Spectrum value should be positive",
                                   "The frequency of line ",
                                   "There are no force spectrum data points",
                                   "Force spectrum ",
                                   nullptr,
                                   "Frequency"};

// Hands the shared reader the model's force spectrum list, where the read spectrum is placed.
NamedPointsList& Spectra(Model& model) { return model.forceSpectra; }

// Built from the name read from the file and shown when that name is already in the list; for the
// name P1 it asks whether "P1" is to be overwritten.
std::string OverwriteQuestion(const std::string& name) {
  return "The force spectrum in the file:  \"" + name +
         "\"  is already defined.\nDo you want to overwrite the force spectrum ?";
}

// Names only the first of the read spectra, so at least one must have been read before this is
// called.
std::string ReadMessage(const std::vector<NamedPoints>& spectra, const std::string& path) {
  return "Force spectrum  \"" + spectra.front().name + "\" was read\nFrom file: " + path;
}

const PointTableReadForm kReadForm{kTextForm, "Read Force Spectrum from a Text File", Spectra, OverwriteQuestion,
                                   ReadMessage};

// The comma-separated export's texts: the label that leads each spectrum and the column heading
// for its points.
const PointTableCsvForm kCsvForm{"Force spectrum = ,", "Frequency(Hz),Spectrum value"};

}  // namespace

bool ReadForceSpectrumFromTextFile(HWND owner, std::size_t row, const std::function<void()>& shown) {
  return ReadPointTablesFromTextFile(owner, row, kReadForm, shown);
}

// Exports every spectrum of the current model; the last argument is the file name the dialog
// proposes.
bool ExportForceSpectra(HWND owner) {
  return ExportPointTables(owner, TheModel().forceSpectra, kCsvForm, "ForceSpectrums.csv");
}
