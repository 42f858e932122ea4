// Seeded random roads out of every table window: on the Layout and on every
// list the List window offers (property tables, the equipment lists, the
// lists of every element and data kind, spectra and time functions with
// their values grids), text is typed into random cells of a random row or
// of the spare row (Tab between them), or a record is copied and pasted
// there; then the table is left by a random road: Enter, Tab, the arrows,
// the Page keys, a click on another row, a click into the other window,
// F3 to the other window, Save, New or Exit with the save question
// answered, Analyze, Print, Export, Find Node, Find Text, a pick in the
// Graphics window, Check Connections, Undo (Ctrl+Z) or Redo (Ctrl+Y), the
// Layout's Merge or Copy Rows and Paste with the caret left where it is
// (now and then the cell's text dropped with Escape first), or the user
// turns to another program and back; over typing, Undo takes back the
// typing alone and Redo takes nothing away; after F3 the keyboard is in the
// window turned to unless a refusal kept it; another program keeps the
// keyboard and sees no message of the program until the user is back. A
// road that shows the tables again from the model (Merge, Paste, Undo and
// Redo over no typing) leaves no typing nobody typed: a list shows the
// records stored, its spare row none of them.
//
// After each road the oracle saves (the program's Save) and reads the file
// back: what every table shows is what the file gives when it is opened
// again, as many rows, row by row and cell by cell, unless the road or the Save stopped
// with a message on a row that Enter refuses. The mark follows what was
// typed: a road that changed the file's bytes leaves the model marked; a
// save question is asked when the bytes differ from the file saved, or
// after a change since typed back, never of a model no step has changed.
// A failing run prints its seed and every step taken.
//
// TABLE_ROADS_SEED and TABLE_ROADS_STEPS choose another run (40 steps in
// the suite's own); TABLE_ROADS_TRACE=1 prints each step as it ends (a
// run that never ends says where it was).
//
// The libraries' own windows (material, beam section, spectrum and valve
// library, each opened from a file of its own) take the same roads out of
// their tables and grids, with the library's own: Ctrl+Home and Ctrl+End,
// Save, Close and Open with their question, Insert, Delete, Ctrl+Z and
// Ctrl+Y, and the user's turn to another program and back. After each the
// library is saved and opened again: its tables show what they showed and
// its title reads as it read, unless the road or the
// Save stopped on a row its Enter refuses, which is never written. Ctrl+Y
// changes nothing shown, Ctrl+Z nothing but the row being typed.
// LIBRARY_ROADS_SEED and LIBRARY_ROADS_STEPS choose another run (30 steps
// in the suite's own).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "application/LayoutWindow.h"
#include "files/FileCommands.h"
#include "loads/PairsGrid.h"
#include "loads/SpectrumLibrary.h"
#include "loads/SpectrumLibraryWindow.h"
#include "model/Drawing2D.h"
#include "model/ListWindow.h"
#include "model/ToolTesting.h"
#include "model/ViewProjection.h"
#include "platform/CommonDialog.h"
#include "platform/Presenter.h"
#include "properties/BeamLibrary.h"
#include "properties/BeamLibraryWindow.h"
#include "properties/MaterialLibrary.h"
#include "properties/MaterialLibraryTesting.h"
#include "properties/MaterialLibraryWindow.h"
#include "properties/ValveLibrary.h"
#include "properties/ValveLibraryWindow.h"
#include "records/Pump.h"
#include "records/Spectrum.h"
#include "results/EveryKindModel.h"
#include "services/ListFrameState.h"
#include "services/ViewRequests.h"

namespace {

int EnvironmentNumber(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : otherwise;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What a user types into a cell: numbers of every size and sign, names
// the model has and names it has not, letters, nothing.
const char* const kTyped[] = {"12.5", "0",  "-3",   "1E37", "250000", "0.001", "40",  "7",  "ZQ1",
                              "A106", "S4", "L1",   "CS",   "ST",     "W14",   "X",   "P",  "90",
                              "95",   "",   "12 5", "0.25", "350",    "5.5",   "BEN", "AN", "Steel"};

class TableRoadsRandomTest : public ToolFixture {
 protected:
  // The roads a table is left by.
  enum Road : int {
    kEnter, kTab, kUp, kDown, kPageUp, kPageDown, kClickRow, kOtherWindow, kSave, kNew, kExit, kAnalyze,
    kPrint, kExport, kFindNode, kFindText, kPick, kCheckConnections, kUndo, kRedo, kWindowKey, kMerge, kPasteRows,
    kAnotherProgram, kRoads
  };
  static constexpr const char* kRoadNames[kRoads] = {"Enter", "Tab",    "Up",   "Down",    "Page Up",
                                                     "Page Down", "click on another row", "click into the other window",
                                                     "Save", "New (question answered Yes)", "Exit (question cancelled)",
                                                     "Analyze (question answered No)", "Print", "Export", "Find Node",
                                                     "Find Text", "a pick in the Graphics window", "Check Connections",
                                                     "Ctrl+Z", "Ctrl+Y", "F3", "Merge", "Copy Rows and Paste",
                                                     "another program, and back"};

  void SetUp() override {
    ToolFixture::SetUp();
    platform::SetModalAnswerer(
        {[this](platform::ModalKind kind, const std::string& name, HWND modal) { return Answer(kind, name, modal); },
         [this](HWND modal) {
           // A dialog its OK left open (its values refused) is cancelled:
           // a stop of the road, as a Cancel answered is.
           said_.push_back(kLeftOpen);
           SendMessage(modal, WM_COMMAND, IDCANCEL, 0);
         }});
  }
  void TearDown() override {
    platform::SetModalAnswerer({});
    ToolFixture::TearDown();
  }

  int Pick(int count) { return std::uniform_int_distribution<int>(0, std::max(count, 1) - 1)(random_); }

  // --- the model and its file ----------------------------------------------

  // The model of every kind (every list offered), its records described
  // and named as typed ones are, with the equipment and dynamic lists.
  void StartModel() {
    Model built;
    every_kind::BuildEveryKind(built, "", 3);
    for (int r = built.rowCount; r >= 1; --r) built.row(r + 1) = std::move(built.row(r));
    built.row(1) = LayoutRow{};
    built.row(1).elementType = ElementType::Comment;
    built.row(1).element = CreateElementData(ElementType::Comment);
    ++built.rowCount;
    for (int record = 1; record <= built.materials.count; ++record)
      if (built.materials[record].description.empty()) built.materials[record].description = "Material";
    AppendPump(built.pumps, Pump{"P1", 20});
    SwapModel(built);
    TheModel().unitChoices = ProgramUnitChoices();
    ReadBackModel();
    path_ = TempFolder() + "/table-roads.mod";
    TheModel().path = path_;
    ASSERT_EQ(WriteModelFileFrom(TheModel(), path_), "");
    savedBytes_ = Bytes();
    // What Merge takes in: the model as it starts.
    mergePath_ = TempFolder() + "/table-roads-merged.mod";
    ASSERT_EQ(WriteModelFileFrom(TheModel(), mergePath_), "");
    Command(253);  // the graphics window beside the tables, as a user has it
  }

  // The model's bytes as written now, the view the graphics thread keeps
  // (no edit) left out; the writer's refusal instead when it refuses.
  static std::string Bytes() {
    const std::string path = TempFolder() + "/table-roads-bytes.mod";
    Model& model = TheModel();
    const GraphicsSettings kept = model.graphics;
    const int current = model.currentRow, top = model.layoutTopRow;
    const std::string list = std::exchange(model.listName, {});
    model.graphics.viewLeft = model.graphics.viewBottom = model.graphics.viewRight = model.graphics.viewTop = 0.0f;
    model.graphics.viewDirection = {};
    model.graphics.viewSetting = 0;
    model.graphics.factor1 = model.graphics.factor2 = 0.0f;
    model.graphics.axesTriad = 0;
    model.currentRow = model.layoutTopRow = 1;
    const std::string refusal = WriteModelFileFrom(model, path);
    model.graphics = kept;
    model.currentRow = current;
    model.layoutTopRow = top;
    model.listName = list;
    std::string bytes = refusal.empty() ? FileBytes(path) : "refused: " + refusal;
    std::filesystem::remove(path);
    return bytes;
  }
  // Opens the saved file again (the harness's own way, past every road),
  // the list shown before shown again at its row.
  void Reopen() {
    const ListOpener shown = CurrentListOpener();
    TableWindow* list = TableOfWindow(ListTableWindow(0));
    const int listRow = list != nullptr ? list->currentRow : 1;
    const int layoutRow = table().currentRow;
    ResetListWindow();
    Model read;
    ReadModelFileInto(path_, read);
    SwapModel(read);
    TheModel().path = path_;
    TheModel().modified = false;
    Saved(Bytes());
    ReloadLayoutTable();
    TableGoTo(table(), std::min(layoutRow, table().rowCount));
    if (shown != nullptr) {
      ShowListByOpener(shown);
      if (TableWindow* again = TableOfWindow(ListTableWindow(0)))
        TableGoTo(*again, std::min(listRow, again->rowCount));
    }
    platform::RunUntilIdle();
  }

  // --- what the tables show ----------------------------------------------------

  struct Shown {
    std::string name;
    std::vector<std::vector<std::string>> rows;
  };
  static std::vector<HWND> TableWindows() { return {LayoutTableWindow(), ListTableWindow(0), ListTableWindow(1)}; }
  // Every row of every table shown, cell by cell; a spare row must show
  // nothing once the Save stored what it showed.
  std::vector<Shown> WhatIsShown(std::string& fault) {
    std::vector<Shown> shown;
    for (HWND window : TableWindows()) {
      TableWindow* t = window != nullptr && IsWindowVisible(window) ? TableOfWindow(window) : nullptr;
      if (t == nullptr) continue;
      Shown one{typeid(*t).name(), {}};
      for (int row = 1; row <= t->rowCount; ++row) {
        std::vector<std::string> cells;
        for (int column = 1; column <= t->columnCount; ++column) cells.push_back(t->CellText(row, column, 0));
        if (t->editing && (t->RowAwaitsEnter(row) || (row == t->currentRow && t->editChanged)))
          fault = one.name + " row " + std::to_string(row) + " still awaits Enter after a Save that said nothing";
        one.rows.push_back(std::move(cells));
      }
      shown.push_back(std::move(one));
    }
    return shown;
  }
  static std::string Compare(const std::vector<Shown>& before, const std::vector<Shown>& after) {
    for (const Shown& one : before) {
      const auto found = std::find_if(after.begin(), after.end(), [&](const Shown& s) { return s.name == one.name; });
      if (found == after.end()) return one.name + " is not shown again from the file";
      if (found->rows.size() != one.rows.size())
        return one.name + " showed " + std::to_string(one.rows.size()) + " rows, the file gives " +
               std::to_string(found->rows.size());
      for (std::size_t row = 0; row < one.rows.size(); ++row) {
        if (row >= found->rows.size()) return one.name + " row " + std::to_string(row + 1) + " is not in the file";
        for (std::size_t column = 0; column < one.rows[row].size(); ++column)
          if (one.rows[row][column] != found->rows[row][column])
            return one.name + " row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) +
                   " showed \"" + one.rows[row][column] + "\", the file gives \"" + found->rows[row][column] + "\"";
      }
    }
    return {};
  }
  // Typing that no file holds yet: text typed into a cell and not stored,
  // a spare row that shows what was typed on it, a values grid's points
  // not stored.
  static bool Typing() {
    for (HWND window : TableWindows()) {
      TableWindow* t = window != nullptr ? TableOfWindow(window) : nullptr;
      if (t == nullptr || !t->editing) continue;
      if (t->editChanged || (t->spareRow && t->rowCount >= 1 && TableRowShowsText(*t, t->rowCount))) return true;
      if (const auto* grid = dynamic_cast<const PairsGrid*>(t); grid != nullptr && grid->Changed()) return true;
    }
    return false;
  }
  // Ctrl+Z over typing takes back typing and no step of the model; Ctrl+Y
  // over it would give back a model without it, and takes nothing away.
  static std::string UndoOverTyping(Road road, const std::string& before, int undoDepth, int redoDepth) {
    if (Bytes() != before || UndoDepth() != undoDepth || RedoDepth() != redoDepth)
      return std::string(kRoadNames[road]) + " over typing changed the model or its undo steps";
    if (road == kRedo && !Typing()) return "Ctrl+Y over typing took the typing away";
    return {};
  }
  // Whether some table shown holds a typed cell or a row that Enter has
  // not taken (its message has stopped a road).
  static bool RowAwaits() {
    for (HWND window : TableWindows())
      if (TableWindow* t = window != nullptr ? TableOfWindow(window) : nullptr) {
        if (t->editing && t->editChanged) return true;
        for (int row = 1; t->editing && row <= t->rowCount; ++row)
          if (t->RowAwaitsEnter(row)) return true;
      }
    return false;
  }

  // --- answers -------------------------------------------------------------------

  bool Answer(platform::ModalKind kind, const std::string& name, HWND modal) {
    using K = platform::ModalKind;
    if (kind == K::PopupMenu) {
      platform::TestKeyPress(VK_ESCAPE);
      return true;
    }
    // Merge's file, its clashing nodes renumbered past the model's.
    if (kind == K::CommonDialog && name == "Merge Model" && merging_) {
      SetDlgItemText(modal, edt1, mergePath_.c_str());
      platform::TestKeyPress(VK_RETURN);
      return true;
    }
    if (merging_ && (name == "APPROVE_MERGE_DIALOG" || name == "RENUMBER_NODES")) {
      std::int32_t last = 0;
      for (int row = 1; row <= TheModel().rowCount; ++row) last = std::max(last, TheModel().row(row).node);
      if (name == "RENUMBER_NODES") {
        SetDlgItemText(modal, 1303, std::to_string((last / 1000 + 1) * 1000).c_str());
        SetDlgItemText(modal, 1304, "5");
      }
      said_.push_back(name + " yes");
      SendMessage(modal, WM_COMMAND, name == "RENUMBER_NODES" ? IDOK : IDYES, 0);
      return true;
    }
    // Copy Rows: `copyRows_` of them from `copyFrom_`.
    if (name == "COPY_ELEMENTS_DIALOG" && copyRows_ > 0) {
      SetDlgItemText(modal, 1301, std::to_string(copyFrom_).c_str());
      SetDlgItemText(modal, 1302, std::to_string(copyFrom_ + copyRows_ - 1).c_str());
      said_.push_back("rows " + std::to_string(copyFrom_) + " to " + std::to_string(copyFrom_ + copyRows_ - 1));
      SendMessage(modal, WM_COMMAND, IDOK, 0);
      return true;
    }
    if (kind == K::CommonDialog || kind == K::PropertySheet || name == "ANALYZE_DIALOG") {
      said_.push_back(name + " cancelled");
      SendMessage(modal, WM_COMMAND, IDCANCEL, 0);
      return true;
    }
    // The prompts of Find: a node of the model (or one no row has), a text
    // of the comments (or one none holds).
    if (name == "FIND_NODE_DIALOG" || name == "FIND_TEXT_DIALOG") {
      const Model& model = TheModel();
      const LayoutRow& row = model.row(1 + Pick(model.rowCount));
      std::string text = name == "FIND_TEXT_DIALOG" ? (Pick(2) == 0 ? "Title" : "ZZ") : row.node != 0 ? std::to_string(row.node) : "9999";
      SetDlgItemText(modal, 1301, text.c_str());
      said_.push_back(name + " \"" + text + "\"");
      SendMessage(modal, WM_COMMAND, IDOK, 0);
      return true;
    }
    if (name == "SAVE_CHANGES_DIALOG") {
      // Asked when the model differs from its file, or when it was changed
      // since and typed back (a change kept its mark, as in any editor; an
      // Undo back to the saved state clears it).
      asked_ = true;
      if (Bytes() == savedBytes_ && !changedSinceSave_)
        fault_ = "the save question was asked of a model its file holds and no step has changed";
      if (answer_ == IDYES) Saved(Bytes());
      said_.push_back(std::string("save question answered ") + (answer_ == IDYES ? "Yes" : answer_ == IDNO ? "No" : "Cancel"));
      SendMessage(modal, WM_COMMAND, static_cast<WPARAM>(answer_), 0);
      return true;
    }
    std::string text;
    if (name.rfind("MESSAGE", 0) == 0 || name == "INFO_DIALOG")
      for (const std::string& line : LinesOfDialog(modal)) text += line + " / ";
    const auto button = [&](int id) { return GetDlgItem(modal, id) != nullptr && IsWindowVisible(GetDlgItem(modal, id)); };
    if (name.rfind("MESSAGE", 0) == 0 || name == "INFO_DIALOG") {
      std::vector<int> choices;
      for (int id : {IDOK, IDYES, IDNO, IDCANCEL})
        if (button(id)) choices.push_back(id);
      const int chosen = choices.empty() ? IDCANCEL : choices[static_cast<std::size_t>(Pick(static_cast<int>(choices.size())))];
      said_.push_back("\"" + text + "\" " + (chosen == IDOK || chosen == IDYES ? "yes" : "no"));
      SendMessage(modal, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
      return true;
    }
    // Any other dialog (a kind's, a picker, the New chooser): OK as it
    // was filled one time in three, else Cancel.
    const bool ok = Pick(3) == 0 && button(IDOK) && name != "NEW_DIALOG";
    said_.push_back(name + (ok ? " OK" : " cancelled"));
    SendMessage(modal, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
    return true;
  }

  // --- a step ----------------------------------------------------------------------

  void Key(UINT key, bool control = false) {
    if (control) platform::TestKeyDown(VK_CONTROL);
    platform::TestKeyPress(key);
    if (control) platform::TestKeyUp(VK_CONTROL);
    PumpAsTheMainLoop();
  }
  static void Click(TableWindow& t, int row, int column) {
    const int x = t.x[static_cast<std::size_t>(std::clamp(column, 1, t.columnCount))] - t.hPosition + 4;
    const int y = t.headingHeight + (row - t.topRow - 1) * t.rowHeight + t.rowHeight / 2;
    platform::TestMouse(t.Window(), WM_LBUTTONDOWN, x, y);
    platform::TestMouse(t.Window(), WM_LBUTTONUP, x, y);
    platform::RunUntilIdle();
  }

  // Shows a list chosen at random, or stays in the Layout; the table and
  // its window.
  TableWindow* ChooseTable(std::string& done) {
    if (Pick(4) == 0) {
      done += "Layout";
      SetForegroundWindow(LayoutFrame().window);
      SetFocus(LayoutTableWindow());
      return &table();
    }
    BuildListMenu();
    std::vector<ListOpener> openers;
    std::vector<std::string> labels;
    for (const ListMenuEntry& entry : ListMenuEntries())
      if (entry.label != "&Valve Library") {
        openers.push_back(entry.opener);
        labels.push_back(entry.label);
      }
    const int chosen = Pick(static_cast<int>(openers.size()));
    done += "list " + labels[static_cast<std::size_t>(chosen)];
    ShowListByOpener(openers[static_cast<std::size_t>(chosen)]);
    platform::RunUntilIdle();
    // Now and then the values grid beside the list.
    const int which = Pick(3) == 0 && TableOfWindow(ListTableWindow(1)) != nullptr ? 1 : 0;
    if (which == 1) done += " (its grid)";
    TableWindow* t = TableOfWindow(ListTableWindow(which));
    if (t == nullptr || !IsWindowVisible(t->Window())) return nullptr;
    SetForegroundWindow(ListFrame().window);
    SetFocus(t->Window());
    platform::RunUntilIdle();
    return t;
  }

  // Types into one to three cells of a random row (the spare row one time
  // in three), Tab between them, or pastes a copied record there.
  void Type(TableWindow& t, std::string& done) {
    const int row = Pick(3) == 0 ? t.rowCount : 1 + Pick(t.rowCount);
    TableGoTo(t, row);
    done += " row " + std::to_string(row) + "/" + std::to_string(t.rowCount);
    if (&t != &table() && Pick(5) == 0) {
      TableGoTo(t, 1 + Pick(t.rowCount));
      SendMessage(ListFrame().window, WM_COMMAND, 363, 0);
      TableGoTo(t, row);
      SendMessage(ListFrame().window, WM_COMMAND, 364, 0);
      platform::RunUntilIdle();
      done += ": paste";
      return;
    }
    std::vector<int> editable;
    for (int column = 1; column <= t.columnCount; ++column)
      if (t.IsCellEditable(row, column)) editable.push_back(column);
    if (editable.empty()) return;
    TableSetColumn(t, editable[static_cast<std::size_t>(Pick(static_cast<int>(editable.size())))]);
    for (int cells = 1 + Pick(3); cells > 0 && t.editing && t.currentRow == row; --cells) {
      const std::string text = kTyped[Pick(static_cast<int>(std::size(kTyped)))];
      done += ": column " + std::to_string(t.currentColumn) + " \"" + text + "\"";
      platform::TestKeyPress(VK_END);
      for (int n = t.EditLength(); n > t.prefixLength; --n) platform::TestKeyPress(VK_BACK);
      platform::TestTypeText(text);
      platform::RunUntilIdle();
      if (cells > 1) Key(VK_TAB);
      NoteChange();
    }
  }

  void Leave(TableWindow& t, Road road) {
    HWND layout = LayoutFrame().window;
    switch (road) {
      case kEnter: Key(VK_RETURN); break;
      case kTab: Key(VK_TAB); break;
      case kUp: Key(VK_UP); break;
      case kDown: Key(VK_DOWN); break;
      case kPageUp: Key(VK_PRIOR); break;
      case kPageDown: Key(VK_NEXT); break;
      case kClickRow:
        if (t.rowCount > 1) Click(t, t.currentRow == 1 ? 2 : 1, t.currentColumn);
        break;
      case kOtherWindow:
        if (&t == &table() && TableOfWindow(ListTableWindow(0)) != nullptr && IsWindowVisible(ListFrame().window)) {
          TableWindow& list = *TableOfWindow(ListTableWindow(0));
          Click(list, std::min(list.currentRow, list.rowCount), 1);
        } else {
          Click(table(), std::min(table().currentRow, table().rowCount), 1);
        }
        break;
      case kSave: SendMessage(layout, WM_COMMAND, 104, 0); break;
      case kNew:
        answer_ = IDYES;
        SendMessage(ListFrame().window, WM_COMMAND, 101, 0);
        break;
      case kExit:
        answer_ = IDCANCEL;
        SendMessage(ListFrame().window, WM_COMMAND, 110, 0);
        break;
      case kAnalyze:
        answer_ = IDNO;
        SendMessage(layout, WM_COMMAND, 108, 0);
        break;
      case kPrint: SendMessage(ListFrame().window, WM_COMMAND, 106, 0); break;
      case kExport: SendMessage(layout, WM_COMMAND, 351, 0); break;
      case kFindNode: SendMessage(&t == &table() ? layout : ListFrame().window, WM_COMMAND, 336, 0); break;
      case kFindText: SendMessage(layout, WM_COMMAND, 40054, 0); break;
      case kPick: PickInTheGraphicsWindow(); break;
      case kCheckConnections: SendMessage(layout, WM_COMMAND, 40011, 0); break;
      case kUndo: Key('Z', true); break;
      case kRedo: Key('Y', true); break;
      case kWindowKey: Key(VK_F3); break;
      // From the Layout's menu, the caret left where it is.
      case kMerge:
        merging_ = true;
        SendMessage(layout, WM_COMMAND, 40028, 0);
        merging_ = false;
        break;
      case kPasteRows:
        copyFrom_ = 2 + Pick(std::max(TheModel().rowCount - 2, 1));
        copyRows_ = 2 + Pick(2);
        SendMessage(layout, WM_COMMAND, 40036, 0);
        copyRows_ = 0;
        SendMessage(layout, WM_COMMAND, 364, 0);
        break;
      case kAnotherProgram: AwayAndBack(t); break;
      default: break;
    }
    platform::RunUntilIdle();
  }

  // F3 turns to the other model window: what the table left showed is
  // stored on the way, and unless that was refused (its message, a dialog
  // its Enter opened) the keyboard is in the window turned to.
  std::string KeyboardAfterF3(const TableWindow& left) const {
    if (!messages.empty() || !said_.empty()) return {};
    const Frame* from = FrameFromWindow(GetAncestor(left.Window(), GA_ROOT));
    const Frame* to = from != nullptr ? from->previous_frame : nullptr;
    // (The Graphics window's keyboard is its own thread's.)
    if (to == nullptr || to == &GraphicsFrame() || to->window == nullptr || !IsWindowVisible(to->window)) return {};
    if (GetFocus() != nullptr && GetAncestor(GetFocus(), GA_ROOT) == to->window) return {};
    return "F3 left the keyboard in the window it left";
  }

  // The user turns to another program (the screen reports that the frame
  // lost the keyboard to none of the program's windows) and, once the
  // program has done what it does then, back to the frame: while he is
  // away nothing is shown, the keyboard is not asked back and the table
  // keeps what he typed; back, a refusal shows its message.
  void AwayAndBack(TableWindow& t) {
    HWND frame = GetAncestor(t.Window(), GA_ROOT);
    platform::RunUntilIdle();
    if (frame == nullptr || GetActiveWindow() != frame || GetFocus() != t.Window()) return;
    const std::string typed = t.editBuffer;
    const std::uint64_t told = platform::ActivationsTold();
    const std::size_t cells = messages.size(), said = said_.size();
    platform::PresenterActivated(frame, false);
    platform::RunUntilIdle();
    if (messages.size() != cells || said_.size() != said)
      fault_ = "shown while the user was in another program: " +
               (messages.size() != cells ? messages.back() : said_.back());
    else if (GetForegroundWindow() != nullptr || platform::ActivationsTold() != told)
      fault_ = "the program took the keyboard back from another program";
    else if (t.editing && t.editChanged && t.editBuffer != typed)
      fault_ = "the typed \"" + typed + "\" became \"" + t.editBuffer + "\" while the user was in another program";
    platform::PresenterActivated(frame, true);
  }

  // A click in the Graphics window on the middle of a drawn element: the
  // pick makes its row the Layout's current row.
  void PickInTheGraphicsWindow() {
    Model& model = TheModel();
    std::vector<int> drawn;
    for (int row = 1; row <= model.rowCount; ++row)
      if (model.row(row).drawn && model.row(row).elementType == ElementType::Pipe && model.row(row).startNode > 0 &&
          model.row(row).endNode > 0)
        drawn.push_back(row);
    if (drawn.empty()) return;
    const LayoutRow& row = model.row(drawn[static_cast<std::size_t>(Pick(static_cast<int>(drawn.size())))]);
    const NodeRecord& a = model.nodes[row.startNode];
    const NodeRecord& b = model.nodes[row.endNode];
    POINT pixel{0, 0};
    RunOnGraphicsThread([&] {
      float vx = 0.0f, vy = 0.0f;
      ProjectPointToView((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2, vx, vy);
      pixel = POINT{PixelX(vx), PixelY(vy)};
    });
    platform::AdvanceClock(GetDoubleClickTime() + 1);
    platform::TestMouse(PaintingWindowHandle(), WM_LBUTTONDOWN, pixel.x, pixel.y);
    platform::TestMouse(PaintingWindowHandle(), WM_LBUTTONUP, pixel.x, pixel.y);
    platform::RunUntilIdle();
  }

  // One step; the empty text when it kept every rule, else what it broke.
  std::string Step(std::uint32_t seed, std::string& done) {
    random_.seed(seed);
    said_.clear();
    messages.clear();
    fault_.clear();
    asked_ = false;
    const std::string file = FileBytes(path_);
    TableWindow* t = ChooseTable(done);
    if (t == nullptr || t->rowCount < 1 || !t->editing) return {};
    Type(*t, done);
    Road road = static_cast<Road>(Pick(kRoads));
    // Exit ends the program unless its question comes: an unmarked model
    // takes Open's question instead (its file dialog cancelled).
    const bool open = road == kExit && !TheModel().modified;
    // Now and then the user thinks better of the cell before the Layout's
    // Merge or Paste: the caret stays in the table, nothing typed in it.
    if ((road == kMerge || road == kPasteRows) && Pick(2) == 0) {
      Key(VK_ESCAPE);
      done += ", Escape";
    }
    done += std::string(", left by ") + (open ? "Open (question answered No)" : kRoadNames[road]);
    const bool typedBefore = Typing();
    const std::string roadStart = road == kMerge ? Bytes() : std::string();
    const bool undoTyping = (road == kUndo || road == kRedo) && typedBefore;
    const std::string typedBytes = undoTyping ? Bytes() : std::string();
    const int undoDepth = UndoDepth(), redoDepth = RedoDepth();
    if (open) {
      answer_ = IDNO;
      SendMessage(LayoutFrame().window, WM_COMMAND, 102, 0);
      platform::RunUntilIdle();
    } else {
      Leave(*t, road);
    }
    for (const std::string& text : said_) done += "; " + text;
    for (const std::string& text : messages) done += "; cell: \"" + text + "\"";
    if (!fault_.empty()) return fault_;
    if (road == kWindowKey && !open)
      if (std::string fault = KeyboardAfterF3(*t); !fault.empty()) return fault;
    // A road that shows the tables again from the model leaves no typing
    // the user did not leave: a list shows stored records, its spare row
    // one nobody typed; a merge enters what was typed before it merges.
    const bool reloads = road == kMerge || road == kPasteRows || ((road == kUndo || road == kRedo) && !undoTyping);
    if (reloads && (!typedBefore || (road == kMerge && Bytes() != roadStart)) && Typing())
      return std::string(kRoadNames[road]) + " left a table holding typing nobody typed";
    // Ctrl+Z again while typing is left: each takes back a piece of it (a
    // cell's text before its row), never a step.
    for (int again = 0; undoTyping; ++again) {
      if (std::string fault = UndoOverTyping(road, typedBytes, undoDepth, redoDepth); !fault.empty()) return fault;
      if (road != kUndo || again == 3 || !Typing()) break;
      done += ", Ctrl+Z again";
      Key('Z', true);
    }
    // The mark follows the bytes: a model that its file no longer holds is
    // marked (a road that saved it holds it again).
    const std::string after = Bytes();
    if (FileBytes(path_) != file) Saved(after);
    const bool saved = after == savedBytes_;
    changedSinceSave_ = changedSinceSave_ || !saved;
    if (!saved && !TheModel().modified) return "the model differs from its file and is not marked";
    const bool asks = road == kExit || road == kNew || road == kAnalyze;
    // (unless the road stopped first with the message of what Enter refuses)
    if (asks && !asked_ && !saved && TheModel().modified && messages.empty())
      return "no save question was asked of a marked model";
    // The oracle: Save, then the file read back shows what the tables show.
    // A Save may stop as the road did: on a row or cell Enter refuses (its
    // message, or the dialog its Enter opens), or on the refusal the road
    // stopped with, which stands until the user mends it.
    const std::vector<std::string> roadMessages = messages;
    messages.clear();
    said_.clear();
    SendMessage(LayoutFrame().window, WM_COMMAND, 104, 0);
    platform::RunUntilIdle();
    // (A question the Save asked on its way, answered either way, is no
    // stop: the file is written and the model no longer marked; a dialog
    // that Enter opens for what the row lacks, cancelled, is, the row still
    // awaiting Enter. The dialog a typed cell's store opens, cancelled,
    // puts the cell back as stored, and the Save goes on: the file then
    // holds what the tables show.)
    const bool dialogCancelled = std::any_of(said_.begin(), said_.end(), [](const std::string& text) {
      return text == kLeftOpen || (text.size() > 17 && text.compare(text.size() - 17, 17, "_DIALOG cancelled") == 0);
    });
    if (!messages.empty() || TheModel().modified || (dialogCancelled && RowAwaits())) {
      const bool told = !messages.empty() || !said_.empty();
      const bool asBefore =
          !messages.empty() && std::find(roadMessages.begin(), roadMessages.end(), messages.front()) != roadMessages.end();
      // (or on a line whose own rules Enter asks, the caret put back in
      // a table's cell)
      const bool inCell = TableOfWindow(GetFocus()) != nullptr && TableOfWindow(GetFocus())->editing;
      if (told && (RowAwaits() || asBefore || (!messages.empty() && inCell))) {
        done += "; Save stopped: \"" + (messages.empty() ? said_.front() : messages.front()) + "\"";
        Reopen();
        return {};
      }
      return "Save stopped with nothing awaiting Enter" + (messages.empty() ? "" : ": " + messages.front()) +
             (said_.empty() ? "" : "; " + said_.front()) + (TheModel().modified ? "; the model still marked" : "");
    }
    Saved(Bytes());
    std::string fault;
    const std::vector<Shown> shown = WhatIsShown(fault);
    if (!fault.empty()) return fault;
    Reopen();
    std::string unused;
    return Compare(shown, WhatIsShown(unused));
  }

  void Saved(std::string bytes) {
    savedBytes_ = std::move(bytes);
    changedSinceSave_ = false;
  }
  // A stored cell on the way that left the model apart from its file.
  void NoteChange() { changedSinceSave_ = changedSinceSave_ || Bytes() != savedBytes_; }

  static constexpr const char* kLeftOpen = "the dialog its OK left open cancelled";
  std::mt19937 random_;
  std::string path_;
  std::vector<std::string> said_;
  std::string fault_;
  std::string savedBytes_;
  bool changedSinceSave_ = false;
  bool asked_ = false;
  int answer_ = IDCANCEL;
  std::string mergePath_;
  bool merging_ = false;
  int copyFrom_ = 0, copyRows_ = 0;
};

TEST_F(TableRoadsRandomTest, WhatEveryTableShowsIsWhatTheFileHolds) {
  const auto seed = static_cast<std::uint32_t>(EnvironmentNumber("TABLE_ROADS_SEED", 20261212));
  const int steps = EnvironmentNumber("TABLE_ROADS_STEPS", 40);
  const bool trace = EnvironmentNumber("TABLE_ROADS_TRACE", 0) != 0;
  StartModel();
  std::mt19937 draws(seed);
  std::vector<std::string> log;
  for (int step = 1; step <= steps; ++step) {
    const std::uint32_t stepSeed = draws();
    std::string done = "step " + std::to_string(step) + " (seed " + std::to_string(stepSeed) + "): ";
    const std::string fault = Step(stepSeed, done);
    if (trace) std::fprintf(stderr, "%s\n", done.c_str());
    log.push_back(done);
    if (fault.empty()) continue;
    std::string steps_taken;
    for (const std::string& line : log) steps_taken += "\n  " + line;
    FAIL() << "seed " << seed << ", step " << step << ": " << fault << steps_taken;
  }
}

// --- the libraries' own tables ---------------------------------------------------------

class LibraryRoadsRandomTest : public TableRoadsRandomTest {
 protected:
  enum LibraryRoad : int {
    kLibraryEnter, kLibraryTab, kLibraryUp, kLibraryDown, kLibraryPageUp, kLibraryPageDown, kLibraryFirst,
    kLibraryLast, kLibraryClick, kLibrarySave, kLibraryClose, kLibraryOpen, kLibraryUndo, kLibraryRedo,
    kLibraryInsert, kLibraryDelete, kLibraryAway, kLibraryRoads
  };
  static constexpr const char* kLibraryRoadNames[kLibraryRoads] = {
      "Enter", "Tab", "Up", "Down", "Page Up", "Page Down", "Ctrl+Home", "Ctrl+End", "click on another row",
      "Save", "Close (question cancelled)", "Open (question answered No)", "Ctrl+Z", "Ctrl+Y", "Ctrl+Ins",
      "Ctrl+X", "another program, and back"};

  struct Library {
    const char* name;
    std::string path;
    bool (*open)();
    bool (*modified)();
  };

  void SetUp() override {
    TableRoadsRandomTest::SetUp();
    // The library's save question is about the library, not the model.
    platform::SetModalAnswerer({[this](platform::ModalKind kind, const std::string& name, HWND modal) {
                                  if (name != "SAVE_CHANGES_DIALOG") return Answer(kind, name, modal);
                                  asked_ = true;
                                  said_.push_back(std::string("save question answered ") +
                                                  (answer_ == IDNO ? "No" : "Cancel"));
                                  SendMessage(modal, WM_COMMAND, static_cast<WPARAM>(answer_), 0);
                                  return true;
                                },
                                [](HWND modal) { SendMessage(modal, WM_COMMAND, IDCANCEL, 0); }});
  }
  void TearDown() override {
    Forget();
    TableRoadsRandomTest::TearDown();
  }

  // The four library files, a few records each.
  void WriteLibraries() {
    const std::string folder = TempFolder() + "/library-roads";
    std::filesystem::create_directories(folder);
    libraries_ = {{"material", folder + "/roads.mat", MaterialLibraryWindowOpen, [] { return TheModel().modified; }},
                  {"beam section", folder + "/roads.bli", BeamLibraryWindowOpen, [] { return TheModel().modified; }},
                  {"spectrum", folder + "/roads.spe", SpectrumLibraryWindowOpen, [] { return TheModel().modified; }},
                  {"valve", folder + "/roads.val", ValveLibraryWindowOpen, [] { return TheValveLibrary().modified; }}};
    WriteMaterialLibraryFile(libraries_[0].path, matlib_test::LibraryMaterials(3), 3, LibraryUnits{});
    ModelRecordTable<BeamSection> sections;
    for (const BeamSection& section : {BeamSection{"", "W 14X90", 26.5f, 999.0f, 362.0f, 4.06f, 0, 0, 14.0f, 14.5f},
                                       BeamSection{"", "TS 16X16X5/8", 37.4f, 1450.0f, 1450.0f, 2320.0f, 0, 0, 16, 16}})
      sections[ModelRecordTableAppend(sections, 4)] = section;
    WriteBeamLibraryFile(libraries_[1].path, sections);
    ResponseSpectrum dbe{"DBE", 0, 0, 0, kOrdinateG, {{1.0f, 0.2f * 386.4f}, {10.0f, 386.4f}}};
    ResponseSpectrum obe{"OBE", 0, 0, 0, kOrdinateG, {{1.0f, 0.1f * 386.4f}}};
    WriteSpectrumLibraryFile(libraries_[2].path, {dbe, obe});
    ValveLibrary valves;
    for (const char* description : {"Gate valve", "Globe valve", "Check valve"}) {
      const int entry = valves.entries.count + 1;
      InsertValveEntry(valves, entry);
      valves.entries[entry].description = description;
      valves.entries[entry].nominalSize = std::to_string(2 * entry);
      valves.entries[entry].outsideDiameter = 2.375f * static_cast<float>(entry);
    }
    WriteValveLibraryFile(valves, libraries_[3].path);
  }

  // The open library given up whatever it holds, its windows' tables first
  // (a row they hold would stop its leaving), as a user who answers No.
  void Forget() {
    for (int which : {1, 0})
      if (HWND window = ListTableWindow(which)) TableWindowClose(window);
    TheModel().modified = false;
    TheValveLibrary().modified = false;
    if (CurrentListFrameTool() != nullptr) LeaveListFrameTool(ListFrame().window);
    platform::RunUntilIdle();
  }
  // The library `which` opened from its file, at `row` of its table.
  bool OpenLibrary(int which, int row) {
    open_ = which;
    if (!OpenFileByExtension(ListFrame().window, libraries_[static_cast<std::size_t>(which)].path)) return false;
    platform::RunUntilIdle();
    TableWindow* t = TableOfWindow(ListTableWindow(0));
    if (t == nullptr) return false;
    SetForegroundWindow(ListFrame().window);
    SetFocus(t->Window());
    TableGoTo(*t, std::clamp(row, 1, t->rowCount));
    platform::RunUntilIdle();
    return true;
  }
  bool Reopen(int row) {
    Forget();
    return OpenLibrary(open_, row);
  }
  const Library& Current() const { return libraries_[static_cast<std::size_t>(open_)]; }
  static std::string Title() { return TextOf(ListFrame().window); }
  static int ListRow() {
    TableWindow* t = TableOfWindow(ListTableWindow(0));
    return t != nullptr ? t->currentRow : 1;
  }

  // The first record of the open library that its Enter refuses, by the
  // rules the libraries' Parts give Enter; empty when there is none.
  std::string RecordEnterRefuses() const {
    const Model& model = TheModel();
    const auto record = [](const char* kind, int n, const char* lack) {
      return std::string(kind) + " " + std::to_string(n) + " without its " + lack;
    };
    switch (open_) {
      case 0:
        for (int m = 1; m <= model.materials.count; ++m) {
          const Material& material = model.materials[m];
          if (material.description.empty()) return record("material", m, "description");
          if (material.numtemps < 1) return record("material", m, "properties");
          for (int r = 1; r <= material.numtemps; ++r) {
            const auto& v = material.temps[static_cast<std::size_t>(r)].values;
            const bool frpLacks = material.isFrp != 0 && (v[kMatHoopModulus] == 0.0f || v[kMatShearModulus] == 0.0f);
            if (v[kMatTemperature] == 0.0f || v[kMatModulus] == 0.0f || frpLacks)
              return record("material", m, ("temperature or modulus in row " + std::to_string(r)).c_str());
          }
        }
        return {};
      case 1:
        for (int s = 1; s <= model.beamSections.count; ++s) {
          const BeamSection& section = model.beamSections[s];
          if (section.description.empty()) return record("section", s, "description");
          if (section.A == 0.0f || section.Imaj == 0.0f || section.Imin == 0.0f)
            return record("section", s, "area or moments of inertia");
        }
        return {};
      case 2:
        for (int n = 1; n <= SpectrumCount(model.spectra); ++n) {
          const ResponseSpectrum& spectrum = model.spectra[static_cast<std::size_t>(n - 1)];
          if (spectrum.name.empty() || spectrum.points.empty()) return record("spectrum", n, "name or points");
        }
        return {};
      default:
        for (int v = 1; v <= TheValveLibrary().entries.count; ++v) {
          const ValveLibraryEntry& valve = TheValveLibrary().entries[v];
          if (valve.description.empty() || valve.nominalSize.empty())
            return record("valve", v, "description or nominal size");
        }
        return {};
    }
  }

  void LeaveLibraryTable(TableWindow& t, LibraryRoad road) {
    HWND frame = ListFrame().window;
    switch (road) {
      case kLibraryEnter: Key(VK_RETURN); break;
      case kLibraryTab: Key(VK_TAB); break;
      case kLibraryUp: Key(VK_UP); break;
      case kLibraryDown: Key(VK_DOWN); break;
      case kLibraryPageUp: Key(VK_PRIOR); break;
      case kLibraryPageDown: Key(VK_NEXT); break;
      case kLibraryFirst: Key(VK_HOME, true); break;
      case kLibraryLast: Key(VK_END, true); break;
      case kLibraryClick:
        if (t.rowCount > 1) Click(t, t.currentRow == 1 ? 2 : 1, t.currentColumn);
        break;
      case kLibrarySave: Key('S', true); break;
      case kLibraryClose:
        answer_ = IDCANCEL;
        SendMessage(frame, WM_COMMAND, 103, 0);
        break;
      case kLibraryOpen:
        answer_ = IDNO;
        SendMessage(frame, WM_COMMAND, 102, 0);
        break;
      case kLibraryUndo: Key('Z', true); break;
      case kLibraryRedo: Key('Y', true); break;
      case kLibraryInsert: Key(VK_INSERT, true); break;
      case kLibraryDelete: Key('X', true); break;
      case kLibraryAway: AwayAndBack(t); break;
      default: break;
    }
    platform::RunUntilIdle();
  }

  // Ctrl+Y takes nothing away: every cell shows what it showed, the typed
  // text stays. Ctrl+Z takes back no older step: every row of the table
  // typed in but the row typed (which it may take back whole, the rows
  // after it moving up) shows what it showed, and so does the list when
  // its grid was typed in.
  static std::string UndoKeysKept(LibraryRoad road, const std::vector<Shown>& before, const std::vector<Shown>& after,
                                  const std::string& typedTable, int row, const std::string& typedBefore,
                                  const std::string& typedAfter) {
    if (road == kLibraryRedo) {
      if (typedAfter != typedBefore) return "Ctrl+Y took away the typed text \"" + typedBefore + "\"";
      const std::string changed = Compare(before, after);
      return changed.empty() ? "" : "Ctrl+Y changed what is shown: " + changed;
    }
    const bool inGrid = !before.empty() && before.front().name != typedTable;
    for (const Shown& was : before) {
      const auto is = std::find_if(after.begin(), after.end(), [&](const Shown& s) { return s.name == was.name; });
      if (is == after.end()) return "Ctrl+Z took " + was.name + " away";
      if (was.name != typedTable) {
        const std::string changed = inGrid ? Compare({was}, {*is}) : std::string();
        if (!changed.empty()) return "Ctrl+Z changed " + changed;
        continue;
      }
      const auto typed = static_cast<std::size_t>(std::max(row, 1) - 1);
      const std::size_t shift = is->rows.size() + 1 == was.rows.size() ? 1 : 0;
      if (is->rows.size() != was.rows.size() && shift == 0) return "Ctrl+Z changed the number of rows";
      for (std::size_t r = 0; r < was.rows.size(); ++r) {
        const std::size_t now = r > typed ? r - shift : r;
        if (r != typed && now < is->rows.size() && was.rows[r] != is->rows[now])
          return "Ctrl+Z changed row " + std::to_string(r + 1) + " of " + was.name + ", not the row typed";
      }
    }
    return {};
  }

  // One step; the empty text when it kept every rule, else what it broke.
  std::string LibraryStep(std::uint32_t seed, std::string& done) {
    random_.seed(seed);
    said_.clear();
    messages.clear();
    fault_.clear();
    asked_ = false;
    if (Pick(4) == 0 || !Current().open()) {
      Forget();
      const int which = Pick(static_cast<int>(libraries_.size()));
      if (!OpenLibrary(which, 1))
        return std::string("the ") + libraries_[static_cast<std::size_t>(which)].name + " library did not open";
    }
    done += std::string(Current().name) + " library";
    const std::string file = FileBytes(Current().path);
    // Now and then the grid beside the list (a material's properties, a
    // spectrum's points).
    const int which = Pick(3) == 0 && TableOfWindow(ListTableWindow(1)) != nullptr ? 1 : 0;
    if (which == 1) done += " (its grid)";
    TableWindow* t = TableOfWindow(ListTableWindow(which));
    if (t == nullptr || !IsWindowVisible(t->Window()) || t->rowCount < 1 || !t->editing) return {};
    SetForegroundWindow(ListFrame().window);
    SetFocus(t->Window());
    platform::RunUntilIdle();
    Type(*t, done);
    const auto road = static_cast<LibraryRoad>(Pick(kLibraryRoads));
    done += std::string(", left by ") + kLibraryRoadNames[road];
    std::string unused;
    const std::vector<Shown> before = WhatIsShown(unused);
    const int row = t->currentRow;
    const int listRow = ListRow();
    const std::string typedBefore = t->editChanged ? t->editBuffer : std::string();
    LeaveLibraryTable(*t, road);
    for (const std::string& text : said_) done += "; " + text;
    for (const std::string& text : messages) done += "; cell: \"" + text + "\"";
    if (!fault_.empty()) return fault_;
    if (!Current().open()) {
      // Closed without a question: nothing had changed, and the file
      // shows what the window showed.
      if (asked_ || FileBytes(Current().path) != file) return "the library closed after its question";
      if (!OpenLibrary(open_, listRow)) return "the library did not open again";
      return Compare(before, WhatIsShown(unused));
    }
    if (road == kLibraryUndo || road == kLibraryRedo) {
      TableWindow* now = TableOfWindow(ListTableWindow(which));
      const std::string typedAfter = now != nullptr && now->editChanged ? now->editBuffer : std::string();
      const std::string broken =
          UndoKeysKept(road, before, WhatIsShown(unused), typeid(*t).name(), row, typedBefore, typedAfter);
      if (!broken.empty()) return broken;
    }
    // The oracle: Save, then the file opened again shows what the tables
    // showed, under the same title. A Save may stop on a row Enter refuses.
    const std::vector<std::string> roadMessages = messages;
    messages.clear();
    said_.clear();
    Key('S', true);
    platform::RunUntilIdle();
    if (!messages.empty() || Current().modified()) {
      const bool asBefore = !messages.empty() &&
                            std::find(roadMessages.begin(), roadMessages.end(), messages.front()) != roadMessages.end();
      // (or on a cell it refused, the caret put back in it)
      const bool inCell = TableOfWindow(GetFocus()) != nullptr && TableOfWindow(GetFocus())->editing;
      if (!messages.empty() && (RowAwaits() || asBefore || inCell)) {
        done += "; Save stopped: \"" + messages.front() + "\"";
        if (FileBytes(Current().path) != file) return "a Save that stopped wrote the file";
        if (!Reopen(ListRow())) return "the library did not open again";
        const std::string refused = RecordEnterRefuses();
        return refused.empty() ? "" : "the file holds " + refused;
      }
      return "Save stopped with nothing awaiting Enter" + (messages.empty() ? "" : ": " + messages.front()) +
             (Current().modified() ? "; the library still marked" : "");
    }
    std::string fault;
    const std::vector<Shown> shown = WhatIsShown(fault);
    if (!fault.empty()) return fault;
    const std::string title = Title();
    if (!Reopen(ListRow())) return "the library did not open again";
    if (Title() != title) return "the title read \"" + title + "\", the file opened again gives \"" + Title() + "\"";
    if (std::string refused = RecordEnterRefuses(); !refused.empty()) return "the Save wrote " + refused;
    return Compare(shown, WhatIsShown(unused));
  }

  std::vector<Library> libraries_;
  int open_ = 0;
};

TEST_F(LibraryRoadsRandomTest, WhatEveryLibraryTableShowsIsWhatItsFileHolds) {
  const auto seed = static_cast<std::uint32_t>(EnvironmentNumber("LIBRARY_ROADS_SEED", 20261213));
  const int steps = EnvironmentNumber("LIBRARY_ROADS_STEPS", 30);
  const bool trace = EnvironmentNumber("TABLE_ROADS_TRACE", 0) != 0;
  WriteLibraries();
  std::mt19937 draws(seed);
  std::vector<std::string> log;
  for (int step = 1; step <= steps; ++step) {
    const std::uint32_t stepSeed = draws();
    std::string done = "step " + std::to_string(step) + " (seed " + std::to_string(stepSeed) + "): ";
    const std::string fault = LibraryStep(stepSeed, done);
    if (trace) std::fprintf(stderr, "%s\n", done.c_str());
    log.push_back(done);
    if (fault.empty()) continue;
    std::string stepsTaken;
    for (const std::string& line : log) stepsTaken += "\n  " + line;
    FAIL() << "seed " << seed << ", step " << step << ": " << fault << stepsTaken;
  }
}

}  // namespace
