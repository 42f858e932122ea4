// HYDROTEST_LOAD_DIALOG (see HydrotestDialog.h) and the hydrotest load row's
// text. OK reads the specific gravity (required, not negative), the
// pressure (not negative; an empty field or 0 is stored as "not given") and
// the check box.
#include "elements/HydrotestDialog.h"

#include <algorithm>

#include "elements/HydrotestLoad.h"
#include "kindbase/KindDialog.h"
#include "model/Model.h"
#include "platform/Dialog.h"
#include "records/FieldRules.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ShownNumbers.h"
#include "services/Units.h"

namespace {

// Control ids: the gravity and pressure edits, the label that shows the pressure unit, and the
// exclude-insulation check box.
constexpr int kGravity = 1301, kPressure = 1302, kPressureUnit = 1602, kExclude = 1101;
// Pressure stored when none is given. Read replaces any parsed pressure below 2.0e-36, such as 0,
// with this value, so 0 and 1.0e-36 end up stored alike.
constexpr float kPressureNotGiven = 1.0e-36f;

// Copies the text without its leading and trailing spaces. Empty or all-space text gives an empty
// string; for example "  12.5 " gives "12.5".
std::string Trimmed(const char* text) {
  std::string result = text;
  const std::size_t first = result.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return result.substr(first, result.find_last_not_of(' ') - first + 1);
}

// The nearest hydrotest load row above `row`, down to row 2; 0 when none.
const HydrotestLoad* EarlierHydrotest(const Model& model, int row) {
  // The search starts one row above `row`, so the row itself is never proposed. A row past the end
  // is clamped to start at the last row. For example, row 5 checks rows 4, 3 and 2, and row 2 or
  // below checks none. A row counts only if its type is a hydrotest load and its element really is
  // a HydrotestLoad.
  for (int r = std::min(row, model.rowCount + 1) - 1; r >= 2; --r)
    if (model.row(r).elementType == ElementType::HydrotestLoad)
      if (const auto* load = dynamic_cast<const HydrotestLoad*>(model.row(r).element.get())) return load;
  return nullptr;
}

// Init fills the controls, Read parses them into the private fields or throws a field error,
// Differs compares those fields with an element, and Store copies them in. Store always returns
// false, while the jacket dialogs return true when nodes move.
class HydrotestDialog : public ElementKindDialog {
 public:
  const char* KindName() const override { return "Hydrotest Load"; }
  ElementType Type() const override { return ElementType::HydrotestLoad; }
  bool TitleWithoutNode() const override { return true; }

  // filled_ is reset first so a pressure shown at an earlier opening is not reused. The values of
  // the nearest earlier hydrotest are proposed; otherwise gravity starts at 1. An edited element
  // then overrides both through FillDialog, which sets filled_ and shownPressure_ again and moves
  // the focus to gravity.
  void Init(ElementData* element) override {
    filled_ = false;
    helper.DialogSetUnitLabel(kPressureUnit, kUnitPressure);
    if (const HydrotestLoad* earlier = EarlierHydrotest(TheModel(), row)) {
      Fill(*earlier);
      helper.DialogSelectAndFocus(kPressure);
    } else {
      helper.DialogSetItemText(kGravity, "1");
      helper.DialogSelectAndFocus(kGravity);
    }
    if (element != nullptr) element->FillDialog(dialog);
  }
  // Only the two edits and the check box are locked while results are shown.
  void LockForResults() override { LockDialogInputs(helper, {kGravity, kPressure}, {kExclude}); }
  // Specific gravity is checked in order: present, then parseable, then not negative. Each failure
  // throws, so the later fields are not read.
  void Read() override {
    helper.DialogGetItemText(kGravity);
    if (g_EditFieldText.empty()) ThrowRequiredField("Specific gravity");
    if (ParseFieldReal(gravity_) != 0) ThrowInvalidField("Specific gravity");
    if (gravity_ < 0.0f) ThrowFieldError("Specific gravity", "should not be negative");
    helper.DialogGetItemText(kPressure);
    if (ParseFieldPressure(pressure_) != 0 || pressure_ < 0.0f) ThrowInvalidField("Pressure");
    if (const FieldRefusal refusal = PipePressureRefusal(pressure_)) ThrowFieldRefusal(refusal, "Pressure");
    // For example, a parsed 0 is stored as kPressureNotGiven, and so is an empty field if it
    // parses to 0.
    if (pressure_ < 2.0e-36f) pressure_ = kPressureNotGiven;
    // Left as shown, the pressure shown stands as it is stored (a 0 of an
    // older file shows as 0 and stays 0).
    if (filled_ && FieldAsShown(dialog, kPressure)) pressure_ = shownPressure_;
    // The check box is stored as a byte, 1 or 0.
    exclude_ = helper.DialogIsChecked(kExclude) ? 1 : 0;
  }
  // Values are compared exactly, so a float that differs only past the shown decimals still counts
  // as changed.
  bool Differs(const ElementData& element) const override {
    const auto& load = static_cast<const HydrotestLoad&>(element);
    return load.specificGravity != gravity_ || load.pressure != pressure_ || load.excludeInsulation != exclude_;
  }
  bool Store(ElementData& element) override {
    auto& load = static_cast<HydrotestLoad&>(element);
    load.specificGravity = gravity_;
    load.pressure = pressure_;
    load.excludeInsulation = exclude_;
    return false;
  }

  // Fill records that the pressure field now shows this load's value. Read then keeps
  // shownPressure_ when the text is left untouched, even though the formatted text may round the
  // stored number.
  void Fill(const HydrotestLoad& load) {
    helper.DialogSetItemText(kGravity, FormatThreeDecimals(load.specificGravity));
    helper.DialogSetItemText(kPressure, Trimmed(FormatPressure(load.pressure)));
    helper.DialogSetCheck(kExclude, load.excludeInsulation != 0);
    filled_ = true;
    shownPressure_ = load.pressure;
  }

 private:
  float gravity_ = 0.0f;
  float pressure_ = 0.0f;
  std::uint8_t exclude_ = 0;
  // Set only by Fill and cleared by Init. It tells Read whether shownPressure_ belongs to the text
  // in the pressure field.
  bool filled_ = false;
  float shownPressure_ = 0.0f;
};

// A single static instance. FillDialog binds its helper, and the dialog procedure drives the same
// object, so both work on one window and one set of fields.
HydrotestDialog& TheHydrotestDialog() {
  static HydrotestDialog dialog;
  return dialog;
}

}  // namespace

// Gravity is written with three decimals and the pressure trimmed with its unit label. ",  Exclude
// insulation" is added only when the flag is non-zero.
std::string HydrotestLoad::Text() const {
  std::string text = "Hydrotest load: Spec. gravity = ";
  text += FormatThreeDecimals(specificGravity);
  text += ",  Pressure = ";
  text += ValueWithUnitLabel(Trimmed(FormatPressure(pressure)), kUnitPressure);
  if (excludeInsulation != 0) text += ",  Exclude insulation";
  return text;
}

// The helper is bound to the window before Fill, because Fill writes through the helper. The focus
// ends on gravity, which replaces the pressure focus that Init may have set.
void HydrotestLoad::FillDialog(HWND dialog) {
  HydrotestDialog& kind = TheHydrotestDialog();
  kind.helper.DialogBind(dialog);
  kind.Fill(*this);
  kind.helper.DialogSelectAndFocus(kGravity);
}

// Every message goes to the shared kind handler together with the single dialog instance.
INT_PTR HydrotestLoadDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ElementKindDialogMessage(TheHydrotestDialog(), dialog, message, wParam, lParam);
}
