// The mode shape drawn over the model in the graphics window, headless: the
// line analysed for its modes and opened in the Results window, then the
// shape switched from the graphics window's own command 216 (which belongs
// to the Results window): the overlay appears in the overlay colour of the
// background at the default magnification, 5 % of the largest, and goes
// again; stepping the mode keeps it shown on the new mode; the deflected
// shape of a static case from the displacements table carries its
// magnification in the title. Under a shape the model is drawn in grey, and
// an animation leaves out the node numbers; both come back with the shape
// hidden. The rendered picture animates over the model's lines in grey.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "editing/ModelWindows.h"
#include "graphics/GraphicsThread.h"
#include "model/Drawing2D.h"
#include "model/DrawingColours.h"
#include "platform/Clipboard.h"
#include "platform/Metafile.h"
#include "platform/Input.h"
#include "platform/TestSupport.h"
#include "results/DisplacementTables.h"
#include "results/ModalTables.h"
#include "results/ResultsTesting.h"
#include "results/ShapeDisplay.h"
#include "results/ShapeOverlay.h"
#include "results/SortedStressesTable.h"
#include "results/StressDisplays.h"
#include "resultsfile/ResultBlocks.h"
#include "resultsfile/ResultCases.h"
#include "services/ViewRequests.h"

namespace {

class ModeShapeDisplayTest : public ResultsFixture {
 protected:
  void TearDown() override {
    HideShapeDisplays();
    ResultsFixture::TearDown();
  }
  void OpenLineResults(const std::vector<int>& cases, const std::string& chooser) {
    Model& model = BuildLine(cases);
    model.options.ModeCount = 3;
    model.options.CutOffFrequency = 1000;
    EXPECT_EQ(WriteModelFile(ModelPath()), "");
    ShowModelWindows();
    platform::RunUntilIdle();
    Analyse();
    OpenCancelled(chooser);
    ASSERT_TRUE(InResultsMode());
    ASSERT_NE(PaintingWindowHandle(), nullptr);
  }
  // Every pixel of the painting window.
  static std::vector<COLORREF> Picture() {
    platform::RunUntilIdle();
    RECT client{};
    GetClientRect(PaintingWindowHandle(), &client);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) pixels.push_back(platform::GetWindowPixel(PaintingWindowHandle(), x, y));
    return pixels;
  }
  static int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    int count = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) count += a[i] != b[i] ? 1 : 0;
    return count;
  }
  static int Count(const std::vector<COLORREF>& picture, COLORREF colour) {
    return static_cast<int>(std::count(picture.begin(), picture.end(), colour));
  }
  static void GraphicsCommand(int id) {
    PostMessage(GraphicsWindowHandle(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    platform::RunUntilIdle();
  }
  static std::string PictureTitle() {
    std::string title;
    DrawGraphicsTitle(title);
    return title;
  }
  static std::string Caption() { return TextOf(GraphicsWindowHandle()); }
};

TEST_F(ModeShapeDisplayTest, TheGraphicsWindowDrawsTheModeShapeAndStepsIt) {
  OpenLineResults({30}, "RESULTS3_DIALOG");
  OpenFrequenciesTable();
  const std::vector<COLORREF> before = Picture();
  GraphicsCommand(216);
  ASSERT_TRUE(ModeShapeShown());
  EXPECT_GT(Differences(Picture(), before), 50);
  EXPECT_GT(g_MaxMagnification, 0.0f);
  EXPECT_FLOAT_EQ(g_Magnification, 0.05f * g_MaxMagnification);
  EXPECT_FLOAT_EQ(ShapeOverlayScale(), g_Magnification);
  char title[256] = {};
  GetWindowText(GraphicsWindowHandle(), title, sizeof title);
  EXPECT_NE(std::string(title).find(CurrentModeTitle()), std::string::npos) << title;
  // Leaving the table hides it; the Mode shapes table shows it again and
  // steps to the next mode with it shown.
  OpenModeShapeTable();
  EXPECT_FALSE(ModeShapeShown());
  GraphicsCommand(216);
  ASSERT_TRUE(ModeShapeShown());
  GraphicsCommand(228);
  EXPECT_EQ(g_CurrentMode, 2);
  EXPECT_TRUE(ModeShapeShown());
  EXPECT_TRUE(ShapeOverlayShown());
  GraphicsCommand(216);
  EXPECT_FALSE(ShapeOverlayShown());
  EXPECT_EQ(Differences(Picture(), before), 0);
}

TEST_F(ModeShapeDisplayTest, TheModelIsGreyUnderTheShapeAndTheAnimationLeavesOutTheNodeNumbers) {
  OpenLineResults({30}, "RESULTS3_DIALOG");
  OpenFrequenciesTable();
  const COLORREF grey = RGB(128, 128, 128);
  COLORREF element = 0, support = 0, nodeNumber = 0, dot = 0;
  TheModel().graphics.show[kShowNodeDots] = 1;
  TheModel().graphics.show[kShowNodeNumbers] = 1;
  RunOnGraphicsThread([&] {
    dot = CurrentDrawingStyle().dot;
    element = CurrentDrawingStyle().element;
    support = CurrentDrawingStyle().support;
    nodeNumber = CurrentDrawingStyle().nodeNumber;
  });
  RequestGraphicsRedraw();
  const std::vector<COLORREF> before = Picture();
  ASSERT_GT(Count(before, element), 50);
  ASSERT_GT(Count(before, dot), 50);
  ASSERT_GT(Count(before, support), 10);
  ASSERT_GT(Count(before, nodeNumber), 10);
  EXPECT_EQ(Count(before, grey), 0);
  GraphicsCommand(216);
  ASSERT_TRUE(ModeShapeShown());
  const std::vector<COLORREF> still = Picture();
  EXPECT_EQ(Count(still, element), 0);
  EXPECT_EQ(Count(still, support), 0);
  EXPECT_GT(Count(still, grey), Count(before, element));
  EXPECT_GT(Count(still, nodeNumber), 10);
  GraphicsCommand(221);
  ASSERT_TRUE(AnimationRunning());
  const std::vector<COLORREF> moving = Picture();
  EXPECT_EQ(Count(moving, element), 0);
  EXPECT_GT(Count(moving, grey), 50);
  EXPECT_EQ(Count(moving, nodeNumber), 0);
  EXPECT_EQ(Count(moving, dot), 0);
  GraphicsCommand(221);
  ASSERT_FALSE(AnimationRunning());
  EXPECT_FALSE(ShapeOverlayShown());
  EXPECT_EQ(Differences(Picture(), before), 0);
}

TEST_F(ModeShapeDisplayTest, TheRenderedPictureAnimatesOverTheModelsLinesInGrey) {
  OpenLineResults({30}, "RESULTS3_DIALOG");
  OpenFrequenciesTable();
  GraphicsCommand(130);  // Render
  ASSERT_TRUE(RenderMode());
  const COLORREF grey = RGB(128, 128, 128), red = RGB(255, 0, 0);
  const std::vector<COLORREF> rendered = Picture();
  EXPECT_EQ(Count(rendered, red), 0);
  GraphicsCommand(221);
  ASSERT_TRUE(AnimationRunning());
  const std::vector<COLORREF> moving = Picture();
  EXPECT_GT(Count(moving, grey), 50);
  EXPECT_GT(Count(moving, red), 20);
  const auto others = [&](const std::vector<COLORREF>& picture) {
    int n = 0;
    for (COLORREF c : picture) n += c != grey && c != red && c != RGB(255, 255, 255) ? 1 : 0;
    return n;
  };
  // The shaded solids are gone while the shape moves: only the grey lines
  // and the red shape are drawn on the background.
  EXPECT_GT(others(rendered), 1000);
  EXPECT_EQ(others(moving), 0);
  GraphicsCommand(221);
  ASSERT_FALSE(AnimationRunning());
  EXPECT_TRUE(RenderMode());
  EXPECT_EQ(Differences(Picture(), rendered), 0);
}

TEST_F(ModeShapeDisplayTest, TheDeflectedShapeOfAStaticCase) {
  OpenLineResults({1, 8, 2}, "RESULTS6_DIALOG");
  g_ResultCase = ResultCaseOfType(8);
  OpenDisplacementsTable();
  GraphicsCommand(216);
  ASSERT_TRUE(DeflectedShapeShown());
  EXPECT_TRUE(ShapeOverlayShown());
  char title[256] = {};
  GetWindowText(GraphicsWindowHandle(), title, sizeof title);
  EXPECT_NE(std::string(title).find("Deflected shape: Operating (W+P1+T1), Magnification factor = "), std::string::npos)
      << title;
  EXPECT_EQ(ShapeItemText(), "&Hide Deflected Shape\t Ctrl+D");
  GraphicsCommand(216);
  EXPECT_FALSE(DeflectedShapeShown());
  EXPECT_FALSE(ShapeOverlayShown());
}

// Copied twice while the shape moves, the picture is the same both times:
// the shape stands still at full deflection for each copy, and the footer
// states the magnification it is drawn at. Render (Ctrl+R) during the
// animation stops it and renders the model.
TEST_F(ModeShapeDisplayTest, CopiesDuringTheAnimationAreOneStillPictureAndRenderStopsIt) {
  OpenLineResults({30}, "RESULTS3_DIALOG");
  OpenFrequenciesTable();
  GraphicsCommand(221);
  ASSERT_TRUE(AnimationRunning());
  const auto copy = [] {
    GraphicsCommand(363);
    std::vector<std::vector<DWORD>> records;
    std::string texts;
    EXPECT_TRUE(OpenClipboard(GraphicsWindowHandle()));
    auto picture = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    if (picture != nullptr) records = platform::MetafileRecords(picture);
    CloseClipboard();
    for (const std::vector<DWORD>& record : records)
      if (record[0] == EMR_EXTTEXTOUTA) texts += std::string(reinterpret_cast<const char*>(record.data() + 12), record[10]) + "|";
    return std::make_pair(records, texts);
  };
  const auto first = copy();
  // The animation moves on between the two copies.
  const float moved = ShapeOverlayScale();
  ASSERT_TRUE(platform::PumpUntil([&] { return ShapeOverlayScale() != moved; }, 20000));
  const auto second = copy();
  ASSERT_FALSE(first.first.empty());
  EXPECT_TRUE(first.first == second.first);
  char factor[64];
  std::snprintf(factor, sizeof factor, ", Magnification factor = %.1f|", g_Magnification);
  EXPECT_NE(first.second.find(factor), std::string::npos) << first.second;
  EXPECT_TRUE(AnimationRunning());
  GraphicsCommand(130);
  EXPECT_FALSE(AnimationRunning());
  EXPECT_FALSE(ShapeOverlayShown());
  EXPECT_TRUE(RenderMode());
  EXPECT_EQ(AnimationItemText(), "&Show animated mode shape\t Ctrl+Shift+A");
  GraphicsCommand(130);
  EXPECT_FALSE(RenderMode());
}

// In results mode the picture's right-click menu starts with the table's
// results items: over the Frequencies table the mode shape's item, chosen
// with Down and Return, shows the shape.
TEST_F(ModeShapeDisplayTest, TheRightClickMenuOffersTheResultsItems) {
  OpenLineResults({30}, "RESULTS3_DIALOG");
  OpenFrequenciesTable();
  platform::ExpectModal(platform::ModalKind::PopupMenu, "Show Mode Shape",
                        [](HWND popup) {
                          // The popup runs on the graphics thread: its keys are posted to it.
                          PostMessage(popup, WM_KEYDOWN, VK_DOWN, 0);
                          PostMessage(popup, WM_KEYDOWN, VK_RETURN, 0);
                        });
  platform::TestMouse(PaintingWindowHandle(), WM_RBUTTONDOWN, 20, 20);
  platform::RunUntilIdle();
  platform::CheckModalScript();
  EXPECT_TRUE(ModeShapeShown());
}

// Whichever table showed it, a shape goes with the table: leaving the
// displacements for the sorted stresses takes the still shape, its title and
// its dashed lines off the window and off every file, and stops an animation
// whose switches went with the table; the stresses then show under their own
// caption.
TEST_F(ModeShapeDisplayTest, LeavingATableTakesItsShapeOffTheWindowAndTheFiles) {
  OpenLineResults({1, 8, 2}, "RESULTS6_DIALOG");
  const std::string bare = ExportPicture("bare.dxf");
  ASSERT_EQ(bare.find("DASHED\r\n 10"), std::string::npos);
  g_ResultCase = ResultCaseOfType(8);
  for (const bool animated : {false, true}) {
    OpenDisplacementsTable();
    ResultsCommandNow(animated ? 221 : 216);
    ASSERT_TRUE(animated ? AnimationRunning() : DeflectedShapeShown());
    ASSERT_NE(ExportPicture("shape.dxf").find("DASHED\r\n 10"), std::string::npos);
    OpenSortedStressesTable();
    EXPECT_FALSE(AnimationRunning());
    EXPECT_FALSE(DeflectedShapeShown());
    EXPECT_FALSE(ShapeOverlayShown());
    EXPECT_EQ(PictureTitle(), "");
    EXPECT_EQ(Caption().find("Deflected"), std::string::npos) << Caption();
    EXPECT_EQ(ExportPicture("after.dxf").find("DASHED\r\n 10"), std::string::npos) << animated;
    const std::string emf = ExportPicture("after.emf");
    EXPECT_EQ(emf.find("Deflected"), std::string::npos) << animated;
    ResultsCommandNow(332);
    ASSERT_TRUE(StressDisplayShown());
    platform::RunUntilIdle();
    EXPECT_NE(Caption().find(StressLegendText()), std::string::npos) << Caption();
    ResultsCommandNow(332);
  }
}

// Written to a file while the shape moves, the picture is the still one at
// full deflection: two files with the animation moving between them are
// equal, and equal to the file of the still shape, node dots and numbers
// and the footer's magnification included (only the screen leaves out the
// dots and numbers while the shape moves over them).
TEST_F(ModeShapeDisplayTest, FilesWrittenDuringTheAnimationAreTheStillPicture) {
  OpenLineResults({30}, "RESULTS3_DIALOG");
  OpenFrequenciesTable();
  TheModel().graphics.show[kShowNodeDots] = 1;
  TheModel().graphics.show[kShowNodeNumbers] = 1;
  RequestGraphicsRedraw();
  GraphicsCommand(216);
  ASSERT_TRUE(ModeShapeShown());
  char factor[64];
  std::snprintf(factor, sizeof factor, ", Magnification factor = %.1f", g_Magnification);
  EXPECT_EQ(PictureTitle(), CurrentModeTitle() + factor);
  const std::vector<std::string> kinds = {"plt", "eps", "dxf", "emf"};
  std::vector<std::string> still;
  for (const std::string& kind : kinds) still.push_back(ExportPicture("still." + kind));
  GraphicsCommand(221);
  ASSERT_TRUE(AnimationRunning());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const std::string first = ExportPicture("first." + kinds[i]);
    const float moved = ShapeOverlayScale();
    ASSERT_TRUE(platform::PumpUntil([&] { return ShapeOverlayScale() != moved; }, 20000));
    EXPECT_TRUE(ExportPicture("second." + kinds[i]) == first) << kinds[i];
    EXPECT_TRUE(first == still[i]) << kinds[i];
  }
  EXPECT_NE(still[0].find("LB" + CurrentModeTitle() + factor + "\x03"), std::string::npos);
  GraphicsCommand(221);
}

// A report of the results printed while a shape is shown, still or moving,
// prints through every case's displacements and gives the table back: the
// shape stays as it was, at its magnification, with its title.
TEST_F(ModeShapeDisplayTest, PrintingTheReportLeavesTheShapeShown) {
  OpenLineResults({1, 8, 2}, "RESULTS6_DIALOG");
  g_ResultCase = ResultCaseOfType(8);
  OpenDisplacementsTable();
  for (const int command : {216, 221}) {
    ResultsCommandNow(command);
    const float magnification = g_Magnification;
    const std::string title = PictureTitle();
    PrintReportToFile("report.txt", {PrintSection::Displacements});
    EXPECT_EQ(g_ResultCase, ResultCaseOfType(8));
    EXPECT_TRUE(command == 216 ? DeflectedShapeShown() : AnimationRunning());
    EXPECT_TRUE(ShapeOverlayShown());
    EXPECT_EQ(g_Magnification, magnification);
    EXPECT_EQ(PictureTitle(), title);
    ResultsCommandNow(command);
  }
}

}  // namespace

