// What is free to move is refused, naming a node and direction, and what
// is held is analysed, against hand statics and a frame solution:
// - a 6 in line whose anchors hold only X (TRAK(10000,0,0)), a slip joint
//   between, is free across: refused; held across by its anchors it is a
//   fixed-ended beam of two equal halves, each anchor carrying half the
//   weight, the joint's free spring inside it leaning on nothing;
// - a hinge without stiffness followed by 240 in of pipe held only in X
//   and Z turns freely under the pipe's weight: refused at the hinge, about
//   its axis; held in Y too, the pipe beyond is a simply supported span
//   whose far support carries half its weight;
// - a 1/4 x 0.035 in tube hanging 150 or 300 in from an anchored 48 in
//   header, in one piece or thirty, ending in a 0.5 in rigid element pushed
//   sideways at its tip, bends as a cantilever with a rigid arm (the
//   header, 1e10 times stiffer, holds its top fixed to 1e-9).
#include <gtest/gtest.h>

#include <sstream>

#include "AnalysisTesting.h"
#include "BatchAnalysis.h"
#include "files/BatchImport.h"
#include "model/Nodes.h"
#include "services/TempFiles.h"
#include "services/Units.h"

namespace {

using namespace analysis_testing;

constexpr double kSteelE = 29.5e6, kDensitySteel = 0.283;
const char* const kHead =
    "OPTIONS\nIN,B311\nMATERIAL\nCS1,0.283,0.3,1.0,1.0,CS,Carbon steel\nCS1,70,29.5E6,6.07E-6,17100,35000\n"
    "CS1,400,27.7E6,6.82E-6,17100,35000\nPIPE\nS6,6.625,0.28,0,0\nS48,48,0.5,0,0\nST,0.25,0.035,0,0\n"
    "LOADS\nL1,70,0,0\nLAYOUT\n";

double TubeArea(double od, double wall) { return kPi / 4.0 * (od * od - (od - 2 * wall) * (od - 2 * wall)); }
double TubeInertia(double od, double wall) { return kPi / 64.0 * (std::pow(od, 4) - std::pow(od - 2 * wall, 4)); }

class FreeToMoveTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::filesystem::remove(ResultsPathOf(path_));
    InitEmptyModel(TheModel(), AnalysisOptions());
  }
  // The batch file's model, analysed; its results, or the message that refused it.
  RunResults Run(const std::string& layout, std::string& refusal) {
    return AnalyseBatchText(std::string("Free to move\n") + kHead + layout, path_, refusal);
  }
  static std::array<float, 6> At(const Model& model, const CaseBlock& block, NodeId node) {
    return block.nodes.at(static_cast<std::size_t>(FindNodeIndex(model.nodes, node)));
  }
  static int RowAt(const Model& model, NodeId node) {
    int found = 0;
    for (int row = 1; row <= model.rowCount; ++row)
      if (model.row(row).node == node && model.row(row).item) found = row;
    return found;
  }
  std::string path_ = TempFolder() + "/free-to-move.mod";
};

TEST_F(FreeToMoveTest, ALineOrAPipeBeyondAHingeFreeToMoveIsRefusedAndHeldIsAnalysed) {
  const double w = kDensitySteel * TubeArea(6.625, 0.28);
  std::string refusal;
  const std::string line = "F10,MCS1,PS6,CL=L1\nL10,KA,CTRAK(10000,%)\nT20,X-120\nT30,JS,X-1\nT40,X-120\n"
                           "L40,KA,CTRAK(10000,%)\n";
  const auto with = [](std::string text, const std::string& across) {
    for (std::size_t at; (at = text.find('%')) != std::string::npos;) text.replace(at, 1, across);
    return text;
  };
  Run(with(line, "0,0"), refusal);
  EXPECT_TRUE(refusal.starts_with("Stiffness matrix is not positive definite\nAt node ")) << refusal;
  EXPECT_TRUE(refusal.ends_with(", Direction = Y") || refusal.ends_with(", Direction = Z")) << refusal;
  RunResults run = Run(with(line, "RIGID,RIGID"), refusal);
  ASSERT_EQ(refusal, "");
  const Model& model = TheModel();
  for (const NodeId anchor : {10, 40})
    EXPECT_TRUE(Within(std::fabs(SupportValues(run, run.cases.at(0), RowAt(model, anchor)).at(1)), w * 120.0, 1e-4));
  TearDown();

  const std::string hinge = "F10,KA,MCS1,PS6,CL=L1\nT20,X-120\nT30,KH,CHS=0,DV(0,0,1)\nT40,X-120\nT50,X-120,CFIXD(1,%,1)\n";
  Run(with(hinge, "0"), refusal);
  EXPECT_EQ(refusal, "Stiffness matrix is not positive definite\nAt node 30, Direction = ZZ");
  run = Run(with(hinge, "1"), refusal);
  ASSERT_EQ(refusal, "");
  EXPECT_TRUE(Within(std::fabs(SupportValues(run, run.cases.at(0), RowAt(model, 50)).at(1)), w * 120.0, 1e-4));
}

TEST_F(FreeToMoveTest, ASmallTubeWithARigidTipAgreesWithAFrameSolution) {
  const double P = 1.0e-3, a = 0.5, EI = kSteelE * TubeInertia(0.25, 0.035);
  for (const auto& [L, pieces] : {std::pair{150.0, 1}, std::pair{300.0, 1}, std::pair{300.0, 30}}) {
    SCOPED_TRACE(L * 100 + pieces);
    std::ostringstream layout;
    layout << "F10,KA,MCS1,PS48,CL=L1\nT20,X-24\nT30,X-24,KA\nL20,PST\n";
    for (int piece = 1; piece < pieces; ++piece) layout << "T" << 1000 + piece << ",Y-" << L / pieces << "\n";
    layout << "T100,Y-" << L / pieces << "\nT110,JR,Y-" << a << ",CFOR(" << P << ",0,0)\n";
    std::string refusal;
    const RunResults run = Run(layout.str(), refusal);
    ASSERT_EQ(refusal, "");
    // The tube's end takes the shear P and the moment P a; the arm turns
    // with the end.
    const double tip = P / EI * (L * L * L / 3.0 + a * L * L + a * a * L);
    EXPECT_TRUE(Within(At(TheModel(), run.cases.at(0), 110)[0], tip, 1e-4));
    TearDown();
  }
}

}  // namespace
