// The "Analysis Options" property sheet (the Layout window's Options >
// Analysis..., command 259) and the piping-code list every code combo box,
// table and report uses.
//
// The sheet has five pages, Code, Temperature, Pressure, Dynamics and Misc
// (OPTIONS_CODE_DIALOG ... OPTIONS_MISC_DIALOG). They edit a working copy of
// the model's AnalysisOptions; a page validates when it is left and stays
// active on an error; only OK commits the copy, field by field, with what a
// change brings: a new piping code brings the code-dependent model data in
// line (no code keeps no soil or dynamic load: the user is told what went),
// a new thermal-load count fills the not-given pipe-load values (the load
// cases of temperatures out of use stay chosen, out of the list), a new
// vertical axis offers to turn the layout and refits the view. The pages show and
// hide their controls by the code chosen on the Code page; while results are
// shown every page is read-only. The sheet reopens on the page shown last.
//
// The pages are AnalysisOptionsPages.cpp; this file holds the sheet, the
// working copy and the commit. Start reading at AnalysisOptionsSheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/UndoFiles.h"
#include "platform/Types.h"
#include "records/AnalysisOptions.h"

struct Model;


// The working copy of the sheet. A code chosen on the Code page forces its
// options at once (SetPipingCode), so every page shows what the code
// leaves whether or not it is shown; what it forced or bounded (a flag,
// the thermal-load count, the peak pressure factor, the cycles) goes back
// to the user's own choice when another code leaves it free, so a code
// passed through on the way to another changes nothing.
struct OptionsWorkCopy {
  AnalysisOptions options;
  std::int32_t lastHandledCode = -1;  // the code the Code page laid itself out for
  AnalysisOptions choice;             // the user's own choices (ProgramChoiceOf)
};
OptionsWorkCopy& TheOptionsWorkCopy();
// The page the sheet opens on (0 Code .. 4 Misc): the page shown last.
int& OptionsStartPage();

// Commits the working copy into the model's options (the sheet's OK); the
// model is marked modified when a field changed, and the answer is whether
// one did. `owner` owns the question about turning the layout. A change to
// no code takes the soils and dynamic load rows away: `removed` receives a
// note of each.
bool ConfirmAnalysisOptions(Model& model, const AnalysisOptions& work, HWND owner,
                            std::vector<std::string>* removed = nullptr);

// Runs the sheet over `parent`; true when it was closed with OK. `snapshot`
// is the undo snapshot taken before it, discarded unless the sheet changed
// the options.
bool AnalysisOptionsSheet(HWND parent, SnapshotToken snapshot);
// The Layout command: snapshot, sheet, and the load-case list rebuilt.
void AnalysisOptionsCommand(HWND parent);

// The page procedures.
INT_PTR CodePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TemperaturePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PressurePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR DynamicsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR MiscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
