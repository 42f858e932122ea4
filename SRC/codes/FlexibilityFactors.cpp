// The element flexibility factors of one case; see FlexibilityFactors.h.
#include "codes/FlexibilityFactors.h"

#include <cmath>
#include <limits>

#include "codes/B31jFlexibility.h"
#include "codes/BranchConnection.h"
#include "codes/CodeModel.h"
#include "elements/Bend.h"
#include "elements/BendStiffness.h"
#include "elements/DerivedElementData.h"
#include "elements/HydrotestLoad.h"
#include "elements/MiterBend.h"
#include "kindbase/LoadCaseKinds.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "records/LoadCaseList.h"
#include "records/Material.h"
#include "records/PipeLoad.h"
#include "services/LoadCaseTypes.h"

namespace {

// Kinds 4, 5 and 7 are the bends, which take one factor from CaseBendFlexibilityFactor.
bool IsBendKind(int kind) { return kind == 4 || kind == 5 || kind == 7; }
// Only kinds 3 and 6 can take B31J factors at a branch node; kind 9 and every other kind that is
// not a bend keep ElementFlexFactors as constructed.
bool IsStraightPipeKind(int kind) { return kind == 3 || kind == 6; }

bool InTypes(int type, std::initializer_list<int> types) {
  for (int t : types)
    if (t == type) return true;
  return false;
}

// The thermal state i (1 .. 10) whose Ti and Pi a case type takes; 0 for the
// highest operating values, -1 for the reference temperature without
// pressure, -2 for a type without a temperature.
int ThermalStateOf(int caseType) {
  // These types all take the highest operating temperature and pressure over the thermal states in
  // use.
  if (InTypes(caseType, {kCaseIdSustained, kCaseIdStaticSeismic, kCaseIdWind, kCaseIdColdSpringSustained,
                         kCaseIdHangerLoads, kCaseIdRecalculatingHangerLoads, kCaseIdXAcceleration,
                         kCaseIdYAcceleration, kCaseIdZAcceleration, kCaseIdModal, kCaseIdResponseSpectrum,
                         kCaseIdSeismicDisplacement, kCaseIdMissingMass, kCaseIdTimeHistory, kCaseIdHarmonic,
                         kCaseIdForceSpectrum, kCaseIdWind2, kCaseIdWind3, kCaseIdWind4}))
    return 0;
  // The hanger travel steps and the static analysis take T1.
  if (InTypes(caseType, {kCaseIdHangerTravel, kCaseIdRecalculatingHangerTravel, kCaseIdStaticAnalysis})) return 1;
  // The first state whose sustained, thermal, operating, cold spring or buried case id matches
  // wins; for example OperatingCase(3) gives 3.
  for (int i = 1; i <= 10; ++i)
    if (InTypes(caseType, {SustainedPressureCase(i), SingleThermalCase(i), OperatingCase(i), ColdSpringCase(i),
                           BuriedCase(i)}))
      return i;
  // The hydrotest type still takes its pressure from the element's hydrotest row in
  // ElementCaseModulusAndPressure, though its temperature stays the reference one.
  if (caseType == kCaseIdSettlement || caseType == kCaseIdHydrotest || caseType == kCaseIdEmptyWeight) return -1;
  return -2;
}

double HydrotestPressure(const Model& model, const AnalysisElement& e) {
  if (e.hydrotestRow < 1 || e.hydrotestRow > model.rowCount) return 0.0;
  const auto* test = dynamic_cast<const HydrotestLoad*>(model.row(e.hydrotestRow).element.get());
  return test != nullptr ? test->pressure : 0.0;
}

}  // namespace

// Without a section or material the result stays as constructed; a type without a temperature (-2)
// gets OD and T but leaves P and E as constructed.
CaseModulusPressure ElementCaseModulusAndPressure(const CodeModel& cm, int element, int caseType) {
  const AnalysisElement& e = cm.Element(element);
  const Model& model = cm.model;
  CaseModulusPressure out;
  const PipeSection* section = cm.SectionOf(e);
  const Material* material = cm.MaterialOf(e);
  if (section == nullptr || material == nullptr) return out;
  out.OD = section->outsideDiameter;
  out.T = ElementWallThickness(model, e);
  const int state = ThermalStateOf(caseType);
  if (state == -2) return out;
  const double reference = cm.settings.referenceTemperature;
  const int count = model.options.ThermalLoadCount;
  // A load index outside 1 .. count leaves no load, so the temperature stays the reference one and
  // P is not set.
  const PipeLoad* load = e.load >= 1 && e.load <= model.pipeLoads.count ? &model.pipeLoads[e.load] : nullptr;
  double temperature = reference;
  if (state == 0 && load != nullptr) {
    temperature = PipeLoadMaxTemp(*load, count);
    out.P = PipeLoadMaxPressure(*load, count);
  } else if (state >= 1 && load != nullptr && state <= PipeLoadPairsInUse(count)) {
    temperature = load->operating[static_cast<std::size_t>(state - 1)].temperature;
    out.P = load->operating[static_cast<std::size_t>(state - 1)].pressure;
  } else if (caseType == kCaseIdHydrotest) {
    out.P = HydrotestPressure(model, e);
  } else if (caseType == kCaseIdEmptyWeight) {
    out.P = 1.0e-36;
  }
  // The state's temperature only sets the pressure here: the modulus is taken at the reference
  // temperature for expansion cases, for the cold modulus option and for code 4, and for code 6 at
  // the lower of the element's minimum temperature and the reference.
  const bool expansion = cm.settings.useColdModulus || (LoadCaseKindOf(caseType).traits & kCaseExpansion) != 0;
  if (expansion || cm.settings.code == 4) temperature = reference;
  else if (cm.settings.code == 6) temperature = std::min<double>(ElementMinTemp(model, e), reference);
  out.E = MaterialValueAtTemp(*material, static_cast<float>(temperature));
  return out;
}

double CaseBendFlexibilityFactor(const CodeModel& cm, int element, int caseType) {
  const AnalysisElement& e = cm.Element(element);
  const Model& model = cm.model;
  const auto* bend = dynamic_cast<const Bend*>(model.row(e.row).element.get());
  const Material* material = cm.MaterialOf(e);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (bend == nullptr || material == nullptr) return nan;
  // The factor the analysis took: the row's own when it gives one.
  if (bend->flexibilityFactor > 0.0f) return bend->flexibilityFactor;
  const CaseModulusPressure v = ElementCaseModulusAndPressure(cm, element, caseType);
  const double R = ElementBendRadius(model, e);
  // The bore must be positive: OD 4 with T 2 gives OD = 2T and NaN, as does a zero radius.
  if (!(R > 0.0 && v.T > 0.0 && v.OD > 2.0 * v.T)) return nan;
  FlexibilityFactorInput in;
  in.fibreReinforced = material->isFrp != 0;
  in.outsideDiameter = v.OD;
  in.thickness = v.T;
  in.radius = R;
  in.pipingCode = cm.settings.code;
  in.pressure = v.P;
  in.modulus = v.E;
  in.referenceModulus = MaterialValueAtTemp(*material, cm.settings.referenceTemperature);
  // Codes 1 and 7 gate the pressure correction on the modulus at the reference temperature, the
  // others on the case's own; a case that left E at zero makes no correction.
  const bool referenceE = in.pipingCode == 1 || in.pipingCode == 7;
  // A case without a modulus has no pressure correction to make.
  in.pressureCorrection = cm.settings.pressureCorrection && (referenceE ? in.referenceModulus : in.modulus) > 0.0;
  in.flangedEnds = ElementBendFlanges(model, e);
  // A miter spacing is passed only for kind 5 rows that are MiterBends.
  if (const auto* miter = dynamic_cast<const MiterBend*>(bend); miter != nullptr && e.kind == 5)
    in.miterSpacing = miter->spacing;
  return BendFlexibilityFactor(in);
}

ElementFlexFactors ComputeElementFlexibilityFactors(const CodeModel& cm, int element, int caseType) {
  const AnalysisElement& e = cm.Element(element);
  ElementFlexFactors out;
  // Each end at a node with a code branch SIF sets all three factors, branch or run by the
  // element's size there; where both ends have one, end 2's overwrite end 1's.
  if (IsStraightPipeKind(e.kind)) {
    const PipeSection* section = cm.SectionOf(e);
    if (section == nullptr) return out;
    for (int end : {e.node1, e.node2}) {
      const int node = cm.BranchPointOf(end);
      if (!NodeHasCodeBranchSif(cm, node)) continue;
      const FlexibilityFactors k = ElementIsBranchAtNode(cm, node, element, section->outsideDiameter)
                                       ? B31JBranchFlexibilityFactors(cm, node)
                                       : B31JRunFlexibilityFactors(cm, node);
      // k1 is the in-plane factor, k2 the out-of-plane one, whatever the
      // element's own frame.
      out = {k.k1, k.k2, k.k3};
    }
    return out;
  }
  if (IsBendKind(e.kind)) {
    const double k = CaseBendFlexibilityFactor(cm, element, caseType);
    // A bend takes its factor for both bending planes and 1 for the third; a NaN from
    // CaseBendFlexibilityFactor is stored as is.
    out = {k, k, 1.0};
  }
  return out;
}

std::vector<ElementFlexFactors> ComputeAllElementFlexibilityFactors(const CodeModel& cm, int caseType) {
  // Index 0 is unused so that factors[element] lines up with element numbers 1 .. ElementCount.
  std::vector<ElementFlexFactors> factors(static_cast<std::size_t>(cm.ElementCount()) + 1);
  for (int element = 1; element <= cm.ElementCount(); ++element)
    factors[static_cast<std::size_t>(element)] = ComputeElementFlexibilityFactors(cm, element, caseType);
  return factors;
}
