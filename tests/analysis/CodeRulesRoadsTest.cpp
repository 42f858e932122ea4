// What a piping code forces and bounds holds on every road a code comes by,
// and the analysis takes it; factors out of their bounds are refused with
// their field's message and an untouched sheet keeps them whole; a model of
// no code keeps no merged soil and, given a code, takes its load cases.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <tuple>

#include "analysis/AnalysisOptionsReport.h"
#include "analysis/AnalysisOptionsSheet.h"
#include "analysis/AnalysisTesting.h"
#include "editing/LayoutTable.h"
#include "editing/NewDocument.h"
#include "files/AutoSave.h"
#include "files/BatchImport.h"
#include "files/CiiImport.h"
#include "files/CiiSample.h"
#include "files/FileCommands.h"
#include "files/ImportLogTesting.h"
#include "files/MergeModel.h"
#include "files/ModelFile.h"
#include "files/NeutralImport.h"
#include "loads/LoadsTesting.h"
#include "model/ModelLoadCases.h"
#include "platform/PropertySheet.h"
#include "records/LoadCaseList.h"
#include "services/NameTables.h"

namespace {

using namespace analysis_testing;

// A 6.625 x 0.280 pipe, A = pi/4 (6.625^2 - 6.065^2) = 5.581349 in2, held
// from 70 F to 600 F at alpha 7E-6: the anchors hold E x A x 7E-6 x 530,
// 610,851 lb with E_ref 29.5E6 and 538,377 lb with E_hot 26.0E6.
constexpr double kStrainArea = 5.581349 * 7.0e-6 * 530.0;

// The anchored line from `node`; `buried`: in soil SL1.
std::string LineBatch(const std::string& code, int node = 10, bool buried = false) {
  return "Line\nOPTIONS\n" + code + "\nMATERIAL\nA1,0\nA1,70,29.5E6,7E-6,20000\nA1,600,26.0E6,7E-6,20000\n" +
         (buried ? "SOILS\nSL1,0,0.07,0,30,2\nPIPE\nS1,6.625,0.280,0,12.5,0,0,0,0,SL1\n" : "PIPE\nS1,6.625,0.280\n") +
         "LOADS\nL1,600,0\nLAYOUT\nF" + std::to_string(node) + ",KA,MA1,PS1,CL=L1\nT" + std::to_string(node + 10) +
         ",X120,KA\n";
}

// What a code forces, from the rules (-1: the user's choice stands), on the
// cold modulus, Pd^2 / (D^2 - d^2), B31J, the axial force and the liberal
// allowable.
using Flags = std::array<int, 5>;
Flags Forced(int code) {
  const bool b31j = code == 1 || (code >= 3 && code <= 7);
  return {code >= 3 && code <= 6 ? 1 : code == 21 ? 0 : -1, code == 6 ? 0 : -1, b31j ? -1 : 0,
          code == 0 || code == 3 || code == 4 || code == 6 ? 1 : -1, code == 6 ? 1 : -1};
}
constexpr std::uint8_t AnalysisOptions::*kFlags[] = {&AnalysisOptions::UseColdModulus,
                                                     &AnalysisOptions::PressureStressOption, &AnalysisOptions::UseB31J,
                                                     &AnalysisOptions::IncludeAxialForce, &AnalysisOptions::LiberalAllowable};
Flags FlagsOf(const AnalysisOptions& o) {
  Flags f;
  for (std::size_t k = 0; k < f.size(); ++k) f[k] = o.*kFlags[k];
  return f;
}
void SetFlags(AnalysisOptions& o, const Flags& f) {
  for (std::size_t k = 0; k < f.size(); ++k) o.*kFlags[k] = static_cast<std::uint8_t>(f[k]);
}

// The four bytes of `from` in the file become `to`.
void PatchFloat(const std::string& path, float from, float to) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&from), sizeof from));
  ASSERT_NE(at, std::string::npos);
  std::memcpy(bytes.data() + at, &to, sizeof to);
  std::ofstream(path, std::ios::binary) << bytes;
}

// The sheet's roads: the code chosen and OK; None chosen on the way to it
// before OK; None, OK, then the code and OK.
enum Road { kBatch, kPnf, kCii, kNew, kOpen, kSheet, kMerge, kSheetThroughNone, kSheetNoneBetween, kRoads };
bool OnTheSheet(Road road) { return road == kSheet || road == kSheetThroughNone || road == kSheetNoneBetween; }
struct CodeCase {
  int id;
  const char* batch;
  const char* pnf;  // null: a neutral file names no such code
};
constexpr CodeCase kCodes[] = {{3, "B313", "B31.3"},    {5, "B315", nullptr},     {6, "B318", "B31.8"},
                               {21, "EUROPEAN", "13480"}, {2, "B311-67", nullptr}, {0, "NONE", nullptr},
                               {14, "NORWEGIAN-90", nullptr}};

class CodeRulesRoadsTest : public LoadsFixture {
 protected:
  void TearDown() override {
    platform::SetModalAnswerer({});
    ProgramAnalysisOptions() = AnalysisOptions();
    TheModel().modified = false;
    LoadsFixture::TearDown();
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  static Model Imported(void (*read)(std::istream&, Model&, std::vector<std::string>&), const std::string& text) {
    std::istringstream input(text);
    Model model;
    std::vector<std::string> log;
    read(input, model, log);
    return model;
  }
  void Take(Model& model) {
    SwapModel(model);
    TheModel().path = Path("line.mod");
    ReloadLayoutTable();
    platform::RunUntilIdle();
  }
  std::string Written(Model& model, const AnalysisOptions& options, const std::string& name) {
    model.options = options;
    EXPECT_EQ(WriteModelFileFrom(model, Path(name)), "");
    return Path(name);
  }
  // The sheet over the open model: `act` works on it, then OK.
  static void OnSheet(const std::function<void(HWND sheet)>& act) {
    platform::ExpectModal(platform::ModalKind::PropertySheet, "Analysis Options", [act](HWND sheet) {
      act(sheet);
      Press(sheet, IDOK);
    });
    Layout(259);
    platform::CheckModalScript();
  }
  static HWND Page(HWND sheet, int index) {
    EXPECT_TRUE(SendMessage(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0));
    return reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  }
  static void ChooseCode(HWND sheet, int code) {
    HWND page = Page(sheet, 0);
    SendDlgItemMessage(page, 1201, CB_SETCURSEL, static_cast<WPARAM>(CodeListPosition(code)), 0);
    SendMessage(page, WM_COMMAND, MAKEWPARAM(1201, CBN_SELENDOK), 0);
  }
  // The line a road makes for `c` (the sheet: the open model given the code).
  void Bring(Road road, const CodeCase& c, std::mt19937& random) {
    Model line = Imported(ReadModelBatchFile, LineBatch(road == kBatch ? c.batch : "B311"));
    if (road == kPnf)
      line = Imported(ReadPnfFile, std::string("TITLE line\nGLOBAL ") + c.pnf +
                                       " 70\nMATERIAL A1\nLOAD L1 600 0\nPIPE S1 6 40 6.625 0.28\n"
                                       "FROM A 0 0 0 S1 A1 L1\nTO B 120 0 0\nANCHOR A\nANCHOR B\n");
    if (road == kCii) {
      CiiSample cii;
      cii.elements.push_back({10, 20, 120, 0, 0, 6.625, 0.28, 0, 0, 0, 600, 0});
      cii.restraints = {{10, 1}, {20, 1}};
      line = Imported(ReadCiiFile, cii.Text());
    }
    if (road == kNew) {
      TheModel().modified = false;
      Expect("NEW_DIALOG", [](HWND dialog) { Press(dialog, IDOK); });
      NewDocumentDialog(nullptr);
      line.options = TheModel().options;  // the new model's, with the line's rows
    }
    if (road == kSheet) return OnSheet([&c](HWND sheet) { ChooseCode(sheet, c.id); });
    if (road == kSheetThroughNone)
      return OnSheet([&c](HWND sheet) {
        ChooseCode(sheet, kCodeNone);
        ChooseCode(sheet, c.id);
      });
    if (road == kSheetNoneBetween) {
      OnSheet([](HWND sheet) { ChooseCode(sheet, kCodeNone); });
      return OnSheet([&c](HWND sheet) { ChooseCode(sheet, c.id); });
    }
    if (road != kOpen && road != kMerge) return Take(line);
    AnalysisOptions file = ProgramAnalysisOptions();  // the choices, as the file holds them
    file.PipingCode = c.id;
    file.ThermalLoadCount = 3;
    file.PeakPressureFactor = 1.5f;
    file.ThermalCycles = static_cast<std::int32_t>(random() % 200);
    ASSERT_EQ(ReadModelFile(Written(line, file, "open.mod")), "");
    if (road == kOpen) return;
    Model buried = Imported(ReadModelBatchFile, LineBatch("B314", 500, true));
    ASSERT_TRUE(MergeModelFile(LayoutFrame().window, Written(buried, AnalysisOptions(buried.options), "buried.mod")));
    EXPECT_EQ(TheModel().soils.count, c.id == kCodeNone ? 0 : 1);
  }
  // File > Save, then File > Open of the file: the options, the user's own
  // choice of what the code overrules and the cases chosen are those the
  // model had when it was saved.
  static void SaveAndOpen() {
    Layout(104);
    ASSERT_FALSE(TheModel().modified);
    const AnalysisOptions options = TheModel().options, own = OwnOptionChoice(TheModel());
    const std::vector<int> chosen = Chosen(), listed = Listed();
    ASSERT_TRUE(OpenFileByExtension(LayoutFrame().window, TheModel().path));
    EXPECT_TRUE(TheModel().options == options);
    const AnalysisOptions back = OwnOptionChoice(TheModel());
    EXPECT_EQ(std::make_tuple(back.ThermalLoadCount, back.PeakPressureFactor, back.ThermalCycles),
              std::make_tuple(own.ThermalLoadCount, own.PeakPressureFactor, own.ThermalCycles));
    EXPECT_EQ(Chosen(), chosen);
    EXPECT_EQ(Listed(), listed);
  }
  // The cases chosen, and those the list holds.
  static std::vector<int> Chosen() {
    std::vector<int> ids;
    for (int id = 1; id < kLoadCaseTypeCount; ++id)
      if (TheModel().loadCases.selected[static_cast<std::size_t>(id)] != 0) ids.push_back(id);
    return ids;
  }
  static std::vector<int> Listed() {
    const LoadCaseList& list = TheModel().loadCases;
    return std::vector<int>(list.cases.begin() + 1, list.cases.begin() + 1 + list.count);
  }
  // The anchors' thermal reaction of the line, of E_ref 29.5E6 at 70 F and
  // E_hot 26.0E6 at 600 F.
  static double Reaction(Model& model) {
    for (int m = 1; m <= model.materials.count; ++m) {
      GiveSteelValues(model.materials[m], 0.0);
      model.materials[m].temps[1].values = {70.0f, 29.5e6f, 7.0e-6f, 2.0e4f, 3.5e4f, 6.0e4f, 0, 0};
      model.materials[m].temps[2].values = {600.0f, 26.0e6f, 7.0e-6f, 2.0e4f, 3.5e4f, 6.0e4f, 0, 0};
    }
    SetCases(model, {model.options.PipingCode == kCodeNone ? kCaseIdStaticAnalysis : kCaseIdOperating});
    const RunResults run = AnalyseAndRead(model);
    int anchor = 1;
    while (model.row(anchor).dataType != DataType::Anchor) ++anchor;
    return std::fabs(SupportValues(run, run.cases.at(0), anchor)[0]);
  }
};

// Every road with every code, in an order CODE_ROADS_SEED shuffles; a code
// that forces an option meets the program's opposite choice, a free option
// a random one. The thermal-load count and peak pressure factor a road
// brings where its code leaves them are the user's own: a code chosen on
// the sheet gives them back, however it passed through None. A failure
// names the seed and the steps.
TEST_F(CodeRulesRoadsTest, EveryRoadInAnyOrderLeavesWhatTheCodeForcesAndTheAnalysisTakesItsModulus) {
  const char* given = std::getenv("CODE_ROADS_SEED");
  const auto seed = static_cast<std::uint32_t>(given != nullptr ? std::strtoul(given, nullptr, 10) : 20261212u);
  std::mt19937 random(seed);
  std::vector<std::string> logged;
  platform::SetModalAnswerer({[&logged](platform::ModalKind, const std::string& name, HWND modal) {
                                if (name == "IMPORT_LOG_DIALOG") logged = ImportLogLines(modal);
                                if (name.rfind("MESSAGE", 0) != 0 && name != "IMPORT_LOG_DIALOG") return false;
                                SendMessage(modal, WM_COMMAND, IDOK, 0);
                                return true;
                              },
                              nullptr});
  std::vector<std::pair<Road, CodeCase>> plan;
  for (int road = kBatch; road < kRoads; ++road)
    for (const CodeCase& c : kCodes)
      if (road != kPnf || c.pnf != nullptr) plan.emplace_back(static_cast<Road>(road), c);
  std::shuffle(plan.begin(), plan.end(), random);
  Model start = Imported(ReadModelBatchFile, LineBatch("B311"));
  Take(start);
  std::string steps;
  std::pair<int, float> own{1, 1.0f};  // thermal loads, peak pressure factor
  for (const auto& [road, c] : plan) {
    steps += " road " + std::to_string(road) + " code " + std::to_string(c.id) + ";";
    SCOPED_TRACE("seed " + std::to_string(seed) + ", steps" + steps);
    const Flags forced = Forced(c.id), left = Forced(TheModel().options.PipingCode);
    const Flags before = FlagsOf(TheModel().options);
    Flags chosen, held;
    for (std::size_t k = 0; k < chosen.size(); ++k) {
      chosen[k] = forced[k] >= 0 ? 1 - forced[k] : static_cast<int>(random() % 2);
      // On the sheet an option the code left had forced takes the user's choice.
      const int free = !OnTheSheet(road) || left[k] >= 0 ? chosen[k] : before[k];
      held[k] = forced[k] >= 0 ? forced[k] : free;
    }
    ProgramAnalysisOptions().PipingCode = c.id;
    SetFlags(ProgramAnalysisOptions(), chosen);
    logged.clear();
    const int soils = TheModel().soils.count;
    Bring(road, c, random);
    Model& model = TheModel();
    ASSERT_EQ(model.options.PipingCode, c.id);
    EXPECT_EQ(FlagsOf(model.options), held);
    const std::pair<int, float> brought{model.options.ThermalLoadCount, model.options.PeakPressureFactor};
    if (c.id == kCodeNone) {
      EXPECT_EQ(model.options.ThermalLoadCount + model.soils.count, 1);
      EXPECT_EQ(model.options.PeakPressureFactor, 1.0f);
      // The sheet names the soil its None takes, as Merge does.
      const std::string removed = "Soil SL1 was removed: a model of no piping code has none";
      EXPECT_EQ(std::count(logged.begin(), logged.end(), removed), road == kMerge ? 1 : OnTheSheet(road) ? soils : 0);
    } else if (OnTheSheet(road)) {
      EXPECT_EQ(brought, own);
    }
    // A CAESAR II file puts all ten pairs in use.
    if (!OnTheSheet(road)) own = c.id != kCodeNone ? brought : std::pair{road == kCii ? 10 : 1, 1.0f};
    if (c.id == kCodeNorwegian1990) {  // in the model and in its report
      const std::vector<std::string> report = AnalysisOptionStatements(model.options, false);
      EXPECT_GE(model.options.ThermalCycles, 100);
      EXPECT_EQ(std::count(report.begin(), report.end(), "Number of thermal cycles = 100"),
                model.options.ThermalCycles == 100 ? 1 : 0);
    }
    // A record holding the choices the code overrules analyses as the code says.
    SetFlags(model.options, chosen);
    const bool cold = (forced[0] >= 0 ? forced[0] : chosen[0]) != 0;
    EXPECT_TRUE(Within(Reaction(model), (cold ? 29.5e6 : 26.0e6) * kStrainArea, 1e-4));
    SetFlags(model.options, held);
    // Half the steps saved and opened again before the next.
    if (random() % 2 == 0) {
      steps += " saved and opened;";
      SCOPED_TRACE("saved and opened");
      SaveAndOpen();
    }
    if (HasFailure()) break;
  }
}

// The model reader refuses a factor out of its bounds with the sheet's
// rule, as the neutral reader refuses an E factor below 1.0; the sheet's
// pages shown and left as they were keep the factors they show rounded and
// the choice of the page's second radio button.
TEST_F(CodeRulesRoadsTest, FactorsOutOfBoundsAreRefusedAndAnUntouchedOkKeepsThemWhole) {
  Model line = Imported(ReadModelBatchFile, LineBatch("EUROPEAN"));
  struct Bad {
    float AnalysisOptions::*field;
    float marker, value;
    const char* fault;
  };
  const Bad kBad[] = {
      {&AnalysisOptions::PeakPressureFactor, 1.2345678f, 0.5f, "peak pressure factor 0.5 is invalid (should not be less than 1.0)"},
      {&AnalysisOptions::OccasionalLoadFactor, 1.2345678f, 0.0f,
       "occasional load factor 0 is invalid (Seismic coefficient should be >= 1.0)"},
      {&AnalysisOptions::YieldDisplacementFactor, 0.87654321f, 5.0f,
       "yield displacement factor 5 is invalid (Yield displacement factor cannot be > 1.0. \ni.e., Yield "
       "displacement cannot be > OD)"}};
  for (const Bad& bad : kBad) {
    AnalysisOptions options = line.options;
    options.*bad.field = bad.marker;
    const std::string path = Written(line, options, "bad.mod");
    PatchFloat(path, bad.marker, bad.value);
    EXPECT_EQ(ReadModelFile(path), "Model file: " + path + "\nAnalysis options: the " + bad.fault +
                                       "\nThe model was not opened.");
  }
  const std::string global = "GLOBAL B31.1 70 1.0 0.5";
  try {
    Imported(ReadPnfFile, "TITLE t\n" + global + "\n");
    ADD_FAILURE() << "an E factor of 0.5 was taken";
  } catch (const std::string& message) {
    EXPECT_EQ(message, "Line = 2 :  " + global +
                           "\nInvalid E factor: the peak pressure factor should not be less than 1.0 :  0.5");
  }
  line.options.PeakPressureFactor = line.options.OccasionalLoadFactor = 1.2345f;
  line.options.YieldDisplacementFactor = 0.0412f;
  line.options.PressureStressOption = 1;
  Take(line);
  OnSheet([](HWND sheet) {
    for (int index : {2, 4, 0, 2, 4, 0}) Page(sheet, index);  // each page left twice as shown
  });
  const AnalysisOptions& kept = TheModel().options;
  EXPECT_EQ(std::vector<float>({kept.PeakPressureFactor, kept.OccasionalLoadFactor, kept.YieldDisplacementFactor}),
            std::vector<float>({1.2345f, 1.2345f, 0.0412f}));
  EXPECT_FALSE(TheModel().modified);  // no field differs
}

// A model of no code given one on the sheet takes that code's load cases,
// as a new model of it has them.
TEST_F(CodeRulesRoadsTest, ACodeGivenToAModelOfNoneBringsItsLoadCases) {
  Model line = Imported(ReadModelBatchFile, LineBatch("NONE"));
  Take(line);
  const LoadCaseList& list = TheModel().loadCases;
  EXPECT_EQ(std::vector<int>(list.cases.begin() + 1, list.cases.begin() + 1 + list.count),
            std::vector<int>{kCaseIdStaticAnalysis});
  OnSheet([](HWND sheet) { ChooseCode(sheet, 3); });
  EXPECT_EQ(std::vector<int>(list.cases.begin() + 1, list.cases.begin() + 1 + list.count),
            (std::vector<int>{124, 1, 8, 2}));
}

}  // namespace

namespace {

// The sheet's code list, passed through and left: what "None" forces holds
// only while the code is None, and the user's own thermal loads, peak
// pressure factor (SL + SO of 500 psi in a 6.625 x 0.280 pipe keeps its
// 0.3 PD/4t = 887 psi), cycles and load cases come back when the code
// stops overruling them: None and back before OK, None, OK and back,
// Norwegian (1990) and back, the Temperature page's count 2, 1, 2, and
// an undo of the change to None, which gives the program its code back.
TEST_F(CodeRulesRoadsTest, ACodePassedThroughOrLeftGivesBackTheUsersOwnLoadsFactorCyclesAndCases) {
  platform::SetModalAnswerer({[](platform::ModalKind, const std::string& name, HWND modal) {
                                if (name.rfind("MESSAGE", 0) != 0) return false;
                                SendMessage(modal, WM_COMMAND, IDOK, 0);
                                return true;
                              },
                              nullptr});
  Model line = Imported(ReadModelBatchFile, LineBatch("B311"));
  line.options.ThermalLoadCount = 2;
  line.options.PeakPressureFactor = 1.3f;
  line.options.ThermalCycles = 50;
  for (int id : {124, 1, 2, 3, 8, 9}) line.loadCases.selected[static_cast<std::size_t>(id)] = 1;
  Take(line);
  ProgramAnalysisOptions() = TheModel().options;
  BuildLoadCases(TheModel());
  const std::vector<int> chosen{124, 1, 8, 9, 2, 3};
  auto listed = [] {
    const LoadCaseList& list = TheModel().loadCases;
    return std::vector<int>(list.cases.begin() + 1, list.cases.begin() + 1 + list.count);
  };
  auto own = [&](const char* step) {
    SCOPED_TRACE(step);
    const AnalysisOptions& o = TheModel().options;
    EXPECT_EQ(o.PipingCode, 1);
    EXPECT_EQ(o.ThermalLoadCount, 2);
    EXPECT_EQ(o.PeakPressureFactor, 1.3f);
    EXPECT_EQ(o.ThermalCycles, 50);
    EXPECT_EQ(listed(), chosen);
  };
  OnSheet([](HWND sheet) {
    ChooseCode(sheet, kCodeNone);
    ChooseCode(sheet, 1);
  });
  own("None and back before OK");
  EXPECT_FALSE(TheModel().modified);
  OnSheet([](HWND sheet) {
    ChooseCode(sheet, kCodeNorwegian1990);
    ChooseCode(sheet, 1);
  });
  own("Norwegian (1990) and back before OK");
  OnSheet([](HWND sheet) { ChooseCode(sheet, kCodeNone); });
  EXPECT_EQ(TheModel().options.ThermalLoadCount, 1);
  EXPECT_EQ(TheModel().options.PeakPressureFactor, 1.0f);
  EXPECT_EQ(listed(), std::vector<int>{kCaseIdStaticAnalysis});
  OnSheet([](HWND sheet) { ChooseCode(sheet, 1); });
  own("None, OK, and back");
  // The Temperature page's count lowered and raised again.
  for (int box : {1401, 1402})
    OnSheet([box](HWND sheet) { SendMessage(GetDlgItem(Page(sheet, 1), box), BM_CLICK, 0, 0); });
  own("one thermal load, then two");
  // The change to None undone: the model and the program's options (which
  // the next new model takes) have the code back.
  OnSheet([](HWND sheet) { ChooseCode(sheet, kCodeNone); });
  EXPECT_EQ(ProgramAnalysisOptions().PipingCode, kCodeNone);
  Layout(40050);
  own("the change to None undone");
  EXPECT_EQ(ProgramAnalysisOptions().PipingCode, 1);
  // Redone, and given its code on the sheet: the choices were the model's.
  Layout(40051);
  ASSERT_EQ(TheModel().options.PipingCode, kCodeNone);
  OnSheet([](HWND sheet) { ChooseCode(sheet, 1); });
  own("the change to None redone, then B31.1");
}

// What a code overrules of the user's own choices comes back as it does
// within the session after File > Save and File > Open, after the
// recovery of the automatic save, and after Undo and Redo of the sheet's
// changes: the two thermal loads, the peak pressure factor of 1.3 (SL + SO
// of 500 psi in a 6.625 x 0.280 pipe keeps its 0.3 PD/4t = 887 psi), the
// 50 cycles and the six cases chosen, through None and Norwegian (1990)
// and one thermal load; a batch file of no code with three temperatures
// per load gives three thermal loads to B31.3, as a B31.3 file does.
TEST_F(CodeRulesRoadsTest, TheUsersOwnOptionsAndCasesComeBackAfterSaveAndOpenRecoveryAndUndo) {
  platform::SetModalAnswerer({[](platform::ModalKind, const std::string& name, HWND modal) {
                                if (name.rfind("MESSAGE", 0) != 0) return false;
                                SendMessage(modal, WM_COMMAND, IDOK, 0);
                                return true;
                              },
                              nullptr});
  Model line = Imported(ReadModelBatchFile, LineBatch("B311"));
  line.options.ThermalLoadCount = 2;
  line.options.PeakPressureFactor = 1.3f;
  line.options.ThermalCycles = 50;
  for (int id : {124, 1, 2, 3, 8, 9}) line.loadCases.selected[static_cast<std::size_t>(id)] = 1;
  Take(line);
  ProgramAnalysisOptions() = TheModel().options;
  BuildLoadCases(TheModel());
  auto own = [](const std::string& step) {
    SCOPED_TRACE(step);
    const AnalysisOptions& o = TheModel().options;
    EXPECT_EQ(o.PipingCode, 1);
    EXPECT_EQ(o.ThermalLoadCount, 2);
    EXPECT_EQ(o.PeakPressureFactor, 1.3f);
    EXPECT_EQ(o.ThermalCycles, 50);
    EXPECT_EQ(Listed(), (std::vector<int>{124, 1, 8, 9, 2, 3}));
  };
  auto code = [](int id) { OnSheet([id](HWND sheet) { ChooseCode(sheet, id); }); };
  auto loads = [](int box) { OnSheet([box](HWND sheet) { SendMessage(GetDlgItem(Page(sheet, 1), box), BM_CLICK, 0, 0); }); };
  auto reopen = [this] {
    Layout(104);
    ASSERT_TRUE(OpenFileByExtension(LayoutFrame().window, Path("line.mod")));
  };
  code(kCodeNone);
  reopen();
  EXPECT_EQ(Listed(), std::vector<int>{kCaseIdStaticAnalysis});
  code(1);
  own("None, Save, Open, B31.1");
  code(kCodeNorwegian1990);
  reopen();
  EXPECT_EQ(TheModel().options.ThermalCycles, 100);
  code(1);
  own("Norwegian (1990), Save, Open, B31.1");
  loads(1401);
  reopen();
  EXPECT_EQ(Listed(), (std::vector<int>{124, 1, 8, 2}));
  loads(1402);
  own("one thermal load, Save, Open, two");

  // The automatic save of the model of no code, left by a program that
  // ended, recovered.
  code(kCodeNone);
  ASSERT_TRUE(AutomaticSaveNow());
  const std::string left = Path("left.autosave");
  std::filesystem::rename(AutomaticSavePath(), left);
  RemoveAutomaticSave();
  LeftAutomaticSave save;
  save.file = left;
  save.modelPath = Path("line.mod");
  ASSERT_TRUE(OpenLeftAutomaticSave(LayoutFrame().window, save));
  RemoveAutomaticSave();
  code(1);
  own("None, the automatic save recovered, B31.1");

  // None, B31.1, three thermal loads, None: undone three times, the first
  // None; redone three times, the last, which gives B31.1 three thermal
  // loads; undone four times, the first None, which gives it two.
  code(kCodeNone);
  code(1);
  loads(1403);
  code(kCodeNone);
  for (int undo = 0; undo < 3; ++undo) Layout(40050);
  ASSERT_EQ(TheModel().options.PipingCode, kCodeNone);
  for (int redo = 0; redo < 3; ++redo) Layout(40051);
  ASSERT_EQ(TheModel().options.PipingCode, kCodeNone);
  code(1);
  EXPECT_EQ(TheModel().options.ThermalLoadCount, 3);
  for (int undo = 0; undo < 4; ++undo) Layout(40050);
  ASSERT_EQ(TheModel().options.PipingCode, kCodeNone);
  code(1);
  own("None, B31.1, three thermal loads and None undone, B31.1");

  // The batch road.
  std::string batch = LineBatch("NONE");
  batch.replace(batch.find("L1,600,0\n"), 9, "L1,600,0,0,400,0,300,0\n");
  Model none = Imported(ReadModelBatchFile, batch);
  Take(none);
  reopen();
  code(kCodeB31_3);
  EXPECT_EQ(TheModel().options.ThermalLoadCount, 3);
}

}  // namespace
