// The beam section dialog; see BeamSectionDialog.h.
#include "properties/BeamSectionDialog.h"

#include <cstdio>

#include "model/MakeModel.h"
#include "model/Model.h"
#include "platform/Dialog.h"
#include "platform/Window.h"
#include "properties/AiscShapeDialogs.h"
#include "properties/BeamLibrary.h"
#include "properties/BeamRecordEdits.h"
#include "properties/NamedRecordDialog.h"
#include "services/DialogHelper.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ProgramContext.h"
#include "services/TableWindowSupport.h"
#include "services/Units.h"
#include "services/WindowUtilities.h"

namespace {

// kName..kWidth are consecutive, which the read-only loop in OnInit relies on.
enum Item : int {
  kName = 1301, kDescription = 1302, kArea = 1303, kMajor = 1304, kMinor = 1305, kTorsion = 1306,
  kMajorShear = 1307, kMinorShear = 1308, kDepth = 1309, kWidth = 1310, kLibrary = 1001
};
// Unit labels sit at 1603..1610, label kFirstUnit+i belonging to kValues[i].
constexpr int kFirstUnit = 1603;
// One limit both caps typing in the field and truncates the text read back.
constexpr int kDescriptionLength = 15;

using BeamSectionDialogState = NamedRecordDialogState;

BeamSectionDialogState& StateOf(HWND dialog) { return NamedRecordDialogStateOf<BeamSectionDialogState>(dialog); }

// The eight value fields with their records' members and formats.
struct ValueField {
  int item;
  float BeamSection::*member;
  const char* (*format)(float);
  UnitKind unit;
};
constexpr ValueField kValues[8] = {
    {kArea, &BeamSection::A, FormatArea, kUnitArea},
    {kMajor, &BeamSection::Imaj, FormatMomentOfInertia, kUnitMomentOfInertia},
    {kMinor, &BeamSection::Imin, FormatMomentOfInertia, kUnitMomentOfInertia},
    {kTorsion, &BeamSection::J, FormatMomentOfInertia, kUnitMomentOfInertia},
    {kMajorShear, &BeamSection::Asmaj, FormatArea, kUnitArea},
    {kMinorShear, &BeamSection::Asmin, FormatArea, kUnitArea},
    {kDepth, &BeamSection::depth, FormatDimension, kUnitDimension},
    {kWidth, &BeamSection::width, FormatDimension, kUnitDimension},
};

void ShowValues(DialogHelper& helper, const BeamSection& s) {
  helper.DialogSetItemTextAndLimit(kDescription, s.description, kDescriptionLength);
  for (const ValueField& field : kValues) {
    const float value = s.*field.member;
    // Zero shows as an empty field, and ReadValue reads an empty optional field back as 0, so
    // unset values survive an OK unchanged.
    if (value != 0.0f) helper.DialogSetItemText(field.item, field.format(value));
    else helper.DialogSetItemEmpty(field.item);
  }
}

void OnInit(HWND dialog, BeamSectionDialogState& state) {
  DialogHelper& helper = state.helper;
  helper.DialogBind(dialog);
  const BeamSection& s = TheModel().beamSections[state.record];
  char title[40];
  // E.g. record 3 gives "Beam Section # 3".
  std::snprintf(title, sizeof title, "Beam Section # %d", state.record);
  SetWindowText(dialog, title);
  for (int i = 0; i < 8; ++i) helper.DialogSetUnitLabel(kFirstUnit + i, kValues[i].unit);
  ShowValues(helper, s);
  // In library mode the description is the key, so the name field is blanked and disabled;
  // elsewhere it is limited to 5 characters.
  const bool library = BeamLibraryMode();
  if (library) {
    helper.DialogSetItemEmpty(kName);
    helper.DialogDisableItem(kName);
  } else {
    helper.DialogSetItemTextAndLimit(kName, s.name, 5);
  }
  if (TableResultsShown()) {
    // While results are shown every field is read-only and the library button disabled, so only OK
    // or cancel remain.
    for (int item = kName; item <= kWidth; ++item) helper.DialogSetReadOnly(item);
    helper.DialogDisableItem(kLibrary);
    helper.DialogFocusItem(IDOK);
  } else {
    helper.DialogSelectAndFocus(library ? kDescription : kName);
  }
  CenterWindowOnParent(dialog, IDOK);
}

// A value by the rule of its field `which` in `edited`: empty is
// "<label> is required" when `required`, else 0; a bad text is invalid.
float ReadValue(DialogHelper& helper, int item, const BeamSection& edited, BeamSectionRuled which,
                int (*parse)(float&), bool required = false) {
  const FieldRule<BeamSection>& rule = kBeamSectionRules[which];
  helper.DialogGetItemText(item);
  // g_EditFieldText holds what DialogGetItemText just read.
  if (g_EditFieldText.empty()) {
    if (required) ThrowRequiredField(rule.label);
    return 0.0f;
  }
  float value = 0.0f;
  // A non-zero return from parse means the text is no number.
  if (parse(value) != 0) ThrowInvalidField(rule.label);
  // edited carries the fields already read in this call, e.g. the area when the major moment's
  // rule runs.
  CheckFieldRule(rule, value, edited);
  return value;
}

BeamSection ReadFields(DialogHelper& helper, int record) {
  const Model& model = TheModel();
  // Starting from the stored copy keeps the name intact in library mode, where the name field is
  // not read.
  BeamSection edited = model.beamSections[record];
  if (!BeamLibraryMode()) {
    helper.DialogReadFieldTrimmed(kName);
    edited.name = g_EditFieldText;
    CheckBeamSectionName(model, edited.name, record);
  }
  helper.DialogReadLongFieldTrimmed(kDescription);
  edited.description = g_EditFieldText.substr(0, kDescriptionLength);
  // Library mode has no name, so the description takes its place as the required key.
  if (BeamLibraryMode() && edited.description.empty()) ThrowRequiredField("Description");
  // A typed 0 would leave the beam without stiffness: the rules of the
  // area and the moments of inertia refuse it.
  edited.A = ReadValue(helper, kArea, edited, kBeamSectionAreaRule, ParseFieldArea, true);
  edited.Imaj = ReadValue(helper, kMajor, edited, kBeamSectionMajorRule, ParseFieldMomentOfInertia, true);
  edited.Imin = ReadValue(helper, kMinor, edited, kBeamSectionMinorRule, ParseFieldMomentOfInertia, true);
  edited.J = ReadValue(helper, kTorsion, edited, kBeamSectionTorsionRule, ParseFieldMomentOfInertia);
  edited.Asmaj = ReadValue(helper, kMajorShear, edited, kBeamSectionMajorShearRule, ParseFieldArea);
  edited.Asmin = ReadValue(helper, kMinorShear, edited, kBeamSectionMinorShearRule, ParseFieldArea);
  edited.depth = ReadValue(helper, kDepth, edited, kBeamSectionDepthRule, ParseFieldNonNegativeDimension);
  edited.width = ReadValue(helper, kWidth, edited, kBeamSectionWidthRule, ParseFieldNonNegativeDimension);
  return edited;
}

// Floats are compared exactly; StoreNamedRecord gets this as its old-versus-new comparison.
bool Same(const BeamSection& a, const BeamSection& b) {
  return a.name == b.name && a.description == b.description && a.A == b.A && a.Imaj == b.Imaj && a.Imin == b.Imin &&
         a.J == b.J && a.Asmaj == b.Asmaj && a.Asmin == b.Asmin && a.depth == b.depth && a.width == b.width;
}

void OnOk(HWND dialog, BeamSectionDialogState& state) {
  Model& model = TheModel();
  BeamSection& stored = model.beamSections[state.record];
  // Depth and width are taken before the store so a change to either can be detected afterwards.
  const float depth = stored.depth, width = stored.width;
  // The library's sections are named in no row.
  const RecordNameChange name{"Beam section name", kName, BeamLibraryMode() ? nullptr : RenameBeamSectionInRows};
  if (!StoreNamedRecord(dialog, state, stored, ReadFields, Same, name)) return;
  // A refresh follows only a depth or width change, outside library mode and with rows present; a
  // thrown message is shown, but the dialog still closes with 1.
  if ((stored.depth != depth || stored.width != width) && !BeamLibraryMode() && model.rowCount > 0) {
    try {
      RefreshAfterModelEdit(model);
    } catch (const std::string& message) {
      ShowErrorMessage(dialog, message);
    }
  }
  EndDialog(dialog, 1);
}

void OnLibrary(HWND dialog, BeamSectionDialogState& state) {
  if (!AiscShapeFamilyDialog(dialog)) return;
  DialogHelper& helper = state.helper;
  {
    // The shape's values, bound to the table's floats.
    const ShownRefill refill(dialog);
    ShowValues(helper, AiscWorkRecord());
  }
  const std::string& name = TheModel().beamSections[state.record].name;
  // An existing name is kept and focus goes to OK; an unnamed section outside the library gets
  // focus on its name.
  if (!BeamLibraryMode() && !name.empty()) {
    helper.DialogSetItemTextAndLimit(kName, name, 5);
    helper.DialogFocusItem(IDOK);
  } else if (!BeamLibraryMode()) {
    helper.DialogSelectAndFocus(kName);
  } else {
    helper.DialogFocusItem(IDOK);
  }
  helper.PlaceCursorOnItem(IDOK);
}

}  // namespace

INT_PTR BeamSectionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // lParam is the state given to RunNamedRecordDialog; kept in DWLP_USER so StateOf finds it
      // on later messages. FALSE lets OnInit's own focus stand.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      OnInit(dialog, *reinterpret_cast<BeamSectionDialogState*>(lParam));
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: OnOk(dialog, StateOf(dialog)); return TRUE;
        case IDCANCEL: CancelNamedRecordDialog(dialog, StateOf(dialog).token); return TRUE;
        case kLibrary:
          // The library button does nothing while results are shown.
          if (!TableResultsShown()) OnLibrary(dialog, StateOf(dialog));
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int BeamSectionDialog(HWND owner, int record, SnapshotToken token) {
  // The state lives on this stack frame for as long as the modal dialog runs.
  BeamSectionDialogState state;
  return RunNamedRecordDialog(owner, "BEAM_SECTION_DIALOG", BeamSectionDialogProc, state, record, TheModel().beamSections.count, token);
}
