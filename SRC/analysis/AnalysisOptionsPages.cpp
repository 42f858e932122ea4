// The five pages of the analysis options sheet (see AnalysisOptionsSheet.h).
// Each page fills itself from the working copy, lays itself out for the
// code chosen on the Code page when it becomes active, and on leaving reads
// its fields back into the copy, refusing to be left on a bad field.
#include <algorithm>
#include <array>
#include <cstdio>

#include "analysis/AnalysisOptionsSheet.h"
#include "model/Model.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/PropertySheet.h"
#include "platform/Window.h"
#include "records/FieldRules.h"
#include "services/DialogHelper.h"
#include "services/Message.h"
#include "services/NameTables.h"
#include "services/NumberText.h"
#include "services/ShownNumbers.h"
#include "services/TableWindowSupport.h"
#include "services/Units.h"

namespace {

// Every page reads and writes the same shared work copy, so a code chosen and stored on the Code
// page is what Code() returns when another page's Activate runs.
AnalysisOptions& Work() { return TheOptionsWorkCopy().options; }
std::int32_t Code() { return Work().PipingCode; }
// While results are shown, each Fill disables its whole page, and ShowOption and the modulus and
// thick-wall radios stay disabled whatever the code leaves free.
bool Results() { return TableResultsShown(); }

// Each page works on its controls through its own helper.
enum PageIndex { kCodePage, kTemperaturePage, kPressurePage, kDynamicsPage, kMiscPage, kPageCount };
// One helper per page, created at the first call and kept between calls. Each Fill, Activate,
// command and leaving binds it to the page's window before using it, because a helper may still be
// bound to an earlier window.
DialogHelper& PageHelper(PageIndex page) {
  static std::array<DialogHelper, kPageCount> helpers;
  return helpers[static_cast<std::size_t>(page)];
}

// The notification answer: the page refuses to be left with TRUE.
INT_PTR Answer(HWND page, bool refuse) {
  // A property-sheet notification's real answer goes in DWLP_MSGRESULT; the returned TRUE only
  // says the message was handled. For PSN_KILLACTIVE, a TRUE there keeps the page active.
  SetWindowLongPtr(page, DWLP_MSGRESULT, refuse ? TRUE : FALSE);
  return TRUE;
}

// Runs a page's leaving; a thrown field message is shown and keeps the
// page.
template <typename Leave>
INT_PTR Leaving(HWND page, DialogHelper& h, Leave leave) {
  // The page is bound before leave runs, so both its reads and DialogFocusInvalid act on this
  // page's controls.
  h.DialogBind(page);
  try {
    leave(h);
    return Answer(page, false);
  } catch (const std::string& message) {
    // Only std::string exceptions are caught here; any other exception passes out of the dialog
    // procedure.
    h.DialogFocusInvalid(message);
    return Answer(page, true);
  }
}

void DisableAll(HWND page) {
  // Walks the children from GW_CHILD through GW_HWNDNEXT, so labels, buttons and fields alike end
  // up disabled.
  for (HWND child = GetWindow(page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    EnableWindow(child, FALSE);
}

void Show(DialogHelper& h, int item, bool shown) {
  if (shown)
    h.DialogShowItem(item);
  else
    h.DialogHideItem(item);
}

std::string Fixed(float value, int width, int decimals) { return FormatFixedWidth(value, width, decimals); }

// A factor shown in the page's own format, bound to its value: a field
// left as shown keeps it, whenever the page shows it (ShownNumbers.h).
void ShowFactor(DialogHelper& h, int item, float value, int width, int decimals, int limit) {
  const ShownRefill refill(h.dialog);
  h.DialogSetNumberText(item, Fixed(value, width, decimals), kShownPlainNumber, value);
  // A limit of 0 or less skips the length limit; the occasional factor on the Code page passes 0.
  if (limit > 0) h.DialogLimitItemText(item, limit);
}

// A check box of an option: shown with the working value, enabled where
// the code leaves the choice; hidden (and clear) where the code has none.
void ShowOption(DialogHelper& h, int item, std::uint8_t value, bool free, bool shown) {
  h.DialogSetCheck(item, shown && value != 0);
  // The box is enabled only where the code forces nothing (its forced flag is below zero) and no
  // results are shown. A disabled box still shows the working value.
  h.DialogEnableItem(item, free && !Results());
  Show(h, item, shown);
}

// --- Code -----------------------------------------------------------------------------------
namespace code {

constexpr int kCodeCombo = 1201, kDesignCombo = 1202, kServiceCombo = 1203;
constexpr int kDesignLabel = 1502, kServiceLabel = 1503, kZ183Label = 1504;
constexpr int kZ183One = 1401, kZ183PointEight = 1402;
constexpr int kFirstClass = 1403, kNonsour = 1407, kSour = 1408;
constexpr int kOccasionalLabel = 1515, kOccasionalField = 1119;
constexpr int kAxial = 1101, kLiberal = 1102, kB31J = 1103;

// The label id is the base plus the class location, from 1 to 4. For example, nonsour class 4
// gives 1510 and sour class 1 gives 1511, so the two sets of labels (1507–1510 and 1511–1514)
// never overlap.
int FactorLabel() { return (Work().Z184SourService != 0 ? 1510 : 1506) + Work().Z184ClassLocation; }

void HideCodeControls(DialogHelper& h) {
  for (int item : {kDesignCombo, kServiceCombo, kOccasionalField}) h.DialogHideItem(item);
  // Hides by id range, so it covers every code-specific label and radio. ShowForCode then shows
  // back only what the chosen code uses.
  for (int item = 1502; item <= 1515; ++item) h.DialogHideItem(item);
  for (int item = 1401; item <= 1408; ++item) h.DialogHideItem(item);
}

void ShowForCode(DialogHelper& h, std::int32_t id) {
  if (id == kCodeB31_8) {
    h.DialogShowItem(kDesignLabel);
    h.DialogShowItem(kDesignCombo);
  }
  if (id == 19) {
    for (int item : {kZ183Label, kZ183One, kZ183PointEight}) h.DialogShowItem(item);
  }
  if (id == 20 || id == 22) {
    for (int item = 1505; item <= 1514; ++item) h.DialogShowItem(item);
    for (int item = 1403; item <= 1408; ++item) h.DialogShowItem(item);
  }
  if (id == kCodeEn13480) {
    // A zero factor becomes 1.2 in the work copy itself, so a field left as shown is stored as 1.2
    // when the page is left.
    if (Work().OccasionalLoadFactor == 0.0f) Work().OccasionalLoadFactor = 1.2f;
    h.DialogShowItem(kOccasionalLabel);
    h.DialogShowItem(kOccasionalField);
    ShowFactor(h, kOccasionalField, Work().OccasionalLoadFactor, 4, 2, 0);
  }
  if (CodeUsesServiceLevel(id)) {
    h.DialogSetItemText(kServiceLabel, ServiceLevelLabel(id));
    h.DialogShowItem(kServiceLabel);
    h.DialogShowItem(kServiceCombo);
  }
}

// The check boxes' states into the copy, for the code the page shows.
void TakeChecks(DialogHelper& h, AnalysisOptions& work) {
  const std::int32_t id = work.PipingCode;
  // `||` binds tighter than `?:`, so with no code the axial force is always included, whatever the
  // box says.
  work.IncludeAxialForce = id == kCodeNone || h.DialogIsChecked(kAxial) ? 1 : 0;
  // Liberal and B31J are read only for codes that allow them, so a hidden box cannot clear the
  // value the copy keeps.
  if (CodeAllowsLiberal(id)) work.LiberalAllowable = h.DialogIsChecked(kLiberal) ? 1 : 0;
  if (CodeAllowsB31J(id)) work.UseB31J = h.DialogIsChecked(kB31J) ? 1 : 0;
}

// The code chosen in the combo box: the copy takes it with what it forces,
// what the code left forced goes back to the user's choice, and the page
// lays itself out for it.
void CodeChanged(DialogHelper& h) {
  OptionsWorkCopy& copy = TheOptionsWorkCopy();
  const std::int32_t id = CodeAtListPosition(h.DialogComboGetSel(kCodeCombo));
  // A single selection can arrive as both CBN_SELENDOK and CBN_CLOSEUP. This check turns the
  // second arrival into a no-op, so the boxes are not read twice.
  if (id == copy.lastHandledCode) return;
  // A box ticked for the code left is a choice the user made.
  if (copy.lastHandledCode >= 0) TakeChecks(h, Work());
  // The choice is taken from the work options while they still hold the old code, then handed to
  // SetPipingCode with the new id.
  copy.choice = ProgramChoiceOf(Work(), copy.choice);
  SetPipingCode(Work(), id, copy.choice);
  // The code is recorded before the layout, so a command raised while the page is laid out sees
  // this code as already handled.
  copy.lastHandledCode = id;
  HideCodeControls(h);
  const CodeForcedFlags forced = CodeForcedFlagsOf(id);
  const bool coded = id != kCodeNone;
  ShowOption(h, kAxial, Work().IncludeAxialForce, forced.includeAxialForce < 0, coded);
  ShowOption(h, kLiberal, Work().LiberalAllowable, forced.liberalAllowable < 0, coded && CodeAllowsLiberal(id));
  ShowOption(h, kB31J, Work().UseB31J, forced.useB31J < 0, coded && CodeAllowsB31J(id));
  if (coded) ShowForCode(h, id);
}

void Fill(HWND page) {
  DialogHelper& h = PageHelper(kCodePage);
  h.DialogBind(page);
  AnalysisOptions& work = Work();
  h.DialogComboReset(kDesignCombo);
  for (const char* factor : {"0.80", "0.72", "0.60", "0.50", "0.40"}) h.DialogComboAddString(factor);
  h.DialogComboSetSel(kDesignCombo, work.DesignFactorIndex);
  h.DialogComboReset(kServiceCombo);
  for (const char* level : {"B (Upset)", "C (Emergency)", "D (Faulted)"}) h.DialogComboAddString(level);
  h.DialogComboSetSel(kServiceCombo, work.ServiceLevel);
  h.DialogCheckRadio(kZ183One, kZ183PointEight, kZ183One + work.Z183LocationFactorIndex);
  // The id is 1402 plus the class location, so location 1 checks kFirstClass (1403) and location 4
  // checks 1406.
  h.DialogCheckRadio(kFirstClass, kFirstClass + 3, 1402 + work.Z184ClassLocation);
  h.DialogCheckRadio(kNonsour, kSour, work.Z184SourService != 0 ? kSour : kNonsour);
  for (int classLocation = 1; classLocation <= 4; ++classLocation) {
    // Each class gets two labels, its nonsour factor and its sour factor, written with width 5 and
    // three decimals.
    h.DialogSetItemText(1506 + classLocation, Fixed(Z184LocationFactor(classLocation, false), 5, 3));
    h.DialogSetItemText(1510 + classLocation, Fixed(Z184LocationFactor(classLocation, true), 5, 3));
  }
  // Every factor label is disabled, then only the one for the current class and service is
  // enabled, marking the factor in use.
  for (int label = 1507; label <= 1514; ++label) h.DialogDisableItem(label);
  h.DialogEnableItem(FactorLabel(), true);
  h.DialogComboReset(kCodeCombo);
  for (int position = 0; position < kPipingCodeCount; ++position) h.DialogComboAddString(PipingCodeLongName(position));
  // A negative list position selects the first entry instead of leaving the combo box empty.
  h.DialogComboSetSel(kCodeCombo, std::max(CodeListPosition(work.PipingCode), 0));
  // The occasional factor is taken again from the model, dropping any earlier working value,
  // before CodeChanged may turn a zero into 1.2.
  work.OccasionalLoadFactor = TheModel().options.OccasionalLoadFactor;
  // Makes the next call lay out the page even though the code has not changed, and skip
  // TakeChecks.
  TheOptionsWorkCopy().lastHandledCode = -1;
  CodeChanged(h);
  // Runs after the layout, so the controls that CodeChanged enabled are disabled too.
  if (Results()) DisableAll(page);
}

void OnClassOrService(DialogHelper& h, int id) {
  // The old label is disabled before the class or service changes, and the new one enabled after.
  // FactorLabel reads those fields, so this order matters.
  h.DialogDisableItem(FactorLabel());
  // The radio ids from 1403 to 1406 map to class locations 1 to 4.
  if (id >= kFirstClass && id <= kFirstClass + 3) Work().Z184ClassLocation = id - kFirstClass + 1;
  if (id == kNonsour || id == kSour) Work().Z184SourService = h.DialogIsChecked(kSour) ? 1 : 0;
  h.DialogEnableItem(FactorLabel(), true);
}

void Leave(DialogHelper& h) {
  AnalysisOptions& work = Work();
  const std::int32_t id = work.PipingCode;
  // With no selection (a negative index) the combo box stores index 0.
  if (id == kCodeB31_8) work.DesignFactorIndex = std::max(h.DialogComboGetSel(kDesignCombo), 0);
  if (CodeUsesServiceLevel(id)) work.ServiceLevel = std::max(h.DialogComboGetSel(kServiceCombo), 0);
  if (id == 19) work.Z183LocationFactorIndex = h.DialogIsChecked(kZ183PointEight) ? 1 : 0;
  if (id == kCodeEn13480) {
    h.DialogGetItemText(kOccasionalField);
    // An empty field keeps the working factor.
    if (!g_EditFieldText.empty()) {
      float factor = 0.0f;
      // Text that does not parse becomes 0, so the rule's own refusal, not a parse message, names
      // the fault.
      if (ParseFieldReal(factor) != 0) factor = 0.0f;
      // A refusal is reported against this field before the factor is stored, so the copy keeps
      // its old value.
      if (const FieldRefusal refusal = kAnalysisOptionsRules[kOccasionalLoadFactorRule].judge(factor, work))
        h.DialogThrowItemError(kOccasionalField, refusal.why);
      work.OccasionalLoadFactor = factor;
    }
  }
  // The check boxes are read last, for the code the copy now holds.
  TakeChecks(h, work);
}

}  // namespace code

// --- Temperature ---------------------------------------------------------------------------
namespace temperature {

constexpr int kLabel = 1501, kField = 1301, kUnit = 1601;
constexpr int kCyclesLabel = 1502, kCyclesField = 1302, kLoadsLabel = 1503, kLoadsFrame = 1504;
constexpr int kModulusGroup = 1505;
constexpr int kOneLoad = 1401, kTenLoads = 1404, kSubtract = 1405, kSolve = 1406;
constexpr int kTemperatureModulus = 1407, kColdModulus = 1408;

// Only the reference temperature is filled here. The code-dependent controls are filled by
// Activate each time the page is shown.
void Fill(HWND page) {
  DialogHelper& h = PageHelper(kTemperaturePage);
  h.DialogBind(page);
  h.DialogSetItemText(kField, FormatTemperature(Work().ReferenceTemperature));
  h.DialogSetUnitLabel(kUnit, kUnitTemperature);
  if (Results()) DisableAll(page);
}

// Runs each time the page becomes active, so it picks up a code changed on the Code page since the
// last visit.
void Activate(HWND page) {
  DialogHelper& h = PageHelper(kTemperaturePage);
  h.DialogBind(page);
  const std::int32_t id = Code();
  AnalysisOptions& work = Work();
  const bool none = id == kCodeNone;
  // With no code, the cycles and load controls are hidden, and the reference temperature and
  // modulus group are moved to other positions.
  h.DialogPlaceItem(kLabel, 10, none ? 32 : 8);
  h.DialogPlaceItem(kField, 92, none ? 29 : 5);
  h.DialogPlaceItem(kUnit, 128, none ? 31 : 7);
  for (int item : {kCyclesLabel, kCyclesField, kLoadsLabel, kLoadsFrame}) Show(h, item, !none);
  for (int item = kOneLoad; item <= kSolve; ++item) Show(h, item, !none);
  h.DialogPlaceItem(kModulusGroup, 10, none ? 60 : 89);
  h.DialogPlaceItem(kTemperatureModulus, 23, none ? 71 : 100);
  h.DialogPlaceItem(kColdModulus, 23, none ? 83 : 112);
  // The modulus the code takes, or the user's choice where it leaves one.
  const bool free = CodeForcedFlagsOf(id).useColdModulus < 0;
  h.DialogCheckRadio(kTemperatureModulus, kColdModulus, work.UseColdModulus != 0 ? kColdModulus : kTemperatureModulus);
  h.DialogEnableItem(kTemperatureModulus, free && !Results());
  h.DialogEnableItem(kColdModulus, free && !Results());
  // With no code, the cycles and load count are neither filled here nor read in Leave.
  if (none) return;
  h.DialogSetItemText(kCyclesField, IntegerToText(work.ThermalCycles));
  const int count = work.ThermalLoadCount;
  // Counts 1 to 3 select the radios from kOneLoad to kOneLoad + 2; 4 or more selects kTenLoads. A
  // stored 10 therefore checks 1404.
  h.DialogCheckRadio(kOneLoad, kTenLoads, count >= 4 ? kTenLoads : kOneLoad + count - 1);
  h.DialogCheckRadio(kSubtract, kSolve, work.SolveThermalCase != 0 ? kSolve : kSubtract);
}

void Leave(DialogHelper& h) {
  AnalysisOptions& work = Work();
  h.DialogGetItemText(kField);
  float reference = 0.0f;
  // An empty field and text that does not parse are both refused as an invalid temperature.
  if (g_EditFieldText.empty() || ParseFieldTemperature(reference) != 0) ThrowInvalidField("Temperature");
  // New loads start at the reference temperature, so it keeps their rule.
  if (const FieldRefusal refusal = LoadTemperatureRefusal(reference)) ThrowFieldRefusal(refusal, "Temperature");
  work.ReferenceTemperature = reference;
  if (Code() != kCodeNone) {
    h.DialogGetItemText(kCyclesField);
    std::int32_t cycles = 0;
    if (ParseFieldInteger(cycles) != 0 || cycles < 0) ThrowInvalidField("Number of thermal cycles");
    work.ThermalCycles = cycles;
    // One radio is checked, so exactly one assignment stands. The four radios give counts of 1, 2,
    // 3 and 10.
    work.ThermalLoadCount = 1;
    if (h.DialogIsChecked(kOneLoad + 1)) work.ThermalLoadCount = 2;
    if (h.DialogIsChecked(kOneLoad + 2)) work.ThermalLoadCount = 3;
    if (h.DialogIsChecked(kTenLoads)) work.ThermalLoadCount = 10;
    work.SolveThermalCase = h.DialogIsChecked(kSolve) ? 1 : 0;
  }
  // The modulus is read for every code, including none, since Activate shows its radios in both
  // layouts.
  work.UseColdModulus = h.DialogIsChecked(kColdModulus) ? 1 : 0;
}

}  // namespace temperature

// --- Pressure -----------------------------------------------------------------------------
namespace pressure {

constexpr int kFourT = 1401, kThickWall = 1402, kPeakLabel = 1501, kPeakField = 1301;
constexpr int kBourdon = 1101, kCorrection = 1102;

void Fill(HWND page) {
  DialogHelper& h = PageHelper(kPressurePage);
  h.DialogBind(page);
  h.DialogCheckRadio(kFourT, kThickWall, Work().PressureStressOption != 0 ? kThickWall : kFourT);
  h.DialogSetCheck(kBourdon, Work().BourdonEffect != 0);
  h.DialogSetCheck(kCorrection, Work().PressureCorrection != 0);
  if (Results()) DisableAll(page);
}

void Activate(HWND page) {
  DialogHelper& h = PageHelper(kPressurePage);
  h.DialogBind(page);
  const std::int32_t id = Code();
  // The thick-wall label shows an added term only for kCodeEn13480.
  h.DialogSetItemText(kThickWall, id == kCodeEn13480 ? "[Pd^2 / ( D^2 - d^2 )] + [P/2]" : "Pd^2 / ( D^2 - d^2 )");
  Show(h, kPeakLabel, id != kCodeNone);
  Show(h, kPeakField, id != kCodeNone);
  if (id != kCodeNone) ShowFactor(h, kPeakField, Work().PeakPressureFactor, 5, 2, 5);
  // The formula the code takes (B31.8: PD / 4t), or the user's choice.
  h.DialogCheckRadio(kFourT, kThickWall, Work().PressureStressOption != 0 ? kThickWall : kFourT);
  h.DialogEnableItem(kThickWall, CodeForcedFlagsOf(id).pressureStressOption < 0 && !Results());
}

void Leave(DialogHelper& h) {
  AnalysisOptions& work = Work();
  work.PressureStressOption = h.DialogIsChecked(kThickWall) ? 1 : 0;
  // With no code the field is hidden, and the factor is reset to 1.0.
  if (Code() == kCodeNone) {
    work.PeakPressureFactor = 1.0f;
  } else {
    h.DialogGetItemText(kPeakField);
    // An empty field counts as 1.0, so it passes the rule.
    if (g_EditFieldText.empty()) g_EditFieldText = "1.0";
    float factor = 0.0f;
    if (ParseFieldReal(factor) != 0) ThrowInvalidField("Peak pressure factor");
    CheckFieldRule(kAnalysisOptionsRules[kPeakPressureFactorRule], factor, work);
    // For kCodeB31_4, a factor above 1.1 only raises a warning; it is still stored.
    if (Code() == kCodeB31_4 && factor > 1.1f) ShowWarningMessage(GetForegroundWindow(), "Peak pressure factor > 1.10");
    work.PeakPressureFactor = factor;
  }
  work.BourdonEffect = h.DialogIsChecked(kBourdon) ? 1 : 0;
  work.PressureCorrection = h.DialogIsChecked(kCorrection) ? 1 : 0;
}

}  // namespace pressure

// --- Dynamics -----------------------------------------------------------------------------
namespace dynamics {

constexpr int kFrequencyField = 1301, kModesField = 1302, kMissingMass = 1101, kFriction = 1102;

void Fill(HWND page) {
  DialogHelper& h = PageHelper(kDynamicsPage);
  h.DialogBind(page);
  // The text is limited to 4 characters for the frequency and 3 for the mode count.
  h.DialogSetItemTextAndLimit(kFrequencyField, IntegerToText(Work().CutOffFrequency), 4);
  h.DialogSetItemTextAndLimit(kModesField, IntegerToText(Work().ModeCount), 3);
  h.DialogSetCheck(kMissingMass, Work().IncludeMissingMass != 0);
  h.DialogSetCheck(kFriction, Work().FrictionInDynamics != 0);
  if (Results()) DisableAll(page);
}

std::int32_t ReadCount(DialogHelper& h, int item, const char* empty, const char* label) {
  h.DialogGetItemText(item);
  // An empty field reads as the default text: an empty frequency becomes 33 and an empty mode
  // count becomes 20. Zero or negative values are refused.
  if (g_EditFieldText.empty()) g_EditFieldText = empty;
  std::int32_t value = 0;
  if (ParseFieldInteger(value) != 0 || value < 1) ThrowInvalidField(label);
  return value;
}

void Leave(DialogHelper& h) {
  AnalysisOptions& work = Work();
  // The frequency is read first, so when both fields are bad, it is the one reported.
  work.CutOffFrequency = ReadCount(h, kFrequencyField, "33", "Frequency");
  work.ModeCount = ReadCount(h, kModesField, "20", "Number of modes");
  work.IncludeMissingMass = h.DialogIsChecked(kMissingMass) ? 1 : 0;
  work.FrictionInDynamics = h.DialogIsChecked(kFriction) ? 1 : 0;
}

}  // namespace dynamics

// --- Misc ----------------------------------------------------------------------------------
namespace misc {

constexpr int kHangerStiffness = 1101, kYAxis = 1401, kZAxis = 1402, kYieldField = 1100, kChangeButton = 1099;

void ShowYield(DialogHelper& h) { ShowFactor(h, kYieldField, Work().YieldDisplacementFactor, 5, 2, 5); }

void Fill(HWND page) {
  DialogHelper& h = PageHelper(kMiscPage);
  h.DialogBind(page);
  h.DialogSetCheck(kHangerStiffness, Work().IncludeHangerStiffness != 0);
  h.DialogCheckRadio(kYAxis, kZAxis, Work().ZVertical != 0 ? kZAxis : kYAxis);
  ShowYield(h);
  // The yield field stays disabled until OnChange gets a yes.
  h.DialogDisableItem(kYieldField);
  if (Results()) DisableAll(page);
}

void OnChange(HWND page) {
  if (Results()) return;
  DialogHelper& h = PageHelper(kMiscPage);
  h.DialogBind(page);
  const bool yes = MessageBoxDialog(page,
                                    "Changing this will affect the convergence.\nRefer the Chapter Buried Piping from "
                                    "QUORVEL Manual for more details.\nReally want to change?",
                                    IDNO);
  // The field is enabled only on a yes; a no disables it again.
  h.DialogEnableItem(kYieldField, yes);
}

// Never refuses: a factor out of range is brought into it with a message.
void Leave(DialogHelper& h) {
  AnalysisOptions& work = Work();
  work.IncludeHangerStiffness = h.DialogIsChecked(kHangerStiffness) ? 1 : 0;
  work.ZVertical = h.DialogIsChecked(kZAxis) ? 1 : 0;
  h.DialogGetItemText(kYieldField);
  float factor = work.YieldDisplacementFactor;
  // An empty field, or one that does not parse, keeps the working factor; a parse failure also
  // shows an error.
  if (!g_EditFieldText.empty() && ParseFieldReal(factor) != 0) {
    ShowErrorOnForeground("Invalid Yield displacement factor");
    factor = work.YieldDisplacementFactor;
  }
  if (const FieldRefusal refusal = kAnalysisOptionsRules[kYieldDisplacementFactorRule].judge(factor, work)) {
    ShowErrorOnForeground(refusal.why);
    // Clamped into the range the rule enforces, so the page is never refused on this field.
    factor = std::clamp(factor, kLeastYieldDisplacementFactor, kLargestYieldDisplacementFactor);
  }
  work.YieldDisplacementFactor = factor;
  // Shown again so the field holds the stored, possibly clamped, value.
  ShowYield(h);
}

}  // namespace misc

// The notifications every page answers alike.
template <typename Activate, typename Leave>
INT_PTR OnNotify(HWND page, LPARAM lParam, PageIndex index, Activate activate, Leave leave) {
  // For WM_NOTIFY, lParam points to at least an NMHDR, which is all this switch reads.
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  switch (header->code) {
    case PSN_SETACTIVE:
      // The index is recorded in OptionsStartPage before the page lays itself out.
      OptionsStartPage() = index;
      activate(page);
      return Answer(page, false);
    case PSN_KILLACTIVE: return Leaving(page, PageHelper(index), leave);
    // Other notifications return FALSE, leaving them to the sheet's defaults.
    default: return FALSE;
  }
}

// Used as Activate by pages whose layout does not depend on the code, or that lay themselves out
// when the code changes.
void Nothing(HWND) {}

}  // namespace

INT_PTR CodePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogHelper& h = PageHelper(kCodePage);
  switch (message) {
    case WM_INITDIALOG: code::Fill(page); return TRUE;
    case WM_NOTIFY: return OnNotify(page, lParam, kCodePage, Nothing, code::Leave);
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int notification = HIWORD(wParam);
      // Bound before the handlers run, since CodeChanged and OnClassOrService use the helper
      // directly.
      h.DialogBind(page);
      if (id == code::kCodeCombo && (notification == CBN_SELENDOK || notification == CBN_CLOSEUP)) code::CodeChanged(h);
      // The range from kFirstClass to kSour covers both the class and the service radios;
      // OnClassOrService tells them apart by id.
      if (notification == BN_CLICKED && id >= code::kFirstClass && id <= code::kSour) code::OnClassOrService(h, id);
      return TRUE;
    }
    default: return FALSE;
  }
}

INT_PTR TemperaturePageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: temperature::Fill(page); return TRUE;
    case WM_NOTIFY:
      return OnNotify(page, lParam, kTemperaturePage, temperature::Activate, temperature::Leave);
    default: return FALSE;
  }
}

INT_PTR PressurePageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: pressure::Fill(page); return TRUE;
    case WM_NOTIFY: return OnNotify(page, lParam, kPressurePage, pressure::Activate, pressure::Leave);
    default: return FALSE;
  }
}

INT_PTR DynamicsPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: dynamics::Fill(page); return TRUE;
    case WM_NOTIFY: return OnNotify(page, lParam, kDynamicsPage, Nothing, dynamics::Leave);
    default: return FALSE;
  }
}

INT_PTR MiscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: misc::Fill(page); return TRUE;
    case WM_NOTIFY: return OnNotify(page, lParam, kMiscPage, Nothing, misc::Leave);
    case WM_COMMAND:
      // Only a click on the Change button is acted on, but every WM_COMMAND is reported as
      // handled.
      if (LOWORD(wParam) == misc::kChangeButton && HIWORD(wParam) == BN_CLICKED) misc::OnChange(page);
      return TRUE;
    default: return FALSE;
  }
}
