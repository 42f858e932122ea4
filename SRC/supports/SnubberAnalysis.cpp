// The snubber in the analysis (see Snubber.h): a spring along its unit
// direction that exists only in the seismic and dynamic cases; in every
// other case it adds nothing and reports 0. A case that holds the weight
// and thermal loads with the seismic ones is first solved without the
// seismic part and the snubbers; there the snubber takes its rest position,
// a spring whose free length ends where that part left the pipe, so that
// it holds only what the seismic part adds.
#include "kindbase/LoadCaseKinds.h"
#include "model/Model.h"
#include "services/LoadCaseTypes.h"
#include "services/NumberFormat.h"
#include "supports/Snubber.h"

bool SnubberStiffnessCase(int caseType) {
  switch (caseType) {
    case kCaseIdStaticSeismic:
    case kCaseIdXAcceleration:
    case kCaseIdYAcceleration:
    case kCaseIdZAcceleration:
    case kCaseIdModal:
    case kCaseIdStaticAnalysis:
    case kCaseIdSeismicDisplacement:
    case kCaseIdMissingMass: return true;
    default: return false;
  }
}

bool SnubberLoadCase(int caseType) {
  switch (caseType) {
    case kCaseIdStaticSeismic:
    case kCaseIdXAcceleration:
    case kCaseIdYAcceleration:
    case kCaseIdZAcceleration:
    case kCaseIdResponseSpectrum:
    case kCaseIdStaticAnalysis:
    case kCaseIdSeismicDisplacement:
    case kCaseIdTimeHistory:
    case kCaseIdHarmonic:
    case kCaseIdForceSpectrum: return true;
    default: return false;
  }
}

void Snubber::PrepareForRun(int rowNumber) {
  analysisDirection = UnitDirection(dirX, dirY, dirZ);
  restPosition = 0.0;
  // A batch file can give one without any direction: it would hold nothing.
  if (Length3(analysisDirection) < 0.5) {
    const Model& model = TheModel();
    throw CFormat("Unable to find direction for snubber at node %s",
                  SupportNodeText(model, model.row(rowNumber).endNode).c_str());
  }
}

namespace {

// The movement the snubber holds is measured from its rest position only in
// the case that carries the sustained loads besides the seismic ones.
double RestOfCase(const Snubber& snubber) { return CaseHasSustainedLoads() ? snubber.restPosition : 0.0; }

}  // namespace

void Snubber::AddStiffness(int rowNumber) {
  const Model& model = TheModel();
  const int node = model.row(rowNumber).endNode;
  if (!SnubberStiffnessCase(CurrentCaseType()) || CaseSeismicPartWithheld() || !SupportNodeHasEquations(model, node))
    return;
  AddSpringBlock(model, node, 0, DyadicBlock(analysisDirection, stiffness), 0);
  const double f = stiffness * RestOfCase(*this);
  const Direction3& n = analysisDirection;
  if (f != 0.0) AddSpringLoad(model, node, 0, {f * n[0], f * n[1], f * n[2]});
}

void Snubber::ComputeSupportLoads(int rowNumber) {
  const Model& model = TheModel();
  const int node = model.row(rowNumber).endNode;
  std::array<float, 1> loads{};
  if (SnubberLoadCase(CurrentCaseType()) && SupportNodeHasEquations(model, node))
    loads[0] = static_cast<float>(
        stiffness * (Dot3(analysisDirection, RelativeSolved(model, node, 0, 0)) - RestOfCase(*this)));
  KeepAndWriteSupportLoads(loads);
}

bool ModelHasSnubbers(const Model& model) {
  for (int row = 1; row <= model.rowCount; ++row)
    if (model.row(row).dataType == DataType::Snubber) return true;
  return false;
}

void KeepSnubberRestPositions(Model& model) {
  for (int row = 1; row <= model.rowCount; ++row) {
    auto* snubber = dynamic_cast<Snubber*>(model.row(row).item.get());
    if (snubber == nullptr) continue;
    const int node = model.row(row).endNode;
    snubber->restPosition = SupportNodeHasEquations(model, node)
                                ? Dot3(snubber->analysisDirection, RelativeSolved(model, node, 0, 0))
                                : 0.0;
  }
}

ReportedSupportLoad Snubber::LastReported(int /*rowNumber*/) const {
  ReportedSupportLoad reported;
  AddAlong(analysisDirection, reportedLoads[0], reported.load.data());
  reported.stiffest = stiffness;
  reported.values = 1;
  return reported;
}
