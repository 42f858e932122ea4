// The effective code settings, code groups, range factors and refusals;
// see CodeSettings.h.
#include "codes/CodeSettings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "records/AnalysisOptions.h"

namespace {

// A linear search over a short literal list, used by the code-group tests below.
bool InCodes(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

CodeSettings EffectiveCodeSettings(const AnalysisOptions& stored) {
  // What the code forces or bounds is in force whatever the record holds.
  const AnalysisOptions options = RuledOptions(stored);
  CodeSettings s;
  s.code = options.PipingCode;
  s.serviceLevel = options.ServiceLevel;
  s.designFactorIndex = options.DesignFactorIndex;
  s.z183LocationFactorIndex = options.Z183LocationFactorIndex;
  s.z184ClassLocation = options.Z184ClassLocation;
  // Each stored integer flag becomes a bool, and any nonzero value counts as set.
  s.z184SourService = options.Z184SourService != 0;
  // Only the codes that define the liberal allowable use it.
  s.liberalAllowable = options.LiberalAllowable != 0 && CodeAllowsLiberal(s.code);
  s.includeAxialForce = options.IncludeAxialForce != 0;
  s.useB31J = options.UseB31J != 0;
  s.pressureStressOption = options.PressureStressOption != 0;
  s.pressureCorrection = options.PressureCorrection != 0;
  s.useColdModulus = options.UseColdModulus != 0;
  s.zVertical = options.ZVertical != 0;
  s.referenceTemperature = options.ReferenceTemperature;
  s.peakPressureFactor = options.PeakPressureFactor;
  // The seismic coefficient is taken from the stored occasional load factor.
  s.seismicCoefficient = options.OccasionalLoadFactor;
  s.thermalCycles = options.ThermalCycles;
  s.thermalLoadCount = options.ThermalLoadCount;
  return s;
}

bool IsClass2Or3Code(int code) { return InCodes(code, {9, 10, 11, 101, 201}); }
bool IsClass2Or3Edition2015(int code) { return InCodes(code, {11, 101, 201}); }
bool IsPipelineCode(int code) { return InCodes(code, {4, 6, 22}); }
bool IsTensileStrengthCode(int code) { return InCodes(code, {13, 14, 17, 18, 21}); }

double ExpansionRangeFactor(int code, std::int32_t cycles) {
  // A cycle count below 1 is treated as 1, so the power and the table steps stay defined; 0 cycles
  // gives 1.0 from the table.
  const double n = std::max<std::int32_t>(cycles, 1);
  // Here the count is floored at 100 and the result is not capped. 7000 cycles gives 1.0, and 100
  // cycles gives 70^0.2, about 2.34.
  if (code == kCodeNorwegian1990) return std::pow(7000.0 / std::max(n, 100.0), 0.2);
  if (InCodes(code, {1, 3, 6, 7})) {
    // f = 6 N^-0.2, capped at 1. N = 7000 gives about 1.02, which is capped to 1.0. N = 1,000,000
    // gives about 0.38. The 0.15 floor, which code 6 does not get, is reached only past about
    // 1.0e8 cycles.
    double f = std::min(6.0 * std::pow(n, -0.2), 1.0);
    if (code != 6) f = std::max(f, 0.15);
    return f;
  }
  // Every other code uses a step table: 20,000 cycles gives 0.8, and anything above 700,000 gives
  // 0.3.
  if (n <= 7000) return 1.0;
  if (n <= 14000) return 0.9;
  if (n <= 22000) return 0.8;
  if (n <= 45000) return 0.7;
  if (n <= 100000) return 0.6;
  if (n <= 200000) return 0.5;
  if (n <= 700000) return 0.4;
  return 0.3;
}

double OperatingRangeFactor(std::int32_t cycles) {
  const double n = std::max<std::int32_t>(cycles, 1);
  // The same curve as above with no floor, so 1,000,000 cycles gives about 0.38.
  return std::min(6.0 * std::pow(n, -0.2), 1.0);
}

std::string CodeStressRefusal(const Model& /*model*/, const CodeSettings& /*settings*/, bool /*sustainedPresent*/) {
  // Every code's checks exist, buried pipe's included: nothing is refused.
  return {};
}
