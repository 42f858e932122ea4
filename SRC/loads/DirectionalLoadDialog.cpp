// The dialog of the time varying and force spectrum loads; see
// DirectionalLoadDialog.h.
#include "loads/DirectionalLoadDialog.h"

#include <algorithm>

#include "loads/DirectionalLoadItem.h"
#include "model/Model.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ShownNumbers.h"
#include "services/Units.h"

namespace {

// The ids of the combos and the edit field of both dialog resources.
constexpr int kDirectionCombo = 1201, kUnitsCombo = 1202, kTableCombo = 1203, kScaleField = 1301;

// The list the dialog open now offers (its combo holds its names in order).
const NamedPointsList* g_OfferedTables = nullptr;

bool ShowsMomentUnits(DialogHelper& h) {
  // Infers which list is shown from its length alone, which works because the moment list has four
  // entries and the force list three.
  return SendMessage(h.DialogGetItem(kUnitsCombo), CB_GETCOUNT, 0, 0) == kMomentUnitCount;
}

// The unit list of a force (true) or moment, the unit now chosen for the
// kind selected.
void FillUnits(DialogHelper& h, bool force) {
  h.DialogComboReset(kUnitsCombo);
  const int count = force ? kForceUnitCount : kMomentUnitCount;
  for (int unit = 0; unit < count; ++unit) h.DialogComboAddString(force ? kForceUnits[unit].label : kMomentUnits[unit].label);
  // The unit chosen for the kind is clamped to the list's last index so the selection always lands
  // on an entry.
  h.DialogComboSetSel(kUnitsCombo, std::min(ChosenUnit(force ? kUnitForce : kUnitMoment), count - 1));
}

}  // namespace

void DirectionalLoadDialog::Init(DataItem* item) {
  // Kept in a global so FillDirectionalLoadDialog, which gets only the window, can find the item's
  // table in the same list the combo shows.
  g_OfferedTables = &list_(TheModel());
  helper.DialogComboReset(kDirectionCombo);
  for (int direction = 1; direction <= kLoadDirectionLast; ++direction)
    helper.DialogComboAddString(LoadDirectionName(direction));
  helper.DialogComboSetSel(kDirectionCombo, 0);
  FillUnits(helper, true);
  helper.DialogComboReset(kTableCombo);
  // Only the saved tables are added, in list order, so a combo index is also the list index that
  // Read uses.
  for (std::size_t index = 0; index < SavedPointTableCount(*g_OfferedTables); ++index)
    helper.DialogComboAddString((*g_OfferedTables)[index].name);
  helper.DialogComboSetSel(kTableCombo, 0);
  helper.DialogSetNumberText(kScaleField, "1", kShownPlainNumber, 1.0);
  // The item's values are filled in last, over the defaults set above; a new item keeps FX, the
  // chosen force unit, the first table and a factor of 1.
  if (item != nullptr) item->FillDialog(dialog);
}

void DirectionalLoadDialog::LockForResults() {
  LockDialogInputs(helper, {kScaleField}, {kDirectionCombo, kUnitsCombo, kTableCombo});
}

void DirectionalLoadDialog::Read() {
  // Combo index 0 is FX, so adding 1 gives directions 1 to 6; no selection (-1) gives 0.
  read_.direction = helper.DialogComboGetSel(kDirectionCombo) + 1;
  read_.units = helper.DialogComboGetSel(kUnitsCombo);
  const int table = helper.DialogComboGetSel(kTableCombo);
  const NamedPointsList& list = list_(TheModel());
  // No table chosen, or no saved tables, makes OK fail here with the table field named as
  // required.
  if (table < 0 || static_cast<std::size_t>(table) >= SavedPointTableCount(list))
    helper.DialogThrowItemError(kTableCombo, std::string(tableLabel_) + " is required");
  read_.name = list[static_cast<std::size_t>(table)].name;
  // ReadScaleFactorField parses g_EditFieldText, so the field's text must be fetched before it.
  helper.DialogGetItemText(kScaleField);
  read_.scaleFactor = ReadScaleFactorField();
  const LoadUnit* unit = LoadDirectionUnit(read_.direction, read_.units);
  // Without a valid unit index (no unit selected), the factor falls back to 1.
  read_.unitFactor = unit != nullptr ? unit->factor : 1.0f;
  // The direction, unit and factor are kept when the row already holds an item of this kind and
  // both combos still show what was filled in. An untouched item that was never stored, and so
  // shows as FX, keeps its direction of 0.
  keepDirection_ = RowItemOfType(row, Type()) != nullptr && FieldsAsShown(dialog, {kDirectionCombo, kUnitsCombo});
}

bool DirectionalLoadDialog::Differs(const DataItem& item) const {
  const DirectionalLoadValues stored = ValuesOf(item);
  // A direction or unit change counts only when it is not kept; unitFactor is not compared, as it
  // follows the unit.
  const bool direction = !keepDirection_ && (stored.direction != read_.direction || stored.units != read_.units);
  return direction || stored.name != read_.name || stored.scaleFactor != read_.scaleFactor;
}

void DirectionalLoadDialog::Store(DataItem& item) {
  const DirectionalLoadFields fields = FieldsOf(item);
  // Uses the same flag as Differs, so Store writes only what Differs compared.
  if (!keepDirection_) {
    fields.direction = read_.direction;
    fields.units = read_.units;
    fields.unitFactor = read_.unitFactor;
  }
  fields.name = read_.name;
  fields.scaleFactor = read_.scaleFactor;
}

bool DirectionalLoadDialog::Command(int id, int code) {
  // Handles only the direction combo's selection ending or its list closing; every other command
  // returns false.
  if (id != kDirectionCombo || (code != CBN_SELENDOK && code != CBN_CLOSEUP)) return false;
  const bool moment = helper.DialogComboGetSel(kDirectionCombo) + 1 > 3;
  // The unit list is refilled only when the kind changes: FX to FY keeps the unit picked, while FX
  // to MX resets to the chosen moment unit.
  if (moment != ShowsMomentUnits(helper)) FillUnits(helper, !moment);
  return true;
}

void FillDirectionalLoadDialog(HWND dialog, const DirectionalLoadValues& values) {
  DialogHelper h;
  h.DialogBind(dialog);
  // An item its dialog never stored has no direction: it shows as FX.
  const bool force = values.direction <= 3;
  // Direction 0 maps to index 0 (FX), matching the force units picked just above.
  h.DialogComboSetSel(kDirectionCombo, std::max(values.direction, 1) - 1);
  FillUnits(h, force);
  // A stored unit outside the list leaves the selection FillUnits made.
  if (values.units >= 0 && values.units < (force ? kForceUnitCount : kMomentUnitCount))
    h.DialogComboSetSel(kUnitsCombo, values.units);
  // With no list offered the index is -1.
  const int index = g_OfferedTables != nullptr ? FindPointTable(*g_OfferedTables, values.name) : -1;
  h.DialogComboSetSel(kTableCombo, index);
  h.DialogSetNumberText(kScaleField, ScaleFactorText(values.scaleFactor), kShownPlainNumber, values.scaleFactor);
}

namespace {

// The dialogs hold these accessors instead of the lists, so they reach the current model's list
// each time they are called.
NamedPointsList& TimeFunctions(Model& model) { return model.timeFunctions; }
NamedPointsList& ForceSpectra(Model& model) { return model.forceSpectra; }

// Both kinds' items are DirectionalLoadItem, so one subclass serves both by casting.
class ItemDialog : public DirectionalLoadDialog {
 public:
  using DirectionalLoadDialog::DirectionalLoadDialog;

 protected:
  DirectionalLoadValues ValuesOf(const DataItem& item) const override {
    return static_cast<const DirectionalLoadItem&>(item).Values();
  }
  DirectionalLoadFields FieldsOf(DataItem& item) const override {
    return static_cast<DirectionalLoadItem&>(item).Fields();
  }
};

}  // namespace

INT_PTR TimeVaryingLoadDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // A single static object per kind, built on first use, carries read_ and keepDirection_ from
  // Read to Differs and Store.
  static ItemDialog kind("Time Varying Load", DataType::TimeVaryingLoad, "Time function", TimeFunctions);
  return KindDialogMessage(kind, dialog, message, wParam, lParam);
}

INT_PTR ForceSpectrumLoadDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static ItemDialog kind("Force Spectrum Load", DataType::ForceSpectrumLoad, "Force spectrum", ForceSpectra);
  return KindDialogMessage(kind, dialog, message, wParam, lParam);
}
