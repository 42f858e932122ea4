// BEND1_DIALOG and BEND2_DIALOG (see BendDialog.h) on the element kinds'
// dialog protocol. OK reads the fields in dialog order: radius (Long and
// Short take the section's standard radius), thickness, material,
// flexibility factors, SIFs, the two intermediate nodes with their angles;
// then the checks between fields, and the nodes put in order (node 1 the
// nearer one). A radius below the section's diameter only warns.
//
// A given flexibility factor must be above 0: empty means computed, and a
// factor of 0 would leave the bend's in-plane stiffness singular.
//
// The fields another code shows (the axial SIF of B31.3, the out-plane
// factor and torsion SIF of B31J) keep their stored values under a code
// that hides them, so that a look at the bend under another code loses
// nothing.
#include "elements/BendDialog.h"

#include <string>
#include <tuple>

#include "elements/Bend.h"
#include "elements/BendFields.h"
#include "kindbase/KindDialog.h"
#include "model/Model.h"
#include "model/ModelDialogFields.h"
#include "model/ModelGeometry.h"
#include "model/Nodes.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "records/PipeDimensions.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ShownNumbers.h"
#include "services/Units.h"

namespace {

// The three radius radios are consecutive, because ReadRadius adds the checked offset to kLong.
constexpr int kLong = 1401, kShort = 1402, kUser = 1403;
constexpr int kRadius = 1301, kThickness = 1302, kFactor = 1303, kSif = 1304, kOutSif = 1305;
constexpr int kNode1 = 1306, kAngle1 = 1307, kNode2 = 1308, kAngle2 = 1309;
// LockForResults and Read touch these only when twoFactors_ is set.
constexpr int kOutFactor = 1310, kAxialSif = 1311, kTorsionSif = 1312;
constexpr int kMaterial = 1201;
constexpr int kRadiusUnit = 1601, kThicknessUnit = 1602, kAngle1Unit = 1603, kAngle2Unit = 1604;
constexpr int kAxialLabel = 1139, kTorsionLabel = 1140, kOutFactorLabel = 1141, kFactorLabel = 1142;
// A PipingCode of 3 enables the axial SIF field.
constexpr int kCodeB31_3 = 3;
constexpr float kSmallestAngle = 0.08f;  // radians, between nodes and from the arc's ends

// These read the model's options on every call, so the fields follow the options in force when the
// dialog fills or reads.
bool UseB31J() { return TheModel().options.UseB31J != 0; }
bool SeparateSifs() { return CodeUsesInOutPlaneSifs(TheModel().options.PipingCode); }
bool AxialSifs() { return TheModel().options.PipingCode == kCodeB31_3; }

const PipeSection* RowSection(int row) { return BendRowSection(row); }

// The working values of the dialog, compared with and stored into the bend.
struct BendInput {
  std::uint8_t radiusType = kBendRadiusLong;
  float radius = 0.0f, thickness = 0.0f;
  std::string material;
  // Both factors start at -1, the value Hidden also falls back to for the out-plane factor when
  // the row has no bend.
  float factor = -1.0f, outFactor = -1.0f;
  float sif = 0.0f, outSif = 0.0f, axialSif = 0.0f, torsionSif = 0.0f;
  std::int32_t node1 = 0, node2 = 0;
  float angle1 = 0.0f, angle2 = 0.0f;
};

class BendDialog : public ElementKindDialog {
 public:
  const char* KindName() const override { return "Bend"; }
  ElementType Type() const override { return ElementType::Bend; }

  // twoFactors_ is true only in a template that has the out-plane factor edit. The defaults (Long
  // radius, radius disabled, material entry 0) are set before FillDialog, so a new bend keeps them
  // and a stored one overrides them.
  void Init(ElementData* element) override {
    twoFactors_ = helper.DialogGetItem(kOutFactor) != nullptr;
    helper.DialogSetUnitLabel(kRadiusUnit, kUnitDimension);
    helper.DialogSetUnitLabel(kThicknessUnit, kUnitDimension);
    helper.DialogSetUnitLabel(kAngle1Unit, kUnitAngle);
    helper.DialogSetUnitLabel(kAngle2Unit, kUnitAngle);
    DialogFillMaterialCombo(helper, kMaterial, true);
    helper.DialogComboSetSel(kMaterial, 0);
    if (twoFactors_) ShowCodeFields();
    helper.DialogCheckRadio(kLong, kUser, kLong);
    EnableRadius(false);
    if (element != nullptr) element->FillDialog(dialog);
    else helper.DialogSelectAndFocus(kThickness);
  }

  void LockForResults() override {
    // The edits become read-only and the radios and material combo are disabled; the four extra
    // fields are locked only when they exist.
    LockDialogInputs(helper,
                     {kRadius, kThickness, kFactor, kSif, kNode1, kAngle1, kNode2, kAngle2},
                     {kLong, kShort, kUser, kMaterial});
    if (twoFactors_)
      for (int item : {kOutFactor, kOutSif, kAxialSif, kTorsionSif}) helper.DialogSetReadOnly(item);
  }

  // Fields are read in dialog order, so the first bad one raises its error. CheckNodes comes last
  // because it may swap the two nodes. Material entry 0 leaves the name empty, as FillDialog
  // selects 0 for an empty name.
  void Read() override {
    input_ = BendInput{};
    ReadRadius();
    ReadThickness();
    const int selected = helper.DialogComboGetSel(kMaterial);
    if (selected > 0) input_.material = ComboText(selected);
    ReadFactors();
    ReadSifs();
    ReadNode(kNode1, kAngle1, input_.node1, input_.angle1);
    ReadNode(kNode2, kAngle2, input_.node2, input_.angle2);
    CheckNodes();
  }

  bool Differs(const ElementData& element) const override {
    const auto& bend = static_cast<const Bend&>(element);
    // A changed radius is caught inside MovesNodes. The out-plane SIF is left out while
    // keepOutSif_ holds, because Store will not write it then.
    return MovesNodes(bend) || bend.thickness != input_.thickness || bend.material != input_.material ||
           bend.flexibilityFactor != input_.factor || bend.outPlaneFlexibilityFactor != input_.outFactor ||
           bend.inPlaneSif != input_.sif || (!keepOutSif_ && bend.outPlaneSif != input_.outSif) ||
           bend.axialSif != input_.axialSif || bend.torsionSif != input_.torsionSif;
  }

  bool Store(ElementData& element) override {
    auto& bend = static_cast<Bend&>(element);
    // This is computed before any field is assigned, since the assignments would make the bend
    // equal the input.
    const bool moved = MovesNodes(bend);
    bend.radiusType = input_.radiusType;
    bend.radius = input_.radius;
    bend.thickness = input_.thickness;
    bend.material = input_.material;
    bend.flexibilityFactor = input_.factor;
    bend.outPlaneFlexibilityFactor = input_.outFactor;
    bend.inPlaneSif = input_.sif;
    if (!keepOutSif_) bend.outPlaneSif = input_.outSif;
    bend.axialSif = input_.axialSif;
    bend.torsionSif = input_.torsionSif;
    bend.intermediateNode1 = input_.node1;
    bend.intermediateNode2 = input_.node2;
    bend.angle1 = input_.angle1;
    bend.angle2 = input_.angle2;
    return moved;
  }

  bool Command(int id, int code) override {
    // Only clicks on the three radius radios are handled; any other command returns false.
    if (code != BN_CLICKED || (id != kLong && id != kShort && id != kUser)) return false;
    EnableRadius(id == kUser);
    if (id == kUser) helper.DialogSelectAndFocus(kRadius);
    return true;
  }

  // Shared with Bend::FillDialog.
  void EnableRadius(bool user) {
    // Leaving User empties the radius text. The edit stays disabled in results mode, while its
    // unit label follows the choice alone.
    if (!user) helper.DialogSetItemEmpty(kRadius);
    helper.DialogEnableItem(kRadius, user && !KindDialogInResults());
    helper.DialogEnableItem(kRadiusUnit, user);
  }
  bool TwoFactors() const { return twoFactors_; }

 private:
  void ShowCodeFields() {
    // The axial SIF pair is enabled only under code 3, and the torsion pair only with B31J.
    // Without B31J the single factor takes the plain label, and the out-plane factor and its label
    // are hidden.
    const bool b31j = UseB31J();
    helper.DialogEnableItem(kAxialLabel, AxialSifs());
    helper.DialogEnableItem(kAxialSif, AxialSifs());
    helper.DialogEnableItem(kTorsionLabel, b31j);
    helper.DialogEnableItem(kTorsionSif, b31j);
    if (b31j) return;
    helper.DialogSetItemText(kFactorLabel, "&Flexibility Factor");
    helper.DialogHideItem(kOutFactorLabel);
    helper.DialogHideItem(kOutFactor);
  }

  std::string ComboText(int index) {
    char text[64] = {};
    SendDlgItemMessage(dialog, kMaterial, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }

  bool MovesNodes(const Bend& bend) const {
    return bend.radiusType != input_.radiusType || bend.radius != input_.radius ||
           bend.intermediateNode1 != input_.node1 || bend.intermediateNode2 != input_.node2 ||
           bend.angle1 != input_.angle1 || bend.angle2 != input_.angle2;
  }

  void ReadRadius() {
    const PipeSection* section = RowSection(row);
    // DialogCheckedRadio gives the offset from kLong, so 0, 1 or 2 maps to kLong, kShort or kUser.
    const int checked = kLong + helper.DialogCheckedRadio(kLong, kUser);  // the offset of the checked one
    if (checked != kUser) {
      input_.radiusType = checked == kShort ? kBendRadiusShort : kBendRadiusLong;
      const auto* bend = dynamic_cast<const Bend*>(RowElementOfType(row, ElementType::Bend));
      // The standard radius comes from the row's section; the stored radius goes along when a bend
      // is on the row.
      input_.radius = ReadStandardBendRadius(dialog, {kLong, kShort, kUser}, section, checked == kShort,
                                             bend != nullptr ? &bend->radius : nullptr);
      return;
    }
    input_.radiusType = kBendRadiusUser;
    helper.DialogGetItemText(kRadius);
    if (g_EditFieldText.empty()) ThrowRequiredField("Radius");
    // A radius below 0.1 in dimension units is rejected along with a bad parse.
    if (ParseFieldNonNegativeDimension(input_.radius) != 0 || input_.radius < 0.1f) ThrowInvalidField("Radius");
    // This only warns: reading goes on and the radius is kept.
    if (section != nullptr && input_.radius < section->outsideDiameter)
      ShowWarningMessage(dialog, "Bend radius < Section OD");
  }

  void ReadThickness() { input_.thickness = ReadBendThickness(helper, kThickness, RowSection(row)); }

  float ReadFactor(int item) { return ReadBendFlexibilityFactor(helper, item); }

  // A value the dialog does not show (another code's field) is the
  // stored one: opening the dialog under that code must not erase it.
  float Hidden(float Bend::*field, float fresh) const {
    // field points at a Bend member; with no bend on the row, fresh is used instead.
    const auto* bend = dynamic_cast<const Bend*>(RowElementOfType(row, ElementType::Bend));
    return bend != nullptr ? bend->*field : fresh;
  }

  void ReadFactors() {
    input_.factor = ReadFactor(kFactor);
    // Without two factors or without B31J the out-plane factor is not shown, so it keeps the
    // stored value. Only a pair that was read is checked for agreement.
    if (!twoFactors_ || !UseB31J()) {
      input_.outFactor = Hidden(&Bend::outPlaneFlexibilityFactor, -1.0f);
      return;
    }
    input_.outFactor = ReadFactor(kOutFactor);
    CheckBendFactorsAgree(input_.factor, input_.outFactor);
  }

  float ReadSif(int item) { return ReadBendSif(helper, item); }

  void ReadSifs() {
    input_.sif = ReadSif(kSif);
    const bool b31j = UseB31J();
    // An out-of-plane SIF this dialog does not show follows the in-plane
    // one only when that is typed: left as shown, the stored one stands.
    const bool outShown = twoFactors_ && (SeparateSifs() || b31j);
    keepOutSif_ = !outShown && FieldAsShown(dialog, kSif);
    input_.outSif = outShown ? ReadSif(kOutSif) : input_.sif;
    input_.axialSif = twoFactors_ && AxialSifs() ? ReadSif(kAxialSif) : Hidden(&Bend::axialSif, 0.0f);
    input_.torsionSif = twoFactors_ && b31j ? ReadSif(kTorsionSif) : Hidden(&Bend::torsionSif, 0.0f);
  }

  void ReadNode(int nodeItem, int angleItem, std::int32_t& node, float& angle) {
    ReadBendNode(helper, nodeItem, angleItem, row, node, angle);
  }

  void CheckNodes() {
    BendInput& in = input_;
    // A node number of 0 is no node, so two empty nodes do not clash; two zero angles pass
    // likewise.
    if (in.node1 != 0 && in.node1 == in.node2) helper.DialogThrowItemError(kNode2, "Node is same as previous node");
    if (in.angle1 != 0.0f && in.angle1 == in.angle2)
      helper.DialogThrowItemError(kAngle2, "Angle is same as previous angle");
    const auto* bend = dynamic_cast<const Bend*>(RowElementOfType(row, ElementType::Bend));
    // The limit is the stored bend angle less 0.08 rad, and it is checked only when the stored
    // geometry is valid.
    if (bend != nullptr && bend->BendGeometryValid != 0) {
      const float largest = bend->bendAngle - kSmallestAngle;
      // A node not given has no angle to judge.
      for (const auto& [node, angle, item] :
           {std::tuple{in.node1, in.angle1, kAngle1}, std::tuple{in.node2, in.angle2, kAngle2}}) {
        if (node == 0 || angle <= largest) continue;
        helper.DialogGetItemText(item);
        ThrowFieldError("Angle", "is too large");
      }
    }
    // This puts the nodes in order. A lone second node moves to slot 1, and two nodes are swapped
    // when the second's angle is smaller, so angles 0.6 and 0.3 become 0.3 and 0.6.
    if (in.node1 == 0 && in.node2 != 0) {
      std::swap(in.node1, in.node2);
      std::swap(in.angle1, in.angle2);
    } else if (in.node2 != 0 && in.angle2 < in.angle1) {
      std::swap(in.node1, in.node2);
      std::swap(in.angle1, in.angle2);
    }
  }

  BendInput input_;
  bool twoFactors_ = false;
  // True when Read keeps the stored out-plane SIF; it is set again on each Read.
  bool keepOutSif_ = false;
};

// One static instance is shared with Bend::FillDialog, so the fill writes through its helper.
BendDialog& TheBendDialog() {
  static BendDialog dialog;
  return dialog;
}

}  // namespace

void Bend::FillDialog(HWND dialog) {
  BendDialog& kind = TheBendDialog();
  DialogHelper& helper = kind.helper;
  // The shared helper is bound to this dialog before any item is set.
  helper.DialogBind(dialog);
  const bool user = radiusType == kBendRadiusUser;
  helper.DialogCheckRadio(kLong, kUser, user ? kUser : radiusType == kBendRadiusShort ? kShort : kLong);
  kind.EnableRadius(user);
  if (user) helper.DialogSetItemText(kRadius, FormatDimension(radius));
  if (thickness != 0.0f) helper.DialogSetItemText(kThickness, FormatDimension(thickness));
  const int materialIndex = FindMaterialByName(TheModel().materials, material);
  // An empty material name selects entry 0, which Read turns back into an empty name.
  helper.DialogComboSetSel(kMaterial, material.empty() ? 0 : materialIndex);
  ShowBendFlexibilityFactor(helper, kFactor, flexibilityFactor);
  ShowBendSif(helper, kSif, inPlaneSif);
  // Each extra field is filled under the same options that ReadFactors and ReadSifs use to read
  // it.
  if (kind.TwoFactors()) {
    if (UseB31J()) ShowBendFlexibilityFactor(helper, kOutFactor, outPlaneFlexibilityFactor);
    if (SeparateSifs() || UseB31J()) ShowBendSif(helper, kOutSif, outPlaneSif);
    if (AxialSifs()) ShowBendSif(helper, kAxialSif, axialSif);
    if (UseB31J()) ShowBendSif(helper, kTorsionSif, torsionSif);
  }
  const std::pair<std::int32_t, float> nodes[] = {{intermediateNode1, angle1}, {intermediateNode2, angle2}};
  for (int i = 0; i < 2; ++i) {
    // A node is shown only when its angle is nonzero too; otherwise both of its edits stay empty.
    if (nodes[i].first == 0 || nodes[i].second == 0.0f) continue;
    helper.DialogSetItemText(i == 0 ? kNode1 : kNode2, NodeNumberText(nodes[i].first));
    helper.DialogSetItemText(i == 0 ? kAngle1 : kAngle2, FormatAngleOrNone(nodes[i].second));
  }
  helper.DialogSelectAndFocus(user ? kRadius : kThickness);
}

const char* BendDialogName() {
  // The same test that decides whether the out-plane SIF is shown picks the template.
  return SeparateSifs() || UseB31J() ? "BEND2_DIALOG" : "BEND1_DIALOG";
}

INT_PTR BendDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ElementKindDialogMessage(TheBendDialog(), dialog, message, wParam, lParam);
}
