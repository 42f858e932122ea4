// What a piping code forces and bounds holds on every road a code comes by:
// batch, neutral and CAESAR II imports, File > New, Open, the options
// sheet's Code page alone and Merge, with the program's options holding the
// choices each code overrules. The model holds what the code forces, and an
// anchored straight line's thermal reaction takes the modulus the code does
// even when the record holds another; the factors a file holds below their
// bounds are refused with their field's message; an untouched OK keeps the
// factors whole; a model of no code keeps no merged soil, and given a code
// it takes that code's load cases.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>

#include "analysis/AnalysisOptionsReport.h"
#include "analysis/AnalysisOptionsSheet.h"
#include "analysis/AnalysisTesting.h"
#include "editing/LayoutTable.h"
#include "editing/NewDocument.h"
#include "files/BatchImport.h"
#include "files/CiiImport.h"
#include "files/CiiSample.h"
#include "files/ImportLogTesting.h"
#include "files/MergeModel.h"
#include "files/ModelFile.h"
#include "files/NeutralImport.h"
#include "loads/LoadsTesting.h"
#include "platform/PropertySheet.h"
#include "records/LoadCaseList.h"
#include "services/NameTables.h"

namespace {

using namespace analysis_testing;

// A 6.625 x 0.280 pipe, A = pi/4 (6.625^2 - 6.065^2) = 5.581349 in2, held
// from 70 F to 600 F at alpha 7E-6: the anchors hold E x A x 7E-6 x 530,
// 610,851 lb with E_ref 29.5E6 and 538,377 lb with E_hot 26.0E6.
constexpr double kStrainArea = 5.581349 * 7.0e-6 * 530.0;
constexpr double kColdE = 29.5e6, kHotE = 26.0e6;

// The anchored line from `node`; `buried`: its section in soil SL1.
std::string LineBatch(const std::string& code, int node = 10, bool buried = false) {
  return "Line\nOPTIONS\n" + code + "\nMATERIAL\nA1,0\nA1,70,29.5E6,7E-6,20000\nA1,600,26.0E6,7E-6,20000\n" +
         (buried ? "SOILS\nSL1,0,0.07,0,30,2\nPIPE\nS1,6.625,0.280,0,12.5,0,0,0,0,SL1\n" : "PIPE\nS1,6.625,0.280\n") +
         "LOADS\nL1,600,0\nLAYOUT\nF" + std::to_string(node) + ",KA,MA1,PS1,CL=L1\nT" + std::to_string(node + 10) +
         ",X120,KA\n";
}

// The values a code forces, from the rules (-1: the user's choice stands):
// cold modulus, Pd^2 / (D^2 - d^2), B31J, axial force, liberal allowable.
std::array<int, 5> Forced(int code) {
  const bool b31j = code == 1 || (code >= 3 && code <= 7);
  return {code >= 3 && code <= 6 ? 1 : code == 21 ? 0 : -1, code == 6 ? 0 : -1, b31j ? -1 : 0,
          code == 0 || code == 3 || code == 4 || code == 6 ? 1 : -1, code == 6 ? 1 : -1};
}
std::array<int, 5> Flags(const AnalysisOptions& o) {
  return {o.UseColdModulus, o.PressureStressOption, o.UseB31J, o.IncludeAxialForce, o.LiberalAllowable};
}
void SetFlags(AnalysisOptions& o, const std::array<int, 5>& f) {
  o.UseColdModulus = static_cast<std::uint8_t>(f[0]);
  o.PressureStressOption = static_cast<std::uint8_t>(f[1]);
  o.UseB31J = static_cast<std::uint8_t>(f[2]);
  o.IncludeAxialForce = static_cast<std::uint8_t>(f[3]);
  o.LiberalAllowable = static_cast<std::uint8_t>(f[4]);
}

// The four bytes of `from` in the file, wherever they stand, become `to`.
void PatchFloat(const std::string& path, float from, float to) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&from), sizeof from));
  ASSERT_NE(at, std::string::npos);
  std::memcpy(bytes.data() + at, &to, sizeof to);
  std::ofstream(path, std::ios::binary) << bytes;
}

enum Road { kBatch, kPnf, kCii, kNew, kOpen, kSheet, kMerge, kRoads };
struct CodeCase {
  int id;
  const char* batch;
  const char* pnf;  // null: a neutral file names no such code
};
constexpr CodeCase kCodes[] = {{3, "B313", "B31.3"},    {5, "B315", nullptr},     {6, "B318", "B31.8"},
                               {21, "EUROPEAN", "13480"}, {2, "B311-67", nullptr}, {0, "NONE", nullptr}};

class CodeRulesRoadsTest : public LoadsFixture {
 protected:
  void TearDown() override {
    ProgramAnalysisOptions() = AnalysisOptions();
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
  // The sheet opened from the Layout window, the code chosen on its Code
  // page alone, OK.
  static void ChooseOnSheet(int code, bool b31j) {
    platform::ExpectModal(platform::ModalKind::PropertySheet, "Analysis Options", [code](HWND sheet) {
      HWND page = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
      SendDlgItemMessage(page, 1201, CB_SETCURSEL, static_cast<WPARAM>(CodeListPosition(code)), 0);
      SendMessage(page, WM_COMMAND, MAKEWPARAM(1201, CBN_SELENDOK), 0);
      Press(sheet, IDOK);
    });
    if (b31j)
      ExpectBox({"To compute Flexibility Factors at Branch Connections in accordance with ASME B31J, refine branches ",
                 " through 'Edit > Refine Branches for B31J'"});
    Layout(259);
    platform::CheckModalScript();
  }
  // The model a road makes of the anchored line for `c`, the program's
  // options holding `seeds`.
  void Bring(Road road, const CodeCase& c, const AnalysisOptions& seeds) {
    Model line = Imported(ReadModelBatchFile, LineBatch("B311"));
    AnalysisOptions otherwise = seeds;
    otherwise.PipingCode = road == kSheet ? 1 : c.id;
    otherwise.ThermalLoadCount = 3;  // what no code forces but None
    otherwise.PeakPressureFactor = 1.5f;
    if (road == kBatch) line = Imported(ReadModelBatchFile, LineBatch(c.batch));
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
      Expect("NEW_DIALOG", [](HWND dialog) { Press(dialog, IDOK); });
      NewDocumentDialog(nullptr);
      line.options = TheModel().options;  // the line's rows in the new model
    }
    if (road == kOpen || road == kMerge) {
      ASSERT_EQ(ReadModelFile(Written(line, otherwise, "open.mod")), "");
    } else {
      if (road == kSheet) line.options = otherwise;
      Take(line);
    }
    if (road == kSheet) ChooseOnSheet(c.id, Forced(c.id)[2] < 0);
    if (road == kMerge) {
      // A buried line of a B31.4 model, its soil the model's own if it has a code.
      if (c.id == kCodeNone)
        Expect("IMPORT_LOG_DIALOG", [](HWND log) {
          EXPECT_EQ(ImportLogLines(log).back(), "Soil SL1 was removed: a model of no piping code has none");
          Press(log, IDOK);
        });
      Model buried = Imported(ReadModelBatchFile, LineBatch("B314", 500, true));
      const AnalysisOptions own = buried.options;
      ASSERT_TRUE(MergeModelFile(LayoutFrame().window, Written(buried, own, "buried.mod")));
      platform::CheckModalScript();
      EXPECT_EQ(TheModel().soils.count, c.id == kCodeNone ? 0 : 1);
    }
  }
  static std::vector<int> Cases() {
    const LoadCaseList& list = TheModel().loadCases;
    return std::vector<int>(list.cases.begin() + 1, list.cases.begin() + 1 + list.count);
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
  // The anchors' thermal reaction of the line as the model stands.
  static double Reaction(Model& model) {
    const RunResults run = AnalyseAndRead(model);
    int anchor = 1;
    while (model.row(anchor).dataType != DataType::Anchor) ++anchor;
    return std::fabs(SupportValues(run, run.cases.at(0), anchor)[0]);
  }
};

TEST_F(CodeRulesRoadsTest, EveryRoadLeavesWhatTheCodeForcesAndTheAnalysisTakesItsModulus) {
  for (int road = kBatch; road < kRoads; ++road)
    for (const CodeCase& c : kCodes) {
      if (road == kPnf && c.pnf == nullptr) continue;
      SCOPED_TRACE("road " + std::to_string(road) + ", code " + std::to_string(c.id));
      // The choices each code overrules: E_hot (E_ref where EN 13480 forces
      // E_hot), Pd^2 / (D^2 - d^2), B31J, no axial force, no liberal.
      AnalysisOptions seeds;
      seeds.PipingCode = c.id;
      const std::array<int, 5> chosen{c.id == kCodeEn13480 ? 1 : 0, 1, 1, 0, 0};
      SetFlags(seeds, chosen);
      ProgramAnalysisOptions() = seeds;
      Bring(static_cast<Road>(road), c, seeds);
      Model& model = TheModel();
      ASSERT_EQ(model.options.PipingCode, c.id);
      std::array<int, 5> held = Forced(c.id);
      for (std::size_t k = 0; k < held.size(); ++k) held[k] = held[k] < 0 ? chosen[k] : held[k];
      EXPECT_EQ(Flags(model.options), held);
      if (c.id == kCodeNone) {
        EXPECT_EQ(model.options.ThermalLoadCount, 1);
        EXPECT_EQ(model.options.PeakPressureFactor, 1.0f);
      }
      // A record holding the choices the code overrules analyses as the code says.
      SetFlags(model.options, chosen);
      for (int m = 1; m <= model.materials.count; ++m) {
        GiveSteelValues(model.materials[m], 0.0);
        model.materials[m].temps[1].values = {70.0f, 29.5e6f, 7.0e-6f, 2.0e4f, 3.5e4f, 6.0e4f, 0, 0};
        model.materials[m].temps[2].values = {600.0f, 26.0e6f, 7.0e-6f, 2.0e4f, 3.5e4f, 6.0e4f, 0, 0};
      }
      SetCases(model, {c.id == kCodeNone ? kCaseIdStaticAnalysis : kCaseIdOperating});
      EXPECT_TRUE(Within(Reaction(model), (held[0] != 0 ? kColdE : kHotE) * kStrainArea, 1e-4));
      TheModel().modified = false;
    }
}

// The model reader refuses a factor out of its bounds with the message of
// the sheet's rule, as the neutral reader refuses an E factor below 1.0;
// the sheet left as shown keeps factors its fields show rounded.
TEST_F(CodeRulesRoadsTest, FactorsOutOfBoundsAreRefusedAndAnUntouchedOkKeepsThemWhole) {
  Model line = Imported(ReadModelBatchFile, LineBatch("EUROPEAN"));
  struct Bad {
    float AnalysisOptions::*field;
    float marker, value;
    const char* fault;
  };
  const Bad kBad[] = {
      {&AnalysisOptions::PeakPressureFactor, 1.2345678f, 0.5f, "peak pressure factor 0.5 is invalid (should not be less than 1.0)"},
      {&AnalysisOptions::PeakPressureFactor, 1.2345678f, -1.0f, "peak pressure factor -1 is invalid (should not be negative)"},
      {&AnalysisOptions::OccasionalLoadFactor, 1.2345678f, 0.0f,
       "occasional load factor 0 is invalid (Seismic coefficient should be >= 1.0)"},
      {&AnalysisOptions::YieldDisplacementFactor, 0.87654321f, 0.001f,
       "yield displacement factor 0.001 is invalid (Yield displacement factor cannot be < 0.04. \ni.e., Yield "
       "displacement cannot be < OD/25)"},
      {&AnalysisOptions::YieldDisplacementFactor, 0.87654321f, 5.0f,
       "yield displacement factor 5 is invalid (Yield displacement factor cannot be > 1.0. \ni.e., Yield "
       "displacement cannot be > OD)"}};
  for (const Bad& bad : kBad) {
    AnalysisOptions options = line.options;
    options.*bad.field = bad.marker;
    const std::string path = Written(line, options, "bad.mod");
    PatchFloat(path, bad.marker, bad.value);
    EXPECT_EQ(ReadModelFile(path),
              "Model file: " + path + "\nAnalysis options: the " + bad.fault + "\nThe model was not opened.");
  }
  const std::string global = "GLOBAL B31.1 70 1.0 0.5";
  try {
    Imported(ReadPnfFile, "TITLE t\n" + global + "\n");
    ADD_FAILURE() << "an E factor of 0.5 was taken";
  } catch (const std::string& message) {
    EXPECT_EQ(message, "Line = 2 :  " + global + "\nInvalid E factor: the peak pressure factor should not be less "
                       "than 1.0 :  0.5");
  }
  line.options.PeakPressureFactor = line.options.OccasionalLoadFactor = 1.2345f;
  line.options.YieldDisplacementFactor = 0.0412f;
  line.options.PressureStressOption = 1;  // the page's second button, the first to take the focus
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
// as a new model of it has them; and the Norwegian code of 1990 counts at
// least 100 thermal cycles, in the model and in its report.
TEST_F(CodeRulesRoadsTest, ACodeGivenToAModelOfNoneBringsItsCasesAndNorwegianCyclesAreAtLeast100) {
  Model line = Imported(ReadModelBatchFile, LineBatch("NONE"));
  Take(line);
  EXPECT_EQ(Cases(), std::vector<int>{kCaseIdStaticAnalysis});
  ChooseOnSheet(3, false);
  EXPECT_EQ(Cases(), (std::vector<int>{124, 1, 8, 2}));
  OnSheet([](HWND sheet) {
    HWND code = Page(sheet, 0);
    SendDlgItemMessage(code, 1201, CB_SETCURSEL, static_cast<WPARAM>(CodeListPosition(14)), 0);
    SendMessage(code, WM_COMMAND, MAKEWPARAM(1201, CBN_SELENDOK), 0);
    SetField(Page(sheet, 1), 1302, "50");
  });
  EXPECT_EQ(TheModel().options.ThermalCycles, 100);
  AnalysisOptions norwegian = TheModel().options;
  norwegian.ThermalCycles = 50;
  ASSERT_EQ(ReadModelFile(Written(TheModel(), norwegian, "norwegian.mod")), "");
  EXPECT_EQ(TheModel().options.ThermalCycles, 100);
  const std::vector<std::string> report = AnalysisOptionStatements(TheModel().options, false);
  EXPECT_NE(std::find(report.begin(), report.end(), "Number of thermal cycles = 100"), report.end());
}

// Roads taken at random, in any order and from any code, the program's
// choices drawn anew before each: after every step the model holds what its
// code forces, and elsewhere the choice the road gives (the program's for an
// import or a new model, the file's on Open, and on the sheet the model's,
// or the program's where the code left had forced it). CODE_ROADS_SEED
// gives another seed; a failure names the seed and the steps.
TEST_F(CodeRulesRoadsTest, RoadsInAnyOrderKeepTheCodesRules) {
  const char* given = std::getenv("CODE_ROADS_SEED");
  const std::uint32_t seed = given != nullptr ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10)) : 20261212u;
  std::mt19937 random(seed);
  auto draw = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
  platform::SetModalAnswerer({[](platform::ModalKind, const std::string& name, HWND modal) {
                                const bool box = name.rfind("MESSAGE", 0) == 0 || name == "IMPORT_LOG_DIALOG";
                                if (!box && name != "APPROVE_MERGE_DIALOG") return false;
                                SendMessage(modal, WM_COMMAND, box ? IDOK : IDCANCEL, 0);
                                return true;
                              },
                              nullptr});
  static const std::pair<int, const char*> kWords[] = {{0, "NONE"}, {1, "B311"},  {2, "B311-67"},      {3, "B313"},
                                                       {4, "B314"}, {5, "B315"}, {14, "NORWEGIAN-90"}, {21, "EUROPEAN"},
                                                       {6, "B318"}, {22, "Z662"}};
  std::string steps;
  for (int step = 1; step <= 30; ++step) {
    const auto& [code, word] = kWords[draw(static_cast<int>(std::size(kWords)))];
    const std::array<int, 5> program{draw(2), draw(2), draw(2), draw(2), draw(2)};
    SetFlags(ProgramAnalysisOptions(), program);
    const std::array<int, 5> before = Flags(TheModel().options), left = Forced(TheModel().options.PipingCode);
    std::array<int, 5> expected = program;
    const int road = draw(5);
    steps += " " + std::to_string(step) + ": road " + std::to_string(road) + " code " + std::to_string(code) + ";";
    SCOPED_TRACE("seed " + std::to_string(seed) + ", steps" + steps);
    if (road == 0) {
      Model line = Imported(ReadModelBatchFile, LineBatch(word, 10, draw(2) == 0));
      Take(line);
    } else if (road == 1) {
      Model line = Imported(ReadModelBatchFile, LineBatch("B311", 10, draw(2) == 0));
      AnalysisOptions raw = line.options;
      for (int& flag : expected) flag = draw(2);
      SetFlags(raw, expected);
      raw.PipingCode = code;
      raw.ThermalCycles = draw(200);
      raw.ThermalLoadCount = draw(2) == 0 ? 1 : 3;
      ASSERT_EQ(ReadModelFile(Written(line, raw, "random.mod")), "");
    } else if (road == 2) {
      TheModel().modified = false;  // no save question
      Expect("NEW_DIALOG", [](HWND dialog) { Press(dialog, IDOK); });
      NewDocumentDialog(nullptr);
    } else if (road == 3) {
      for (std::size_t k = 0; k < expected.size(); ++k) expected[k] = left[k] >= 0 ? program[k] : before[k];
      ChooseOnSheet(code, false);
    } else {
      expected = before;
      Model buried = Imported(ReadModelBatchFile, LineBatch("B314", 500, true));
      const AnalysisOptions own = buried.options;
      MergeModelFile(LayoutFrame().window, Written(buried, own, "buried.mod"));
    }
    const AnalysisOptions& o = TheModel().options;
    const std::array<int, 5> forced = Forced(o.PipingCode);
    for (std::size_t k = 0; k < forced.size(); ++k) expected[k] = forced[k] >= 0 ? forced[k] : expected[k];
    EXPECT_EQ(Flags(o), expected);
    if (o.PipingCode == kCodeNone) {
      EXPECT_EQ(o.ThermalLoadCount + TheModel().soils.count, 1);
    }
    if (o.PipingCode == kCodeNorwegian1990) {
      EXPECT_GE(o.ThermalCycles, 100);
    }
    if (HasFailure()) break;
  }
  platform::SetModalAnswerer({});
  TheModel().modified = false;
}

}  // namespace
