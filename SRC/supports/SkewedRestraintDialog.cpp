// SKEWED_RESTRAINT_DIALOG (see SkewedRestraintDialog.h) on the kinds'
// dialog protocol.
#include "supports/SkewedRestraintDialog.h"

#include "kindbase/KindDialog.h"
#include "model/Model.h"
#include "model/ModelDialogFields.h"
#include "model/ModelGeometry.h"
#include "model/Nodes.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/Units.h"
#include "supports/LimitStopDialog.h"
#include "supports/SkewedRestraint.h"

namespace {

// The dialog's control ids: the translational and rotational radio buttons, the stiffness box, the
// three direction components at 1302 to 1304, the connected node, the tag, and three buttons that
// take the direction from the pipe frame, with the axial, shear Y and shear Z buttons numbered one
// apart.
constexpr int kTranslational = 1401, kRotational = 1402, kStiffness = 1301, kFirstComponent = 1302;
constexpr int kConnected = 1305, kTag = 1306, kAxial = 1125, kShearY = 1126, kShearZ = 1127;
constexpr const char* kComponentNames[3] = {"X comp", "Y comp", "Z comp"};

// A zero component is shown as an empty box, and any other value goes through
// FormatFixedWidthOrDigits(value, 8, 3).
std::string ComponentText(float value) { return value == 0.0f ? "" : FormatFixedWidthOrDigits(value, 8, 3); }

class SkewedRestraintDialog : public KindDialog {
 public:
  const char* KindName() const override { return "Skewed restraint"; }
  DataType Type() const override { return DataType::SkewedRestraint; }

  // A new item starts as translational with the plain stiffness unit; an existing item's
  // FillDialog then resets the radio, the unit label and every field, so these defaults hold only
  // for a new one.
  void Init(DataItem* item) override {
    helper.DialogLimitItemText(kTag, static_cast<int>(kSkewedRestraintTagLength));
    helper.DialogCheckRadio(kTranslational, kRotational, kTranslational);
    helper.DialogSetUnitLabel(1601, kUnitStiffness);
    if (item != nullptr) item->FillDialog(dialog);
    helper.DialogSelectAndFocus(kStiffness);
  }

  // Once results exist, the edit boxes (1302 to 1304 being the three components) and the radio and
  // frame buttons are all locked.
  void LockForResults() override {
    LockDialogInputs(helper, {kStiffness, 1302, 1303, 1304, kConnected, kTag},
                     {kTranslational, kRotational, kAxial, kShearY, kShearZ});
  }

  // Fields are checked in order (tag, stiffness, components, connected node, direction), and the
  // first failure throws, so later fields stay unread; `rotational` must be read before the
  // stiffness because it picks the rotational or translational parser.
  void Read() override {
    helper.DialogReadFieldTrimmed(kTag);
    if (g_EditFieldText.size() > kSkewedRestraintTagLength) ThrowFieldError("Tag", "is too long");
    tag = g_EditFieldText;
    rotational = helper.DialogIsChecked(kRotational) ? 1 : 0;
    helper.DialogGetItemText(kStiffness);
    if ((rotational != 0 ? ParseFieldRotStiffness(stiffness) : ParseFieldStiffness(stiffness)) != 0)
      ThrowInvalidField("Stiffness");
    if (stiffness == 0.0f) ThrowRequiredField("Stiffness");
    for (int i = 0; i < 3; ++i) {
      helper.DialogGetItemText(kFirstComponent + i);
      if (ParseFieldReal(components[static_cast<std::size_t>(i)]) != 0) ThrowInvalidField(kComponentNames[i]);
    }
    // The direction may stay all zero only when a connected node is found (index 0 counts as none)
    // and lies at least 1e-8 from the row's end node; for example, a connected node at the same
    // point as the end node, with components 0, 0, 0, throws on the X box.
    connected = CheckConnectedNode(helper, kConnected, row);
    const Model& model = TheModel();
    const int other = connected != 0 ? FindNodeIndex(model.nodes, connected) : 0;
    const bool apart = other != 0 && NodeDistance(model.nodes, model.row(row).endNode, other) >= 1.0e-8f;
    if (!apart && components[0] == 0.0f && components[1] == 0.0f && components[2] == 0.0f)
      helper.DialogThrowItemError(kFirstComponent, "Direction is required");
  }

  // Every stored field, the connected node included, takes part in the comparison.
  bool Differs(const DataItem& item) const override {
    const auto& skewed = static_cast<const SkewedRestraint&>(item);
    return skewed.tag != tag || skewed.rotational != rotational || skewed.stiffness != stiffness ||
           skewed.dirX != components[0] || skewed.dirY != components[1] || skewed.dirZ != components[2] ||
           skewed.connectedNode != connected;
  }

  void Store(DataItem& item) override {
    auto& skewed = static_cast<SkewedRestraint&>(item);
    skewed.tag = tag;
    skewed.rotational = rotational;
    skewed.stiffness = stiffness;
    skewed.dirX = components[0];
    skewed.dirY = components[1];
    skewed.dirZ = components[2];
    skewed.connectedNode = connected;
  }

  // Only button clicks are handled; a radio click relabels the stiffness unit but leaves the typed
  // number as it is.
  bool Command(int id, int code) override {
    if (code != BN_CLICKED) return false;
    switch (id) {
      case kTranslational:
      case kRotational:
        helper.DialogSetUnitLabel(1601, helper.DialogIsChecked(kRotational) ? kUnitRotStiffness : kUnitStiffness);
        return true;
      case kAxial:
      case kShearY:
      case kShearZ: {
        // The pipe frame's components, bound to their floats.
        const ShownRefill refill(dialog);
        // id - kAxial gives 0, 1 or 2 for the axial, shear Y or shear Z button, and the result
        // goes into the three component boxes from kFirstComponent on.
        FillDirectionFromPipeFrame(helper, dialog, row, id - kAxial, kFirstComponent);
        return true;
      }
      default: return false;
    }
  }

 private:
  std::string tag;
  std::uint8_t rotational = 0;
  float stiffness = 0.0f;
  std::array<float, 3> components{};
  std::int32_t connected = 0;
};

}  // namespace

// The radio and unit label are set before the stiffness text so that the unit matches the
// formatter chosen by `rotational`; a connected node of 0 leaves its box empty.
void SkewedRestraint::FillDialog(HWND dialog) {
  DialogHelper helper;
  helper.DialogBind(dialog);
  helper.DialogCheckRadio(kTranslational, kRotational, rotational != 0 ? kRotational : kTranslational);
  helper.DialogSetUnitLabel(1601, rotational != 0 ? kUnitRotStiffness : kUnitStiffness);
  helper.DialogSetItemText(kStiffness, rotational != 0 ? FormatRotStiffnessOrRigid(stiffness) : FormatStiffnessOrRigid(stiffness));
  helper.DialogSetItemText(kFirstComponent, ComponentText(dirX));
  helper.DialogSetItemText(kFirstComponent + 1, ComponentText(dirY));
  helper.DialogSetItemText(kFirstComponent + 2, ComponentText(dirZ));
  helper.DialogSetItemText(kConnected, connectedNode != 0 ? NodeNumberText(connectedNode) : "");
  helper.DialogSetItemText(kTag, tag);
}

INT_PTR SkewedRestraintDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // One static object serves every opening of the dialog, so its fields keep their values from one
  // opening to the next.
  static SkewedRestraintDialog kind;
  return KindDialogMessage(kind, dialog, message, wParam, lParam);
}
