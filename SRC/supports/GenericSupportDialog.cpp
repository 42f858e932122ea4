// GENERIC_SUPPORT_DIALOG (see GenericSupportDialog.h) on the kinds' dialog
// protocol. The dialog keeps the group B unit its nine coupling fields are
// shown in; choosing another unit rewrites them in it, so the physical
// values stay.
#include "supports/GenericSupportDialog.h"

#include "kindbase/KindDialog.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "services/Message.h"
#include "services/NumberFormat.h"
#include "services/NumberText.h"
#include "services/Units.h"
#include "supports/GenericSupport.h"

namespace {

// Term fields are kFirstTerm + TermIndex for the 21 terms, so they end just below kTag.
// LockForResults relies on this to cover all of them in one range.
constexpr int kFirstTerm = 1301, kTag = 1322, kGroupA = 1201, kGroupB = 1202, kGroupC = 1203;

int ControlOf(int i, int j) { return kFirstTerm + GenericSupport::TermIndex(i, j); }

// A coupling term in the unit `index`, bound to the stored value per radian.
void ShowGroupB(DialogHelper& helper, int control, float value, std::int32_t index) {
  // The control is bound to the exact stored value, so a field left as shown reads back without
  // rounding loss.
  helper.DialogSetNumberText(control, FormatGenericSupportStiffness(value, index), kShownPlainNumber, value);
}

// The coupling term just read in the unit `index`; left as shown, its stored value.
bool ReadGroupB(std::int32_t index, float& value) {
  // When the text is still what ShowGroupB put there, the bound value replaces the parsed one.
  // Success still depends on the text parsing.
  const bool ok = ParseGenericSupportStiffness(g_EditFieldText, index, value);
  float kept = 0.0f;
  if (TakeShownNumber(kShownPlainNumber, g_EditFieldText, kept) && ok) value = kept;
  return ok;
}

class GenericSupportDialog : public KindDialog {
 public:
  const char* KindName() const override { return "Generic Support"; }
  DataType Type() const override { return DataType::GenericSupport; }

  // Groups A and C each offer one fixed unit and are disabled; only group B lets the user choose.
  void Init(DataItem* item) override {
    helper.DialogLimitItemText(kTag, static_cast<int>(kGenericSupportTagLength));
    helper.DialogComboReset(kGroupA);
    helper.DialogComboAddString(UnitLabel(kUnitStiffness));
    helper.DialogCurrentComboSetSel(0);
    helper.DialogDisableItem(kGroupA);
    helper.DialogComboReset(kGroupC);
    helper.DialogComboAddString(UnitLabel(kUnitRotStiffness));
    helper.DialogCurrentComboSetSel(0);
    helper.DialogDisableItem(kGroupC);
    helper.DialogComboReset(kGroupB);
    for (std::int32_t index = 0; index <= kGroupBUnitLast; ++index) helper.DialogComboAddString(GroupBUnitLabel(index));
    // A row without a generic support shows the values a new one takes.
    GenericSupport fresh;
    // With no item, a default GenericSupport supplies the values shown.
    GenericSupport* support = item != nullptr ? static_cast<GenericSupport*>(item) : &fresh;
    // An index outside 0 to kGroupBUnitLast, a negative one for instance, is shown as unit 0.
    shownUnit = support->groupBUnitIndex >= 0 && support->groupBUnitIndex <= kGroupBUnitLast ? support->groupBUnitIndex : 0;
    helper.DialogComboSetSel(kGroupB, shownUnit);
    support->FillDialog(dialog);
    helper.DialogSelectAndFocus(ControlOf(1, 1));
  }

  void LockForResults() override {
    for (int control = kFirstTerm; control <= kTag; ++control) helper.DialogSetReadOnly(control);
    helper.DialogDisableItem(kGroupB);
    helper.DialogFocusItem(IDOK);
  }

  void Read() override {
    helper.DialogReadFieldTrimmed(kTag);
    if (g_EditFieldText.size() > kGenericSupportTagLength) ThrowFieldError("Tag", "is too long");
    tag = g_EditFieldText;
    unit = helper.DialogComboGetSel(kGroupB);
    if (unit > kGroupBUnitLast) ThrowInvalidField("Group B units");
    // With no selection (-1), the unit the fields are shown in is used.
    if (unit < 0) unit = shownUnit;
    for (int i = 1; i <= 6; ++i)
      for (int j = i; j <= 6; ++j) {
        helper.DialogGetItemText(ControlOf(i, j));
        float& value = terms[static_cast<std::size_t>(GenericSupport::TermIndex(i, j))];
        const std::string name = CFormat("K(%d,%d)", i, j);
        const char group = GenericSupportTermGroup(i, j);
        bool ok = false;
        // Coupling terms go through ReadGroupB in the chosen unit. Diagonal A and C terms use the
        // unsigned parsers, off-diagonal ones the signed parsers.
        if (group == 'B')
          ok = ReadGroupB(unit, value);
        else if (i == j)
          ok = (group == 'A' ? ParseFieldStiffness(value) : ParseFieldRotStiffness(value)) == 0;
        else
          ok = (group == 'A' ? ParseFieldSignedStiffness(value) : ParseFieldSignedRotStiffness(value)) == 0;
        if (!ok) ThrowInvalidField(name);
      }
  }

  bool Differs(const DataItem& item) const override {
    const auto& support = static_cast<const GenericSupport&>(item);
    // Any change to the tag, to a single one of the 21 terms or to the unit counts as a
    // difference.
    return support.tag != tag || support.terms != terms || support.groupBUnitIndex != unit;
  }

  void Store(DataItem& item) override {
    auto& support = static_cast<GenericSupport&>(item);
    support.tag = tag;
    support.terms = terms;
    support.groupBUnitIndex = unit;
  }

  bool Command(int id, int code) override {
    // Only a selection change or close-up of the group B box is handled here; true claims the
    // message.
    if (id != kGroupB || (code != CBN_SELCHANGE && code != CBN_CLOSEUP)) return false;
    const int chosen = helper.DialogComboGetSel(kGroupB);
    // Without a selection, or with the unit already shown, there is nothing to convert.
    if (chosen < 0 || chosen > kGroupBUnitLast || chosen == shownUnit) return true;
    // A term left as shown changes unit from its stored value, not from its rounded text.
    const ShownRefill refill(dialog);
    // Rows 1 to 3 crossed with columns 4 to 6 are the nine coupling terms, K14 to K36.
    for (int i = 1; i <= 3; ++i)
      for (int j = 4; j <= 6; ++j) {
        const int control = ControlOf(i, j);
        float value = 0.0f;
        helper.DialogGetItemText(control);
        // Text that does not read in the old unit is replaced by "0" rather than converted.
        if (!ReadGroupB(shownUnit, value)) {
          helper.DialogSetItemText(control, "0");
          continue;
        }
        ShowGroupB(helper, control, value, chosen);
      }
    // Later conversions start from this unit; Read takes the combo's selection.
    shownUnit = chosen;
    return true;
  }

 private:
  std::string tag;
  std::int32_t unit = 0, shownUnit = 0;
  std::array<float, kGenericSupportTerms> terms{};
};

}  // namespace

// Coupling terms are shown in the item's own group B unit with the stored value bound; every other
// term goes through FormatGenericSupportTerm.
void GenericSupport::FillDialog(HWND dialog) {
  DialogHelper helper;
  helper.DialogBind(dialog);
  for (int i = 1; i <= 6; ++i)
    for (int j = i; j <= 6; ++j)
      if (GenericSupportTermGroup(i, j) == 'B')
        ShowGroupB(helper, ControlOf(i, j), static_cast<float>(Term(i, j)), groupBUnitIndex);
      else
        helper.DialogSetItemText(ControlOf(i, j), FormatGenericSupportTerm(*this, i, j));
  helper.DialogSetItemText(kTag, tag);
}

INT_PTR GenericSupportDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // One static kind object serves every opening; KindDialogMessage routes the messages to its
  // overrides.
  static GenericSupportDialog kind;
  return KindDialogMessage(kind, dialog, message, wParam, lParam);
}
