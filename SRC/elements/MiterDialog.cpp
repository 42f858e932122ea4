// MITER_DIALOG on the element kinds' dialog protocol (see MiterDialog.h).
// The fields follow the code as the bend's do: one SIF, or separate in-
// and out-plane SIFs (and with "Use B31J" two flexibility factors, which
// may differ, and a torsion SIF), the axial SIF for B31.3. OK reads the
// radius (required, at least 0.1), then the bend's fields by the bend's
// rules (BendFields.h) and the spacing; a changed radius moves the arc's
// nodes, so the model is made again. A field the code does not show keeps
// its stored value.
#include "elements/MiterDialog.h"

#include "elements/BendFields.h"
#include "elements/MiterBend.h"
#include "kindbase/KindDialog.h"
#include "model/Model.h"
#include "model/ModelDialogFields.h"
#include "model/ModelGeometry.h"
#include "model/RowDrawing.h"
#include "platform/Dialog.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ShownNumbers.h"
#include "services/Units.h"

namespace {

// Control IDs of the edit fields; Init, Read, LockForResults, ShowCodeFields and
// MiterBend::FillDialog all address the dialog through these same numbers, so changing one changes
// what every one of them reads or writes.
constexpr int kRadius = 1301, kThickness = 1302, kFactor = 1303, kSif = 1304, kOutSif = 1305;
constexpr int kOutFactor = 1306, kAxialSif = 1307, kTorsionSif = 1308, kMaterial = 1201;
constexpr int kClosely = 1401, kWidely = 1402;
constexpr int kRadiusUnit = 1601, kThicknessUnit = 1602;
// Label IDs, touched only by ShowCodeFields, which hides them, retitles them or enables and
// disables them to suit the piping code and the B31J option.
constexpr int kSifLabel = 1101, kOutSifLabel = 1102, kAxialLabel = 1139, kTorsionLabel = 1140;
constexpr int kOutFactorLabel = 1141, kFactorLabel = 1142;
constexpr int kCodeB31_3 = 3;

// Each predicate rereads TheModel().options on every call, so Init, ShowCodeFields, Read and
// FillDialog agree on the fields only while the options stay unchanged between those calls.
bool UseB31J() { return TheModel().options.UseB31J != 0; }
bool SeparateSifs() { return CodeUsesInOutPlaneSifs(TheModel().options.PipingCode); }
bool AxialSifs() { return TheModel().options.PipingCode == kCodeB31_3; }

// Strips only leading and trailing space characters. Empty or all-space text gives an empty
// string, and "  1.5 " gives "1.5".
std::string Trimmed(const char* text) {
  std::string result = text;
  const std::size_t first = result.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return result.substr(first, result.find_last_not_of(' ') - first + 1);
}

// The values Read collects, which Differs and Store then compare and copy. The factors start at
// -1, which the list's report and text line leave blank because they print a factor only when it
// is not negative.
struct MiterInput {
  float radius = 0.0f, thickness = 0.0f;
  std::string material;
  float factor = -1.0f, outFactor = -1.0f;
  float sif = 0.0f, outSif = 0.0f, axialSif = 0.0f, torsionSif = 0.0f;
  std::int32_t spacing = kMiterClosely;
};

class MiterDialog : public ElementKindDialog {
 public:
  const char* KindName() const override { return "Miter bend"; }
  ElementType Type() const override { return ElementType::Miter; }

  // Defaults come first: unit labels, the material combo on its first entry, Closely checked, and
  // the code's fields. FillDialog then overwrites them with the stored values, and a new element
  // (null) keeps the defaults.
  void Init(ElementData* element) override {
    helper.DialogSetUnitLabel(kRadiusUnit, kUnitDimension);
    helper.DialogSetUnitLabel(kThicknessUnit, kUnitDimension);
    DialogFillMaterialCombo(helper, kMaterial, true);
    helper.DialogComboSetSel(kMaterial, 0);
    helper.DialogCheckRadio(kClosely, kWidely, kClosely);
    ShowCodeFields();
    if (element != nullptr) element->FillDialog(dialog);
    helper.DialogSelectAndFocus(kRadius);
  }

  // Every edit field goes in the first list; the spacing radios and the material combo go in the
  // second.
  void LockForResults() override {
    LockDialogInputs(helper, {kRadius, kThickness, kFactor, kOutFactor, kSif, kOutSif, kAxialSif, kTorsionSif},
                     {kClosely, kWidely, kMaterial});
  }

  // Resets input_ on each call, so a value from an earlier reading cannot survive one that throws
  // partway through. The radius must be present and at least 0.1, so 0.05 throws.
  void Read() override {
    input_ = MiterInput{};
    helper.DialogGetItemText(kRadius);
    if (g_EditFieldText.empty()) ThrowRequiredField("Radius");
    // Parses the text fetched just above; a nonzero return is a parse failure.
    if (ParseFieldNonNegativeDimension(input_.radius) != 0 || input_.radius < 0.1f) ThrowInvalidField("Radius");
    input_.thickness = ReadBendThickness(helper, kThickness, BendRowSection(row));
    const int selected = helper.DialogComboGetSel(kMaterial);
    // Entry 0 leaves the material empty. Any other entry indexes TheModel().materials directly, so
    // the combo must list the materials in that order.
    if (selected > 0) input_.material = TheModel().materials[selected].name;
    input_.factor = ReadBendFlexibilityFactor(helper, kFactor);
    const bool b31j = UseB31J(), separate = SeparateSifs();
    // Without B31J the out-plane factor field is hidden, so the stored factor is kept, or -1 for a
    // row that holds no miter yet.
    input_.outFactor = b31j ? ReadBendFlexibilityFactor(helper, kOutFactor)
                            : Hidden(&MiterBend::outPlaneFlexibilityFactor, -1.0f);
    input_.sif = ReadBendSif(helper, kSif);
    // One SIF shown: the out-plane one follows it when typed, and stays
    // as stored while the SIF is left as shown.
    if (separate || b31j) input_.outSif = ReadBendSif(helper, kOutSif);
    else input_.outSif = FieldAsShown(dialog, kSif) ? Hidden(&MiterBend::outPlaneSif, input_.sif) : input_.sif;
    // Axial and torsion SIFs are read only when their codes show them; otherwise the stored value
    // is kept, or 0 for a new miter.
    input_.axialSif = AxialSifs() ? ReadBendSif(helper, kAxialSif) : Hidden(&MiterBend::axialSif, 0.0f);
    input_.torsionSif = b31j ? ReadBendSif(helper, kTorsionSif) : Hidden(&MiterBend::torsionSif, 0.0f);
    // Only a checked Widely gives kMiterWidely; any other state gives Closely.
    input_.spacing = helper.DialogIsChecked(kWidely) ? kMiterWidely : kMiterClosely;
  }

  // Plain float != on every field, so a reread that parses back to the same float counts as no
  // change.
  bool Differs(const ElementData& element) const override {
    const auto& m = static_cast<const MiterBend&>(element);
    return m.radius != input_.radius || m.thickness != input_.thickness || m.material != input_.material ||
           m.flexibilityFactor != input_.factor || m.outPlaneFlexibilityFactor != input_.outFactor ||
           m.inPlaneSif != input_.sif || m.outPlaneSif != input_.outSif || m.axialSif != input_.axialSif ||
           m.torsionSif != input_.torsionSif || m.spacing != input_.spacing;
  }

  // Returns true only when the radius changed, which is the signal that the arc's nodes moved.
  // radiusType becomes kBendRadiusUser even when the radius is unchanged.
  bool Store(ElementData& element) override {
    auto& m = static_cast<MiterBend&>(element);
    // Taken before the assignment below; read afterwards, it would always be false.
    const bool moved = m.radius != input_.radius;
    m.radiusType = kBendRadiusUser;
    m.radius = input_.radius;
    m.thickness = input_.thickness;
    m.material = input_.material;
    m.flexibilityFactor = input_.factor;
    m.outPlaneFlexibilityFactor = input_.outFactor;
    m.inPlaneSif = input_.sif;
    m.outPlaneSif = input_.outSif;
    m.axialSif = input_.axialSif;
    m.torsionSif = input_.torsionSif;
    m.spacing = input_.spacing;
    // Redraws only after every field is assigned, so the picture reflects the whole new state.
    RedrawRowElement(TheModel(), row);
    return moved;
  }

 private:
  // A value the dialog does not show (another code's field) is the
  // stored one: opening the dialog under that code must not erase it.
  float Hidden(float MiterBend::*field, float fresh) const {
    // The row's current miter, if any; on a new row this lookup finds none, and the caller's fresh
    // value is used instead.
    const auto* miter = dynamic_cast<const MiterBend*>(RowElementOfType(row, ElementType::Miter));
    return miter != nullptr ? miter->*field : fresh;
  }

  // Called once from Init, before FillDialog. The out-plane SIF and out-plane factor are hidden
  // when unused, while the axial and torsion SIFs are only disabled.
  void ShowCodeFields() {
    const bool b31j = UseB31J(), separate = SeparateSifs();
    if (!separate && !b31j) {
      helper.DialogHideItem(kOutSifLabel);
      helper.DialogHideItem(kOutSif);
      helper.DialogSetItemText(kSifLabel, "SIF");
    }
    helper.DialogEnableItem(kAxialLabel, AxialSifs());
    helper.DialogEnableItem(kAxialSif, AxialSifs());
    helper.DialogEnableItem(kTorsionLabel, b31j);
    helper.DialogEnableItem(kTorsionSif, b31j);
    if (b31j) {
      helper.DialogSetItemText(kFactorLabel, "Flexibility factor: In Plane");
    } else {
      helper.DialogHideItem(kOutFactorLabel);
      helper.DialogHideItem(kOutFactor);
    }
  }

  // Filled by Read. Differs and Store rely on Read having run first for the same row.
  MiterInput input_;
};

// One shared instance: the dialog procedure and MiterBend::FillDialog both use it, so FillDialog
// binds this instance's helper.
MiterDialog& TheMiterDialog() {
  static MiterDialog dialog;
  return dialog;
}

}  // namespace

// Binds the shared helper to the window, then writes the stored values. A zero thickness leaves
// its field empty, and fields for other codes are left untouched, mirroring the tests in
// ShowCodeFields.
void MiterBend::FillDialog(HWND dialog) {
  DialogHelper& helper = TheMiterDialog().helper;
  helper.DialogBind(dialog);
  helper.DialogSetItemText(kRadius, Trimmed(FormatDimension(radius)));
  if (thickness != 0.0f) helper.DialogSetItemText(kThickness, Trimmed(FormatDimension(thickness)));
  const int materialIndex = FindMaterialByName(TheModel().materials, material);
  // An empty material selects entry 0, the same entry Read turns back into an empty material.
  helper.DialogComboSetSel(kMaterial, material.empty() ? 0 : materialIndex);
  ShowBendFlexibilityFactor(helper, kFactor, flexibilityFactor);
  if (UseB31J()) ShowBendFlexibilityFactor(helper, kOutFactor, outPlaneFlexibilityFactor);
  ShowBendSif(helper, kSif, inPlaneSif);
  if (SeparateSifs() || UseB31J()) ShowBendSif(helper, kOutSif, outPlaneSif);
  if (AxialSifs()) ShowBendSif(helper, kAxialSif, axialSif);
  if (UseB31J()) ShowBendSif(helper, kTorsionSif, torsionSif);
  helper.DialogCheckRadio(kClosely, kWidely, spacing == kMiterWidely ? kWidely : kClosely);
}

// Every message goes through the shared instance, so Init, Read and Store see the same input_ and
// row.
INT_PTR MiterDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ElementKindDialogMessage(TheMiterDialog(), dialog, message, wParam, lParam);
}
