// The branch connection stresses table as the user meets it: a Class 2 tee
// of the 4.5 x 0.237 in pipe at 150 psi analysed for the sustained and the
// wind case, the table of one case at a time stepped with the arrows (after
// the last comes the first) with the load-case items in the Results menu,
// the pressure stress P D B1 / 2T with B1 = 0.5 of a straight run, the
// ratio's limit in the heading, the text report with a heading per case,
// and a branch at 80 degrees to its run shown "* Invalid *".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "codes/Bs806Stress.h"
#include "elements/BranchSif.h"
#include "elements/ConcentratedMass.h"
#include "elements/ElasticElement.h"
#include "elements/TieRod.h"
#include "platform/Input.h"
#include "printing/ReportOutput.h"
#include "records/Spectrum.h"
#include "records/StaticSeismic.h"
#include "results/BranchConnectionTable.h"
#include "results/CodeResultsTesting.h"
#include "results/CodeStressResults.h"
#include "results/ResultsMode.h"
#include "results/TimeHistoryTesting.h"
#include "resultsfile/ResultCases.h"
#include "resultsfile/ResultNavigation.h"
#include "services/NameTables.h"

namespace {

using namespace code_testing;

std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class BranchConnectionTableTest : public CodeResultsFixture {
 protected:
  // Run 10 (anchor) - 20 - 30 (anchor) along X, the branch 20 - 25 leaving
  // at `angle` degrees to the run in the XY plane; a welding tee at 20.
  // A leg without a pipe section, stiff: an elastic element or a tie rod.
  static void Stiffen(Model& model, int row, ElementType kind) {
    if (kind == ElementType::Elastic) {
      auto& elastic = static_cast<ElasticElement&>(*model.row(row).element);
      elastic.kx = elastic.ky = elastic.kz = 1.0e6f;
      elastic.kxx = elastic.kyy = elastic.kzz = 1.0e8f;
    } else if (kind == ElementType::TieRod) {
      auto& rod = static_cast<TieRod&>(*model.row(row).element);
      rod.tensionStiffness = rod.compressionStiffness = 1.0e6f;
    }
  }
  void BuildTee(double angle, const std::vector<int>& cases, ElementType runOut = ElementType::Pipe,
                ElementType branchKind = ElementType::Pipe, ElementType runIn = ElementType::Pipe) {
    using namespace analysis_testing;
    Model& model = StartLine(10, kDensity, 150.0);
    model.pipeLoads[1].wind = 1;
    model.wind.profileIsVelocity = 0;
    model.wind.loads[0].direction = {0.0f, 0.0f, 1.0f};
    model.wind.loads[0].pressureProfile = {{0.0f, 0.1f}};
    PipeRow(model, 10, ElementType::From, 0.0f);
    PutItem(model, 1, DataType::Anchor);
    PipeRow(model, 20, runIn, 60.0f);
    Stiffen(model, 2, runIn);
    PutItem(model, 2, DataType::BranchSif);
    static_cast<BranchSif&>(*model.row(2).item).type = 1;
    PipeRow(model, 30, runOut, 60.0f);
    Stiffen(model, 3, runOut);
    PutItem(model, 3, DataType::Anchor);
    PipeRow(model, 20, ElementType::From, 0.0f);
    const double radians = angle * kPi / 180.0;
    PipeRow(model, 25, branchKind, static_cast<float>(40.0 * std::cos(radians)),
            static_cast<float>(40.0 * std::sin(radians)));
    Stiffen(model, 5, branchKind);
    Finish(model, cases);
  }
};

TEST_F(BranchConnectionTableTest, TheTableStepsItsCasesAndPrintsEach) {
  BuildTee(90.0, {1, 13});
  OpenChoosing("&Branch conn stresses");
  ASSERT_TRUE(InResultsMode());
  ResultTableWindow& table = Shown();
  ASSERT_EQ(&table, &BranchConnectionStressesTable());
  ASSERT_EQ(table.rowCount, 1);
  EXPECT_NE(ResultsTitle().find(std::string("Branch Connection Stresses: ") + LoadCaseTitle(1)), std::string::npos)
      << ResultsTitle();
  EXPECT_EQ(table.CellText(1, 1, 0), "20");
  EXPECT_EQ(table.CellText(1, 2, 0), BranchTypeName(1));
  EXPECT_NEAR(std::stod(table.CellText(1, 3, 0)), 0.5, 1e-9);
  // P D B1 / 2T = 150 x 4.5 x 0.5 / 0.474.
  EXPECT_NEAR(std::stod(table.CellText(1, 4, 0)), 150.0 * analysis_testing::kOd * 0.5 / (2.0 * analysis_testing::kWall), 1.0);
  EXPECT_EQ(table.HeadingText(9, 2), "1.5SH");
  EXPECT_EQ(table.HeadingText(5, 1), "B2");
  EXPECT_NE(table.CellText(1, 5, 1), "");  // B2b on the branch line
  // Total = pressure + run + branch stress.
  const double total = std::stod(table.CellText(1, 4, 0)) + std::stod(table.CellText(1, 7, 0)) +
                       std::stod(table.CellText(1, 7, 1));
  EXPECT_NEAR(std::stod(table.CellText(1, 8, 0)), total, 2.0);
  // Two cases: the load-case items in the Results menu; Right steps to the
  // wind case, Right again back to the first, Left to the last.
  EXPECT_TRUE(ResultsMenuHas(228));
  EXPECT_TRUE(ResultsMenuHas(229));
  EXPECT_TRUE(ResultsMenuHas(231));
  SetFocus(ResultsTableWindow());
  table.KeyDown(VK_RIGHT);
  platform::RunUntilIdle();
  EXPECT_NE(ResultsTitle().find(LoadCaseTitle(13)), std::string::npos) << ResultsTitle();
  EXPECT_EQ(Shown().HeadingText(9, 2), "1.8SH");
  Shown().KeyDown(VK_RIGHT);
  platform::RunUntilIdle();
  EXPECT_NE(ResultsTitle().find(LoadCaseTitle(1)), std::string::npos) << ResultsTitle();
  Shown().KeyDown(VK_LEFT);
  platform::RunUntilIdle();
  EXPECT_NE(ResultsTitle().find(LoadCaseTitle(13)), std::string::npos) << ResultsTitle();
  // The text report: each case under its own heading, with its limit.
  const std::string path = folder_ + "/branches.txt";
  ASSERT_TRUE(ReportOpenFile(ResultsFrame().window, path));
  Shown().WriteText();
  ASSERT_TRUE(ReportCloseFile());
  const std::vector<std::string> lines = FileLines(path);
  int headings = 0, sustained = 0, wind = 0;
  for (const std::string& line : lines) {
    if (line.find("Branch Connection Stresses: ") != std::string::npos) ++headings;
    if (line.find("/1.5SH") != std::string::npos) ++sustained;
    if (line.find("/1.8SH") != std::string::npos) ++wind;
  }
  EXPECT_EQ(headings, 2);
  EXPECT_EQ(sustained, 1);
  EXPECT_EQ(wind, 1);
  // The case shown stays the one the user chose.
  EXPECT_NE(ResultsTitle().find(LoadCaseTitle(13)), std::string::npos) << ResultsTitle();
  // Leaving the table takes the load-case items away.
  ResultsCommandNow(226);  // Next Result
  EXPECT_FALSE(ResultsMenuHas(228));
}

TEST_F(BranchConnectionTableTest, ABranchAt80DegreesIsInvalid) {
  BuildTee(80.0, {1});
  OpenChoosing("&Branch conn stresses");
  ASSERT_TRUE(InResultsMode());
  ResultTableWindow& table = Shown();
  ASSERT_EQ(&table, &BranchConnectionStressesTable());
  EXPECT_EQ(table.CellText(1, 1, 0), "20");
  EXPECT_EQ(table.CellText(1, 2, 0), "* Invalid *");
  for (int column = 3; column <= 9; ++column) EXPECT_EQ(table.CellText(1, column, 0), "") << column;
  // One case: no load-case items, the arrows change nothing.
  EXPECT_FALSE(ResultsMenuHas(228));
  const std::string title = ResultsTitle();
  table.KeyDown(VK_RIGHT);
  platform::RunUntilIdle();
  EXPECT_EQ(ResultsTitle(), title);
}

// A header that goes on through an elastic element (a coupling) keeps its
// run: the tee is checked, its pressure stress P D B1 / 2T that of the
// header pipe. A tie rod is no pipe: the pipe legs meet at a right angle,
// no run and branch for the Class 2 check to take, and Analyze says so,
// naming the node, leaving no results.
TEST_F(BranchConnectionTableTest, ARunGoingOnThroughAnElasticElementIsCheckedAndATieRodRefused) {
  for (const ElementType runOut : {ElementType::TieRod, ElementType::Elastic}) {
    std::string refusal;
    try {
      BuildTee(90.0, {1}, runOut);
    } catch (const std::string& message) {
      refusal = message;
    }
    if (runOut == ElementType::TieRod) {
      EXPECT_EQ(refusal, "The Branch SIF at node 20 has no run and branch: the pipes there meet at an angle, with "
                         "no straight run through the node");
      EXPECT_FALSE(std::filesystem::exists(ResultsPathOf(ModelPath())));
      continue;
    }
    ASSERT_EQ(refusal, "");
    OpenChoosing("&Branch conn stresses");
    ASSERT_TRUE(InResultsMode());
    ResultTableWindow& table = Shown();
    ASSERT_EQ(table.rowCount, 1);
    EXPECT_EQ(table.CellText(1, 1, 0), "20");
    EXPECT_NEAR(std::stod(table.CellText(1, 4, 0)),
                150.0 * analysis_testing::kOd * 0.5 / (2.0 * analysis_testing::kWall), 1.0);
  }
}

// A branch without a pipe section (an elastic element, a tie rod, a rigid
// element) is no leg of the tee, nor is a run of such legs on both sides:
// Analyze refuses the tee, naming the wall the connection lacks, the
// branch's or the run's (a pipe branch plainly leaving a run of rigid
// elements), and no check is left to find it missing.
TEST_F(BranchConnectionTableTest, ABranchOrARunWithoutAPipeWallIsRefusedAtAnalyzeNamingIt) {
  using T = ElementType;
  const std::string head = "The Branch SIF at node 20 lacks the ";
  for (const auto& [runIn, runOut, branch, expected] :
       {std::tuple{T::Pipe, T::Pipe, T::Elastic, "branch's pipe wall: its branch is an elastic element"},
        std::tuple{T::Pipe, T::Pipe, T::TieRod, "branch's pipe wall: its branch is a tie rod"},
        std::tuple{T::Pipe, T::Pipe, T::Rigid, "branch's pipe wall: its branch is a rigid element"},
        std::tuple{T::Pipe, T::Rigid, T::Rigid, "branch's pipe wall: its branch is a rigid element"},
        std::tuple{T::Rigid, T::Rigid, T::Pipe, "run's pipe wall: the pipe branch leaves a run of rigid elements"},
        std::tuple{T::Rigid, T::Elastic, T::Pipe,
                   "run's pipe wall: the pipe branch leaves a run of a rigid element and an elastic element"}}) {
    std::string refusal;
    try {
      BuildTee(90.0, {1}, runOut, branch, runIn);
    } catch (const std::string& message) {
      refusal = message;
    }
    EXPECT_EQ(refusal, head + expected);
    EXPECT_FALSE(std::filesystem::exists(ResultsPathOf(ModelPath()))) << expected;
  }
}

// A Class 2 tee on a riser between anchors at 10 and 30, 120 in apart,
// its branch level from 20 to a weight of 500 lb 40 in away along azimuth
// `a` in the XZ plane; the cases combined from terms of their own: static
// seismic and a flat 0.3 g spectrum alike in X and Z (both by the root of
// the squares), a force spectrum, a harmonic and a time history driven
// upright at the branch's end. Turned about the vertical the system is
// one, and so is its run moment. At a = 0 and 90 degrees the riser's own
// axes (y = -X, z = Z) lie along the tee's, so its envelopes are the
// tee's; at 37 degrees they lie between them, and envelopes turned into
// the tee's axes after the combination came to as much as |cos a| + |sin a|
// = 1.4 times the moment about one axis. Under BS 806 too, its modes
// summed absolutely: the run's stresses at the tee, a branch connection of
// its own (type 1, in the tee's plane) or a tee of another type, whose
// pipe formula weighs the bending's resultant (the size each term's own
// came to, which the components summed in the riser's axes made 2,447 psi
// at 37 degrees against 2,028 at 0).
TEST_F(BranchConnectionTableTest, ATeeOnARiserHasOneRunMomentInEveryCombinedCaseWhateverItsPlanOrientation) {
  using namespace analysis_testing;
  const std::vector<int> cases = {1, 12, 30, 31, 35, 36, 37};
  const std::vector<int> combined = {12, 31, 35, 36, 37};
  struct Setting {
    int code, tee, modeSum;
  };
  for (const Setting setting : {Setting{10, 1, kSumSrss}, Setting{12, 1, kSumAbsolute}, Setting{12, 4, kSumAbsolute}}) {
    SCOPED_TRACE("code " + std::to_string(setting.code) + ", tee " + std::to_string(setting.tee));
    std::vector<int> plainTypes;
    std::vector<BranchConCaseStresses> plain;
    std::map<std::string, double> plainBs806;
    for (const double degrees : {0.0, 37.0, 90.0}) {
      SCOPED_TRACE(degrees);
      Model& model = StartLine(setting.code, kDensity, 150.0);
      PutItem(model, PipeRow(model, 10, ElementType::From, 0.0f), DataType::Anchor);
      const int tee = PipeRow(model, 20, ElementType::Pipe, 0.0f, 60.0f);
      PutItem(model, tee, DataType::BranchSif);
      static_cast<BranchSif&>(*model.row(tee).item).type = setting.tee;
      PutItem(model, PipeRow(model, 30, ElementType::Pipe, 0.0f, 60.0f), DataType::Anchor);
      PipeRow(model, 20, ElementType::From, 0.0f);
      const double a = degrees * kPi / 180.0;
      PipeRow(model, 25, ElementType::Pipe, static_cast<float>(40.0 * std::cos(a)), 0.0f,
              static_cast<float>(40.0 * std::sin(a)));
      static_cast<ConcentratedMass&>(*model.row(ItemRow(model, 25, DataType::ConcentratedMass)).item).weight = 500.0f;
      AddTimeHistoryLoads(model, cases, true);
      MoveDynamicLoads(model, 25);
      for (int row = 1; row <= model.rowCount; ++row)
        if (auto* load = dynamic_cast<ForceSpectrumLoad*>(model.row(row).item.get())) load->Direction = 2;
      model.seismic = {{0.3f, 0.0f, 0.3f}, kSeismicSrss};
      SetLastSpectrum(model.spectra, {"FLAT", 0, 0, 0, kOrdinateG, {{0.1f, 115.92f}, {100.0f, 115.92f}}});
      SetDirectionSpectrum(model.spectrumLoad, 0, "FLAT", 1.0f);
      SetDirectionSpectrum(model.spectrumLoad, 2, "FLAT", 1.0f);
      model.spectrumLoad.modeSum = setting.modeSum;
      model.options.IncludeMissingMass = 0;
      Finish(model, cases);
      if (setting.code == 12) {
        OpenChoosing("&Code compliance");
        ASSERT_TRUE(InResultsMode());
        std::map<std::string, double> got;
        for (const int type : combined) {
          g_ResultCase = ResultCaseOfType(type);
          for (const auto& [from, to] : {std::pair{10, 20}, std::pair{30, 20}}) {
            const int element = TheCodeStresses().Record(RecordBetweenIds(from, to)).element;
            const AnalysisElement& e = TheCodeStresses().cm->Element(element);
            const int end = TheModel().nodes[e.node1].id == 20 ? 0 : 1;
            std::array<Bs806EndStress, 2> s;
            ASSERT_TRUE(CurrentCaseBs806Stresses(element, s));
            const Bs806EndStress& at = s[static_cast<std::size_t>(end)];
            const std::string key = std::to_string(type) + " from " + std::to_string(from);
            got[key + " moment"] = std::hypot(at.Ma, at.Mb);
            got[key + " stress"] = at.S;
          }
        }
        if (plainBs806.empty()) plainBs806 = got;
        for (const auto& [key, value] : plainBs806) {
          EXPECT_GT(value, 1.0) << key;
          EXPECT_TRUE(Within(got[key], value, 1e-4)) << key;
        }
        LeaveResultsMode();
        continue;
      }
      OpenChoosing("&Branch conn stresses");
      ASSERT_TRUE(InResultsMode());
      const BranchConnectionStresses& branches = TheCodeStresses().branches;
      ASSERT_EQ(branches.records.size(), 1u);
      const std::vector<BranchConCaseStresses>& got = branches.records[0].cases;
      ASSERT_EQ(branches.caseTypes.size(), 6u);  // the sustained case and the five combined ones
      ASSERT_EQ(got.size(), 6u);
      if (plain.empty()) {
        plain = got;
        plainTypes = branches.caseTypes;
      }
      ASSERT_EQ(branches.caseTypes, plainTypes);
      for (std::size_t k = 1; k < got.size(); ++k) {
        SCOPED_TRACE(branches.caseTypes[k]);
        // Each adds the sustained run moment, which no case here has apart
        // from the weight: what the case adds is compared.
        EXPECT_GT(got[k].runMoment - got[0].runMoment, 1.0f);
        EXPECT_TRUE(Within(got[k].runMoment - got[0].runMoment, plain[k].runMoment - plain[0].runMoment, 1e-4));
        EXPECT_TRUE(Within(got[k].branchMoment, plain[k].branchMoment, 1e-4));
      }
      LeaveResultsMode();
    }
  }
}

// The static seismic case takes each direction's moments at a tee from
// the element ends, turned into the tee's plane: the Class 2 tee at mid
// height of a weightless riser between anchors at 10 and 30, 120 in
// apart, its level branch 40 in to a weight of 500 lb, 0.3 g along Z
// only. By statics the branch carries 150 lb x 40 in = 6,000 in-lb at the
// tee; the run shares the branch's 6,000 in-lb torque and the 150 lb across
// it alike above and below, 3,000 in-lb of torsion and 150 x 120 / 8 =
// 2,250 in-lb of bending each, |(3,000, 2,250)| = 3,750 in-lb.
TEST_F(BranchConnectionTableTest, AStaticSeismicCaseAtARiserTeeGivesTheMomentsOfStatics) {
  using namespace analysis_testing;
  Model& model = StartLine(10, 0.0, 0.0);
  PutItem(model, PipeRow(model, 10, ElementType::From, 0.0f), DataType::Anchor);
  const int tee = PipeRow(model, 20, ElementType::Pipe, 0.0f, 60.0f);
  PutItem(model, tee, DataType::BranchSif);
  static_cast<BranchSif&>(*model.row(tee).item).type = 1;
  PutItem(model, PipeRow(model, 30, ElementType::Pipe, 0.0f, 60.0f), DataType::Anchor);
  PipeRow(model, 20, ElementType::From, 0.0f);
  PipeRow(model, 25, ElementType::Pipe, 40.0f);
  MakeModel(model);
  static_cast<ConcentratedMass&>(*model.row(ItemRow(model, 25, DataType::ConcentratedMass)).item).weight = 500.0f;
  model.seismic = {{0.0f, 0.0f, 0.3f}, kSeismicSrss};
  Finish(model, {1, 12});
  OpenChoosing("&Branch conn stresses");
  ASSERT_TRUE(InResultsMode());
  const BranchConnectionStresses& branches = TheCodeStresses().branches;
  ASSERT_EQ(branches.records.size(), 1u);
  ASSERT_EQ(branches.caseTypes, (std::vector<int>{1, 12}));
  const std::vector<BranchConCaseStresses>& got = branches.records[0].cases;
  ASSERT_EQ(got.size(), 2u);
  // The seismic case adds the sustained moments: what it adds is compared.
  EXPECT_TRUE(Within(got[1].branchMoment - got[0].branchMoment, 6000.0, 1e-4)) << got[1].branchMoment;
  EXPECT_TRUE(Within(got[1].runMoment - got[0].runMoment, 3750.0, 1e-4)) << got[1].runMoment;
  LeaveResultsMode();
}

}  // namespace
