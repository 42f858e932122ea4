// Each dialog field bound to the stored value it shows.
//
// A dialog shows a stored value rounded to its unit's text; reading that
// text back would store the rounding (0.0625 shown as 0.062, 150 psi read
// back in bar as 149.39), and an OK that changed nothing would change the
// model. So while a dialog is filled (its WM_INITDIALOG) every number
// formatter notes the value it was given, its kind and its text, and the
// dialog helper, putting a text into an edit, binds that edit to the number
// formatted just before, when it made that text: the control, the kind, the
// stored value and the text shown. A text the dialog makes itself (an empty field for a stored 0, a
// factor in a format of its own) is bound by the dialog with the value it
// stands for (BindShownNumber). Two fields that show one text are two
// bindings; nothing is looked up by text. When the filling ends the state
// of every other control is noted too.
//
// Reading a field (DialogHelper) arms its bound value while the text is
// still the one it was given, and the field parsers of the same kind then
// give that value, after the text passed their rules: a field left as
// shown keeps its stored value exactly, a typed one is stored as typed.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/Types.h"

// The kind of a number noted by a formatter without a unit (a factor, a
// ratio); the unit formatters note their UnitKind.
constexpr int kShownPlainNumber = -1;
// A whole number (a count, a node): exact in its text, noted so that it is
// known as a number the binding saw.
constexpr int kShownInteger = -2;
// An angle kept in degrees, whatever unit shows it.
constexpr int kShownDegrees = -3;

// Notes the text a formatter leaves in `text` (the shared number text when
// null) for `value`, while a dialog is being filled; formatters called
// inside another formatter note nothing.
class ShownNumberNote {
 public:
  ShownNumberNote(int kind, double value, const char* text = nullptr);
  ~ShownNumberNote();
  ShownNumberNote(const ShownNumberNote&) = delete;
  ShownNumberNote& operator=(const ShownNumberNote&) = delete;

 private:
  int kind_;
  double value_;
  const char* text_;
  bool noting_;
  bool counted_;
};

// The filling of `dialog` begins (again) and ends; the end notes what the
// dialog shows. Both run round every dialog's WM_INITDIALOG.
void BeginShownNumbers(HWND dialog);
void EndShownNumbers(HWND dialog);
// Makes sure the round of the dialog being bound is noted (the first
// dialog of a run is bound before the platform hands the filling over).
void WatchDialogFilling(HWND dialog);

// The edit `item` of `dialog`, being filled, was given `text`: binds it to
// the number formatted last, when that made `text` (else to the text
// alone). A number formatted earlier binds no field.
void BindShownText(HWND dialog, int item, const std::string& text);
// The edit was given `text` for the stored `value` of `kind`: a text of the
// dialog's own making, an empty field for a stored 0.
void BindShownNumber(HWND dialog, int item, int kind, double value, const std::string& text);

// An open dialog fills fields again from stored values (another unit or
// kind chosen, a pick from a table, a button's value): while it lives, the
// texts given are bound as at opening. A text given after opening outside
// such a refill is read as typed.
class ShownRefill {
 public:
  explicit ShownRefill(HWND dialog);
  ~ShownRefill();
  ShownRefill(const ShownRefill&) = delete;
  ShownRefill& operator=(const ShownRefill&) = delete;

 private:
  HWND dialog_;
};

// Called when a filling ends with an edit that shows a number no binding
// holds, and when an open dialog gives an edit a number outside a refill
// (or one no formatter made in it): a number a dialog formatted on its own,
// which an OK would store rounded. Tests watch for it; the program has
// nothing to do.
using UnboundNumberWatcher = void (*)(HWND dialog, int item, const std::string& text);
void SetUnboundNumberWatcher(UnboundNumberWatcher watcher);

// Whether the field's text (and, for a button, combo or list, its state)
// is the one shown at opening; and whether each of `items` is.
bool FieldAsShown(HWND dialog, int item);
bool FieldsAsShown(HWND dialog, std::initializer_list<int> items);

// For the field just read into `read`: arms its bound value when its text
// is the one shown (else disarms).
void ArmShownNumber(HWND dialog, int item, const std::string& read);
// For a field parser of `kind` that accepted `read`: the bound value, when
// one is armed for that text and kind. Disarms in any case.
bool TakeShownNumber(int kind, const std::string& read, float& value);
