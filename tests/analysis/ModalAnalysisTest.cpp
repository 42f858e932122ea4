// The modal case through the analysis driver against beam theory: a pipe
// pinned at both ends (Euler-Bernoulli f_n = n²π/(2L²)·√(EI/m)), a cantilever
// with a tip weight (the root of its frequency equation found here by
// bisection), the cut at the cut-off frequency and at the number of modes,
// the participation factors of every mode of a short cantilever summing to
// the mass that moves in each direction, a limit stop that the operating case
// closed acting in the modal case, and the refusals before a run; one pipe
// with a tip weight at every mode count against a dense solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "analysis/AnalysisTesting.h"
#include "analysis/KernelTestModels.h"
#include "analysis/ModalStep.h"
#include "elements/BallJoint.h"
#include "elements/Bellows.h"
#include "elements/BranchSif.h"
#include "elements/ConcentratedMass.h"
#include "elements/ElasticElement.h"
#include "elements/HingeJoint.h"
#include "elements/SlipJoint.h"
#include "elements/TieRod.h"
#include "loads/Force.h"
#include "model/MakeModel.h"
#include "services/AppTesting.h"
#include "services/TempFiles.h"
#include "supports/Anchor.h"
#include "supports/GenericSupport.h"
#include "supports/Guide.h"
#include "supports/Hanger.h"
#include "supports/LimitStop.h"
#include "supports/Nozzle.h"
#include "supports/Restraint.h"
#include "supports/SkewedRestraint.h"

namespace {

using namespace analysis_testing;

constexpr double kSteelE = 27.9e6, kSteelDensity = 0.283, kG = 386.4;

class ModalAnalysisTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::filesystem::remove(ResultsPathOf(path_));
    InitEmptyModel(TheModel(), AnalysisOptions());
  }
  void Start(Model& model, double density = kSteelDensity) {
    StartModel(model, 70.0, density, path_);
    for (int t = 1; t <= 2; ++t) model.materials[1].temps[static_cast<std::size_t>(t)].values[1] = static_cast<float>(kSteelE);
  }
  std::string path_ = TempFolder() + "/modal-analysis.mod";
};

double MassPerLength() { return kSteelDensity * Pipe4().A / kG; }

double BeamSpeed() { return std::sqrt(kSteelE * Pipe4().I / MassPerLength()); }

// Anchors at 10 and at the far end hold the translations and the twist
// only; every node between is held against Z, so the Y bending modes come
// first.
void PinnedPipe(Model& model, int elements, double length) {
  PipeRow(model, 10, ElementType::From, 0.0f);
  PutItem(model, 1, DataType::Anchor);
  const auto step = static_cast<float>(length / elements);
  for (int e = 1; e <= elements; ++e) {
    const int row = PipeRow(model, 10 + 10 * e, ElementType::Pipe, step);
    PutItem(model, row, e == elements ? DataType::Anchor : DataType::Restraint);
    if (e != elements) static_cast<Restraint&>(*model.row(row).item).restrainZ = 1;
  }
  for (int row : {1, elements + 1}) {
    auto& anchor = static_cast<Anchor&>(*model.row(row).item);
    anchor.stiffness[4] = anchor.stiffness[5] = 0.0f;
  }
  MakeModel(model);
}

// Cantilever from an anchor at 10 along X, with a concentrated weight at
// its free end (0: none).
void Cantilever(Model& model, int elements, double length, double tipWeight) {
  PipeRow(model, 10, ElementType::From, 0.0f);
  PutItem(model, 1, DataType::Anchor);
  const auto step = static_cast<float>(length / elements);
  for (int e = 1; e <= elements; ++e) PipeRow(model, 10 + 10 * e, ElementType::Pipe, step);
  if (tipWeight != 0.0) {
    PutItem(model, elements + 1, DataType::ConcentratedMass);
    static_cast<ConcentratedMass&>(*model.row(elements + 1).item).weight = static_cast<float>(tipWeight);
  }
  MakeModel(model);
}

RunResults AnalyseModes(Model& model) {
  SetCases(model, {30});
  return AnalyseAndRead(model);
}

// The mode shape value of a node (index) and direction read from the file.
float ShapeValue(const Model& model, const RunResults& run, int mode, int nodeIndex, int direction) {
  BinaryFile file;
  EXPECT_TRUE(BinaryFileOpenRead(file, ResultsPathOf(model.path)));
  const std::int64_t at = run.contents.modal.shapes +
                          kNodeRecordBytes * (static_cast<std::int64_t>(mode - 1) * ResultNodeCount(model) + nodeIndex - 1) +
                          4 * direction;
  BinaryFileSeek(file, at);
  float value = 0.0f;
  BinaryFileReadFloat(file, value);
  return value;
}

TEST_F(ModalAnalysisTest, PinnedPipeGivesTheBeamFrequenciesAndHalfSineShapes) {
  Model& model = TheModel();
  Start(model);
  const double L = 480.0;
  PinnedPipe(model, 20, L);
  model.options.ModeCount = 3;
  model.options.CutOffFrequency = 100;
  const RunResults run = AnalyseModes(model);
  const ModalSummary& modal = run.contents.modal;
  ASSERT_TRUE(modal.present);
  ASSERT_EQ(modal.frequencies.size(), 3u);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const double expected = n * n * kPi / (2.0 * L * L) * BeamSpeed();
    EXPECT_TRUE(Within(modal.frequencies[static_cast<std::size_t>(n - 1)], expected, 5.0e-3));
    // Shear makes the element softer: never above the beam value.
    EXPECT_LT(modal.frequencies[static_cast<std::size_t>(n - 1)], expected);
  }
  // Mode 1 is a half sine in Y: the quarter point against midspan is sin 45°.
  const float quarter = ShapeValue(model, run, 1, FindNodeIndex(model.nodes, 60), 1);
  const float middle = ShapeValue(model, run, 1, FindNodeIndex(model.nodes, 110), 1);
  EXPECT_TRUE(Within(quarter / middle, std::sqrt(0.5), 5.0e-3));
  // M-normalised: Σ m·ΔL·φ² = 1 over the nodes; for a half sine on an
  // even grid that sum is m·L/2·φmax².
  EXPECT_TRUE(Within(std::fabs(middle), std::sqrt(2.0 / (MassPerLength() * L)), 5.0e-3));
  EXPECT_NEAR(ShapeValue(model, run, 1, FindNodeIndex(model.nodes, 110), 2), 0.0f, 1e-9);
  // Γy of the antisymmetric mode 2 vanishes; mode 1 carries 8/π² of the mass.
  EXPECT_NEAR(modal.participation[1][1] / modal.participation[0][1], 0.0, 1e-4);
  const double total = MassPerLength() * L;
  EXPECT_TRUE(Within(modal.totalMass, total, 1e-5));
  EXPECT_TRUE(Within(modal.participation[0][1] * modal.participation[0][1] / total, 8.0 / (kPi * kPi), 5e-3));
}

TEST_F(ModalAnalysisTest, CantileverWithATipWeightMatchesItsFrequencyEquation) {
  Model& model = TheModel();
  Start(model);
  const double L = 120.0, W = 500.0;
  Cantilever(model, 10, L, W);
  model.options.ModeCount = 2;
  const RunResults run = AnalyseModes(model);
  const double mu = W / (kG * MassPerLength() * L);
  auto f = [mu](double b) {
    return 1.0 + std::cos(b) * std::cosh(b) + mu * b * (std::cos(b) * std::sinh(b) - std::sin(b) * std::cosh(b));
  };
  double lo = 0.1, hi = 1.875;  // the root lies below the bare cantilever's
  ASSERT_LT(f(lo) * f(hi), 0.0);
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (f(lo) * f(mid) <= 0.0 ? hi : lo) = mid;
  }
  const double beta = 0.5 * (lo + hi);
  const double expected = beta * beta / (2.0 * kPi * L * L) * BeamSpeed();
  EXPECT_NEAR(expected, 2.554, 0.001);
  ASSERT_EQ(run.contents.modal.frequencies.size(), 2u);
  // Y and Z bending: one root twice.
  for (float frequency : run.contents.modal.frequencies) EXPECT_TRUE(Within(frequency, expected, 5.0e-3));
}

TEST_F(ModalAnalysisTest, TheCutOffKeepsTheFirstModeAboveItAndTheModeCountCuts) {
  Model& model = TheModel();
  Start(model);
  PinnedPipe(model, 20, 480.0);
  model.options.ModeCount = 20;
  model.options.CutOffFrequency = 10;
  RunResults run = AnalyseModes(model);
  ASSERT_EQ(run.contents.modal.frequencies.size(), 3u);
  EXPECT_LT(run.contents.modal.frequencies[1], 10.0f);
  EXPECT_NEAR(run.contents.modal.frequencies[2], 18.0, 0.1);
  model.options.ModeCount = 2;
  run = AnalyseModes(model);
  EXPECT_EQ(run.contents.modal.frequencies.size(), 2u);
  // The whole file is what the reader expects, to the byte.
  EXPECT_EQ(run.fileSize, run.contents.endOffset);
}

TEST_F(ModalAnalysisTest, EveryModeOfAShortCantileverCarriesTheWholeMass) {
  Model& model = TheModel();
  Start(model);
  Cantilever(model, 5, 100.0, 0.0);
  model.options.ModeCount = 100;
  model.options.CutOffFrequency = 2000000000;
  RunResults run;
  try {
    run = AnalyseModes(model);
  } catch (const std::string& message) {
    FAIL() << message;
  }
  const ModalSummary& modal = run.contents.modal;
  // Six nodes with three translations each, the anchored node's held by
  // the anchor: fifteen finite roots, which carry the whole mass that moves,
  // all but the anchored node's half of the first of five equal pipes.
  EXPECT_EQ(modal.frequencies.size(), 15u);
  for (int d = 0; d < 3; ++d) EXPECT_NEAR(modal.massSums[static_cast<std::size_t>(d)], 1.0 - 0.5 / 5.0, 1.0e-3) << d;
  for (std::size_t k = 1; k < modal.frequencies.size(); ++k) EXPECT_LE(modal.frequencies[k - 1], modal.frequencies[k]);
}

TEST_F(ModalAnalysisTest, KeptModeCountCutsAfterTheFirstModeAboveTheCutOff) {
  const double w = 2.0 * kPi;
  const std::vector<double> lambdas{w * w * 1.0, w * w * 4.0, w * w * 9.0, w * w * 16.0};
  EXPECT_EQ(KeptModeCount(lambdas, 2.5, 10), 3);
  EXPECT_EQ(KeptModeCount(lambdas, 0.5, 10), 1);
  EXPECT_EQ(KeptModeCount(lambdas, 100.0, 10), 4);
  EXPECT_EQ(KeptModeCount(lambdas, 100.0, 2), 2);
  EXPECT_EQ(KeptModeCount(lambdas, 3.0, 10), 4);  // 3 Hz is not above 3 Hz: 4 Hz is the first above
}

TEST_F(ModalAnalysisTest, KeptModeCountKeepsBothMembersOfARepeatedRoot) {
  const double w = 2.0 * kPi;
  const std::vector<double> lambdas{w * w * 1.0, w * w * 4.0, w * w * 4.0, w * w * 9.0};
  EXPECT_EQ(KeptModeCount(lambdas, 1.5, 10), 3);  // the first above the cut-off is one of two
  EXPECT_EQ(KeptModeCount(lambdas, 100.0, 2), 3);
  EXPECT_EQ(KeptModeCount(lambdas, 100.0, 1), 1);
}

// A +Y stop at midspan that the operating case closes halves the span:
// the lowest Y mode is the second of the whole pipe, 4·f1; with a gap wider
// than the sag it stays open and the pipe keeps f1.
TEST_F(ModalAnalysisTest, AStopClosedByTheOperatingCaseHoldsInTheModalCase) {
  for (const float gap : {0.0f, 5.0f}) {
    SCOPED_TRACE(gap);
    Model& model = TheModel();
    Start(model);
    const double L = 480.0;
    PinnedPipe(model, 20, L);
    PutItem(model, 11, DataType::LimitStop);
    auto& stop = static_cast<LimitStop&>(*model.row(11).item);
    stop.dirY = 1.0f;
    stop.lowerLimit = -gap;
    MakeModel(model);
    model.options.ModeCount = 1;
    SetCases(model, {8, 30});
    const RunResults run = AnalyseAndRead(model);
    const double f1 = kPi / (2.0 * L * L) * BeamSpeed();
    ASSERT_EQ(run.contents.modal.frequencies.size(), 1u);
    EXPECT_TRUE(Within(run.contents.modal.frequencies[0], gap == 0.0f ? 4.0 * f1 : f1, 5.0e-3));
    InitEmptyModel(model, AnalysisOptions());
  }
}

TEST_F(ModalAnalysisTest, DynamicCasesAreRefusedWithoutWhatTheyNeed) {
  Model& model = TheModel();
  Start(model);
  PinnedPipe(model, 4, 100.0);
  SetCases(model, {31, 30});
  try {
    RunAnalysis(model, SilentProgress());
    FAIL() << "ran";
  } catch (const std::string& message) {
    EXPECT_EQ(message, "The load case \"Response spectrum\" needs a \"Modal analysis\" case before it in the load cases.");
  }
  EXPECT_FALSE(std::filesystem::exists(ResultsPathOf(path_)));
  PutItem(model, 3, DataType::LimitStop);
  static_cast<LimitStop&>(*model.row(3).item).dirY = 1.0f;
  MakeModel(model);
  for (const auto& [code, message] :
       {std::pair{3, "Dynamic analysis with nonlinearities must have (W+P1+T1) analyzed."},
        std::pair{0, "Dynamic analysis with nonlinearities must have Static load case analyzed."}}) {
    model.options.PipingCode = code;
    // The static case after the modal case is too late: its support states
    // are what the modal case needs.
    SetCases(model, {30, code == 0 ? 32 : 8});
    try {
      RunAnalysis(model, SilentProgress());
      FAIL() << "ran";
    } catch (const std::string& thrown) {
      EXPECT_EQ(thrown, message);
    }
    EXPECT_FALSE(std::filesystem::exists(ResultsPathOf(path_)));
  }
}

TEST_F(ModalAnalysisTest, AMasslessModelIsRefused) {
  Model& model = TheModel();
  Start(model, 0.0);
  Cantilever(model, 3, 100.0, 0.0);
  SetCases(model, {30});
  try {
    RunAnalysis(model, SilentProgress());
    FAIL() << "ran";
  } catch (const std::string& message) {
    EXPECT_EQ(message, "This model has no mass.");
  }
  EXPECT_FALSE(std::filesystem::exists(ResultsPathOf(path_)));
}

// A density typed as 0 is stored as 1e-36: such a model has no mass either.
TEST_F(ModalAnalysisTest, AModelOfTheTypedZeroDensityIsRefused) {
  Model& model = TheModel();
  Start(model, 1.0e-36);
  Cantilever(model, 3, 100.0, 0.0);
  SetCases(model, {30});
  try {
    RunAnalysis(model, SilentProgress());
    FAIL() << "ran";
  } catch (const std::string& message) {
    EXPECT_EQ(message, "This model has no mass.");
  }
}

// One 4.5 x 0.237 pipe, 100 in from an anchor at 10 to a weight of 1000 lb
// at 20, in a window of the program, where a note would show. Its six
// translations carry mass, the anchored node's too, which the anchor holds:
// the pipe's roots near 2.42 Hz (Y and Z bending) and 92.85 Hz (axial) are
// its modes; the roots of the anchor's 1e12 springs near 466 kHz are none.
class ModalRootsTest : public AppFixture {
 protected:
  void TearDown() override {
    std::filesystem::remove(ResultsPathOf(path_));
    InitEmptyModel(TheModel(), AnalysisOptions());
    AppFixture::TearDown();
  }
  void Build(Model& model, double density = kDensity) {
    StartModel(model, 70.0, density, path_);
    PipeRow(model, 10, ElementType::From, 0.0f);
    PutItem(model, 1, DataType::Anchor);
    PipeRow(model, 20, ElementType::Pipe, static_cast<float>(kLength));
    PutItem(model, 2, DataType::ConcentratedMass);
    static_cast<ConcentratedMass&>(*model.row(2).item).weight = static_cast<float>(kTipWeight);
    MakeModel(model);
    SetCases(model, {30});
  }
  static constexpr double kLength = 100.0, kTipWeight = 1000.0;
  std::string path_ = TempFolder() + "/modal-roots.mod";
};

// The notice of a model with fewer modes than asked for.
std::string ModelHas(int modes, int asked) {
  return "The model has " + std::to_string(modes) +
         " modes, one for each freedom that carries mass and nothing holds rigidly, fewer than the number of modes (" +
         std::to_string(asked) + "):\nthe modal analysis kept all " + std::to_string(modes) + ".";
}

// The same pipe as twelve equations, dense: the element of a beam with
// shear deformation (Φ = 12·E·I·fs / L³, fs = L·k / (A·G), k the thick
// tube's shear form factor), 1.0e12 on the six equations of the anchored
// node, half the pipe's weight at each node and the tip weight at 20, over
// 386.4; K, M 0-based. Its roots of the anchor's springs (the three
// highest) are those of the 1e12 written for a rigid hold.
void PipeWithTipWeight(double L, double tipWeight, kerneltest::Dense& K, std::vector<double>& M) {
  const SectionValues s = Pipe4();
  const double EI = kE * s.I, fs = L * s.shear / (s.A * s.G), phi = 12.0 * EI * fs / (L * L * L);
  K = kerneltest::MakeDense(12);
  auto add = [&K](int i, int j, double v) {
    K[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] += v;
    if (i != j) K[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] += v;
  };
  auto pair = [&add](int i, int j, double v) {  // v at (i, i), (j, j); -v at (i, j)
    add(i, i, v), add(j, j, v), add(i, j, -v);
  };
  pair(0, 6, kE * s.A / L);
  pair(3, 9, s.G * 2.0 * s.I / L);
  const double a = 12.0 * EI / (L * L * L * (1.0 + phi)), b = 6.0 * EI / (L * L * (1.0 + phi));
  const double c = (4.0 + phi) * EI / (L * (1.0 + phi)), d = (2.0 - phi) * EI / (L * (1.0 + phi));
  // x-y plane: v (1, 7), θz (5, 11); x-z plane: w (2, 8), θy (4, 10).
  pair(1, 7, a), add(1, 5, b), add(1, 11, b), add(5, 7, -b), add(7, 11, -b), add(5, 5, c), add(11, 11, c), add(5, 11, d);
  pair(2, 8, a), add(2, 4, -b), add(2, 10, -b), add(4, 8, b), add(8, 10, b), add(4, 4, c), add(10, 10, c), add(4, 10, d);
  for (int i = 0; i < 6; ++i) add(i, i, 1.0e12);
  const double half = kDensity * s.A * L / 2.0;
  M.assign(12, 0.0);
  for (int i = 0; i < 3; ++i) {
    M[static_cast<std::size_t>(i)] = half / kG;
    M[static_cast<std::size_t>(i + 6)] = (half + tipWeight) / kG;
  }
}

// Every mode count from 1 to one past the six massed translations, with
// the cut-off below the axial root, between the pipe's roots and the
// anchor's, and above them all: the run ends without a fault and keeps the
// lowest roots up to the count, ending with the first above the cut-off;
// when the roots run out first, it says so and keeps them all. Each
// frequency equals the dense solution's.
TEST_F(ModalRootsTest, APipeWithATipWeightKeepsItsRootsAtEveryModeCount) {
  kerneltest::Dense K;
  std::vector<double> M;
  PipeWithTipWeight(kLength, kTipWeight, K, M);
  std::vector<double> hertz;
  for (double lambda : kerneltest::ReferenceEigenvalues(K, M)) hertz.push_back(std::sqrt(lambda) / (2.0 * kPi));
  ASSERT_EQ(hertz.size(), 6u);
  // The anchor's springs against the anchored node's mass, √(1e12 / m) /
  // 2π: no mode of the model, where the hold is rigid.
  EXPECT_TRUE(Within(hertz[3], std::sqrt(1.0e12 / M[0]) / (2.0 * kPi), 1.0e-4));
  hertz.resize(3);
  // The dense pipe against the hand numbers of the tip on a rigid anchor:
  // bending 1 / (L³/(3EI) + fs), axial EA / L, on (half the pipe + 1000 lb) / g.
  const SectionValues s = Pipe4();
  const double tip = (kDensity * s.A * kLength / 2.0 + kTipWeight) / kG;
  const double bending = 1.0 / (std::pow(kLength, 3) / (3.0 * kE * s.I) + kLength * s.shear / (s.A * s.G));
  EXPECT_TRUE(Within(hertz[0], std::sqrt(bending / tip) / (2.0 * kPi), 1.0e-5));
  EXPECT_TRUE(Within(hertz[1], hertz[0], 1.0e-9));
  EXPECT_TRUE(Within(hertz[2], std::sqrt(kE * s.A / kLength / tip) / (2.0 * kPi), 1.0e-5));
  for (const double cutOff : {33.0, 1.0e5, 1.0e7}) {
    for (int count = 1; count <= 4; ++count) {
      SCOPED_TRACE(testing::Message() << count << " modes, cut-off " << cutOff << " Hz");
      std::size_t expected = 0;
      bool above = false;
      while (expected < hertz.size() && static_cast<int>(expected) < count && !above) above = hertz[expected++] > cutOff;
      // The members of a repeated root go together.
      while (expected > 0 && expected < hertz.size() && Within(hertz[expected], hertz[expected - 1], 5.0e-7)) ++expected;
      const bool runOut = count > 3 && !above;
      Model& model = TheModel();
      Build(model);
      model.options.ModeCount = count;
      model.options.CutOffFrequency = static_cast<float>(cutOff);
      // The notice alone says that the roots ran out: no window waits.
      RunResults run;
      try {
        run = AnalyseAndRead(model);
      } catch (const std::string& message) {
        FAIL() << message;
      }
      platform::CheckModalScript();
      const std::vector<float>& frequencies = run.contents.modal.frequencies;
      ASSERT_EQ(frequencies.size(), expected);
      for (std::size_t k = 0; k < expected; ++k) EXPECT_TRUE(Within(frequencies[k], hertz[k], 1.0e-6)) << "mode " << k + 1;
      EXPECT_EQ(run.fileSize, run.contents.endOffset);
      if (runOut)
        EXPECT_EQ(ModeCountNotice(), ModelHas(3, count));
      else
        EXPECT_EQ(ModeCountNotice().find("The model has"), std::string::npos) << ModeCountNotice();
    }
  }
}

// The same pipe with its density typed as 0, stored as 1e-36: masses of
// that order at both nodes, whose roots would lie some 1e30 above the
// pipe's. The model has the three roots of the tip weight alone (the dense
// solution with the pipe massless), and a run asked for more keeps those
// three and says how many it kept.
TEST_F(ModalRootsTest, AWeightlessPipeWithATipWeightHasTheThreeRootsOfItsWeight) {
  kerneltest::Dense K;
  std::vector<double> M;
  PipeWithTipWeight(kLength, kTipWeight, K, M);
  M.assign(M.size(), 0.0);
  for (std::size_t i = 6; i < 9; ++i) M[i] = kTipWeight / kG;
  std::vector<double> hertz;
  for (double lambda : kerneltest::ReferenceEigenvalues(K, M)) hertz.push_back(std::sqrt(lambda) / (2.0 * kPi));
  ASSERT_EQ(hertz.size(), 3u);
  for (const int count : {4, 30}) {
    SCOPED_TRACE(count);
    Model& model = TheModel();
    Build(model, 1.0e-36);
    model.options.ModeCount = count;
    model.options.CutOffFrequency = 5000.0f;
    RunResults run;
    try {
      run = AnalyseAndRead(model);
    } catch (const std::string& message) {
      FAIL() << message;
    }
    platform::CheckModalScript();
    const std::vector<float>& frequencies = run.contents.modal.frequencies;
    ASSERT_EQ(frequencies.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(Within(frequencies[k], hertz[k], 1.0e-6)) << "mode " << k + 1;
    EXPECT_EQ(ModeCountNotice(), ModelHas(3, count));
  }
}

// What a rigid support holds does not move, so its mass has no mode: the
// roots of the 1e12 written for the hold, √(1e12 / m) / 2π, are none of
// the model's. On the weightless pipe: 500 lb on the anchor alone leaves no
// mass that moves (at 139,912 Hz a mode before); 200 lb beside the tip
// weight there leaves the tip weight's three roots (the dense solution,
// 221,220 Hz before); a rigid skewed restraint at the tip along (1, 1, 0)
// leaves the two roots of the tip held along it (the dense solution with
// its 1e12 spring, less the root of that spring).
TEST_F(ModalRootsTest, AMassARigidSupportHoldsHasNoMode) {
  const auto addRow = [](Model& model, NodeId node, DataType type) {
    const int row = PipeRow(model, node, ElementType::From, 0.0f);
    PutItem(model, row, type);
    return row;
  };
  {
    Model& model = TheModel();
    StartModel(model, 70.0, 1.0e-36, path_);
    PipeRow(model, 10, ElementType::From, 0.0f);
    PutItem(model, 1, DataType::Anchor);
    PipeRow(model, 20, ElementType::Pipe, static_cast<float>(kLength));
    const int row = addRow(model, 10, DataType::ConcentratedMass);
    static_cast<ConcentratedMass&>(*model.row(row).item).weight = 500.0f;
    MakeModel(model);
    SetCases(model, {30});
    model.options.CutOffFrequency = 1.0e7f;
    try {
      AnalyseAndRead(model);
      ADD_FAILURE() << "ran";
    } catch (const std::string& message) {
      EXPECT_EQ(message, "This model has no mass.");
    }
  }
  for (const bool skewed : {false, true}) {
    SCOPED_TRACE(skewed ? "skewed restraint at the tip" : "200 lb on the anchor");
    kerneltest::Dense K;
    std::vector<double> M;
    PipeWithTipWeight(kLength, kTipWeight, K, M);
    M.assign(M.size(), 0.0);
    for (std::size_t i = 6; i < 9; ++i) M[i] = kTipWeight / kG;
    if (skewed)
      for (std::size_t i = 6; i < 8; ++i)
        for (std::size_t j = 6; j < 8; ++j) K[i][j] += 0.5e12;
    std::vector<double> hertz;
    for (double lambda : kerneltest::ReferenceEigenvalues(K, M)) hertz.push_back(std::sqrt(lambda) / (2.0 * kPi));
    ASSERT_EQ(hertz.size(), 3u);
    if (skewed) {
      EXPECT_GT(hertz[2], 1.0e3);  // the spring's root
      hertz.resize(2);
    }
    Model& model = TheModel();
    Build(model, 1.0e-36);
    if (skewed) {
      auto& restraint = static_cast<SkewedRestraint&>(*model.row(addRow(model, 20, DataType::SkewedRestraint)).item);
      restraint.stiffness = 1.0e12f;
      restraint.dirX = restraint.dirY = 1.0f;
    } else {
      static_cast<ConcentratedMass&>(*model.row(addRow(model, 10, DataType::ConcentratedMass)).item).weight = 200.0f;
    }
    MakeModel(model);
    SetCases(model, {30});
    model.options.ModeCount = 30;
    model.options.CutOffFrequency = 1.0e7f;
    RunResults run;
    try {
      run = AnalyseAndRead(model);
    } catch (const std::string& message) {
      FAIL() << message;
    }
    const std::vector<float>& frequencies = run.contents.modal.frequencies;
    ASSERT_EQ(frequencies.size(), hertz.size());
    for (std::size_t k = 0; k < hertz.size(); ++k)
      EXPECT_TRUE(Within(frequencies[k], hertz[k], 1.0e-6)) << "mode " << k + 1;
    EXPECT_EQ(ModeCountNotice(), ModelHas(static_cast<int>(hertz.size()), 30));
  }
}

// The dense roots (Hz) of the weightless pipe with `tip` lb at its end.
std::vector<double> TipWeightHertz(double L, double tip) {
  kerneltest::Dense K;
  std::vector<double> M;
  PipeWithTipWeight(L, tip, K, M);
  M.assign(M.size(), 0.0);
  for (std::size_t i = 6; i < 9; ++i) M[i] = tip / kG;
  std::vector<double> hertz;
  for (double lambda : kerneltest::ReferenceEigenvalues(K, M)) hertz.push_back(std::sqrt(lambda) / (2.0 * kPi));
  return hertz;
}

// A rigid rate holds the movement it stands on, of a node against the
// ground or of one node against another, wherever the run keeps it in the
// matrix as the 1e12 written for it: the masses it holds have no mode
// there. Beside the weightless pipe with its 1000 lb tip weight, a weight
// held on the anchored node by a part's rigid rate leaves the tip's three
// roots (the dense solution): 500 lb at 50 on an elastic element soft
// along X beside one rigid every way (98,932 Hz a mode before), on a slip
// joint 10 in along Y beside a bellows rigid every way (13,922 Hz), on a
// tie rod rigid in tension 10 in along Z, the anchor at 50 free along it,
// the operating case pulling (98,932 Hz), on a slip joint along Z that the
// operating case leaves stuck, with friction in dynamics (13,922 Hz), on a
// rigid arm of 10 in along Y past a hinge (about Z) or a ball joint
// given rigid (9,869 Hz, twice for the ball). A second 1000 lb on the tip
// joined to it by the two elastic elements moves with it: the roots of
// 2000 lb. Two such pipes, the second from 50 in along Y, tips joined
// along Y by a skewed restraint between them: rigid, the link holds the
// tips' movement apart, not each tip, leaving the in-phase roots of one
// pipe (bending thrice, axial twice); of 6e11, not rigid, it adds the
// roots's ω² = ω_b² + 2k/m (108,375 Hz; held before). On a B31J tee (run
// anchored 100 in each side, 1000 lb at the tee) a bellows branch of 10 in
// rigid every way to 500 lb: the tee's springs at its end leave it rigid
// along its axis only, so of the six massed translations five move
// (171,356 Hz a sixth before). Supports at a 500 lb weight that a soft
// elastic element (1000 lb/in every way) holds to the anchor, each
// direction they leave free at 4.424 Hz = √(1000 · g / 500) / 2π: a
// generic support rigid along X and Y, coupled by 3e11 between them,
// holds both (117,058 Hz of the coupling before); a limit stop up along Y
// that the operating case closes, a user hanger of a rigid rate and a
// rigid guide hold what they stand on; a nozzle of 1000 lb/in along its
// axis holds the two directions across it, leaving √2 · 4.424 Hz.
TEST_F(ModalRootsTest, WhatARigidRateOfAPartOrALinkHoldsHasNoMode) {
  const std::vector<double> tip = TipWeightHertz(kLength, kTipWeight);
  ASSERT_EQ(tip.size(), 3u);
  // A data item at a node, on a row of its own.
  const auto item = [](Model& model, NodeId node, DataType type) -> DataItem& {
    const int row = PipeRow(model, node, ElementType::From, 0.0f);
    PutItem(model, row, type);
    return *model.row(row).item;
  };
  const auto weight = [&item](Model& model, NodeId node, double pounds) {
    static_cast<ConcentratedMass&>(item(model, node, DataType::ConcentratedMass)).weight = static_cast<float>(pounds);
  };
  // The operating case's force along Z.
  const auto push = [&item](Model& model, NodeId node, float fz) {
    auto& force = static_cast<NodalForce&>(item(model, node, DataType::Force));
    force.AddedTo = 2;
    force.FZ = fz;
  };
  const auto part = [](Model& model, NodeId from, NodeId to, ElementType type, float dy, float dz) -> ElementData& {
    PipeRow(model, from, ElementType::From, 0.0f);
    return *model.row(PipeRow(model, to, type, 0.0f, dy, dz)).element;
  };
  const auto elastic = [](ElementData& element, float kx) {
    auto& e = static_cast<ElasticElement&>(element);
    e.ky = e.kz = e.kxx = e.kyy = e.kzz = 1.0e12f;
    e.kx = kx;
    e.localX[0] = e.localY[1] = 1.0f;
  };
  const auto joint = [&](Model& model, ElementType type) {
    ElementData& element = part(model, 10, 15, type, 0.0f, 0.0f);
    if (auto* hinge = dynamic_cast<HingeJoint*>(&element)) {
      hinge->stiffness = 1.0e12f;
      hinge->axis[2] = 1.0f;
    } else {
      auto& ball = static_cast<BallJoint&>(element);
      ball.bendingStiffness = ball.torsionalStiffness = 1.0e12f;
    }
    PipeRow(model, 50, ElementType::Rigid, 0.0f, 10.0f);
    weight(model, 50, 500.0);
  };
  const auto link = [&](Model& model, float k) {
    PutItem(model, PipeRow(model, 40, ElementType::From, 0.0f, 50.0f), DataType::Anchor);
    PipeRow(model, 30, ElementType::Pipe, static_cast<float>(kLength));
    weight(model, 30, kTipWeight);
    auto& skewed = static_cast<SkewedRestraint&>(item(model, 30, DataType::SkewedRestraint));
    skewed.stiffness = k;
    skewed.dirY = 1.0f;
    skewed.connectedNode = 20;
  };
  // A 500 lb weight at 50 on the soft elastic element from the anchor,
  // and the support there.
  const auto held = [&](Model& model, DataType type) -> DataItem& {
    auto& e = static_cast<ElasticElement&>(part(model, 10, 50, ElementType::Elastic, 0.0f, 0.0f));
    e.kx = e.ky = e.kz = e.kxx = e.kyy = e.kzz = 1000.0f;
    e.localX[0] = e.localY[1] = 1.0f;
    weight(model, 50, 500.0);
    return item(model, 50, type);
  };
  const double soft = std::sqrt(1000.0 * kG / 500.0) / (2.0 * kPi);
  const std::vector<double> heldTwice{tip[0], tip[1], soft, tip[2]};
  const std::vector<double> heldOnce{tip[0], tip[1], soft, soft, tip[2]};
  struct Kind {
    const char* name;
    std::function<void(Model&)> add;
    std::vector<double> hertz;
    bool operating = false;
  };
  const double wb = 2.0 * kPi * tip[0], linkRate = 6.0e11;
  const std::vector<double> linked{tip[0], tip[0], tip[0], tip[2], tip[2]};
  std::vector<double> linkedSoftly = linked;
  linkedSoftly.push_back(std::sqrt(wb * wb + 2.0 * linkRate * kG / kTipWeight) / (2.0 * kPi));
  const std::vector<Kind> kinds{
      {"elastic elements",
       [&](Model& m) {
         elastic(part(m, 10, 50, ElementType::Elastic, 0.0f, 0.0f), 1000.0f);
         elastic(part(m, 10, 50, ElementType::Elastic, 0.0f, 0.0f), 1.0e12f);
         weight(m, 50, 500.0);
       },
       tip},
      {"slip joint and bellows",
       [&](Model& m) {
         part(m, 10, 50, ElementType::SlipJoint, 10.0f, 0.0f);
         auto& b = static_cast<Bellows&>(part(m, 10, 50, ElementType::Bellows, 10.0f, 0.0f));
         b.axialStiffness = b.bendingStiffness = b.torsionalStiffness = b.lateralStiffness = 1.0e12f;
         weight(m, 50, 500.0);
       },
       tip},
      {"tie rod",
       [&](Model& m) {
         static_cast<TieRod&>(part(m, 10, 50, ElementType::TieRod, 0.0f, 10.0f)).tensionStiffness = 1.0e12f;
         static_cast<Anchor&>(item(m, 50, DataType::Anchor)).stiffness[2] = 0.0f;
         weight(m, 50, 500.0);
         push(m, 50, 100.0f);
       },
       tip, true},
      {"stuck slip joint",
       [&](Model& m) {
         m.options.FrictionInDynamics = 1;
         static_cast<SlipJoint&>(part(m, 10, 50, ElementType::SlipJoint, 0.0f, 10.0f)).frictionForce = 100.0f;
         weight(m, 50, 500.0);
         push(m, 50, -50.0f);
       },
       tip, true},
      {"hinge", [&](Model& m) { joint(m, ElementType::HingeJoint); }, tip},
      {"ball joint", [&](Model& m) { joint(m, ElementType::BallJoint); }, tip},
      {"two weights",
       [&](Model& m) {
         elastic(part(m, 20, 30, ElementType::Elastic, 0.0f, 0.0f), 1000.0f);
         elastic(part(m, 20, 30, ElementType::Elastic, 0.0f, 0.0f), 1.0e12f);
         weight(m, 30, kTipWeight);
       },
       TipWeightHertz(kLength, 2.0 * kTipWeight)},
      {"rigid link", [&](Model& m) { link(m, 1.0e12f); }, linked},
      {"stiff link", [&](Model& m) { link(m, static_cast<float>(linkRate)); }, linkedSoftly},
      {"generic support",
       [&](Model& m) {
         auto& generic = static_cast<GenericSupport&>(held(m, DataType::GenericSupport));
         generic.terms.fill(0.0f);
         generic.terms[0] = generic.terms[6] = 1.0e12f;  // K11, K22
         generic.terms[1] = 3.0e11f;                     // K12
       },
       heldTwice},
      {"limit stop",
       [&](Model& m) {
         auto& stop = static_cast<LimitStop&>(held(m, DataType::LimitStop));
         stop.dirY = 1.0f;
         stop.lowerLimit = 0.0f;
       },
       heldOnce, true},
      {"user hanger",
       [&](Model& m) {
         auto& hanger = static_cast<Hanger&>(held(m, DataType::Hanger));
         hanger.kind = kUserHanger;
         hanger.springRate = 1.0e12f;
         hanger.load = 500.0f;
       },
       heldOnce},
      {"guide", [&](Model& m) { held(m, DataType::Guide); }, heldTwice},
      {"nozzle",
       [&](Model& m) {
         auto& nozzle = static_cast<Nozzle&>(held(m, DataType::Nozzle));
         nozzle.vesselAxis = {0.0f, 1.0f, 0.0f};
         nozzle.axialStiffness = 1000.0f;
         nozzle.circumferentialStiffness = nozzle.longitudinalStiffness = 1.0e6f;
       },
       {tip[0], tip[1], std::sqrt(2.0) * soft, tip[2]}},
  };
  const auto modes = [](Model& model, bool operating) {
    MakeModel(model);
    SetCases(model, operating ? std::vector<int>{8, 30} : std::vector<int>{30});
    model.options.ModeCount = 30;
    model.options.CutOffFrequency = 1.0e7f;
    try {
      return AnalyseAndRead(model).contents.modal.frequencies;
    } catch (const std::string& message) {
      ADD_FAILURE() << message;
      return std::vector<float>{};
    }
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    Model& model = TheModel();
    Build(model, 1.0e-36);
    kind.add(model);
    const std::vector<float> frequencies = modes(model, kind.operating);
    EXPECT_EQ(frequencies.size(), kind.hertz.size());
    for (std::size_t k = 0; k < std::min(frequencies.size(), kind.hertz.size()); ++k)
      EXPECT_TRUE(Within(frequencies[k], kind.hertz[k], 1.0e-6)) << "mode " << k + 1;
    EXPECT_EQ(ModeCountNotice(), ModelHas(static_cast<int>(kind.hertz.size()), 30));
  }
  Model& model = TheModel();
  StartModel(model, 70.0, 1.0e-36, path_);
  model.options.UseB31J = 1;
  PutItem(model, PipeRow(model, 10, ElementType::From, 0.0f), DataType::Anchor);
  PipeRow(model, 30, ElementType::Pipe, static_cast<float>(kLength));
  PutItem(model, PipeRow(model, 50, ElementType::Pipe, static_cast<float>(kLength)), DataType::Anchor);
  static_cast<BranchSif&>(item(model, 30, DataType::BranchSif)).type = 1;
  weight(model, 30, kTipWeight);
  auto& bellows = static_cast<Bellows&>(part(model, 30, 310, ElementType::Bellows, 0.0f, 10.0f));
  bellows.axialStiffness = bellows.bendingStiffness = bellows.torsionalStiffness = bellows.lateralStiffness = 1.0e12f;
  weight(model, 310, 500.0);
  EXPECT_EQ(modes(model, false).size(), 5u);
  EXPECT_EQ(ModeCountNotice(), ModelHas(5, 30));
}

// The eigenvalues of a symmetric 3 x 3, ascending (the trigonometric
// solution of its characteristic cubic).
std::array<double, 3> SymmetricEigenvalues3(const std::array<std::array<double, 3>, 3>& a) {
  const double q = (a[0][0] + a[1][1] + a[2][2]) / 3.0;
  const double p1 = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
  const double p2 = std::pow(a[0][0] - q, 2) + std::pow(a[1][1] - q, 2) + std::pow(a[2][2] - q, 2) + 2.0 * p1;
  const double p = std::sqrt(p2 / 6.0);
  std::array<std::array<double, 3>, 3> b{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) b[i][j] = (a[i][j] - (i == j ? q : 0.0)) / p;
  const double det = b[0][0] * (b[1][1] * b[2][2] - b[1][2] * b[2][1]) - b[0][1] * (b[1][0] * b[2][2] - b[1][2] * b[2][0]) +
                     b[0][2] * (b[1][0] * b[2][1] - b[1][1] * b[2][0]);
  const double phi = std::acos(std::clamp(det / 2.0, -1.0, 1.0)) / 3.0;
  const double largest = q + 2.0 * p * std::cos(phi), smallest = q + 2.0 * p * std::cos(phi + 2.0 * kPi / 3.0);
  return {smallest, 3.0 * q - largest - smallest, largest};
}

// A weightless pipe (its density typed as 0) of 100 in along X from the
// anchor, then rigid arms of 10 in along X and along Y to a weight of
// 1000 lb: the arms carry the weight's inertia onto the pipe's end. The
// frame solution: the tip's flexibility F = A·C·Aᵀ, C the pipe end's 6 x 6
// flexibility (axial, torsion, bending with shear deformation), A = [I,
// −[r]×] with r = (10, 10, 0) the arms' reach; each root 1 / √(m·μ) of an
// eigenvalue μ of F: 2.11827, 2.12962 and 31.3342 Hz.
TEST_F(ModalRootsTest, AWeightlessPipeWithRigidArmsToItsTipWeightHasTheFrameSolutionsRoots) {
  const SectionValues s = Pipe4();
  const double L = kLength, EI = kE * s.I, fs = L * s.shear / (s.A * s.G);
  double C[6][6] = {};
  C[0][0] = L / (kE * s.A);
  C[3][3] = L / (s.G * 2.0 * s.I);
  C[1][1] = C[2][2] = L * L * L / (3.0 * EI) + fs;
  C[1][5] = C[5][1] = L * L / (2.0 * EI);
  C[2][4] = C[4][2] = -L * L / (2.0 * EI);
  C[4][4] = C[5][5] = L / EI;
  const double r[3] = {10.0, 10.0, 0.0};
  // A: u_tip = u + θ × r.
  const double cross[3][3] = {{0.0, -r[2], r[1]}, {r[2], 0.0, -r[0]}, {-r[1], r[0], 0.0}};
  double Am[3][6] = {};
  for (int i = 0; i < 3; ++i) {
    Am[i][i] = 1.0;
    for (int j = 0; j < 3; ++j) Am[i][3 + j] = -cross[i][j];
  }
  std::array<std::array<double, 3>, 3> F{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 6; ++k)
        for (int l = 0; l < 6; ++l) F[i][j] += Am[i][k] * C[k][l] * Am[j][l];
  const std::array<double, 3> mu = SymmetricEigenvalues3(F);
  const double m = kTipWeight / kG;
  std::vector<double> hertz;
  for (int k = 2; k >= 0; --k) hertz.push_back(1.0 / (2.0 * kPi * std::sqrt(m * mu[static_cast<std::size_t>(k)])));
  EXPECT_NEAR(hertz[0], 2.11827, 1.0e-5);
  EXPECT_NEAR(hertz[1], 2.12962, 1.0e-5);
  EXPECT_NEAR(hertz[2], 31.3342, 1.0e-4);
  Model& model = TheModel();
  StartModel(model, 70.0, 0.0, path_);
  PipeRow(model, 10, ElementType::From, 0.0f);
  PutItem(model, 1, DataType::Anchor);
  PipeRow(model, 20, ElementType::Pipe, static_cast<float>(kLength));
  PipeRow(model, 30, ElementType::Rigid, static_cast<float>(r[0]));
  PipeRow(model, 40, ElementType::Rigid, 0.0f, static_cast<float>(r[1]));
  PutItem(model, 4, DataType::ConcentratedMass);
  static_cast<ConcentratedMass&>(*model.row(4).item).weight = static_cast<float>(kTipWeight);
  MakeModel(model);
  SetCases(model, {30});
  model.options.ModeCount = 3;
  model.options.CutOffFrequency = 1000.0f;
  RunResults run;
  try {
    run = AnalyseAndRead(model);
  } catch (const std::string& message) {
    FAIL() << message;
  }
  const std::vector<float>& frequencies = run.contents.modal.frequencies;
  ASSERT_EQ(frequencies.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(Within(frequencies[k], hertz[k], 1.0e-5)) << "mode " << k + 1;
}

}  // namespace
