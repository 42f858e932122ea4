// Derived element data (see DerivedElementData.h). The section formulas are
// those of a thick-walled tube: A = pi (ro^2 - ri^2), I = pi (ro^4 - ri^4) / 4
// and the shear form factor 4/3 (ro^3 - ri^3) / ((ro - ri)(ri^2 + ro^2)).
// Contents weigh 0.03609 lb per cubic inch of water times the specific
// gravity.
#include "elements/DerivedElementData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "elements/Bellows.h"
#include "elements/Bend.h"
#include "elements/HydrotestLoad.h"
#include "elements/JacketedBend.h"
#include "elements/JacketedPipe.h"
#include "elements/Reducer.h"
#include "elements/RigidElement.h"
#include "elements/SlipJoint.h"
#include "elements/Valve.h"
#include "kindbase/LoadCaseKinds.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "properties/JacketClearance.h"
#include "records/FieldRules.h"
#include "records/LoadCaseList.h"
#include "services/Assert.h"
#include "services/LoadCaseTypes.h"
#include "services/Message.h"
#include "services/NumberFormat.h"
#include "services/NumberText.h"
#include "services/ProgramCommands.h"
#include "services/Units.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWaterDensity = 0.03609;  // lb/in3

// Each analysis element keeps the number of the layout row it came from in e.row, and the model's
// row table is indexed by that number.
const LayoutRow& RowOf(const Model& model, const AnalysisElement& e) { return model.row(e.row); }

template <typename Kind>
const Kind* ElementAs(const Model& model, const AnalysisElement& e) {
  // Gives null when the row's element is of another kind, so every caller tests the pointer before
  // reading through it.
  return dynamic_cast<const Kind*>(RowOf(model, e).element.get());
}

const PipeLoad* LoadOf(const Model& model, const AnalysisElement& e) {
  // Load numbers start at 1. A number of 0 or one past the table gives null, and the helpers below
  // then read 0 for temperature and pressure.
  return e.load >= 1 && e.load <= model.pipeLoads.count ? &model.pipeLoads[e.load] : nullptr;
}

// This is the count of operating pairs that the lowest and largest scans below walk, derived from
// the option's thermal load count.
int PairsInUse(const Model& model) { return PipeLoadPairsInUse(model.options.ThermalLoadCount); }

float LoadPressure(const PipeLoad* load, int i) {
  // Pair i is numbered from 1 and stored at i - 1. A row without a load reads a pressure of 0.
  return load != nullptr ? load->operating[static_cast<std::size_t>(i - 1)].pressure : 0.0f;
}

// The jacket's load of a jacketed row, found by name.
const PipeLoad* JacketLoadOf(const Model& model, const AnalysisElement& e) {
  // A row of neither jacketed kind leaves the name unset. A search result of 0 means no load has
  // that name, and the function then gives null.
  std::string name;
  if (const auto* pipe = ElementAs<JacketedPipe>(model, e)) name = pipe->jacketLoad;
  if (const auto* bend = ElementAs<JacketedBend>(model, e)) name = bend->jacketLoad;
  const int found = FindPipeLoadByName(model.pipeLoads, name);
  return found != 0 ? &model.pipeLoads[found] : nullptr;
}

// The failing row is recorded for the caller before the message is thrown as a std::string, which
// CheckAnalysisElements catches and shows.
[[noreturn]] void Refuse(int* errorRow, int row, const std::string& message) {
  if (errorRow != nullptr) *errorRow = row;
  throw message;
}

std::string RowText(int row, const char* rest) {
  char text[96];
  // Text longer than the buffer is cut off by snprintf. The fixed messages passed here are short.
  std::snprintf(text, sizeof text, "Row %d: %s", row, rest);
  return text;
}

// An FRP pipe takes its Poisson's ratio and shear modulus from the moduli of
// its material's temperature rows, which only the Materials table gives (a
// batch file carries six values a row): the material is named, not just
// the row that met it.
std::string FrpModuliRefusal(int row, const Material& material, double hoop, double shear, float temperature) {
  // The wording names both moduli, the hoop modulus alone or the shear modulus alone. The !(x > 0)
  // test also counts a NaN as missing.
  const char* missing = !(hoop > 0.0) && !(shear > 0.0) ? "hoop or shear modulus"
                        : !(hoop > 0.0)                 ? "hoop modulus"
                                                        : "shear modulus";
  return "Row " + std::to_string(row) + ": the FRP material " + material.name + " has no " + missing + " at " +
         ValueWithUnitLabel(FormatTemperature(temperature), kUnitTemperature) +
         ":\nenter its hoop and shear moduli in its temperature table";
}

// The case's temperature and pressure (step 4).
void CaseTemperaturePressure(const Model& model, const AnalysisElement& e, int caseType, float& T, float& P) {
  const float reference = model.options.ReferenceTemperature;
  // Reads operating pair i. The pressure goes through ElementPressure, so a jacket core gets its
  // pressure net of the jacket's.
  auto operating = [&](int i) {
    const PipeLoad* load = LoadOf(model, e);
    T = load != nullptr ? load->operating[static_cast<std::size_t>(i - 1)].temperature : 0.0f;
    P = ElementPressure(model, e, i);
  };
  // The hanger travel steps and the static analysis take T1.
  if (caseType == kCaseIdHangerTravel || caseType == kCaseIdRecalculatingHangerTravel ||
      caseType == kCaseIdStaticAnalysis) {
    operating(1);
    return;
  }
  // The first k whose case id matches picks pair k. For example, OperatingCase(3) reads T3 and P3.
  for (int k = 1; k <= 10; ++k)
    if (caseType == SingleThermalCase(k) || caseType == OperatingCase(k) || caseType == ColdSpringCase(k) ||
        caseType == BuriedCase(k) || caseType == SustainedPressureCase(k)) {
      operating(k);
      return;
    }
  if (caseType == kCaseIdSettlement) {
    T = reference;
    P = 0.0f;
    return;
  }
  if (caseType == kCaseIdHydrotest) {
    T = reference;
    // The pressure comes from the hydrotest load row that covers this element. It is 0 when no
    // such row covers it.
    const auto* hydrotest = e.hydrotestRow != 0
                                ? dynamic_cast<const HydrotestLoad*>(model.row(e.hydrotestRow).element.get())
                                : nullptr;
    P = hydrotest != nullptr ? hydrotest->pressure : 0.0f;
    return;
  }
  if (caseType == kCaseIdEmptyWeight) {
    T = reference;
    P = kExplicitZero;
    return;
  }
  // Any other case must carry an element temperature. It takes the highest temperature and the
  // pressure of largest magnitude over the pairs in use.
  QV_ASSERT(LoadCaseHasElementTemperature(caseType));
  T = ElementMaxTemp(model, e);
  P = ElementMaxPressure(model, e);
}

// A pressure the pipes' rule refuses (FieldRules.h): every road that sets
// one asks the rule, and the run asks it again of what it takes.
std::string PressureRefusal(int row, float pressure) {
  // The formatter's text is shared: each is copied before the next call.
  const double factor = UnitFactor(kUnitPressure);
  const std::string given = ValueWithUnitLabel(FormatSignificant(pressure * factor, 4), kUnitPressure);
  const std::string highest =
      ValueWithUnitLabel(CFormat("%.0f", static_cast<double>(kHighestPipePressure) * factor), kUnitPressure);
  return "Row " + std::to_string(row) + ": the pressure " + given + " is at or above " + highest +
         ", which no pipe holds";
}

// Weight per length gains the metal's density times the tube area only for these kinds (step 12).
// A rigid element, kind 14, is not among them, so it carries no metal term.
bool AddsMetalWeight(int kind) {
  return kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 7 || kind == 9;
}

}  // namespace

// A bend's own wall wins when it is non-zero, and kind 7 takes its jacket wall. Otherwise the
// section's wall is used, or 0 for a section number out of range.
float ElementWallThickness(const Model& model, const AnalysisElement& e) {
  if (e.kind == 4 || e.kind == 5) {
    const Bend* bend = ElementAs<Bend>(model, e);
    if (bend != nullptr && bend->thickness != 0.0f) return bend->thickness;
  }
  if (e.kind == 7) {
    const JacketedBend* bend = ElementAs<JacketedBend>(model, e);
    if (bend != nullptr && bend->jacketThickness != 0.0f) return bend->jacketThickness;
  }
  return e.section >= 1 && e.section <= model.sections.count ? model.sections[e.section].thickness : 0.0f;
}

// Only these bend kinds have a radius. A failed cast or any other kind gives 0.
float ElementBendRadius(const Model& model, const AnalysisElement& e) {
  if (e.kind == 4 || e.kind == 5) {
    const Bend* bend = ElementAs<Bend>(model, e);
    return bend != nullptr ? bend->radius : 0.0f;
  }
  if (e.kind == 7) {
    const JacketedBend* bend = ElementAs<JacketedBend>(model, e);
    return bend != nullptr ? bend->jacketRadius : 0.0f;
  }
  return 0.0f;
}

int ElementBendFlanges(const Model& model, const AnalysisElement& e) {
  if (e.kind != 4 && e.kind != 5 && e.kind != 7) return 0;
  const Bend* bend = ElementAs<Bend>(model, e);
  // A row whose element is not a Bend gives 0 flanges.
  return bend != nullptr ? bend->flangedEnds : 0;
}

// Gives the lowest temperature over the pairs in use, starting from pair 1. Pairs of 150, -20 and
// 70 give -20. A row without a load gives 0.
float ElementMinTemp(const Model& model, const AnalysisElement& e) {
  const PipeLoad* load = LoadOf(model, e);
  if (load == nullptr) return 0.0f;
  float lowest = load->operating[0].temperature;
  for (int i = 2; i <= PairsInUse(model); ++i)
    lowest = std::min(lowest, load->operating[static_cast<std::size_t>(i - 1)].temperature);
  return lowest;
}

float ElementDesignTemp(const Model& model, const AnalysisElement& e) {
  const PipeLoad* load = LoadOf(model, e);
  // A design temperature of 0 counts as unset and falls back to the highest operating temperature.
  if (load != nullptr && load->designTemperature != 0.0f) return load->designTemperature;
  return ElementMaxTemp(model, e);
}

float ElementPressure(const Model& model, const AnalysisElement& e, int i) {
  // Pair i must be within the model's thermal load count, and each pair above 1 asserts that the
  // count reaches it.
  QV_ASSERT(i >= 1 && i <= 10);
  const int count = model.options.ThermalLoadCount;
  if (i == 2) QV_ASSERT(count > 1);
  if (i == 3) QV_ASSERT(count > 2);
  if (i >= 4) QV_ASSERT(count > 3);
  const float own = LoadPressure(LoadOf(model, e), i);
  if (!IsJacketCoreElement(model, e)) return own;
  // The core's pressure is its own minus the jacket load's pressure at the same pair. A core at
  // 300 inside a jacket at 100 gives 200.
  return own - LoadPressure(JacketLoadOf(model, e), i);
}

// The sign of the largest magnitude is kept: pairs of 50 and -80 give -80. On a tie the earlier
// pair is kept.
float ElementMaxPressure(const Model& model, const AnalysisElement& e) {
  float largest = ElementPressure(model, e, 1);
  for (int i = 2; i <= PairsInUse(model); ++i) {
    const float p = ElementPressure(model, e, i);
    if (std::fabs(p) > std::fabs(largest)) largest = p;
  }
  return largest;
}

float ElementDesignPressure(const Model& model, const AnalysisElement& e) {
  const PipeLoad* load = LoadOf(model, e);
  // A design pressure of 0 counts as unset, as with the design temperature.
  if (load != nullptr && load->designPressure != 0.0f)
    return load->designPressure;
  return ElementMaxPressure(model, e);
}

float ElementMidElevation(const Model& model, const AnalysisElement& e) {
  const NodeRecord& a = model.nodes[e.node1];
  const NodeRecord& b = model.nodes[e.node2];
  // ZVertical picks z or y as the vertical axis, and the result is the mean of the two end nodes
  // on that axis.
  return model.options.ZVertical != 0 ? 0.5f * (a.z + b.z) : 0.5f * (a.y + b.y);
}

bool LoadCaseHasElementTemperature(int caseType) {
  // Every case but the ranges, "Empty", the last two hanger design steps and
  // the combination of the seismic directions.
  int i = 0, j = 0;
  // Ids outside 1 to kLastLoadCaseType carry no temperature. ThermalRangeOf fills i and j, which
  // this function does not use.
  if (caseType < 1 || caseType > kLastLoadCaseType || ThermalRangeOf(caseType, i, j)) return false;
  return caseType != kCaseIdEmpty && caseType != kCaseIdDesigningHangers && caseType != kCaseIdHangerColdLoads &&
         caseType != kCaseIdCombiningAccelerations;
}

// Materials, sections and loads are indexed with no range check, so the caller must pass an
// element whose three numbers are non-zero. Each refusal below throws a std::string and writes the
// row through errorRow.
DerivedElementData ComputeRowDerivedData(const Model& model, const AnalysisElement& e, int type, int* errorRow) {
  const LayoutRow& row = RowOf(model, e);
  const Material& M = model.materials[e.material];
  const PipeSection& S = model.sections[e.section];
  const PipeLoad& L = model.pipeLoads[e.load];
  DerivedElementData out;

  // 1 and 2: length, diameter, wall and the kinds' own weights.
  const double length = NodeDistanceDouble(model.nodes, e.node1, e.node2);
  double D = S.outsideDiameter;
  double tw = ElementWallThickness(model, e);
  double w = L.additionalWeight;
  bool rigidWithoutCil = false;
  const ElementData* data = row.element.get();
  // An element of zero length gets 0 per unit length, so lumped weights add nothing instead of
  // dividing by zero.
  const double perLength = length > 0.0 ? 1.0 / length : 0.0;
  // Lumped weights are spread over the length: a 200 lb valve on a 20 in element adds 10 lb/in.
  // Both the kind and the cast must match.
  if (const auto* valve = dynamic_cast<const Valve*>(data); valve && e.kind == 8) w += valve->weight * perLength;
  if (const auto* bellows = dynamic_cast<const Bellows*>(data); bellows && e.kind == 10) w += bellows->weight * perLength;
  if (const auto* slip = dynamic_cast<const SlipJoint*>(data); slip && e.kind == 11) w += slip->weight * perLength;
  // The rigid element replaces the additional weight rather than adding to it. When addCil is 0,
  // step 12 keeps only this weight.
  if (const auto* rigid = dynamic_cast<const RigidElement*>(data); rigid && e.kind == 14) {
    w = rigid->weight * perLength;
    rigidWithoutCil = rigid->addCil == 0;
  }
  if (const auto* reducer = dynamic_cast<const Reducer*>(data); reducer && e.kind == 9) {
    // A reducer takes the mean of its end diameters and of its end walls. Diameters of 10 and 6
    // give D = 8.
    D = 0.5 * (static_cast<double>(reducer->od1) + reducer->od2);
    tw = 0.5 * (static_cast<double>(reducer->thk1) + reducer->thk2);
  }

  // 3: the tube.
  double ro = D / 2.0;
  // The inner radius is taken before the valve scaling, so a valve thickens its wall outward only.
  const double ri = ro - tw;
  const auto* valve = e.kind == 8 ? dynamic_cast<const Valve*>(data) : nullptr;
  if (valve != nullptr) ro = ri + valve->thicknessMultiplier * tw;
  const double A = kPi * (ro * ro - ri * ri);
  const double I = kPi * (std::pow(ro, 4) - std::pow(ri, 4)) / 4.0;
  // With ro 5 and ri 4.5, the cubes differ by 33.875 and the divisor is 0.5 × 45.25 = 22.625. The
  // factor is 1.333333 × 1.497, which is about 1.996.
  const double shear = 1.333333 * (std::pow(ro, 3) - std::pow(ri, 3)) / ((ro - ri) * (ri * ri + ro * ro));

  // 4 to 6: temperature, pressure, moduli and expansion.
  float T = 0.0f, P = 0.0f;
  CaseTemperaturePressure(model, e, type, T, P);
  if (PipePressureRefusal(P)) Refuse(errorRow, e.row, PressureRefusal(e.row, P));
  const float reference = model.options.ReferenceTemperature;
  // The modulus the code takes, whatever the record holds.
  const bool cold = RuledOptions(model.options).UseColdModulus != 0;
  // Expansion cases and the cold-modulus option take the modulus at the reference temperature, and
  // so does piping code 4.
  const bool expansion = (LoadCaseKindOf(type).traits & kCaseExpansion) != 0 || cold;
  float Tm = expansion || model.options.PipingCode == 4 ? reference : T;
  double E = MaterialValueAtTemp(M, Tm);
  // Piping code 6 overrides the choice above with the lower of the element's lowest operating
  // temperature and the reference.
  if (model.options.PipingCode == 6) {
    Tm = std::min(ElementMinTemp(model, e), reference);
    E = MaterialValueAtTemp(M, Tm);
  }
  double nu = MaterialNu(M), G = 0.0;
  if (M.isFrp == 0) {
    // G = E / (2(1 + nu)). For E = 29e6 and nu = 0.3, G is about 11.15e6.
    G = E / 2.0 / (nu + 1.0);
  } else {
    const double hoop = MaterialHoopModulusAtTemp(M, Tm);
    G = MaterialShearModulusAtTemp(M, Tm);
    if (!(hoop > 0.0) || !(G > 0.0)) Refuse(errorRow, e.row, FrpModuliRefusal(e.row, M, hoop, G, Tm));
    // An FRP material's ratio is scaled by E over the hoop modulus. With nu 0.3, E 3e6 and a hoop
    // modulus of 1.5e6, nu becomes 0.6.
    nu = nu * E / hoop;
  }
  // Expansion is read at the case temperature T, not at the modulus temperature Tm.
  const double alpha = MaterialValueAtTemp2(M, T);

  // 7 to 11: insulation, lining, the jacket's annulus and the contents.
  const HydrotestLoad* hydrotest =
      e.hydrotestRow != 0 ? dynamic_cast<const HydrotestLoad*>(model.row(e.hydrotestRow).element.get()) : nullptr;
  const bool hydrotestCase = type == kCaseIdHydrotest;
  const double insulated = D + 2.0 * S.insulationThickness;
  // This is the insulation annulus times its density. D 10 with 2 of insulation gives (196 - 100)
  // × pi / 4, about 75.4 square units.
  double Wi = (insulated * insulated - D * D) * S.insulationDensity * kPi / 4.0;
  if (hydrotestCase && hydrotest != nullptr && hydrotest->excludeInsulation != 0) Wi = 0.0;
  // r is the bore inside the lining, and the lining's weight in step 12 uses the annulus between
  // ri and r.
  const double r = ri - S.liningThickness;
  if (r < 0.0) Refuse(errorRow, e.row, RowText(e.row, "Lining thickness > internal radius"));
  double Ai = kPi * r * r;
  if (e.kind == 6 || e.kind == 7) {
    // The core section is found by the row's section name. No match, a result of 0, keeps the bare
    // bore area.
    const int core = FindSectionByName(model.sections, row.section);
    if (core != 0) {
      const PipeSection& C = model.sections[core];
      const float wall = static_cast<float>(tw);
      const std::string refusal = JacketWallRefusal(e.row, S, wall, C);
      if (!refusal.empty()) Refuse(errorRow, e.row, refusal);
      // The annulus of the rule's own diameters: a core that fits leaves
      // none below 0.
      const double bore = JacketBore(S, wall), Dc = InsulatedCoreDiameter(C);
      // For a jacket, the contents fill the annulus between the jacket bore and the insulated
      // core.
      Ai = kPi * (bore * bore - Dc * Dc) / 4.0;
    }
  }
  if (Ai < 0.0) Refuse(errorRow, e.row, RowText(e.row, "Internal area is negative"));
  // The hydrotest case takes the specific gravity of the covering test row when there is one, and
  // the load's otherwise.
  const double sg = hydrotestCase && hydrotest != nullptr ? hydrotest->specificGravity : L.specificGravity;
  // The Empty weight case drops the contents. Otherwise a specific gravity of 1 in a 10 in bore
  // (78.54 square in) gives about 2.83 lb/in.
  const double Wc = type == kCaseIdEmptyWeight ? 0.0 : sg * Ai * kWaterDensity;

  // 12: weight per length.
  double weight = w + Wc + kPi * (ri * ri - r * r) * S.liningDensity + Wi;
  // A rigid element with addCil at 0 drops the contents, lining and insulation, keeping only its
  // own weight.
  if (rigidWithoutCil) weight = w;
  // A valve scales its insulation weight. A multiplier of 1.75 adds 0.75 Wi more, and a multiplier
  // of 1 adds nothing.
  if (valve != nullptr) weight += (valve->insulationWeightMultiplier - 1.0) * Wi;
  if (AddsMetalWeight(e.kind)) weight += M.density * A;

  // Everything is worked out in double and stored as float.
  out.length = static_cast<float>(length);
  out.outsideDiameter = static_cast<float>(D);
  out.wallThickness = static_cast<float>(tw);
  out.area = static_cast<float>(A);
  out.inertia = static_cast<float>(I);
  out.shearFormFactor = static_cast<float>(shear);
  out.modulus = static_cast<float>(E);
  out.shearModulus = static_cast<float>(G);
  out.poisson = static_cast<float>(nu);
  out.expansion = static_cast<float>(alpha);
  out.weightPerLength = static_cast<float>(weight);
  out.temperature = T;
  out.pressure = P;
  return out;
}

namespace {

// A hydrotest load row acts on the elements of the rows after it: one that
// no element follows would leave the "Hydrotest" case the empty pipe's.
void CheckHydrotestFluidHeld(const Model& model, AnalysisElementList& list) {
  // Case slots are numbered from 1, so the list runs from cases[1] to cases[count].
  const auto first = model.loadCases.cases.begin() + 1, last = first + model.loadCases.count;
  if (std::find(first, last, kCaseIdHydrotest) == last) return;
  // Any element that a hydrotest row covers holds the fluid, and there is nothing to refuse.
  for (int index = 1; index <= list.count; ++index)
    if (list[index].hydrotestRow != 0) return;
  // With no hydrotest row in the list there is no row to point to.
  if (list.hydrotestRow == 0) return;
  list.errorRow = list.hydrotestRow;
  throw "Row " + std::to_string(list.hydrotestRow) +
      ": no element holds the test fluid of the \"Hydrotest\" case.\n"
      "A hydrotest load row acts on the elements of the rows after it, and no element follows this one.";
}

}  // namespace

// Shows the refusal and returns false, or returns true when every case and element passes. The
// list is generated first, then the hydrotest rule is checked, then the derived data is worked out
// for each case with an element temperature.
bool CheckAnalysisElements(const Model& model, HWND owner) {
  // A case of a temperature out of use has no pressure to take: refused
  // here, before the element loop would ask for one.
  if (const std::string refusal = LoadCasesBeyondThermalCountRefusal(model.loadCases, model.options.ThermalLoadCount);
      !refusal.empty()) {
    ShowErrorMessage(owner, refusal);
    return false;
  }
  // The shared element list is filled anew by GenerateAnalysisElements.
  AnalysisElementList& list = TheAnalysisElements();
  try {
    GenerateAnalysisElements(model, list);
    CheckHydrotestFluidHeld(model, list);
    for (int c = 1; c <= model.loadCases.count; ++c) {
      const int type = model.loadCases.cases[static_cast<std::size_t>(c)];
      if (!LoadCaseHasElementTemperature(type)) continue;
      for (int index = 1; index <= list.count; ++index) {
        const AnalysisElement& element = list[index];
        // Elements without a material, section or load, and beam rows, are skipped, since
        // ComputeRowDerivedData indexes these tables without checks.
        if (element.material == 0 || element.section == 0 || element.load == 0 ||
            model.row(element.row).elementType == ElementType::Beam)
          continue;
        // The result is discarded. The call runs only for its refusals.
        ComputeRowDerivedData(model, element, type, &list.errorRow);
      }
    }
  } catch (const std::string& message) {
    // The failing row is selected when one was recorded.
    if (list.errorRow != 0) ProgramCommands().setCurrentLayoutRow(list.errorRow);
    ShowErrorMessage(owner, message);
    return false;
  }
  return true;
}
