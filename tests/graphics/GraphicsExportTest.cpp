// "Print Graphics to File" from the graphics window's print sheet: the
// HPGL, DXF and EPS files as written (their preambles, layers, coordinates
// and texts), a wrong extension and an unwritable file named in an error
// with nothing left behind, and the view given back after each export; the
// Plot Title and Drawing Size dialogs that the files take their title and
// paper from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <vector>

#include "elements/Bend.h"
#include "graphics/GraphicsExport.h"
#include "graphics/GraphicsPrinter.h"
#include "graphics/GraphicsTesting.h"
#include "graphics/ViewCommands.h"
#include "platform/CommonDialog.h"
#include "platform/Menu.h"
#include "platform/Messages.h"
#include "platform/Metafile.h"
#include "platform/Printer.h"
#include "printing/PrinterSettings.h"
#include "records/DrawingGeometry.h"
#include "services/ProgramContext.h"
#include "services/TempFiles.h"
#include "services/ViewRequests.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class GraphicsExportTest : public GraphicsFixture {
 protected:
  void SetUp() override {
    GraphicsFixture::SetUp();
    folder_ = fs::path(TempFolder()) / "graphics-export";
    fs::create_directories(folder_);
    TheDrawingSize() = DrawingSize{};
  }
  void TearDown() override {
    fs::remove_all(folder_);
    TheDrawingSize() = DrawingSize{};
    GraphicsFixture::TearDown();
  }
  // Print sheet, "Print to &File", the save dialog with `path`.
  // `then` queues what the export shows afterwards.
  static void ExportThroughTheSheet(const fs::path& path, const std::function<void()>& then) {
    platform::ExpectModal(platform::ModalKind::PropertySheet, "Print Graphics",
                          [](HWND sheet) { AppFixture::Click(GetDlgItem(sheet, 1002)); });
    platform::ExpectModal(platform::ModalKind::CommonDialog, "Print Graphics to File", [path](HWND dialog) {
      SetDlgItemText(dialog, edt1, path.c_str());
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    then();
    Command(106);
    platform::RunUntilIdle();
  }
  static void ExpectNotice(const std::string& text) {
    platform::ExpectModal(platform::ModalKind::Dialog, "INFO_DIALOG", [text](HWND dialog) {
      char shown[64] = {};
      GetDlgItemText(dialog, 1501, shown, sizeof shown);
      EXPECT_EQ(shown, text);
    });
  }
  static void ExpectError(const std::string& first, const char* dialogName = "MESSAGE1_DIALOG") {
    platform::ExpectModal(platform::ModalKind::Dialog, dialogName, [first](HWND dialog) {
      EXPECT_EQ(LinesOfDialog(dialog).at(0), first);
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
  }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }
  fs::path folder_;
};

TEST_F(GraphicsExportTest, DxfCarriesItsLayersAndTheElementsInsideTheLimits) {
  ShowPlant(40);
  TheModel().title = "Line 3 (hot)";
  RequestGraphicsRedraw();
  platform::RunUntilIdle();
  const ViewLimits before = OnGraphics([] { return ViewWindow; });
  const float scaleBefore = OnGraphics([] { return GraphicsScale; });
  const fs::path path = folder_ / "plant.dxf";
  ExportThroughTheSheet(path, [] { ExpectNotice("dxf written."); });
  platform::CheckModalScript();
  const std::string dxf = ReadAll(path);
  ASSERT_FALSE(dxf.empty());
  EXPECT_EQ(dxf.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$LIMMIN\r\n 10\r\n0.4\r\n", 0), 0u);
  // Size A landscape, 10.0 x 7.3 in, with its margins.
  EXPECT_NE(dxf.find("$LIMMAX\r\n 10\r\n10.6000\r\n 20\r\n8.1000\r\n"), std::string::npos);
  EXPECT_EQ(Count(dxf, "  0\r\nLAYER\r\n"), 23u);
  for (const char* off : {"FORCES", "OTHER", "LENGTHS", "ROW_NUMBERS"})
    EXPECT_NE(dxf.find(std::string("  2\r\n") + off + "\r\n 70\r\n0\r\n 62\r\n-7\r\n"), std::string::npos) << off;
  EXPECT_NE(dxf.find("  2\r\nELEMENTS\r\n 70\r\n0\r\n 62\r\n7\r\n"), std::string::npos);
  EXPECT_NE(dxf.find("  0\r\nTEXT\r\n  8\r\nTITLE\r\n"), std::string::npos);
  EXPECT_NE(dxf.find("  1\r\nLine 3 (hot)\r\n"), std::string::npos) << dxf.substr(dxf.find("TEXT\r\n  8\r\nTITLE"), 300);
  // Every line of the elements lies on the drawing, inside the limits.
  std::size_t lines = 0;
  const std::string entity = "LINE\r\n  8\r\nELEMENTS\r\n";
  for (std::size_t at = dxf.find(entity); at != std::string::npos; at = dxf.find(entity, at + 1)) {
    ++lines;
    std::istringstream rest(dxf.substr(at + entity.size(), 200));
    std::string code, value;
    for (int pair = 0; pair < 4 && std::getline(rest, code) && std::getline(rest, value); ++pair) {
      const double v = std::stod(value);
      EXPECT_GE(v, 0.4) << code << value;
      EXPECT_LE(v, code[1] == '1' ? 10.6 : 8.1) << code << value;
    }
  }
  EXPECT_GT(lines, 10u);
  EXPECT_EQ(dxf.substr(dxf.size() - 18), "ENDSEC\r\n  0\r\nEOF\r\n");
  // The view is the window's again.
  EXPECT_EQ(OnGraphics([] { return ViewWindow.left; }), before.left);
  EXPECT_EQ(OnGraphics([] { return ViewWindow.top; }), before.top);
  EXPECT_EQ(OnGraphics([] { return GraphicsScale; }), scaleBefore);
  EXPECT_FALSE(OnGraphics([] { return DxfOutput; }));
  EXPECT_FALSE(fs::exists(folder_ / "plant.dxf.part"));
}

TEST_F(GraphicsExportTest, EpsEscapesItsTextsAndBoundsThePicture) {
  ShowPlant(40);
  const fs::path path = folder_ / "plant.eps";
  platform::ExpectModal(platform::ModalKind::Dialog, "PLOT_TITLE_DIALOG", [](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), "Plot Title");
    SetDlgItemText(dialog, 1301, "Line 3 (hot \\ wet");
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  Command(342);
  platform::CheckModalScript();
  ExportThroughTheSheet(path, [] { ExpectNotice("eps written."); });
  platform::CheckModalScript();
  const std::string eps = ReadAll(path);
  EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n%%Creator:Quorvel\r\n", 0), 0u);
  EXPECT_NE(eps.find("(Line 3 \\(hot \\\\ wet) show\r\n"), std::string::npos);
  // Scale: 6.5 x 72 points over the width or 9 x 72 over the height.
  const ViewLimits view = OnGraphics([] { return ViewWindow; });
  const float scale = std::min(72.0f * 6.5f / (view.right - view.left), 72.0f * 9.0f / (view.top - view.bottom));
  const std::string box = "%%BoundingBox:70 70 " + std::to_string(static_cast<int>((view.right - view.left) * scale + 0.5f) + 74) +
                          " " + std::to_string(static_cast<int>((view.top - view.bottom) * scale + 0.5f) + 90) + "\r\n";
  EXPECT_NE(eps.find(box), std::string::npos) << eps.substr(0, 300);
  EXPECT_NE(eps.find("closepath\r\nclip\r\n"), std::string::npos);
  EXPECT_GT(Count(eps, " lineto\r\nstroke\r\n"), 10u);
  EXPECT_EQ(eps.substr(eps.size() - 7), "%%EOF\r\n");
}

TEST_F(GraphicsExportTest, HpglPortraitTurnsThePaperAndEndsLabelsWithEtx) {
  ShowPlant(40);
  platform::ExpectModal(platform::ModalKind::Dialog, "DRAWING_SIZE_DIALOG", [](HWND dialog) {
    EXPECT_EQ(SendDlgItemMessage(dialog, 1201, CB_GETCOUNT, 0, 0), 10);
    EXPECT_EQ(SendDlgItemMessage(dialog, 1201, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1402), BST_CHECKED);
    CheckRadioButton(dialog, 1401, 1402, 1401);
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  Command(347);
  platform::CheckModalScript();
  EXPECT_TRUE(TheDrawingSize().portrait);
  TheModel().title = std::string("Bad\x03") + "title";
  RequestGraphicsRedraw();
  platform::RunUntilIdle();
  const fs::path path = folder_ / "plant.PLT";
  ExportThroughTheSheet(path, [] { ExpectNotice("plt written."); });
  platform::CheckModalScript();
  const std::string plt = ReadAll(path);
  EXPECT_EQ(plt.rfind("\x1b" "E\x1b&l1O\x1b%0B\r\nIN;IP500,500,1500,1500;\r\nSC0,1000,0,1000;SI0.16,0.25;\r\nRO90;\r\n", 0), 0u);
  // The title without its control byte; every label ends with byte 3.
  EXPECT_NE(plt.find(";LBBadtitle\x03\r\n"), std::string::npos);
  EXPECT_EQ(Count(plt, ";LB"), Count(plt, "\x03\r\n"));
  EXPECT_GT(Count(plt, "SP1;PU"), 10u);
  EXPECT_EQ(plt.substr(plt.size() - 14), "SP;PG;IN;\r\n\f\x1b" "E");
  // The drawing is 6.9 in wide standing: no point beyond 6900 thousandths.
  std::size_t beyond = 0;
  for (std::size_t at = plt.find(";PD"); at != std::string::npos; at = plt.find(";PD", at + 1))
    if (std::stod(plt.substr(at + 3)) > 6900.5) ++beyond;
  EXPECT_EQ(beyond, 0u);
}

// A solid line after a dashed one is set with the HP-GL/2 default line
// type, an instruction every plotter knows.
TEST_F(GraphicsExportTest, HpglSetsSolidLinesWithTheDefaultLineType) {
  ShowPlant(40, true);
  const fs::path path = folder_ / "lines.plt";
  platform::ExpectModal(platform::ModalKind::Dialog, "INFO_DIALOG", [](HWND) {});
  ASSERT_TRUE(OnGraphics([&] { return WriteGraphicsFile(nullptr, path.string()); }));
  const std::string plt = ReadAll(path);
  EXPECT_GT(Count(plt, "LT;\r\n"), 0u);
  EXPECT_EQ(Count(plt, "LE;"), 0u);
}

// A bend shown curved: its arc solid, its two tangent legs, from the arc's
// ends to the corner, drawn with the dotted construction pen and so dashed
// in each file: a LINE of line type DASHED, a setdash, an HPGL line type.
TEST_F(GraphicsExportTest, CurvedBendTangentsAreDashedInEveryFile) {
  // From 10, a pipe to 20 along X, a bend of radius 30 in at corner 30 and
  // a pipe up; seen along Z, the legs are 30 in each and at right angles.
  PlantModelBuilder::AddPlantProperties(TheModel());
  AddRows({{10, ElementType::From, 0, 0, ""},
           {20, ElementType::Pipe, 100, 0, "S8"},
           {30, ElementType::Bend, 100, 0, ""},
           {40, ElementType::Pipe, 0, 100, "S8"}});
  auto& bend = dynamic_cast<Bend&>(*TheModel().row(3).element);
  bend.radiusType = kBendRadiusUser;
  bend.radius = 30.0f;
  TheModel().graphics.viewDirection = {0.0f, 0.0f, 1.0f};
  for (auto& shown : TheModel().graphics.show) shown = 1;
  ShowModel();
  // The file's lines drawn while it was dashed: (x1 y1 x2 y2) each.
  using Segments = std::vector<std::array<double, 4>>;
  auto write = [&](const char* name) {
    const fs::path path = folder_ / name;
    platform::ExpectModal(platform::ModalKind::Dialog, "INFO_DIALOG", [](HWND) {});
    EXPECT_TRUE(OnGraphics([&] { return WriteGraphicsFile(nullptr, path.string()); }));
    platform::CheckModalScript();
    return ReadAll(path);
  };
  auto numbers = [](const std::string& text) {
    std::vector<double> found;
    for (std::size_t at = 0; (at = text.find_first_of("-0123456789", at)) != std::string::npos;) {
      std::size_t used = 0;
      found.push_back(std::stod(text.substr(at), &used));
      at += used;
    }
    return found;
  };
  // The dashed lines are the two legs: near end to corner, corner to far
  // end, as long as each other and square (to the file's rounding).
  auto expectTangents = [](const Segments& dashed, const char* file) {
    ASSERT_EQ(dashed.size(), 2u) << file;
    const double ax = dashed[0][2] - dashed[0][0], ay = dashed[0][3] - dashed[0][1];
    const double bx = dashed[1][2] - dashed[1][0], by = dashed[1][3] - dashed[1][1];
    const double length = std::hypot(ax, ay);
    EXPECT_GT(length, 0.01) << file;
    EXPECT_NEAR(dashed[0][2], dashed[1][0], length * 1e-3) << file;
    EXPECT_NEAR(dashed[0][3], dashed[1][1], length * 1e-3) << file;
    EXPECT_NEAR(std::hypot(bx, by), length, length * 0.01) << file;
    EXPECT_NEAR(ax * bx + ay * by, 0.0, length * length * 0.01) << file;
  };

  const std::string dxf = write("bend.dxf");
  Segments dxfDashed;
  const std::string dashedLine = "  6\r\nDASHED\r\n";
  for (std::size_t at = dxf.find(dashedLine); at != std::string::npos; at = dxf.find(dashedLine, at + 1)) {
    EXPECT_EQ(dxf.compare(dxf.rfind("  0\r\n", at), 11, "  0\r\nLINE\r\n"), 0) << "not a LINE";
    std::istringstream rest(dxf.substr(at + dashedLine.size(), 200));
    std::array<double, 4> line{};
    std::string code, value;
    for (double& v : line) {
      std::getline(rest, code);
      std::getline(rest, value);
      v = std::stod(value);
    }
    dxfDashed.push_back(line);
  }
  expectTangents(dxfDashed, "DXF");

  const std::string eps = write("bend.eps");
  Segments epsDashed;
  bool dashed = false;
  std::istringstream epsLines(eps);
  std::vector<double> path;
  for (std::string line; std::getline(epsLines, line);) {
    if (line.find("setdash") != std::string::npos) dashed = line.rfind("[2 ]", 0) == 0;
    if (line.find(" moveto") != std::string::npos) path = numbers(line);
    if (line.find(" lineto") != std::string::npos && dashed && path.size() == 2) {
      const std::vector<double> to = numbers(line);
      epsDashed.push_back({path[0], path[1], to.at(0), to.at(1)});
    }
  }
  expectTangents(epsDashed, "EPS");

  const std::string plt = write("bend.plt");
  Segments pltDashed;
  dashed = false;
  std::istringstream pltLines(plt);
  for (std::string line; std::getline(pltLines, line);) {
    if (line.rfind("LT", 0) == 0) dashed = line.rfind("LT;", 0) != 0;
    if (line.rfind("SP1;PU", 0) == 0 && dashed) {
      const std::vector<double> ends = numbers(line.substr(6));
      pltDashed.push_back({ends.at(0), ends.at(1), ends.at(2), ends.at(3)});
    }
  }
  expectTangents(pltDashed, "HPGL");
}

// The program's own letters (Windows-1252) come back from a PostScript
// reader as they were typed, the feet mark straight.
TEST_F(GraphicsExportTest, EpsLettersAboveAsciiReachAPostScriptReader) {
  if (std::system("command -v gs >/dev/null 2>&1") != 0) GTEST_SKIP() << "no PostScript reader (gs)";
  ShowPlant(10);
  TheModel().graphics.plotTitle = "Dampf Gr\xfc\xdf" "e caf\xe9 3'";
  TheModel().graphics.plotTitleChosen = true;
  RequestGraphicsRedraw();
  platform::RunUntilIdle();
  const fs::path path = folder_ / "letters.eps";
  platform::ExpectModal(platform::ModalKind::Dialog, "INFO_DIALOG", [](HWND) {});
  ASSERT_TRUE(OnGraphics([&] { return WriteGraphicsFile(nullptr, path.string()); }));
  const fs::path text = folder_ / "letters.txt";
  ASSERT_EQ(std::system(("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile='" + text.string() + "' '" +
                         path.string() + "' >/dev/null 2>&1")
                            .c_str()),
            0);
  const std::string read = ReadAll(text);
  EXPECT_NE(read.find("Dampf Gr\xc3\xbc\xc3\x9f" "e caf\xc3\xa9 3'"), std::string::npos) << read;
}

TEST_F(GraphicsExportTest, WrongExtensionsAndUnwritableFilesSaySoAndLeaveNothing) {
  ShowPlant(40);
  ExportThroughTheSheet(folder_ / "plant.dwg", [] { ExpectError("File extension must be : emf, eps, dxf or plt"); });
  platform::CheckModalScript();
  EXPECT_FALSE(fs::exists(folder_ / "plant.dwg"));
  // A file where the folder should be: the file cannot be made.
  std::ofstream(folder_ / "notes") << "x";
  const fs::path blocked = folder_ / "notes" / "plant.dxf";
  ExpectError("Unable to open DXF file for output", "MESSAGE2_DIALOG");
  EXPECT_FALSE(OnGraphics([&] { return WriteGraphicsFile(nullptr, blocked.string()); }));
  platform::CheckModalScript();
  // A name taken by a folder: written beside it, it cannot take its place;
  // the folder stays and nothing is left beside it.
  const fs::path taken = folder_ / "taken.eps";
  fs::create_directories(taken / "inside");
  ExpectError("Unable to write " + taken.string());
  EXPECT_FALSE(OnGraphics([&] { return WriteGraphicsFile(nullptr, taken.string()); }));
  platform::CheckModalScript();
  EXPECT_TRUE(fs::is_directory(taken / "inside"));
  EXPECT_FALSE(fs::exists(folder_ / "taken.eps.part"));
}

TEST_F(GraphicsExportTest, TextsDropControlBytesAndEpsEscapesItsDelimiters) {
  EXPECT_EQ(PlainFileText(std::string("A\x03" "B\tC\x7f" "D")), "ABCD");
  EXPECT_EQ(EpsFileText("f(x) \\ g"), "f\\(x\\) \\\\ g");
  // A square view on a lying A sheet widens; on a standing one it grows up.
  RunOnGraphicsThread([] {
    SaveViewSettings();
    ViewWindow = ViewLimits{-10.0f, 10.0f, -10.0f, 10.0f};
    FitViewToArea(9.8f, 6.9f);
    EXPECT_FLOAT_EQ(ViewWindow.top, 10.0f);
    EXPECT_NEAR(ViewWindow.right, 10.0f * 9.8f / 6.9f, 1e-4f);
    EXPECT_NEAR(GraphicsScale, 6.9f / 20.0f, 1e-6f);
    ViewWindow = ViewLimits{-10.0f, 10.0f, -10.0f, 10.0f};
    FitViewToArea(6.9f, 9.8f);
    EXPECT_FLOAT_EQ(ViewWindow.right, 10.0f);
    EXPECT_NEAR(ViewWindow.top, 10.0f * 9.8f / 6.9f, 1e-4f);
    RestoreViewSettings();
  });
}

// A sheet that ends without any of its buttons (destroyed with its owner,
// or the program quitting) is no Print: the window prints nothing, says
// nothing, and is left enabled.
TEST_F(GraphicsExportTest, ASheetEndedWithoutAButtonPrintsNothing) {
  ShowPlant(10);
  platform::ExpectModal(platform::ModalKind::PropertySheet, "Print Graphics",
                        [](HWND sheet) { DestroyWindow(sheet); });
  Command(106);
  platform::RunUntilIdle();
  EXPECT_TRUE(IsWindowEnabled(Frame()));
  // Cancel answers nothing either; OK reaches the printer road.
  platform::ExpectModal(platform::ModalKind::PropertySheet, "Print Graphics",
                        [](HWND sheet) { SendMessage(sheet, WM_COMMAND, IDCANCEL, 0); });
  Command(106);
  platform::RunUntilIdle();
  platform::ExpectModal(platform::ModalKind::PropertySheet, "Print Graphics",
                        [](HWND sheet) { AppFixture::Click(GetDlgItem(sheet, IDOK)); });
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Print",
                        [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
  Command(106);
  platform::RunUntilIdle();
  platform::CheckModalScript();
}

// The axes triad stands whole inside the sheet in every corner, whatever
// the output's units: every coordinate of the DXF's AXES layer (shafts,
// heads, letters) lies on the drawing, 0.5 to 10.5 by 0.5 to 7.8 in on size
// A; the HPGL's triad (the picture's first three arrows after its window,
// each a shaft, three head lines and a letter) inside the 9800 x 6900 plot;
// and the letters of the page printed at 600 to the inch inside the
// picture's frame.
TEST_F(GraphicsExportTest, TheAxesTriadStandsWhollyInsideEverySheet) {
  ShowPlant(40);
  for (int corner = 311; corner <= 314; ++corner) {
    Command(corner);
    const fs::path dxfPath = folder_ / ("axes" + std::to_string(corner) + ".dxf");
    ExportThroughTheSheet(dxfPath, [] { ExpectNotice("dxf written."); });
    std::istringstream dxf(ReadAll(dxfPath));
    std::vector<std::string> lines;
    for (std::string line; std::getline(dxf, line);) lines.push_back(line.substr(0, line.size() - 1));
    int axesEntities = 0, shafts = 0;
    for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
      if (lines[i] != "  0" || lines[i + 2] != "  8" || lines[i + 3] != "AXES") continue;
      ++axesEntities;
      shafts += lines[i + 1] == "LINE";
      for (std::size_t j = i + 4; j + 1 < lines.size() && lines[j] != "  0"; j += 2) {
        const int code = std::atoi(lines[j].c_str());
        if (code < 10 || code > 23) continue;
        const double v = std::stod(lines[j + 1]);
        EXPECT_GE(v, 0.5) << corner << " " << lines[i + 1] << " " << code;
        EXPECT_LE(v, code < 20 ? 10.5 : 7.8) << corner << " " << lines[i + 1] << " " << code;
      }
    }
    EXPECT_EQ(shafts, 3) << corner;
    EXPECT_EQ(axesEntities, 9) << corner;  // three shafts, heads and letters
    const fs::path pltPath = folder_ / ("axes" + std::to_string(corner) + ".plt");
    ExportThroughTheSheet(pltPath, [] { ExpectNotice("plt written."); });
    const std::string plt = ReadAll(pltPath);
    std::istringstream rest(plt.substr(plt.find("IW")));
    std::string command;
    std::getline(rest, command);  // the window
    int texts = 0;
    for (int n = 0; n < 15 && std::getline(rest, command);) {
      if (command.rfind("LT", 0) == 0) continue;
      ++n;
      texts += command.find(";LB") != std::string::npos;
      std::replace(command.begin(), command.end(), ';', ' ');
      for (const char* move : {" PU", " PD"}) {
        const std::size_t at = (" " + command).find(move);
        if (at == std::string::npos) continue;
        double x = 0.0, y = 0.0;
        ASSERT_EQ(std::sscanf(command.c_str() + at + 2, "%lf,%lf", &x, &y), 2) << command;
        EXPECT_GE(x, 0.0) << corner << " " << command;
        EXPECT_LE(x, 9800.0) << corner << " " << command;
        EXPECT_GE(y, 0.0) << corner << " " << command;
        EXPECT_LE(y, 6900.0) << corner << " " << command;
      }
    }
    EXPECT_EQ(texts, 3) << corner;
    // The page at 600 to the inch: the frame's rectangle, then the letters
    // in the picture's own coordinates (its top left at 0, 0).
    DEVMODE mode{};
    std::strcpy(mode.dmDeviceName, platform::kPdfPrinter);
    mode.dmSize = sizeof mode;
    mode.dmPaperSize = DMPAPER_LETTER;
    mode.dmPrintQuality = 600;
    HDC printer = CreateDC(platform::kPdfDriver, platform::kPdfPrinter, "", &mode);
    ASSERT_NE(printer, nullptr);
    RunOnGraphicsThread([printer] { RecordGraphicsPage(printer, 10.0f, 7.5f); });
    DeleteDC(printer);
    RECT frame{};
    int letters = 0;
    for (const std::vector<DWORD>& record : platform::MetafileRecords(GraphicsPrinter().document)) {
      if (record[0] == EMR_RECTANGLE && frame.right == 0) frame = RECT{0, 0, static_cast<LONG>(record[4]) - static_cast<LONG>(record[2]), static_cast<LONG>(record[5]) - static_cast<LONG>(record[3])};
      if (record[0] != EMR_EXTTEXTOUTA || record[10] != 1) continue;
      const char letter = *reinterpret_cast<const char*>(record.data() + 12);
      if (letter != 'X' && letter != 'Y' && letter != 'Z') continue;
      ++letters;
      const auto x = static_cast<std::int32_t>(record[2]), y = static_cast<std::int32_t>(record[3]);
      EXPECT_GE(x, 0) << corner << letter;
      EXPECT_LE(x + 40, frame.right) << corner << letter;  // a capital is under 40 dots wide at 10 point
      EXPECT_GE(y - 90, 0) << corner << letter;           // and under 90 dots tall
      EXPECT_LE(y, frame.bottom) << corner << letter;
    }
    GraphicsPrinter().DeleteDocument();
    EXPECT_EQ(letters, 3) << corner;
  }
}

}  // namespace

