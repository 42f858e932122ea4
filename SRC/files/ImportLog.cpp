// The import log dialog (see ImportLog.h).
#include "files/ImportLog.h"

#include <algorithm>
#include <cstdio>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/Paint.h"
#include "platform/Resource.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "services/Message.h"
#include "services/ProgramContext.h"
#include "services/WindowUtilities.h"

namespace {

// Item identifiers in the IMPORT_LOG_DIALOG template: the icon that is set to the warning icon,
// the heading text above the list, and the list box of rows.
constexpr int kIconItem = 1901;
constexpr int kHeadingItem = 1500;
constexpr int kListItem = 1510;
// Rows the list shows at once; more scroll.
constexpr int kFewestRowsShown = 4;
constexpr int kMostRowsShown = 16;
// The list box draws its text this many pixels in from either side.
constexpr int kListTextMargin = 2;
// The indent placed before each row after an entry's first, so a continued entry reads as one
// block with its first row.
constexpr char kContinuation[] = "    ";

// What LogDialogProc receives through lParam. The entries pointer points at the caller's vector,
// which ShowNoteList keeps alive on its stack for as long as the modal DialogBoxParam runs.
struct LogRequest {
  std::string heading;
  const std::vector<std::string>* entries = nullptr;
};

// Width in pixels of `text` in the font currently selected into dc, as GetTextExtentPoint32
// measures it.
int TextWidth(HDC dc, const std::string& text) {
  SIZE size{0, 0};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return static_cast<int>(size.cx);
}

// The number of leading characters of `text` that fit in `width` after
// `indent` (the widths grow with the characters, so a binary search).
std::size_t FittingHead(HDC dc, const std::string& indent, const std::string& text, int width) {
  // low is always a count taken to fit and high an upper bound; rounding middle up lets the loop
  // end. Example: 10 characters of which 6 fit: middle 5 fits (low 5), 8 fails (high 7), 6 fits
  // (low 6), 7 fails (high 6), so the result is 6.
  std::size_t low = 0, high = text.size();
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (TextWidth(dc, indent + text.substr(0, middle)) <= width) low = middle;
    else high = middle - 1;
  }
  return low;
}

// An entry as list rows of at most `width` pixels: cut at the last blank
// that lets a row fit (inside a word only when the word alone is wider),
// the rows after the first indented.
std::vector<std::string> EntryRows(HDC dc, const std::string& entry, int width) {
  std::vector<std::string> rows;
  std::string rest = entry;
  std::string indent;
  // Each pass takes one row off the front of rest while indent plus rest is too wide; a rest that
  // fits is pushed whole after the loop.
  while (TextWidth(dc, indent + rest) > width) {
    const std::size_t fits = FittingHead(dc, indent, rest, width);
    // find_last_of from position fits also looks at rest[fits], so a blank just after the fitting
    // head counts, and the row then ends exactly at its last word.
    const std::size_t blank = fits == 0 ? std::string::npos : rest.find_last_of(' ', fits);
    // No blank, or a blank only at position 0, means one word wider than the row. It is cut after
    // the characters that fit, and at least after one, so every pass shortens rest and the loop
    // ends. Example: fits 0 gives cut 1.
    std::size_t cut = blank != std::string::npos && blank > 0 ? blank : std::max<std::size_t>(fits, 1);
    std::string head = rest.substr(0, cut);
    // Blanks before the cut are dropped from this row, and those after it from the start of the
    // next.
    head.erase(head.find_last_not_of(' ') + 1);
    rows.push_back(indent + head);
    const std::size_t next = rest.find_first_not_of(' ', cut);
    rest = next == std::string::npos ? std::string() : rest.substr(next);
    indent = kContinuation;
    // An entry whose tail after the cut is all blanks leaves nothing more to push.
    if (rest.empty()) return rows;
  }
  rows.push_back(indent + rest);
  return rows;
}

// Dialog units to pixels through MapDialogRect, which scales by the dialog's font. Horizontal and
// vertical units scale differently, so there are two functions.
int PixelsAcross(HWND dialog, int units) {
  RECT rect{0, 0, units, 0};
  MapDialogRect(dialog, &rect);
  return rect.right;
}

int PixelsDown(HWND dialog, int units) {
  RECT rect{0, 0, 0, units};
  MapDialogRect(dialog, &rect);
  return rect.bottom;
}

// An item's rectangle in the dialog's client coordinates.
RECT ItemRect(HWND dialog, int item) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, item), &rect);
  POINT corner{rect.left, rect.top};
  ScreenToClient(dialog, &corner);
  return RECT{corner.x, corner.y, corner.x + rect.right - rect.left, corner.y + rect.bottom - rect.top};
}

// Fills the list and sizes the dialog around it: as wide as the widest
// entry within the screen, as tall as its rows up to kMostRowsShown.
void FillAndSize(HWND dialog, const LogRequest& request) {
  HWND list = GetDlgItem(dialog, kListItem);
  const RECT listRect = ItemRect(dialog, kListItem);
  RECT listClient{};
  GetClientRect(list, &listClient);
  // Border and scroll bar.
  const int frameWidth = (listRect.right - listRect.left) - listClient.right;
  const int frameHeight = (listRect.bottom - listRect.top) - listClient.bottom;
  // Margins of 7 dialog units at the sides and bottom and 6 above the button, in pixels.
  // screenSpare keeps the list 14 units clear of the work area's edge.
  const int margin = PixelsAcross(dialog, 7), bottomMargin = PixelsDown(dialog, 7);
  const int buttonGap = PixelsDown(dialog, 6), screenSpare = PixelsAcross(dialog, 14);
  RECT window{}, client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  // The non-client width of the dialog, which turns the client width computed below into a window
  // width.
  const int dialogFrame = (window.right - window.left) - client.right;

  HDC dc = GetDC(list);
  // The list's own font is selected, so the measured widths are the ones the list will draw.
  SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(list, WM_GETFONT, 0, 0)));
  int widest = TextWidth(dc, request.heading);
  for (const std::string& entry : *request.entries) widest = std::max(widest, TextWidth(dc, entry));
  const RECT area = WorkArea();
  const int templateWidth = listRect.right - listRect.left;
  const int screenWidth = (area.right - area.left) - dialogFrame - listRect.left - margin - screenSpare;
  // Never narrower than the template; otherwise the widest entry or heading plus the text margins
  // and frame, capped at the screen. Example: template 300, widest 420, frame 20, screen 900 gives
  // max(300, min(444, 900)) = 444.
  const int listWidth =
      std::max(templateWidth, std::min(widest + 2 * kListTextMargin + frameWidth, screenWidth));
  // Only entries wider than this text width, which happens only when the width was capped, are
  // split by EntryRows.
  const int textWidth = listWidth - frameWidth - 2 * kListTextMargin;
  int rowCount = 0;
  for (const std::string& entry : *request.entries)
    for (const std::string& row : EntryRows(dc, entry, textWidth)) {
      SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
      ++rowCount;
    }
  ReleaseDC(list, dc);

  const int rowHeight = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
  // The rows are counted after splitting and then clamped: 2 rows still get the height of 4, and
  // 30 rows get 16 and scroll.
  const int listHeight = std::clamp(rowCount, kFewestRowsShown, kMostRowsShown) * rowHeight + frameHeight;
  MoveWindow(list, listRect.left, listRect.top, listWidth, listHeight, TRUE);
  // The heading is widened to the list's width so that a long heading is not clipped.
  const RECT headingRect = ItemRect(dialog, kHeadingItem);
  MoveWindow(GetDlgItem(dialog, kHeadingItem), headingRect.left, headingRect.top, listWidth,
             headingRect.bottom - headingRect.top, TRUE);
  SetDlgItemText(dialog, kHeadingItem, request.heading.c_str());

  const int clientWidth = listRect.left + listWidth + margin;
  const RECT button = ItemRect(dialog, IDOK);
  const int buttonWidth = button.right - button.left, buttonHeight = button.bottom - button.top;
  // The OK button goes under the list, centred across the new client width; the dialog's height is
  // that client height plus its non-client height.
  const int buttonTop = listRect.top + listHeight + buttonGap;
  MoveWindow(GetDlgItem(dialog, IDOK), (clientWidth - buttonWidth) / 2, buttonTop, buttonWidth, buttonHeight, TRUE);
  SetWindowPos(dialog, nullptr, 0, 0, clientWidth + dialogFrame,
               buttonTop + buttonHeight + bottomMargin + (window.bottom - window.top) - client.bottom,
               SWP_NOMOVE | SWP_NOZORDER);
}

INT_PTR LogDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowText(dialog, ProgramTitle.c_str());
      SendDlgItemMessage(dialog, kIconItem, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_WARNING)), 0);
      // The lParam here is the LogRequest that ShowNoteList passed to DialogBoxParam.
      FillAndSize(dialog, *reinterpret_cast<const LogRequest*>(lParam));
      CenterWindowOnParent(dialog, IDOK);
      SetFocus(GetDlgItem(dialog, IDOK));
      return FALSE;  // the focus is set
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        // OK ends with 1 and Cancel with 0; the caller only tells these apart from the failure
        // value -1.
        EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

// The heading and each entry on its own line, after the program title, flushed at once.
void WriteToStandardError(const LogRequest& request) {
  std::string text = request.heading;
  for (const std::string& entry : *request.entries) text += "\n" + entry;
  std::fprintf(stderr, "%s: %s\n", ProgramTitle.c_str(), text.c_str());
  std::fflush(stderr);
}

}  // namespace

// Example: a count of 1 with "import" gives "The import gave 1 warning:", and a count of 3 gives
// "The import gave 3 warnings:".
std::string ImportLogHeading(std::size_t count, const char* road) {
  return std::string("The ") + road + " gave " + std::to_string(count) + (count == 1 ? " warning:" : " warnings:");
}

void ShowImportLog(HWND owner, const std::vector<std::string>& log, const char* road) {
  ShowNoteList(owner, ImportLogHeading(log.size(), road), log);
}

void ShowNoteList(HWND owner, const std::string& heading, const std::vector<std::string>& log) {
  // An empty log shows nothing, not even the beep.
  if (log.empty()) return;
  const LogRequest request{heading, &log};
  // With this switch set there is no beep and no dialog; all the text goes to standard error
  // instead.
  if (MessagesToStandardError) {
    WriteToStandardError(request);
    return;
  }
  MessageBeep(MB_ICONWARNING);
  const INT_PTR shown = DialogBoxParam(InstanceHandle, "IMPORT_LOG_DIALOG", owner, LogDialogProc,
                                       reinterpret_cast<LPARAM>(&request));
  // No dialog could be made: the log still reaches the user.
  if (shown == -1) WriteToStandardError(request);
}
