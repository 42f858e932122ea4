// The hanger steps and the catalogue design through the analysis driver,
// against hand calculations: a 200-inch line between two anchors with a
// hanger at mid-span, weightless pipe carrying 10 lb/in of additional
// weight, so the rigid support of the load step carries w a = 1000 lb (two
// fixed-fixed spans of 100 inch); both anchors move up 0.5 inch in T1, so
// the hanger travels 0.5 inch. The design then picks the "Grinnell" size
// and series by hand: B-268 size 9 (200 lb/in, cold 1100 lb, 10 %), or
// with 1.5 inch of travel series 98 size 9 (100 lb/in, cold 1150 lb, 15 %)
// since B-268 would vary by 39 %; a series that holds no size for both
// loads is passed over. The progress shows the four steps; a travel beyond
// the table's, up or down, names the node and leaves no results file, as
// a computed hot load that holds the pipe down does for every kind; a
// catalogue without a load table is refused before the first step. The
// sustained load is minus the hot load, or with "Include hanger stiffness"
// k d minus the cold load; a rod hanger where the line rises carries 0 in
// the operating case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/AnalysisTesting.h"
#include "model/MakeModel.h"
#include "services/TempFiles.h"
#include "supports/Anchor.h"
#include "supports/Hanger.h"

namespace {

using analysis_testing::Within;

// The step titles a run shows, in order.
class RecordingProgress : public AnalysisProgress {
 public:
  void ShowText(ProgressArea area, const std::string& text) override {
    if (area == ProgressArea::StepTitle) titles.push_back(text);
  }
  std::vector<std::string> titles;
};

class HangerDesignTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = TempFolder() + "/hanger-design.mod"; }
  void TearDown() override {
    std::filesystem::remove(ResultsPathOf(path_));
    InitEmptyModel(TheModel(), AnalysisOptions());
  }
  // 10 (anchor) - 20 (hanger) - 30 (anchor) along X, 100 inch each; both
  // anchors move up `rise` in T1.
  Hanger& Build(float rise, std::vector<int> cases, bool hangerStiffness = false) {
    using namespace analysis_testing;
    Model& model = TheModel();
    StartModel(model, 70.0, 0.0, path_);
    model.pipeLoads[1].additionalWeight = 10.0f;
    model.options.IncludeHangerStiffness = hangerStiffness ? 1 : 0;
    PipeRow(model, 10, ElementType::From, 0.0f);
    PutItem(model, 1, DataType::Anchor);
    PipeRow(model, 20, ElementType::Pipe, 100.0f);
    PutItem(model, 2, DataType::Hanger);
    PipeRow(model, 30, ElementType::Pipe, 100.0f);
    PutItem(model, 3, DataType::Anchor);
    for (int row : {1, 3}) {
      auto& anchor = static_cast<Anchor&>(*model.row(row).item);
      anchor.displacements.flags[0] = 1;
      anchor.displacements.sets = std::make_unique<DisplacementSets>();
      anchor.displacements.sets->values[2] = rise;  // DY of T1
    }
    MakeModel(model);
    SetCases(model, cases);
    return static_cast<Hanger&>(*model.row(2).item);
  }
  std::string Failure() {
    try {
      RunAnalysis(TheModel(), SilentProgress());
    } catch (const std::string& message) {
      return message;
    }
    return "";
  }
  std::string path_;
};

TEST_F(HangerDesignTest, AHalfInchOfTravelGivesB268Size9) {
  const Hanger& hanger = Build(0.5f, {1, 8});
  const analysis_testing::RunResults run = analysis_testing::AnalyseAndRead(TheModel());
  EXPECT_TRUE(Within(hanger.hotLoad, 1000.0, 1.0e-3));
  EXPECT_TRUE(Within(hanger.travel, 0.5, 1.0e-3));
  EXPECT_EQ(hanger.series, "B-268");
  EXPECT_EQ(hanger.size, "9");
  EXPECT_EQ(hanger.rate, 200.0f);
  EXPECT_TRUE(Within(hanger.coldLoad, 1100.0, 1.0e-3));
  // The design records of the results file.
  ASSERT_EQ(run.contents.hangers.size(), 1u);
  EXPECT_EQ(run.contents.hangers[0].figure, "B-268");
  EXPECT_EQ(run.contents.hangers[0].size, "9");
  EXPECT_EQ(run.contents.hangers[0].springRate, 200.0f);
  EXPECT_TRUE(Within(run.contents.hangers[0].design[2], 1000.0, 1.0e-3));
  EXPECT_TRUE(Within(run.contents.hangers[0].design[3], 1100.0, 1.0e-3));
  // Without "Include hanger stiffness" the sustained load is minus the hot
  // load of one hanger.
  EXPECT_TRUE(Within(analysis_testing::SupportValues(run, run.cases[0], 2).at(0), -1000.0, 1.0e-3));
}

TEST_F(HangerDesignTest, AnInchAndAHalfMovesOnToSeries98) {
  const Hanger& hanger = Build(1.5f, {1});
  RecordingProgress progress;
  RunAnalysis(TheModel(), progress);
  EXPECT_EQ(progress.titles, (std::vector<std::string>{"Calculating hanger loads", "Calculating hanger travel",
                                                        "Designing hangers", "Calculating hanger loads",
                                                        "Sustained (W+P)"}));
  EXPECT_EQ(hanger.series, "98");
  EXPECT_EQ(hanger.size, "9");
  EXPECT_EQ(hanger.rate, 100.0f);
  EXPECT_TRUE(Within(hanger.coldLoad, 1150.0, 1.0e-3));
}

TEST_F(HangerDesignTest, WithTheHangerStiffnessTheSustainedLoadIsKDMinusTheColdLoad) {
  const Hanger& hanger = Build(0.5f, {1}, true);
  const analysis_testing::RunResults run = analysis_testing::AnalyseAndRead(TheModel());
  ASSERT_EQ(hanger.rate, 200.0f);
  // The sustained case: the cold load pushes up, the spring holds it back.
  const std::vector<double> loads = analysis_testing::SupportValues(run, run.cases[0], 2);
  BinaryFile file;
  ASSERT_TRUE(BinaryFileOpenRead(file, ResultsPathOf(path_)));
  const int node = TheModel().row(2).endNode;
  const double d = run.cases[0].nodes.at(static_cast<std::size_t>(node))[1];
  EXPECT_GT(d, 0.0);  // 1100 lb up against 1000 lb of weight: it rises
  EXPECT_TRUE(Within(loads.at(0), 200.0 * d - 1100.0, 1.0e-3));
}

TEST_F(HangerDesignTest, TooMuchTravelNamesTheNodeAndLeavesNoResults) {
  Build(12.0f, {1});
  const std::string message = Failure();
  EXPECT_EQ(message.rfind("Unable to design hanger at Node 20\n\nHanger travel = ", 0), 0u) << message;
  EXPECT_NE(message.find("> maximum travel in the hanger table\nIf possible use a constant support at this location"),
            std::string::npos)
      << message;
  EXPECT_FALSE(std::filesystem::exists(ResultsPathOf(path_)));
}

// 9 inch of travel: no size of a series that takes it holds both the hot
// load of 1000 lb and the cold load; the message says so.
TEST_F(HangerDesignTest, NoSizeForBothLoadsSaysWhy) {
  Build(9.0f, {1});
  EXPECT_EQ(Failure(), "Unable to design hanger at node 20\n\nHot load = 1000 (lb), Travel = 9 (inch)\n"
                       "No size of a series that takes this travel holds both the hot and the cold load.\n"
                       "If possible increase the number of hangers at this location\nor use a constant support.");
}

// A series none of whose sizes holds both loads is passed over for the
// next. 488 lb/in gives a hot load of 48,800 lb, in size 22 only (29,173 ..
// 50,010): rising 0.27 inch, B-268 (8,335 lb/in) would carry 48,800 +
// 0.27 x 8,335 = 51,050 cold, 98 (4,167 lb/in) carries 49,925.1. Dropping
// 3.6288 inch under 212.6 lb (size 4 only, 165 .. 282): B-268's 2.5 inch
// are too short; 98 (23 lb/in) leaves 129.1, Tripl (16) 154.5, both below
// 165; Quad (12) leaves 169.05, 20.5 %. A drop beyond the longest range
// (10 inch) asks for a constant support.
TEST_F(HangerDesignTest, ASeriesThatCannotHoldTheLoadsIsPassedOver) {
  struct Case {
    float weight, rise;
    const char *series, *size;
    float rate;
    double cold;
  };
  for (const Case& c : {Case{488.0f, 0.27f, "98", "22", 4167.0f, 48800.0 + 0.27 * 4167.0},
                        Case{2.126f, -3.6288f, "Quad", "4", 12.0f, 212.6 - 3.6288 * 12.0}}) {
    const Hanger& hanger = Build(c.rise, {1});
    TheModel().pipeLoads[1].additionalWeight = c.weight;
    ASSERT_EQ(Failure(), "") << c.series;
    EXPECT_EQ(hanger.series + " " + hanger.size, std::string(c.series) + " " + c.size);
    EXPECT_EQ(hanger.rate, c.rate);
    EXPECT_TRUE(Within(hanger.coldLoad, c.cold, 1.0e-4)) << c.series;
  }
  Build(-10.5f, {1});
  EXPECT_EQ(Failure().rfind("Unable to design hanger at Node 20\n\nHanger travel =  -10.5  (inch)  > maximum travel", 0), 0u);
}

// A constant support and a user hanger left to find its load are refused
// as a designed hanger is when the line pushes them up: -10 lb/in on two
// fixed spans of 100 inch puts -1000 lb on the support at mid-span.
TEST_F(HangerDesignTest, AComputedLoadThatHoldsThePipeDownIsRefusedForEveryKind) {
  for (std::int32_t kind : {kConstantSupport, kUserHanger}) {
    Hanger& hanger = Build(0.0f, {1});
    TheModel().pipeLoads[1].additionalWeight = -10.0f;
    hanger.kind = kind;
    hanger.springRate = 200.0f;
    EXPECT_EQ(Failure(), "Unable to design hanger at Node 20\n\nHot load =  -1000  (lb) is negative\n"
                         "i.e. it is holding the pipe down\ninstead of supporting the dead load\n"
                         "This is not a good location for a hanger")
        << kind;
    EXPECT_FALSE(std::filesystem::exists(ResultsPathOf(path_)));
  }
}

TEST_F(HangerDesignTest, ACatalogueWithoutALoadTableIsRefusedBeforeTheFirstStep) {
  Hanger& hanger = Build(0.5f, {1});
  hanger.kind = 18;
  EXPECT_EQ(Failure(), "Row 2: the load table of the hanger catalogue \"Lisega\" is not available");
  EXPECT_FALSE(std::filesystem::exists(ResultsPathOf(path_)));
}

// A user hanger of 200 lb/in given its cold load of 1000 lb: pushing up
// 1000 lb at mid-span balances the 2000 lb spread over both fixed spans
// (W L^3 / 384 EI = P L^3 / 192 EI, and the shear alike). The travel steps
// move it with its spring from that cold load, as the operating case does:
// the anchors lift the line 0.5 inch, the spring pulls back k d, so d =
// 0.5 - k d / kb with kb the stiffness at mid-span of the 200-inch beam
// fixed at both ends (1 / (L^3 / 192 EI + L shear / 4 G A)); its hot load
// is 1000 - k d. The design record, which the hanger report reads, and the
// operating case hold the same travel and load.
TEST_F(HangerDesignTest, AUserHangerGivenItsColdLoadReportsItsHotLoad) {
  for (const bool stiffness : {false, true}) {
    SCOPED_TRACE(stiffness ? "with the hanger stiffness" : "without the hanger stiffness");
    Hanger& hanger = Build(0.5f, {1, 8}, stiffness);
    hanger.kind = kUserHanger;
    hanger.springRate = 200.0f;
    hanger.load = 1000.0f;
    hanger.loadType = 1;
    const analysis_testing::SectionValues s = analysis_testing::Pipe4();
    const double span = 200.0;
    const double kb = 1.0 / (span * span * span / (192.0 * analysis_testing::kE * s.I) + span * s.shear / (4.0 * s.G * s.A));
    const double d = 0.5 / (1.0 + 200.0 / kb), hot = 1000.0 - 200.0 * d;
    const analysis_testing::RunResults run = analysis_testing::AnalyseAndRead(TheModel());
    ASSERT_EQ(run.contents.hangers.size(), 1u);
    EXPECT_TRUE(Within(run.contents.hangers[0].design[0], d, 1.0e-4));
    EXPECT_TRUE(Within(run.contents.hangers[0].design[2], hot, 1.0e-4));
    EXPECT_TRUE(Within(run.contents.hangers[0].design[3], 1000.0, 1.0e-4));
    const int node = TheModel().row(2).endNode;
    EXPECT_TRUE(Within(run.cases[1].nodes.at(static_cast<std::size_t>(node))[1], d, 1.0e-4));
    const double operating = analysis_testing::SupportValues(run, run.cases[1], 2).at(0);
    EXPECT_TRUE(Within(operating, stiffness ? 200.0 * d - 1000.0 : -hot, 1.0e-4));
  }
}

TEST_F(HangerDesignTest, ARodHangerWhereTheLineRisesCarriesNothingWhenOperating) {
  Hanger& hanger = Build(0.5f, {1, 8});
  hanger.kind = kRodHanger;
  const analysis_testing::RunResults run = analysis_testing::AnalyseAndRead(TheModel());
  // Sustained: a rigid support at mid-span of two fixed spans carries w a.
  EXPECT_TRUE(Within(analysis_testing::SupportValues(run, run.cases[0], 2).at(0), -1000.0, 1.0e-3));
  // Operating: the anchors lift the line off the rod.
  EXPECT_EQ(analysis_testing::SupportValues(run, run.cases[1], 2).at(0), 0.0);
}

}  // namespace
