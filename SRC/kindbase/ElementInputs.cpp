// The element routines' inputs and their checks; see ElementInputs.h.
#include "kindbase/ElementInputs.h"

#include <string>

#include "kindbase/LoadCaseKinds.h"
#include "model/Model.h"
#include "numeric/RunState.h"
#include "records/PipeSection.h"
#include "services/StartupSwitches.h"

namespace {

// When the condition fails, ThrowRowError raises an error that names the row. Checks run in order,
// so the first failure is the one reported.
void Require(bool sound, int row, const char* reason) {
  if (!sound) ThrowRowError(row, reason);
}

// Moduli, area and inertia: every straight pipe and curved element divides by them.
void CheckSectionValues(const AnalysisElementInput& element) {
  const ElementCaseValues& v = element.values;
  // A strict "> 0" also rejects NaN, because a comparison with NaN is false.
  Require(v.modulus > 0.0, element.row, "Modulus of elasticity must be greater than 0");
  Require(v.shearModulus > 0.0, element.row, "Shear modulus must be greater than 0");
  Require(v.area > 0.0, element.row, "Section area must be greater than 0");
  Require(v.inertia > 0.0, element.row, "Section moment of inertia must be greater than 0");
}

// The sections' own rule (records/PipeSection.h): a solid bar is a section,
// and every formula of the analysis and the code checks stays finite at an
// inner radius of 0.
void CheckWall(const AnalysisElementInput& element) {
  const ElementCaseValues& v = element.values;
  Require(v.wallThickness > 0.0, element.row, "Wall thickness must be greater than 0");
  // WallWithinRadius sets the upper bound of the wall against the diameter; the lower bound is the
  // check above.
  Require(WallWithinRadius(v.wallThickness, v.outsideDiameter), element.row, kSectionWallPastRadius);
}

}  // namespace

bool BourdonPressureInCase(const AnalysisOptions& options) {
  // A BourdonEffect of 0 turns the pressure term off. Otherwise BourdonSwitch chooses whether it
  // joins thermal cases or sustained cases.
  if (options.BourdonEffect == 0) return false;
  return BourdonSwitch ? CaseHasThermalLoads() : CaseHasSustainedLoads();
}

CaseLoadSet CurrentCaseLoadSet(const Model& model) {
  const AnalysisOptions& options = model.options;
  CaseLoadSet loads;
  // Each flag comes from the current case's state, so this set is built once per step and shared
  // by assembly and force recovery.
  loads.caseType = CurrentCaseType();
  loads.modal = CaseIsModal();
  loads.sustained = CaseHasSustainedLoads();
  loads.thermal = CaseHasThermalLoads();
  loads.pressure = BourdonPressureInCase(options);
  loads.coldSpring = CaseIncludesColdSpring();
  loads.referenceTemperature = options.ReferenceTemperature;
  loads.zVertical = options.ZVertical != 0;
  if (CaseSetSeismicDirections()) {
    const auto& g = model.seismic.g;
    // Each global g is kept only where its direction is flagged. For example, X and Z flagged with
    // g = {0.2, 0.1, 0.3} gives {0.2, 0, 0.3}.
    loads.seismicG = {g_SeismicDirections.x != 0 ? g[0] : 0.0, g_SeismicDirections.y != 0 ? g[1] : 0.0,
                      g_SeismicDirections.z != 0 ? g[2] : 0.0};
    // A flagged direction with zero g does not count: when every component is zero, seismic stays
    // false.
    loads.seismic = loads.seismicG != Vector3d{};
  }
  return loads;
}

void CheckPipeElementValues(const AnalysisElementInput& element) {
  // Length is checked first, then the section.
  Require(element.values.length > 0.0, element.row, "Element length must be greater than 0");
  CheckSectionValues(element);
  const ElementType kind = element.kind;
  // Only these four kinds get the wall check; any other kind reaching this routine passes on
  // length and section alone.
  const bool stretches = kind == ElementType::Pipe || kind == ElementType::JacketedPipe ||
                         kind == ElementType::Reducer || kind == ElementType::CutPipe;
  if (stretches) CheckWall(element);
}

void CheckBendElementValues(const AnalysisElementInput& element, double radius) {
  // For a bend, the radius is checked before the section, and the wall is always checked.
  Require(radius > 0.0, element.row, "Bend radius must be greater than 0");
  CheckSectionValues(element);
  CheckWall(element);
}
