// MessageBox: lays out a dialog template in code from the measured lines of
// the text, runs it modally and answers with the button chosen.
//
// Layout, in dialog units: a 7-unit margin; the icon (21 x 20) at the top
// left; one static line per text line, 8 units high, as wide as the widest
// line; a row of 50 x 14 buttons, 4 apart, centred under them. Empty lines
// are kept (a blank line between paragraphs stays blank).
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/DialogInternal.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/Paint.h"
#include "platform/ProgramInFront.h"
#include "platform/Resource.h"
#include "platform/ResourceTemplates.h"
#include "platform/ShortenedPaths.h"
#include "platform/System.h"
#include "platform/Window.h"

namespace platform {

namespace {

// Control ids: the procedure finds the icon by kIconId to set its image, and text lines take
// consecutive ids from kFirstLineId, so the third line is 102.
constexpr int kIconId = 20;
constexpr int kFirstLineId = 100;

struct Button {
  int id;
  const char* text;
};

// Buttons come left to right in this order, and the default index taken from MB_DEFMASK counts
// into this list; any type not listed, MB_OK included, gets the single OK button.
std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

LPCSTR IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

// Splits on '\n' and drops one trailing '\r' per line, so "a\r\nb\n" gives "a", "b" and "": a
// trailing newline leaves an empty last line, and empty text gives one empty line, never none.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Width of a line in dialog units, rounded up.
int LineUnits(HDC dc, const std::string& line, int baseX) {
  SIZE size{};
  GetTextExtentPoint32(dc, line.c_str(), static_cast<int>(line.size()), &size);
  // A dialog unit is baseX / 4 pixels; for example 131 pixels with baseX 8 gives (524 + 7) / 8 =
  // 66 units.
  return (size.cx * 4 + baseX - 1) / baseX;
}

DialogTemplate LayOut(std::vector<std::string> lines, const char* caption, UINT type) {
  DialogTemplate dialog;
  dialog.name = "MessageBox";
  dialog.caption = caption;
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  bool owned = false;
  // `owned` tells whether the returned font must be deleted once the layout is done.
  HFONT font = DialogFont(8, &owned);
  int baseX = 0, baseY = 0;
  MeasureDialogFont(font, &baseX, &baseY);
  bool icon = IconOf(type) != nullptr;
  int textX = icon ? 7 + 21 + 7 : 7;
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  // A line wider than three quarters of the screen (a long path) shows
  // its start and its file's own name: the buttons stay on the screen.
  const int room = GetSystemMetrics(SM_CXSCREEN) * 3 / 4 - (textX + 7 + 2 + 8) * baseX / 4;
  int textWidth = 0;
  for (std::string& line : lines) {
    line = FitPathToWidth(dc, line, room);
    // Each line gets 2 extra units beyond its measured width, and the widest line sets the width
    // of every line control.
    textWidth = std::max(textWidth, LineUnits(dc, line, baseX) + 2);
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  int textHeight = static_cast<int>(lines.size()) * 8;
  // With an icon and text shorter than its 20 units, the text is centred beside it: one line of 8
  // starts at 7 + 6 = 13.
  int textY = icon && textHeight < 20 ? 7 + (20 - textHeight) / 2 : 7;
  if (icon) dialog.items.push_back({kIconId, "STATIC", "", 7, 7, 21, 20, SS_ICON, 0});
  for (std::size_t index = 0; index < lines.size(); ++index)
    dialog.items.push_back({kFirstLineId + static_cast<int>(index), "STATIC", lines[index], textX,
                            textY + 8 * static_cast<int>(index), textWidth, 8, SS_LEFT | SS_NOPREFIX, 0});
  std::vector<Button> buttons = ButtonsOf(type);
  int count = static_cast<int>(buttons.size());
  // Three buttons give 3 * 50 + 2 * 4 = 158 units.
  int rowWidth = count * 50 + (count - 1) * 4;
  // The box is as wide as the text plus margins, the button row plus a 7-unit margin each side, or
  // 100 units, whichever is largest.
  int width = std::max({textX + textWidth + 7, rowWidth + 14, 100});
  // The buttons sit 7 units below whichever ends lower, the text or the icon (7 + 20 = 27).
  int rowY = std::max(textY + textHeight, icon ? 27 : 0) + 7;
  // MB_DEFBUTTON2 gives index 1; clamping to the last button makes MB_DEFBUTTON3 on a two-button
  // box pick the second.
  int defaultIndex = std::min(static_cast<int>((type & MB_DEFMASK) >> 8), count - 1);
  for (int index = 0; index < count; ++index) {
    DWORD style = WS_TABSTOP | (index == 0 ? WS_GROUP : 0) |
                  (index == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    // Each button starts 54 units (50 wide, 4 apart) after the previous one, with the row centred
    // in the box.
    dialog.items.push_back({buttons[static_cast<std::size_t>(index)].id, "BUTTON",
                            buttons[static_cast<std::size_t>(index)].text,
                            (width - rowWidth) / 2 + index * 54, rowY, 50, 14, style, 0});
  }
  dialog.cx = width;
  dialog.cy = rowY + 14 + 7;
  if (owned) DeleteObject(font);
  return dialog;
}

// MessageBox keeps this on its stack for the whole modal run; the procedure reaches it through
// DWLP_USER.
struct BoxData {
  UINT type;
  int defaultId;
};

bool HasButton(UINT type, int id) {
  for (const Button& button : ButtonsOf(type))
    if (button.id == id) return true;
  return false;
}

INT_PTR MessageBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* data = reinterpret_cast<BoxData*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      if (LPCSTR icon = IconOf(data->type))
        SendDlgItemMessage(dialog, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, icon)), 0);
      SendMessage(dialog, DM_SETDEFID, static_cast<WPARAM>(data->defaultId), 0);
      // Focus is set here on the default button, so the handler returns FALSE.
      FocusDialogControl(GetDlgItem(dialog, data->defaultId));
      return FALSE;
    }
    case WM_COMMAND: {
      auto* data = reinterpret_cast<BoxData*>(GetWindowLongPtr(dialog, DWLP_USER));
      int id = LOWORD(wParam);
      // Commands arriving before WM_INITDIALOG stored the data are ignored.
      if (data == nullptr) return FALSE;
      if (HasButton(data->type, id)) {
        EndDialog(dialog, id);
      } else if (id == IDCANCEL && (data->type & MB_TYPEMASK) == MB_OK) {
        EndDialog(dialog, IDOK);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace

}  // namespace platform

using namespace platform;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  AskingTheUser();
  std::string body = text != nullptr ? text : "";
  // A null caption becomes "Error" and null text an empty body.
  DialogTemplate dialog = LayOut(SplitLines(body), caption != nullptr ? caption : "Error", type);
  std::vector<Button> buttons = ButtonsOf(type);
  // Clamped the same way as in LayOut, so the default id matches the button drawn as
  // BS_DEFPUSHBUTTON.
  int defaultIndex = std::min(static_cast<int>((type & MB_DEFMASK) >> 8), static_cast<int>(buttons.size()) - 1);
  BoxData data{type, buttons[static_cast<std::size_t>(defaultIndex)].id};
  MessageBeep(type & MB_ICONMASK);
  HWND window = CreateDialogFromTemplate(nullptr, dialog, owner, MessageBoxProcedure,
                                         reinterpret_cast<LPARAM>(&data), true);
  // 0 is returned when the dialog cannot be created; otherwise the answer is the id passed to
  // EndDialog.
  if (window == nullptr) return 0;
  return static_cast<int>(RunModalDialog(window, owner, ModalKind::MessageBox, body));
}
