// Dialogs answered OK with nothing touched on a model that holds nothing of
// what they edit (no time history, no wind) and on a section as the batch
// import stores it ("Non Std" with a one-blank schedule that no field
// shows): each closes, and the model's bytes, its mark and the undo stack
// stay as they were.
#include <functional>

#include "application/LoadCommands.h"
#include "editing/LayoutEditors.h"
#include "model/LayoutTesting.h"
#include "records/PipeSection.h"

namespace {

class UntouchedOptionsDialogsTest : public LayoutFixture {
 protected:
  static std::string Bytes() {
    const std::string path = TempFolder() + "/untouched-options.mod";
    EXPECT_EQ(WriteModelFileFrom(TheModel(), path), "");
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
  }
  static void ExpectOk(const char* dialog) {
    platform::ExpectModal(platform::ModalKind::Dialog, dialog,
                          [](HWND modal) { SendMessage(modal, WM_COMMAND, IDOK, 0); });
  }
};

TEST_F(UntouchedOptionsDialogsTest, NoTimeHistoryNoWindAndAnImportedSectionStayAsStored) {
  TypeSmallModel();
  PipeSection& section = TheModel().sections[1];
  section.nominalSize = "Non Std";
  section.schedule = " ";
  section.outsideDiameter = 4.5f;
  section.thickness = 0.237f;
  ReadBackModel();
  ASSERT_EQ(TheModel().sections[1].schedule, " ");
  ASSERT_EQ(TheModel().timeHistory.outputInterval, 0);
  TableGoTo(table(), 3);  // the file keeps the current row
  const std::string before = Bytes();
  const int depth = UndoDepth();
  struct Step {
    const char* dialog;
    std::function<void()> open;
  };
  HWND layout = LayoutFrame().window;
  const std::vector<Step> steps = {
      {"TIME_HISTORY_DIALOG", [layout] { LoadsLayoutCommand(layout, 223); }},
      {"WIND_DIALOG", [layout] { LoadsLayoutCommand(layout, 233); }},
      {"WIND_DIALOG", [layout] { LoadsLayoutCommand(layout, 40046); }},
      {"SECTION_DIALOG", [this] { EditRowSection(table()); }}};
  for (const Step& step : steps) {
    ExpectOk(step.dialog);
    step.open();
    platform::RunUntilIdle();
    platform::CheckModalScript();
    EXPECT_EQ(Bytes(), before) << step.dialog;
    EXPECT_FALSE(TheModel().modified) << step.dialog;
    EXPECT_EQ(UndoDepth(), depth) << step.dialog;
  }
}

}  // namespace
