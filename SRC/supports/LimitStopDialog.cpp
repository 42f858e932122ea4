// LIMIT_STOP_DIALOG (see LimitStopDialog.h) on the kinds' dialog protocol. A
// negative friction coefficient is refused: it has no meaning, and the run
// would fail on a stiffness that is not positive definite.
#include "supports/LimitStopDialog.h"

#include <cctype>
#include <cmath>

#include "kindbase/KindDialog.h"
#include "model/Model.h"
#include "model/ModelDialogFields.h"
#include "model/ModelGeometry.h"
#include "model/Nodes.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "services/Message.h"
#include "services/NumberFormat.h"
#include "services/NumberText.h"
#include "services/ShownNumbers.h"
#include "services/Units.h"
#include "supports/LimitStop.h"

namespace {

// Control ids of the dialog. The three direction components take the consecutive ids 1303 to 1305
// from kFirstComponent, so Read, the fillers and SetVerticalComponents reach them by offset.
constexpr int kUpper = 1301, kLower = 1302, kFirstComponent = 1303, kFriction = 1306, kStiffness = 1307;
constexpr int kConnected = 1308, kTag = 1309;
// The axis buttons are consecutive, so Command passes id - kAxial as the axis (0 axial, 1 and 2
// the shears) to FillDirectionFromPipeFrame.
constexpr int kAxial = 1125, kShearY = 1126, kShearZ = 1127, kVertical = 1001;
constexpr const char* kComponentNames[3] = {"X comp", "Y comp", "Z comp"};

// A zero component shows as an empty field; any other value is formatted 8 wide with 3 decimals.
std::string ComponentText(float value) { return value == 0.0f ? "" : FormatFixedWidthOrDigits(value, 8, 3); }

class LimitStopDialog : public KindDialog {
 public:
  const char* KindName() const override { return "Limit stop"; }
  DataType Type() const override { return DataType::LimitStop; }

  // Defaults go in first and FillDialog overwrites them for an existing stop, so only a new stop
  // keeps "Rigid", the vertical components and the proposed lower limit.
  void Init(DataItem* item) override {
    helper.DialogSetUnitLabel(1601, kUnitDisplacement);
    helper.DialogSetUnitLabel(1602, kUnitDisplacement);
    helper.DialogSetUnitLabel(1603, kUnitStiffness);
    helper.DialogLimitItemText(kTag, static_cast<int>(kLimitStopTagLength));
    helper.DialogSetItemText(kStiffness, "Rigid");
    // Only a new stop is proposed a lower limit of 0: under a stop's own
    // limit the proposal would leave two values behind one text ("0.000"),
    // and the stored one could no longer be told.
    if (item == nullptr) helper.DialogSetItemText(kLower, FormatDisplacementOrNone(0.0f));
    SetVerticalComponents();
    // In results the Vertical button is disabled, because its click rewrites the lower limit and
    // the components.
    if (KindDialogInResults()) helper.DialogDisableItem(kVertical);
    if (item != nullptr) item->FillDialog(dialog);
  }

  // 1303 to 1305 are the three component fields; the direction buttons are locked with them.
  void LockForResults() override {
    LockDialogInputs(helper, {kUpper, kLower, 1303, 1304, 1305, kFriction, kStiffness, kConnected, kTag},
                     {kAxial, kShearY, kShearZ, kVertical});
  }

  // Each check throws on its first failure, so the fields after a bad one are not read and the
  // members keep earlier values until a full Read succeeds.
  void Read() override {
    helper.DialogReadFieldTrimmed(kTag);
    if (g_EditFieldText.size() > kLimitStopTagLength) ThrowFieldError("Tag", "is too long");
    tag = g_EditFieldText;
    helper.DialogGetItemText(kUpper);
    if (!ParseLimitText(1.0e30f, upper)) ThrowInvalidField("Upper limit");
    helper.DialogGetItemText(kLower);
    if (!ParseLimitText(-1.0e30f, lower)) ThrowInvalidField("Lower limit");
    // The limits are compared after "None" has become ±1.0e30. For example, lower 2.0 and upper
    // 1.0 are refused, while lower 2.0 and upper None (1.0e30) pass.
    if (upper < lower) helper.DialogThrowItemError(kUpper, "Lower limit > upper limit");
    // Both None gives lower -1.0e30 and upper 1.0e30, which are past the ±5.0e29 thresholds that
    // HasLower and HasUpper use, so such a stop would hold nothing.
    if (lower < -5.0e29f && upper > 5.0e29f) helper.DialogThrowItemError(kUpper, "No limits are specified");
    for (int i = 0; i < 3; ++i) {
      helper.DialogGetItemText(kFirstComponent + i);
      if (ParseFieldReal(components[static_cast<std::size_t>(i)]) != 0) ThrowInvalidField(kComponentNames[i]);
    }
    helper.DialogGetItemText(kFriction);
    if (ParseFieldReal(friction) != 0 || friction < 0.0f) ThrowInvalidField("Friction coefficient");
    helper.DialogGetItemText(kStiffness);
    if (ParseFieldStiffness(stiffness) != 0) ThrowInvalidField("Stiffness");
    if (stiffness == 0.0f) ThrowRequiredField("Stiffness");
    // A direction can come from the connected node only when that node is found and lies at least
    // 1.0e-8 from the stop's own node. If it does not, for example when the node shares the stop's
    // coordinates, all-zero components are refused.
    connected = CheckConnectedNode(helper, kConnected, row);
    const Model& model = TheModel();
    const int own = model.row(row).endNode;
    const int other = connected != 0 ? FindNodeIndex(model.nodes, connected) : 0;
    const bool apart = other != 0 && NodeDistance(model.nodes, own, other) >= 1.0e-8f;
    if (!apart && components[0] == 0.0f && components[1] == 0.0f && components[2] == 0.0f)
      helper.DialogThrowItemError(kFirstComponent, "Direction is required");
  }

  // Uses exact float equality on every stored field, the same fields that Store writes.
  bool Differs(const DataItem& item) const override {
    const auto& stop = static_cast<const LimitStop&>(item);
    return stop.tag != tag || stop.lowerLimit != lower || stop.upperLimit != upper ||
           stop.frictionCoefficient != friction || stop.stiffness != stiffness || stop.dirX != components[0] ||
           stop.dirY != components[1] || stop.dirZ != components[2] || stop.connectedNode != connected;
  }

  void Store(DataItem& item) override {
    auto& stop = static_cast<LimitStop&>(item);
    stop.tag = tag;
    stop.lowerLimit = lower;
    stop.upperLimit = upper;
    stop.dirX = components[0];
    stop.dirY = components[1];
    stop.dirZ = components[2];
    stop.frictionCoefficient = friction;
    stop.stiffness = stiffness;
    stop.connectedNode = connected;
  }

  bool Command(int id, int code) override {
    // Only button clicks are handled. Other notifications return false so the kind protocol can
    // treat them.
    if (code != BN_CLICKED) return false;
    // The values a button gives are bound to them, as the filling's are.
    const ShownRefill refill(dialog);
    switch (id) {
      case kVertical:
        helper.DialogSetItemText(kLower, FormatDisplacementOrNone(0.0f));
        SetVerticalComponents();
        return true;
      case kAxial:
      case kShearY:
      case kShearZ: FillDirectionFromPipeFrame(helper, dialog, row, id - kAxial, kFirstComponent); return true;
      default: return false;
    }
  }

 private:
  // X is left empty. With Z vertical, Y is empty and Z is 1; otherwise Y is 1 and Z is empty, so
  // the direction points up the model's vertical axis.
  void SetVerticalComponents() {
    const bool zVertical = TheModel().options.ZVertical != 0;
    helper.DialogSetItemText(kFirstComponent, "");
    helper.DialogSetItemText(kFirstComponent + 1, ComponentText(zVertical ? 0.0f : 1.0f));
    helper.DialogSetItemText(kFirstComponent + 2, ComponentText(zVertical ? 1.0f : 0.0f));
  }

  std::string tag;
  float lower = 0.0f, upper = 0.0f, friction = 0.0f, stiffness = 0.0f;
  std::array<float, 3> components{};
  std::int32_t connected = 0;
};

}  // namespace

// Spaces are trimmed, and any leading part of "NONE" in any case is accepted. "n", "No" and an
// empty field all count, because an empty text leaves the loop unrun with isNone true.
bool ParseLimitText(float none, float& value) {
  std::string text = g_EditFieldText;
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const std::string word = "NONE";
  bool isNone = text.size() <= word.size();
  for (std::size_t i = 0; isNone && i < text.size(); ++i)
    isNone = std::toupper(static_cast<unsigned char>(text[i])) == word[i];
  if (isNone) {
    // Any value past the threshold shows "None": left as shown, the stored
    // one stays, not the canonical none.
    float kept = 0.0f;
    // If the shown number cannot be taken or is not an absent value, the caller's canonical none
    // (±1.0e30) is stored.
    value = TakeShownNumber(kUnitDisplacement, g_EditFieldText, kept) && IsAbsentValue(kept) ? kept : none;
    return true;
  }
  return ParseFieldDisplacement(value) == 0;
}

// The fields are cleared first, so a failure leaves them empty instead of half filled. A row whose
// end node is below 1 has no leg to take a frame from.
void FillDirectionFromPipeFrame(DialogHelper& helper, HWND dialog, int row, int axis, int first) {
  for (int i = 0; i < 3; ++i) helper.DialogSetItemText(first + i, "");
  const Model& model = TheModel();
  const int node = model.row(row).endNode;
  LocalFrame frame;
  const RunFault fault = node < 1 ? RunFault::NoLeg : CarriedAxisAtNode(model, node, row, frame.x);
  if (fault != RunFault::None) {
    ShowErrorMessage(dialog,
                     CFormat("Unable to find LCS at node %s", NodeNumberText(model.row(row).node)) + RunFaultText(fault));
    return;
  }
  BuildLocalFrame(frame, model.options.ZVertical != 0);
  // axis 0 takes the frame's x axis (the carried pipe axis), 1 its y and 2 its z, each written
  // through ComponentText.
  const Vector3& chosen = axis == 0 ? frame.x : axis == 1 ? frame.y : frame.z;
  for (int i = 0; i < 3; ++i)
    helper.DialogSetItemText(first + i, ComponentText(chosen[static_cast<std::size_t>(i)]));
}

void LimitStop::FillDialog(HWND dialog) {
  DialogHelper helper;
  helper.DialogBind(dialog);
  helper.DialogSetItemText(kTag, tag);
  helper.DialogSetItemText(kUpper, FormatDisplacementOrNone(upperLimit));
  helper.DialogSetItemText(kLower, FormatDisplacementOrNone(lowerLimit));
  helper.DialogSetItemText(kFirstComponent, ComponentText(dirX));
  helper.DialogSetItemText(kFirstComponent + 1, ComponentText(dirY));
  helper.DialogSetItemText(kFirstComponent + 2, ComponentText(dirZ));
  // Zero friction shows empty, like a zero component; the connected node 0 also shows empty below.
  helper.DialogSetItemText(kFriction, frictionCoefficient == 0.0f ? "" : FormatFixedWidth(frictionCoefficient, 10, 3));
  helper.DialogSetItemText(kStiffness, FormatStiffnessOrRigid(stiffness));
  helper.DialogSetItemText(kConnected, connectedNode != 0 ? NodeNumberText(connectedNode) : "");
  helper.DialogSelectAndFocus(kTag);
}

INT_PTR LimitStopDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // A single static instance serves every opening of this dialog, so its members carry over
  // between uses until Read overwrites them.
  static LimitStopDialog kind;
  return KindDialogMessage(kind, dialog, message, wParam, lParam);
}
