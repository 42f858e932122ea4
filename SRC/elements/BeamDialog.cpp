// BEAM_DIALOG1 on the element kinds' dialog protocol; see BeamDialog.h.
#include "elements/BeamDialog.h"

#include <array>
#include <cmath>
#include <string>

#include "elements/BeamElement.h"
#include "kindbase/KindDialog.h"
#include "model/Model.h"
#include "model/Nodes.h"
#include "model/RowOperations.h"
#include "platform/Dialog.h"
#include "platform/Window.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ShownNumbers.h"
#include "services/Units.h"

namespace {

// Control ids: the beta edit and its unit label, the first of kBeamReleaseCount consecutive
// release boxes, and the first of nine axis readouts placed at 1302 + 3 * axis + component.
constexpr int kBeta = 1301, kBetaUnit = 1601, kFirstRelease = 1101, kFirstAxis = 1302;
constexpr float kDegreesPerRadian = 57.29578f;

class BeamDialog : public ElementKindDialog {
 public:
  const char* KindName() const override { return "Beam"; }
  ElementType Type() const override { return ElementType::Beam; }

  // The title and unit label are set before the fill, and then the axes are shown for the stored
  // beta. A new beam (null element) gets beta 0 and the unrotated frame. shownBeta_ keeps the
  // stored degrees so that Read can return them for an untouched field.
  void Init(ElementData* element) override {
    SetTitleFromTo();
    helper.DialogSetUnitLabel(kBetaUnit, kUnitAngle);
    float beta = 0.0f;
    if (element != nullptr) {
      element->FillDialog(dialog);
      beta = static_cast<Beam*>(element)->beta;
    }
    shownBeta_ = beta;
    ShowAxes(beta);
    helper.DialogSelectAndFocus(kBeta);
  }

  // In results mode beta becomes read-only and every release box is disabled.
  void LockForResults() override {
    helper.DialogSetReadOnly(kBeta);
    for (int i = 0; i < kBeamReleaseCount; ++i) helper.DialogDisableItem(kFirstRelease + i);
    helper.DialogFocusItem(IDOK);
  }

  // A nonzero result from ParseFieldAngle rejects the text. The angle comes back in radians, so
  // 0.5236 becomes 30.0 degrees below.
  void Read() override {
    helper.DialogGetItemText(kBeta);
    float radians = 0.0f;
    if (ParseFieldAngle(radians) != 0) ThrowInvalidField("Beta");
    // Held in degrees, which keep the rule of a stored value themselves.
    beta_ = radians * kDegreesPerRadian;
    // Shown in radians' unit and read back through it, the stored degrees
    // would not come back whole.
    if (FieldAsShown(dialog, kBeta)) beta_ = shownBeta_;
    if (!StoredValueAcceptable(beta_)) ThrowInvalidField("Beta");
    // Each box becomes 0 or 1 in box order, which is the order FillDialog checks the releases in.
    for (int i = 0; i < kBeamReleaseCount; ++i)
      releases_[static_cast<std::size_t>(i)] = helper.DialogIsChecked(kFirstRelease + i) ? 1 : 0;
  }

  bool Differs(const ElementData& element) const override {
    const auto& beam = static_cast<const Beam&>(element);
    return beam.beta != beta_ || beam.releases != releases_;
  }

  bool Store(ElementData& element) override {
    auto& beam = static_cast<Beam&>(element);
    beam.beta = beta_;
    beam.releases = releases_;
    // This is cleared whenever beta or the releases change, as Beam::Read and CopyFrom also do.
    beam.boxesBuilt = false;
    return false;
  }

 private:
  // "Beam from <previous element's node> to <the row's node>".
  void SetTitleFromTo() {
    const Model& model = TheModel();
    const int previous = PreviousElementRow(model, row);
    const NodeId from = previous != 0 ? model.row(previous).node : 0;
    // The row may be up to rowCount + 1; outside 1 to rowCount + 1 the To node shows as 0.
    const NodeId to = row >= 1 && row <= model.rowCount + 1 ? model.row(row).node : 0;
    // The node texts share one buffer: each is copied before the next.
    const std::string fromText = NodeNumberText(from);
    const std::string toText = NodeNumberText(to);
    const std::string title = "Beam from " + fromText + " to " + toText;
    SetWindowText(dialog, title.c_str());
  }

  void ShowAxes(float beta) {
    const Model& model = TheModel();
    // Outside 1 to rowCount, or without both end nodes, the readouts keep whatever text they had.
    if (row < 1 || row > model.rowCount) return;
    const LayoutRow& layout = model.row(row);
    if (layout.startNode == 0 || layout.endNode == 0) return;
    const BeamFrame frame =
        BeamLocalFrame(model.nodes, layout.startNode, layout.endNode, beta, model.options.ZVertical != 0);
    const Vec3* axes[3] = {&frame.x, &frame.y, &frame.z};
    for (int a = 0; a < 3; ++a)
      for (int c = 0; c < 3; ++c) {
        // A component that rounds to zero shows as 0.000, never -0.000.
        const float v = (*axes[a])[static_cast<std::size_t>(c)];
        // The text is six wide with three decimals; 0.0005 is half the last shown digit, so
        // -0.0004 shows as 0.000.
        helper.DialogSetItemText(kFirstAxis + 3 * a + c, FormatFixedWidth(std::fabs(v) < 0.0005f ? 0.0 : v, 6, 3));
      }
  }

  float shownBeta_ = 0.0f;
  float beta_ = 0.0f;
  std::array<std::uint8_t, kBeamReleaseCount> releases_{};
};

// One static instance serves every opening, so its fields carry over; Init and Read rewrite the
// ones they use.
BeamDialog& TheBeamDialog() {
  static BeamDialog dialog;
  return dialog;
}

}  // namespace

const char* BeamDialogName() { return "BEAM_DIALOG1"; }

INT_PTR BeamDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ElementKindDialogMessage(TheBeamDialog(), dialog, message, wParam, lParam);
}
