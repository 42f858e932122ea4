// The picture follows the model's vertical axis. On a new model, Options >
// Analysis > Misc "Z" turns the view isometric with Z up: a drop along -Z
// goes straight down the screen and a run along +Y across it, as the hand
// projection puts them; the view the model is saved with shows it whole
// when it is opened again; Z back to Y, the layout turned with it, puts Y
// up again. Every road that changes the axis (the sheet, Undo, Redo, Open)
// ends with the model shown whole: every node's dot and every element in
// the DXF written of the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/FileCommands.h"
#include "files/ModelFile.h"
#include "graphics/GraphicsTesting.h"
#include "platform/CommonDialog.h"
#include "platform/PropertySheet.h"
#include "printing/PrintSheet.h"
#include "services/TempFiles.h"

namespace {

class VerticalAxisViewTest : public GraphicsFixture {
 protected:
  void TearDown() override {
    ProgramAnalysisOptions() = AnalysisOptions();  // the sheet made its options the program's
    GraphicsFixture::TearDown();
  }
  // Options > Analysis, the Misc page's "Y" (1401) or "Z" (1402), OK;
  // `rotate` answers the question about turning the layout (0: none asked).
  static void ChooseVerticalAxis(bool z, int rotate = 0) {
    platform::ExpectModal(platform::ModalKind::PropertySheet, "Analysis Options", [z, rotate](HWND sheet) {
      EXPECT_TRUE(SendMessage(sheet, PSM_SETCURSEL, 4, 0));
      HWND misc = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
      SendMessage(GetDlgItem(misc, z ? 1402 : 1401), BM_CLICK, 0, 0);
      if (rotate != 0)
        platform::ExpectModal(platform::ModalKind::Dialog, "MESSAGE1_DIALOG",
                              [rotate](HWND box) { SendMessage(box, WM_COMMAND, rotate, 0); });
      SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
    SendMessage(LayoutFrame().window, WM_COMMAND, 259, 0);
    platform::RunUntilIdle();
    platform::CheckModalScript();
  }
  // The projected offset from model point a to model point b.
  static std::array<float, 2> Offset(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return OnGraphics([=] {
      float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
      ProjectPointToView(a[0], a[1], a[2], ax, ay);
      ProjectPointToView(b[0], b[1], b[2], bx, by);
      return std::array<float, 2>{bx - ax, by - ay};
    });
  }
  // Every node's pixel inside the painting window's client area.
  static bool EveryNodeInView() {
    RECT client{};
    GetClientRect(Painting(), &client);
    const NodeTable& nodes = TheModel().nodes;
    for (int index = 1; index <= nodes.count; ++index) {
      const POINT p = PixelOf(nodes[index].x, nodes[index].y, nodes[index].z);
      if (p.x < 0 || p.y < 0 || p.x >= client.right || p.y >= client.bottom) return false;
    }
    return nodes.count > 0;
  }
  // The entities of `layer` of the kind `entity` ("LINE", "SOLID") in the
  // DXF of the picture shown.
  static int DxfEntities(const std::string& entity, const std::string& layer) {
    const std::string path = (std::filesystem::path(TempFolder()) / "axis-view.dxf").string();
    std::filesystem::remove(path);
    platform::ExpectModal(platform::ModalKind::CommonDialog, "Print Graphics to File", [path](HWND dialog) {
      SetDlgItemText(dialog, edt1, path.c_str());
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    platform::ExpectModal(platform::ModalKind::Dialog, "INFO_DIALOG", [](HWND) {});
    PostMessage(Frame(), kPrintToFileMessage, 0, 0);
    platform::RunUntilIdle();
    platform::CheckModalScript();
    std::stringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    std::filesystem::remove(path);
    const std::string dxf = bytes.str(), heading = "  0\r\n" + entity + "\r\n  8\r\n" + layer + "\r\n";
    int count = 0;
    for (std::size_t at = dxf.find(heading); at != std::string::npos; at = dxf.find(heading, at + 1)) ++count;
    return count;
  }
  // The model of 4 nodes and 3 pipes shown whole: in the window and in the
  // picture's DXF.
  static void ExpectWhole(const char* road) {
    SCOPED_TRACE(road);
    EXPECT_TRUE(EveryNodeInView());
    EXPECT_EQ(DxfEntities("SOLID", "NODE-DOTS"), 4);
    EXPECT_GE(DxfEntities("LINE", "ELEMENTS"), 3);
  }
};

TEST_F(VerticalAxisViewTest, EveryRoadThatChangesTheVerticalAxisEndsWithTheModelWhole) {
  Model& model = TheModel();
  PlantModelBuilder::AddPlantProperties(model);
  model.graphics.show[kShowNodeDots] = 1;
  // A run along X, a riser of 400 up Y and a leg along Z: seen with Z up,
  // the riser lies flat and the window of the one view misses most of the
  // other.
  AddRows({{10, ElementType::From, 0, 0, ""}, {20, ElementType::Pipe, 100, 0, "S8"}, {30, ElementType::Pipe, 0, 400, "S8"}});
  const int leg = AddRow(model, 40, ElementType::Pipe, 0.0f, 0.0f, 100.0f);
  model.row(leg).material = "CS";
  model.row(leg).section = "S8";
  model.row(leg).load = "L1";
  ShowModel();
  Command(131);
  ExpectWhole("shown");
  const std::string path = (std::filesystem::path(TempFolder()) / "y-up.mod").string();
  ASSERT_EQ(WriteModelFile(path), "");
  ChooseVerticalAxis(true, IDCANCEL);  // No: the layout is not turned
  ASSERT_EQ(TheModel().options.ZVertical, 1);
  ExpectWhole("sheet");
  SendMessage(LayoutFrame().window, WM_COMMAND, 40050, 0);  // Undo
  platform::RunUntilIdle();
  ASSERT_EQ(TheModel().options.ZVertical, 0);
  ExpectWhole("undo");
  SendMessage(LayoutFrame().window, WM_COMMAND, 40051, 0);  // Redo
  platform::RunUntilIdle();
  ASSERT_EQ(TheModel().options.ZVertical, 1);
  ExpectWhole("redo");
  TheModel().modified = false;
  ASSERT_TRUE(OpenFileByExtension(LayoutFrame().window, path));
  platform::RunUntilIdle();
  ASSERT_EQ(TheModel().options.ZVertical, 0);
  ExpectWhole("open");
  std::filesystem::remove(path);
}

TEST_F(VerticalAxisViewTest, TheUpVectorFollowsEveryChangeOfTheVerticalAxis) {
  ShowModel();
  ChooseVerticalAxis(true);
  ASSERT_EQ(TheModel().options.ZVertical, 1);
  Model& model = TheModel();
  PlantModelBuilder::AddPlantProperties(model);
  AddRows({{10, ElementType::From, 0, 0, ""}, {20, ElementType::Pipe, 0, 100, "S8"}});
  const int drop = AddRow(model, 30, ElementType::Pipe, 0.0f, 0.0f, -100.0f);
  model.row(drop).material = "CS";
  model.row(drop).section = "S8";
  model.row(drop).load = "L1";
  MakeModel(model);
  RequestGraphicsRedraw();
  Command(131);  // Zoom All, as after typing the rows
  // Seen from (1, 1, 1) with Z up: screen x = unit(up x eye) = (-1, 1, 0)/sqrt 2,
  // screen y = eye x screen x = (-1, -1, 2)/sqrt 6. The run of 100 along +Y
  // moves 100/sqrt 2 = 70.711 across and -100/sqrt 6 = -40.825 up; the drop
  // of 100 along -Z moves 0 across and -200/sqrt 6 = -81.650 up.
  const std::array<float, 2> run = Offset({0, 0, 0}, {0, 100, 0});
  const std::array<float, 2> fall = Offset({0, 100, 0}, {0, 100, -100});
  EXPECT_NEAR(run[0], 70.711f, 0.01f);
  EXPECT_NEAR(run[1], -40.825f, 0.01f);
  EXPECT_NEAR(fall[0], 0.0f, 0.01f);
  EXPECT_NEAR(fall[1], -81.650f, 0.01f);
  EXPECT_TRUE(EveryNodeInView());
  // Saved and opened again: the stored view shows the model whole, Z up.
  const std::string path = (std::filesystem::path(TempFolder()) / "z-up.mod").string();
  model.path = path;
  StoreGraphicsView(model.graphics);
  ASSERT_EQ(WriteModelFile(path), "");
  ASSERT_EQ(ReadModelFile(path), "");
  ShowModelWindows();
  platform::RunUntilIdle();
  EXPECT_TRUE(EveryNodeInView());
  EXPECT_NEAR(Offset({0, 100, 0}, {0, 100, -100})[0], 0.0f, 0.01f);
  // Back to Y, the layout turned with it ((x, y, z) to (y, z, x)): the drop
  // runs along -Y now and goes straight down the screen again, by the same
  // 81.650, with Y up.
  ChooseVerticalAxis(false, IDOK);
  ASSERT_EQ(TheModel().options.ZVertical, 0);
  const NodeTable& nodes = TheModel().nodes;
  ASSERT_EQ(nodes.count, 3);
  EXPECT_NEAR(nodes[3].y - nodes[2].y, -100.0f, 0.01f);
  const std::array<float, 2> turned = Offset({nodes[2].x, nodes[2].y, nodes[2].z}, {nodes[3].x, nodes[3].y, nodes[3].z});
  EXPECT_NEAR(turned[0], 0.0f, 0.01f);
  EXPECT_NEAR(turned[1], -81.650f, 0.01f);
  EXPECT_TRUE(EveryNodeInView());
  std::filesystem::remove(path);
  model.path.clear();
}

}  // namespace
