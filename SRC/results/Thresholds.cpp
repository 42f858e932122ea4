// THRESHOLDS_DIALOG; see Thresholds.h.
#include "results/Thresholds.h"

#include "model/NodeDrawing.h"
#include "platform/Dialog.h"
#include "results/StressDisplays.h"
#include "services/DialogHelper.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ProgramContext.h"
#include "services/Units.h"
#include "services/ViewRequests.h"
#include "services/WindowUtilities.h"

namespace {

constexpr int kStressField = 1301, kRatioField = 1302, kStressUnit = 1601;

thread_local DialogHelper t_helper;

void Init(HWND dialog) {
  t_helper = DialogHelper{};
  t_helper.DialogBind(dialog);
  t_helper.DialogSetUnitLabel(kStressUnit, kUnitStress);
  if (g_StressLabelThreshold != 0.0f) t_helper.DialogSetItemText(kStressField, FormatStress(g_StressLabelThreshold));
  // The ratio format has no room for 100 and more: such a threshold shows
  // its digits, bound to the value as the ratio's own text is.
  const float ratio = g_RatioLabelThreshold;
  if (ratio != 0.0f)
    t_helper.DialogSetNumberText(kRatioField, ratio < 100.0f ? FormatRatio(ratio) : FormatG6(ratio), kShownPlainNumber,
                                 ratio);
  CenterWindowOnParent(dialog, 0);
  t_helper.DialogSelectAndFocus(kStressField);
}

// Both fields are read and checked before either is stored.
bool StoreThresholds(HWND dialog) {
  try {
    float stress = 0.0f, ratio = 0.0f;
    t_helper.DialogGetItemText(kStressField);
    // A threshold may carry a sign: a negative one labels every node.
    if (ParseFieldSignedStress(stress) != 0) ThrowInvalidField("Stress threshold");
    t_helper.DialogGetItemText(kRatioField);
    if (ParseFieldReal(ratio) != 0 || ratio < 0.0f) ThrowInvalidField("Ratio threshold");
    g_StressLabelThreshold = stress;
    g_RatioLabelThreshold = ratio;
  } catch (const std::string& message) {
    t_helper.DialogFocusInvalid(message);
    return false;
  }
  // The labels read the thresholds when they are drawn: a display shown
  // draws them again, with the highlight kept across the redraw.
  if (StressDisplayShown() || RatioDisplayShown()) {
    HideHighlight();
    RequestGraphicsRedraw();
    ShowHighlight();
  }
  EndDialog(dialog, 1);
  return true;
}

}  // namespace

INT_PTR ThresholdsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: StoreThresholds(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int ThresholdsDialog(HWND owner) {
  return static_cast<int>(DialogBoxParam(InstanceHandle, "THRESHOLDS_DIALOG", owner, ThresholdsDialogProc, 0));
}
