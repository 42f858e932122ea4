// The force spectrum tools; see ForceSpectrumTools.h. The dialogs read and
// check their fields into a Request; Make puts the spectrum (and the
// relief pulse's time function) into the model through the progress
// dialog.
#include "loads/ForceSpectrumTools.h"

#include <string>
#include <vector>

#include "loads/ForceSpectrumConversion.h"
#include "loads/ListEdits.h"
#include "model/Model.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Messages.h"
#include "records/ForceSpectrum.h"
#include "records/TimeFunction.h"
#include "services/DialogHelper.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ProgramContext.h"
#include "services/WindowUtilities.h"

namespace {

constexpr int kProgressBar = 1093;
// A private message of the progress dialog, numbered past WM_USER so that it clashes with no
// system message.
constexpr UINT kStartConversion = WM_USER + 1;
constexpr float kHighestDamping = 99.0f;

// The settings last accepted, offered again.
struct Remembered {
  // Zero means nothing has been accepted yet; ShowSettings leaves a field as it is while its
  // setting is 0.
  float maximumFrequency = 0.0f;
  std::int32_t frequencies = 0;
  float damping = 0.0f;
};
// One copy is shared by both dialogs, so settings accepted in one are offered in the other. It is
// written only after an OK has passed every check.
Remembered& Last() {
  static Remembered last;
  return last;
}

// What an accepted dialog hands to Make: the name, the load to convert and the settings to convert
// it with.
struct Request {
  std::string spectrumName;
  std::vector<FloatPair> load;  // the time function converted
  Remembered settings;
};

// --- the progress dialog ------------------------------------------------------------

struct ProgressJob {
  // Points at the accepted dialog's Request, which outlives the progress dialog's modal loop
  // inside Make.
  const Request* request = nullptr;
  // Filled only when the conversion ends without Cancel.
  std::vector<FloatPair> spectrum;
  // Raised by IDCANCEL, which the dialog manager also sends for Escape and the close box. The
  // progress callback reads it.
  bool cancelled = false;
};

// Removes every waiting message without blocking and dispatches it, so it stands in for the modal
// loop while RunConversion holds this thread.
void Pump(HWND dialog) {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    // A quit request is posted again and the pump stops, so the outer message loop still receives
    // it once the dialog has ended.
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    // Keys such as Tab and Escape go to the dialog manager; it turns Escape into IDCANCEL.
    if (IsDialogMessage(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

// The bar counts hundredths of a frequency, so that it moves within one.
constexpr int kBarPerFrequency = 100;

// Runs inside the handler of kStartConversion, so the dialog's own loop is stopped until this
// returns; EndDialog takes effect afterwards.
void RunConversion(HWND dialog, ProgressJob& job) {
  const Request& request = *job.request;
  HWND bar = GetDlgItem(dialog, kProgressBar);
  const Remembered& s = request.settings;
  // The messages are served while a frequency is worked: the window paints,
  // and Cancel, Escape and the close box are heard at once.
  std::vector<FloatPair> spectrum =
      ConvertTimeFunction(request.load, s.maximumFrequency, s.frequencies, s.damping, [&](double done) {
        // The range is the frequency count times 100, so done runs up to the count. For example,
        // 2.5 frequencies finished puts the bar at 250.
        SendMessage(bar, PBM_SETPOS, static_cast<WPARAM>(done * kBarPerFrequency), 0);
        Pump(dialog);
        // Tells the conversion whether to go on: false once Cancel has been heard.
        return !job.cancelled;
      });
  // A cancelled run leaves job.spectrum empty, and the result 0 makes Make change nothing.
  if (!job.cancelled) job.spectrum = std::move(spectrum);
  EndDialog(dialog, job.cancelled ? 0 : 1);
}

INT_PTR ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // The job's address is kept in the dialog's user slot; the later kStartConversion and
      // WM_COMMAND handlers can reach it only through this slot.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      const auto& job = *reinterpret_cast<ProgressJob*>(lParam);
      // The count is widened to LPARAM before it is multiplied; 50 frequencies give a range of 0
      // to 5000.
      SendDlgItemMessage(dialog, kProgressBar, PBM_SETRANGE32, 0,
                         static_cast<LPARAM>(job.request->settings.frequencies) * kBarPerFrequency);
      CenterWindowOnParent(dialog, IDCANCEL);
      // The conversion starts once the dialog is on the screen.
      PostMessage(dialog, kStartConversion, 0, 0);
      return TRUE;
    }
    case kStartConversion: RunConversion(dialog, *reinterpret_cast<ProgressJob*>(GetWindowLongPtr(dialog, DWLP_USER))); return TRUE;
    // Only IDCANCEL is acted on, and it only raises the flag. The run itself ends the dialog after
    // the conversion next calls back.
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL)
        reinterpret_cast<ProgressJob*>(GetWindowLongPtr(dialog, DWLP_USER))->cancelled = true;
      return TRUE;
    default: return FALSE;
  }
}

// Converts under the progress dialog and puts the spectrum (and, for the
// relief valve, the pulse) into the model; false when cancelled.
bool Make(HWND owner, const Request& request, std::size_t row, bool keepPulse) {
  ProgressJob job;
  job.request = &request;
  // Any result other than 1, including -1 when the dialog cannot be created, counts as cancelled,
  // and the model is left as it was.
  if (DialogBoxParam(InstanceHandle, "CONVERT_PROGRESS", owner, ProgressProc, reinterpret_cast<LPARAM>(&job)) != 1)
    return false;
  Model& model = TheModel();
  RunEdit(owner, [&] {
    if (keepPulse) {
      TimeFunctionList& functions = model.timeFunctions;
      // The pulse's time function is offered the list's last index as its row.
      const std::size_t at = PlacePointTable(functions, request.spectrumName, functions.size() - 1);
      functions[at].name = request.spectrumName;
      // The time function keeps the converted pulse, sorted by SortedPoints.
      functions[at].points = SortedPoints(request.load);
      EnsureTrailingBlank(functions);
    }
    // The spectrum is offered the table row the command came from. Overwriting a spectrum of the
    // same name was already agreed to in the dialog through MayOverwrite.
    const std::size_t at = PlacePointTable(model.forceSpectra, request.spectrumName, row);
    model.forceSpectra[at].name = request.spectrumName;
    model.forceSpectra[at].points = SortedPoints(job.spectrum);
    EnsureTrailingBlank(model.forceSpectra);
    return true;
  });
  return true;
}

// The fields both dialogs read the same way.
std::string ReadSpectrumName(DialogHelper& h, int item) {
  // The name is trimmed and then cut to kPointTableNameLength characters. An empty name throws the
  // message that the dialog's catch shows on the field.
  h.DialogReadFieldTrimmed(item);
  if (g_EditFieldText.empty()) ThrowRequiredField("Force spectrum name");
  return g_EditFieldText.substr(0, kPointTableNameLength);
}

float ReadPositive(DialogHelper& h, int item, const char* label) {
  h.DialogGetItemText(item);
  if (g_EditFieldText.empty()) ThrowRequiredField(label);
  float value = 0.0f;
  // Written as !(value > 0) so that NaN is refused along with zero and negative values.
  if (ParseFieldReal(value) != 0 || !(value > 0.0f)) ThrowInvalidField(label);
  return value;
}

Remembered ReadSettings(DialogHelper& h, int frequencyItem) {
  Remembered s;
  s.maximumFrequency = ReadPositive(h, frequencyItem, "Maximum frequency");
  // The three settings fields have consecutive item ids: maximum frequency, number of frequencies,
  // then damping. In the convert dialog these are 1302, 1303 and 1304; in the relief dialog, 1306,
  // 1307 and 1308.
  h.DialogGetItemText(frequencyItem + 1);
  if (g_EditFieldText.empty()) ThrowRequiredField("Number of frequencies");
  if (ParseFieldInteger(s.frequencies) != 0 || s.frequencies <= 0) ThrowInvalidField("Number of frequencies");
  h.DialogGetItemText(frequencyItem + 2);
  // Damping has no required-field check; its range is 0 to kHighestDamping, both ends included.
  if (ParseReal(g_EditFieldText, s.damping) != 0 || s.damping < 0.0f || s.damping > kHighestDamping)
    ThrowInvalidField("Damping");
  return s;
}

// A conversion that would keep the program busy for minutes or days (a
// maximum frequency near 0, a time function of years) is refused before
// it starts, the maximum frequency focused.
void RefuseLongConversion(DialogHelper& h, int frequencyItem, const Request& request) {
  const Remembered& s = request.settings;
  // An empty refusal means the conversion may run. Any other text is thrown as the error of the
  // maximum frequency field.
  if (const std::string refusal = ConversionRefusal(request.load, s.maximumFrequency, s.frequencies); !refusal.empty())
    h.DialogThrowItemError(frequencyItem, refusal);
}

void ShowSettings(DialogHelper& h, int frequencyItem) {
  const Remembered& last = Last();
  // Each field is filled only for a nonzero setting. An accepted damping of 0 therefore leaves its
  // field as the dialog template has it.
  if (last.maximumFrequency != 0.0f) h.DialogSetItemText(frequencyItem, FormatG6(last.maximumFrequency));
  if (last.frequencies != 0) h.DialogSetItemText(frequencyItem + 1, IntegerToText(last.frequencies));
  if (last.damping != 0.0f) h.DialogSetItemText(frequencyItem + 2, FormatG6(last.damping));
}

// The overwrite question of a name that exists: true to go on.
bool MayOverwrite(HWND dialog, const NamedPointsList& list, const std::string& name, const char* what) {
  // A name not found in the list needs no question. Otherwise the user's answer decides whether
  // the caller goes on.
  if (FindPointTable(list, name) < 0) return true;
  return MessageBoxDialog(dialog,
                          std::string("The ") + what + " :  \"" + name + "\"  is already defined.\nDo you want to overwrite the " +
                              what + " ?",
                          IDNO);
}

// --- CONVERT_TIME_FUNCTION ------------------------------------------------------------
constexpr int kFunctionCombo = 1201, kNameField = 1301, kFrequencyField = 1302;

struct ConvertState {
  DialogHelper helper;
  Request request;
};

// Static, so ConvertTimeFunctionDialog can still read the accepted request after the dialog has
// ended.
ConvertState& Convert() {
  static ConvertState state;
  return state;
}

// The chosen function's name offered as the spectrum's, unless a spectrum has it.
void FunctionChosen(DialogHelper& h) {
  const Model& model = TheModel();
  // The combo lists the saved time functions in list order, so its index is the function's index.
  // A missing selection (-1) or an index out of range changes nothing.
  const int chosen = h.DialogComboGetSel(kFunctionCombo);
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= SavedPointTableCount(model.timeFunctions)) return;
  const std::string& name = model.timeFunctions[static_cast<std::size_t>(chosen)].name;
  // A name that a spectrum already has is not offered, and the field keeps its text.
  if (FindForceSpectrum(model.forceSpectra, name) < 0) h.DialogSetItemText(kNameField, name);
}

void ConvertFill(HWND dialog) {
  DialogHelper& h = Convert().helper;
  h.DialogBind(dialog);
  const Model& model = TheModel();
  h.DialogComboReset(kFunctionCombo);
  // Only the first SavedPointTableCount functions are listed, in order; FunctionChosen and
  // ConvertOk map a selection back by relying on that order.
  for (std::size_t index = 0; index < SavedPointTableCount(model.timeFunctions); ++index)
    h.DialogComboAddString(model.timeFunctions[index].name);
  // On an empty combo nothing becomes selected. The selection then reads -1, and OK reports that
  // the time function has no values.
  h.DialogComboSetSel(kFunctionCombo, 0);
  h.DialogLimitItemText(kNameField, static_cast<int>(kPointTableNameLength));
  FunctionChosen(h);
  ShowSettings(h, kFrequencyField);
  CenterWindowOnParent(dialog, IDOK);
}

void ConvertOk(HWND dialog) {
  ConvertState& state = Convert();
  DialogHelper& h = state.helper;
  const Model& model = TheModel();
  try {
    // The checks run in field order and stop at the first failure; each throws the message caught
    // below.
    const int chosen = h.DialogComboGetSel(kFunctionCombo);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= SavedPointTableCount(model.timeFunctions) ||
        model.timeFunctions[static_cast<std::size_t>(chosen)].points.empty())
      h.DialogThrowItemError(kFunctionCombo, "The time function does not have any values");
    // The points are copied into the request, so the conversion works on them apart from the model
    // edits that Make does later.
    state.request.load = model.timeFunctions[static_cast<std::size_t>(chosen)].points;
    state.request.spectrumName = ReadSpectrumName(h, kNameField);
    // A No answer returns with the dialog still open and nothing remembered.
    if (!MayOverwrite(dialog, model.forceSpectra, state.request.spectrumName, "force spectrum")) return;
    state.request.settings = ReadSettings(h, kFrequencyField);
    RefuseLongConversion(h, kFrequencyField, state.request);
  } catch (const std::string& message) {
    h.DialogFocusInvalid(message);
    return;
  }
  // Settings are remembered only after every check has passed, just before the dialog closes.
  Last() = state.request.settings;
  EndDialog(dialog, 1);
}

INT_PTR ConvertProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG: ConvertFill(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: ConvertOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kFunctionCombo:
          // Both notifications refresh the offered name, whether the choice is made by mouse or by
          // keyboard.
          if (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_CLOSEUP) FunctionChosen(Convert().helper);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

// --- RELIEF_VALVE_LOADING -------------------------------------------------------------
constexpr int kForceField = 1301, kOpeningField = 1302, kClosingField = 1303, kDurationField = 1304;
// These ids repeat values of the convert dialog's constants; each set applies only inside its own
// dialog template.
constexpr int kReliefNameField = 1305, kReliefFrequencyField = 1306;

struct ReliefState {
  DialogHelper helper;
  Request request;
};

ReliefState& Relief() {
  static ReliefState state;
  return state;
}

void ReliefFill(HWND dialog) {
  DialogHelper& h = Relief().helper;
  h.DialogBind(dialog);
  h.DialogLimitItemText(kReliefNameField, static_cast<int>(kPointTableNameLength));
  ShowSettings(h, kReliefFrequencyField);
  h.DialogSelectAndFocus(kForceField);
  CenterWindowOnParent(dialog, IDOK);
}

void ReliefOk(HWND dialog) {
  ReliefState& state = Relief();
  DialogHelper& h = state.helper;
  const Model& model = TheModel();
  try {
    // The four pulse values must all be positive. They are read before the name, so a bad number
    // is reported first.
    const float force = ReadPositive(h, kForceField, "Reaction force value");
    const float opening = ReadPositive(h, kOpeningField, "Relief valve opening time");
    const float closing = ReadPositive(h, kClosingField, "Relief valve closing time");
    const float duration = ReadPositive(h, kDurationField, "Relief duration");
    state.request.spectrumName = ReadSpectrumName(h, kReliefNameField);
    if (!MayOverwrite(dialog, model.forceSpectra, state.request.spectrumName, "force spectrum")) return;
    // The pulse is kept as a time function of the same name: one the loads
    // may use is not replaced unasked.
    if (!MayOverwrite(dialog, model.timeFunctions, state.request.spectrumName, "time function")) return;
    state.request.settings = ReadSettings(h, kReliefFrequencyField);
    // ReliefValvePulse takes the duration before the closing time, an order that differs from the
    // fields' order.
    state.request.load = ReliefValvePulse(force, opening, duration, closing);
    RefuseLongConversion(h, kReliefFrequencyField, state.request);
  } catch (const std::string& message) {
    h.DialogFocusInvalid(message);
    return;
  }
  Last() = state.request.settings;
  EndDialog(dialog, 1);
}

INT_PTR ReliefProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    // Returns FALSE because ReliefFill sets the focus itself, and returning TRUE would let the
    // dialog manager move it.
    case WM_INITDIALOG: ReliefFill(dialog); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: ReliefOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

bool ConvertTimeFunctionDialog(HWND owner, std::size_t row) {
  // The request lives in the static state, so it is still valid here after the dialog has ended.
  if (DialogBox(InstanceHandle, "CONVERT_TIME_FUNCTION", owner, ConvertProc) != 1) return false;
  return Make(owner, Convert().request, row, false);
}

bool ReliefValveLoadingDialog(HWND owner) {
  if (DialogBox(InstanceHandle, "RELIEF_VALVE_LOADING", owner, ReliefProc) != 1) return false;
  Model& model = TheModel();
  // The relief spectrum is offered the list's last row, and EnsureTrailingBlank is called on the
  // list just before that row is taken.
  EnsureTrailingBlank(model.forceSpectra);
  return Make(owner, Relief().request, model.forceSpectra.size() - 1, true);
}
