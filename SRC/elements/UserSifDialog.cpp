// The two user SIF dialogs (see UserSifDialog.h) on the kinds' dialog
// protocol. Edits 1301 to 1304 hold the in-plane, out-of-plane, axial and
// torsion factors; the first dialog has 1301 alone, which sets both
// bending factors. A bending factor is required; an axial or torsion
// factor may be left empty (0, not given), and one given below 1.0001 is
// stored as 1.0001 so that it reads as given.
#include "elements/UserSifDialog.h"

#include <array>
#include <string>

#include "elements/UserSif.h"
#include "kindbase/KindDialog.h"
#include "kindbase/KindList.h"
#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "services/Message.h"
#include "services/NumberText.h"

namespace {

constexpr int kInPlane = 1301, kOutPlane = 1302, kAxial = 1303, kTorsion = 1304;
constexpr int kAxialLabel = 1139, kTorsionLabel = 1140;
constexpr const char* kFieldName = "SIF value";
constexpr float kSmallestGiven = 1.0001f;
// AxialOffered compares the model's piping code with this value; only then is the axial edit
// enabled in the pair dialog.
constexpr std::int32_t kCodeB313 = 3;

bool B31J() { return TheModel().options.UseB31J != 0; }
bool AxialOffered() { return TheModel().options.PipingCode == kCodeB313; }

// Formats to a width of 7 with 2 as the digit argument, then trims the padding so the edit shows
// just the number.
std::string SifText(float value) { return TrimmedText(FormatFixedWidthOrDigits(value, 7, 2)); }

class UserSifDialog : public KindDialog {
 public:
  explicit UserSifDialog(bool pair) : pair_(pair) {}
  const char* KindName() const override { return "User SIF"; }
  DataType Type() const override { return DataType::UserSif; }

  void Init(DataItem* item) override {
    // Only the pair dialog has the axial and torsion edits. Their enable state is set before the
    // item fills the dialog, so a disabled edit can still receive a stored value.
    if (pair_) {
      helper.DialogEnableItem(kAxial, AxialOffered());
      helper.DialogEnableItem(kAxialLabel, AxialOffered());
      helper.DialogEnableItem(kTorsion, B31J());
      helper.DialogEnableItem(kTorsionLabel, B31J());
    }
    if (item != nullptr) item->FillDialog(dialog);
    helper.DialogSelectAndFocus(kInPlane);
  }

  void LockForResults() override {
    if (pair_) LockDialogInputs(helper, {kInPlane, kOutPlane, kAxial, kTorsion}, {});
    else LockDialogInputs(helper, {kInPlane}, {});
  }

  void Read() override {
    values_[0] = ReadFactor(kInPlane, true);
    // The one-factor dialog copies the in-plane value into the out-of-plane slot. values_[2] and
    // [3] are then left as they were, and Differs and Store ignore them in that mode.
    values_[1] = pair_ ? ReadFactor(kOutPlane, true) : values_[0];
    if (pair_) {
      values_[2] = ReadFactor(kAxial, false);
      values_[3] = ReadFactor(kTorsion, false);
    }
  }

  bool Differs(const DataItem& item) const override {
    const auto& sif = static_cast<const UserSif&>(item);
    // Only the in-plane factor is compared, because Store writes the same value to both bending
    // factors.
    if (!pair_) return sif.inPlaneSif != values_[0];
    return sif.inPlaneSif != values_[0] || sif.outPlaneSif != values_[1] || sif.axialSif != values_[2] ||
           sif.torsionSif != values_[3];
  }

  void Store(DataItem& item) override {
    auto& sif = static_cast<UserSif&>(item);
    sif.inPlaneSif = values_[0];
    sif.outPlaneSif = values_[1];
    if (pair_) {
      sif.axialSif = values_[2];
      sif.torsionSif = values_[3];
    }
  }

  void Fill(const UserSif& sif) {
    helper.DialogSetItemText(kInPlane, SifText(sif.inPlaneSif));
    if (!pair_) return;
    helper.DialogSetItemText(kOutPlane, SifText(sif.outPlaneSif));
    // A factor of 0 (not given) leaves its edit empty. A stored 1.0001 is shown and, when read
    // back below 1.0001, is stored as 1.0001 again.
    if (sif.axialSif > 1.0f) helper.DialogSetItemText(kAxial, SifText(sif.axialSif));
    if (sif.torsionSif > 1.0f) helper.DialogSetItemText(kTorsion, SifText(sif.torsionSif));
  }

 private:
  // An empty required edit throws and an empty optional one gives 0. Text that does not parse, or
  // a value of 0 or less, is invalid, and a value below 1 is an item error. A given optional
  // factor under 1.0001 is raised: a typed 1 in the axial edit stores 1.0001, but in the in-plane
  // edit it stores 1.0.
  float ReadFactor(int item, bool required) {
    helper.DialogGetItemText(item);
    if (g_EditFieldText.empty()) {
      if (required) ThrowRequiredField(kFieldName);
      return 0.0f;
    }
    float value = 0.0f;
    if (ParseFieldReal(value) != 0 || value <= 0.0f) ThrowInvalidField(kFieldName);
    if (value < 1.0f) helper.DialogThrowItemError(item, "SIF value is less than 1.00");
    return required || value >= kSmallestGiven ? value : kSmallestGiven;
  }

  const bool pair_;
  std::array<float, 4> values_{};
};

// Each template has one function-local dialog object, created on first use. FillDialog tells the
// two apart by the window each is bound to.
UserSifDialog& OneFactorDialog() {
  static UserSifDialog kind(false);
  return kind;
}

UserSifDialog& PairDialog() {
  static UserSifDialog kind(true);
  return kind;
}

}  // namespace

void UserSif::FillDialog(HWND dialog) {
  if (OneFactorDialog().dialog == dialog) OneFactorDialog().Fill(*this);
  else if (PairDialog().dialog == dialog) PairDialog().Fill(*this);
}

// The pair dialog is chosen when the piping code uses in-plane and out-of-plane SIFs, or when the
// B31J option is on.
bool UserSifInOutPlane() { return CodeUsesInOutPlaneSifs(TheModel().options.PipingCode) || B31J(); }

const char* UserSifDialogTemplate() { return UserSifInOutPlane() ? "USER_SIF2_DIALOG" : "USER_SIF1_DIALOG"; }

INT_PTR UserSif1DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return KindDialogMessage(OneFactorDialog(), dialog, message, wParam, lParam);
}

INT_PTR UserSif2DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return KindDialogMessage(PairDialog(), dialog, message, wParam, lParam);
}
