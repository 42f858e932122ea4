// The nozzle evaluation dialog (see NozzleEvaluationDialog.h).
#include "evaluations/NozzleEvaluationDialog.h"

#include <vector>

#include "evaluations/EvaluationInputLimits.h"
#include "evaluations/NozzleEvaluationLoads.h"
#include "evaluations/NozzleEvaluationWrc537.h"

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Window.h"
#include "services/DialogHelper.h"
#include "services/General.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ProgramCommands.h"
#include "services/ProgramContext.h"
#include "services/Units.h"
#include "services/WindowUtilities.h"

namespace {

// The control ids of the analysis and load case combo boxes, the shell-shape radio pair and the
// load case label. Field rows use ids from 1301 upward, their labels ids from 1501 and their unit
// texts ids from 1601, all at the same offset from the row's field id.
constexpr int kAnalysisCombo = 1201;
constexpr int kLoadCaseCombo = 1202;
constexpr int kSphereRadio = 1401, kCylinderRadio = 1402;
constexpr int kLoadCaseLabel = 1163;

// How a value is read and held.
enum class Kind { Dimension, Stress, Force, Moment, Factor };

// One row of a layout: the field, its record member, its label(s), the
// names in its messages, the least value (a negative bound: any value),
// and whether an empty field is refused.
struct DialogField {
  // The edit control's id, which is also the base for the row's label (item - 1301 + 1501) and
  // unit (item - 1301 + 1601).
  int item;
  // The NozzleEvaluation member this row is read into by Read and formatted from by Layout, so one
  // table drives both directions.
  float NozzleEvaluation::*member;
  // Selects the parser, the formatter and the unit through ParseField, Format and UnitOf.
  Kind kind;
  const char* sphereLabel;
  // When null, Label shows sphereLabel for both shell shapes.
  const char* cylinderLabel;
  // When null, RequiredName and InvalidName fall back to the label shown for the current shape.
  const char* requiredName;
  const char* invalidName;
  // Refusal accepts a value when value >= least. A least of exactly kAny turns the check off, and
  // Factor rows skip this check entirely.
  float least;
  // When false, an empty field reads as 0 and is then checked like any typed value.
  bool required;
  const char* belowLeast;  // the whole message when below the least value; null: the invalid one
};

// Twelve rows, ids 1301–1312, built on the first call as a function-local static and shared by
// reference afterwards.
const std::vector<DialogField>& EnFields() {
  static const std::vector<DialogField> fields = {
      {1301, &NozzleEvaluation::R, Kind::Dimension, "Mean Shell Radius [R]", "Mean Shell Diameter [D]",
       "Shell Radius/Shell Dia", "Shell Radius/Shell Dia", 0.001f, true, nullptr},
      {1302, &NozzleEvaluation::e, Kind::Dimension, "Nominal Shell Thk (e)", nullptr, "Shell Thickness",
       "Shell Thickness", 0.0001f, true, nullptr},
      {1303, &NozzleEvaluation::de, Kind::Dimension, "Nozzle OD (de)", nullptr, "Nozze OD", "Nozzle OD", 0.001f, true,
       nullptr},
      {1304, &NozzleEvaluation::eb, Kind::Dimension, "Nozzle Thickness (eb)", nullptr, "Nozzle Thickness",
       "Nozzle Thickness", 0.0001f, true, nullptr},
      {1305, &NozzleEvaluation::d, Kind::Dimension, "Mean Nozzle Dia (d)", nullptr, "Nozzle Mean Dia",
       "Nozzle Mean Dia", 0.0001f, true, nullptr},
      {1306, &NozzleEvaluation::e2, Kind::Dimension, "Rein. Pad Thk (e2)", nullptr, "Rein. Pad Thk", "Rein. Pad Thk",
       0.0f, false, nullptr},
      {1307, &NozzleEvaluation::d2, Kind::Dimension, "Rein. Pad OD (d2)", nullptr, "Rein. Pad OD", "Rein. Pad OD",
       0.0f, false, nullptr},
      {1308, &NozzleEvaluation::ec, Kind::Dimension, "Shell + Rein. Pad Thk (ec)", nullptr,
       "Combined Shell + Pad Thk", "Combined Shell + Pad Thk", 0.0001f, true,
       "Combined Shell + Pad Thk should be > 0"},
      {1309, &NozzleEvaluation::f, Kind::Stress, "Shell Design Stress (f)", nullptr, "Shell Design Stress",
       "Shell Design Stress", 0.0001f, true, nullptr},
      {1310, &NozzleEvaluation::fb, Kind::Stress, "Nozzle Design Stress (fb)", nullptr, "Nozzle Design Stress",
       "Nozzle Design Stress", 0.0001f, true, nullptr},
      {1311, &NozzleEvaluation::f2, Kind::Stress, "Rein. Pad Design Stress (f2)", nullptr, "Pad Desing Stress",
       "Pad Desing Stress", 0.0f, false, nullptr},
      {1312, &NozzleEvaluation::c, Kind::Dimension, "Corrosion Allowance (c)", nullptr, "Corrosion Allowance",
       "Corrosion Allowance", 0.0f, false, nullptr},
  };
  return fields;
}

// Refusal tests f.least == kAny exactly, so a row with this least accepts any value, negatives
// included.
constexpr float kAny = -1.0f;

// Seventeen rows, ids 1301–1317. Forces and moments accept any sign and may be left empty. Row
// 1310 writes the same member, eb, as row 1304 of the EN table, so the nozzle thickness is shared
// by both analyses.
const std::vector<DialogField>& WrcFields() {
  static const std::vector<DialogField> fields = {
      {1301, &NozzleEvaluation::P, Kind::Force, "Radial Load (P)", nullptr, "Radial Load (P)", "Radial Load (P)",
       kAny, false, nullptr},
      {1302, &NozzleEvaluation::V1, Kind::Force, "Shear Load (V1)", "Shear Load (VC)", nullptr, nullptr, kAny, false,
       nullptr},
      {1303, &NozzleEvaluation::V2, Kind::Force, "Shear Load (V2)", "Shear Load (VL)", nullptr, nullptr, kAny, false,
       nullptr},
      {1304, &NozzleEvaluation::M1, Kind::Moment, "Overturning Moment (M1)", "Circumferential Moment (MC)", nullptr,
       nullptr, kAny, false, nullptr},
      {1305, &NozzleEvaluation::M2, Kind::Moment, "Overturning Moment (M2)", "Longitudinal Moment (ML)", nullptr,
       nullptr, kAny, false, nullptr},
      {1306, &NozzleEvaluation::MT, Kind::Moment, "Torsional Moment (MT)", nullptr, "Torsional Moment (MT)",
       "Torsional Moment (MT)", kAny, false, nullptr},
      {1307, &NozzleEvaluation::T, Kind::Dimension, "Vessel Thickness (T)", nullptr, "Vessel Thickness",
       "Vessel Thickness", 0.0001f, true, nullptr},
      {1308, &NozzleEvaluation::Rm, Kind::Dimension, "Vessel Mean Radius (Rm)", "Vessel Radius (Rm)",
       "Vessel Mean Radius", "Vessel Mean Radius", 0.0001f, true, nullptr},
      {1309, &NozzleEvaluation::ro, Kind::Dimension, "Nozzle Outside Radius (ro)", "Attachment Radius (ro)",
       "Nozzle Outside Radius", "Nozzle Outside Radius", 0.0001f, true, nullptr},
      {1310, &NozzleEvaluation::eb, Kind::Dimension, "Nozzle Thickness (t)", nullptr, "Nozzle_Thk",
       "Nozzle Thickness", 0.0001f, true, nullptr},
      {1311, &NozzleEvaluation::rm, Kind::Dimension, "Nozzle Mean Radius (rm)", nullptr, "Nozzle Mean Radius",
       "Nozzle Mean Radius", 0.0001f, true, nullptr},
      {1312, &NozzleEvaluation::r, Kind::Dimension, "Fillet Radius (r)", nullptr, "Fillet Radius", "Fillet Radius",
       0.0001f, true, nullptr},
      {1313, &NozzleEvaluation::Pm, Kind::Stress, "Pressure Stress at Shell (Pm)", nullptr, "Pressure Stress",
       "Pressure Stress", 0.0f, false, nullptr},
      {1314, &NozzleEvaluation::Pb, Kind::Stress, "Bending Stress at Shell (Pb)", nullptr, "Bending Stress at Shell",
       "Bending Stress at Shell", 0.0f, false, nullptr},
      {1315, &NozzleEvaluation::All, Kind::Stress, "Operating Allowable [All]", nullptr, "Allowable Stress",
       "Allowable Stress", 0.0f, false, nullptr},
      {1316, &NozzleEvaluation::Kn, Kind::Factor, "Stress Conc. Factor - Tension (Kn)", nullptr, "Kn", "Kn", 0.0f,
       false, nullptr},
      {1317, &NozzleEvaluation::Kb, Kind::Factor, "Stress Conc. Factor - Bending (Kb)", nullptr, "Kb", "Kb", 0.0f,
       false, nullptr},
  };
  return fields;
}

// Uses the cylinder label only for a cylinder, and only when the row has one. For example, WRC row
// 1302 reads "Shear Load (VC)" on a cylinder and "Shear Load (V1)" on a sphere, while row 1301
// reads "Radial Load (P)" on both.
const char* Label(const DialogField& f, bool spherical) {
  return !spherical && f.cylinderLabel != nullptr ? f.cylinderLabel : f.sphereLabel;
}
// WRC shear and moment rows have null names, so their messages use the label for the current
// shape.
std::string InvalidName(const DialogField& f, bool spherical) {
  return f.invalidName != nullptr ? f.invalidName : Label(f, spherical);
}
std::string RequiredName(const DialogField& f, bool spherical) {
  return f.requiredName != nullptr ? f.requiredName : Label(f, spherical);
}

// The field just read: left as shown, the value it was filled with.
int ParseField(Kind kind, float& value) {
  switch (kind) {
    case Kind::Dimension: return ParseFieldNonNegativeDimension(value);
    case Kind::Stress: return ParseFieldStress(value);
    case Kind::Force: return ParseFieldForce(value);
    case Kind::Moment: return ParseFieldMoment(value);
    case Kind::Factor: return ParseFieldReal(value);
  }
  return 1;
}

// Factors get width 7 with 2 decimals. TrimBlanks removes the padding so the text fits both the
// field and the messages that quote it.
std::string Format(Kind kind, float value) {
  std::string text;
  switch (kind) {
    case Kind::Dimension: text = FormatDimension(value); break;
    case Kind::Stress: text = FormatStress(value); break;
    case Kind::Force: text = FormatForceTrim(value); break;
    case Kind::Moment: text = FormatMomentTrim(value); break;
    case Kind::Factor: text = FormatFixedWidth(value, 7, 2); break;
  }
  TrimBlanks(text);
  return text;
}

// Factors return 0, which Layout turns into an empty unit text.
int UnitOf(Kind kind) {
  switch (kind) {
    case Kind::Dimension: return kUnitDimension;
    case Kind::Stress: return kUnitStress;
    case Kind::Force: return kUnitForce;
    case Kind::Moment: return kUnitMoment;
    case Kind::Factor: return 0;
  }
  return 0;
}

// The value's own limit, with the message the dialog gives (the field's
// text being `text`); empty when it passes.
std::string Refusal(const DialogField& f, bool spherical, float value, const std::string& text) {
  if (f.kind == Kind::Factor) {
    if (value < 0.0f || (value != 0.0f && value < 1.0f))
      return FormatFieldError(InvalidName(f, spherical), text, "Should be >= 1.00");
    return {};
  }
  if (f.least == kAny || value >= f.least) return {};
  if (f.belowLeast != nullptr) return f.belowLeast;
  return FormatFieldError(InvalidName(f, spherical), text, "is invalid");
}

// For WRC 537 on a cylinder, rows 1310 and 1311 are skipped by reading and by every check, so
// their stored values stay as they were. This matches Relabel, which disables those rows.
bool Applies(const DialogField& f, const NozzleEvaluation& d) {
  if (d.analysis == kNozzleWrc537 && !d.spherical && (f.item == 1310 || f.item == 1311)) return false;
  return true;
}

// The choice follows d.analysis, not the combo box, which is why Read sets d.analysis before
// looping.
const std::vector<DialogField>& FieldsOf(const NozzleEvaluation& d) {
  return d.analysis == kNozzleWrc537 ? WrcFields() : EnFields();
}

// A wall that reaches the outside radius of its shell or nozzle leaves no
// bore: the field of the first such thickness, or 0. A shell given by its
// mean radius (or mean diameter) reaches it at twice the mean radius.
constexpr const char* kWallPastRadius = "Thickness is greater than radius";
// Worked examples: EN on a sphere with R = 100 refuses e = 200 at 1302. On a cylinder, R holds the
// mean diameter, so e = 100 against R = 100 is already refused. The nozzle is refused when eb >=
// de / 2. WRC checks ro only for a sphere, the one shape whose nozzle rows apply.
int WallPastRadiusItem(const NozzleEvaluation& d) {
  if (d.analysis == kNozzleWrc537) {
    if (d.T >= 2.0f * d.Rm) return 1307;
    return d.spherical && d.eb >= d.ro ? 1310 : 0;
  }
  if (d.e >= (d.spherical ? 2.0f * d.R : d.R)) return 1302;
  return d.eb >= 0.5f * d.de ? 1304 : 0;
}

// Whether what the report shows of the analysis is finite.
bool ResultsFiniteOf(const NozzleEvaluation& d) {
  if (d.analysis == kNozzleWrc537) {
    const Wrc537Result r = Wrc537StressesOf(d);
    for (const Wrc537Line& line : r.lines)
      for (float stress : line.row.s)
        if (!ResultsFinite({stress})) return false;
    for (float stress : r.intensity)
      if (!ResultsFinite({stress})) return false;
    return ResultsFinite({r.Kn, r.Kb, r.Smax, r.calculated, r.ratio});
  }
  const En13445NozzleResult r = En13445NozzleLoadsOf(d);
  // Without condition a) the report ends at its ratio: there are no loads.
  if (!r.applicable) return true;
  return ResultsFinite({r.ec, r.loadDistance, r.thicknessLength, r.lambda, r.C1, r.C2, r.C3, r.Fz, r.Mb, r.My});
}

// The values of the analysis against the limit of a typed number, then
// the results they give.
InputLimitRefusal LimitRefusal(const NozzleEvaluation& d) {
  std::vector<NamedInput> inputs;
  for (const DialogField& f : FieldsOf(d))
    if (Applies(f, d)) inputs.push_back({InvalidName(f, d.spherical), Format(f.kind, d.*f.member), d.*f.member, f.item});
  return CheckInputLimits(inputs, [&d] { return ResultsFiniteOf(d); });
}

// --- the dialog ----------------------------------------------------------------------------

struct DialogState {
  DialogHelper helper;
  bool readOnly = false;
  bool stored = false;
};

DialogState& State() {
  static DialogState state;
  return state;
}

// Any selection other than WRC 537, including no selection (-1), is treated as EN 13445.
int ChosenAnalysis() {
  const int chosen = State().helper.DialogComboGetSel(kAnalysisCombo);
  return chosen == kNozzleWrc537 ? kNozzleWrc537 : kNozzleEn13445;
}
bool ChosenSphere() { return State().helper.DialogIsChecked(kSphereRadio); }

// A load case outside 0..2, such as -1 when nothing is selected, takes the name at index 2. Item
// 1515 is the label of row 1315 (1315 - 1301 + 1501), the allowable stress field.
void AllowableLabel() {
  DialogHelper& h = State().helper;
  const int loadCase = h.DialogComboGetSel(kLoadCaseCombo);
  h.DialogSetItemText(1515, std::string(kNozzleLoadCaseNames[loadCase >= 0 && loadCase <= 2 ? loadCase : 2]) +
                                " Allowable [All]");
}

// A field is enabled and disabled with its label and its unit, so that a
// row never reads as unavailable while its field is open and required.
void EnableFieldRow(int field, bool enabled) {
  DialogHelper& h = State().helper;
  for (int item : {field - 1301 + 1501, field, field - 1301 + 1601}) h.DialogEnableItem(item, enabled);
}

// This runs at the end of Layout and on radio clicks. AllowableLabel must follow the label loop,
// because the loop has just written the fixed WRC text into label 1515.
void Relabel() {
  DialogHelper& h = State().helper;
  const bool wrc = ChosenAnalysis() == kNozzleWrc537, sphere = ChosenSphere();
  for (const DialogField& f : wrc ? WrcFields() : EnFields()) h.DialogSetItemText(f.item - 1301 + 1501, Label(f, sphere));
  if (wrc) AllowableLabel();
  // The nozzle's own thickness and radius serve WRC 537 for a sphere only.
  for (int field : {1310, 1311}) EnableFieldRow(field, !wrc || sphere);
}

// Fills the fields of the analysis chosen from the stored evaluation.
void Layout() {
  DialogHelper& h = State().helper;
  const ShownRefill refill(h.dialog);
  const NozzleEvaluation& d = TheNozzleDocument().data;
  const bool wrc = ChosenAnalysis() == kNozzleWrc537;
  const std::vector<DialogField>& fields = wrc ? WrcFields() : EnFields();
  // 17 is the WRC row count. EN shows rows 1–12 and hides the label, field and unit of rows 13–17.
  for (int row = 0; row < 17; ++row) {
    const bool shown = row < static_cast<int>(fields.size());
    for (int item : {1501 + row, 1301 + row, 1601 + row}) {
      // Unit item 1617 is neither shown nor hidden here, and the unit loop below writes units only
      // for items below 1317.
      if (item == 1617) continue;
      if (shown)
        h.DialogShowItem(item);
      else
        h.DialogHideItem(item);
    }
  }
  for (const DialogField& f : fields) {
    h.DialogSetItemText(f.item, Format(f.kind, d.*f.member));
    const int unit = UnitOf(f.kind);
    if (f.item < 1317) h.DialogSetItemText(f.item - 1301 + 1601, unit == 0 ? "" : UnitLabel(unit));
  }
  for (int item : {kLoadCaseLabel, kLoadCaseCombo}) {
    if (wrc)
      h.DialogShowItem(item);
    else
      h.DialogHideItem(item);
  }
  // For EN, the client area is 79 units shorter (361 - 282), and OK and Cancel move up by the same
  // 79 (340 - 261).
  h.DialogSizeForClient(258, wrc ? 361 : 282);
  h.DialogPlaceItem(IDOK, 7, wrc ? 340 : 261);
  h.DialogPlaceItem(IDCANCEL, 201, wrc ? 340 : 261);
  Relabel();
}

// The combos and radios are set before Layout because Layout reads the chosen analysis and shape
// from them. Clearing stored first makes a cancelled dialog report no change.
void Init(HWND dialog) {
  DialogState& state = State();
  DialogHelper& h = state.helper;
  h.DialogBind(dialog);
  state.stored = false;
  const NozzleEvaluation& d = TheNozzleDocument().data;
  h.DialogComboReset(kAnalysisCombo);
  for (const char* name : kNozzleAnalysisNames) h.DialogComboAddString(name);
  h.DialogComboSetSel(kAnalysisCombo, d.analysis);
  h.DialogComboReset(kLoadCaseCombo);
  for (const char* name : kNozzleLoadCaseNames) h.DialogComboAddString(name);
  h.DialogComboSetSel(kLoadCaseCombo, d.loadCase);
  h.DialogCheckRadio(kSphereRadio, kCylinderRadio, d.spherical ? kSphereRadio : kCylinderRadio);
  Layout();
  // In results mode, the fields become read-only and OK closes the dialog without reading them
  // (see NozzleQualDialogProc).
  state.readOnly = ProgramCommands().inResultsMode();
  if (state.readOnly) {
    h.DialogDisableItem(kAnalysisCombo);
    h.DialogDisableItem(kSphereRadio);
    h.DialogDisableItem(kCylinderRadio);
    for (int item = 1301; item <= 1317; ++item) h.DialogSetReadOnly(item);
    h.DialogFocusItem(IDOK);
  }
  CenterDialogOnFrame(dialog, IDOK);
}

// Reads the fields into `d`; throws the first refusal.
void Read(NozzleEvaluation& d) {
  DialogHelper& h = State().helper;
  // Set first, because FieldsOf and Applies in the loop below depend on them.
  d.analysis = ChosenAnalysis();
  d.spherical = ChosenSphere();
  if (d.analysis == kNozzleWrc537) {
    const int loadCase = h.DialogComboGetSel(kLoadCaseCombo);
    // An out-of-range load case leaves the previous one in place.
    if (loadCase >= 0 && loadCase <= 2) d.loadCase = loadCase;
  }
  for (const DialogField& f : FieldsOf(d)) {
    if (!Applies(f, d)) continue;
    h.DialogGetItemText(f.item);
    // The field text arrives in g_EditFieldText after DialogGetItemText and is copied so it can be
    // quoted in messages.
    const std::string text = g_EditFieldText;
    float value = 0.0f;
    // An empty optional field keeps value 0; for example, an empty e2 is stored as 0.
    if (text.empty()) {
      if (f.required) ThrowRequiredField(RequiredName(f, d.spherical));
    } else if (ParseField(f.kind, value) != 0) {
      ThrowInvalidField(InvalidName(f, d.spherical));
    }
    if (IsExplicitZero(value)) value = 0.0f;
    const std::string refusal = Refusal(f, d.spherical, value, text);
    // Store catches this std::string. Rows already read stay written in d, but d is Store's copy,
    // so the document does not change.
    if (!refusal.empty()) throw refusal;
    d.*f.member = value;
  }
  // This cross-field check runs only after every single field has passed, and it focuses the
  // offending thickness.
  if (const int item = WallPastRadiusItem(d); item != 0) h.DialogThrowItemError(item, kWallPastRadius);
  // Each value passed; together they may still give results past a float.
  const InputLimitRefusal refusal = LimitRefusal(d);
  if (!refusal.text.empty()) h.DialogThrowItemError(refusal.item, refusal.text);
}

// Read works on a copy. A refusal focuses its field and returns false, which keeps the dialog
// open. Only a real change clears analysed, marks the model modified and sets stored.
bool Store(HWND dialog) {
  NozzleDocument& document = TheNozzleDocument();
  NozzleEvaluation edited = document.data;
  try {
    Read(edited);
  } catch (const std::string& message) {
    State().helper.DialogFocusInvalid(message);
    return false;
  }
  (void)dialog;
  if (edited != document.data) {
    document.data = edited;
    document.analysed = false;
    SetNozzleModified(true);
    State().stored = true;
  }
  return true;
}

}  // namespace

// Applies Read's checks to values already stored, without the dialog, and returns an empty string
// when all of them pass. Negative dimensions are refused here explicitly, whereas typed ones go
// through ParseFieldNonNegativeDimension. The wall message comes without a field.
std::string NozzleInputRefusal(const NozzleEvaluation& d) {
  for (const DialogField& f : FieldsOf(d)) {
    if (!Applies(f, d)) continue;
    const float value = d.*f.member;
    const std::string text = Format(f.kind, value);
    const std::string refusal = Refusal(f, d.spherical, value, text);
    if (!refusal.empty()) return refusal;
    if (f.kind == Kind::Dimension && value < 0.0f) return FormatFieldError(InvalidName(f, d.spherical), text, "is invalid");
  }
  if (WallPastRadiusItem(d) != 0) return kWallPastRadius;
  return LimitRefusal(d).text;
}

INT_PTR NozzleQualDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == IDOK) {
        // In read-only mode, OK closes with 1 without reading the fields.
        if (State().readOnly || Store(dialog)) EndDialog(dialog, 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      // Either notification can fire for one choice. Layout refills from stored data, so running
      // it twice gives the same result.
      if (id == kAnalysisCombo && (code == CBN_SELENDOK || code == CBN_CLOSEUP)) Layout();
      if (id == kLoadCaseCombo && (code == CBN_SELENDOK || code == CBN_CLOSEUP)) AllowableLabel();
      if ((id == kSphereRadio || id == kCylinderRadio) && code == BN_CLICKED) Relabel();
      return TRUE;
    }
    default: return FALSE;
  }
}

// The DialogBox result is ignored; the return value is whether OK changed the document. It is
// cleared so the next call starts from false.
bool EditNozzleEvaluation(HWND owner) {
  DialogBox(InstanceHandle, "NOZZLE_QUAL", owner, NozzleQualDialogProc);
  const bool stored = State().stored;
  State().stored = false;
  return stored;
}
