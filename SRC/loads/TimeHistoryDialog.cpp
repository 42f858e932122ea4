// The time history options dialog and report lines; see
// TimeHistoryDialog.h.
#include "loads/TimeHistoryDialog.h"

#include <algorithm>
#include <string>

#include "loads/LoadsReport.h"
#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "model/ModelLoadCases.h"
#include "platform/Dialog.h"
#include "printing/PrinterReport.h"
#include "printing/ReportOutput.h"
#include "records/LoadCaseList.h"
#include "services/DialogHelper.h"
#include "services/Message.h"
#include "services/NumberFormat.h"
#include "services/NumberText.h"
#include "services/ProgramContext.h"
#include "services/ReportMode.h"
#include "services/ShownNumbers.h"
#include "services/TableWindowSupport.h"
#include "services/WindowUtilities.h"

namespace {

// Control ids of TIME_HISTORY_DIALOG. Fill, ReadOptions, OnOk and FieldsAsShown all address the
// fields through them.
constexpr int kTimeStepField = 1301, kStepCountField = 1302, kIntervalField = 1303, kDampingField = 1304;
constexpr int kSaveCheck = 1101;
// Upper limit of the damping field, in percent; ReadOptions refuses values above it and below 0.
constexpr float kHighestDamping = 99.0f;

struct DialogState {
  DialogHelper helper;
  SnapshotToken snapshot = 0;
};

DialogState& State() {
  static DialogState state;
  return state;
}

// Zero settings leave their fields empty, so a model without time history opens blank. The step
// count is limited to 4 characters and the interval to 3.
void Fill(HWND dialog) {
  DialogHelper& h = State().helper;
  h.DialogBind(dialog);
  const TimeHistorySettings& options = TheModel().timeHistory;
  if (options.timeStep != 0.0f)
    h.DialogSetNumberText(kTimeStepField, CFormat("%.5g", static_cast<double>(options.timeStep)), kShownPlainNumber,
                          options.timeStep);
  if (options.stepCount != 0) h.DialogSetItemText(kStepCountField, IntegerToText(options.stepCount));
  if (options.outputInterval != 0) h.DialogSetItemText(kIntervalField, IntegerToText(options.outputInterval));
  h.DialogLimitItemText(kStepCountField, 4);
  h.DialogLimitItemText(kIntervalField, 3);
  h.DialogSetCheck(kSaveCheck, options.writeResults != 0);
  // Damping is shown whenever either damping or the time step is set. For example, a time step of
  // 0.01 with damping 0 shows "0", while an all-zero model shows an empty field.
  if (options.damping != 0.0f || options.timeStep != 0.0f)
    h.DialogSetNumberText(kDampingField, CFormat("%.3g", static_cast<double>(options.damping)), kShownPlainNumber,
                          options.damping);
  // Results shown: every field is read-only and the save check is disabled. OK then closes with 0.
  if (TableResultsShown()) {
    for (int item : {kTimeStepField, kStepCountField, kIntervalField, kDampingField}) h.DialogSetReadOnly(item);
    h.DialogDisableItem(kSaveCheck);
    h.DialogFocusItem(IDOK);
  } else {
    h.DialogSelectAndFocus(kTimeStepField);
  }
  CenterWindowOnParent(dialog, IDOK);
}

// A run needs a time step, two time points at least (the first at time 0)
// and an output interval that leaves an output step: a field that breaks
// this is refused, or the case would run to results of 0, or leave the
// list with no word.
TimeHistorySettings ReadOptions(DialogHelper& h) {
  // Fields are checked in dialog order and the first fault throws its message. For example, 5
  // steps with interval 4 give (5-1)/4 = 1 output step and pass. Interval 5 gives 0 and is refused
  // with "it is 4 at most".
  TimeHistorySettings read;
  h.DialogGetItemText(kTimeStepField);
  if (g_EditFieldText.empty()) ThrowRequiredField("Time step");
  if (ParseFieldReal(read.timeStep) != 0 || !(read.timeStep > 0.0f)) ThrowInvalidField("Time step");
  h.DialogGetItemText(kStepCountField);
  if (g_EditFieldText.empty()) ThrowRequiredField("Number of time steps");
  // The negative test gets the plain invalid message; 0 or 1 then gets the message explaining the
  // two-point minimum.
  if (ParseFieldInteger(read.stepCount) != 0 || read.stepCount < 0) ThrowInvalidField("Number of time steps");
  if (read.stepCount < 2)
    ThrowFieldError("Number of time steps", "is invalid: the time points are 2 at least, the first at time 0");
  h.DialogGetItemText(kIntervalField);
  // Only an empty interval defaults to 1. A typed 0 is refused as invalid.
  if (g_EditFieldText.empty()) {
    read.outputInterval = 1;
  } else if (ParseFieldInteger(read.outputInterval) != 0 || read.outputInterval < 1) {
    ThrowInvalidField("Output interval");
  } else if (TimeHistoryOutputSteps(read) < 1) {
    ThrowFieldError("Output interval", CFormat("is invalid: %d time steps leave no output step with it; it is %d at most",
                                               read.stepCount, read.stepCount - 1));
  }
  read.writeResults = h.DialogIsChecked(kSaveCheck) ? 1 : 0;
  h.DialogGetItemText(kDampingField);
  if (ParseFieldReal(read.damping) != 0 || read.damping < 0.0f || read.damping > kHighestDamping)
    ThrowInvalidField("Damping");
  return read;
}

// Exact comparison of all five settings. It decides whether the model changes or the snapshot is
// dropped.
bool Same(const TimeHistorySettings& a, const TimeHistorySettings& b) {
  return a.timeStep == b.timeStep && a.stepCount == b.stepCount && a.outputInterval == b.outputInterval &&
         a.writeResults == b.writeResults && a.damping == b.damping;
}

void OnOk(HWND dialog) {
  DialogState& state = State();
  if (TableResultsShown()) {
    EndDialog(dialog, 0);
    return;
  }
  // Every field as shown: on a model without time history the fields show
  // empty, and reading them would store an interval of 1.
  if (FieldsAsShown(dialog, {kTimeStepField, kStepCountField, kIntervalField, kDampingField, kSaveCheck})) {
    PopTempFile(state.snapshot);
    EndDialog(dialog, 1);
    return;
  }
  TimeHistorySettings read;
  try {
    read = ReadOptions(state.helper);
  } catch (const std::string& message) {
    state.helper.DialogFocusInvalid(message);
    return;
  }
  Model& model = TheModel();
  // An unchanged read drops the snapshot but still closes with 1, like the untouched case above.
  if (Same(read, model.timeHistory)) {
    PopTempFile(state.snapshot);
  } else {
    model.timeHistory = read;
    // Load cases are rebuilt only when a setting changed, after the new settings are stored.
    BuildLoadCases(model);
    model.modified = true;
  }
  EndDialog(dialog, 1);
}

INT_PTR DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    // FALSE because Fill has already set the focus itself.
    case WM_INITDIALOG: Fill(dialog); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: OnOk(dialog); return TRUE;
        case IDCANCEL:
          PopTempFile(State().snapshot);
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

// Example: 10 steps with interval 3 give 9/3 = 3 output steps. Interval 0 counts as 1 and gives 9.
// A step count of 0 or below gives 0 without dividing.
int TimeHistoryOutputSteps(const TimeHistorySettings& settings) {
  if (settings.stepCount < 1) return 0;
  return (settings.stepCount - 1) / std::max(settings.outputInterval, 1);
}

// Only an OK ending with 1 returns 1. Cancel, view-only OK and any other DialogBoxParam result
// return 0.
int TimeHistoryOptionsDialog(HWND owner, SnapshotToken snapshot) {
  State().snapshot = snapshot;
  return DialogBoxParam(InstanceHandle, "TIME_HISTORY_DIALOG", owner, DialogProc, 0) == 1 ? 1 : 0;
}

void PrintTimeHistoryOptions() {
  const Model& model = TheModel();
  if (!HasTimeHistoryLoads(model)) return;
  const TimeHistorySettings& options = model.timeHistory;
  // The doubled percent sign prints a single literal "%" after the damping.
  const std::string lines[4] = {CFormat("Time step = %.6g (Sec)", static_cast<double>(options.timeStep)),
                                CFormat("Number of time steps = %d", options.stepCount),
                                CFormat("Output interval = %d", options.outputInterval),
                                CFormat("Damping = %.3g (%%)", static_cast<double>(options.damping))};
  // Without an open report file the lines go to the printer between half lines. Otherwise they go
  // to the report at position 1 when it is written to a file and 6 when not.
  if (!g_ReportFileOpen) {
    PrinterHalfLine();
    for (const std::string& line : lines) {
      PrinterNewLine();
      PrinterTextLeft(line);
    }
    PrinterHalfLine();
    return;
  }
  ReportNewLine();
  for (const std::string& line : lines) ReportTextOrCellLine(line, g_ReportToFile ? 1 : 6);
}
