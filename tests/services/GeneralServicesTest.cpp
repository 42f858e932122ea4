// The general services that need windows: the wait dialogs (no owner, at the
// bottom centre of the work area, any command ends them, the focus comes
// back), the last error in a message box, one message pumped at a time
// without losing a quit request, a property sheet set up by the sheet
// helpers, whether any section of the model is buried, and what the
// program says or asks while the user is in another program.
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "model/Model.h"
#include "platform/CommonDialog.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "platform/Presenter.h"
#include "platform/ProgramInFront.h"
#include "platform/PropertySheet.h"
#include "records/PipeSection.h"
#include "records/Soil.h"
#include "services/AppTesting.h"
#include "services/General.h"
#include "services/Message.h"
#include "services/WaitDialog.h"
#include "services/WindowUtilities.h"

namespace {

constexpr char kPageTemplate[] = R"(dialog 0 0 160 60
caption "Page"
style WS_CHILD | DS_CONTROL
)";

int g_Delivered = 0;
LRESULT CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 7) ++g_Delivered;
  return DefWindowProc(window, message, wParam, lParam);
}

class GeneralServicesTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    UseResources({{"FIRST_PAGE", kPageTemplate}, {"SECOND_PAGE", kPageTemplate}});
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = CountingProc;
    windowClass.lpszClassName = "ServicesFrame";
    RegisterClass(&windowClass);
    frame_ = CreateWindowEx(0, "ServicesFrame", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr,
                            nullptr, nullptr, nullptr);
    edit_ = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, frame_, nullptr, nullptr, nullptr);
    SetFocus(edit_);
  }
  void TearDown() override {
    DestroyWindow(frame_);
    AppFixture::TearDown();
  }
  // Expects the wait dialog `name`, checks its place, keeps the text of its
  // item (or of its button) and ends it with `command`.
  static void ExpectWait(const char* name, std::string& text, WORD command) {
    platform::ExpectModal(platform::ModalKind::Dialog, name, [&text, command](HWND dialog) {
      EXPECT_EQ(GetWindow(dialog, GW_OWNER), nullptr);
      RECT own{};
      GetWindowRect(dialog, &own);
      const RECT area = WorkArea();
      EXPECT_EQ(own.bottom, area.bottom - 2);
      EXPECT_LE(std::abs((own.left - area.left) - (area.right - own.right)), 1);
      HWND item = GetDlgItem(dialog, 1501);
      text = TextOf(item != nullptr ? item : GetDlgItem(dialog, IDOK));
      SendMessage(dialog, WM_COMMAND, command, 0);
    });
  }

  HWND frame_ = nullptr, edit_ = nullptr;
};

TEST_F(GeneralServicesTest, WaitDialogsShowTheirTextAndGiveTheFocusBack) {
  std::string text;
  ExpectWait("WAIT_DIALOG", text, IDOK);
  WaitDialog();
  EXPECT_EQ(text, "Wait");
  ExpectWait("WAIT_MESSAGE_DIALOG", text, 4711);  // any command, not only its button
  WaitDialogValue("Rows", 12);
  EXPECT_EQ(text, "Rows = 12");
  ExpectWait("WAIT_MESSAGE_DIALOG", text, IDCANCEL);
  WaitDialogNumber(-250);
  EXPECT_EQ(text, "-250");
  const int probe = 0;
  ExpectWait("WAIT_MESSAGE_DIALOG", text, IDOK);
  WaitDialogPointer(&probe);
  EXPECT_EQ(std::strtoull(text.c_str(), nullptr, 16), reinterpret_cast<std::uintptr_t>(&probe));
  EXPECT_EQ(GetFocus(), edit_);
}

TEST_F(GeneralServicesTest, TheLastErrorIsShownInTheSystemsWords) {
  std::string caption;
  platform::ExpectModal(platform::ModalKind::MessageBox, "No such file or directory", [&caption](HWND box) {
    caption = TextOf(box);
    platform::TestKeyPress(VK_RETURN);
  });
  errno = ENOENT;
  ShowLastError(frame_);
  EXPECT_EQ(caption, "Quorvel");
}

TEST_F(GeneralServicesTest, PumpingTakesOneMessageAndLeavesTheQuitForTheLoop) {
  MSG message{};
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  g_Delivered = 0;
  PostMessage(frame_, WM_USER + 7, 0, 0);
  PostMessage(frame_, WM_USER + 7, 0, 0);
  PumpOneMessage();
  EXPECT_EQ(g_Delivered, 1);
  PumpOneMessage();
  PumpOneMessage();  // nothing waits: nothing happens
  EXPECT_EQ(g_Delivered, 2);
  PostQuitMessage(7);
  PumpOneMessage();
  ASSERT_FALSE(GetMessage(&message, nullptr, 0, 0));
  EXPECT_EQ(message.wParam, 7u);
}

int g_PageParameters = 0;  // the sum of the parameters the pages got
int g_Callbacks = 0;

INT_PTR Page(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) g_PageParameters += static_cast<int>(reinterpret_cast<PROPSHEETPAGE*>(lParam)->lParam);
  return message == WM_INITDIALOG;
}

int SheetCallback(HWND, UINT message, LPARAM) {
  g_Callbacks += message == PSCB_INITIALIZED;
  return 0;
}

TEST_F(GeneralServicesTest, ASheetSetUpByTheHelpersRunsFromItsStartPage) {
  PROPSHEETPAGE pages[2];
  InitPropertyPages(pages, 2);
  SetPropertyPage(pages, 0, "FIRST_PAGE", Page, 11);
  SetPropertyPage(pages, 1, "SECOND_PAGE", Page, 22);
  PROPSHEETHEADER header;
  InitPropertySheetHeader(header, pages, frame_, "Analysis Options", 2, 1, SheetCallback);
  platform::ExpectModal(platform::ModalKind::PropertySheet, "Analysis Options", [](HWND sheet) {
    EXPECT_EQ(SendDlgItemMessage(sheet, ID_PROPSHEET_TABS, TCM_GETCURSEL, 0, 0), 1);
    SendMessage(sheet, PSM_SETCURSEL, 0, 0);
    SendMessage(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  EXPECT_EQ(PropertySheet(&header), 1);
  EXPECT_EQ(g_Callbacks, 1);
  EXPECT_EQ(g_PageParameters, 33);
}

// The screen reports that the user turned from the frame to another
// program. The refusal an action ends with (a message over the active
// window, none now) shows nothing and the program takes neither the
// foreground nor the keyboard back; a store whose questions wait is told
// so by every kind of question before any window of it is made. The user
// back, the message comes once, over the frame.
TEST_F(GeneralServicesTest, WhileTheUserIsInAnotherProgramNothingAsksForTheKeyboard) {
  SetForegroundWindow(frame_);
  platform::RunUntilIdle();
  ASSERT_EQ(GetActiveWindow(), frame_);
  platform::PresenterActivated(frame_, false);
  platform::RunUntilIdle();
  ASSERT_EQ(GetActiveWindow(), nullptr);
  const std::uint64_t told = platform::ActivationsTold();
  ShowErrorMessage(GetActiveWindow(), "Refused as the action ends");
  SetForegroundWindow(frame_);
  platform::RunUntilIdle();
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(platform::ActivationsTold(), told) << "the program asked for the keyboard back";
  {
    WaitingQuestions questions;
    PROPSHEETPAGE pages[2];
    InitPropertyPages(pages, 2);
    SetPropertyPage(pages, 0, "FIRST_PAGE", Page, 11);
    SetPropertyPage(pages, 1, "SECOND_PAGE", Page, 22);
    PROPSHEETHEADER header;
    InitPropertySheetHeader(header, pages, frame_, "Analysis Options", 2, 1, SheetCallback);
    const int callbacks = g_Callbacks;
    EXPECT_THROW(PropertySheet(&header), AskedWhileAway);
    EXPECT_EQ(g_Callbacks, callbacks) << "the sheet was made";
    char name[260] = "";
    OPENFILENAME file{};
    file.lStructSize = sizeof file;
    file.lpstrFile = name;
    file.nMaxFile = sizeof name;
    EXPECT_THROW(GetOpenFileName(&file), AskedWhileAway);
    EXPECT_THROW(GetSaveFileName(&file), AskedWhileAway);
    EXPECT_THROW(MessageBox(frame_, "Save changes?", "Quorvel", MB_YESNO), AskedWhileAway);
  }
  platform::ExpectModal(platform::ModalKind::Dialog, "MESSAGE1_DIALOG", [this](HWND dialog) {
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), frame_);
    EXPECT_EQ(LinesOf(dialog), std::vector<std::string>{"Refused as the action ends"});
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  platform::PresenterActivated(frame_, true);
  platform::RunUntilIdle();
  EXPECT_EQ(GetForegroundWindow(), frame_);
}

TEST_F(GeneralServicesTest, ASectionIsBuriedOnlyWhenItNamesASoilOfTheModel) {
  Model model;
  PipeSection section;
  InitSection(section);
  section.name = "8";
  section.soil = "S1";
  AppendSection(model.sections, section);
  EXPECT_FALSE(AnySectionHasSoil(model));  // a soil name without soils
  Soil soil;
  soil.name = "S1";
  AppendSoil(model.soils, soil);
  SwapModel(model);
  EXPECT_TRUE(AnySectionHasSoil(TheModel()));
  TheModel().sections[1].soil.clear();
  EXPECT_FALSE(AnySectionHasSoil(TheModel()));
  SwapModel(model);
}

}  // namespace
