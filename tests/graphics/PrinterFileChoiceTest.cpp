// The PDF file of the Print dialog: each model's own (beside it under its
// name, the printer's own default for an untitled model, or the one the
// user named for it), and a file not chosen for the model replaced only
// after asking. And the printers' choices across a restart of the program,
// in-process and through the registry file: an orientation chosen in Print
// Setup is there again at the next start, a PDF file chosen for a model is
// not the printer's, without a word about damaged settings.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/FileCommands.h"
#include "files/ModelFile.h"
#include "platform/CommonDialog.h"
#include "platform/ControlSupport.h"
#include "platform/Printer.h"
#include "platform/Registry.h"
#include "printing/PrinterSettings.h"
#include "services/AppTesting.h"
#include "services/Frame.h"
#include "services/TempFiles.h"

namespace {

namespace fs = std::filesystem;

// The output name of a printer's device names.
std::string OutputOf(const PrinterSettings& printer) {
  const auto* bytes = static_cast<const char*>(GlobalLock(printer.pageSetup.hDevNames));
  if (bytes == nullptr) return {};
  DEVNAMES names{};
  std::memcpy(&names, bytes, sizeof names);
  std::string output = bytes + names.wOutputOffset;
  GlobalUnlock(printer.pageSetup.hDevNames);
  return output;
}

short OrientationOf(const PrinterSettings& printer) {
  const auto* mode = static_cast<const DEVMODE*>(GlobalLock(printer.pageSetup.hDevMode));
  const short orientation = mode != nullptr ? mode->dmOrientation : 0;
  GlobalUnlock(printer.pageSetup.hDevMode);
  return orientation;
}

class PrinterFileChoiceTest : public AppFixture {
 protected:
  // A start of the program after the first (no sample model is offered).
  static void Start() {
    fs::create_directories(fs::path(FirstRunMarkerPath()).parent_path());
    std::ofstream(FirstRunMarkerPath(), std::ios::trunc);
    InitApplication("");
    platform::RunUntilIdle();
  }
  // Shut down, then start as a new process does: the registry read again
  // from its file, nothing remembered of what this run read; what the
  // start wrote on standard error comes back.
  static std::string Restart() {
    CloseAndExit();
    platform::Shutdown();
    RegistryReloadForTests();
    ForgetSettingsAsRead();
    testing::internal::CaptureStderr();
    Start();
    return testing::internal::GetCapturedStderr();
  }
  // The PDF file the Print dialog offers, the dialog then cancelled.
  static std::string OfferedFile(PrinterSettings& printer) {
    std::string offered;
    platform::ExpectModal(platform::ModalKind::CommonDialog, "Print", [&offered](HWND dialog) {
      char text[300] = {};
      GetDlgItemText(dialog, edt3, text, sizeof text);
      offered = text;
      SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(printer.RunPrintDialog(MainFrame().window), nullptr);
    return offered;
  }
  // The Print dialog with `typed` in its file field, OK, and the question
  // answered (1 Yes, -1 No, then the dialog again cancelled; 0 none asked);
  // a page printed when a job comes of it. The file offered.
  static std::string Print(PrinterSettings& printer, const std::string& typed, int answer) {
    std::string offered;
    platform::ExpectModal(platform::ModalKind::CommonDialog, "Print", [&](HWND dialog) {
      offered = platform::controls::TextOf(GetDlgItem(dialog, edt3));
      if (!typed.empty()) SetDlgItemText(dialog, edt3, typed.c_str());
      const std::string question = (typed.empty() ? offered : typed) + " already exists.\nDo you want to replace it?";
      if (answer != 0)
        platform::ExpectModal(platform::ModalKind::Dialog, "MESSAGE2_DIALOG", [question, answer](HWND box) {
          EXPECT_EQ(LinesOfDialog(box), MessageLines(question));
          SendMessage(box, WM_COMMAND, answer > 0 ? IDOK : IDCANCEL, 0);
        });
      if (answer < 0)
        platform::ExpectModal(platform::ModalKind::CommonDialog, "Print",
                              [](HWND again) { SendMessage(again, WM_COMMAND, IDCANCEL, 0); });
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    if (HDC dc = printer.RunPrintDialog(MainFrame().window)) {
      DOCINFO info{sizeof(DOCINFO), "Quorvel", nullptr, nullptr, 0};
      EXPECT_GT(StartDoc(dc, &info), 0);
      StartPage(dc);
      EndPage(dc);
      EXPECT_GT(EndDoc(dc), 0);
      DeleteDC(dc);
    }
    platform::CheckModalScript();
    return offered;
  }
};

TEST(PdfFileForModel, TheModelsFolderAndNameWithTheJobAndThePdfExtension) {
  EXPECT_EQ(PdfFileForModel("/x/y/Plant.mod", "graphics"), "/x/y/Plant-graphics.pdf");
  EXPECT_EQ(PdfFileForModel("/x/y/plant.v2.MOD", "list"), "/x/y/plant.v2-list.pdf");
  EXPECT_EQ(PdfFileForModel("D:\\jobs\\Unit 4\\Loop.mod", "layout"), "D:\\jobs\\Unit 4\\Loop-layout.pdf");
  EXPECT_EQ(PdfFileForModel("/x/y.old/Plant", "results"), "/x/y.old/Plant-results.pdf");  // a dot in the folder is no extension
  EXPECT_EQ(PdfFileForModel("Plant.mod", "report"), "Plant-report.pdf");
  EXPECT_EQ(PdfFileForModel("", "report"), "");  // untitled
}

// A model is offered its own PDF: the one beside it under its name and the
// kind of job's word, then the one the user named for it; another model
// gets its own. Each kind of job starts on its own file, never on another
// kind's. A file that is there and was not printed by the same kind of job
// for the model is replaced only after a Yes; No shows the dialog again.
// The text and graphics printers keep one rule, each to its own files.
TEST_F(PrinterFileChoiceTest, EachModelIsOfferedItsOwnPdfAndAFileNotChosenForItIsReplacedOnlyAfterAsking) {
  Start();
  TheModel().path = (fs::path(TempFolder()) / "hm.mod").string();
  const std::string report = (fs::path(TempFolder()) / "hm-report.pdf").string();
  const std::string picture = (fs::path(TempFolder()) / "hm-graphics.pdf").string();
  const std::string named = (fs::path(TempFolder()) / "short.pdf").string();
  fs::remove(picture);
  EXPECT_EQ(Print(TextPrinter(), "", 0), report);  // a new file
  EXPECT_EQ(Print(GraphicsPrinter(), "", 0), picture);  // its own, not the report's
  std::ofstream(picture, std::ios::trunc) << "before";
  Print(TextPrinter(), picture, -1);  // the picture's file: asked, No
  EXPECT_EQ(fs::file_size(picture), 6u);  // kept
  Print(TextPrinter(), picture, 1);
  EXPECT_NE(fs::file_size(picture), 6u);  // replaced
  Print(TextPrinter(), named, 0);        // named, a new file: the report's
  EXPECT_EQ(Print(GraphicsPrinter(), "", 1), picture);  // the picture's own again, the report's since: asked
  TheModel().path = (fs::path(TempFolder()) / "Other.mod").string();
  EXPECT_EQ(OfferedFile(TextPrinter()), (fs::path(TempFolder()) / "Other-report.pdf").string());
  EXPECT_EQ(OfferedFile(GraphicsPrinter()), (fs::path(TempFolder()) / "Other-graphics.pdf").string());
  const auto size = fs::file_size(named);
  Print(TextPrinter(), named, -1);  // not the other model's own
  EXPECT_EQ(fs::file_size(named), size);
  TheModel().path.clear();
  CloseAndExit();
}

// A PDF path too long to keep is proposed and refused with a word why; the
// default shown, taken as shown, is not stored: the next model gets its own.
TEST_F(PrinterFileChoiceTest, APdfPathTooLongIsSaidSoAndTheDefaultShownIsNotStoredAsChosen) {
  Start();
  const fs::path deep = fs::path(TempFolder()) / std::string(200, 'd');
  TheModel().path = (deep / "Plant.mod").string();
  const std::string tooLong = (deep / "Plant-report.pdf").string();
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Print", [&](HWND dialog) {
    EXPECT_EQ(platform::controls::TextOf(GetDlgItem(dialog, edt3)), tooLong);
    platform::ExpectModal(platform::ModalKind::MessageBox,
                          tooLong + "\nThe PDF file's path is too long: the printer settings keep at most 200 "
                                    "characters (a character shown as ? counts three).",
                          [](HWND box) { SendMessage(box, WM_COMMAND, IDOK, 0); });
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(platform::DialogEnded(dialog));
    TheModel().path.clear();
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(TextPrinter().RunPrintDialog(MainFrame().window), nullptr);
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Print",
                        [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDOK, 0); });
  DeleteDC(TextPrinter().RunPrintDialog(MainFrame().window));
  EXPECT_EQ(OutputOf(TextPrinter()), "FILE:");
  TheModel().path = (fs::path(TempFolder()) / "Other.mod").string();
  EXPECT_EQ(OfferedFile(TextPrinter()), (fs::path(TempFolder()) / "Other-report.pdf").string());
  TheModel().path.clear();
  CloseAndExit();
}

TEST_F(PrinterFileChoiceTest, APdfFileChosenForAModelIsNotThePrintersAtTheNextStart) {
  Start();
  const std::string chosen = (fs::path(TempFolder()) / "Chosen report.pdf").string();
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Print", [&chosen](HWND dialog) {
    SetDlgItemText(dialog, edt3, chosen.c_str());
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  HDC dc = TextPrinter().RunPrintDialog(MainFrame().window);
  ASSERT_NE(dc, nullptr);
  DeleteDC(dc);
  const std::string said = Restart();
  EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
  EXPECT_EQ(OutputOf(TextPrinter()), "FILE:");
  EXPECT_EQ(OfferedFile(TextPrinter()), PdfFileForModel(platform::DefaultPdfOutput(), "report"));
  // The graphics printer kept its own defaults meanwhile.
  EXPECT_EQ(OutputOf(GraphicsPrinter()), "FILE:");
  EXPECT_EQ(OrientationOf(GraphicsPrinter()), DMORIENT_LANDSCAPE);
  CloseAndExit();
}

TEST_F(PrinterFileChoiceTest, AnOrientationChosenInPrintSetupIsKeptAtTheNextStart) {
  Start();
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Print Setup", [](HWND dialog) {
    CheckRadioButton(dialog, rad1, rad2, rad2);  // Landscape
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  ASSERT_TRUE(TextPrinter().PrinterSetupDialog(MainFrame().window));
  ASSERT_EQ(OrientationOf(TextPrinter()), DMORIENT_LANDSCAPE);
  const std::string said = Restart();
  EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
  EXPECT_EQ(OrientationOf(TextPrinter()), DMORIENT_LANDSCAPE);
  EXPECT_EQ(TextPrinter().PrinterNameText(), "PDF");
  CloseAndExit();
}

// Each kind of job has its own file and keeps its hands off the others':
// the picture printed to a typed file is not offered to the report, which
// gets its own PDF beside the model, and the picture's file is replaced by
// the report only after a Yes. A model closed with File > Close forgets the
// files named for it: opened again, each kind is offered its PDF beside it,
// and the report's file of before is asked about.
TEST_F(PrinterFileChoiceTest, EachJobKindHasItsOwnFileAndAClosedModelForgetsTheFilesNamedForIt) {
  Start();
  const fs::path folder = TempFolder();
  const std::string model = (folder / "kinds.mod").string();
  const std::string report = (folder / "kinds-report.pdf").string(), beside = (folder / "kinds-graphics.pdf").string();
  const std::string picture = (folder / "stress_render.pdf").string();
  TheModel().path = model;
  ASSERT_EQ(WriteModelFile(model), "");
  ASSERT_TRUE(OpenFileByExtension(MainFrame().window, model));
  platform::RunUntilIdle();
  EXPECT_EQ(Print(GraphicsPrinter(), picture, 0), beside);
  std::ofstream(picture, std::ios::trunc) << "picture";
  EXPECT_EQ(Print(TextPrinter(), "", 0), report);       // the report's own file
  EXPECT_EQ(Print(GraphicsPrinter(), "", 0), picture);  // the picture's, its own to replace
  std::ofstream(picture, std::ios::trunc) << "picture";
  Print(TextPrinter(), picture, -1);                    // another job's file: asked, No
  EXPECT_EQ(fs::file_size(picture), 7u);
  SendMessage(LayoutFrame().window, WM_COMMAND, 103, 0);  // File > Close
  platform::RunUntilIdle();
  ASSERT_TRUE(OpenFileByExtension(MainFrame().window, model));
  platform::RunUntilIdle();
  EXPECT_EQ(Print(TextPrinter(), "", -1), report);  // the model's own; the report of before is asked about
  Print(GraphicsPrinter(), picture, -1);            // named before the close: asked
  EXPECT_EQ(fs::file_size(picture), 7u);
  CloseAndExit();
  for (const std::string& file : {model, report, beside, picture}) fs::remove(file);
}

}  // namespace

