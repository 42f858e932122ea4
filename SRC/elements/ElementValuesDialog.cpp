// The numeric element dialogs' fields; see ElementValuesDialog.h.
#include "elements/ElementValuesDialog.h"

#include "model/RowObjects.h"
#include "model/Model.h"
#include "model/RowDrawing.h"
#include "platform/Dialog.h"

// The value vector and the shown texts are both sized to valueCount, while unitLabels may be
// shorter: the hinge dialog passes four labels for seven values, so the three axis fields get no
// unit label.
ElementValuesDialog::ElementValuesDialog(int valueCount, std::initializer_list<UnitKind> unitLabels)
    : values(static_cast<std::size_t>(valueCount)),
      unitLabels_(unitLabels),
      shown_(static_cast<std::size_t>(valueCount)) {}

void ElementValuesDialog::Init(ElementData* element) {
  // Clearing the shown texts first means no field counts as shown until ShowValues fills them, so
  // a dialog opened without an element parses every field.
  for (std::string& text : shown_) text.clear();
  for (std::size_t i = 0; i < unitLabels_.size(); ++i)
    helper.DialogSetUnitLabel(kFirstUnitLabel + static_cast<int>(i), unitLabels_[i]);
  // For a hinge, FillDialog calls back into ShowValues on this same dialog, which records each
  // field's shown text.
  if (element != nullptr) element->FillDialog(dialog);
  helper.DialogSelectAndFocus(kFirstField);
}

void ElementValuesDialog::LockForResults() {
  for (std::size_t i = 0; i < shown_.size(); ++i) helper.DialogSetReadOnly(kFirstField + static_cast<int>(i));
  helper.DialogFocusItem(IDOK);
}

void ElementValuesDialog::Read() { ReadValues(0, static_cast<int>(values.size())); }

void ElementValuesDialog::ReadValues(int first, int end) {
  ElementData* element = RowElementOfType(row, Type());
  for (int i = first; i < end; ++i) {
    // The fetched text is what ParseValue parses, so this call must come before it on each pass.
    helper.DialogGetItemText(kFirstField + i);
    // A field whose text still equals what ShowValues put there takes the stored float, so the
    // rounding of the shown text never changes a value. Any other field goes through ParseValue,
    // which throws on bad input and ends the read.
    values[static_cast<std::size_t>(i)] = element != nullptr && AsShown(i) ? Value(*element, i) : ParseValue(i);
  }
}

bool ElementValuesDialog::Differs(const ElementData& element) const {
  // Value hands out a reference to write through; nothing is written here.
  auto& stored = const_cast<ElementData&>(element);
  for (std::size_t i = 0; i < values.size(); ++i)
    if (Value(stored, static_cast<int>(i)) != values[i]) return true;
  return false;
}

bool ElementValuesDialog::Store(ElementData& element) {
  // Every value is written before AfterStore redraws the row, whose false return is what Store
  // passes back.
  for (std::size_t i = 0; i < values.size(); ++i) Value(element, static_cast<int>(i)) = values[i];
  return AfterStore();
}

bool ElementValuesDialog::AfterStore() {
  RedrawRowElement(TheModel(), row);
  return false;
}

void ElementValuesDialog::ShowValues(HWND window, const std::vector<std::string>& texts) {
  // Calls meant for another window are ignored.
  if (dialog != window) return;
  ElementData* element = RowElementOfType(row, Type());
  // Both sizes bound the loop, so extra texts are dropped and missing ones leave their fields as
  // they were.
  for (std::size_t i = 0; i < shown_.size() && i < texts.size(); ++i) {
    shown_[i] = texts[i];
    const int item = kFirstField + static_cast<int>(i);
    // A field left as shown reads back the stored value (ReadValues).
    if (element != nullptr)
      helper.DialogSetNumberText(item, shown_[i], kShownPlainNumber, Value(*element, static_cast<int>(i)));
    else
      helper.DialogSetItemText(item, shown_[i]);
  }
}

bool ElementValuesDialog::AsShown(int index) const {
  char text[128] = {};
  GetDlgItemText(dialog, kFirstField + index, text, sizeof text);
  const std::string& before = shown_[static_cast<std::size_t>(index)];
  // An empty shown text never matches, so a field that was shown blank is always parsed.
  return !before.empty() && before == text;
}
