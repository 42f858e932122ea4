// A model given as batch file text, analysed through the import and the
// analysis driver.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "AnalysisTesting.h"
#include "files/BatchImport.h"
#include "services/Units.h"

namespace analysis_testing {

// The batch file's model read into TheModel(), in its own units, analysed
// with its results at `path`; its results, or the message that refused it.
inline RunResults AnalyseBatchText(const std::string& text, const std::string& path, std::string& refusal) {
  std::istringstream input(text);
  Model& model = TheModel();
  std::vector<std::string> log;
  ReadModelBatchFile(input, model, log);
  g_UnitsSettings = UnitsSettings{};  // the file's units, left to the next test else
  model.path = path;
  refusal.clear();
  try {
    return AnalyseAndRead(model);
  } catch (const std::string& message) {
    refusal = message;
    return {};
  }
}

}  // namespace analysis_testing
