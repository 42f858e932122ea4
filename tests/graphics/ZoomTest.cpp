// Zoom, fit, scroll, turn and centre, driven through the graphics window's
// commands, keys, toolbar and mouse: the fit of a one-point model and of a
// tiny window, the zoom limits, the rubber band's thresholds, the continuous
// zoom while the button is held, scrolling to the ends of the domain, the
// turning bars and the Center cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "files/FileCommands.h"
#include "files/ModelFile.h"
#include "graphics/GraphicsTesting.h"
#include "graphics/Zoom.h"
#include "platform/Controls.h"
#include "platform/Menu.h"
#include "platform/Messages.h"
#include "platform/Toolbar.h"
#include "records/DrawingGeometry.h"
#include "records/GraphicsSettings.h"
#include "services/ProgramContext.h"
#include "services/TempFiles.h"
#include "services/ViewRequests.h"

namespace {

class ZoomTest : public GraphicsFixture {
 protected:
  static ViewLimits Window() { return OnGraphics([] { return ViewWindow; }); }
  static Rect2 Extents() { return OnGraphics([] { return ViewExtents; }); }
  static float Scale() { return OnGraphics([] { return GraphicsScale; }); }
  static float Width(const ViewLimits& w) { return w.right - w.left; }
  static float Height(const ViewLimits& w) { return w.top - w.bottom; }
  // The same window to a float's play (of its size, and of its distance
  // from the origin).
  static bool Same(const ViewLimits& a, const ViewLimits& b) {
    const float far = std::max({std::fabs(a.left), std::fabs(a.right), std::fabs(a.bottom), std::fabs(a.top)});
    const float play = 1.0e-4f * std::max(Width(a), Height(a)) + 4.0f * std::numeric_limits<float>::epsilon() * far;
    return std::fabs(a.left - b.left) <= play && std::fabs(a.right - b.right) <= play &&
           std::fabs(a.bottom - b.bottom) <= play && std::fabs(a.top - b.top) <= play;
  }
  static HWND Toolbar() { return GraphicsFrame().activeToolbar; }
  // Whether a model point shows in a window of 600 x 400 pixels.
  static bool Inside(float x, float y, float z) {
    const POINT p = PixelOf(x, y, z);
    return p.x >= 0 && p.x < 600 && p.y >= 0 && p.y < 400;
  }
  // "&Previous View" in the View menu (third popup) of another window.
  static bool PreviousViewOffered(const ::Frame& frame) {
    HMENU view = GetSubMenu(frame.menu, 2);
    if (view == nullptr) return false;
    SendMessage(frame.window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 2);
    return (GetMenuState(view, 267, MF_BYCOMMAND) & MF_GRAYED) == 0;
  }
  static bool ButtonEnabled(int command) {
    return (SendMessage(Toolbar(), TB_GETSTATE, static_cast<WPARAM>(command), 0) & TBSTATE_ENABLED) != 0;
  }
  // Presses far enough apart in time not to make a double click.
  static void Band(POINT from, POINT to, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP) {
    platform::AdvanceClock(GetDoubleClickTime() + 1);
    platform::TestMouse(Painting(), down, from.x, from.y);
    platform::TestMouse(Painting(), WM_MOUSEMOVE, to.x, to.y);
    platform::TestMouse(Painting(), up, to.x, to.y);
    platform::RunUntilIdle();
  }
};

TEST_F(ZoomTest, AOnePointModelIsFittedWithExtentsOfAtLeastTwoUnits) {
  Model& model = TheModel();
  model.rowCount = 1;
  model.row(1).node = 10;
  model.row(1).elementType = ElementType::From;
  model.row(1).element = CreateElementData(ElementType::From);
  ShowModel();
  SizeClient(600, 400);
  // "Recover Graphics" fits again until the extents stop moving.
  Command(40037);
  const ViewLimits window = Window();
  // The point's label box grown by a unit each side, and 5 % margins.
  EXPECT_GE(std::min(Width(window), Height(window)), 2.2f);
  EXPECT_LE(std::min(Width(window), Height(window)), 2.6f);
  EXPECT_NEAR(Scale(), 400.0f / Height(window), 0.5f);
  EXPECT_LT(window.left, 0.0f);
  EXPECT_GT(window.right, 0.0f);
  EXPECT_LT(window.bottom, 0.0f);
  EXPECT_GT(window.top, 0.0f);
  // Zooming in stops as for a model 2 units wide: at a window of 2.5 % of
  // 2 units, not one that shrinks with the label without end.
  for (int step = 0; step < 200 && OnGraphics([] { return CanZoomIn(); }); ++step) Command(132);
  EXPECT_FALSE(OnGraphics([] { return CanZoomIn(); }));
  EXPECT_LE(Width(Window()), 0.05f);
  EXPECT_GT(Width(Window()), 0.05f / 1.06f);
}

// A spare row a million feet out, or a thousand, cut again: Zoom All draws
// the model as fresh, not at the scale symbols built at the far row's keep.
TEST_F(ZoomTest, ZoomAllAfterAFarRowIsCutFitsTheModelAsItFitsItFresh) {
  ShowPlant(60);
  SizeClient(600, 400);
  Command(131);
  const ViewLimits fresh = Window();
  const float scale = Scale();
  const int spare = TheModel().rowCount + 1;
  for (const char* far : {"1000000", "1000"}) {
    TableGoTo(table(), spare);
    TypeRow({"99990", "", far});
    Command(131);  // the model with the far row
    TableGoTo(table(), spare);
    SendMessage(LayoutFrame().window, WM_COMMAND, 126, 0);  // Cut
    Command(131);
    EXPECT_FLOAT_EQ(Scale(), scale) << far;
    EXPECT_FLOAT_EQ(Window().left, fresh.left) << far;
  }
}

TEST_F(ZoomTest, ATinyWindowIsFittedAsIfItWere200By150Pixels) {
  ShowPlant(60);
  SizeClient(100, 100);
  Command(131);
  Command(131);
  const Rect2 e = Extents();
  const float expected = std::min(200.0f / (1.1f * (e.xmax - e.xmin)), 150.0f / (1.1f * (e.ymax - e.ymin)));
  EXPECT_NEAR(Scale() / expected, 1.0f, 0.03f);
  // The window then shows a part of the model: 100 pixels at that scale.
  EXPECT_NEAR(Width(Window()), 100.0f / Scale(), 1.0e-3f * Width(Window()));
}

TEST_F(ZoomTest, ZoomingInStopsAtTheLimitAndZoomingOutStepsBackToIt) {
  ShowPlant(60);
  SizeClient(600, 400);
  for (int step = 0; step < 200 && OnGraphics([] { return CanZoomIn(); }); ++step) Command(132);  // Page Up
  // The extents shrink a little as the labels do: the limit is the last ones'.
  const float width = Extents().xmax - Extents().xmin;
  EXPECT_LE(Width(Window()), 0.025f * width * 1.001f);
  EXPECT_GT(Width(Window()), 0.025f * width / 1.06f);
  EXPECT_FALSE(ButtonEnabled(133));
  const float before = Width(Window());
  Command(132);
  EXPECT_EQ(Width(Window()), before);  // no further
  Command(134);  // Page Down
  EXPECT_GE(Width(Window()), 0.025f * Extents().xmax - 0.025f * Extents().xmin);
  EXPECT_TRUE(ButtonEnabled(133));
  // Zooming out stops once the window passes the model on every side.
  for (int step = 0; step < 400 && OnGraphics([] { return CanZoomOut(); }); ++step) Command(134);
  EXPECT_FALSE(OnGraphics([] { return CanZoomOut(); }));
  const ViewLimits out = Window();
  const Rect2 e = Extents();
  EXPECT_LT(out.left, e.xmin - 0.9f * (e.xmax - e.xmin));
  EXPECT_GT(out.top, e.ymax - 0.9f * (e.ymax - e.ymin));
}

TEST_F(ZoomTest, ABandZoomsFromSeventeenPixelsAndAClickUnderFourPicksNothingHere) {
  ShowPlant(60);
  SizeClient(600, 400);
  const ViewLimits start = Window();
  const float scale = Scale();
  EXPECT_FALSE(PreviousViewOffered(LayoutFrame()));
  EXPECT_FALSE(PreviousViewOffered(ListFrame()));
  Band({100, 100}, {104, 104});  // 4 pixels: neither a click nor a band
  EXPECT_EQ(Scale(), scale);
  Band({100, 100}, {116, 130});  // 16 wide: still nothing
  EXPECT_EQ(Scale(), scale);
  EXPECT_EQ(Width(Window()), Width(start));
  Band({100, 100}, {103, 103});  // a click on empty space: nothing picked
  EXPECT_EQ(CurrentHighlight().kind, kHighlightNone);
  Band({100, 100}, {220, 180});  // 120 x 80: the band fills the window
  EXPECT_NEAR(Scale(), scale * 5.0f, scale * 0.05f);
  const ViewLimits zoomed = Window();
  EXPECT_NEAR((zoomed.left + zoomed.right) / 2.0f, start.left + 160.0f / scale, 2.0f / scale);
  EXPECT_NEAR((zoomed.bottom + zoomed.top) / 2.0f, start.top - 140.0f / scale, 2.0f / scale);
  // Once a view is kept the other windows offer it too.
  EXPECT_TRUE(PreviousViewOffered(LayoutFrame()));
  EXPECT_TRUE(PreviousViewOffered(ListFrame()));
  // The previous view comes back with F5, from the List window too, and
  // the zoomed one again after it.
  Command(267);
  EXPECT_NEAR(Scale(), scale, 1.0e-3f * scale);
  ASSERT_NE(ListFrame().window, nullptr);
  PostMessage(ListFrame().window, WM_COMMAND, 267, 0);
  platform::RunUntilIdle();
  EXPECT_NEAR(Scale(), scale * 5.0f, scale * 0.05f);
}

TEST_F(ZoomTest, HoldingTheZoomButtonZoomsUntilTheLimit) {
  ShowPlant(60);
  SizeClient(600, 400);
  RECT button{};
  SendMessage(Toolbar(), TB_GETITEMRECT, 7, reinterpret_cast<LPARAM>(&button));  // 133, Zoom in
  ASSERT_EQ(SendMessage(Toolbar(), TB_COMMANDTOINDEX, 133, 0), 7);
  platform::TestMouse(Toolbar(), WM_LBUTTONDOWN, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  platform::RunUntilIdle();
  EXPECT_FALSE(OnGraphics([] { return CanZoomIn(); }));
  EXPECT_FALSE(ButtonEnabled(133));
  EXPECT_TRUE(ButtonEnabled(135));
  platform::TestMouse(Toolbar(), WM_LBUTTONUP, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  platform::RunUntilIdle();
}

TEST_F(ZoomTest, ScrollingClampsToTheDomainAndTurnModeTurnsInThreeDegreeSteps) {
  ShowPlant(60);
  SizeClient(600, 400);
  Command(132);
  Command(132);
  const ViewLimits start = Window();
  SendMessage(Painting(), WM_VSCROLL, SB_LINEDOWN, 0);
  platform::RunUntilIdle();
  EXPECT_LT(Window().top, start.top);
  for (int step = 0; step < 100; ++step) SendMessage(Painting(), WM_HSCROLL, SB_PAGERIGHT, 0);
  platform::RunUntilIdle();
  const Rect2 e = Extents();
  const float domainRight = e.xmax + 0.9f * (e.xmax - e.xmin);
  EXPECT_NEAR(Window().right, domainRight, 1.0e-3f * (e.xmax - e.xmin));
  for (int step = 0; step < 100; ++step) SendMessage(Painting(), WM_KEYDOWN, VK_LEFT, 0);
  platform::RunUntilIdle();
  EXPECT_NEAR(Window().left, e.xmin - 0.9f * (e.xmax - e.xmin), 1.0e-3f * (e.xmax - e.xmin));

  Command(271);  // Turn
  EXPECT_TRUE(g_TurnMode);
  // About the up axis (Y): the viewpoint's bearing in the XZ plane turns.
  auto bearing = [] { return OnGraphics([] { return std::atan2(Viewpoint[0], Viewpoint[2]); }); };
  const float before = bearing();
  SendMessage(Painting(), WM_HSCROLL, SB_LINELEFT, 0);  // +1 step
  platform::RunUntilIdle();
  const float after = bearing();
  EXPECT_NEAR(after - before, 0.05236f, 1.0e-4f);
  SendMessage(Painting(), WM_HSCROLL, SB_PAGERIGHT, 0);  // -2 steps
  platform::RunUntilIdle();
  EXPECT_NEAR(bearing() - after, -2.0f * 0.05236f, 1.0e-4f);
  Command(271);
  EXPECT_FALSE(g_TurnMode);
}

TEST_F(ZoomTest, DoubleClickAndTheCenterCommandCentreTheViewOnAPoint) {
  ShowPlant(60);
  // The clicks below fall on a header's guide, whose pick would open its
  // dialog: guides are hidden, so that the clicks only centre.
  TheModel().graphics.show[kShowGuides] = 0;
  RequestGraphicsRedraw();
  SizeClient(600, 400);
  const ViewLimits start = Window();
  const float scale = Scale();
  // A double click arms the Center cursor; its release centres there.
  platform::TestMouse(Painting(), WM_LBUTTONDOWN, 150, 100);
  platform::TestMouse(Painting(), WM_LBUTTONUP, 150, 100);
  platform::TestMouse(Painting(), WM_LBUTTONDOWN, 150, 100);
  platform::TestMouse(Painting(), WM_LBUTTONUP, 150, 100);
  platform::RunUntilIdle();
  const ViewLimits centred = Window();
  EXPECT_NEAR(centred.left - start.left, -150.0f / scale, 1.0e-3f * Width(start));
  EXPECT_NEAR(centred.top - start.top, 100.0f / scale, 1.0e-3f * Width(start));
  // "Center" arms it for the next click; a key disarms it without centring.
  Command(440);
  SendMessage(Painting(), WM_KEYDOWN, VK_SHIFT, 0);
  Click(450, 300);
  EXPECT_EQ(Window().left, centred.left);
  Command(440);
  Click(450, 300);
  EXPECT_NEAR(Window().left - centred.left, 150.0f / scale, 1.0e-3f * Width(start));
  EXPECT_NEAR(Window().top - centred.top, -100.0f / scale, 1.0e-3f * Width(start));
}

// Rows typed into a new model, inches: From 10 at the origin, then pipes
// of 100 in along X, Y and Z and one of -300 in along X. Each makes the
// model larger, and every node typed stays inside the window. The sixth,
// 5000 in up, leaves the view the five had: the view, the program's own
// fit, is fitted to the whole model again, the first five nodes with it.
TEST_F(ZoomTest, AModelBeingTypedStaysWholeAsItsSixthNodeGoesFarOut) {
  StartEmptyLayoutModel(TheModel());
  ShowModel();
  SizeClient(600, 400);
  struct Typed {
    std::vector<std::string> cells;
    float x, y, z;
  };
  const std::vector<Typed> rows = {{{"10", "F"}, 0, 0, 0},
                                   {{"", "", "100", "", "", "A106", "S4", "L1"}, 100, 0, 0},
                                   {{"", "", "", "100"}, 100, 100, 0},
                                   {{"", "", "", "", "100"}, 100, 100, 100},
                                   {{"", "", "-300"}, -200, 100, 100},
                                   {{"", "", "", "5000"}, -200, 5100, 100}};
  TableGoTo(table(), 2);
  for (std::size_t typed = 0; typed < rows.size(); ++typed) {
    TypeRow(rows[typed].cells);
    ASSERT_EQ(TheModel().nodes.count, static_cast<int>(typed) + 1);
    for (std::size_t node = 0; node <= typed; ++node)
      EXPECT_TRUE(Inside(rows[node].x, rows[node].y, rows[node].z)) << "node " << node + 1 << " of " << typed + 1;
  }
}

// Systems typed fresh in millimetres, each row's end node given in mm: a
// 6 m span between anchors at 10 and 20 that goes on up, across and down
// to node 100, and a riser of fourteen rows, 36 m high. Nobody zooms, so
// the view is the program's own fit all along: after every row, after the
// far last row is undone and after the model is saved and opened again,
// every node is in the window and the nodes reach across at least 60 % of
// it one way (a fit leaves 5 % margins, and the symbols and labels take
// the rest).
TEST_F(ZoomTest, ASystemTypedFreshStaysWholeAsItGrowsIsUndoneAndIsOpenedAgain) {
  struct Typed {
    std::vector<std::string> cells;
    float x, y, z;
  };
  const std::vector<Typed> span = {{{"10", "F"}, 0, 0, 0},
                                   {{"", "", "6000", "", "", "A106", "S4", "L1", "A"}, 6000, 0, 0},
                                   {{"", "", "", "1500"}, 6000, 1500, 0},
                                   {{"", "", "1500"}, 7500, 1500, 0},
                                   {{"", "", "", "", "-2000"}, 7500, 1500, -2000},
                                   {{"", "", "3000"}, 10500, 1500, -2000},
                                   {{"", "", "", "3000"}, 10500, 4500, -2000},
                                   {{"", "", "3000"}, 13500, 4500, -2000},
                                   {{"", "", "", "", "3000"}, 13500, 4500, 1000},
                                   {{"", "", "4000"}, 17500, 4500, 1000}};
  std::vector<Typed> riser = {{{"10", "F"}, 0, 0, 0},
                              {{"", "", "2000", "", "", "A106", "S4", "L1"}, 2000, 0, 0}};
  for (int floor = 1; floor <= 11; ++floor)
    riser.push_back({{"", "", "", "3000"}, 2000, 3000.0f * static_cast<float>(floor), 0});
  riser.push_back({{"", "", "-1500", "", "", "", "", "", "A"}, 500, 33000, 0});
  const char* folder = std::getenv("TMPDIR");
  const std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/typed-fresh.mod";
  for (const std::vector<Typed>* system : std::vector<const std::vector<Typed>*>{&span, &riser}) {
    const std::string name = system == &span ? "span" : "riser";
    g_UnitsSettings.unit[kUnitLength] = kLengthMillimetre;
    DeleteUndoRedoFiles();
    StartEmptyLayoutModel(TheModel());
    ShowModel();
    ReloadLayoutTable();
    SizeClient(600, 400);
    const auto whole = [system](std::size_t nodes, const std::string& when) {
      LONG left = 600, right = -1, top = 400, bottom = -1;
      for (std::size_t node = 0; node < nodes; ++node) {
        const Typed& at = (*system)[node];
        const POINT p = PixelOf(at.x / 25.4f, at.y / 25.4f, at.z / 25.4f);
        EXPECT_TRUE(p.x >= 0 && p.x < 600 && p.y >= 0 && p.y < 400)
            << when << ": node " << (node + 1) * 10 << " at " << p.x << ", " << p.y;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
      }
      if (nodes > 1) {
        EXPECT_TRUE(right - left >= 360 || bottom - top >= 240)
            << when << ": the nodes take " << right - left << " x " << bottom - top << " pixels";
      }
    };
    TableGoTo(table(), 2);
    for (std::size_t typed = 0; typed < system->size(); ++typed) {
      TypeRow((*system)[typed].cells);
      ASSERT_EQ(TheModel().nodes.count, static_cast<int>(typed) + 1) << name;
      if (typed == 0) {  // the From row anchored in its Data cell
        TableGoTo(table(), 2);
        TableSetColumn(table(), 9);
        Type("A");
        TableGoTo(table(), 3);
        TableSetColumn(table(), 1);
      }
      whole(typed + 1, name + " typed to node " + std::to_string((typed + 1) * 10));
    }
    ASSERT_EQ(TheModel().row(2).dataType, DataType::Anchor);
    SendMessage(LayoutFrame().window, WM_COMMAND, 40050, 0);  // Undo
    platform::RunUntilIdle();
    ASSERT_EQ(TheModel().nodes.count, static_cast<int>(system->size()) - 1) << name;
    whole(system->size() - 1, name + " after the last row is undone");
    ASSERT_EQ(WriteModelFile(path), "");
    Command(124);  // another view before the file is opened again
    SizeClient(400, 500);
    ASSERT_TRUE(OpenFileByExtension(LayoutFrame().window, path));
    platform::RunUntilIdle();
    SizeClient(600, 400);
    whole(system->size() - 1, name + " opened again");
  }
  std::filesystem::remove(path);
}

// Seeded runs of a user typing a model and looking at it: rows typed on the
// spare row (one in four far out), an offset of a row changed, the last row
// cut, Undo and Redo, beside Zoom All, the views along an axis, zoom steps,
// a zoom button held, bands, pans by the bars' arrows, pages and thumbs,
// the Center cursor, turns, the previous view, another window size and the
// model saved and opened again. The run keeps its own account of whose
// view it is: the program's fit from a new model, Zoom All and a view along
// an axis; the user's once a zoom, band, pan, centring or turn moved it;
// the previous view's own after F5. After every step, while it is the program's fit
// every node shows in the window and the drawn model's extents fill it as
// a fit does (85 % across or up at least); while it is the user's, an edit
// leaves the window as it was unless a node at a new place falls outside
// it, and then every node at a new place shows (the view is frozen, so it
// does not move to show the row highlighted). A failure prints the seed
// and the steps; ZOOM_RANDOM_SEED and ZOOM_RANDOM_STEPS choose other runs.
TEST_F(ZoomTest, TheViewFollowsTheModelWhileItIsTheProgramsFitAndKeepsTheUsersView) {
  const char* seedText = std::getenv("ZOOM_RANDOM_SEED");
  const char* stepsText = std::getenv("ZOOM_RANDOM_STEPS");
  const auto first = static_cast<std::uint32_t>(seedText != nullptr ? std::strtoul(seedText, nullptr, 10) : 20261214);
  const int count = stepsText != nullptr ? std::atoi(stepsText) : 60;
  const std::string path = TempFolder() + "/zoom-random.mod";
  using Places = std::vector<std::array<float, 3>>;
  const auto places = [] {
    Places all;
    const Model& model = TheModel();
    for (int index = 1; index <= model.nodes.count; ++index)
      all.push_back({model.nodes[index].x, model.nodes[index].y, model.nodes[index].z});
    std::sort(all.begin(), all.end());
    return all;
  };
  for (std::uint32_t seed = first; seed < first + 2; ++seed) {
    std::mt19937 random(seed);
    const auto draw = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    DeleteUndoRedoFiles();
    StartEmptyLayoutModel(TheModel());
    ShowModel();
    ReloadLayoutTable();
    int width = 600, height = 400;
    SizeClient(width, height);
    // The view frozen: it does not move to show the row highlighted, which
    // is a rule of its own.
    if (!g_FreezeView) Command(40023);
    ASSERT_TRUE(g_FreezeView);
    TableGoTo(table(), 2);
    TypeRow({"10", "F"});
    Command(131);  // the previous view, the program's fit too
    Command(131);
    bool fit = true, previousFit = true;
    std::string log;
    for (int step = 0; step < count && !HasFailure(); ++step) {
      const ViewLimits before = Window();
      const Vec3 viewpoint = OnGraphics([] { return Viewpoint; });
      const Places placesBefore = places();
      const Model& model = TheModel();
      const std::size_t said = messages.size();
      bool edit = true;
      bool savesPrevious = false, setsFit = false, setsUser = false, acted = false;
      const int kind = draw(0, 13);
      std::string did;
      if (kind <= 2) {
        const int far = draw(0, 3) == 0 ? 40 : 1;
        std::array<std::string, 3> d{"", "", ""};
        for (int axis = draw(0, 2), n = draw(1, 2); n > 0; --n, axis = (axis + 1) % 3)
          d[static_cast<std::size_t>(axis)] = std::to_string(draw(5, 100) * far * (draw(0, 1) == 0 ? 1 : -1));
        TableGoTo(table(), model.rowCount + 1);
        TableSetColumn(table(), 1);
        TypeRow({"", "", d[0], d[1], d[2], "A106", "S4", "L1"});
        did = "row " + d[0] + "," + d[1] + "," + d[2];
      } else if (kind == 3 && model.rowCount > 2) {
        const int row = draw(3, model.rowCount), column = draw(3, 5);
        const std::string value = std::to_string(draw(5, 300) * (draw(0, 1) == 0 ? 1 : -1));
        TableGoTo(table(), row);
        TableSetColumn(table(), column);
        Type(value);
        Key(VK_RETURN);
        did = "row " + std::to_string(row) + " column " + std::to_string(column) + " " + value;
      } else if (kind == 4 && model.rowCount > 2) {
        TableGoTo(table(), model.rowCount);
        SendMessage(LayoutFrame().window, WM_COMMAND, 126, 0);  // Cut
        platform::RunUntilIdle();
        did = "cut";
      } else if (kind == 5 || kind == 6) {
        SendMessage(LayoutFrame().window, WM_COMMAND, kind == 5 ? 40050 : 40051, 0);
        platform::RunUntilIdle();
        did = kind == 5 ? "undo" : "redo";
      } else if (kind == 7) {
        // Save keeps the program's fit as "fit the model", a user's view
        // as its window; Open shows what the file keeps (the reader fits a
        // model it takes as never viewed).
        ASSERT_EQ(WriteModelFile(path), "");
        const GraphicsSettings& kept = TheModel().graphics;
        EXPECT_EQ(kept.viewLeft == 0.0f && kept.viewRight == 0.0f && kept.viewBottom == 0.0f && kept.viewTop == 0.0f,
                  fit)
            << "seed " << seed << ": Save kept another view than the one shown" << log;
        Model read;
        ReadModelFileInto(path, read);
        fit = !ViewWindowUsable(read.graphics);
        ASSERT_TRUE(OpenFileByExtension(LayoutFrame().window, path));
        platform::RunUntilIdle();
        did = "saved and opened";
      } else {
        edit = false;
        const int road = draw(0, 10);
        if (road == 0) {
          Command(131);
          savesPrevious = setsFit = acted = true;
          did = "Zoom All";
        } else if (road == 1) {
          // Nothing when the view looks along the axis already.
          const int command = draw(122, 125);
          const Vec3 along{command == 122 || command == 125 ? 1.0f : 0.0f, command == 123 || command == 125 ? 1.0f : 0.0f,
                           command == 124 || command == 125 ? 1.0f : 0.0f};
          Command(command);
          savesPrevious = setsFit = true;
          acted = viewpoint != along;
          did = "view " + std::to_string(command);
        } else if (road == 2 || road == 3) {
          // Nothing at the zoom's limit.
          Command(road == 2 ? 132 : 134);
          savesPrevious = setsUser = true;
          acted = !Same(before, Window());
          did = road == 2 ? "zoom in" : "zoom out";
        } else if (road == 4) {
          const POINT a{draw(0, width - 40), draw(0, height - 40)};
          DragBand(a, {std::min(a.x + draw(20, 200), width - 1), std::min(a.y + draw(20, 200), height - 1)}, 0, 0);
          savesPrevious = setsUser = true;
          acted = !Same(before, Window());
          did = "band at " + std::to_string(a.x) + "," + std::to_string(a.y);
        } else if (road == 5) {
          // A pan moves the bar's thumb; at the end of the bar it does nothing.
          const int code = draw(0, 4);  // line or page, up (left) or down (right), or the thumb dragged
          const bool across = draw(0, 1) == 0;
          const UINT bar = across ? WM_HSCROLL : WM_VSCROLL;
          const int thumb = GetScrollPos(Painting(), across ? SB_HORZ : SB_VERT);
          if (code < 4) {
            SendMessage(Painting(), bar, static_cast<WPARAM>(code), 0);
          } else {
            const int to = thumb + draw(-2000, 2000);
            SendMessage(Painting(), bar, MAKEWPARAM(SB_THUMBTRACK, to), 0);
            SendMessage(Painting(), bar, MAKEWPARAM(SB_THUMBPOSITION, to), 0);
          }
          platform::RunUntilIdle();
          setsUser = true;
          acted = GetScrollPos(Painting(), across ? SB_HORZ : SB_VERT) != thumb;
          did = "pan " + std::to_string(code);
        } else if (road == 6) {
          Command(271);  // Turn
          SendMessage(Painting(), draw(0, 1) == 0 ? WM_HSCROLL : WM_VSCROLL, SB_LINEUP, 0);
          Command(271);  // Turn
          setsUser = acted = true;
          did = "turn";
        } else if (road == 7) {
          Command(267);
          std::swap(fit, previousFit);
          did = "previous view";
        } else if (road == 9) {
          const int x = draw(0, width - 1), y = draw(0, height - 1);
          Command(440);  // Center, then a click
          Click(x, y);
          savesPrevious = setsUser = true;
          acted = !Same(before, Window());
          did = "centre at " + std::to_string(x) + "," + std::to_string(y);
        } else if (road == 10) {
          // A zoom button held: the view zooms until its limit. The
          // previous view is kept even when the limit is there already.
          previousFit = fit;
          const int command = draw(0, 1) == 0 ? 133 : 135;
          RECT button{};
          SendMessage(Toolbar(), TB_GETITEMRECT, static_cast<WPARAM>(SendMessage(Toolbar(), TB_COMMANDTOINDEX, command, 0)),
                      reinterpret_cast<LPARAM>(&button));
          const int x = (button.left + button.right) / 2, y = (button.top + button.bottom) / 2;
          platform::TestMouse(Toolbar(), WM_LBUTTONDOWN, x, y);
          platform::RunUntilIdle();
          platform::TestMouse(Toolbar(), WM_LBUTTONUP, x, y);
          platform::RunUntilIdle();
          setsUser = true;
          acted = !Same(before, Window());
          did = "held " + std::to_string(command);
        } else if (road >= 8) {
          width = draw(300, 800);
          height = draw(200, 600);
          SizeClient(width, height);
          did = "size " + std::to_string(width) + " x " + std::to_string(height);
        }
      }
      const bool refused = messages.size() > said;
      if (refused) {
        Key(VK_ESCAPE);
        did += " (refused: " + messages.back() + ")";
      }
      log += "\n  " + std::to_string(step + 1) + ". " + did;
      const ViewLimits after = Window();
      if (acted && savesPrevious) previousFit = fit;
      if (acted && (setsFit || setsUser)) fit = setsFit;
      log += fit ? " (fit)" : " (user's)";
      const auto pixel = [](const std::array<float, 3>& at, const ViewLimits& window, int w, int h) {
        return OnGraphics([&] {
          float vx = 0.0f, vy = 0.0f;
          ProjectPointToView(at[0], at[1], at[2], vx, vy);
          return std::array<float, 2>{(vx - window.left) / Width(window) * static_cast<float>(w),
                                      (window.top - vy) / Height(window) * static_cast<float>(h)};
        });
      };
      // Whether a model point shows in a window, `border` pixels or more
      // inside its edges.
      const auto shows = [&](const std::array<float, 3>& at, const ViewLimits& window, float border) {
        const std::array<float, 2> p = pixel(at, window, width, height);
        return p[0] >= border && p[0] <= static_cast<float>(width) - border && p[1] >= border &&
               p[1] <= static_cast<float>(height) - border;
      };
      const Places placesAfter = places();
      if (fit) {
        for (const auto& at : placesAfter)
          EXPECT_TRUE(shows(at, after, 0.0f)) << "seed " << seed << ": a node off the program's fit" << log;
        // A model under 2 units both ways is fitted as one of 2 units.
        const Rect2 e = Extents();
        const float across = e.xmax - e.xmin, up = e.ymax - e.ymin;
        EXPECT_TRUE(e.xmin >= after.left && e.xmax <= after.right && e.ymin >= after.bottom && e.ymax <= after.top &&
                    (across >= 0.85f * Width(after) || up >= 0.85f * Height(after) || std::max(across, up) < 2.0f))
            << "seed " << seed << ": the program's fit does not fit the model" << log;
      } else if (edit && !refused) {
        // The new part: the nodes at new places, with the rows to them. (A
        // refused edit is left out: the picture may have followed the rows
        // before they were refused and put back.)
        Places added;
        std::set_difference(placesAfter.begin(), placesAfter.end(), placesBefore.begin(), placesBefore.end(),
                            std::back_inserter(added));
        Places part = added;
        const auto place = [&model](int index) {
          const NodeRecord& node = model.nodes[index];
          return std::array<float, 3>{node.x, node.y, node.z};
        };
        for (int r = 2; r <= model.rowCount; ++r) {
          const LayoutRow& row = model.row(r);
          if (row.startNode >= 1 && row.endNode >= 1 && row.startNode <= model.nodes.count &&
              row.endNode <= model.nodes.count && std::binary_search(added.begin(), added.end(), place(row.endNode)))
            part.push_back(place(row.startNode));
        }
        const auto offView = [&](float border) {
          return std::any_of(part.begin(), part.end(), [&](const auto& at) { return !shows(at, before, border); });
        };
        if (Same(before, after)) {
          EXPECT_FALSE(offView(0.0f)) << "seed " << seed << ": a new part left the user's view and stayed out" << log;
        } else {
          EXPECT_TRUE(offView(30.0f)) << "seed " << seed << ": the user's view moved for a part inside it" << log;
          for (const auto& at : part)
            EXPECT_TRUE(shows(at, after, 0.0f)) << "seed " << seed << ": a new part not brought in" << log;
        }
      }
    }
  }
  std::filesystem::remove(path);
}

// A user's zoom on a large model (a band about its last node) stays through
// an edit that stays in view, its undo and redo; a row that leaves the view
// comes into it, the row it grows from with it; after its undo a redo
// brings it back into a view zoomed elsewhere.
TEST_F(ZoomTest, AnEditInViewKeepsTheUsersZoomAndOneLeavingItComesIn) {
  ShowPlant(60);
  SizeClient(600, 400);
  const Model& model = TheModel();
  // The node the rows typed below grow from: the last element row's.
  int lastRow = model.rowCount;
  while (model.row(lastRow).elementType == ElementType::Comment || model.row(lastRow).endNode == 0) --lastRow;
  const NodeRecord last = model.nodes[model.row(lastRow).endNode];
  const POINT at = PixelOf(last.x, last.y, last.z);
  DragBand({at.x - 40, at.y - 30}, {at.x + 40, at.y + 30}, 0, 0);
  const ViewLimits zoomed = Window();
  ASSERT_LT(Width(zoomed), 0.5f * (Extents().xmax - Extents().xmin));
  // An undo shows the model again in the view it kept, to a float's play.
  const auto same = [&zoomed](const ViewLimits& w) {
    const float play = 1.0e-4f * Width(zoomed);
    return std::fabs(w.left - zoomed.left) <= play && std::fabs(w.right - zoomed.right) <= play &&
           std::fabs(w.bottom - zoomed.bottom) <= play && std::fabs(w.top - zoomed.top) <= play;
  };
  const int spare = model.rowCount + 1;
  SetForegroundWindow(LayoutFrame().window);
  SetFocus(table().Window());
  TableGoTo(table(), spare);
  TypeRow({"99990", "", "2"});  // 2 in along X: in view
  ASSERT_EQ(model.rowCount, spare);
  EXPECT_TRUE(same(Window()));
  SendMessage(LayoutFrame().window, WM_COMMAND, 40050, 0);  // Undo
  platform::RunUntilIdle();
  ASSERT_EQ(TheModel().rowCount, spare - 1);
  EXPECT_TRUE(same(Window()));
  SendMessage(LayoutFrame().window, WM_COMMAND, 40051, 0);  // Redo
  platform::RunUntilIdle();
  ASSERT_EQ(TheModel().rowCount, spare);
  EXPECT_TRUE(same(Window()));
  // 2000 in on along Z, out of the band's view.
  ASSERT_FALSE(Inside(last.x + 2.0f, last.y, last.z + 2000.0f));
  SetForegroundWindow(LayoutFrame().window);
  SetFocus(table().Window());
  TableGoTo(table(), spare + 1);
  TypeRow({"99991", "", "", "", "2000"});
  ASSERT_EQ(TheModel().rowCount, spare + 1);
  EXPECT_TRUE(Inside(last.x + 2.0f, last.y, last.z + 2000.0f));
  EXPECT_TRUE(Inside(last.x + 2.0f, last.y, last.z));
  SendMessage(LayoutFrame().window, WM_COMMAND, 40050, 0);
  platform::RunUntilIdle();
  Command(131);  // Zoom All, then a band far from the row's place
  DragBand({10, 10}, {90, 70}, 0, 0);
  ASSERT_FALSE(Inside(last.x + 2.0f, last.y, last.z + 2000.0f));
  SendMessage(LayoutFrame().window, WM_COMMAND, 40051, 0);
  platform::RunUntilIdle();
  ASSERT_EQ(TheModel().rowCount, spare + 1);
  EXPECT_TRUE(Inside(last.x + 2.0f, last.y, last.z + 2000.0f));
}

}  // namespace
