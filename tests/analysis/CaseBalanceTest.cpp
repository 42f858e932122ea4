// The analysis weighs the support loads of every solved static case against
// the loads on the model, and names after the run a case they do not
// balance: a cantilever of 300 in of the 4.5 in pipe under its weight,
// propped at its tip by a restraint along Y whose loads, as a recovery
// that loses a load would, report nothing. The case is named with what it
// lost, the prop's 3wL/8 and its moment about the anchor, 3wL²/8; the same
// prop reporting its load balances, and leaves no word.
#include <gtest/gtest.h>

#include <memory>

#include "analysis/AnalysisTesting.h"
#include "analysis/CaseBalance.h"
#include "model/MakeModel.h"
#include "services/LoadCaseTypes.h"
#include "services/NameTables.h"
#include "services/TempFiles.h"
#include "supports/Restraint.h"

namespace {

using namespace analysis_testing;

// A restraint that holds as one does and reports no load.
class SilentRestraint : public Restraint {
 public:
  void ComputeSupportLoads(int /*rowNumber*/) override { KeepAndWriteSupportLoads({}); }
};

class CaseBalanceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::filesystem::remove(ResultsPathOf(path_));
    InitEmptyModel(TheModel(), AnalysisOptions());
  }
  // From 10 (anchor), pipe to 20 (+300 in X) with a restraint along Y.
  void Cantilever(bool silent) {
    Model& model = TheModel();
    StartModel(model, 70.0, kDensity, path_);
    PipeRow(model, 10, ElementType::From, 0.0f);
    PutItem(model, 1, DataType::Anchor);
    PipeRow(model, 20, ElementType::Pipe, 300.0f);
    PutItem(model, 2, DataType::Restraint);
    if (silent) model.row(2).item = std::make_unique<SilentRestraint>();
    static_cast<Restraint&>(*model.row(2).item).restrainY = 1;
    MakeModel(model);
    SetCases(model, {1});
  }
  std::string path_ = TempFolder() + "/case-balance.mod";
};

TEST_F(CaseBalanceTest, ACaseWhoseSupportsDoNotReportWhatTheyHoldIsNamed) {
  Cantilever(false);
  RunAnalysis(TheModel(), SilentProgress());
  EXPECT_TRUE(UnbalancedCases().empty());
  EXPECT_EQ(UnbalancedWarning(), "");

  Cantilever(true);
  RunAnalysis(TheModel(), SilentProgress());
  const double L = 300.0, w = kDensity * Pipe4().A, prop = 3.0 * w * L / 8.0;
  ASSERT_EQ(UnbalancedCases().size(), 1u);
  const UnbalancedCase& named = UnbalancedCases()[0];
  EXPECT_EQ(named.type, kCaseIdSustained);
  EXPECT_TRUE(Within(named.force, prop, 0.01));
  EXPECT_TRUE(Within(named.moment, prop * L, 0.01));
  const std::string warning = UnbalancedWarning();
  EXPECT_TRUE(warning.starts_with("The support loads of these load cases do not balance the loads on the model; "
                                  "their results were written, but a result that does not balance is no answer to "
                                  "trust:\n" +
                                  std::string(LoadCaseTitle(kCaseIdSustained)) + ": "))
      << warning;
  EXPECT_TRUE(warning.ends_with(" out of balance")) << warning;
  // The next run starts with no case named.
  Cantilever(false);
  RunAnalysis(TheModel(), SilentProgress());
  EXPECT_TRUE(UnbalancedCases().empty());
}

}  // namespace
