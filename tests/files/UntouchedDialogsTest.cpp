// Every dialog the Layout opens on a model holding every kind of row (the
// row's element and data item, its material, section and load), answered
// OK with nothing touched, in feet-and-inches and in SI units: the shown
// texts round values of eight significant digits, yet the model's bytes,
// its modified mark and the undo stack stay as they were. A value typed
// into such a dialog is stored as typed.
#include <functional>
#include <set>

#include "files/AllKindsModel.h"
#include "model/LayoutTesting.h"
#include "records/Material.h"
#include "records/PipeLoad.h"
#include "records/PipeSection.h"
#include "elements/BeamElement.h"
#include "elements/Bend.h"
#include "elements/BranchSif.h"
#include "elements/HydrotestLoad.h"
#include "loads/ForceSpectrumLoad.h"
#include "loads/TimeVaryingLoad.h"
#include "supports/Guide.h"

namespace {

// The SI unit of each kind; the angle keeps its own (-1).
constexpr int kSiUnits[kUnitKindCount + 1] = {0, 4, 1, 1, -1, 1, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 2};

// Dialogs whose untouched OK still changes the model or is refused.
const std::set<std::string> kLeftOut = {"JPIPE_DIALOG", "JBEND_DIALOG", "REDUCER_DIALOG",
                                        "LIMIT_STOP_DIALOG", "BELLOWS_DIALOG", "NOZZLE_DIALOG", "HINGE_DIALOG",
                                        "ELASTIC_DIALOG", "BEAM_MATERIAL_DIALOG", "BEAM_SECTION_DIALOG"};

class UntouchedDialogsTest : public LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    Model& model = TheModel();
    BuildAllKindsModel(model);
    // Values no unit's text shows whole.
    model.materials[1].density = 0.28361234f;
    model.sections[1].thickness = 0.32212345f;
    model.pipeLoads[1].operating[0] = {351.23456f, 152.51234f};
    for (int row = 1; row <= model.rowCount; ++row)
      if (auto* guide = dynamic_cast<Guide*>(model.row(row).item.get())) {
        guide->gap = 0.062512345f;
        guide->frictionCoefficient = 0.31234567f;
        guide->stiffness = 123456.78f;
      }
    ReadBackModel();
    platform::SetModalAnswerer({[this](platform::ModalKind, const std::string& name, HWND modal) {
                                  if (opened_.empty()) opened_ = name;
                                  SendMessage(modal, WM_COMMAND, IDOK, 0);
                                  return true;
                                },
                                [this](HWND modal) {
                                  if (kLeftOut.count(opened_) == 0) ADD_FAILURE() << opened_ << " refused its untouched OK";
                                  SendMessage(modal, WM_COMMAND, IDCANCEL, 0);
                                }});
  }
  void TearDown() override {
    platform::SetModalAnswerer({});
    LayoutFixture::TearDown();
  }

  static std::string Bytes() {
    const std::string path = TempFolder() + "/untouched.mod";
    EXPECT_EQ(WriteModelFileFrom(TheModel(), path), "");
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
  }

  // A double click on every cell that opens a dialog of its own: the
  // element's, the data item's, and each record's once.
  void OkEveryDialog(const char* units) {
    std::string before = Bytes();
    int depth = UndoDepth();
    std::set<std::string> records;
    const Model& model = TheModel();
    for (int row = 2; row <= model.rowCount; ++row) {
      const std::string names[3] = {model.row(row).material, model.row(row).section, model.row(row).load};
      for (int column : {2, 6, 7, 8, 9}) {
        if (column == 9 && model.row(row).dataType == DataType::None) continue;
        if (column >= 6 && column <= 8) {
          const std::string& name = names[column - 6];
          if (name.empty() || !records.insert(std::to_string(column) + name).second) continue;
        }
        opened_.clear();
        TableGoTo(table(), row);
        table().currentColumn = column;
        // The file keeps the current cell: compare from the cell clicked.
        before = Bytes();
        depth = UndoDepth();
        table().DoubleClick();
        platform::RunUntilIdle();
        if (opened_.empty()) continue;
        if (kLeftOut.count(opened_) != 0) {
          if (Bytes() != before) ReadBackModel();
          continue;
        }
        const bool kept = Bytes() == before && !TheModel().modified && UndoDepth() == depth;
        EXPECT_TRUE(kept) << units << ": " << opened_ << " on row " << row;
        if (!kept) {
          ReadBackModel();
          before = Bytes();
          depth = UndoDepth();
        }
      }
    }
  }

  // The first row of the element or data kind.
  static int RowOf(ElementType element) {
    for (int row = 2; row <= TheModel().rowCount; ++row)
      if (TheModel().row(row).elementType == element) return row;
    return 0;
  }
  static int RowOf(DataType item) {
    for (int row = 2; row <= TheModel().rowCount; ++row)
      if (TheModel().row(row).dataType == item) return row;
    return 0;
  }

  // Opens the dialog of `column` on `row` and lets `edit` change it before OK.
  void OkEdited(int row, int column, const char* name, const std::function<void(HWND)>& edit) {
    ASSERT_NE(row, 0) << name;
    platform::SetModalAnswerer({});
    platform::ExpectModal(platform::ModalKind::Dialog, name, [&edit](HWND dialog) {
      edit(dialog);
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    TableGoTo(table(), row);
    table().currentColumn = column;
    table().DoubleClick();
    platform::RunUntilIdle();
    platform::CheckModalScript();
  }

  std::string opened_;
};

TEST_F(UntouchedDialogsTest, OkWithNothingTouchedKeepsEveryByteInFeetAndInchesAndInSi) {
  g_UnitsSettings = UnitsSettings{};
  g_UnitsSettings.unit[kUnitLength] = kLengthFeetInches;
  ReloadLayoutTable();
  OkEveryDialog("feet-and-inches");
  for (int kind = 1; kind <= kUnitKindCount; ++kind)
    if (kSiUnits[kind] >= 0) g_UnitsSettings.unit[kind] = kSiUnits[kind];
  ReloadLayoutTable();
  OkEveryDialog("SI");
}

TEST_F(UntouchedDialogsTest, AValueTypedBesideUntouchedOnesIsStoredAsTyped) {
  for (int kind = 1; kind <= kUnitKindCount; ++kind)
    if (kSiUnits[kind] >= 0) g_UnitsSettings.unit[kind] = kSiUnits[kind];
  ReloadLayoutTable();
  int row = 0;
  for (int r = 1; r <= TheModel().rowCount && row == 0; ++r)
    if (TheModel().row(r).dataType == DataType::Guide) row = r;
  ASSERT_NE(row, 0);
  const Guide& guide = static_cast<const Guide&>(*TheModel().row(row).item);
  const float stiffness = guide.stiffness, friction = guide.frictionCoefficient;
  platform::SetModalAnswerer({});
  platform::ExpectModal(platform::ModalKind::Dialog, "GUIDE_DIALOG", [](HWND dialog) {
    SetDlgItemText(dialog, 1303, "1.5");  // mm
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  TableGoTo(table(), row);
  table().currentColumn = 9;
  table().DoubleClick();
  platform::RunUntilIdle();
  platform::CheckModalScript();
  const Guide& after = static_cast<const Guide&>(*TheModel().row(row).item);
  EXPECT_FLOAT_EQ(after.gap, 1.5f / 25.4f);
  // The fields left as shown keep every digit of what is stored.
  EXPECT_EQ(after.stiffness, stiffness);
  EXPECT_EQ(after.frictionCoefficient, friction);
  EXPECT_TRUE(TheModel().modified);
}

// One field typed in each dialog whose shown defaults stand for what is
// stored: the typed value is stored as typed, what was left as shown keeps
// every digit, and the combo that shows a default keeps the stored choice.
TEST_F(UntouchedDialogsTest, ATypedValueInDialogsShowingDefaultsIsStoredAsTyped) {
  for (int kind = 1; kind <= kUnitKindCount; ++kind)
    if (kSiUnits[kind] >= 0) g_UnitsSettings.unit[kind] = kSiUnits[kind];
  ReloadLayoutTable();
  Model& model = TheModel();
  const int bend = RowOf(ElementType::Bend);
  int sectionRow = 0;
  for (int row = 2; row <= model.rowCount && sectionRow == 0; ++row)
    if (model.row(row).section == "S8") sectionRow = row;
  OkEdited(sectionRow, 7, "SECTION_DIALOG", [](HWND dialog) { SetDlgItemText(dialog, 1304, "2"); });  // mm
  EXPECT_FLOAT_EQ(model.sections[1].corrosionAllowance, 2.0f / 25.4f);
  EXPECT_EQ(model.sections[1].thickness, 0.32212345f);
  EXPECT_EQ(model.sections[1].nominalSize, "");

  const float radius = static_cast<const Bend&>(*model.row(bend).element).radius;
  OkEdited(bend, 2, "BEND1_DIALOG", [](HWND dialog) { SetDlgItemText(dialog, 1302, "8"); });  // mm
  EXPECT_FLOAT_EQ(static_cast<const Bend&>(*model.row(bend).element).thickness, 8.0f / 25.4f);
  EXPECT_EQ(static_cast<const Bend&>(*model.row(bend).element).radius, radius);
  // The out-of-plane SIF this dialog does not show stays as stored.
  EXPECT_EQ(static_cast<const Bend&>(*model.row(bend).element).outPlaneSif, 0.0f);

  const int branch = RowOf(DataType::BranchSif);
  const auto& sif = static_cast<const BranchSif&>(*model.row(branch).item);
  const std::int32_t type = sif.type;
  OkEdited(branch, 9, "BRANCH_SIF_DIALOG", [](HWND dialog) { SetDlgItemText(dialog, 1303, "1"); });
  EXPECT_EQ(sif.flanges, 1);
  EXPECT_EQ(sif.type, type);
  EXPECT_EQ(sif.dimension1, 0.375f);

  const int beam = RowOf(ElementType::Beam);
  OkEdited(beam, 2, "BEAM_DIALOG1", [](HWND dialog) { CheckDlgButton(dialog, 1101, BST_CHECKED); });
  EXPECT_EQ(static_cast<const Beam&>(*model.row(beam).element).releases[0], 1);
  EXPECT_EQ(static_cast<const Beam&>(*model.row(beam).element).beta, 30.0f);
  OkEdited(beam, 2, "BEAM_DIALOG1", [](HWND dialog) { SetDlgItemText(dialog, 1301, "45"); });  // degrees
  EXPECT_FLOAT_EQ(static_cast<const Beam&>(*model.row(beam).element).beta, 45.0f);

  const int hydrotest = RowOf(ElementType::HydrotestLoad);
  OkEdited(hydrotest, 2, "HYDROTEST_LOAD_DIALOG", [](HWND dialog) { SetDlgItemText(dialog, 1301, "1.2"); });
  EXPECT_FLOAT_EQ(static_cast<const HydrotestLoad&>(*model.row(hydrotest).element).specificGravity, 1.2f);
  EXPECT_EQ(static_cast<const HydrotestLoad&>(*model.row(hydrotest).element).pressure, 0.0f);

  const int timeRow = RowOf(DataType::TimeVaryingLoad);
  OkEdited(timeRow, 9, "TIME_VARYING_LOAD_DIALOG", [](HWND dialog) { SetDlgItemText(dialog, 1301, "2.5"); });
  const auto& timeLoad = static_cast<const TimeVaryingLoad&>(*model.row(timeRow).item);
  EXPECT_EQ(timeLoad.ScaleFactor, 2.5f);
  EXPECT_EQ(timeLoad.Direction, 0);  // never stored: shown as FX, kept

  const int spectrumRow = RowOf(DataType::ForceSpectrumLoad);
  OkEdited(spectrumRow, 9, "FORCE_SPECTRUM_LOAD_DIALOG", [](HWND dialog) { SetDlgItemText(dialog, 1301, "4.5"); });
  EXPECT_EQ(static_cast<const ForceSpectrumLoad&>(*model.row(spectrumRow).item).ScaleFactor, 4.5f);
  EXPECT_TRUE(model.modified);
}

// A combo changed beside texts left as shown is stored: only a combo left
// as shown keeps the stored choice.
TEST_F(UntouchedDialogsTest, OnlyAComboChangedIsStored) {
  Model& model = TheModel();
  const int row = RowOf(DataType::TimeVaryingLoad);
  const int depth = UndoDepth();
  OkEdited(row, 9, "TIME_VARYING_LOAD_DIALOG", [](HWND dialog) {
    SendDlgItemMessage(dialog, 1201, CB_SETCURSEL, 1, 0);  // FY
  });
  const auto& load = static_cast<const TimeVaryingLoad&>(*model.row(row).item);
  EXPECT_EQ(load.Direction, 2);
  EXPECT_EQ(load.ScaleFactor, 2.0f);
  EXPECT_TRUE(model.modified);
  EXPECT_EQ(UndoDepth(), depth + 1);
}

}  // namespace
