// The harmonic loads' dialogs; see HarmonicDialogs.h.
#include "loads/HarmonicDialogs.h"

#include <array>

#include "kindbase/KindDialog.h"
#include "loads/HarmonicLoad.h"
#include "model/Model.h"
#include "platform/Dialog.h"
#include "services/DialogHelper.h"
#include "services/Message.h"
#include "services/NumberFormat.h"
#include "services/NumberText.h"
#include "services/ProgramContext.h"
#include "services/TableWindowSupport.h"
#include "services/Units.h"
#include "services/WindowUtilities.h"

namespace {

// --- HARMONIC_LOAD_DIALOG -------------------------------------------------------------
constexpr int kFrequencyField = 1301, kPhaseField = 1302, kFirstForceField = 1303;
constexpr int kAngleUnitLabel = 1602, kFirstForceLabel = 1503;
// Indexes 0 to 2 follow the order of the force fields, the force labels and Force(axis).
constexpr const char* kAxes[3] = {"FX", "FY", "FZ"};

class HarmonicLoadDialog : public KindDialog {
 public:
  const char* KindName() const override { return "Harmonic load"; }
  DataType Type() const override { return DataType::HarmonicLoad; }

  void Init(DataItem* item) override {
    helper.DialogSetItemText(kAngleUnitLabel, UnitLabel(kUnitAngle));
    for (int axis = 0; axis < 3; ++axis)
      helper.DialogSetItemText(kFirstForceLabel + axis, ValueWithUnitLabel(kAxes[axis], kUnitForce));
    // A null item leaves the fields as the template has them; otherwise the load fills them with
    // its own texts.
    if (item != nullptr) item->FillDialog(dialog);
    helper.DialogSelectAndFocus(kFrequencyField);
  }

  // The five inputs are the frequency field, the phase field and the three force fields, ids 1301
  // to 1305.
  void LockForResults() override { LockDialogInputs(helper, {1301, 1302, 1303, 1304, 1305}, {}); }

  void Read() override {
    helper.DialogGetItemText(kFrequencyField);
    if (g_EditFieldText.empty()) ThrowRequiredField("Frequency");
    // Written as !(frequency > 0) so that NaN is refused along with zero and negative values.
    if (ParseFieldReal(frequency) != 0 || !(frequency > 0.0f)) ThrowInvalidField("Frequency");
    helper.DialogGetItemText(kPhaseField);
    // The phase has no range check; any angle ParseFieldDegrees accepts is kept.
    if (ParseFieldDegrees(phase) != 0) ThrowInvalidField("Phase");
    for (int axis = 0; axis < 3; ++axis) {
      helper.DialogGetItemText(kFirstForceField + axis);
      // A bad value on any axis is reported under the single label "Force".
      if (ParseFieldForce(forces[static_cast<std::size_t>(axis)]) != 0) ThrowInvalidField("Force");
    }
  }

  // Floats are compared exactly, so any difference in a read value counts as a change.
  bool Differs(const DataItem& item) const override {
    const auto& load = static_cast<const HarmonicLoad&>(item);
    return load.Frequency != frequency || load.Phase != phase || load.FX != forces[0] || load.FY != forces[1] ||
           load.FZ != forces[2];
  }

  void Store(DataItem& item) override {
    auto& load = static_cast<HarmonicLoad&>(item);
    load.Frequency = frequency;
    load.Phase = phase;
    load.FX = forces[0];
    load.FY = forces[1];
    load.FZ = forces[2];
  }

 private:
  float frequency = 0.0f, phase = 0.0f;
  std::array<float, 3> forces{};
};

// --- HARMONIC_DIALOG --------------------------------------------------------------------
constexpr int kDampingField = 1301;
constexpr int kRootMeanSquareRadio = 1401, kAbsoluteSumRadio = 1402;
constexpr float kHighestDamping = 99.0f;

struct SettingsState {
  DialogHelper helper;
  // Handed in by HarmonicSettingsDialog; popped when the dialog closes without a change.
  SnapshotToken snapshot = 0;
};

SettingsState& Settings() {
  static SettingsState state;
  return state;
}

void SettingsFill(HWND dialog) {
  DialogHelper& h = Settings().helper;
  h.DialogBind(dialog);
  const HarmonicSettings& harmonic = TheModel().harmonic;
  // The damping is shown with "%.3g": 5 shows as "5", and 2.5 as "2.5".
  h.DialogSetNumberText(kDampingField, CFormat("%.3g", static_cast<double>(harmonic.damping)), kShownPlainNumber,
                        harmonic.damping);
  h.DialogCheckRadio(kRootMeanSquareRadio, kAbsoluteSumRadio,
                     harmonic.combination == 1 ? kAbsoluteSumRadio : kRootMeanSquareRadio);
  // While results are shown, the fields can be seen but not edited, and OK only closes the dialog.
  if (TableResultsShown()) {
    h.DialogSetReadOnly(kDampingField);
    h.DialogDisableItem(kRootMeanSquareRadio);
    h.DialogDisableItem(kAbsoluteSumRadio);
    h.DialogFocusItem(IDOK);
  } else {
    h.DialogSelectAndFocus(kDampingField);
  }
  CenterWindowOnParent(dialog, IDOK);
}

void SettingsOk(HWND dialog) {
  SettingsState& state = Settings();
  DialogHelper& h = state.helper;
  // With results shown, nothing is read or stored and the result is 0.
  if (TableResultsShown()) {
    EndDialog(dialog, 0);
    return;
  }
  float damping = 0.0f;
  try {
    h.DialogGetItemText(kDampingField);
    // The range is 0 to 99, both ends included, the same limit as in the force spectrum tools.
    if (ParseFieldReal(damping) != 0 || damping < 0.0f || damping > kHighestDamping) ThrowInvalidField("Damping");
  } catch (const std::string& message) {
    h.DialogFocusInvalid(message);
    return;
  }
  // Absolute Sum is stored as 1 and Root Mean Square as 0.
  const std::int32_t combination = h.DialogIsChecked(kAbsoluteSumRadio) ? 1 : 0;
  HarmonicSettings& harmonic = TheModel().harmonic;
  // An unchanged OK pops the snapshot just as Cancel does. Only a real change marks the model as
  // modified.
  if (damping == harmonic.damping && combination == harmonic.combination) {
    PopTempFile(state.snapshot);
  } else {
    harmonic.damping = damping;
    harmonic.combination = combination;
    TheModel().modified = true;
  }
  EndDialog(dialog, 1);
}

INT_PTR SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG: SettingsFill(dialog); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: SettingsOk(dialog); return TRUE;
        case IDCANCEL:
          PopTempFile(Settings().snapshot);
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

// Zero values come out as empty fields, because each text function returns an empty string for 0.
void HarmonicLoad::FillDialog(HWND dialog) {
  DialogHelper helper;
  helper.DialogBind(dialog);
  helper.DialogSetNumberText(kFrequencyField, HarmonicFrequencyText(Frequency), kShownPlainNumber, Frequency);
  helper.DialogSetNumberText(kPhaseField, HarmonicPhaseText(Phase), kShownDegrees, Phase);
  for (int axis = 0; axis < 3; ++axis) helper.DialogSetItemText(kFirstForceField + axis, HarmonicForceText(Force(axis)));
}

INT_PTR HarmonicLoadDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // One dialog object is kept across all calls; KindDialogMessage passes each message to it.
  static HarmonicLoadDialog kind;
  return KindDialogMessage(kind, dialog, message, wParam, lParam);
}

int HarmonicSettingsDialog(HWND owner, SnapshotToken snapshot) {
  Settings().snapshot = snapshot;
  // Any result other than 1, including a failure to open the dialog, returns 0.
  return DialogBoxParam(InstanceHandle, "HARMONIC_DIALOG", owner, SettingsDialogProc, 0) == 1 ? 1 : 0;
}
