// The load-case list rebuilt for what the model holds (see
// ModelLoadCases.h).
#include "model/ModelLoadCases.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "model/Regenerate.h"
#include "model/RowObjects.h"
#include "records/Spectrum.h"
#include "records/StaticSeismic.h"
#include "records/Wind.h"
#include "services/LoadCaseTypes.h"
#include "services/NameTables.h"
#include "services/TableWindowSupport.h"

namespace {

// Scans rows 1 to rowCount, so a model with no rows gives false and row 0 is never looked at.
bool HasRowOf(const Model& model, ElementType element) {
  for (int number = 1; number <= model.rowCount; ++number)
    if (model.row(number).elementType == element) return true;
  return false;
}

bool HasRowOf(const Model& model, DataType data) {
  for (int number = 1; number <= model.rowCount; ++number)
    if (model.row(number).dataType == data) return true;
  return false;
}

// Rows without an item are passed over; the first item reporting a settlement ends the scan with
// true.
bool HasSettlementSet(const Model& model) {
  for (int number = 1; number <= model.rowCount; ++number) {
    const LayoutRow& row = model.row(number);
    if (row.item != nullptr && row.item->HasSettlement()) return true;
  }
  return false;
}

// Why the model leaves out a chosen case: what its load lacks.
std::string LeftOutReason(const Model& model, int id) {
  // Outside code group F the settlement case is left out whatever the rows hold, because
  // LoadCaseInputsOf sets settlement only for that group; the reason therefore names the code
  // rather than the anchors.
  if (id == kCaseIdSettlement)
    return CodeGroupF(model.options.PipingCode) ? "no anchor or nozzle has a settlement displacement"
                                                : "the piping code has no settlement case";
  if (id == kCaseIdHydrotest) return "no row carries a hydrotest load";
  if (id == kCaseIdStaticSeismic) return "the three static seismic accelerations are 0";
  // The position in this table gives the wind's number, counted from 1: kCaseIdWind3 sits at k = 2
  // and reads "wind load 3 is not defined".
  const int winds[4] = {kCaseIdWind, kCaseIdWind2, kCaseIdWind3, kCaseIdWind4};
  for (int k = 0; k < 4; ++k)
    if (id == winds[k])
      return "wind load " + std::to_string(k + 1) + " is not defined: it needs a direction and a " +
             (model.wind.profileIsVelocity != 0 ? "velocity" : "pressure") + " profile";
  if (id == kCaseIdResponseSpectrum) return "no direction of the response spectrum load has a spectrum and a factor";
  if (id == kCaseIdForceSpectrum) return "no row carries a force spectrum load";
  if (id == kCaseIdHarmonic) return "no row carries a harmonic load";
  // With a time varying load row present, the case is held out for its time settings instead, so
  // the two reasons are told apart here.
  if (id == kCaseIdTimeHistory)
    return HasRowOf(model, DataType::TimeVaryingLoad) ? "the time step or the number of time steps is 0"
                                                      : "no row carries a time varying load";
  // Any id not matched above falls through to the cut pipe reason.
  return "no row has a cut pipe";  // the cold spring cases
}

}  // namespace

// Each flag says whether the model holds the load behind a group of cases; the rebuild and
// ChosenCasesLeftOut read the same record.
LoadCaseInputs LoadCaseInputsOf(const Model& model) {
  LoadCaseInputs in;
  in.pipingCode = model.options.PipingCode;
  in.thermalLoadCount = model.options.ThermalLoadCount;
  in.solveThermalCase = model.options.SolveThermalCase != 0;
  in.cutPipe = ModelHasCutPipe(model);
  // Settlement needs both a group F code and an item with a settlement.
  in.settlement = CodeGroupF(model.options.PipingCode) && HasSettlementSet(model);
  in.hydrotest = HasRowOf(model, ElementType::HydrotestLoad);
  in.staticSeismic = HasStaticSeismicLoad(model.seismic);
  for (int k = 0; k < 4; ++k) in.wind[static_cast<std::size_t>(k)] = IsWindDefined(model.wind, k);
  in.responseSpectrum = HasResponseSpectrumLoad(model.spectrumLoad);
  in.forceSpectrum = HasRowOf(model, DataType::ForceSpectrumLoad);
  in.timeHistory = HasTimeHistoryLoads(model);
  in.harmonic = ModelHasHarmonicLoads(model);
  return in;
}

void BuildLoadCases(Model& model) {
  // While table results are shown, the list stays as it is.
  if (TableResultsShown()) return;
  // The items are recounted before the inputs are read, so the rebuild sees current counts.
  RecountModelItems(model);
  RebuildLoadCases(model.loadCases, model.options.ThermalLoadCount, LoadCaseInputsOf(model));
}

std::string LoadCasesLeftOutNotice(const Model& model) {
  const std::vector<int> left = ChosenCasesLeftOut(model.loadCases, LoadCaseInputsOf(model));
  if (left.empty()) return {};
  // The heading is worded by count: one left-out case takes the singular form.
  std::string text = left.size() == 1 ? "A load case chosen was not analyzed, as its load is absent:"
                                      : "Load cases chosen were not analyzed, as their loads are absent:";
  // One line per reason, naming every case it holds out (the cold spring
  // cases of one cut pipe), in the order of their first case.
  std::vector<std::pair<std::string, std::string>> lines;  // reason, names
  for (int id : left) {
    const std::string reason = LeftOutReason(model, id), name = std::string("\"") + LoadCaseTitle(id) + "\"";
    // A linear search over the lines keeps them in the order their first case appears. For
    // example, two cold spring cases held out by one cut pipe share a reason, so the second name
    // is appended to the first line as ', "name"'.
    auto line = std::find_if(lines.begin(), lines.end(), [&reason](const auto& l) { return l.first == reason; });
    if (line == lines.end())
      lines.emplace_back(reason, name);
    else
      line->second += ", " + name;
  }
  for (const auto& [reason, names] : lines) text += "\n" + names + ": " + reason + ".";
  return text + "\nThe cases come back with their loads.";
}
