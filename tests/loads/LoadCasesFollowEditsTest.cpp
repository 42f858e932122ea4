// The load-case list follows every change of what it is made from, without
// a menu opening in between: the cases chosen in the "Load cases" dialog
// are what File > Save writes and what Analyze runs, and a row edit that
// takes away the last cut pipe takes the cold spring cases out of the
// saved list. A case chosen whose load goes away stays chosen and comes
// back with its load, by the roads one test walks and a seeded run drives
// at random. A line typed in the Layout window, as a user builds it.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "analysis/AnalysisOptionsSheet.h"
#include "analysis/AnalysisTesting.h"
#include "files/FileCommands.h"
#include "files/ImportLogTesting.h"
#include "files/ModelFile.h"
#include "loads/LoadCaseDialog.h"
#include "loads/SteelLineTesting.h"
#include "loads/WindDialog.h"
#include "model/LayoutTesting.h"
#include "model/ModelLoadCases.h"
#include "platform/Paint.h"
#include "platform/PropertySheet.h"
#include "records/ForceSpectrum.h"
#include "records/LoadCaseList.h"
#include "records/Soil.h"
#include "records/Spectrum.h"
#include "records/TimeFunction.h"
#include "services/NameTables.h"
#include "services/TempFiles.h"

namespace {

class LoadCasesFollowEditsTest : public SteelLineFixture {
 protected:
  LoadCasesFollowEditsTest() : SteelLineFixture("load-case-rebuild") {}
  // Runs the "Load cases" dialog: None, then the boxes of `rows` clicked.
  void ChooseCases(const std::string& dialogName, const std::vector<int>& rows) {
    platform::ExpectModal(platform::ModalKind::Dialog, dialogName, [rows](HWND dialog) {
      SendMessage(dialog, WM_COMMAND, kLoadCasesNoneButton, 0);
      for (int row : rows) SendMessage(GetDlgItem(dialog, kFirstLoadCaseBox + row), BM_CLICK, 0, 0);
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(231);
    platform::CheckModalScript();
  }
  // The list as Save writes it and Analyze runs it.
  static std::vector<int> ListedCases() {
    const LoadCaseList& list = TheModel().loadCases;
    return {list.cases.begin() + 1, list.cases.begin() + 1 + list.count};
  }
  // A harmonic load of 100 lb at 10 Hz typed in the Data cell of `row`.
  void TypeHarmonic(int rowNumber) {
    platform::ExpectModal(platform::ModalKind::Dialog, "HARMONIC_LOAD_DIALOG", [](HWND dialog) {
      SetDlgItemText(dialog, 1301, "10");
      SetDlgItemText(dialog, 1303, "100");
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    TypeData(rowNumber, "HAR");
    platform::CheckModalScript();
  }
  // The Data cell of `row` holding `text` as typed, entered.
  void EnterData(int rowNumber, const std::string& text) { CommitCell(table(), rowNumber, 9, text); }
  // Emptied and entered: the row's item goes.
  void ClearData(int rowNumber) { EnterData(rowNumber, ""); }
  // Loads > Static seismic: X = `x` g.
  void GiveSeismic(const char* x) {
    platform::ExpectModal(platform::ModalKind::Dialog, "SEISMIC_DIALOG", [x](HWND dialog) {
      SetDlgItemText(dialog, 1301, x);
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(232);
    platform::CheckModalScript();
  }
  // Loads > Response spectrum: the first spectrum in X with `factor`.
  void GiveSpectrumFactor(const char* factor) {
    platform::ExpectModal(platform::ModalKind::Dialog, "SPECTRUM_DIALOG", [factor](HWND dialog) {
      SendMessage(GetDlgItem(dialog, 1201), CB_SETCURSEL, 1, 0);
      SetDlgItemText(dialog, 1301, factor);
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(234);
    platform::CheckModalScript();
  }
  // The list of the model file as written.
  std::vector<int> SavedCases() {
    Model saved;
    ReadModelFileInto(Path("line.mod"), saved);
    return {saved.loadCases.cases.begin() + 1, saved.loadCases.cases.begin() + 1 + saved.loadCases.count};
  }
};

TEST_F(LoadCasesFollowEditsTest, TheCasesChosenAreWhatSaveWritesAndAnalyzeRuns) {
  TypeLine();
  // Rows of a B31.3 model with one thermal load: 0 Empty Weight, 1
  // Sustained, 2 Expansion (T1), 3 Operating, 4 Modal analysis.
  ChooseCases("LOAD_CASES5_DIALOG", {1});
  Command(104);  // File > Save
  EXPECT_FALSE(TheModel().modified);
  EXPECT_EQ(SavedCases(), (std::vector<int>{1}));

  // Expansion (T1) brings its sustained and operating cases; the save
  // question of Analyze writes them and the run makes one block each, in
  // the list's order.
  ChooseCases("LOAD_CASES5_DIALOG", {2});
  AnswerSaveQuestionYes();
  platform::ExpectModal(platform::ModalKind::Dialog, "ANALYZE_DIALOG", [](HWND dialog) {
    platform::RunUntilIdle();
    SendMessage(dialog, WM_COMMAND, IDNO, 0);
  });
  Command(108);
  platform::CheckModalScript();
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(SavedCases(), (std::vector<int>{1, 8, 2}));
  BinaryFile file;
  ASSERT_TRUE(BinaryFileOpenRead(file, Path("line.res")));
  ResultsFileContents read;
  ReadResultsFile(file, Path("line.res"), TheModel(), read);
  std::vector<int> run;
  for (std::size_t k = 1; k < read.cases.size(); ++k) run.push_back(read.cases[k].type);
  EXPECT_EQ(run, (std::vector<int>{1, 8, 2}));
}

TEST_F(LoadCasesFollowEditsTest, TakingAwayTheLastCutPipeDropsTheColdSpringCasesFromTheSavedList) {
  TypeLine();
  // The first pipe made a cut pipe in code; the dialog then offers the
  // cold spring cases: 4 Cold spring (W+P) after the operating case.
  Model& model = TheModel();
  SetElementType(model, 3, ElementType::CutPipe);
  RefreshAfterModelEdit(model);
  ChooseCases("LOAD_CASES8_DIALOG", {1, 4});
  Command(104);
  EXPECT_EQ(SavedCases(), (std::vector<int>{1, 14}));
  // The cut pipe's Type cell stored as a plain pipe, confirmed.
  platform::ExpectModal(platform::ModalKind::Dialog, "MESSAGE2_DIALOG",
                        [](HWND box) { SendMessage(box, WM_COMMAND, IDOK, 0); });
  EXPECT_EQ(Store(3, 2, "PIPE"), "");
  platform::CheckModalScript();
  ASSERT_EQ(TheModel().row(3).elementType, ElementType::Pipe);
  Command(104);
  EXPECT_EQ(SavedCases(), (std::vector<int>{1}));
}

// The first harmonic load, given on the new row before it is entered: Loads
// > Load cases enters the row, as Save would, and offers "Harmonic
// response" after "Modal analysis" (it came only after a save).
TEST_F(LoadCasesFollowEditsTest, AHarmonicLoadOnTheRowBeingTypedOffersItsCaseAtOnce) {
  TypeLine();
  platform::ExpectModal(platform::ModalKind::Dialog, "HARMONIC_LOAD_DIALOG", [](HWND dialog) {
    SetDlgItemText(dialog, 1301, "10");
    SetDlgItemText(dialog, 1303, "100");
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  TableGoTo(table(), 5);
  for (const char* cell : {"", "", "1000", "", "", "", "", ""}) {
    Type(cell);
    Key(VK_TAB);
  }
  Type("HAR");  // completed to "Harmonic load", whose dialog opens
  platform::CheckModalScript();
  ASSERT_EQ(TheModel().rowCount, 4);
  ChooseCases("LOAD_CASES6_DIALOG", {1, 5});
  EXPECT_EQ(TheModel().rowCount, 5);
  EXPECT_EQ(TheModel().row(5).dataType, DataType::HarmonicLoad);
  Command(104);
  // Harmonic response brings the modal analysis it needs.
  EXPECT_EQ(SavedCases(), (std::vector<int>{1, 30, 36}));
}

}  // namespace

namespace {

// A case chosen stays chosen while its load is away, out of the list that
// Save writes and Analyze runs, and comes back with its load: a harmonic
// load deleted and typed again, a spectrum's factor set to 0 and back to 1,
// the seismic accelerations set to 0 and given again; Analyze names the
// chosen cases it leaves out, and why; an undo that puts back a model
// without the load keeps the choice the file cannot hold.
TEST_F(LoadCasesFollowEditsTest, ACaseChosenIsLeftOutWhileItsLoadIsAwayAndComesBackWithIt) {
  TypeLine();
  Model& model = TheModel();
  ResponseSpectrum quake;
  quake.name = "EQ";
  quake.points = {{1.0f, 0.5f}, {100.0f, 0.5f}};
  model.spectra.insert(model.spectra.begin(), quake);
  TypeHarmonic(3);
  GiveSpectrumFactor("1");
  GiveSeismic("0.2");
  // Rows: 0 Empty Weight, 1 Sustained, 2 Expansion (T1), 3 Operating,
  // 4 Static seismic, 5 Modal analysis, 6 Response spectrum, 7 Harmonic.
  ChooseCases("LOAD_CASES8_DIALOG", {1, 4, 6, 7});
  const std::vector<int> all{1, 12, 30, 31, 36};
  EXPECT_EQ(ListedCases(), all);

  GiveSpectrumFactor("0");
  EXPECT_EQ(ListedCases(), (std::vector<int>{1, 12, 30, 36}));
  GiveSeismic("0");
  EXPECT_EQ(ListedCases(), (std::vector<int>{1, 30, 36}));
  ClearData(3);
  ASSERT_EQ(model.row(3).dataType, DataType::None);
  EXPECT_EQ(ListedCases(), (std::vector<int>{1, 30}));
  // The dialog shows what is present; its OK keeps the choices it cannot show.
  ChooseCases("LOAD_CASES5_DIALOG", {1, 4});
  EXPECT_EQ(ListedCases(), (std::vector<int>{1, 30}));

  AnswerSaveQuestionYes();
  const std::vector<std::string> shown = MessagesOf([&] {
    platform::ExpectModal(platform::ModalKind::Dialog, "ANALYZE_DIALOG", [](HWND dialog) {
      platform::RunUntilIdle();
      SendMessage(dialog, WM_COMMAND, IDNO, 0);
    });
    Command(108);
    platform::CheckModalScript();
  });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "Load cases chosen were not analyzed, as their loads are absent:\n"
            "\"Seismic (g)\": the three static seismic accelerations are 0.\n"
            "\"Response spectrum\": no direction of the response spectrum load has a spectrum and a factor.\n"
            "\"Harmonic response\": no row carries a harmonic load.\n"
            "The cases come back with their loads.");

  GiveSpectrumFactor("1");
  GiveSeismic("0.1");
  TypeHarmonic(3);
  EXPECT_EQ(ListedCases(), all);
  EXPECT_EQ(SavedCases(), (std::vector<int>{1, 30}));  // as analysed
  Command(104);
  EXPECT_EQ(SavedCases(), all);

  // Undo puts back a model read from its snapshot, whose list holds no case
  // of a load it lacks: the choice stays all the same.
  ClearData(3);
  GiveSeismic("0.3");
  Command(40050);  // Edit > Undo: the seismic load of 0.1 g again
  ASSERT_EQ(TheModel().seismic.g[0], 0.1f);
  ASSERT_EQ(TheModel().row(3).dataType, DataType::None);
  TypeHarmonic(3);
  EXPECT_EQ(ListedCases(), all);
}

// Analyze names every chosen case it leaves out, however many: the cold
// spring cases of the missing cut pipe on one line, and a notice longer
// than a message holds read whole in a list.
TEST_F(LoadCasesFollowEditsTest, AnalyzeNamesEveryChosenCaseItLeavesOut) {
  TypeLine();
  Model& model = TheModel();
  const std::vector<int> away{11, 14, 15, 19, 12, 107, 108, 36};
  for (int id : away) model.loadCases.selected[static_cast<std::size_t>(id)] = 1;
  model.loadCases.selected[1] = 1;
  BuildLoadCases(model);
  AnswerSaveQuestionYes();
  std::string shown;
  platform::SetModalAnswerer({[&shown](platform::ModalKind, const std::string& name, HWND modal) {
                                if (name.rfind("MESSAGE", 0) == 0)
                                  for (const std::string& line : LinesOfDialog(modal)) shown += line + "\n";
                                else if (name == "IMPORT_LOG_DIALOG")
                                  for (const std::string& line : ImportLogLines(modal)) shown += line + "\n";
                                else
                                  return false;
                                SendMessage(modal, WM_COMMAND, IDOK, 0);
                                return true;
                              },
                              nullptr});
  platform::ExpectModal(platform::ModalKind::Dialog, "ANALYZE_DIALOG", [](HWND dialog) {
    platform::RunUntilIdle();
    SendMessage(dialog, WM_COMMAND, IDNO, 0);
  });
  Command(108);
  platform::CheckModalScript();
  platform::SetModalAnswerer({});
  EXPECT_NE(shown.find("\"Cold spring (W+P)\", \"Cold spring (W+P1+T1)\": no row has a cut pipe.\n"),
            std::string::npos)
      << shown;
  for (int id : away) EXPECT_NE(shown.find(std::string("\"") + LoadCaseTitle(id) + "\""), std::string::npos) << id;
  EXPECT_NE(shown.find("The cases come back with their loads."), std::string::npos) << shown;
}

}  // namespace

namespace {

// --- the seeded run of loads and choices ---------------------------------

// The cases of the loads the run adds and takes away, and of the Load
// cases dialog rows it may click.
enum Load { kHarmonic, kSeismic, kSpectrum, kForceSpectrum, kHistory, kWind, kLoads };
constexpr int kLoadCase[kLoads] = {36, 12, 31, 37, 35, 13};
// The list's order of the cases the run can reach.
constexpr int kListOrder[] = {124, 1, 8, 2, 12, 13, 30, 31, 37, 35, 36};

struct ChoiceStep {
  int kind = 0;  // 0 .. 5 a load added or taken away; 6 the dialog
  std::uint32_t seed = 0;
};

int EnvironmentNumber(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : otherwise;
}

class LoadCaseChoicesRun : public LoadCasesFollowEditsTest {
 protected:
  void TearDown() override {
    ProgramAnalysisOptions() = AnalysisOptions();  // the sheet made its options the program's
    LoadCasesFollowEditsTest::TearDown();
  }
  // The line with two more pipes (40, 50) for the time varying and the
  // force spectrum loads, a spectrum, a time function, a force spectrum and
  // the time history options.
  void SetUpLine() {
    TypeLine();
    TypeRow({"", "", "1000"});
    TypeRow({"", "", "1000"});
    Model& model = TheModel();
    ResponseSpectrum quake;
    quake.name = "EQ";
    quake.points = {{1.0f, 0.5f}, {100.0f, 0.5f}};
    model.spectra.insert(model.spectra.begin(), quake);
    model.timeFunctions.insert(model.timeFunctions.begin(), {"PULSE", {{kExplicitZero, 100.0f}, {1.0f, 100.0f}}});
    model.forceSpectra.insert(model.forceSpectra.begin(), {"FS", {{1.0f, 100.0f}, {100.0f, 100.0f}}});
    platform::ExpectModal(platform::ModalKind::Dialog, "TIME_HISTORY_DIALOG", [](HWND dialog) {
      SetDlgItemText(dialog, 1301, "0.01");
      SetDlgItemText(dialog, 1302, "11");
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(223);
    platform::CheckModalScript();
    // What a new model chooses.
    for (int id : {124, 1, 8, 2}) chosen[id] = true;
  }

  bool Present(int id) const {
    for (int load = 0; load < kLoads; ++load)
      if (kLoadCase[load] == id) return present[static_cast<std::size_t>(load)];
    return true;
  }

  void ToggleLoad(int load) {
    const bool add = !present[static_cast<std::size_t>(load)];
    auto directional = [&](int rowNumber, const char* keyword, const char* dialogName) {
      if (!add) {
        ClearData(rowNumber);
        return;
      }
      platform::ExpectModal(platform::ModalKind::Dialog, dialogName, [](HWND dialog) {
        SendMessage(GetDlgItem(dialog, 1201), CB_SETCURSEL, 1, 0);  // FY
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1201, CBN_SELENDOK), 0);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
      });
      EnterData(rowNumber, keyword);
      platform::CheckModalScript();
    };
    switch (load) {
      case kHarmonic:
        if (add) TypeHarmonic(3);
        else ClearData(3);
        break;
      case kSeismic: GiveSeismic(add ? "0.2" : "0"); break;
      case kSpectrum: GiveSpectrumFactor(add ? "1" : "0"); break;
      case kHistory: directional(5, "TIMEVARLOAD", "TIME_VARYING_LOAD_DIALOG"); break;
      case kWind: GiveWind(add); break;
      default: directional(6, "FORCESPLOAD", "FORCE_SPECTRUM_LOAD_DIALOG"); break;
    }
    present[static_cast<std::size_t>(load)] = add;
  }

  // Loads > Wind 1: wind in X over a pressure profile of one point, or
  // Delete.
  void GiveWind(bool add) {
    platform::ExpectModal(platform::ModalKind::Dialog, "WIND_DIALOG", [add](HWND dialog) {
      if (!add) {
        SendMessage(dialog, WM_COMMAND, kWindDeleteButton, 0);
        return;
      }
      SetDlgItemText(dialog, kWindFirstComponent, "1");
      SetFocus(TheWindProfileTable().Window());
      platform::TestTypeText("10");  // feet
      platform::TestKeyPress(VK_TAB);
      platform::TestTypeText("20");  // psf
      platform::TestKeyPress(VK_RETURN);
      platform::RunUntilIdle();
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(233);
    platform::CheckModalScript();
  }

  // The dialog's rule for a click, as the user learns it: what a case
  // needs comes with it, what needs a case goes with it, whether or not
  // its row is shown.
  void Click(int id) {
    const bool on = chosen[id] = !chosen[id];
    const int dynamic[] = {31, 37, 35, 36};
    if (on) {
      if (id == 2) chosen[1] = chosen[8] = true;
      if (id == 12 || id == 13) chosen[1] = true;
      for (int d : dynamic)
        if (id == d) chosen[1] = chosen[30] = true;
      return;
    }
    if (id == 1) {
      chosen[2] = chosen[12] = chosen[13] = false;
      for (int d : dynamic) chosen[d] = false;
    }
    if (id == 30)
      for (int d : dynamic) chosen[d] = false;
    if (id == 8) chosen[2] = false;
  }

  void Choose(std::mt19937& random, std::string& trace) {
    std::vector<int> rows;
    for (int id : {124, 1, 2, 8, 12, 13, 30, 31, 37, 35, 36})
      if (Present(id)) rows.push_back(id);
    std::vector<int> clicked;
    for (std::size_t row = 0; row < rows.size(); ++row)
      if (random() % 3 == 0) clicked.push_back(static_cast<int>(row));
    trace += " rows";
    for (int row : clicked) trace += " " + std::to_string(rows[static_cast<std::size_t>(row)]);
    std::vector<bool> shown;
    platform::ExpectModal(platform::ModalKind::Dialog, LoadCaseDialogTemplate(static_cast<int>(rows.size())),
                          [&](HWND dialog) {
                            for (std::size_t row = 0; row < rows.size(); ++row)
                              shown.push_back(IsDlgButtonChecked(dialog, kFirstLoadCaseBox + static_cast<int>(row)) ==
                                              BST_CHECKED);
                            for (int row : clicked)
                              SendMessage(GetDlgItem(dialog, kFirstLoadCaseBox + row), BM_CLICK, 0, 0);
                            SendMessage(dialog, WM_COMMAND, IDOK, 0);
                          });
    Command(231);
    platform::CheckModalScript();
    for (std::size_t row = 0; row < rows.size() && row < shown.size(); ++row)
      EXPECT_EQ(shown[row], chosen[rows[row]]) << "the box of case " << rows[row] << ";" << trace;
    for (int row : clicked) Click(rows[static_cast<std::size_t>(row)]);
  }

  std::vector<int> Expected() const {
    std::vector<int> list;
    for (int id : kListOrder)
      if (chosen[id] && Present(id)) list.push_back(id);
    return list;
  }

  // Options > Analysis: no piping code, OK, then the line's code again, OK.
  // No code keeps no dynamic load row (the log says which went); while it
  // has none the static analysis runs, and the modal one as chosen.
  void NoCodeAndBack(std::string& trace) {
    std::size_t removed = 0;
    for (int load : {kHarmonic, kForceSpectrum, kHistory}) removed += present[static_cast<std::size_t>(load)] ? 1 : 0;
    const bool removes = removed != 0;
    std::vector<std::string> log;
    ChooseCode(kCodeNone);
    if (removes)
      platform::ExpectModal(platform::ModalKind::Dialog, "IMPORT_LOG_DIALOG", [&log](HWND dialog) {
        log = ImportLogLines(dialog);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
      });
    Command(259);
    platform::CheckModalScript();
    EXPECT_EQ(log.size(), removes ? 1 + removed : 0u) << trace;
    const std::vector<int> alone = chosen[30] ? std::vector<int>{32, 30} : std::vector<int>{32};
    EXPECT_EQ(ListedCases(), alone) << trace;
    for (int load : {kHarmonic, kForceSpectrum, kHistory}) present[static_cast<std::size_t>(load)] = false;
    ChooseCode(kCodeB31_3);
    Command(259);
    platform::CheckModalScript();
    // A model that chose no case of a code is given the cases a new model
    // of the code has, as one that never had a code is.
    if (std::none_of(std::begin(kListOrder), std::end(kListOrder), [this](int id) { return id != 30 && chosen[id]; }))
      for (int id : {124, 1, 8, 2}) chosen[id] = true;
  }
  // File > Save, then File > Open of the file: the list and every choice,
  // those of the loads away and of a code while there is none included,
  // are those the model had.
  void SaveAndOpen(const std::string& trace) {
    Command(104);
    const std::vector<int> chosen = ChosenCases(), listed = ListedCases();
    ASSERT_TRUE(OpenFileByExtension(LayoutFrame().window, Path("line.mod"))) << trace;
    EXPECT_EQ(ChosenCases(), chosen) << trace;
    EXPECT_EQ(ListedCases(), listed) << trace;
  }
  static std::vector<int> ChosenCases() {
    std::vector<int> ids;
    for (int id = 1; id < kLoadCaseTypeCount; ++id)
      if (TheModel().loadCases.selected[static_cast<std::size_t>(id)] != 0) ids.push_back(id);
    return ids;
  }
  static void ChooseCode(int code) {
    platform::ExpectModal(platform::ModalKind::PropertySheet, "Analysis Options", [code](HWND sheet) {
      SendMessage(sheet, PSM_SETCURSEL, 0, 0);
      HWND page = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
      SendDlgItemMessage(page, 1201, CB_SETCURSEL, static_cast<WPARAM>(CodeListPosition(code)), 0);
      SendMessage(page, WM_COMMAND, MAKEWPARAM(1201, CBN_SELENDOK), 0);
      SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
  }

  std::array<bool, kLoads> present{};
  std::array<bool, 125> chosen{};
};

// A change to no piping code on the sheet says what it takes away (the
// harmonic, time varying and force spectrum loads, a soil), the Layout
// shows the rows without them at once, and the cases chosen whose loads
// stay (static seismic, wind, the response spectrum) come back with a code,
// though the model of no code was saved and opened again.
TEST_F(LoadCaseChoicesRun, AChangeToNoCodeSaysWhatItRemovesAndTheChoicesOfTheLoadsLeftComeBack) {
  SetUpLine();
  for (int load = 0; load < kLoads; ++load) ToggleLoad(load);
  Model& model = TheModel();
  Soil sand;
  sand.name = "SL1";
  sand.density = 0.07f;
  sand.delta = 0.5f;
  sand.Ks = 2.0f;
  AppendSoil(model.soils, sand);
  model.sections[1].soil = "SL1";
  for (int id : {124, 1, 8, 2, 12, 13, 30, 31, 37, 35, 36}) model.loadCases.selected[static_cast<std::size_t>(id)] = 1;
  BuildLoadCases(model);
  ASSERT_EQ(ListedCases(), (std::vector<int>{124, 1, 8, 2, 12, 13, 30, 31, 37, 35, 36}));
  std::vector<std::string> log;
  ChooseCode(kCodeNone);
  platform::ExpectModal(platform::ModalKind::Dialog, "IMPORT_LOG_DIALOG", [&log](HWND dialog) {
    log = ImportLogLines(dialog);
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  Command(259);
  platform::CheckModalScript();
  const std::string why = " was removed: a model of no piping code has none";
  EXPECT_EQ(log, (std::vector<std::string>{"The change to no piping code gave 4 warnings:",
                                           "Row 3: the Harmonic load" + why, "Row 5: the Time var load" + why,
                                           "Row 6: the Force sp load" + why, "Soil SL1" + why}));
  EXPECT_EQ(model.soils.count, 0);
  // The Layout as it stands is the Layout drawn anew.
  HWND layout = table().Window();
  auto drawn = [layout] {
    RECT client{};
    GetClientRect(layout, &client);
    HDC dc = GetDC(layout);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; x += 2) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(layout, dc);
    return pixels;
  };
  const std::vector<COLORREF> shown = drawn();
  InvalidateRect(layout, nullptr, TRUE);
  platform::RunUntilIdle();
  EXPECT_TRUE(shown == drawn());
  EXPECT_EQ(ListedCases(), (std::vector<int>{32, 30}));
  SaveAndOpen("no code, saved and opened");
  ChooseCode(kCodeB31_3);
  Command(259);
  platform::CheckModalScript();
  EXPECT_EQ(ListedCases(), (std::vector<int>{124, 1, 8, 2, 12, 13, 30, 31}));
}

// Random loads added and taken away through their dialogs and rows, random
// clicks in the Load cases dialog, the code changed to none and back on
// the options sheet (which takes the dynamic load rows away), and the
// model saved and opened again: after each step the list holds every case
// chosen whose load is present, and no other; a chosen case whose load
// went, or whose code did, comes back with it, whether or not the model
// was saved and opened meanwhile. LOAD_CASE_CHOICES_SEED and
// LOAD_CASE_CHOICES_STEPS give the seed and the number of steps.
TEST_F(LoadCaseChoicesRun, EveryChosenCaseWhoseLoadIsPresentIsListed) {
  const auto seed = static_cast<std::uint32_t>(EnvironmentNumber("LOAD_CASE_CHOICES_SEED", 20261213));
  const int count = EnvironmentNumber("LOAD_CASE_CHOICES_STEPS", 100);
  SetUpLine();
  std::mt19937 random(seed);
  std::string trace = "seed " + std::to_string(seed) + ", steps:";
  for (int step = 1; step <= count && !HasFailure(); ++step) {
    const int kind = static_cast<int>(random() % 13);
    trace += "\n  " + std::to_string(step) + ":";
    if (kind >= 11) {
      trace += " saved and opened";
      SaveAndOpen(trace);
    } else if (kind == 10) {
      trace += " no code and back";
      NoCodeAndBack(trace);
    } else if (kind < kLoads) {
      trace += std::string(present[static_cast<std::size_t>(kind)] ? " take away " : " give ") +
               std::to_string(kLoadCase[kind]);
      ToggleLoad(kind);
    } else {
      Choose(random, trace);
    }
    EXPECT_EQ(ListedCases(), Expected()) << trace;
  }
}

}  // namespace
