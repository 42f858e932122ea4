// The stored numbers behind dialog texts (see ShownNumbers.h).
#include "services/ShownNumbers.h"

#include <cstring>
#include <strings.h>
#include <map>
#include <vector>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Window.h"
#include "services/NumberText.h"

namespace {

// More notes than any dialog's filling makes; past it nothing more is noted.
constexpr std::size_t kNotesKept = 4096;

struct Note {
  int kind;
  double value;
  std::string text;
};

enum class Control { Edit, Check, Combo, List };

struct Field {
  Control control = Control::Edit;
  std::string text;
  LRESULT state = 0;
  bool kept = false;  // `kind` and `value` hold the stored value behind the text
  int kind = kShownPlainNumber;
  double value = 0.0;
};

struct Filling {
  HWND dialog;
  std::size_t firstNote;
  std::size_t nextNote;  // the notes before it were made before the last field was given its text
  bool refill = false;   // an open dialog's fields given stored values again
};

struct Armed {
  bool armed = false;
  std::string text;
  int kind = kShownPlainNumber;
  double value = 0.0;
};

// Dialogs live on the thread that made them; so does all of this.
struct ShownState {
  std::vector<Note> notes;
  std::vector<Filling> fillings;
  int formatDepth = 0;
  std::map<HWND, std::map<int, Field>> dialogs;
  Armed armed;
};

UnboundNumberWatcher g_UnboundWatcher = nullptr;

// Dialogs being filled on this thread: the formatters' quick test, so that
// numbers formatted in bulk (reports, exports) pay next to nothing.
thread_local int t_fillings = 0;

ShownState& State() {
  thread_local ShownState state;
  return state;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TextOfWindow(HWND window) {
  const int length = GetWindowTextLength(window);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowText(window, text.data(), static_cast<int>(text.size()));
  text.resize(std::strlen(text.c_str()));
  return text;
}

// Templates name the classes in either case ("EDIT", "Edit").
bool ClassIs(HWND window, const char* name) {
  char buffer[32] = {};
  GetClassName(window, buffer, sizeof buffer);
  return strcasecmp(buffer, name) == 0;
}

// The control's kind and present state; false for controls that hold no input.
bool ReadControl(HWND window, Field& field) {
  if (ClassIs(window, WC_EDIT)) {
    field.control = Control::Edit;
    field.text = TextOfWindow(window);
  } else if (ClassIs(window, WC_BUTTON)) {
    field.control = Control::Check;
    field.state = SendMessage(window, BM_GETCHECK, 0, 0);
  } else if (ClassIs(window, WC_COMBOBOX)) {
    field.control = Control::Combo;
    field.text = TextOfWindow(window);
    field.state = SendMessage(window, CB_GETCURSEL, 0, 0);
  } else if (ClassIs(window, WC_LISTBOX)) {
    field.control = Control::List;
    field.state = SendMessage(window, LB_GETCURSEL, 0, 0);
  } else {
    return false;
  }
  return true;
}

bool IsEdit(HWND window) { return window != nullptr && ClassIs(window, WC_EDIT); }

// The filling of `dialog` under way, innermost first; null when none.
Filling* FillingOf(ShownState& state, HWND dialog) {
  for (std::size_t i = state.fillings.size(); i > 0; --i)
    if (state.fillings[i - 1].dialog == dialog) return &state.fillings[i - 1];
  return nullptr;
}

void Bind(HWND dialog, int item, const std::string& text, const Note* note) {
  Field field;
  field.text = text;
  if (note != nullptr) {
    field.kept = true;
    field.kind = note->kind;
    field.value = note->value;
  }
  State().dialogs[dialog][item] = std::move(field);
}

bool IsNumberText(const std::string& text) {
  double number = 0.0;
  const std::string shown = Trimmed(text);
  return !shown.empty() && ParseRealText(shown, number) == 0;
}

// An edit showing a number that no binding holds is told to the watcher.
void WatchUnbound(HWND dialog, int item, HWND window, const Field& field) {
  if (g_UnboundWatcher == nullptr || field.kept) return;
  if ((GetWindowLong(window, GWL_STYLE) & ES_READONLY) != 0) return;
  if (IsNumberText(field.text)) g_UnboundWatcher(dialog, item, field.text);
}

// A number the dialog gives an edit after opening (a pick, a button) with
// no value behind it: OK would store its rounding.
void WatchGivenLater(HWND dialog, int item, const std::string& text) {
  if (g_UnboundWatcher != nullptr && IsNumberText(text)) g_UnboundWatcher(dialog, item, text);
}

void DropClosedDialogs(ShownState& state) {
  for (auto it = state.dialogs.begin(); it != state.dialogs.end();)
    it = IsWindow(it->first) ? std::next(it) : state.dialogs.erase(it);
}

void OnDialogFilling(HWND dialog, bool filled) {
  if (filled) EndShownNumbers(dialog);
  else BeginShownNumbers(dialog);
}

const Field* FieldOf(HWND dialog, int item) {
  const ShownState& state = State();
  const auto found = state.dialogs.find(dialog);
  if (found == state.dialogs.end()) return nullptr;
  const auto field = found->second.find(item);
  return field == found->second.end() ? nullptr : &field->second;
}

}  // namespace

ShownNumberNote::ShownNumberNote(int kind, double value, const char* text)
    : kind_(kind), value_(value), text_(text), noting_(false), counted_(false) {
  if (t_fillings == 0) return;
  ShownState& state = State();
  noting_ = state.formatDepth == 0 && state.notes.size() < kNotesKept;
  counted_ = true;
  ++state.formatDepth;
}

ShownNumberNote::~ShownNumberNote() {
  if (!counted_) return;
  ShownState& state = State();
  --state.formatDepth;
  if (noting_) state.notes.push_back({kind_, value_, text_ != nullptr ? text_ : NumberTextBuffer()});
}

void BeginShownNumbers(HWND dialog) {
  ShownState& state = State();
  DropClosedDialogs(state);
  state.dialogs.erase(dialog);
  state.fillings.push_back({dialog, state.notes.size(), state.notes.size(), false});
  t_fillings = static_cast<int>(state.fillings.size());
}

void EndShownNumbers(HWND dialog) {
  ShownState& state = State();
  std::size_t filling = state.fillings.size();
  while (filling > 0 && (state.fillings[filling - 1].dialog != dialog || state.fillings[filling - 1].refill)) --filling;
  std::map<int, Field>& fields = state.dialogs[dialog];
  std::map<int, Field> bound;
  bound.swap(fields);
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    const int item = GetDlgCtrlID(child);
    Field field;
    if (item <= 0 || !ReadControl(child, field)) continue;
    // A binding holds while the edit still shows the text it was given.
    const auto given = bound.find(item);
    if (field.control == Control::Edit && given != bound.end() && given->second.text == field.text) field = given->second;
    if (field.control == Control::Edit) WatchUnbound(dialog, item, child, field);
    fields[item] = std::move(field);
  }
  if (filling == 0) return;
  state.notes.resize(state.fillings[filling - 1].firstNote);
  state.fillings.resize(filling - 1);
  t_fillings = static_cast<int>(state.fillings.size());
}

void WatchDialogFilling(HWND dialog) {
  platform::SetDialogFillWatcher(OnDialogFilling);
  ShownState& state = State();
  if (state.dialogs.count(dialog) != 0) return;
  if (state.fillings.empty() || state.fillings.back().dialog != dialog) BeginShownNumbers(dialog);
}

void BindShownText(HWND dialog, int item, const std::string& text) {
  ShownState& state = State();
  Filling* filling = FillingOf(state, dialog);
  if (!IsEdit(GetDlgItem(dialog, item))) return;
  if (filling == nullptr) {
    // Given a text again after opening: read as typed from now on.
    WatchGivenLater(dialog, item, text);
    const auto found = state.dialogs.find(dialog);
    if (found == state.dialogs.end()) return;
    const auto field = found->second.find(item);
    if (field != found->second.end()) field->second.kept = false;
    return;
  }
  // Only the number formatted last can be the text given: a number
  // formatted earlier and not shown at once is no field's.
  const bool made = state.notes.size() > filling->nextNote && Trimmed(state.notes.back().text) == Trimmed(text);
  filling->nextNote = state.notes.size();
  Bind(dialog, item, text, made ? &state.notes.back() : nullptr);
  if (filling->refill && !made) WatchGivenLater(dialog, item, text);
}

void BindShownNumber(HWND dialog, int item, int kind, double value, const std::string& text) {
  ShownState& state = State();
  Filling* filling = FillingOf(state, dialog);
  if (filling == nullptr || !IsEdit(GetDlgItem(dialog, item))) return;
  filling->nextNote = state.notes.size();
  const Note note{kind, value, text};
  Bind(dialog, item, text, &note);
}

ShownRefill::ShownRefill(HWND dialog) : dialog_(dialog) {
  ShownState& state = State();
  state.fillings.push_back({dialog, state.notes.size(), state.notes.size(), true});
  t_fillings = static_cast<int>(state.fillings.size());
}

ShownRefill::~ShownRefill() {
  ShownState& state = State();
  Filling* filling = FillingOf(state, dialog_);
  if (filling == nullptr) return;
  const auto index = static_cast<std::size_t>(filling - state.fillings.data());
  state.notes.resize(filling->firstNote);
  state.fillings.erase(state.fillings.begin() + static_cast<std::ptrdiff_t>(index));
  t_fillings = static_cast<int>(state.fillings.size());
}

void SetUnboundNumberWatcher(UnboundNumberWatcher watcher) { g_UnboundWatcher = watcher; }

bool FieldAsShown(HWND dialog, int item) {
  const Field* field = FieldOf(dialog, item);
  if (field == nullptr) return false;
  Field now;
  return ReadControl(GetDlgItem(dialog, item), now) && now.text == field->text && now.state == field->state;
}

bool FieldsAsShown(HWND dialog, std::initializer_list<int> items) {
  for (int item : items)
    if (!FieldAsShown(dialog, item)) return false;
  return true;
}

void ArmShownNumber(HWND dialog, int item, const std::string& read) {
  Armed& armed = State().armed;
  armed = {};
  const Field* field = FieldOf(dialog, item);
  if (field == nullptr || !field->kept || !FieldAsShown(dialog, item)) return;
  armed = {true, read, field->kind, field->value};
}

bool TakeShownNumber(int kind, const std::string& read, float& value) {
  Armed& armed = State().armed;
  const bool take = armed.armed && armed.kind == kind && armed.text == read;
  if (take) value = static_cast<float>(armed.value);
  armed = {};
  return take;
}
