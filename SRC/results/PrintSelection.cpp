// The model report and its selection (see PrintSelection.h).
#include "results/PrintSelection.h"

#include <algorithm>
#include <functional>

#include "analysis/AnalysisOptionsReport.h"
#include "codes/CodeStressDriver.h"
#include "editing/LayoutEditors.h"
#include "editing/NodeList.h"
#include "editing/RevisionRecordDialog.h"
#include "editing/WeightAndCg.h"
#include "elements/CompressorList.h"
#include "elements/KindTable.h"
#include "evaluations/AllowablesList.h"
#include "evaluations/FlangeReport.h"
#include "evaluations/PumpList.h"
#include "loads/ForceSpectraTable.h"
#include "loads/LoadsReport.h"
#include "loads/SpectrumPrint.h"
#include "loads/TimeFunctionsTable.h"
#include "model/Model.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Input.h"
#include "platform/PropertySheet.h"
#include "platform/Window.h"
#include "printing/PrintSheet.h"
#include "printing/PrinterReport.h"
#include "printing/PrinterSettings.h"
#include "printing/ReportOutput.h"
#include "properties/BeamMaterialsTable.h"
#include "properties/BeamSectionsTable.h"
#include "properties/MaterialsTable.h"
#include "properties/SectionsTable.h"
#include "properties/SoilsTable.h"
#include "records/ForceSpectrum.h"
#include "records/LoadCaseList.h"
#include "records/Spectrum.h"
#include "records/StaticSeismic.h"
#include "records/TimeFunction.h"
#include "records/Wind.h"
#include "results/AccelerationsTable.h"
#include "results/BillOfMaterials.h"
#include "results/BranchConnectionTable.h"
#include "results/CodeComplianceTable.h"
#include "results/CodeStressResults.h"
#include "results/DisplacementTables.h"
#include "results/DynamicStresses.h"
#include "results/ElementForceReports.h"
#include "results/FrpStresses.h"
#include "results/JointDisplacementTables.h"
#include "results/ModalTables.h"
#include "results/OtherSelectors.h"
#include "results/QaBlock.h"
#include "results/ResultDisplays.h"
#include "results/RotatingEquipmentReport.h"
#include "results/SoilRestraintsTable.h"
#include "results/SortedStressesTable.h"
#include "resultsfile/ResultBlocks.h"
#include "resultsfile/ResultCases.h"
#include "resultsfile/ResultNavigation.h"
#include "resultsfile/ResultsFile.h"
#include "services/Frame.h"
#include "services/LoadCaseTypes.h"
#include "services/NameTables.h"
#include "services/ProgramContext.h"
#include "services/ReportMode.h"
#include "services/TableWindow.h"
#include "services/TableWindowSupport.h"
#include "supports/DisplacementSets.h"
#include "supports/HangerResults.h"
#include "supports/SupportKindList.h"
#include "supports/SupportLoadSummary.h"

namespace {

using S = PrintSection;

// Every enumerator from kFirstPerCase to kLastPerCase, in enum order, counts as a per-load-case
// kind (see IsPerLoadCaseSection and Normalize), so a section added between these two becomes
// per-load-case as well.
constexpr S kFirstPerCase = S::SupportLoads;
constexpr S kLastPerCase = S::FlexJointDisplacements;

// Indexed by the section's enum value, so the names must follow the enum order. The array is sized
// by kPrintSectionCount, so a shorter list would leave null pointers at the end. PrintSectionText
// guards the index range but not these nulls.
const char* const kTexts[kPrintSectionCount] = {
    "Q.A.Block",          "Rev. Record",        "Options",
    "Layout",             "Details",            "Coordinates",
    "Materials",          "Sections",           "Loads",
    "Spectrums",          "Force spectrums",    "Time functions",
    "Sorted stresses",    "Code compliance",    "Branch conn stresses",
    "Hanger report",      "Flange report",      "Rot. equipment report",
    "Soil restraints",    "Support load summary", "Support loads",
    "Element forces (local)", "Element forces (global)", "FRP Stresses",
    "Sorted FRP Stresses", "Displacements",     "Flex joint displacements",
    "Frequencies",        "Mode shapes",        "Dynamic susceptibility",
    "Dynamic stresses",   "Accelerations",      "Center of gravity",
    "Bill of materials",  "Table of contents"};

// Wind is checked in slots 0 to 3. One defined slot is enough for the Loads section to be
// available.
bool AnyWindDefined(const Model& model) {
  for (int i = 0; i < 4; ++i)
    if (IsWindDefined(model.wind, i)) return true;
  return false;
}

// Gives 0 when no result tables are shown, so every loop over cases 1..CaseCount() is skipped and
// AnyLoadCase is false.
int CaseCount() { return TableResultsShown() ? TheResultCases().count : 0; }

// Load-case bytes for the cases of the results shown; a case new to the
// choice is chosen.
void SizeLoadCases(PrintChoices& choices) {
  // Entry 0 is never used, so the vector needs count + 1 entries. For example, 3 cases need size 4
  // with indices 1 to 3. The vector only grows, so the flags of cases past the current count stay
  // as they were.
  const std::size_t wanted = static_cast<std::size_t>(CaseCount()) + 1;
  if (choices.loadCase.size() < wanted) choices.loadCase.resize(wanted, 1);
}

// Looks only at indices 1..cases and stops at the vector's end, so an unsized choice (empty
// loadCase) gives false.
bool AnyLoadCase(const PrintChoices& choices) {
  const int cases = CaseCount();
  for (int i = 1; i <= cases && static_cast<std::size_t>(i) < choices.loadCase.size(); ++i)
    if (choices.loadCase[static_cast<std::size_t>(i)] != 0) return true;
  return false;
}

// A flag only counts when the current model or results also have the section. This lets a flag
// stay set for a section the model lacks.
bool On(const PrintChoices& choices, S s) { return choices[s] != 0 && PrintSectionAvailable(s); }

// --- the sheets' pages ---------------------------------------------------------------

enum class PageKind { LayoutModel, ResultsModel, LoadCases, Results, Misc };

// One check box on a sheet page. `id` is its dialog control ID, and IDs repeat across pages
// because each page is its own dialog.
struct PageBox {
  int id = 0;
  S section = S::Count;  // S::Count: the box of load case `loadCase`
  int loadCase = 0;
};

struct PageData {
  PageKind kind = PageKind::LayoutModel;
  // Copied into Work().current on PSN_SETACTIVE. Refresh and the Shift+All/None path use it to
  // find the shown page in `pages`.
  int index = 0;  // in its sheet
  std::vector<PageBox> boxes;
};

// `work` is a copy of ThePrintChoices() that the pages edit; it is copied back only when the sheet
// returns a nonzero output. Each PROPSHEETPAGE's lParam points into `pages`, so `pages` must not
// grow or shrink once those pointers are taken.
struct SheetWork {
  PrintChoices work;
  std::vector<PageData> pages;
  int current = 0;
  bool resultsSheet = false;
};

// One shared instance. PrintResultsSheet and ShowModelPrintSheet each reset it, so only one sheet
// can be open at a time.
SheetWork& Work() {
  static SheetWork work;
  return work;
}

// Remembers which page of the results sheet was last active. It is saved even when the sheet is
// cancelled and is clamped to the four pages on the next opening.
int& LastResultsPage() {
  static int page = 0;
  return page;
}

// The boxes a sheet's model page hides when the data are missing, in the
// order they take the free places.
constexpr S kHideable[] = {S::Spectrums, S::ForceSpectrums, S::TimeFunctions};

// A shown box after a hidden one moves up to the first free place.
void PlaceHideableBoxes(HWND page, const PageData& data) {
  // `places` collects the screen spot of every hideable box, and `shown` collects the controls
  // whose data exist. The outer loop runs over kHideable, so `shown` keeps that order.
  std::vector<RECT> places;
  std::vector<HWND> shown;
  for (S s : kHideable) {
    for (const PageBox& box : data.boxes) {
      if (box.section != s) continue;
      HWND control = GetDlgItem(page, box.id);
      if (control == nullptr) continue;
      RECT rect{};
      GetWindowRect(control, &rect);
      POINT corner{rect.left, rect.top};
      ScreenToClient(page, &corner);
      // The rectangle's right and bottom fields carry width and height here, because MoveWindow
      // takes a size rather than a corner.
      places.push_back(RECT{corner.x, corner.y, rect.right - rect.left, rect.bottom - rect.top});
      if (PrintSectionAvailable(s)) shown.push_back(control);
      else ShowWindow(control, SW_HIDE);
    }
  }
  // Places are kept in the template's order, which is the order of the boxes.
  std::sort(places.begin(), places.end(), [](const RECT& a, const RECT& b) {
    // Sorts by column, then from top to bottom within a column. For example, with Spectrums
    // missing, Force spectrums takes Spectrums' place, Time functions takes Force spectrums'
    // place, and the last place stays empty.
    return a.left != b.left ? a.left < b.left : a.top < b.top;
  });
  for (std::size_t i = 0; i < shown.size() && i < places.size(); ++i)
    MoveWindow(shown[i], places[i].left, places[i].top, places[i].right, places[i].bottom, TRUE);
}

// Per-load-case kinds need a load case, and the contents need something
// else to list. A section the model lacks keeps its flag (it prints
// nothing), so the next model that has it prints it as chosen before.
void Normalize(PrintChoices& choices) {
  // This only applies while results are shown: with no load case chosen, the per-case flags are
  // cleared. Without results, CaseCount is 0 and the flags stay.
  if (TableResultsShown() && !AnyLoadCase(choices))
    for (int s = static_cast<int>(kFirstPerCase); s <= static_cast<int>(kLastPerCase); ++s)
      choices[static_cast<S>(s)] = 0;
  // The table of contents is tested against a copy without its own flag. Otherwise it would keep
  // itself selected with nothing to list.
  PrintChoices others = choices;
  others[S::TableOfContents] = 0;
  if (!AnyPrintSelected(others)) choices[S::TableOfContents] = 0;
}

// Load-case boxes are always enabled. Per-case kinds are enabled only while some case is chosen.
// The contents box is enabled while it is checked (so it can be cleared) or while something else
// is selected.
bool BoxEnabled(const PrintChoices& choices, const PageBox& box) {
  if (box.section == S::Count) return true;
  if (!PrintSectionAvailable(box.section)) return false;
  if (IsPerLoadCaseSection(box.section)) return AnyLoadCase(choices);
  if (box.section == S::TableOfContents) return choices[S::TableOfContents] != 0 || [&] {
    PrintChoices others = choices;
    others[S::TableOfContents] = 0;
    return AnyPrintSelected(others);
  }();
  return true;
}

bool BoxChecked(const PrintChoices& choices, const PageBox& box) {
  // Reads the load-case flag without a bounds check, so SizeLoadCases must have sized the choice
  // for the shown cases first.
  if (box.section == S::Count) return choices.loadCase[static_cast<std::size_t>(box.loadCase)] != 0;
  // A disabled box is shown unchecked, while its flag in the choice is left as it is.
  return choices[box.section] != 0 && BoxEnabled(choices, box);
}

// Only writes the choice into the controls. Controls that the page's template lacks are skipped.
void FillPage(HWND page, const PageData& data) {
  const PrintChoices& choices = Work().work;
  for (const PageBox& box : data.boxes) {
    HWND control = GetDlgItem(page, box.id);
    if (control == nullptr) continue;
    const bool enabled = BoxEnabled(choices, box);
    EnableWindow(control, enabled ? TRUE : FALSE);
    CheckDlgButton(page, box.id, BoxChecked(choices, box) ? BST_CHECKED : BST_UNCHECKED);
  }
}

// On the model sheet, only the model sections can enable printing; result kinds and load cases are
// ignored there.
bool SheetAnySelected() { return AnyPrintSelected(Work().work, !Work().resultsSheet); }

void SetBox(PrintChoices& choices, const PageBox& box, bool on) {
  if (box.section == S::Count) choices.loadCase[static_cast<std::size_t>(box.loadCase)] = on ? 1 : 0;
  else choices[box.section] = on ? 1 : 0;
}

// All (true) or None on one page's boxes, in the working choice.
void SetPage(const PageData& data, bool on) {
  PrintChoices& choices = Work().work;
  for (const PageBox& box : data.boxes) {
    if (box.section != S::Count && !PrintSectionAvailable(box.section)) continue;
    SetBox(choices, box, on);
  }
}

// Normalize runs before the page is filled, so a box cleared by it shows unchecked at once. Only
// the current page is filled here; the other pages fill on PSN_SETACTIVE.
void Refresh(HWND sheet) {
  Normalize(Work().work);
  HWND page = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  const int current = Work().current;
  if (page != nullptr && current >= 0 && static_cast<std::size_t>(current) < Work().pages.size())
    FillPage(page, Work().pages[static_cast<std::size_t>(current)]);
  EnablePrintChoice(sheet, SheetAnySelected());
}

// Shared dialog procedure for every selection page. It finds the page's PageData through the
// pointer saved on WM_INITDIALOG and keeps the controls and Work().work in step.
INT_PTR SelectionPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* sheetPage = reinterpret_cast<PROPSHEETPAGE*>(lParam);
    // The PageData pointer is kept with the page, because later messages carry no lParam pointing
    // to it.
    SetWindowLongPtr(page, DWLP_USER, sheetPage->lParam);
    auto* data = reinterpret_cast<PageData*>(sheetPage->lParam);
    if (data->kind == PageKind::LayoutModel || data->kind == PageKind::ResultsModel) PlaceHideableBoxes(page, *data);
    FillPage(page, *data);
    return TRUE;
  }
  // Messages that arrive before WM_INITDIALOG find no pointer yet and are left to the default
  // handling.
  auto* data = reinterpret_cast<PageData*>(GetWindowLongPtr(page, DWLP_USER));
  if (data == nullptr) return FALSE;
  HWND sheet = GetParent(page);
  if (message == WM_NOTIFY) {
    const auto* notify = reinterpret_cast<const NMHDR*>(lParam);
    if (notify->code == PSN_SETACTIVE) {
      Work().current = data->index;
      Normalize(Work().work);
      FillPage(page, *data);
      EnablePrintChoice(sheet, SheetAnySelected());
    }
    return FALSE;
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  const int id = LOWORD(wParam);
  // IDs 1001 and 1002 are the Layout page's own All and None buttons. They act on this page's
  // boxes only.
  if (data->kind == PageKind::LayoutModel && (id == 1001 || id == 1002)) {
    SetPage(*data, id == 1001);
    Refresh(sheet);
    return TRUE;
  }
  // A click on any other control is matched to its box by control ID. A click on an unknown ID is
  // not handled.
  for (const PageBox& box : data->boxes) {
    if (box.id != id) continue;
    SetBox(Work().work, box, IsDlgButtonChecked(page, id) == BST_CHECKED);
    Refresh(sheet);
    return TRUE;
  }
  return FALSE;
}

// IDs run from 1101 in the listed order and must match the check boxes of the page's template. The
// Layout page gets 1101 to 1110; the results sheet's model page gets 1101 to 1112, adding the QA
// block first and the revision record last.
PageData ModelPage(PageKind kind) {
  PageData data;
  data.kind = kind;
  if (kind == PageKind::LayoutModel) {
    int id = 1101;
    for (S s : {S::Options, S::Layout, S::Details, S::Coordinates, S::Materials, S::Sections, S::Loads, S::Spectrums,
                S::ForceSpectrums, S::TimeFunctions})
      data.boxes.push_back(PageBox{id++, s, 0});
    return data;
  }
  int id = 1101;
  for (S s : {S::QaBlock, S::Options, S::Layout, S::Details, S::Coordinates, S::Materials, S::Sections, S::Loads,
              S::Spectrums, S::ForceSpectrums, S::TimeFunctions, S::RevisionRecord})
    data.boxes.push_back(PageBox{id++, s, 0});
  return data;
}

// The load-case page's and the Results page's boxes are labelled and
// shown by the program.
INT_PTR LabelledPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  // Each box gets its text before the shared handler sees WM_INITDIALOG. A load-case box is titled
  // by its case's type, and a result-kind box by its section name.
  if (message == WM_INITDIALOG) {
    auto* data = reinterpret_cast<PageData*>(reinterpret_cast<PROPSHEETPAGE*>(lParam)->lParam);
    for (const PageBox& box : data->boxes) {
      std::string text = box.section == S::Count
                             ? LoadCaseTitle(TheResultCases().cases[static_cast<std::size_t>(box.loadCase)].type)
                             : PrintSectionText(box.section);
      SetDlgItemText(page, box.id, text.c_str());
      ShowWindow(GetDlgItem(page, box.id), SW_SHOW);
    }
  }
  // Every message, WM_INITDIALOG included, then goes to the shared handler, which saves the
  // pointer and fills the boxes.
  return SelectionPageProc(page, message, wParam, lParam);
}

void ApplyAllOrNone(HWND sheet, int id) {
  // The sheet's extra buttons are 1003 (All) and 1004 (None), so any other ID means None.
  const bool on = id == 1003;
  // With Shift held only the current page changes.
  if (GetKeyState(VK_SHIFT) < 0) {
    const int current = Work().current;
    if (current >= 0 && static_cast<std::size_t>(current) < Work().pages.size())
      SetPage(Work().pages[static_cast<std::size_t>(current)], on);
  } else if (on) {
    SelectEverythingAvailable(Work().work);
  } else {
    // None without Shift clears every flag and every load case, including those of unavailable
    // sections. All only sets the available ones.
    Work().work.section.fill(0);
    std::fill(Work().work.loadCase.begin(), Work().work.loadCase.end(), 0);
  }
  Refresh(sheet);
}

// The "Details" part of the model report: every kind's section, and the
// tables that sit among them, in the order of their names, so a reader
// finds a kind where the alphabet puts it. Each prints nothing when its
// kind has nothing. The compressor and turbine inputs share one module
// but stand at their own names.
void PrintElementDetails() {
  // Only when no report file is open is the "Details" section begun here.
  if (!g_ReportFileOpen) BeginReportSection("Details", 0);
  // A kind with no module, or a module without a print function, is skipped in silence.
  const auto data = [](DataType type) {
    if (const DataKindModule* kind = DataKindModuleOf(type); kind != nullptr && kind->printSection != nullptr)
      kind->printSection();
  };
  const auto element = [](ElementType type) {
    if (const ElementKindModule* kind = ElementKindModuleOf(type); kind != nullptr && kind->printSection != nullptr)
      kind->printSection();
  };
  data(DataType::Anchor);
  PrintAllowables();
  element(ElementType::BallJoint);
  element(ElementType::Beam);
  element(ElementType::Bellows);
  element(ElementType::Bend);
  data(DataType::BranchSif);
  data(DataType::ConcentratedMass);
  PrintCompressors();
  element(ElementType::CutPipe);
  element(ElementType::Elastic);
  data(DataType::Flange);
  data(DataType::Force);
  data(DataType::ForceSpectrumLoad);
  data(DataType::Guide);
  data(DataType::GenericSupport);
  data(DataType::Hanger);
  data(DataType::HarmonicLoad);
  element(ElementType::HingeJoint);
  data(DataType::Spider);  // the jacket connections: spiders and end caps
  element(ElementType::JacketedPipe);
  data(DataType::LimitStop);
  element(ElementType::Miter);
  data(DataType::Nozzle);  // with the nozzle stiffnesses after the nozzles
  WritePumpsReport();
  element(ElementType::Reducer);
  data(DataType::Restraint);
  element(ElementType::Rigid);
  data(DataType::SkewedRestraint);
  element(ElementType::SlipJoint);
  data(DataType::Snubber);
  PrintSpecifiedDisplacements();
  data(DataType::ThreadedJoint);
  element(ElementType::TieRod);
  data(DataType::TimeVaryingLoad);
  PrintTurbines();
  data(DataType::UserSif);
  element(ElementType::Valve);
  data(DataType::Weld);
}

// The report writers of the model sections.
void PrintInputSections(const PrintChoices& c) {
  if (On(c, S::Options)) PrintAnalysisOptions();
  if (On(c, S::Layout)) PrintLayout();
  if (On(c, S::Details)) PrintElementDetails();
  if (On(c, S::Coordinates)) PrintNodeList();
  if (On(c, S::Materials)) {
    PrintMaterials();
    PrintBeamMaterials();
  }
  if (On(c, S::Sections)) {
    PrintSections();
    PrintBeamSections();
    PrintSoils();
  }
  if (On(c, S::Loads)) PrintModelLoads();
  if (On(c, S::Spectrums)) PrintSpectra();
  if (On(c, S::ForceSpectrums)) PrintForceSpectra();
  if (On(c, S::TimeFunctions)) PrintTimeFunctions();
}

// The load case, the axes of the forces and the table shown when the
// report began, put back however it ends: the report opens the result
// tables it prints through, in every case chosen. The graphics window's
// displays stay as they were meanwhile, at their magnification.
class ResultStateGuard {
 public:
  // The initializers run in member declaration order, so keepDisplays_ is made first. The captured
  // case and openers are the ones in force before any table is opened for printing.
  ResultStateGuard()
      : resultCase_(g_ResultCase),
        globalForces_(g_ShowGlobalForces),
        opener_(ResultsReopenCommand()),
        shown_(ShownResultTable() != nullptr),
        lastDisplacements_(DisplacementFamily().last),
        lastForces_(ForceFamily().last),
        magnification_(g_Magnification),
        caption_(WindowText(ResultsFrame().window)) {}
  // Runs on every way out of the report, exceptions included, and puts back the case, the force
  // axes and the last opener of each table family.
  ~ResultStateGuard() {
    g_ShowGlobalForces = globalForces_;
    g_ResultCase = resultCase_;
    DisplacementFamily().last = lastDisplacements_;
    ForceFamily().last = lastForces_;
    try {
      // The restored case's displacements, forces and support loads are loaded again, because
      // printing left the last printed case's data loaded. Case 0 loads nothing.
      if (g_ResultCase > 0) {
        LoadCaseDisplacements(TheModel());
        LoadCaseElementForces();
        LoadCaseSupportLoads(TheModel());
      }
      // The opener is put back before the reopen, so ReopenResultTable shows the table that was
      // open before. When no table was open, one left by the report is closed and the opener is
      // set again after the close.
      SetResultsReopenCommand(opener_);
      if (shown_ && opener_ != nullptr) {
        ReopenResultTable();
      } else if (!shown_ && ShownResultTable() != nullptr) {
        TableWindowClose(ResultsTableWindow());
        SetResultsReopenCommand(opener_);
      }
      if (ResultsFrame().window != nullptr) SetWindowText(ResultsFrame().window, caption_.c_str());
      // The shape shown keeps the magnification the report's loads cleared.
      g_Magnification = magnification_;
    } catch (...) {
      // A destructor must not throw; the next table opened loads its data.
    }
  }
  ResultStateGuard(const ResultStateGuard&) = delete;
  ResultStateGuard& operator=(const ResultStateGuard&) = delete;

 private:
  // Declared first, so it is built before the other members and destroyed last, after the
  // destructor body has finished its restores.
  const KeepResultDisplays keepDisplays_;
  static std::string WindowText(HWND window) {
    if (window == nullptr) return {};
    // Captions longer than the 255-character buffer come back cut short.
    char text[256] = {};
    GetWindowText(window, text, sizeof text);
    return text;
  }
  int resultCase_;
  bool globalForces_;
  ResultOpener opener_;
  bool shown_;
  ResultOpener lastDisplacements_, lastForces_;
  float magnification_;
  std::string caption_;
};

// Prints the table `opener` shows (the tables print what they show).
void PrintThroughTable(ResultOpener opener) {
  opener();
  if (ShownResultTable() != nullptr) TableWindowPrint(ResultsTableWindow());
}

// The revision record pages, unnumbered, and the count that makes the
// body start at page 1.
void PrintRevisionPages(bool afterCover) {
  // There are three roads. With no report file open, the record goes to the printer. With a report
  // going to a file, it is written plainly. Otherwise it goes into a paged report file.
  if (!g_ReportFileOpen) {
    PrinterPageGeometry& page = PrinterPage();
    if (afterCover) {
      // After a cover, the record starts on a new page whose heading carries no number.
      g_SuppressPageNumber = true;
      PrinterPageHeading();
    }
    const int first = g_PrinterPage;
    g_SuppressPageNumber = true;
    PrintRevisionRecord();
    // Counts the pages the record spans. For example, starting on page 3 and ending on page 4
    // gives 2.
    g_RevisionPageCount = g_PrinterPage - first + 1;
    g_SuppressPageNumber = false;
    // If the record's last page has body text, a new heading starts the body on a fresh page.
    if (page.y > page.bodyTop) PrinterPageHeading();
    return;
  }
  if (g_ReportToFile) {
    PrintRevisionRecord();
    return;
  }
  // The header of the page the record starts on is made already, unnumbered.
  const int first = g_ReportPage;
  g_ReportPageNumberOff = true;
  PrintRevisionRecord();
  g_ReportPageNumberOff = false;
  // Adds the spanned pages to the unnumbered count. For example, a record from page 2 to page 3
  // adds 2, and then a new page begins the body.
  g_ReportUnnumberedPages += g_ReportPage - first + 1;
  ReportNewPage();
}

// Text road: the page numbers are put back however the report ends.
class PageNumberGuard {
 public:
  PageNumberGuard() = default;
  // Clears the unnumbered-page count and both number switches, so a later report never inherits
  // them, even after an exception.
  ~PageNumberGuard() {
    g_ReportUnnumberedPages = 0;
    g_ReportPageNumberOff = false;
    g_SuppressPageNumber = false;
  }
  PageNumberGuard(const PageNumberGuard&) = delete;
  PageNumberGuard& operator=(const PageNumberGuard&) = delete;
};

// Fixed report order of the result sections. The load-case part runs whenever any case is chosen
// and decides for each case which per-case kinds to print.
void PrintResultSections(const PrintChoices& c) {
  if (On(c, S::SortedStresses)) PrintThroughTable(OpenSortedStressesTable);
  if (On(c, S::CodeCompliance)) PrintThroughTable(OpenCodeComplianceTable);
  if (On(c, S::BranchConnection)) PrintBranchConStresses();
  if (On(c, S::HangerReport)) PrintThroughTable(OpenHangerReport);
  if (On(c, S::FlangeReport)) PrintFlangeReport();
  if (On(c, S::RotatingEquipment)) PrintRotatingEquipmentReports();
  if (On(c, S::SoilRestraints)) PrintSoilRestraints();
  if (On(c, S::SupportLoadSummary)) PrintSupportLoadSummaries();
  if (AnyLoadCase(c)) PrintLoadCaseSection();
  if (On(c, S::Frequencies)) PrintThroughTable(OpenFrequenciesTable);
  if (On(c, S::ModeShapes)) PrintThroughTable(OpenModeShapeTable);
  if (On(c, S::DynamicSusceptibility)) PrintThroughTable(OpenDynamicSusceptibilityTable);
  if (On(c, S::DynamicStresses)) PrintThroughTable(OpenDynamicStressesTable);
  if (On(c, S::Accelerations)) PrintThroughTable(OpenResponseAccelerationsTable);
}

}  // namespace

PrintChoices& ThePrintChoices() {
  // At first every section flag is set. loadCase stays empty until SizeLoadCases sizes it for the
  // shown results.
  static PrintChoices choices = [] {
    PrintChoices made;
    made.section.fill(1);
    return made;
  }();
  return choices;
}

const char* PrintSectionText(PrintSection section) {
  const int i = static_cast<int>(section);
  // A value outside the table, S::Count included, gives an empty string.
  return i >= 0 && i < kPrintSectionCount ? kTexts[i] : "";
}

bool IsPerLoadCaseSection(PrintSection section) { return section >= kFirstPerCase && section <= kLastPerCase; }

// Model sections depend on the model's data alone. Centre of gravity, bill of materials and
// contents need shown results. Every other section also has to be in the list that
// PrintResultsChoices built.
bool PrintSectionAvailable(PrintSection section) {
  const Model& model = TheModel();
  switch (section) {
    case S::QaBlock:
    case S::Options: return true;
    case S::RevisionRecord: return model.revisions.count > 0;
    case S::Layout:
    case S::Details:
    case S::Coordinates: return model.rowCount > 0;
    case S::Materials: return model.materials.count > 0 || model.beamMaterials.count > 0;
    case S::Sections: return model.sections.count > 0 || model.beamSections.count > 0;
    case S::Loads:
      return model.pipeLoads.count > 0 || model.beamLoads.count > 0 || HasStaticSeismicLoad(model.seismic) ||
             HasResponseSpectrumLoad(model.spectrumLoad) || AnyWindDefined(model);
    case S::Spectrums: return HasSpectra(model.spectra);
    case S::ForceSpectrums: return HasForceSpectra(model.forceSpectra);
    case S::TimeFunctions: return HasTimeFunctions(model.timeFunctions);
    case S::CentreOfGravity: return TableResultsShown() && model.rowCount > 0;
    case S::BillOfMaterials: return TableResultsShown() && model.rowCount > 0;
    case S::TableOfContents: return TableResultsShown();
    default: break;
  }
  if (!TableResultsShown()) return false;
  const std::vector<PrintSection>& kinds = PrintResultKinds();
  return std::find(kinds.begin(), kinds.end(), section) != kinds.end();
}

// Empty until PrintResultsChoices fills it. Its order sets the order and the IDs (from 1101) of
// the Results page's boxes.
std::vector<PrintSection>& PrintResultKinds() {
  static std::vector<PrintSection> kinds;
  return kinds;
}

void PrintResultsChoices() {
  std::vector<PrintSection>& kinds = PrintResultKinds();
  // Rebuilt from nothing on each call, so kinds the current results lack drop out.
  kinds.clear();
  const ResultAvailability& flags = TheResultCases().flags;
  const bool cases = TheResultCases().count > 0;
  const bool staticAnalysis = ResultCaseOfType(kCaseIdStaticAnalysis) != 0;
  // Code compliance is only offered together with sorted stresses, and not when the code stresses
  // are stress-only.
  if ((flags.codeStress || staticAnalysis) && SortedStressesOffered()) {
    kinds.push_back(S::SortedStresses);
    if (flags.codeStress && CodeStressesAvailable() && !TheCodeStresses().stressOnly)
      kinds.push_back(S::CodeCompliance);
  }
  if (flags.branchConnection && BranchConnectionStressesOffered()) kinds.push_back(S::BranchConnection);
  if (HangerReportOffered()) kinds.push_back(S::HangerReport);
  if (FlangeReportAvailable()) kinds.push_back(S::FlangeReport);
  if (RotatingEquipmentReportAvailable()) kinds.push_back(S::RotatingEquipment);
  if (SoilRestraintsAvailable()) kinds.push_back(S::SoilRestraints);
  if (SupportLoadSummaryAvailable()) kinds.push_back(S::SupportLoadSummary);
  // Per-load-case kinds need at least one case. With any case, Displacements is always offered.
  if (cases) {
    if (!SupportKinds().empty()) kinds.push_back(S::SupportLoads);
    if (ElementForceSectionsOffered()) {
      kinds.push_back(S::ElementForcesLocal);
      kinds.push_back(S::ElementForcesGlobal);
    }
    if (FrpStressesOffered()) {
      kinds.push_back(S::FrpStresses);
      kinds.push_back(S::SortedFrpStresses);
    }
    kinds.push_back(S::Displacements);
    if (!TheResults().flexibleJoints.empty()) kinds.push_back(S::FlexJointDisplacements);
  }
  if (ResultModeCount() > 0) {
    kinds.push_back(S::Frequencies);
    kinds.push_back(S::ModeShapes);
  }
  if (TheDynamicStresses().available) {
    kinds.push_back(S::DynamicSusceptibility);
    kinds.push_back(S::DynamicStresses);
  }
  if (ResultCaseOfType(kCaseIdResponseSpectrum) != 0) kinds.push_back(S::Accelerations);
}

// Picks the first size whose bound exceeds the count. For example, 5 cases fail < 4 and pass < 6,
// giving "PRINT_RESULTS1B_DIALOG". A count of 89 or more gets the last template.
std::string LoadCasePageTemplate(int cases) {
  const struct {
    int below;
    const char* suffix;
  } sizes[] = {{4, "1A"}, {6, "1B"}, {8, "1C"}, {13, "1D"}, {17, "1E"}, {21, "1F"},
               {23, "1G"}, {45, "1H"}, {67, "1I"}, {89, "1J"}};
  for (const auto& size : sizes)
    if (cases < size.below) return std::string("PRINT_RESULTS") + size.suffix + "_DIALOG";
  return "PRINT_RESULTS1K_DIALOG";
}

// Same rule for the Results page. For example, 10 kinds give "2E", 17 kinds fail < 17 and pass <
// 19, giving "18", and 19 or more give "20".
std::string ResultKindsPageTemplate(int kinds) {
  const struct {
    int below;
    const char* suffix;
  } sizes[] = {{4, "2A"}, {6, "2B"}, {7, "2C"}, {9, "2D"}, {11, "2E"}, {13, "2F"}, {15, "2G"}, {17, "16"}, {19, "18"}};
  for (const auto& size : sizes)
    if (kinds < size.below) return std::string("PRINT_RESULTS") + size.suffix + "_DIALOG";
  return "PRINT_RESULTS20_DIALOG";
}

// With modelOnly set, only sections from Options to TimeFunctions in enum order count. A per-case
// kind counts only while some load case is chosen.
bool AnyPrintSelected(const PrintChoices& choices, bool modelOnly) {
  for (int i = 0; i < kPrintSectionCount; ++i) {
    const S s = static_cast<S>(i);
    if (modelOnly && (s < S::Options || s > S::TimeFunctions)) continue;
    if (!On(choices, s)) continue;
    if (IsPerLoadCaseSection(s) && !AnyLoadCase(choices)) continue;
    return true;
  }
  return false;
}

// Only sets flags; flags of unavailable sections keep their value. Every load-case entry is set,
// including entries kept from earlier results beyond the current count.
void SelectEverythingAvailable(PrintChoices& choices) {
  SizeLoadCases(choices);
  for (int i = 0; i < kPrintSectionCount; ++i)
    if (PrintSectionAvailable(static_cast<S>(i))) choices.section[static_cast<std::size_t>(i)] = 1;
  for (std::size_t i = 1; i < choices.loadCase.size(); ++i) choices.loadCase[i] = 1;
}

// The model sheet's page uses the same handler as the results sheet's pages.
INT_PTR PrintModelSettingsPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return SelectionPageProc(page, message, wParam, lParam);
}

void PrintResultsSheet(HWND owner) {
  PrintChoices& choices = ThePrintChoices();
  SizeLoadCases(choices);
  // A batch run shows no sheet. It selects everything available and asks the owner to print to a
  // file.
  if (g_BatchRun) {
    SelectEverythingAvailable(choices);
    PostMessage(owner, kPrintToFileMessage, 0, 0);
    return;
  }
  SheetWork& work = Work();
  work = SheetWork{};
  work.work = choices;
  work.resultsSheet = true;
  Normalize(work.work);
  const int cases = CaseCount();
  // The four pages always come in this order (model, load cases, result kinds, misc). templates[]
  // and the clamp to 0..3 rely on that order.
  work.pages.push_back(ModelPage(PageKind::ResultsModel));
  PageData casesPage;
  casesPage.kind = PageKind::LoadCases;
  // Case i gets control ID 1100 + i, so case 1 is 1101, matching the first box of the chosen
  // template.
  for (int i = 1; i <= cases; ++i) casesPage.boxes.push_back(PageBox{1100 + i, S::Count, i});
  work.pages.push_back(casesPage);
  PageData kindsPage;
  kindsPage.kind = PageKind::Results;
  int id = 1101;
  for (S s : PrintResultKinds()) kindsPage.boxes.push_back(PageBox{id++, s, 0});
  work.pages.push_back(kindsPage);
  PageData misc;
  misc.kind = PageKind::Misc;
  misc.boxes = {{1101, S::CentreOfGravity, 0}, {1102, S::BillOfMaterials, 0}, {1103, S::TableOfContents, 0}};
  work.pages.push_back(misc);
  const std::string templates[] = {"PRINT_RESULTS_MODEL_DIALOG", LoadCasePageTemplate(cases),
                                   ResultKindsPageTemplate(static_cast<int>(PrintResultKinds().size())),
                                   "PRINT_RESULTS3_DIALOG"};
  std::vector<PROPSHEETPAGE> pages;
  // All four pages are pushed before this loop, so the pointers taken into work.pages stay valid
  // while the sheet runs.
  for (std::size_t i = 0; i < work.pages.size(); ++i) {
    work.pages[i].index = static_cast<int>(i);
    PROPSHEETPAGE page{};
    page.dwSize = sizeof page;
    page.hInstance = InstanceHandle;
    // pszTemplate points into templates[], which lives until RunPrintSheet returns.
    page.pszTemplate = templates[i].c_str();
    const bool labelled = work.pages[i].kind == PageKind::LoadCases || work.pages[i].kind == PageKind::Results;
    page.pfnDlgProc = labelled ? LabelledPageProc : SelectionPageProc;
    page.lParam = reinterpret_cast<LPARAM>(&work.pages[i]);
    pages.push_back(page);
  }
  PrintSheetHooks hooks;
  hooks.toFileText = "To &File";
  hooks.extraButtons = {{1003, "&All"}, {1004, "&None"}};
  hooks.anySelected = SheetAnySelected;
  hooks.command = ApplyAllOrNone;
  work.current = std::clamp(LastResultsPage(), 0, 3);
  const UINT output = RunPrintSheet(owner, "Print Results", pages, &TextPrinter(), work.current, hooks);
  LastResultsPage() = work.current;
  // An output of 0 leaves the saved choice untouched, so a cancelled sheet changes nothing but the
  // remembered page.
  if (output == 0) return;
  choices = work.work;
  PostMessage(owner, output, 0, 0);
}

// The Layout window's sheet without results: its model page works on the
// same copy of the choice.
void ShowModelPrintSheet(HWND owner) {
  // Uses the same working state as the results sheet, with one page, no All/None sheet buttons and
  // start page 0. It writes the choice back only on a nonzero output.
  SheetWork& work = Work();
  work = SheetWork{};
  work.work = ThePrintChoices();
  Normalize(work.work);
  work.pages.push_back(ModelPage(PageKind::LayoutModel));
  PROPSHEETPAGE page{};
  page.dwSize = sizeof page;
  page.hInstance = InstanceHandle;
  page.pszTemplate = "PRINT_MODEL_DIALOG";
  page.pfnDlgProc = PrintModelSettingsPage;
  page.lParam = reinterpret_cast<LPARAM>(&work.pages[0]);
  std::vector<PROPSHEETPAGE> pages{page};
  PrintSheetHooks hooks;
  hooks.anySelected = SheetAnySelected;
  const UINT output = RunPrintSheet(owner, "Print Model", pages, &TextPrinter(), 0, hooks);
  if (output == 0) return;
  ThePrintChoices() = work.work;
  PostMessage(owner, output, 0, 0);
}

void PrintSelectedSections() {
  // Without results there is nothing for a table of contents to follow.
  if (!TableResultsShown()) g_CollectContents = false;
  // Only the model sections print on this road. The cover, record and result sections are left
  // out.
  PrintInputSections(ThePrintChoices());
}

// The guard puts back the case and the tables that were shown, however the loop ends.
void PrintLoadCaseSection() {
  const PrintChoices& c = ThePrintChoices();
  ResultStateGuard guard;
  Model& model = TheModel();
  const int cases = CaseCount();
  for (int i = 1; i <= cases; ++i) {
    // Unchosen cases and cases beyond the flags' size are skipped.
    if (static_cast<std::size_t>(i) >= c.loadCase.size() || c.loadCase[static_cast<std::size_t>(i)] == 0) continue;
    // The case is set before its data are loaded and its tables are printed, so each chosen case
    // prints its own results.
    g_ResultCase = i;
    if (!g_ReportFileOpen) BeginReportSection("Load case = " + CurrentCaseTitle(), 0);
    const ReportSubsections caseTables;
    LoadCaseDisplacements(model);
    LoadCaseElementForces();
    LoadCaseSupportLoads(model);
    if (On(c, S::SupportLoads)) PrintSupportLoadsSection();
    if (On(c, S::ElementForcesLocal)) PrintPipeElementForcesLocal();
    if (On(c, S::ElementForcesGlobal)) PrintElementForcesGlobal();
    if (On(c, S::FrpStresses)) PrintFrpStresses();
    if (On(c, S::SortedFrpStresses)) PrintSortedFrpStresses();
    if (On(c, S::Displacements)) PrintThroughTable(OpenDisplacementsTable);
    if (On(c, S::FlexJointDisplacements)) PrintThroughTable(OpenFlexJointDisplacementsTable);
  }
}

// The cover and record flags are set only when results are shown. The page count, roman numbering
// and contents entries are reset for the new report.
void PrepareModelReportPages() {
  const PrintChoices& c = ThePrintChoices();
  const bool results = TableResultsShown();
  g_QaCoverPrinted = results && On(c, S::QaBlock);
  g_RevisionPagesPrinted = results && On(c, S::RevisionRecord);
  g_RevisionPageCount = 0;
  g_RomanPageNumbers = false;
  g_ContentsFirstPage = 0;
  ContentsEntries().clear();
}

void PrintModelReport() {
  const PrintChoices& c = ThePrintChoices();
  // Declared in this order, so the page-number guard clears first and the result state is put back
  // after it.
  ResultStateGuard state;
  PageNumberGuard numbers;
  g_CollectContents = On(c, S::TableOfContents);
  const bool cover = On(c, S::QaBlock);
  const bool revisions = On(c, S::RevisionRecord);
  if (g_ReportFileOpen) {
    g_RomanPageNumbers = false;
    g_ContentsFirstPage = 0;
    // When writing to a report file, contents entries are collected from the start, so the
    // contents file is opened before any section prints.
    if (g_CollectContents) OpenContentsFile();
  }
  if (g_ReportFileOpen && !g_ReportToFile && (cover || revisions)) {
    // The cover and the record pages are not numbered; the body starts at 1.
    g_ReportUnnumberedPages = cover ? 1 : 0;
    g_ReportPageNumberOff = revisions;
    // If nothing has been written below page 1's header yet, the page counter goes back to 0 and
    // the header is made again, now under the unnumbered settings just set.
    if (g_ReportPage == 1 && g_ReportLine == kReportBodyLine) {
      g_ReportPage = 0;
      ReportPageHeader();
    }
  }
  if (cover) {
    PrintQaBlock();  // the text road's cover ends with a new page
    // On the printer road without a record, this heading starts the body on a fresh page. With a
    // record, PrintRevisionPages makes that heading.
    if (!g_ReportFileOpen && !revisions) PrinterPageHeading();
  }
  if (revisions) PrintRevisionPages(cover);
  PrintInputSections(c);
  PrintResultSections(c);
  if (On(c, S::CentreOfGravity)) PrintWeightAndCg();
  if (On(c, S::BillOfMaterials)) PrintBillOfMaterials();
  // The contents come last, after every section has added its entries. A plain report to a file
  // prints none here.
  if (g_CollectContents) {
    if (!g_ReportFileOpen) PrintTableOfContents();
    else if (!g_ReportToFile) ReportTableOfContents();
  }
}

void PrintLayoutReport() {
  // With results shown, the full report prints; without them, only the chosen model sections do.
  if (TableResultsShown()) PrintModelReport();
  else PrintSelectedSections();
}
