// VIEWPOINT_DIALOG; see ViewpointDialog.h.
#include "graphics/ViewpointDialog.h"

#include <string>

#include "graphics/ViewCommands.h"
#include "model/ViewProjection.h"
#include "platform/Dialog.h"
#include "services/DialogHelper.h"
#include "services/Frame.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ProgramContext.h"
#include "services/ViewRequests.h"
#include "services/WindowUtilities.h"

namespace {

// The three coordinate fields have consecutive ids from here: X is 1301, Y 1302 and Z 1303.
// ShowDirection and Apply address them by offset 0 to 2.
constexpr int kFirstField = 1301;
constexpr int kPreviousButton = 1005;
constexpr int kApplyButton = 999;

// This state is per thread. Init rebinds the helper for each dialog, and RunViewpointDialog sets
// t_overGraphics before the dialog box starts.
thread_local DialogHelper t_helper;
thread_local bool t_overGraphics = false;
// This is where the dialog stood when it was last closed over the graphics window. Init puts it
// back there the next time it opens over that window.
POINT g_Position{0, 0};

Vec3 CurrentViewpoint() {
  Vec3 viewpoint{1.0f, 1.0f, 1.0f};
  RunOnGraphicsThread([&viewpoint] { viewpoint = Viewpoint; });
  return viewpoint;
}

bool PreviousExists() { return GraphicsPreviousViewExists(); }

// The direction shown is bound to its floats: OK applies it exactly, not
// its four decimals (the previous view, a standard one).
void ShowDirection(HWND dialog, const Vec3& direction) {
  const ShownRefill refill(dialog);
  for (int i = 0; i < 3; ++i)
    t_helper.DialogSetItemText(kFirstField + i, FormatFixedWidth(direction[static_cast<std::size_t>(i)], 10, 4));
}

// Apply: true when the fields were read (changed or not).
bool Apply() {
  // These name the field in the error message, in field order.
  static const char* const kLabels[3] = {"X", "Y", "Z"};
  float values[3] = {};
  try {
    for (int i = 0; i < 3; ++i) {
      // The field text goes into the helper, and ParseFieldReal then parses it into values[i]. A
      // nonzero result means the text was rejected, and errorItem tells DialogFocusInvalid which
      // field to focus.
      t_helper.DialogGetItemText(kFirstField + i);
      if (ParseFieldReal(values[i]) != 0) {
        t_helper.errorItem = kFirstField + i;
        ThrowInvalidField(kLabels[i]);
      }
    }
    // An all-zero direction, thrown by ApplyViewpoint, belongs to no single field, so focus goes
    // back to X.
    t_helper.errorItem = kFirstField;
    ApplyViewpoint(values[0], values[1], values[2]);
  } catch (const std::string& message) {
    // Any std::string thrown, whether for a field or for the zero direction, is shown here.
    // Returning false keeps OK from closing the dialog.
    t_helper.DialogFocusInvalid(message);
    return false;
  }
  // The Previous button is refreshed only after a successful apply.
  t_helper.DialogEnableItem(kPreviousButton, PreviousExists());
  return true;
}

void StandardView(const Vec3& direction) {
  ShowDirection(t_helper.dialog, direction);
  // Apply reads the direction back from the fields just filled, so a standard view takes the same
  // checked path as typed values. Its result is not used.
  Apply();
}

void Previous() {
  // Nothing happens without a previous view; Init and Apply also disable the button in that case.
  if (!PreviousExists()) return;
  Vec3 previous{};
  // The previous viewpoint is read before the swap, in the same call, so the fields show the view
  // being restored.
  RunOnGraphicsThread([&previous] {
    previous = PreviousViewpoint();
    SwapWithPreviousView();
  });
  ShowDirection(t_helper.dialog, previous);
}

void Close(HWND dialog, int result) {
  // The position is kept only when the dialog is over the graphics window, which is the only case
  // where Init reuses it.
  if (t_overGraphics) {
    RECT rect{};
    GetWindowRect(dialog, &rect);
    g_Position = POINT{rect.left, rect.top};
  }
  EndDialog(dialog, result);
}

void Init(HWND dialog) {
  t_helper = DialogHelper{};
  t_helper.DialogBind(dialog);
  ShowDirection(dialog, CurrentViewpoint());
  t_helper.DialogEnableItem(kPreviousButton, PreviousExists());
  if (t_overGraphics) MoveWindowInScreen(dialog, g_Position, 0);
  else CenterWindowOnParent(dialog, 0);
  t_helper.DialogSelectAndFocus(kFirstField);
}

INT_PTR ViewpointDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    // Returning FALSE tells Windows not to set the default focus, because Init already focused the
    // X field.
    case WM_INITDIALOG: Init(dialog); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        // Ids 1001 to 1003 view along X, Y and Z; 1004 views along the diagonal (1, 1, 1).
        case 1001: StandardView({1.0f, 0.0f, 0.0f}); return TRUE;
        case 1002: StandardView({0.0f, 1.0f, 0.0f}); return TRUE;
        case 1003: StandardView({0.0f, 0.0f, 1.0f}); return TRUE;
        case 1004: StandardView({1.0f, 1.0f, 1.0f}); return TRUE;
        case kApplyButton: Apply(); return TRUE;
        case kPreviousButton: Previous(); return TRUE;
        case IDOK:
          // OK closes with 1 only after the fields were read and applied. Cancel closes with 0,
          // but it does not undo views already applied with Apply or a standard view.
          if (Apply()) Close(dialog, 1);
          return TRUE;
        case IDCANCEL: Close(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

void ApplyViewpoint(float x, float y, float z) {
  // The message is thrown as a std::string, which Apply catches. Any other vector is passed on
  // unscaled, for example (2, 0, 0).
  if (x == 0.0f && y == 0.0f && z == 0.0f) throw std::string("0.0, 0.0, 0.0 is not a valid viewpoint");
  RunOnGraphicsThread([x, y, z] { ViewAlongDirection(x, y, z); });
}

int RunViewpointDialog(HWND owner) {
  // With a null owner or any other owner, the dialog is centred on its parent.
  t_overGraphics = owner != nullptr && owner == GraphicsFrame().window;
  return static_cast<int>(DialogBoxParam(InstanceHandle, "VIEWPOINT_DIALOG", owner, ViewpointDialogProc, 0));
}
