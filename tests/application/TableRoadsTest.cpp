// What a table shows, the file holds, through the program's own roads: a
// row typed on the Layout's spare row and left by the arrows, the Page
// keys or a click is entered as Enter enters it, and Save writes it and
// Exit asks about it; an edit left pending in a List window table (a
// cell, half a pair of a values grid, a value its rule refuses) is stored
// or refused as the user turns to the Layout, before Save writes the file;
// what the road's own commit stored and the file already holds asks no
// save question.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editing/ModelWindows.h"
#include "files/FileCommands.h"
#include "files/ModelFile.h"
#include "loads/PipeLoadsTable.h"
#include "platform/Presenter.h"
#include "loads/PointsGrid.h"
#include "loads/SpectraTable.h"
#include "loads/TimeFunctionsTable.h"
#include "properties/MaterialsTable.h"
#include "properties/SectionsTable.h"
#include "model/ListWindow.h"
#include "model/ToolTesting.h"
#include "records/PipeLoad.h"
#include "services/ListFrameState.h"
#include "supports/Anchor.h"
#include "supports/AnchorList.h"

namespace {

class TableRoadsTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    BuildRoadsModel();
    // An anchor at the From row, for its list.
    for (int r = 1; r <= TheModel().rowCount; ++r)
      if (TheModel().row(r).elementType == ElementType::From) anchorRow_ = r;
    PutItem(TheModel(), anchorRow_, DataType::Anchor);
    ReadBackModel();
    path_ = TempFolder() + "/table-roads.mod";
    TheModel().path = path_;
    ASSERT_EQ(WriteModelFileFrom(TheModel(), path_), "");
  }
  void TearDown() override {
    std::filesystem::remove(path_);
    ToolFixture::TearDown();
  }
  Model Saved() {
    Command(104);
    Model read;
    ReadModelFileInto(path_, read);
    return read;
  }
  static void Click(TableWindow& t, int row, int column) {
    const int x = t.x[static_cast<std::size_t>(column)] - t.hPosition + 4;
    const int y = t.headingHeight + (row - t.topRow - 1) * t.rowHeight + t.rowHeight / 2;
    platform::TestMouse(t.Window(), WM_LBUTTONDOWN, x, y);
    platform::TestMouse(t.Window(), WM_LBUTTONUP, x, y);
    platform::RunUntilIdle();
  }
  // The user turns from the List window to the Layout.
  static void TurnToTheLayout() {
    SetForegroundWindow(LayoutFrame().window);
    SetFocus(LayoutTableWindow());
    platform::RunUntilIdle();
  }
  static TableWindow& ShowList(ListOpener opener) {
    ShowListByOpener(opener);
    TableWindow& list = *TableOfWindow(ListTableWindow(0));
    SetForegroundWindow(ListFrame().window);
    SetFocus(list.Window());
    platform::RunUntilIdle();
    return list;
  }
  static const NamedPoints* Named(const NamedPointsList& list, const std::string& name) {
    for (const NamedPoints& record : list)
      if (record.name == name) return &record;
    return nullptr;
  }
  // Loads row 1, T1 typed into 500300 above its design temperature of 350
  // and left in its cell: what Enter refuses.
  TableWindow& TypeT1AboveTheDesignTemperature() {
    TheModel().pipeLoads[1].designTemperature = 350.0f;
    TableWindow& loads = ShowList(OpenPipeLoadsTable);
    TableGoTo(loads, 1);
    TableSetColumn(loads, 2);
    Key(VK_END);
    for (int n = loads.EditLength(); n > loads.prefixLength; --n) Key(VK_BACK);
    Type("500300");
    return loads;
  }
  std::string FileBytes() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::string path_;
  int anchorRow_ = 0;
};

TEST_F(TableRoadsTest, ARowTypedOnTheLayoutsSpareRowIsEnteredByEveryRoadThatLeavesIt) {
  const int rows = TheModel().rowCount;
  SetFocus(LayoutTableWindow());
  // Node, Tab, Tab, DX 7 in, then Up, Page Up or a click on row 4.
  const char* const nodes[] = {"90", "100", "110"};
  for (int road = 0; road < 3; ++road) {
    TableGoTo(table(), TheModel().rowCount + 1);
    Type(nodes[road]);
    Key(VK_TAB);
    Key(VK_TAB);
    Type("7");
    if (road == 0) Key(VK_UP);
    if (road == 1) Key(VK_PRIOR);
    if (road == 2) Click(table(), 4, 1);
    EXPECT_TRUE(messages.empty()) << messages.front();
    ASSERT_EQ(TheModel().rowCount, rows + road + 1) << road;
    EXPECT_EQ(TheModel().row(rows + road + 1).dx, 7.0f) << road;
  }
  EXPECT_TRUE(TheModel().modified);
  const Model read = Saved();
  ASSERT_EQ(read.rowCount, rows + 3);
  EXPECT_EQ(read.row(rows + 3).node, 110);
  EXPECT_EQ(read.row(rows + 3).dx, 7.0f);
  // Typed again and left by Up: Exit asks, and Cancel keeps the program.
  TableGoTo(table(), TheModel().rowCount + 1);
  Type("120");
  Key(VK_TAB);
  Key(VK_TAB);
  Type("7");
  Key(VK_UP);
  ASSERT_EQ(TheModel().rowCount, rows + 4) << (messages.empty() ? "" : messages.front());
  platform::ExpectModal(platform::ModalKind::Dialog, "SAVE_CHANGES_DIALOG",
                        [](HWND box) { SendMessage(box, WM_COMMAND, IDCANCEL, 0); });
  Command(110);
  platform::CheckModalScript();
  EXPECT_TRUE(IsWindow(LayoutFrame().window));
}

// Find Node, Find Text and Check Connections move the caret off the spare
// row as the arrows do: the row typed there is entered first, and Save
// writes it.
TEST_F(TableRoadsTest, FindAndCheckConnectionsEnterTheRowTheyLeave) {
  const int rows = TheModel().rowCount;
  platform::SetModalAnswerer({[](platform::ModalKind, const std::string& name, HWND modal) {
                                if (name == "FIND_NODE_DIALOG") SetDlgItemText(modal, 1301, "30");
                                if (name == "FIND_TEXT_DIALOG") SetDlgItemText(modal, 1301, "keep");
                                SendMessage(modal, WM_COMMAND, IDOK, 0);
                                return true;
                              },
                              [](HWND modal) { SendMessage(modal, WM_COMMAND, IDCANCEL, 0); }});
  SetFocus(LayoutTableWindow());
  const int commands[] = {336, 40054, 40011};
  const int found[] = {4, 10, 0};  // the rows of node 30 and of the comment
  for (int road = 0; road < 3; ++road) {
    TableGoTo(table(), TheModel().rowCount + 1);
    Type(std::to_string(90 + 10 * road));
    Key(VK_TAB);
    Key(VK_TAB);
    Type("7");
    Command(commands[road]);
    EXPECT_TRUE(messages.empty()) << messages.front();
    ASSERT_EQ(TheModel().rowCount, rows + road + 1) << road;
    EXPECT_EQ(TheModel().row(rows + road + 1).dx, 7.0f) << road;
    if (found[road] != 0) {
      EXPECT_EQ(table().currentRow, found[road]);
    }
  }
  platform::SetModalAnswerer({});
  const Model read = Saved();
  ASSERT_EQ(read.rowCount, rows + 3);
  EXPECT_EQ(read.row(rows + 3).node, 110);
}

TEST_F(TableRoadsTest, AnEditLeftInTheListWindowIsStoredOrRefusedBeforeSave) {
  // A tag typed in the Anchors list, then a click on the Layout.
  TableWindow& anchors = ShowList(OpenAnchorsList);
  ASSERT_GE(anchors.rowCount, 1);
  TableGoTo(anchors, 1);
  TableSetColumn(anchors, 2);
  Type("PUMPNZ");
  TurnToTheLayout();
  EXPECT_EQ(static_cast<const Anchor&>(*TheModel().row(anchorRow_).item).tag, "PUMPNZ");
  EXPECT_EQ(static_cast<const Anchor&>(*Saved().row(anchorRow_).item).tag, "PUMPNZ");

  // A time function's point, 0.1 then Tab and 2.5, then the Layout.
  ShowList(OpenTimeFunctionsTable);
  Type("F1");
  Key(VK_TAB);
  PointsGrid& grid = TheTimeFunctionsGrid();
  ASSERT_EQ(GetFocus(), grid.Window());
  Type("0.1");
  Key(VK_TAB);
  Type("2.5");
  TurnToTheLayout();
  const Model read = Saved();
  const NamedPoints* function = Named(read.timeFunctions, "F1");
  ASSERT_NE(function, nullptr);
  ASSERT_EQ(function->points.size(), 1u);
  EXPECT_EQ(function->points[0].x, 0.1f);
  EXPECT_EQ(function->points[0].y, 2.5f);

  // Loads row 1, T1 typed into 500300 above its design temperature of
  // 350, then the Layout: Enter's message, the keyboard back on the line,
  // and Save stops with the same message, the file as it was.
  TableWindow& loads = TypeT1AboveTheDesignTemperature();
  messages.clear();
  TurnToTheLayout();
  EXPECT_EQ(messages, std::vector<std::string>{kDesignTemperatureMessage});
  EXPECT_EQ(GetFocus(), loads.Window());
  const std::string before = FileBytes();
  messages.clear();
  Command(104);
  EXPECT_EQ(messages, std::vector<std::string>{kDesignTemperatureMessage});
  EXPECT_EQ(GetFocus(), loads.Window());
  EXPECT_TRUE(FileBytes() == before) << "Save wrote the file";
}

// The keyboard taken from a list for the Layout, and the click on a Layout
// row handled before the list's store that its leaving set going: the list
// stores what it shows first (a time function's point typed in its grid;
// a spectrum named on the spare row, refused for want of values, the click
// or a right click then going no further, no menu opened), and Save writes
// it or stops with the row's message.
TEST_F(TableRoadsTest, AClickOnTheLayoutWaitsForTheListItTookTheKeyboardFrom) {
  TheModel().options.PipingCode = 3;
  const auto clickRow = [this](int row, bool right = false) {
    TableWindow& t = table();
    const LPARAM at = MAKELPARAM(t.x[1] + 4, t.headingHeight + (row - t.topRow - 1) * t.rowHeight + t.rowHeight / 2);
    SetForegroundWindow(LayoutFrame().window);
    SetFocus(LayoutTableWindow());
    SendMessage(LayoutTableWindow(), right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, at);
    SendMessage(LayoutTableWindow(), right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
    platform::RunUntilIdle();
  };
  ShowList(OpenTimeFunctionsTable);
  Type("F1");
  Key(VK_TAB);
  ASSERT_EQ(GetFocus(), TheTimeFunctionsGrid().Window());
  Type("0.1");
  Key(VK_TAB);
  Type("2.5");
  clickRow(3);
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(table().currentRow, 3);
  const Model read = Saved();
  const NamedPoints* function = Named(read.timeFunctions, "F1");
  ASSERT_NE(function, nullptr);
  ASSERT_EQ(function->points.size(), 1u);
  EXPECT_EQ(function->points[0].x, 0.1f);
  EXPECT_EQ(function->points[0].y, 2.5f);

  TableWindow& spectra = ShowList(OpenSpectraTable);
  TableGoTo(spectra, spectra.rowCount);
  Type("S1");
  messages.clear();
  clickRow(4);
  EXPECT_EQ(messages, std::vector<std::string>{"Spectrum values are required"});
  EXPECT_EQ(GetFocus(), spectra.Window());
  EXPECT_EQ(table().currentRow, 3);
  // A right click waits for it as well: the refusal, and no menu.
  std::vector<std::string> opened;
  platform::SetModalAnswerer({[&opened](platform::ModalKind kind, const std::string& name, HWND modal) {
                                opened.push_back(std::string(platform::ModalKindName(kind)) + " " + name);
                                if (kind == platform::ModalKind::PopupMenu) platform::TestKeyPress(VK_ESCAPE);
                                else SendMessage(modal, WM_COMMAND, IDCANCEL, 0);
                                return true;
                              },
                              [](HWND modal) { SendMessage(modal, WM_COMMAND, IDCANCEL, 0); }});
  messages.clear();
  clickRow(4, true);
  platform::SetModalAnswerer({});
  EXPECT_EQ(messages, std::vector<std::string>{"Spectrum values are required"});
  EXPECT_TRUE(opened.empty()) << opened.front() << " opened before the list's store";
  EXPECT_EQ(GetFocus(), spectra.Window());
  EXPECT_EQ(table().currentRow, 3);
  messages.clear();
  const std::string before = FileBytes();
  Command(104);
  EXPECT_EQ(messages, std::vector<std::string>{"Spectrum values are required"});
  EXPECT_TRUE(FileBytes() == before) << "Save wrote the file";
}

// A section typed on the Sections list's spare row without its diameter:
// File > New's commit opens its dialog, which the user cancels, and New
// stops; each Save after stops on the row again and writes nothing.
TEST_F(TableRoadsTest, ASectionsRowNewLeftIsNeverSavedWithoutAWord) {
  std::vector<std::string> opened;
  // The dialog's OK refused for the diameter, then the dialog cancelled.
  platform::SetModalAnswerer({[&opened](platform::ModalKind, const std::string& name, HWND modal) {
                                opened.push_back(name);
                                SendMessage(modal, WM_COMMAND, name == "SECTION_DIALOG" ? IDOK : IDCANCEL, 0);
                                return true;
                              },
                              [](HWND modal) { SendMessage(modal, WM_COMMAND, IDCANCEL, 0); }});
  TableWindow& sections = ShowList(OpenSectionsTable);
  TableGoTo(sections, sections.rowCount);
  TableSetColumn(sections, 1);
  Type("S9");
  Key(VK_TAB);
  Type("0.1");
  SendMessage(ListFrame().window, WM_COMMAND, 101, 0);
  platform::RunUntilIdle();
  const std::vector<std::string> refused{"SECTION_DIALOG", "MESSAGE1_DIALOG"};
  EXPECT_EQ(opened, refused);
  const std::string before = FileBytes();
  for (int save = 0; save < 2; ++save) {
    opened.clear();
    Command(104);
    EXPECT_EQ(opened, refused) << save;
    EXPECT_TRUE(FileBytes() == before) << "Save wrote the file";
  }
  platform::SetModalAnswerer({});
}

// Enter on the empty entry row of any list, which nobody typed in, has
// nothing to enter: no message, no dialog, the model as it was.
TEST_F(TableRoadsTest, EnterOnAnUntouchedEntryRowDoesNothing) {
  std::vector<std::string> opened;
  platform::SetModalAnswerer({[&opened](platform::ModalKind, const std::string& name, HWND modal) {
                                opened.push_back(name);
                                SendMessage(modal, WM_COMMAND, IDCANCEL, 0);
                                return true;
                              },
                              [](HWND modal) { SendMessage(modal, WM_COMMAND, IDCANCEL, 0); }});
  TheModel().options.PipingCode = 3;
  BuildListMenu();
  std::vector<std::pair<std::string, ListOpener>> lists{{"Spectrums", OpenSpectraTable},
                                                        {"Time functions", OpenTimeFunctionsTable}};
  for (const ListMenuEntry& entry : ListMenuEntries())
    if (entry.label != "&Valve Library") lists.emplace_back(entry.label, entry.opener);
  int tried = 0;
  for (const auto& [label, opener] : lists) {
    ShowListByOpener(opener);
    TableWindow* shown = TableOfWindow(ListTableWindow(0));
    if (shown == nullptr || !shown->editing || shown->rowCount < 1 || TableRowShowsText(*shown, shown->rowCount))
      continue;
    TableWindow& list = *shown;
    SetForegroundWindow(ListFrame().window);
    SetFocus(list.Window());
    ++tried;
    TableGoTo(list, list.rowCount);
    messages.clear();
    opened.clear();
    Key(VK_RETURN);
    EXPECT_TRUE(messages.empty()) << label << ": " << messages.front();
    EXPECT_TRUE(opened.empty()) << label << ": " << opened.front();
  }
  platform::SetModalAnswerer({});
  EXPECT_GE(tried, 5);
  EXPECT_FALSE(TheModel().modified);
}

TEST_F(TableRoadsTest, WhatARoadCommitsAndTheFileAlreadyHoldsAsksNoSaveQuestion) {
  // Loads' spare row, no name: T1 40, Tab, P1 12.5 left in its cell. The
  // road stores the cell and the nameless line is cleared as every cell
  // edit of it is: the file holds the model, so New and Open ask nothing.
  TableWindow& loads = ShowList(OpenPipeLoadsTable);
  const std::string before = FileBytes();
  for (const int command : {101, 102}) {
    TableGoTo(loads, loads.rowCount);
    TableSetColumn(loads, 2);
    Type("40");
    Key(VK_TAB);
    Type("12.5");
    if (command == 101)
      platform::ExpectModal(platform::ModalKind::Dialog, "NEW_DIALOG",
                            [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
    else
      platform::ExpectModal(platform::ModalKind::CommonDialog, "Open",
                            [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
    SendMessage(ListFrame().window, WM_COMMAND, static_cast<WPARAM>(command), 0);
    platform::RunUntilIdle();
    platform::CheckModalScript();
    EXPECT_FALSE(TheModel().modified) << command;
    EXPECT_EQ(PipeLoadCellText(PipeLoadSlot(TheModel().pipeLoads, TheModel().pipeLoads.count + 1), 2, 1), "")
        << command;
  }
  EXPECT_TRUE(FileBytes() == before);
}

// Two tables each holding what Enter refuses: the Loads line's T1 above
// its design temperature, and a node typed on the Layout's spare row with
// nothing after it. Turning from one to the other brings the first back
// with its message, and the second, left by the program and not by the
// user, waits for the user's own leaving: the two do not bring each other
// back without end.
TEST_F(TableRoadsTest, TwoTablesHoldingRefusalsDoNotBringEachOtherBack) {
  TableWindow& loads = TypeT1AboveTheDesignTemperature();
  // The Layout's spare row, node 90 typed into it as the user left it.
  TableGoTo(table(), table().rowCount);
  TableSetColumn(table(), 1);
  table().editBuffer = "90";
  table().editChanged = true;
  messages.clear();
  SetForegroundWindow(LayoutFrame().window);
  SetFocus(LayoutTableWindow());
  MSG message;
  for (int n = 0; n < 500 && PeekMessage(&message, nullptr, 0, 0, PM_REMOVE); ++n) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) << "the tables bring each other back";
  EXPECT_EQ(messages, std::vector<std::string>{kDesignTemperatureMessage});
  EXPECT_EQ(GetFocus(), loads.Window());
  EXPECT_EQ(table().editBuffer, "90");
}

// The user turns from the program to another (the screen reports that
// the program's frame lost the keyboard, and no window of the program got
// it). What Enter takes is stored meanwhile (a time function's point in its
// values grid). A line Enter refuses (the Loads line's T1 above its design
// temperature) keeps its typed text, shows nothing and takes nothing back
// while the other program has the keyboard; the user back in the program,
// by the frame he left or by another, meets the message once, with the
// keyboard on the line.
TEST_F(TableRoadsTest, ARefusalWaitsWhileTheUserIsInAnotherProgram) {
  const auto turnAway = [](HWND frame) {
    platform::RunUntilIdle();
    const std::uint64_t told = platform::ActivationsTold();
    platform::PresenterActivated(frame, false);
    platform::RunUntilIdle();
    EXPECT_EQ(platform::ActivationsTold(), told) << "the program asked for the keyboard back";
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
  };
  const auto comeBack = [](HWND frame) {
    platform::PresenterActivated(frame, true);
    platform::RunUntilIdle();
  };
  ShowList(OpenTimeFunctionsTable);
  Type("F1");
  Key(VK_TAB);
  Type("0.1");
  Key(VK_TAB);
  Type("2.5");
  messages.clear();
  turnAway(ListFrame().window);
  const NamedPoints* function = Named(TheModel().timeFunctions, "F1");
  ASSERT_NE(function, nullptr);
  ASSERT_EQ(function->points.size(), 1u);
  EXPECT_EQ(function->points[0].y, 2.5f);
  comeBack(ListFrame().window);
  EXPECT_TRUE(messages.empty()) << messages.front();

  TableWindow& loads = TypeT1AboveTheDesignTemperature();
  for (const bool byTheLayout : {false, true}) {
    const std::string typed = loads.editBuffer;
    messages.clear();
    turnAway(ListFrame().window);
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(loads.editBuffer, typed) << byTheLayout;
    comeBack(byTheLayout ? LayoutFrame().window : ListFrame().window);
    EXPECT_EQ(messages, std::vector<std::string>{kDesignTemperatureMessage}) << byTheLayout;
    EXPECT_EQ(GetFocus(), loads.Window()) << byTheLayout;
    EXPECT_EQ(GetForegroundWindow(), ListFrame().window) << byTheLayout;
  }
}

}  // namespace

namespace {

// A row typed on a list's spare row and stored cell by cell by Tab is
// typing no file holds: Ctrl+Z in the list takes it back alone, the
// Layout's step before it staying for the next Ctrl+Z; Ctrl+Y over it,
// with a step to redo, takes nothing away. The Layout offers Undo for a
// typed spare row with nothing on the undo stack.
TEST_F(TableRoadsTest, UndoInAListTakesBackItsTypedRowAloneAndRedoKeepsIt) {
  const auto keyInList = [](UINT key) {
    platform::TestKeyDown(VK_CONTROL);
    platform::TestKeyPress(key);
    platform::TestKeyUp(VK_CONTROL);
    PumpAsTheMainLoop();
  };
  const auto typeSpareRow = [this](TableWindow& list, const std::vector<std::string>& cells) {
    TableGoTo(list, list.rowCount);
    TableSetColumn(list, 1);
    for (const std::string& cell : cells) {
      Type(cell);
      Key(VK_TAB);
    }
  };
  SetFocus(LayoutTableWindow());
  TableGoTo(table(), 4);
  TableSetColumn(table(), 5);
  Type("2");
  Key(VK_RETURN);
  ASSERT_EQ(TheModel().row(4).dz, 2.0f);
  const int depth = UndoDepth();
  for (const ListOpener opener : {ListOpener{OpenPipeLoadsTable}, ListOpener{OpenMaterialsTable}}) {
    TableWindow& list = ShowList(opener);
    const int spare = list.rowCount;
    typeSpareRow(list, opener == OpenPipeLoadsTable ? std::vector<std::string>{"ZQL", "400", "100"}
                                                      : std::vector<std::string>{"ZQM", "Steel"});
    ASSERT_FALSE(list.CellText(spare, 1, 0).empty());
    keyInList('Z');
    EXPECT_EQ(TheModel().row(4).dz, 2.0f) << "Ctrl+Z took back the Layout's step";
    EXPECT_EQ(UndoDepth(), depth);
    EXPECT_EQ(list.rowCount, spare);
    EXPECT_FALSE(TableRowShowsText(list, spare)) << "the typed row is still shown";
  }
  // A step to redo, and the row typed again: Ctrl+Y keeps both.
  TableWindow& loads = ShowList(OpenPipeLoadsTable);
  keyInList('Z');
  ASSERT_EQ(TheModel().row(4).dz, 0.0f);
  ASSERT_TRUE(CanRedo());
  ShowList(OpenPipeLoadsTable);
  typeSpareRow(loads, {"ZQL", "400"});
  keyInList('Y');
  EXPECT_EQ(TheModel().row(4).dz, 0.0f) << "Ctrl+Y redid the step over the typed row";
  EXPECT_EQ(loads.CellText(loads.rowCount, 1, 0), "ZQL");
  EXPECT_TRUE(CanRedo());
  // Entered, the row is a step of its own, and Save writes it.
  SetFocus(loads.Window());
  Key(VK_RETURN);
  const Model read = Saved();
  EXPECT_NE(FindPipeLoadByName(read.pipeLoads, "ZQL"), 0);

  // The Layout's spare row typed with nothing on the undo stack: Edit >
  // Undo is offered and takes it back.
  DeleteUndoRedoFiles();
  TurnToTheLayout();
  TableGoTo(table(), TheModel().rowCount + 1);
  Type("90");
  Key(VK_TAB);
  HMENU edit = GetSubMenu(LayoutFrame().menu, 1);
  SendMessage(LayoutFrame().window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), MAKELPARAM(1, 0));
  EXPECT_EQ(GetMenuState(edit, 40050, MF_BYCOMMAND) & MF_GRAYED, 0u) << "Undo is greyed over a typed spare row";
  Command(40050);
  EXPECT_EQ(TheModel().row(TheModel().rowCount + 1).node, 0);
}

}  // namespace

namespace {

// The Sample model, a spare row whose Enter was refused and letters typed
// in the title's Comment row: Ctrl+Y, with nothing to redo or with a step
// waiting, takes nothing away and enters nothing; Ctrl+Z takes back the
// letters, then the spare row, and only then a step. Edit > Undo is offered
// over typing whatever the undo stack holds, as its accelerator follows it.
TEST_F(TableRoadsTest, TypingOnTheSampleModelGoesBeforeEveryStepOfUndoAndRedo) {
  const std::string source = TempFolder() + "/Sample.mod";
  std::filesystem::copy_file(std::string(QUORVEL_SOURCE_DIR) + "/examples/Sample.mod", source,
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(OpenFileByExtension(nullptr, source));
  ShowModelWindows();
  DeleteUndoRedoFiles();
  SetForegroundWindow(LayoutFrame().window);
  SetFocus(LayoutTableWindow());
  platform::RunUntilIdle();
  const auto accelerator = [](UINT key) {
    platform::TestKeyDown(VK_CONTROL);
    platform::TestKeyPress(key);
    platform::TestKeyUp(VK_CONTROL);
    PumpAsTheMainLoop();
  };
  const auto undoOffered = [] {
    HMENU edit = GetSubMenu(LayoutFrame().menu, 1);
    SendMessage(LayoutFrame().window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), MAKELPARAM(1, 0));
    return (GetMenuState(edit, 40050, MF_BYCOMMAND) & MF_GRAYED) == 0;
  };
  const int spare = TheModel().rowCount + 1;
  // Node 80; Element Types > Bellows, its dialog cancelled; 0 Enter in DX;
  // then letters in row 1.
  const auto typeTheExample = [&] {
    TableGoTo(table(), spare);
    TableSetColumn(table(), 1);
    Type("80");
    Key(VK_TAB);
    platform::ExpectModal(platform::ModalKind::Dialog, "ETYPES_DIALOG", [](HWND picker) {
      SendMessage(picker, WM_COMMAND, MAKEWPARAM(1407, BN_CLICKED), 0);
    });
    platform::ExpectModal(platform::ModalKind::Dialog, "BELLOWS_DIALOG",
                          [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
    Command(182);
    platform::CheckModalScript();
    messages.clear();
    TableSetColumn(table(), 3);
    Type("0");
    Key(VK_RETURN);
    ASSERT_EQ(messages, std::vector<std::string>{"This element has zero length"});
    ASSERT_EQ(TheModel().rowCount + 1, spare);
    TableGoTo(table(), 1);
    Type("xyz");
    ASSERT_TRUE(table().editChanged);
    messages.clear();
  };
  // What Ctrl+Y must leave: the letters in their cell, the spare row, the
  // stacks, and no word.
  const auto redoKeepsTheTyping = [&](const char* when) {
    const int depth = UndoDepth();
    const bool redo = CanRedo();
    const std::string bytes = Bytes();
    accelerator('Y');
    EXPECT_TRUE(messages.empty()) << when << ": " << messages.front();
    EXPECT_EQ(UndoDepth(), depth) << when;
    EXPECT_EQ(CanRedo(), redo) << when;
    EXPECT_EQ(FirstDifference(Bytes(), bytes), -1) << when;
    EXPECT_TRUE(table().editChanged) << when << ": the letters were dropped";
    EXPECT_EQ(TheModel().row(spare).node, 80) << when;
  };
  // Ctrl+Z twice: the letters, then the spare row; the steps as they were.
  const auto undoTakesBackTheTyping = [&](const char* when) {
    const int depth = UndoDepth();
    const std::string bytes = Bytes();
    EXPECT_TRUE(undoOffered()) << when;
    accelerator('Z');
    EXPECT_FALSE(table().editChanged) << when;
    EXPECT_EQ(TheModel().row(spare).node, 80) << when;
    EXPECT_TRUE(undoOffered()) << when << ": Undo is greyed over a typed spare row";
    accelerator('Z');
    EXPECT_EQ(TheModel().row(spare).node, 0) << when;
    EXPECT_EQ(UndoDepth(), depth) << when;
    EXPECT_EQ(FirstDifference(Bytes(), bytes), -1) << when;
  };

  const std::string opened = Bytes();
  typeTheExample();
  redoKeepsTheTyping("nothing to undo or redo");
  undoTakesBackTheTyping("nothing to undo");
  EXPECT_EQ(FirstDifference(Bytes(), opened), -1);

  // Three steps, the last undone: Ctrl+Y over the typing keeps both.
  for (int row : {3, 4, 5}) {
    TableGoTo(table(), row);
    TableSetColumn(table(), 5);
    Type("1");
    Key(VK_RETURN);
  }
  ASSERT_EQ(UndoDepth(), 3);
  const std::string third = Bytes();
  accelerator('Z');
  ASSERT_EQ(UndoDepth(), 2);
  ASSERT_TRUE(CanRedo());
  typeTheExample();
  redoKeepsTheTyping("a step to redo");
  undoTakesBackTheTyping("a step to redo");
  accelerator('Y');
  EXPECT_EQ(FirstDifference(Bytes(), third), -1) << "Redo did not give back the step";
  std::filesystem::remove(source);
}

}  // namespace

namespace {

// The Layout's spare row on the roads that leave it in other ways than a
// move of the caret: typed and then left behind by a road that took the
// caret without leaving it, it is entered by Save, New, Analyze and Close
// before they go on; an Enter of it refused after filling in its node is
// taken back by Escape; a Comment picked for it waits for its text, so
// leaving it and Save enter nothing and say nothing.
TEST_F(TableRoadsTest, TheLayoutsSpareRowKeepsItsRulesOnTheRoadsThatLeaveItOtherwise) {
  SetFocus(LayoutTableWindow());
  const auto pick = [this](int button) {
    platform::ExpectModal(platform::ModalKind::Dialog, "ETYPES_DIALOG", [button](HWND picker) {
      SendMessage(picker, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    });
    Command(182);
    platform::CheckModalScript();
  };
  const int rows = TheModel().rowCount;
  const int roads[] = {104, 101, 108, 103};  // Save, New, Analyze, Close
  for (int n = 0; n < 4; ++n) {
    const int road = roads[n];
    TableGoTo(table(), TheModel().rowCount + 1);
    Type(std::to_string(90 + 10 * n));
    Key(VK_TAB);
    Key(VK_TAB);
    Type("7");
    Key(VK_TAB);
    TableGoTo(table(), 4);
    if (road != 104)
      platform::ExpectModal(platform::ModalKind::Dialog, "SAVE_CHANGES_DIALOG",
                            [](HWND box) { SendMessage(box, WM_COMMAND, IDCANCEL, 0); });
    Command(road);
    platform::CheckModalScript();
    EXPECT_TRUE(messages.empty()) << road << ": " << messages.front();
    ASSERT_EQ(TheModel().rowCount, rows + n + 1) << road << " did not enter the row left behind";
    EXPECT_EQ(TheModel().row(rows + n + 1).node, 90 + 10 * n) << road;
    EXPECT_EQ(TheModel().row(rows + n + 1).dx, 7.0f) << road;
    if (road == 104) {
      Model read;
      ReadModelFileInto(path_, read);
      EXPECT_EQ(read.rowCount, rows + 1) << "Save wrote the file without the row";
    }
  }

  // A pipe picked for the spare row and left by Up: the Enter fills in the
  // next node and is refused; Escape takes the node back out.
  const int spare = TheModel().rowCount + 1;
  TableGoTo(table(), spare);
  pick(1402);
  ASSERT_EQ(TheModel().row(spare).elementType, ElementType::Pipe);
  ASSERT_EQ(TheModel().row(spare).node, 0);
  messages.clear();
  Key(VK_UP);
  ASSERT_EQ(messages, std::vector<std::string>{"This element has zero length"});
  ASSERT_EQ(table().currentRow, spare);
  EXPECT_NE(TheModel().row(spare).node, 0);
  Key(VK_ESCAPE);
  EXPECT_EQ(TheModel().row(spare).node, 0) << "Escape kept the node the refused Enter filled in";
  EXPECT_EQ(TheModel().row(spare).elementType, ElementType::Pipe);
  EXPECT_EQ(TheModel().rowCount + 1, spare);
  ClearLayoutRow(TheModel().row(spare));
  ReloadLayoutTable();

  // A Comment picked for the spare row, no text typed: Up and Save.
  TableGoTo(table(), spare);
  pick(1419);
  ASSERT_EQ(TheModel().row(spare).elementType, ElementType::Comment);
  messages.clear();
  Key(VK_UP);
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(table().currentRow, spare - 1);
  EXPECT_EQ(TheModel().rowCount + 1, spare);
  const Model read = Saved();
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(read.rowCount, spare - 1);
}

// F3 turns to the other window as a click does: a spare row typed in a list
// (Loads: ZQL, Tab, 400, Tab, 100, Tab; a time function with its point in
// the grid) is entered and the Layout has the keyboard, so the user's
// Ctrl+S saves it; the Layout's spare row typed and left by F3 is entered
// and the List window keeps the keyboard.
TEST_F(TableRoadsTest, F3EntersTheTypedRowAndLeavesTheKeyboardInTheWindowItTurnsTo) {
  const auto keys = [](UINT key, bool control = false) {
    if (control) platform::TestKeyDown(VK_CONTROL);
    platform::TestKeyPress(key);
    if (control) platform::TestKeyUp(VK_CONTROL);
    PumpAsTheMainLoop();
  };
  TableWindow& loads = ShowList(OpenPipeLoadsTable);
  TableGoTo(loads, loads.rowCount);
  Type("ZQL");
  Key(VK_TAB);
  Type("400");
  Key(VK_TAB);
  Type("100");
  Key(VK_TAB);
  keys(VK_F3);
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(GetFocus(), LayoutTableWindow()) << "the keyboard stayed in the Loads list";
  keys('S', true);
  Model read;
  ReadModelFileInto(path_, read);
  const int load = FindPipeLoadByName(read.pipeLoads, "ZQL");
  ASSERT_NE(load, 0) << "Ctrl+S did not save the row F3 entered";
  EXPECT_EQ(read.pipeLoads[load].operating[0].temperature, 400.0f);
  EXPECT_EQ(read.pipeLoads[load].operating[0].pressure, 100.0f);

  ShowList(OpenTimeFunctionsTable);
  Type("F9");
  Key(VK_TAB);
  ASSERT_EQ(GetFocus(), TheTimeFunctionsGrid().Window());
  Type("0.1");
  Key(VK_TAB);
  Type("2.5");
  keys(VK_F3);
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(GetFocus(), LayoutTableWindow()) << "the keyboard stayed in the time functions";
  keys('S', true);
  Model again;
  ReadModelFileInto(path_, again);
  const NamedPoints* function = Named(again.timeFunctions, "F9");
  ASSERT_NE(function, nullptr) << "Ctrl+S did not save the function F3 entered";
  ASSERT_EQ(function->points.size(), 1u);
  EXPECT_EQ(function->points[0].y, 2.5f);

  // The Layout's spare row, F3 to the List window.
  const int rows = TheModel().rowCount;
  TableGoTo(table(), rows + 1);
  Type("90");
  Key(VK_TAB);
  Key(VK_TAB);
  Type("7");
  keys(VK_F3);
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(TheModel().rowCount, rows + 1);
  EXPECT_EQ(GetFocus(), ListTableWindow(0)) << "the keyboard went back to the Layout";
}

// The Anchors list shown, its caret on the model's one anchor, while
// commands of the Layout change what it lists: Delete Data on the anchor's
// row leaves it no line, and rows 2 and 3 (the anchored From among them)
// copied and pasted after the last give it two. The list shows each at
// once, as the file gives it when opened again.
TEST_F(TableRoadsTest, AListShowsWhatTheLayoutsCommandsLeaveItToList) {
  TableWindow& anchors = ShowList(OpenAnchorsList);
  ASSERT_EQ(anchors.rowCount, 1);
  TurnToTheLayout();
  TableGoTo(table(), anchorRow_);
  Command(238);  // Delete Data
  ASSERT_EQ(TheModel().row(anchorRow_).dataType, DataType::None);
  EXPECT_EQ(anchors.rowCount, 0) << "the list still shows the anchor deleted";
  Command(40050);
  ASSERT_EQ(anchors.rowCount, 1);
  platform::ExpectModal(platform::ModalKind::Dialog, "COPY_ELEMENTS_DIALOG", [this](HWND dialog) {
    Set(dialog, 1301, std::to_string(anchorRow_));
    Set(dialog, 1302, std::to_string(anchorRow_ + 1));
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  Command(40036);
  Command(364);
  EXPECT_EQ(anchors.rowCount, 2) << "the list does not show the anchor pasted";
}

}  // namespace
