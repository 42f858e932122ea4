// Every dialog the Layout opens on a model holding every kind of row (the
// row's element and data item, every hanger kind and a fillet weld, whose
// dialogs hide fields the record holds, its material, section and load), with the
// dialogs their buttons open, the List window's Edit and Enter, the
// thresholds and the preferences, answered OK with nothing touched, in four
// unit sets: the shown texts round values of eight significant digits, yet
// the model's bytes, its modified mark and the undo stack stay as they were.
// A value typed into such a dialog is stored as typed, and a value a picker
// puts there is stored as the picker's table holds it.
#include <array>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "application/LoadCommands.h"
#include "loads/PipeLoadsTable.h"
#include "model/ListWindow.h"
#include "model/NodeDrawing.h"
#include "model/ViewProjection.h"
#include "properties/MaterialDialog.h"
#include "properties/MaterialLibrary.h"
#include "properties/MaterialsTable.h"
#include "properties/ValveLibrary.h"
#include "results/Thresholds.h"
#include "services/ListFrameState.h"
#include "services/Settings.h"
#include "services/ViewRequests.h"
#include "files/AllKindsModel.h"
#include "model/LayoutTesting.h"
#include "records/Material.h"
#include "records/PipeLoad.h"
#include "records/PipeSection.h"
#include "elements/BeamElement.h"
#include "elements/Bellows.h"
#include "elements/Bend.h"
#include "elements/BranchSif.h"
#include "elements/ElasticElement.h"
#include "elements/Flange.h"
#include "elements/HingeJoint.h"
#include "elements/HydrotestLoad.h"
#include "elements/JacketedBend.h"
#include "elements/JacketedPipe.h"
#include "elements/MiterBend.h"
#include "elements/Reducer.h"
#include "elements/UserSif.h"
#include "elements/Valve.h"
#include "elements/Weld.h"
#include "kindbase/KindList.h"
#include "loads/Force.h"
#include "loads/ForceSpectrumLoad.h"
#include "loads/HarmonicLoad.h"
#include "loads/TimeVaryingLoad.h"
#include "records/BeamMaterial.h"
#include "records/BeamSection.h"
#include "supports/Anchor.h"
#include "supports/GenericSupport.h"
#include "supports/Hanger.h"
#include "supports/Guide.h"
#include "supports/LimitStop.h"
#include "supports/Nozzle.h"
#include "services/ShownNumbers.h"
#include "services/TableWindow.h"

namespace {

// The SI unit of each kind; the angle keeps its own (-1).
constexpr int kSiUnits[kUnitKindCount + 1] = {0, 4, 1, 1, -1, 1, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 2};

// English (inch), feet-and-inches, SI, and every kind's last unit (angles
// in radians, kN, bar ...).
std::vector<std::pair<const char*, UnitsSettings>> FourUnitSets() {
  UnitsSettings inch, feet, si, last;
  feet.unit[kUnitLength] = kLengthFeetInches;
  for (int kind = 1; kind <= kUnitKindCount; ++kind) {
    if (kSiUnits[kind] >= 0) si.unit[kind] = kSiUnits[kind];
    last.unit[kind] = UnitCount(kind) - 1;
  }
  return {{"inch", inch}, {"feet-and-inches", feet}, {"SI", si}, {"last units", last}};
}

class UntouchedDialogsTest : public LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    Model& model = TheModel();
    BuildAllKindsModel(model);
    AddHiddenFieldKinds(model);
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
    // Offsets a valve without an added weight holds unshown, as a list
    // cell may have typed them.
    auto& valve = static_cast<Valve&>(*model.row(RowOf(ElementType::Valve)).element);
    valve.dx = 1.2345678f;
    valve.dz = -2.3456789f;
    GiveCompleteRecords(model);
    ShowAlike(model);
    ReadBackModel();
    // What the thresholds and the preferences hold beside the model: a
    // negative stress and a ratio past the ratio format's two digits, an
    // automatic save with no interval and renumbering from node 0.
    g_StressLabelThreshold = -1234.5678f;
    g_RatioLabelThreshold = 123.45678f;
    heldPreferences_ = ProgramPreferences();
    Preferences& preferences = ProgramPreferences();
    preferences.automaticSave = 1;
    preferences.saveInterval = 0;
    preferences.automaticRenumbering = 1;
    preferences.startingNodeNumber = 0;
    SetUnboundNumberWatcher([](HWND dialog, int item, const std::string& text) {
      ADD_FAILURE() << platform::DialogTemplateName(dialog) << " shows " << text << " in " << item << " unbound";
    });
    platform::SetModalAnswerer({[this](platform::ModalKind, const std::string& name, HWND modal) {
                                  if (opened_.empty()) opened_ = name;
                                  // The displacements an anchor's or a nozzle's button opens, untouched too.
                                  if (name == "ANCHOR_DIALOG" || name == "NOZZLE_DIALOG")
                                    SendMessage(modal, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0);
                                  SendMessage(modal, WM_COMMAND, IDOK, 0);
                                  return true;
                                },
                                [this](HWND modal) {
                                  ADD_FAILURE() << opened_ << " refused its untouched OK";
                                  SendMessage(modal, WM_COMMAND, IDCANCEL, 0);
                                }});
  }
  // The kinds whose dialogs require fields the model leaves empty get
  // every field their dialog asks for, again in values no unit's text shows whole.
  static void GiveCompleteRecords(Model& model) {
    for (int row = 1; row <= model.rowCount; ++row) {
      LayoutRow& layout = model.row(row);
      if (auto* jacket = dynamic_cast<JacketRecord*>(layout.element.get())) {
        jacket->jacketMaterial = model.materials[1].name;
        jacket->jacketLoad = model.pipeLoads[1].name;
      }
      if (auto* bend = dynamic_cast<JacketedBend*>(layout.element.get())) {
        bend->radius = 12.123456f;
        bend->jacketRadius = 15.123457f;
        bend->thickness = 0.32212345f;
        bend->jacketThickness = 0.36512345f;
      }
      if (auto* reducer = dynamic_cast<Reducer*>(layout.element.get())) {
        reducer->od1 = 8.6251234f;
        reducer->thk1 = 0.32212345f;
        reducer->od2 = 4.5012345f;
        reducer->thk2 = 0.23712345f;
        // Every code's fields: those the code hides stay as stored.
        reducer->coneAngle = 15.123457f;  // back from radians, 15.1234579
        reducer->knuckles = 1;
        reducer->delta = 0.51234567f;
      }
      // SIFs and factors of every code, shown or not (one SIF 1.0001 up,
      // B31J's two factors alike on a bend).
      if (auto* miter = dynamic_cast<MiterBend*>(layout.element.get())) {
        miter->flexibilityFactor = 2.5308642f;
        miter->outPlaneFlexibilityFactor = 3.1234567f;
        miter->inPlaneSif = 1.5123457f;
        miter->outPlaneSif = 1.8123457f;
        miter->axialSif = 1.3161234f;
        miter->torsionSif = 1.1234568f;
      }
      if (auto* sif = dynamic_cast<UserSif*>(layout.item.get())) {
        sif->inPlaneSif = 1.5123457f;
        sif->outPlaneSif = 1.8123457f;
      }
      if (auto* bend = dynamic_cast<Bend*>(layout.element.get())) {
        bend->outPlaneFlexibilityFactor = 2.5308642f;
        bend->inPlaneSif = 1.0f;  // a batch file's CBSIF(1.0,...): at least 1.0
        bend->outPlaneSif = 1.8123457f;
        bend->axialSif = 1.3161234f;
        bend->torsionSif = 1.1234568f;
      }
      if (auto* bellows = dynamic_cast<Bellows*>(layout.element.get())) {
        bellows->axialStiffness = 1523.4567f;
        bellows->meanDiameter = 8.1234567f;
        bellows->pressureThrustArea = 51.234567f;
        bellows->weight = 41.234567f;
      }
      if (auto* hinge = dynamic_cast<HingeJoint*>(layout.element.get())) {
        hinge->rotationLimit = 0.12345678f;
        hinge->frictionTorque = 123.45678f;
        hinge->weight = 12.345678f;
        hinge->axis[2] = 12345.678f;  // wider than the axis text's 8 characters
      }
      if (auto* elastic = dynamic_cast<ElasticElement*>(layout.element.get())) {
        elastic->ky = 12345.678f;
        elastic->kxx = 1234567.8f;
        elastic->localX[0] = 0.70710678f;
        elastic->localX[1] = 0.70710678f;
        elastic->localY[0] = -0.70710678f;
        elastic->localY[1] = 0.70710678f;
      }
      if (auto* stop = dynamic_cast<LimitStop*>(layout.item.get())) {
        stop->lowerLimit = 1.2345678e-5f;  // shown 0, as a new stop proposes
        stop->upperLimit = 7.5e29f;  // shown "None", as no limit
        stop->dirY = 1.0f;
        stop->frictionCoefficient = 0.31234567f;
        stop->stiffness = 123456.78f;
      }
      if (auto* nozzle = dynamic_cast<Nozzle*>(layout.item.get())) {
        nozzle->nozzleOd = 8.6251234f;
        nozzle->nozzleThickness = 0.50012345f;
        nozzle->vesselOd = 96.123456f;
        nozzle->vesselThickness = 0.37512345f;
        nozzle->l1 = 123.45678f;
        nozzle->l2 = 234.56789f;
        nozzle->elasticModulus = 29123456.0f;
        nozzle->vesselAxis = {0.0f, 1.0f, 0.0f};
        nozzle->displacements.flags[0] = 1;
        nozzle->displacements.sets = std::make_unique<DisplacementSets>();
        nozzle->displacements.sets->values[6] = -0.12345679f;  // RZ of T1, degrees
      }
      // Rotations are held in degrees: 0.040493827 deg is 7.0675E-4 rad.
      if (auto* anchor = dynamic_cast<Anchor*>(layout.item.get())) anchor->displacements.sets->values[6 * 1 + 4] = 0.040493827f;
      // A sweepolet with two flanges, as B31J keeps them: the codes that
      // offer no sweepolet must keep both.
      if (auto* sif = dynamic_cast<BranchSif*>(layout.item.get())) {
        sif->type = 5;
        sif->flanges = 2;
      }
    }
    BeamMaterial& steel = model.beamMaterials[1];
    steel.E = 29123456.0f;
    steel.nu = 0.29123456f;
    steel.density = 0.28361234f;
    steel.alpha = 6.5123456e-6f;
    BeamSection& shape = model.beamSections[1];
    shape.A = 9.1312345f;
    shape.Imaj = 110.12345f;
    shape.Imin = 37.112345f;
    shape.J = 0.54123456f;
    shape.depth = 8.0012345f;
    shape.width = 8.0712345f;
  }

  // The kinds whose dialogs hide fields the record holds: a user hanger, a
  // rod hanger and a constant support (a new one's load variation 25, a
  // short range, "Hanger below"), and a fillet weld with the mismatch a
  // file may hold; each on a pipe of its own.
  static void AddHiddenFieldKinds(Model& model) {
    NodeId node = 900;
    for (const std::int32_t kind : {kUserHanger, kRodHanger, kConstantSupport}) {
      const int row = AddRow(model, node, ElementType::Pipe, 0.0f, 0.0f, 25.0f);
      PutItem(model, row, DataType::Hanger);
      auto& hanger = static_cast<Hanger&>(*model.row(row).item);
      hanger.kind = kind;
      hanger.shortRange = 1;
      hanger.above = 0;
      hanger.numberOfHangers = 2;
      if (kind == kUserHanger) {
        hanger.springRate = 1234.5678f;
        hanger.load = 567.89012f;
        hanger.loadType = 1;
      }
      node += 10;
    }
    const int row = AddRow(model, node, ElementType::Pipe, 0.0f, 0.0f, 25.0f);
    PutItem(model, row, DataType::Weld);
    auto& weld = static_cast<Weld&>(*model.row(row).item);
    weld.type = 2;
    weld.mismatch = 0.062512345f;
  }

  // Values that show alike in one dialog, of one kind (the seventh digit)
  // and across kinds (33.333 lb and 400 in-lb both "33.33" in ft-lb), and
  // values the dialogs show in formats of their own.
  static void ShowAlike(Model& model) {
    model.pipeLoads[1].operating[0].pressure = 150.00012f;
    model.pipeLoads[1].designPressure = 150.00034f;
    model.spectrumLoad.name[0] = "Quake";
    model.spectrumLoad.factor = {1.0f / 386.4f, 0.0004f, 1.0f};
    model.timeHistory.damping = 2.0246913f;
    model.timeHistory.writeResults = 1;
    model.harmonic.damping = 3.0370369f;
    for (int row = 1; row <= model.rowCount; ++row) {
      LayoutRow& layout = model.row(row);
      if (auto* anchor = dynamic_cast<Anchor*>(layout.item.get())) anchor->stiffness = {123456.7f, 123456.8f, 123456.7f, 0, 0, 0};
      if (auto* force = dynamic_cast<NodalForce*>(layout.item.get())) {
        force->FX = 33.333f;
        force->FY = 100.001f;
        force->FZ = 100.004f;
        force->MX = 400.0f;
      }
      if (auto* harmonic = dynamic_cast<HarmonicLoad*>(layout.item.get())) {
        harmonic->Frequency = 12.654321f;
        harmonic->Phase = 30.37f;
        harmonic->FZ = 30.37f;
      }
      if (auto* load = dynamic_cast<TimeVaryingLoad*>(layout.item.get())) load->ScaleFactor = 2.0246913f;
      if (auto* support = dynamic_cast<GenericSupport*>(layout.item.get()))
        support->terms[static_cast<std::size_t>(GenericSupport::TermIndex(1, 4))] = 1333.3334f;
      if (auto* bend = dynamic_cast<Bend*>(layout.element.get())) bend->flexibilityFactor = 2.5308642f;
    }
  }

  void TearDown() override {
    SetUnboundNumberWatcher(nullptr);
    ResetLabelThresholds();
    ProgramPreferences() = heldPreferences_;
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
        // A double click reaches the cell through a click, which gives the
        // Layout the keyboard (a List road before may hold it).
        SetFocus(table().Window());
        TableGoTo(table(), row);
        table().currentColumn = column;
        // The file keeps the current cell: compare from the cell clicked.
        before = Bytes();
        depth = UndoDepth();
        table().DoubleClick();
        platform::RunUntilIdle();
        ExpectKept(units, before, depth, row);
      }
    }
    // The material, which no row names after a read, and the load dialogs
    // of the menu (time history, static seismic, wind, spectrum, harmonic).
    for (int command : {0, 223, 232, 233, 234, 235}) {
      opened_.clear();
      before = Bytes();
      depth = UndoDepth();
      if (command == 0) MaterialDialog(LayoutFrame().window, 1, 0);
      else LoadsLayoutCommand(LayoutFrame().window, command);
      platform::RunUntilIdle();
      ExpectKept(units, before, depth, command);
    }
    for (int road = 1; road <= 4; ++road) {
      ShowRoadsList(road);
      opened_.clear();
      before = Bytes();
      depth = UndoDepth();
      ListRoad(road);
      ExpectKept(units, before, depth, 1000 + road);
    }
    // The thresholds and the preferences, which the model does not hold.
    opened_.clear();
    ThresholdsDialog(LayoutFrame().window);
    EXPECT_EQ(opened_, "THRESHOLDS_DIALOG");
    EXPECT_EQ(g_StressLabelThreshold, -1234.5678f) << units;
    EXPECT_EQ(g_RatioLabelThreshold, 123.45678f) << units;
    opened_.clear();
    SendMessage(MainFrame().window, WM_COMMAND, 348, 0);
    platform::RunUntilIdle();
    EXPECT_EQ(opened_, "Preferences");
    EXPECT_EQ(ProgramPreferences().saveInterval, 0) << units;
    EXPECT_EQ(ProgramPreferences().startingNodeNumber, 0) << units;
  }

  // The List window's roads 1 to 4: the specified displacements' Edit, the
  // loads' Edit and Enter alone on the line, the materials' Enter. The
  // file keeps the list shown: bytes compare from the list opened.
  static void ShowRoadsList(int road) {
    if (road == 1) SendMessage(LayoutFrame().window, WM_COMMAND, 286, 0);
    else ShowListByOpener(road <= 3 ? OpenPipeLoadsTable : OpenMaterialsTable);
    SetFocus(ListTableWindow(0));
    platform::RunUntilIdle();
  }
  void ListRoad(int road) {
    if (road <= 2) {
      SendMessage(ListFrame().window, WM_COMMAND, 113, 0);
    } else {
      opened_ = road == 3 ? "Enter on the loads' line" : "Enter on the materials' line";
      platform::TestKeyPress(VK_RETURN);
    }
    platform::RunUntilIdle();
  }

  void ExpectKept(const char* units, const std::string& before, int depth, int where) {
    if (opened_.empty()) return;
    const bool kept = Bytes() == before && !TheModel().modified && UndoDepth() == depth;
    EXPECT_TRUE(kept) << units << ": " << opened_ << " on row or command " << where;
    if (!kept) ReadBackModel();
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
    SetFocus(table().Window());
    TableGoTo(table(), row);
    table().currentColumn = column;
    table().DoubleClick();
    platform::RunUntilIdle();
    platform::CheckModalScript();
  }

  std::string opened_;
  Preferences heldPreferences_;
};

TEST_F(UntouchedDialogsTest, OkWithNothingTouchedKeepsEveryByteInFourUnitSets) {
  for (const auto& [name, units] : FourUnitSets()) {
    g_UnitsSettings = units;
    ReloadLayoutTable();
    OkEveryDialog(name);
  }
  // The viewpoint's "&Previous" puts back the view it swapped away: OK
  // applies it whole, not its four decimals.
  platform::SetModalAnswerer({});
  platform::ExpectModal(platform::ModalKind::Dialog, "VIEWPOINT_DIALOG", [](HWND dialog) {
    for (const auto& [item, text] : {std::pair{1301, "0.12345679"}, {1302, "-0.98765432"}, {1303, "0.34567891"}})
      SetDlgItemText(dialog, item, text);
    SendMessage(dialog, WM_COMMAND, 999, 0);   // Apply
    SendMessage(dialog, WM_COMMAND, 1004, 0);  // the isometric view
    SendMessage(dialog, WM_COMMAND, 1005, 0);  // Previous
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  PostMessage(LayoutFrame().window, WM_COMMAND, 121, 0);
  platform::RunUntilIdle();
  platform::CheckModalScript();
  Vec3 viewpoint{};
  RunOnGraphicsThread([&viewpoint] { viewpoint = Viewpoint; });
  EXPECT_EQ(viewpoint, (Vec3{0.12345679f, -0.98765432f, 0.34567891f}));
}

// What a picker puts into a dialog is stored as its table holds it, in four
// unit sets (each from the model as it was): ANSI 8" STD from the section's
// size lists, 8.625 x 0.322 in, and Calcium silicate from its insulation
// list, 15 lb/ft3 = 15/1728 lb/in3 (published figures); the section J10 for
// a reducer's end; a library valve of 123.45679 lb; the flange weights of 8"
// class 150 (84 lb) and PN16 (48.5 lb); the AISC W 14X90 as published (A
// 26.5 in2, Ix 999 in4, Iy 362 in4, J 4.06 in4, d 14.0 in, bf 14.5 in); a
// library material whole, name excepted, with the strength B31.1 hides.
TEST_F(UntouchedDialogsTest, APickStoresThePickersOwnFloatInFourUnitSets) {
  Model& model = TheModel();
  model.sections[2].thickness = 0.36512345f;  // J10
  ReadBackModel();
  const std::string start = TempFolder() + "/picks.mod";
  ASSERT_EQ(WriteModelFileFrom(TheModel(), start), "");
  Material library;
  library.type = "CS";
  library.description = "Picked grade";
  library.density = 0.28361234f;
  library.nu = 0.29123456f;
  library.jointFactor = 0.85123456f;
  library.circJointFactor = 0.9f;
  library.strength = 52345.678f;
  library.numtemps = 2;
  library.temps.resize(3);
  library.temps[1].values = {70.0f, 2.9123456e7f, 0.0f, 2.0123456e4f, 3.5e4f, 6.0e4f, 0.0f, 0.0f};
  library.temps[2].values = {400.0f, 2.7123456e7f, 2.5123457f, 1.9123456e4f, 3.0e4f, 5.5e4f, 0.0f, 0.0f};
  AppendMaterial(LoadedMaterialLibrary().materials, library);
  ValveLibrary& valves = TheValveLibrary();
  InsertValveEntry(valves, 1);
  valves.entries[1] = {"Gate 150", "8", "150  ", "FL", 24.123457f, 123.45679f, 8.625f, 0, 1};
  const auto ok = [](HWND modal) { SendMessage(modal, WM_COMMAND, IDOK, 0); };
  const auto pickRow = [](int row) {
    return [row](HWND modal) {
      TableGoTo(*TableOfWindow(DialogTableWindowRecord().window), row);
      SendMessage(modal, WM_COMMAND, IDOK, 0);
    };
  };
  const auto press = [](HWND dialog, int button) {
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  };
  const auto choose = [](HWND dialog, int combo, const char* entry) {
    const LRESULT at = SendDlgItemMessage(dialog, combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(entry));
    ASSERT_GE(at, 0) << entry;
    SendDlgItemMessage(dialog, combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELENDOK), 0);
  };
  for (const auto& [units, settings] : FourUnitSets()) {
    SCOPED_TRACE(units);
    g_UnitsSettings = settings;
    Model read;
    ReadModelFileInto(start, read);
    SwapModel(read);
    ReloadLayoutTable();
    platform::RunUntilIdle();
    const Model& m = TheModel();
    int sectionRow = 0;
    for (int row = 2; row <= m.rowCount && sectionRow == 0; ++row)
      if (m.row(row).section == "S8") sectionRow = row;
    OkEdited(sectionRow, 7, "SECTION_DIALOG", [&](HWND dialog) {
      choose(dialog, 1201, "8\"");
      choose(dialog, 1202, "STD");
      platform::ExpectModal(platform::ModalKind::Dialog, "INSULATION_DIALOG", pickRow(2));
      press(dialog, 1001);
      SetDlgItemText(dialog, 1307, TrimmedText(FormatDimension(0.5f)).c_str());
    });
    EXPECT_EQ(m.sections[1].outsideDiameter, 8.625f);
    EXPECT_EQ(m.sections[1].thickness, 0.322f);
    EXPECT_EQ(m.sections[1].insulationDensity, static_cast<float>(15.0 / 1728.0));

    const int reducer = RowOf(ElementType::Reducer);
    OkEdited(reducer, 2, "REDUCER_DIALOG", [&](HWND dialog) {
      platform::ExpectModal(platform::ModalKind::Dialog, "SELECT_DIALOG", pickRow(2));
      press(dialog, 1001);
    });
    EXPECT_EQ(static_cast<const Reducer&>(*m.row(reducer).element).od1, 10.75f);
    EXPECT_EQ(static_cast<const Reducer&>(*m.row(reducer).element).thk1, 0.36512345f);

    const int valve = RowOf(ElementType::Valve);
    OkEdited(valve, 2, "VALVE_DIALOG", [&](HWND dialog) {
      platform::ExpectModal(platform::ModalKind::Dialog, "VALVE_LIBRARY_USE_DIALOG", ok);
      press(dialog, 1001);
    });
    EXPECT_EQ(static_cast<const Valve&>(*m.row(valve).element).weight, 123.45679f);
    EXPECT_EQ(static_cast<const Valve&>(*m.row(valve).element).length, 24.123457f);

    const int flange = RowOf(DataType::Flange);
    for (const auto& [button, weight] : {std::pair{1001, 84.0f}, std::pair{1002, 48.5f}}) {
      OkEdited(flange, 9, "FLANGE_DIALOG", [&, button = button](HWND dialog) {
        platform::ExpectModal(platform::ModalKind::Dialog, "FLANGE_LIBRARY_DIALOG", ok);
        press(dialog, button);
      });
      EXPECT_EQ(static_cast<const Flange&>(*m.row(flange).item).weight, weight);
    }

    OkEdited(RowOf(ElementType::Beam), 7, "BEAM_SECTION_DIALOG", [&](HWND dialog) {
      platform::ExpectModal(platform::ModalKind::Dialog, "AISC_SECTIONS_DIALOG", [&](HWND families) { press(families, 1401); });
      platform::ExpectModal(platform::ModalKind::Dialog, "W_DIALOG", [&](HWND shapes) {
        press(shapes, 1410);
        HWND list = GetDlgItem(shapes, 1701);
        SendMessage(list, LB_SETCURSEL,
                    static_cast<WPARAM>(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>("W 14X90"))), 0);
        ok(shapes);
      });
      press(dialog, 1001);
    });
    const BeamSection& shape = m.beamSections[1];
    EXPECT_EQ((std::array{shape.A, shape.Imaj, shape.Imin, shape.J, shape.depth, shape.width}),
              (std::array{26.5f, 999.0f, 362.0f, 4.06f, 14.0f, 14.5f}));

    platform::ExpectModal(platform::ModalKind::Dialog, MaterialDialogName(m.options.PipingCode), [&](HWND dialog) {
      platform::ExpectModal(platform::ModalKind::Dialog, "LIBRARY_USE_DIALOG", ok);
      press(dialog, 1002);
      ok(dialog);
    });
    MaterialDialog(LayoutFrame().window, 1, 0);
    platform::RunUntilIdle();
    platform::CheckModalScript();
    Material expected = library;
    expected.name = m.materials[1].name;
    const Material& picked = m.materials[1];
    EXPECT_EQ(std::tie(picked.name, picked.type, picked.isFrp, picked.description, picked.density, picked.nu,
                       picked.jointFactor, picked.circJointFactor, picked.strength, picked.numtemps),
              std::tie(expected.name, expected.type, expected.isFrp, expected.description, expected.density,
                       expected.nu, expected.jointFactor, expected.circJointFactor, expected.strength,
                       expected.numtemps));
    for (int row = 1; row <= 2; ++row) EXPECT_EQ(picked.temps[row].values, library.temps[row].values);
  }
  ClearMaterialLibrary(LoadedMaterialLibrary());
  ClearValveLibrary(valves);
  platform::SetModalAnswerer({});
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
  EXPECT_EQ(static_cast<const Bend&>(*model.row(bend).element).outPlaneSif, 1.8123457f);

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
  EXPECT_EQ(load.ScaleFactor, 2.0246913f);
  EXPECT_TRUE(model.modified);
  EXPECT_EQ(UndoDepth(), depth + 1);
}

// A force typed beside fields that show alike changes only itself: FZ
// 50 lb typed, FX 33.333 lb, FY 100.001 lb and MX 400 in-lb stay exact.
TEST_F(UntouchedDialogsTest, ATypedForceChangesOnlyItself) {
  g_UnitsSettings = UnitsSettings{};
  g_UnitsSettings.unit[kUnitLength] = kLengthFeetInches;
  ReloadLayoutTable();
  const int row = RowOf(DataType::Force);
  OkEdited(row, 9, "FORCE_DIALOG", [](HWND dialog) { SetDlgItemText(dialog, 1303, "50"); });
  const auto& force = static_cast<const NodalForce&>(*TheModel().row(row).item);
  EXPECT_EQ(force.FZ, 50.0f);
  EXPECT_EQ(force.FX, 33.333f);
  EXPECT_EQ(force.FY, 100.001f);
  EXPECT_EQ(force.MX, 400.0f);
}

// What another code's dialog shows stays as stored under a code that hides
// it: the bend's and miter's out-plane factor, out-plane, axial and torsion
// SIFs, the reducer's cone angle, knuckles and delta, the branch SIF's
// sweepolet and its B31J flanges, under B31.1, B31.3 (with B31J too), the
// Swedish code, B31J and ASME Class 2 (2015), which offers no sweepolet.
TEST_F(UntouchedDialogsTest, FieldsTheCodeHidesKeepTheirStoredValues) {
  g_UnitsSettings = UnitsSettings{};
  g_UnitsSettings.unit[kUnitLength] = kLengthFeetInches;
  for (const auto& [code, b31j] :
       {std::pair{1, 0}, std::pair{3, 0}, std::pair{18, 0}, std::pair{1, 1}, std::pair{3, 1}, std::pair{11, 0}}) {
    TheModel().options.PipingCode = code;
    TheModel().options.UseB31J = static_cast<std::uint8_t>(b31j);
    ReadBackModel();
    OkEveryDialog(("code " + std::to_string(code) + (b31j != 0 ? " B31J" : "")).c_str());
  }
}

// Seeded random openings of the dialogs of random cells, of the load menu
// and of the List window's roads (Edit, Enter alone on a line), answered OK
// untouched, in random unit sets and codes, with the
// stored values scaled by random factors of eight digits, which no unit
// shows whole: bytes, mark and undo depth stay after each. A failure prints
// the seed (UNTOUCHED_RANDOM_SEED runs another) and the steps.
TEST_F(UntouchedDialogsTest, RandomDialogsRandomUnitsRandomValuesUntouchedOkKeepsAll) {
  const char* given = std::getenv("UNTOUCHED_RANDOM_SEED");
  const auto seed = static_cast<std::uint32_t>(given != nullptr ? std::strtoul(given, nullptr, 10) : 20261212u);
  std::mt19937 random(seed);
  std::ostringstream steps;
  const auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<std::uint32_t>(count)); };
  constexpr int kCodes[] = {1, 3, 18, 11};
  constexpr int kColumns[] = {2, 6, 7, 8, 9};
  constexpr int kCommands[] = {0, 223, 232, 233, 234, 235, -1, -2, -3, -4};
  for (int round = 0; round < 4; ++round) {
    Model& model = TheModel();
    for (int kind = 1; kind <= kUnitKindCount; ++kind) g_UnitsSettings.unit[kind] = pick(UnitCount(kind));
    model.options.PipingCode = kCodes[pick(4)];
    model.options.UseB31J = static_cast<std::uint8_t>(pick(2));
    // Scaled alike where fields hold each other to a rule (a wall and its
    // diameter, a design pressure and the operating one, two bend factors).
    const float k = 1.0f + static_cast<float>(pick(30000000)) * 1e-8f;
    const auto scale = [k](std::initializer_list<float*> fields) {
      for (float* field : fields) *field *= k;
    };
    PipeLoad& load = model.pipeLoads[1];
    scale({&model.materials[1].density, &load.operating[0].temperature, &load.operating[0].pressure,
           &load.designPressure, &model.timeHistory.damping, &model.harmonic.damping,
           &model.spectrumLoad.factor[0], &model.spectrumLoad.factor[1]});
    for (int row = 1; row <= model.rowCount; ++row) {
      LayoutRow& layout = model.row(row);
      if (auto* guide = dynamic_cast<Guide*>(layout.item.get())) scale({&guide->gap, &guide->stiffness});
      if (auto* anchor = dynamic_cast<Anchor*>(layout.item.get())) scale({&anchor->displacements.sets->values[10]});
      if (auto* force = dynamic_cast<NodalForce*>(layout.item.get()))
        scale({&force->FX, &force->FY, &force->FZ, &force->MX});
      if (auto* harmonic = dynamic_cast<HarmonicLoad*>(layout.item.get()))
        scale({&harmonic->Frequency, &harmonic->Phase, &harmonic->FZ});
      if (auto* hanger = dynamic_cast<Hanger*>(layout.item.get())) scale({&hanger->springRate, &hanger->load});
      if (auto* valve = dynamic_cast<Valve*>(layout.element.get())) scale({&valve->dx, &valve->dz});
      if (auto* reducer = dynamic_cast<Reducer*>(layout.element.get()))
        scale({&reducer->od1, &reducer->thk1, &reducer->od2, &reducer->thk2, &reducer->coneAngle, &reducer->delta});
      if (auto* bend = dynamic_cast<Bend*>(layout.element.get()))
        scale({&bend->flexibilityFactor, &bend->outPlaneFlexibilityFactor, &bend->inPlaneSif, &bend->outPlaneSif,
               &bend->axialSif, &bend->torsionSif});
      if (auto* miter = dynamic_cast<MiterBend*>(layout.element.get()))
        scale({&miter->flexibilityFactor, &miter->outPlaneFlexibilityFactor, &miter->inPlaneSif,
               &miter->outPlaneSif, &miter->axialSif, &miter->torsionSif});
    }
    ReadBackModel();
    steps << "round " << round + 1 << ": code " << model.options.PipingCode << " B31J "
          << int{TheModel().options.UseB31J} << ", values x" << k << ", units";
    for (int kind = 1; kind <= kUnitKindCount; ++kind) steps << ' ' << g_UnitsSettings.unit[kind];
    steps << '\n';
    for (int step = 0; step < 12; ++step) {
      const Model& shown = TheModel();
      const int row = 2 + pick(shown.rowCount - 1), column = kColumns[pick(5)], command = kCommands[pick(10)];
      const bool menu = pick(4) == 0;
      opened_.clear();
      if (!menu) {
        // From the Layout, which the file keeps the current row of.
        SetFocus(table().Window());
        TableGoTo(table(), row);
        table().currentColumn = column;
        platform::RunUntilIdle();
      } else if (command < 0) {
        ShowRoadsList(-command);
      }
      const std::string before = Bytes();
      const int depth = UndoDepth();
      if (!menu) table().DoubleClick();
      else if (command < 0) ListRoad(-command);
      else if (command == 0) MaterialDialog(LayoutFrame().window, 1, 0);
      else LoadsLayoutCommand(LayoutFrame().window, command);
      platform::RunUntilIdle();
      steps << "  " << (menu ? "command " + std::to_string(command) : "row " + std::to_string(row) + " column " +
                                                                           std::to_string(column))
            << ": " << (opened_.empty() ? "no dialog" : opened_) << '\n';
      if (Bytes() != before || TheModel().modified || UndoDepth() != depth || HasFailure()) {
        ADD_FAILURE() << "seed " << seed << ", an untouched OK changed the model:\n" << steps.str();
        return;
      }
    }
  }
}

// A stored exact 0 shows as an empty field and, left so, stays 0: a line
// at 0 F does not take the 70 F reference, Nu does not become 0.3. A type
// text no combo entry names ("FP") keeps its FRP flag.
TEST_F(UntouchedDialogsTest, AStoredZeroShownEmptyStaysZero) {
  Model& model = TheModel();
  model.pipeLoads[1].operating[0] = {0.0f, 0.0f};
  model.materials[1].nu = 0.0f;
  model.materials[1].density = 0.0f;
  model.materials[1].jointFactor = 0.0f;
  model.materials[1].type = "FP";
  model.materials[1].isFrp = 1;
  ReadBackModel();
  OkEveryDialog("stored zeros");
  EXPECT_EQ(TheModel().pipeLoads[1].operating[0].temperature, 0.0f);
  EXPECT_EQ(TheModel().materials[1].nu, 0.0f);
  EXPECT_EQ(TheModel().materials[1].isFrp, 1);
}

// A check box changed alone is stored: the time history's results no
// longer saved, its other fields kept.
TEST_F(UntouchedDialogsTest, OnlyACheckBoxChangedIsStored) {
  platform::SetModalAnswerer({});
  platform::ExpectModal(platform::ModalKind::Dialog, "TIME_HISTORY_DIALOG", [](HWND dialog) {
    CheckDlgButton(dialog, 1101, BST_UNCHECKED);
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  LoadsLayoutCommand(LayoutFrame().window, 223);
  platform::RunUntilIdle();
  platform::CheckModalScript();
  EXPECT_EQ(TheModel().timeHistory.writeResults, 0);
  EXPECT_EQ(TheModel().timeHistory.damping, 2.0246913f);
  EXPECT_TRUE(TheModel().modified);
}

}  // namespace

// The reducer's checks weigh a typed thickness against the stored diameter
// left as shown: a typed value is stored as typed and a wall past half the
// diameter is still refused, with the reducer left as it was.
TEST_F(UntouchedDialogsTest, AReducerTypedThicknessIsStoredAsTypedAndStillHeldToItsRule) {
  for (int kind = 1; kind <= kUnitKindCount; ++kind)
    if (kSiUnits[kind] >= 0) g_UnitsSettings.unit[kind] = kSiUnits[kind];
  ReloadLayoutTable();
  int row = 0;
  for (int r = 1; r <= TheModel().rowCount && row == 0; ++r)
    if (TheModel().row(r).elementType == ElementType::Reducer) row = r;
  ASSERT_NE(row, 0);
  const auto& reducer = static_cast<const Reducer&>(*TheModel().row(row).element);
  const float od1 = reducer.od1, thk1 = reducer.thk1, od2 = reducer.od2, cone = reducer.coneAngle;
  platform::SetModalAnswerer({});
  std::string refusal;
  auto open = [this, row, &refusal](const char* thk1, bool refused) {
    platform::ExpectModal(platform::ModalKind::Dialog, "REDUCER_DIALOG", [thk1](HWND dialog) {
      SetDlgItemText(dialog, 1302, thk1);  // mm
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
      if (IsWindowVisible(dialog)) SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    if (refused)
      platform::ExpectModal(platform::ModalKind::Dialog, "MESSAGE1_DIALOG", [&refusal](HWND message) {
        refusal = LinesOfDialog(message).at(0);
        SendMessage(message, WM_COMMAND, IDOK, 0);
      });
    TableGoTo(table(), row);
    table().currentColumn = 2;
    table().DoubleClick();
    platform::RunUntilIdle();
    platform::CheckModalScript();
  };
  // OD1 8.6251234 in is 219.078 mm: a 110 mm wall is more than half of it.
  open("110", true);
  EXPECT_EQ(refusal, "Thk1 > 0.5*OD1");
  EXPECT_EQ(static_cast<const Reducer&>(*TheModel().row(row).element).thk1, thk1);
  EXPECT_FALSE(TheModel().modified);
  open("6.35", false);
  const Reducer& after = static_cast<const Reducer&>(*TheModel().row(row).element);
  EXPECT_FLOAT_EQ(after.thk1, 0.25f);
  EXPECT_EQ(after.od1, od1);
  EXPECT_EQ(after.od2, od2);
  EXPECT_EQ(after.coneAngle, cone);
  EXPECT_TRUE(TheModel().modified);
}

// A spherical vessel's dialog hides L1, L2, the axis and a tank's pad: an
// untouched OK keeps them as the row held them.
TEST_F(UntouchedDialogsTest, ASphericalNozzleKeepsItsHiddenFields) {
  int row = 0;
  for (int r = 1; r <= TheModel().rowCount && row == 0; ++r)
    if (TheModel().row(r).dataType == DataType::Nozzle) row = r;
  ASSERT_NE(row, 0);
  auto& nozzle = static_cast<Nozzle&>(*TheModel().row(row).item);
  nozzle.spherical = 1;
  nozzle.reinforcingPad = 1;
  ReadBackModel();
  TableGoTo(table(), row);
  table().currentColumn = 9;
  const std::string before = Bytes();
  const int depth = UndoDepth();
  opened_.clear();
  table().DoubleClick();
  platform::RunUntilIdle();
  EXPECT_EQ(opened_, "NOZZLE_DIALOG");
  EXPECT_TRUE(Bytes() == before);
  EXPECT_FALSE(TheModel().modified);
  EXPECT_EQ(UndoDepth(), depth);
}

// A bend whose legs turn by less than the 0.08 rad an intermediate node
// needs (legs (40, 2, 0) and (40, 0, 0) in: atan(2/40) = 0.04996 rad) and
// has no such node, and a pipe row just retyped to a bend (no radius yet):
// each bend dialog's untouched OK keeps the bytes, the mark and the undo
// depth, in every unit set.
TEST_F(UntouchedDialogsTest, ASlightBendAndARowJustRetypedToABendKeepTheirBytes) {
  Model& model = TheModel();
  StartEmptyLayoutModel(model);
  model.sections[1].outsideDiameter = 4.5f;
  model.sections[1].thickness = 0.237f;
  using T = ElementType;
  for (const auto& [node, type, dx, dy] : {std::tuple{10, T::From, 0, 0}, {20, T::Pipe, 40, 0}, {30, T::Bend, 40, 2},
                                           {40, T::Pipe, 40, 0}, {50, T::Pipe, 0, 40}, {60, T::Pipe, 40, 0}})
    AddRow(model, node, type, static_cast<float>(dx), static_cast<float>(dy));
  model.row(3).material = "A106";
  model.row(3).section = "S4";
  model.row(3).load = "L1";
  ReadBackModel();
  ASSERT_LT(static_cast<const Bend&>(*TheModel().row(4).element).bendAngle, 0.08f);
  TableGoTo(table(), 6);
  TableSetColumn(table(), 2);
  Type("BEN");
  ASSERT_EQ(TheModel().row(6).elementType, ElementType::Bend);
  for (const auto& [name, units] : FourUnitSets()) {
    g_UnitsSettings = units;
    ReloadLayoutTable();
    for (int row : {4, 6}) {
      opened_.clear();
      TableGoTo(table(), row);
      table().currentColumn = 2;
      const std::string before = Bytes();
      const int depth = UndoDepth();
      const bool modified = TheModel().modified;
      table().DoubleClick();
      platform::RunUntilIdle();
      EXPECT_EQ(opened_.substr(0, 4), "BEND") << name;
      EXPECT_TRUE(Bytes() == before && TheModel().modified == modified && UndoDepth() == depth)
          << name << ": the bend of row " << row;
    }
  }
}

// A section that holds an insulation thickness without its density (as
// the imports let in) shows the thickness, and OK asks for the density
// rather than drop it: the section stays as stored.
TEST_F(UntouchedDialogsTest, AHalfGivenInsulationIsShownAndItsOtherHalfAskedFor) {
  TheModel().sections[1].insulationThickness = 2.0f;
  ReadBackModel();
  int row = 0;
  for (int r = 2; r <= TheModel().rowCount && row == 0; ++r)
    if (TheModel().row(r).section == "S8") row = r;
  TableGoTo(table(), row);
  table().currentColumn = 7;
  const std::string before = Bytes();
  platform::SetModalAnswerer({});
  platform::ExpectModal(platform::ModalKind::Dialog, "SECTION_DIALOG", [](HWND dialog) {
    char shown[40] = {};
    GetDlgItemText(dialog, 1307, shown, sizeof shown);
    EXPECT_EQ(std::string(shown), TrimmedText(FormatDimension(2.0f)));
    platform::ExpectModal(platform::ModalKind::Dialog, "MESSAGE1_DIALOG", [](HWND message) {
      EXPECT_EQ(LinesOfDialog(message).at(0), "Insulation thickness defined without Insulation density");
      SendMessage(message, WM_COMMAND, IDOK, 0);
    });
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1306));
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  table().DoubleClick();
  platform::RunUntilIdle();
  platform::CheckModalScript();
  EXPECT_TRUE(Bytes() == before);
  EXPECT_EQ(TheModel().sections[1].insulationThickness, 2.0f);
}
