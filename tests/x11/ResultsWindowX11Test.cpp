// The Results window in a real X window on a private Xvfb server: the
// result chooser over it when the results open, then the displacement table
// with its group heading and the support load summary; and, for a line with
// guides, limit stops, skewed restraints, snubbers and a generic support,
// the "Other Supports" chooser, the guides' loads in local and global axes,
// the limit stops' loads and a guide's summary. What the X server
// shows must be what the layer drew; the pictures are kept in the build
// folder (x11-results-*.png) to be looked at. Then the same opening under a
// window manager.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "editing/ModelWindows.h"
#include "platform/Dialog.h"
#include "printing/PrinterSettings.h"
#include "results/ResultsTesting.h"
#include "resultsfile/ResultCases.h"
#include "supports/NonlinearSupportPlant.h"
#include "supports/SupportKindList.h"
#include "supports/SupportLoadSummary.h"

#include "x11/ScreenCompare.h"
#include "x11/WindowManager.h"
#include "x11/XInput.h"
#include "x11/XvfbServer.h"

// It brings X11 in too: after the program's headers. Xlib's Screen record
// would clash with the program's screen metrics, so it goes by another name.
#define Screen X11Screen
#include "x11/Screenshots.h"
#undef Screen

namespace {

class ResultsWindowX11Test : public OnXvfb<ResultsFixture> {};

TEST_F(ResultsWindowX11Test, TheChooserAndTheTablesAreOnTheScreen) {
  BuildLine({1, 8, 2});
  Analyse();
  int chooserPicture = -1;
  std::vector<std::string> names;
  platform::ExpectModal(platform::ModalKind::Dialog, "RESULTS6_DIALOG", [&](HWND dialog) {
    names = ShownRadios(dialog);
    platform::RunUntilIdle();  // the chooser drawn
    chooserPicture = CompareWindowWithScreen(display_, dialog, std::string(QUORVEL_BINARY_DIR) + "/x11-results-chooser");
    Click(dialog, 1406);
  });
  OpenResults();
  platform::RunUntilIdle();
  platform::CheckModalScript();
  EXPECT_EQ(names.size(), 6u);
  EXPECT_EQ(chooserPicture, 0);
  ASSERT_NE(ResultsTitle().find("Displacements: Sustained (W+P)"), std::string::npos);
  EXPECT_EQ(CompareWindowWithScreen(display_, ResultsFrame().window,
                                    std::string(QUORVEL_BINARY_DIR) + "/x11-results-displacements"),
            0);
  OpenSupportLoadSummary();
  platform::RunUntilIdle();
  ASSERT_NE(ResultsTitle().find("Support load summary for anchor at node 10"), std::string::npos);
  EXPECT_EQ(CompareWindowWithScreen(display_, ResultsFrame().window,
                                    std::string(QUORVEL_BINARY_DIR) + "/x11-results-summary"),
            0);
}

TEST_F(ResultsWindowX11Test, TheOtherSupportsAndTheirTablesAreOnTheScreen) {
  nonlinear_plant::Build(TheModel(), ModelPath());
  ASSERT_EQ(WriteModelFile(ModelPath()), "");
  Analyse();
  OpenCancelled("RESULTS6_DIALOG");
  g_ResultCase = ResultCaseOfType(8);
  OpenSupportLoadsTable();
  platform::RunUntilIdle();
  const std::string prefix = std::string(QUORVEL_BINARY_DIR) + "/x11-results-";
  int chooserPicture = -1;
  platform::ExpectModal(platform::ModalKind::Dialog, "OTHER9_DIALOG", [&](HWND dialog) {
    platform::RunUntilIdle();
    chooserPicture = CompareWindowWithScreen(display_, dialog, prefix + "other-supports");
    Click(dialog, 1402);
  });
  ResultsCommandNow(287);
  platform::CheckModalScript();
  EXPECT_EQ(chooserPicture, 0);
  ASSERT_NE(ResultsTitle().find("Loads on Guides in Local Coordinates"), std::string::npos) << ResultsTitle();
  EXPECT_EQ(CompareWindowWithScreen(display_, ResultsFrame().window, prefix + "guides-local"), 0);
  ResultsCommandNow(288);
  ASSERT_NE(ResultsTitle().find("Loads on Guides in Global Coordinates"), std::string::npos) << ResultsTitle();
  EXPECT_EQ(CompareWindowWithScreen(display_, ResultsFrame().window, prefix + "guides-global"), 0);
  ResultsCommandNow(288);
  ResultsCommandNow(330);
  ASSERT_NE(ResultsTitle().find("Loads on Limit stops"), std::string::npos) << ResultsTitle();
  EXPECT_EQ(CompareWindowWithScreen(display_, ResultsFrame().window, prefix + "limit-stops"), 0);
  // The next kinds in the chooser's order, each in its own table.
  for (const char* title : {"Loads on Restraints", "Loads on Skewed restraints", "Loads on Snubbers",
                            "Loads on Generic supports"}) {
    ResultsCommandNow(330);
    ASSERT_NE(ResultsTitle().find(title), std::string::npos) << ResultsTitle();
    std::string name = std::string(title).substr(9);
    for (char& c : name) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(CompareWindowWithScreen(display_, ResultsFrame().window, prefix + name), 0) << title;
  }
  SummaryCurrentSupport() = 2;
  OpenSupportLoadSummary();
  platform::RunUntilIdle();
  ASSERT_NE(ResultsTitle().find("Support load summary for guide at node 20"), std::string::npos) << ResultsTitle();
  EXPECT_EQ(CompareWindowWithScreen(display_, ResultsFrame().window, prefix + "guide-summary"), 0);
}

// As a user with a desktop sees results open: under a window manager
// (openbox) the model's Layout and Graphics windows appear, then the
// Results window in front of them, and its chooser comes up over it at
// once, takes the keyboard and stays there while the manager deals with
// the windows that have just appeared; the manager's focus on a window the
// program has moved on from never closes it.
class ResultsUnderWindowManagerX11Test : public OnXvfbWithWindowManager<ResultsFixture> {
 protected:
  // The chooser's procedure, watched for the Cancel that a "close dialogs"
  // command sends it (under test its loop runs on until the script answers).
  static inline DLGPROC chooserProcedure_ = nullptr;
  static inline int chooserCancels_ = 0;
  static INT_PTR WatchChooser(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) ++chooserCancels_;
    return chooserProcedure_(dialog, message, wParam, lParam);
  }
  static void WatchForCancel(HWND dialog) {
    chooserCancels_ = 0;
    chooserProcedure_ = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC));
    SetWindowLongPtr(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&WatchChooser));
  }

  void SaveScreen(const std::string& path) {
    Display* x = XOpenDisplay(display_.c_str());
    if (x == nullptr) return;
    const int width = DisplayWidth(x, DefaultScreen(x)), height = DisplayHeight(x, DefaultScreen(x));
    WritePicture(path, ServerPicture(x, DefaultRootWindow(x), 0, 0, width, height));
    XCloseDisplay(x);
  }
};

TEST_F(ResultsUnderWindowManagerX11Test, TheChooserComesUpAtOnceAndStays) {
  BuildLine({1, 8, 2});
  Analyse();
  ManagedWindows windows(display_);
  ASSERT_TRUE(windows.ok());
  bool focused = false, stayed = false;
  platform::ExpectModal(platform::ModalKind::Dialog, "RESULTS6_DIALOG", [&](HWND dialog) {
    WatchForCancel(dialog);
    platform::SyncPresenter();
    unsigned long chooser = 0, results = 0;
    focused = platform::PumpUntil(
        [&] {
          chooser = windows.ShownWindowTitled("Results");
          results = windows.ShownWindowTitled(ResultsTitle());
          return chooser != 0 && results != 0 && windows.FocusWindow() == chooser &&
                 windows.StackingPlace(chooser) > windows.StackingPlace(results);
        },
        10000);
    // Whatever the windows just shown set going at the manager runs its
    // course.
    platform::PumpUntil([] { return false; }, 1500);
    SaveScreen(std::string(QUORVEL_BINARY_DIR) + "/x11-results-chooser-managed.png");
    stayed = chooserCancels_ == 0 && windows.FocusWindow() == chooser;
    // Where the manager stacks the Results window against the Graphics
    // window mapped a moment before on the graphics thread is not settled
    // yet: now one, now the other comes out on top, so it is not checked.
    Click(dialog, 1406);
  });
  // The road of a run from the command line: the model's windows, and its
  // results over them straight away, while the manager is still framing
  // and focusing the windows that have just appeared.
  ShowModelWindows();
  OpenResults();
  platform::RunUntilIdle();
  platform::CheckModalScript();
  EXPECT_TRUE(focused) << "the chooser never had the keyboard above the Results window";
  EXPECT_TRUE(stayed) << "the chooser did not stay with the keyboard (cancelled " << chooserCancels_ << " times)";
  EXPECT_NE(ResultsTitle().find("Displacements: Sustained (W+P)"), std::string::npos) << ResultsTitle();
}

// The print preview closed by the manager's own keys (Alt+F4, which the
// manager takes, with the release of its Alt): the Results window has the
// keyboard again, and its keys come without an Alt the program would
// believe still held (Alt+Tab, Alt+Ctrl+I ... would do nothing): Tab moves
// on from the last table of the chooser to the first. The manager's grab is played by the test, so that the
// release of Alt is surely the manager's.
TEST_F(ResultsUnderWindowManagerX11Test, AfterThePreviewIsClosedWithAltF4TheResultsTakeKeysWithoutAlt) {
  BuildLine({1, 8, 2});
  Analyse();
  ManagedWindows windows(display_);
  ASSERT_TRUE(windows.ok());
  XInput input(display_);
  ASSERT_TRUE(input.ok());
  ShowModelWindows();
  OpenAndChoose("RESULTS6_DIALOG", 6);
  platform::CheckModalScript();
  ChooseOnlyInReport(PrintSection::Layout);
  platform::ExpectModal(platform::ModalKind::PropertySheet, "Print Results",
                        [](HWND sheet) { SendMessage(sheet, WM_COMMAND, 1001, 0); });  // Preview
  SendMessage(ResultsFrame().window, WM_COMMAND, 106, 0);
  platform::RunUntilIdle();
  platform::CheckModalScript();
  ASSERT_NE(TextPrinter().previewFrame, nullptr);
  platform::SyncPresenter();
  // Once the manager has dealt with the windows that have just appeared:
  // until then it may still give one of them the focus (which the program
  // takes back), and a key sent meanwhile would go there.
  const auto focusOn = [&](const std::string& title) {
    return windows.SyncWithManager() &&
           platform::PumpUntil(
               [&] { return windows.FocusWindow() != 0 && windows.FocusWindow() == windows.ShownWindowTitled(title); },
               10000);
  };
  ASSERT_TRUE(focusOn("Quorvel : Print Preview")) << "the preview never had the keyboard";
  input.ShortcutTakenByManager("Alt_L", "F4");
  platform::PumpUntil([] { return GetAsyncKeyState(VK_MENU) != 0; }, 2000);
  SendMessage(TextPrinter().previewFrame, WM_SYSCOMMAND, SC_CLOSE, 0);  // what the manager asks
  ASSERT_EQ(TextPrinter().previewFrame, nullptr);
  platform::SyncPresenter();
  ASSERT_TRUE(focusOn(ResultsTitle())) << "the Results window did not get the keyboard back";
  input.Key("Tab");
  ASSERT_EQ(CurrentResultIndex(), 6);
  const auto nextTable = [] {
    return CurrentResultIndex() == 1 && ResultsTitle().find("Displacements") == std::string::npos;
  };
  EXPECT_TRUE(platform::PumpUntil(nextTable, 10000))
      << "Tab did not reach the Results table as a plain key: " << ResultsTitle();
  EXPECT_EQ(GetAsyncKeyState(VK_MENU), 0);
}

// Escape leaves the preview under a window manager; the model's windows
// come back with the Results window holding the keyboard, and Ctrl+I there
// goes back to the input: the Layout window is on the screen.
TEST_F(ResultsUnderWindowManagerX11Test, EscapeLeavesThePreviewAndCtrlIThenGoesBackToTheInput) {
  BuildLine({1, 8, 2});
  Analyse();
  ManagedWindows windows(display_);
  ASSERT_TRUE(windows.ok());
  XInput input(display_);
  ASSERT_TRUE(input.ok());
  ShowModelWindows();
  OpenAndChoose("RESULTS6_DIALOG", 6);
  platform::CheckModalScript();
  ChooseOnlyInReport(PrintSection::Layout);
  platform::ExpectModal(platform::ModalKind::PropertySheet, "Print Results",
                        [](HWND sheet) { SendMessage(sheet, WM_COMMAND, 1001, 0); });  // Preview
  SendMessage(ResultsFrame().window, WM_COMMAND, 106, 0);
  platform::RunUntilIdle();
  platform::CheckModalScript();
  ASSERT_NE(TextPrinter().previewFrame, nullptr);
  platform::SyncPresenter();
  // Once the manager has dealt with the windows that have just appeared:
  // until then it may still give one of them the focus (which the program
  // takes back), and a key sent meanwhile would go there.
  const auto focusOn = [&](const std::string& title) {
    return windows.SyncWithManager() &&
           platform::PumpUntil(
               [&] { return windows.FocusWindow() != 0 && windows.FocusWindow() == windows.ShownWindowTitled(title); },
               10000);
  };
  ASSERT_TRUE(focusOn("Quorvel : Print Preview")) << "the preview never had the keyboard";
  input.Key("Escape");
  ASSERT_TRUE(platform::PumpUntil([] { return TextPrinter().previewFrame == nullptr; }, 10000))
      << "Escape did not leave the preview";
  platform::SyncPresenter();
  ASSERT_TRUE(focusOn(ResultsTitle())) << "the Results window did not get the keyboard back";
  input.Chord("Control_L", "i");
  // Served as the program's loop serves it, accelerators first.
  EXPECT_TRUE(PumpAsTheMainLoopUntil([] { return !InResultsMode(); }, 10000))
      << "Ctrl+I did not reach the Results window";
  platform::SyncPresenter();
  EXPECT_TRUE(IsWindowVisible(LayoutFrame().window));
  EXPECT_FALSE(IsWindowVisible(ResultsFrame().window));
  EXPECT_TRUE(platform::PumpUntil([&] { return windows.ShownWindowTitled(TextOf(LayoutFrame().window)) != 0; }, 10000))
      << "the Layout window is not on the screen";
  SaveScreen(std::string(QUORVEL_BINARY_DIR) + "/x11-results-after-preview.png");
}

}  // namespace
