// The expansion joints as a user enters them: typed into the Layout
// table's type column, their dialogs with every refusal, the lists with
// their cells typed in place, and the printed sections as text and
// comma-separated lines; a joint too short to keep its flexibility is
// refused by the run, naming its row.
#include "elements/BallJoint.h"
#include "elements/BallJointDialog.h"
#include "elements/BallJointList.h"
#include "elements/Bellows.h"
#include "elements/BellowsList.h"
#include "elements/HingeJoint.h"
#include "elements/HingeJointList.h"
#include "elements/InlineTesting.h"
#include "elements/SlipJoint.h"
#include "elements/SlipJointDialog.h"
#include "elements/SlipJointList.h"
#include "elements/TieRod.h"
#include "elements/TieRodList.h"
#include "model/AnalysisElements.h"
#include "model/RowOperations.h"
#include "services/NumberText.h"

namespace {

// Fixture with helpers that drive the Layout table the way a user does and fetch the element a row
// holds; each test queues its expected dialogs with platform::ExpectModal before the action that
// opens them, because the dialog runs inside that action.
class ExpansionJointsTest : public InlineFixture {
 protected:
  // Types `text` into row `row`'s type column; the kind's dialog follows.
  static void TypeKind(int row, const std::string& text) {
    // The model windows are shown first, so the edit goes through the same Layout table a user
    // works in.
    ShowModelWindows();
    LayoutTable& layout = TheLayoutTable();
    TableGoTo(layout, row);
    // Column 2 is the type column; the buffer is loaded from the current cell before the typed
    // text replaces it.
    layout.currentColumn = 2;
    TableLoadEditBuffer(layout);
    layout.editBuffer = text;
    // editChanged marks the buffer as typed, as a keystroke would, before the commit.
    layout.editChanged = true;
    TableCommitEdit(layout);
    // RunUntilIdle lets the kind's dialog open and play its queued script; CheckModalScript then
    // checks the queued scripts against the dialogs that opened.
    platform::RunUntilIdle();
    platform::CheckModalScript();
  }
  template <typename Kind>
  static Kind& ElementAt(int row) {
    // A reference dynamic_cast throws std::bad_cast if the row holds an element of another kind,
    // so a wrong kind stops the test at once.
    return dynamic_cast<Kind&>(*TheModel().row(row).element);
  }
  // Format helpers pad to a width, so their text is trimmed before it is compared with a field or
  // cell.
  static std::string Trim(const char* text) { return TrimmedText(text); }
};

// Fields are filled one at a time, each just far enough to pass the previous check, so the script
// also pins down the order in which the dialog checks its fields.
TEST_F(ExpansionJointsTest, ABellowsIsTypedRefusedFieldByFieldAndDerivesItsBendingRate) {
  platform::ExpectModal(platform::ModalKind::Dialog, "BELLOWS_DIALOG", [](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), "Bellows from 20 to 30");
    EXPECT_EQ(Field(dialog, 1602), UnitLabel(kUnitRotStiffness));
    EXPECT_EQ(Field(dialog, 1605), UnitLabel(kUnitArea));
    ExpectRefused(dialog, "Axial stiffness is required", 1301);
    SetDlgItemText(dialog, 1301, "100");
    ExpectRefused(dialog, "Torsional stiffness is required", 1303);
    // The word rigid is taken in a stiffness field and stored as the rigid value tested below.
    SetDlgItemText(dialog, 1303, "rigid");
    SetDlgItemText(dialog, 1304, "q");
    // The refusal echoes the typed text upper-cased, with two spaces on each side.
    ExpectRefused(dialog, "Lateral stiffness =  Q  is invalid", 1304);
    SetDlgItemText(dialog, 1304, "0");
    SetDlgItemText(dialog, 1307, "-2");
    ExpectRefused(dialog, "Diameter =  -2  is invalid", 1307);
    // With both bending and diameter empty, the refusal falls on the bending field.
    SetDlgItemText(dialog, 1307, "");
    ExpectRefused(dialog, "Bending Stiffness or Mean diameter is required", 1302);
    // The bending field stays empty, so the rate is derived from this diameter of 10 and the axial
    // stiffness of 100.
    SetDlgItemText(dialog, 1307, "10");
    SetDlgItemText(dialog, 1305, "28.5");
    SetDlgItemText(dialog, 1306, "75");
    Ok(dialog);
  });
  TypeKind(3, "Bellows");
  ASSERT_EQ(TheModel().row(3).elementType, ElementType::Bellows);
  const auto& b = ElementAt<Bellows>(3);
  EXPECT_EQ(b.axialStiffness, 100.0f);
  EXPECT_EQ(b.bendingStiffness, 1250.0f);  // 10^2 x 100 / 8
  EXPECT_TRUE(IsRigidStiffness(b.torsionalStiffness));
  EXPECT_EQ(b.lateralStiffness, 0.0f);
  EXPECT_EQ(b.pressureThrustArea, 28.5f);
  EXPECT_EQ(b.weight, 75.0f);
  EXPECT_EQ(b.meanDiameter, 10.0f);
  // Reopened: the derived rate is shown and OK changes nothing.
  TheModel().modified = false;
  EditRow("BELLOWS_DIALOG", 3, [](HWND dialog) {
    // The reopened dialog shows the derived 1250 in the bending field, formatted as a rotational
    // stiffness.
    EXPECT_EQ(Field(dialog, 1302), Trim(FormatRotStiffnessOrRigid(1250.0f)));
    Ok(dialog);
  });
  EXPECT_FALSE(TheModel().modified);
}

// The bending rate D^2 x Ka / 8 keeps the rule of a stored value: 10^2 x
// 1E37 / 8 = 1.25E38 is refused; 10^2 x 5E36 / 8 = 6.25E37 is taken.
TEST_F(ExpansionJointsTest, ABendingRateDerivedPastAStoredValuesRangeIsRefusedOnTheDiameter) {
  platform::ExpectModal(platform::ModalKind::Dialog, "BELLOWS_DIALOG", [](HWND dialog) {
    // Bending is left empty so it is derived from the axial stiffness and the diameter.
    for (const auto& [item, text] : {std::pair{1301, "1E37"}, {1303, "95"}, {1304, "4"}, {1307, "10"}})
      SetDlgItemText(dialog, item, text);
    // The derived rate is refused in a separate message dialog, so its script is queued inside the
    // bellows script before the first Ok. Its first line names the diameter, not the bending
    // field.
    platform::ExpectModal(platform::ModalKind::Dialog, "MESSAGE2_DIALOG", [](HWND message) {
      EXPECT_EQ(LinesOfDialog(message).at(0), "Diameter =  10  is invalid:");
      Ok(message);
    });
    Ok(dialog);
    // After the refusal the bellows dialog stays open, so the same window takes a smaller axial
    // stiffness and a second Ok.
    SetDlgItemText(dialog, 1301, "5E36");
    Ok(dialog);
  });
  TypeKind(3, "Bellows");
  // The product is compared within float rounding rather than exactly.
  EXPECT_FLOAT_EQ(ElementAt<Bellows>(3).bendingStiffness, 6.25e37f);
}

// A bending stiffness of 0 is a bellows free in bending on every road: one
// held with no mean diameter (as a batch file's CES(0,0,0),BK=0 imports it)
// passes its dialog's untouched OK unchanged, and a 0 typed with a mean
// diameter stays 0; only a bending field left empty asks for the diameter.
TEST_F(ExpansionJointsTest, ABendingStiffnessOf0IsABellowsFreeInBendingInItsDialogToo) {
  Model& model = TheModel();
  // The element is set directly, with no mean diameter, as the import described above leaves it.
  SetElementType(model, 3, ElementType::Bellows);
  MakeModel(model);
  model.modified = false;
  // An untouched OK must not turn the held 0 into a request for the diameter.
  EditRow("BELLOWS_DIALOG", 3, [](HWND dialog) { Ok(dialog); });
  EXPECT_FALSE(model.modified);
  EditRow("BELLOWS_DIALOG", 3, [](HWND dialog) {
    // Only an empty bending field, with no diameter, brings the combined refusal.
    SetDlgItemText(dialog, 1302, "");
    ExpectRefused(dialog, "Bending Stiffness or Mean diameter is required", 1302);
    for (const auto& [item, text] : {std::pair{1301, "100"}, {1302, "0"}, {1307, "10"}})
      SetDlgItemText(dialog, item, text);
    Ok(dialog);
  });
  // The typed 0 is kept, not replaced by a rate derived from the diameter of 10 and the axial 100.
  EXPECT_EQ(ElementAt<Bellows>(3).bendingStiffness, 0.0f);
  EXPECT_EQ(ElementAt<Bellows>(3).meanDiameter, 10.0f);
}

TEST_F(ExpansionJointsTest, TheBellowsListTakesTypedCellsAndPrints) {
  Model& model = TheModel();
  SetElementType(model, 3, ElementType::Bellows);
  // b is read again after the list edits, so those checks rely on the list writing to this same
  // element.
  auto& b = ElementAt<Bellows>(3);
  b.axialStiffness = 900.0f;
  b.bendingStiffness = 4.0e4f;
  b.torsionalStiffness = 6.0e5f;
  b.lateralStiffness = 1200.0f;
  b.pressureThrustArea = 30.0f;
  b.weight = 55.0f;
  MakeModel(model);
  ShowModelWindows();
  ChooseList("&Bellows");
  // The opener is compared as a function pointer, which shows the chooser picked the bellows list.
  ASSERT_EQ(CurrentListOpener(), &OpenBellowsList);
  TableWindow& list = BellowsListTable();
  ASSERT_EQ(list.rowCount, 1);
  EXPECT_EQ(list.HeadingText(7, 0), "Thrust");
  EXPECT_EQ(list.HeadingText(7, 1), "area");
  EXPECT_EQ(list.HeadingText(4, 2), UnitLabel(kUnitRotStiffness));
  // CellText takes row, column and line; columns 1 and 2 are the from and to nodes.
  EXPECT_EQ(list.CellText(1, 1, 0), "20");
  EXPECT_EQ(list.CellText(1, 2, 0), "30");
  EXPECT_EQ(list.CellText(1, 3, 0), Trim(FormatStiffnessOrRigid(900.0f)));
  // An empty stiffness is refused as required; a typed 0 is taken; the
  // list derives no bending rate.
  TypeCell(list, 1, 6, "");
  // messages collects the refusals, so it is checked for entries before back() is read.
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Lateral stiffness is required");
  // A refused cell leaves the stored value as it was.
  EXPECT_EQ(b.lateralStiffness, 1200.0f);
  TypeCell(list, 1, 6, "0");
  EXPECT_EQ(b.lateralStiffness, 0.0f);
  TypeCell(list, 1, 9, "-1");
  EXPECT_EQ(messages.back(), "Diameter =  -1  is invalid");
  TypeCell(list, 1, 9, "12");
  EXPECT_EQ(b.meanDiameter, 12.0f);
  EXPECT_EQ(b.bendingStiffness, 4.0e4f);
  // The accepted cell edits mark the model modified.
  EXPECT_TRUE(model.modified);
  // Printed: axial, lateral, angular, torsional, area, weight, diameter.
  const std::string line = LineWith(Report("bellows.txt", PrintBellowsDetails), "   20");
  EXPECT_EQ(At(line, 6, 7), "20");
  EXPECT_EQ(At(line, 13, 14), "30");
  EXPECT_EQ(At(line, 18, 28), Trim(FormatStiffnessOrRigid(900.0f)));
  // The lateral 0 typed in the list is printed as a formatted 0, not left blank.
  EXPECT_EQ(At(line, 29, 39), Trim(FormatStiffnessOrRigid(0.0f)));
  EXPECT_EQ(At(line, 40, 50), Trim(FormatRotStiffnessOrRigid(4.0e4f)));
  EXPECT_EQ(At(line, 73, 79), Trim(FormatWeight(55.0f)));
  const std::vector<std::string> csv = Report("bellows.csv", PrintBellowsDetails);
  // The two leading empty headings stand over the from and to node columns.
  EXPECT_FALSE(LineWith(csv, ",,Axial,Lateral,Angular,Torsional,Thrust area,Weight,Mean Dia").empty());
  // The record follows the heading order and ends with a trailing comma. Torsional and area appear
  // here although the text checks above skip them.
  EXPECT_EQ(LineWith(csv, "20,30,"),
            "20,30," + Trim(FormatStiffnessOrRigid(900.0f)) + "," + Trim(FormatStiffnessOrRigid(0.0f)) + "," +
                Trim(FormatRotStiffnessOrRigid(4.0e4f)) + "," + Trim(FormatRotStiffnessOrRigid(6.0e5f)) + "," +
                Trim(FormatArea(30.0f)) + "," + Trim(FormatWeight(55.0f)) + "," + Trim(FormatDimension(12.0f)) + ",");
}

TEST_F(ExpansionJointsTest, ATieRodNeedsAStiffnessAndTakesNoNegativeGap) {
  platform::ExpectModal(platform::ModalKind::Dialog, "TIE_ROD_DIALOG", [](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), "Tie rod from 20 to 30");
    EXPECT_EQ(Field(dialog, 1601), UnitLabel(kUnitStiffness));
    EXPECT_EQ(Field(dialog, 1602), UnitLabel(kUnitDimension));
    // With every stiffness empty, the refusal falls on the first stiffness field.
    ExpectRefused(dialog, "At least one stiffness is required", 1301);
    SetDlgItemText(dialog, 1302, "k");
    ExpectRefused(dialog, "Stiffness =  K  is invalid", 1302);
    SetDlgItemText(dialog, 1302, "5000");
    // A gap of 0 is allowed, but a negative one is refused.
    SetDlgItemText(dialog, 1304, "-0.1");
    ExpectRefused(dialog, "Gap =  -0.1  is invalid", 1304);
    SetDlgItemText(dialog, 1304, "0.25");
    Ok(dialog);
  });
  TypeKind(3, "Tie rod");
  ASSERT_EQ(TheModel().row(3).elementType, ElementType::TieRod);
  auto& rod = ElementAt<TieRod>(3);
  // Only compression was given, so tension stiffness and tension gap stay 0.
  EXPECT_EQ(std::vector<float>({rod.tensionStiffness, rod.compressionStiffness, rod.tensionGap, rod.compressionGap}),
            std::vector<float>({0.0f, 5000.0f, 0.0f, 0.25f}));
  // With a stiffness on one side only, the rod counts as nonlinear.
  EXPECT_TRUE(rod.IsNonlinear());
  // A compression-only rod starts each case in tension, with no spring.
  rod.ResetIteration();
  EXPECT_EQ(rod.state, kTieRodTension);
  EXPECT_EQ(rod.AxialStiffness(), 0.0);
  rod.state = kTieRodCompression;
  EXPECT_EQ(rod.AxialStiffness(), 5000.0);
  // In compression the gap force is minus stiffness times gap: -5000 x 0.25 = -1250.
  EXPECT_EQ(rod.GapForce(), -5000.0 * 0.25f);
  rod.state = kTieRodSlack;
  // A slack rod keeps a spring of 0.001 rather than 0, and exerts no gap force.
  EXPECT_EQ(rod.AxialStiffness(), 0.001);
  EXPECT_EQ(rod.GapForce(), 0.0);
  // The list: a stiffness that would leave none is refused; printed.
  MakeModel(TheModel());
  ShowModelWindows();
  ChooseList("&Tie rods");
  TableWindow& list = TieRodsListTable();
  ASSERT_EQ(list.rowCount, 1);
  EXPECT_EQ(list.HeadingText(3, 0), "Stiffness");
  EXPECT_EQ(list.HeadingText(6, 1), "Compression");
  EXPECT_EQ(list.HeadingText(5, 2), UnitLabel(kUnitDimension));
  // Column 4 is compression; with tension still 0, typing 0 there would leave no stiffness at all.
  TypeCell(list, 1, 4, "0");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "At least one stiffness is required");
  EXPECT_EQ(rod.compressionStiffness, 5000.0f);
  // Tension is given first, so the compression 0 typed next is accepted.
  TypeCell(list, 1, 3, "8000");
  EXPECT_EQ(rod.tensionStiffness, 8000.0f);
  TypeCell(list, 1, 4, "0");
  EXPECT_EQ(rod.compressionStiffness, 0.0f);
  const std::vector<std::string> text = Report("rods.txt", PrintTieRodsDetails);
  EXPECT_FALSE(LineWith(text, "Tension   Compression").empty());
  const std::string line = LineWith(text, "     20");
  EXPECT_EQ(At(line, 23, 32), Trim(FormatStiffnessOrRigid(8000.0f)));
  // The compression gap of 0.25 prints in columns 64 to 75; the tension gap of 0 is not checked in
  // the text.
  EXPECT_EQ(At(line, 64, 75), Trim(FormatDimension(0.25f)));
  const std::vector<std::string> csv = Report("rods.csv", PrintTieRodsDetails);
  EXPECT_FALSE(LineWith(csv, "From,To,Tension,Compression,Tension,Compression").empty());
  // The CSV order is tension stiffness, compression stiffness, tension gap, compression gap; the 0
  // values are written, not left blank.
  EXPECT_EQ(LineWith(csv, "20,30,"), "20,30," + Trim(FormatStiffnessOrRigid(8000.0f)) + "," +
                                         Trim(FormatStiffnessOrRigid(0.0f)) + "," + Trim(FormatDimension(0.0f)) + "," +
                                         Trim(FormatDimension(0.25f)) + ",");
}

TEST_F(ExpansionJointsTest, ASlipJointShowsZeroAsBlankAndIsNonlinearOnlyWithFriction) {
  platform::ExpectModal(platform::ModalKind::Dialog, "SLIP_DIALOG", [](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), "Slip joint from 20 to 30");
    EXPECT_EQ(Field(dialog, 1601), UnitLabel(kUnitForce));
    EXPECT_EQ(Field(dialog, 1602), UnitLabel(kUnitMoment));
    SetDlgItemText(dialog, 1301, "f");
    ExpectRefused(dialog, "Friction force =  F  is invalid", 1301);
    SetDlgItemText(dialog, 1301, "1200");
    SetDlgItemText(dialog, 1303, "?");
    // Here the refused text is echoed unchanged, since a question mark has no upper case.
    ExpectRefused(dialog, "Pressure thrust area =  ?  is invalid", 1303);
    SetDlgItemText(dialog, 1303, "30");
    SetDlgItemText(dialog, 1304, "80");
    Ok(dialog);
  });
  TypeKind(3, "Slip");
  ASSERT_EQ(TheModel().row(3).elementType, ElementType::SlipJoint);
  auto& joint = ElementAt<SlipJoint>(3);
  EXPECT_EQ(std::vector<float>({joint.frictionForce, joint.frictionTorque, joint.pressureThrustArea, joint.weight}),
            std::vector<float>({1200.0f, 0.0f, 30.0f, 80.0f}));
  // A friction force of 1200 makes the joint nonlinear.
  EXPECT_TRUE(joint.IsNonlinear());
  TheModel().modified = false;
  EditRow("SLIP_DIALOG", 3, [](HWND dialog) {
    EXPECT_EQ(Field(dialog, 1302), "");  // 0 shows blank
    EXPECT_EQ(Field(dialog, 1301), Trim(FormatForce(1200.0f)));
    Ok(dialog);
  });
  EXPECT_FALSE(TheModel().modified);
  // Listed: blank cells for 0; typed cells parsed with the dialog's labels.
  MakeModel(TheModel());
  ShowModelWindows();
  ChooseList("&Slip joints");
  TableWindow& list = SlipJointsListTable();
  ASSERT_EQ(list.rowCount, 1);
  EXPECT_EQ(list.HeadingText(4, 0), "Frict.torque");
  EXPECT_EQ(list.HeadingText(4, 1), UnitLabel(kUnitMoment));
  // Column 4 is the friction torque, blank for the stored 0.
  EXPECT_EQ(list.CellText(1, 4, 0), "");
  TypeCell(list, 1, 3, "0");
  EXPECT_EQ(joint.frictionForce, 0.0f);
  EXPECT_FALSE(joint.IsNonlinear());  // no friction: linear, a spring of 1
  // A lone minus sign in the weight column is refused and named in the message.
  TypeCell(list, 1, 6, "-");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Weight =  -  is invalid");
  TypeCell(list, 1, 4, "900");
  EXPECT_EQ(joint.frictionTorque, 900.0f * 12.0f);  // typed in ft-lb, kept in in-lb
  const std::string line = LineWith(Report("slips.txt", PrintSlipJointsDetails), "     20");
  EXPECT_EQ(At(line, 23, 34), "");  // no friction force
  // The 900 ft-lb typed in the list prints as 10800 in-lb through FormatMoment.
  EXPECT_EQ(At(line, 37, 50), Trim(FormatMoment(10800.0f)));
  EXPECT_EQ(At(line, 64, 75), Trim(FormatWeight(80.0f)));
  const std::vector<std::string> csv = Report("slips.csv", PrintSlipJointsDetails);
  EXPECT_FALSE(LineWith(csv, ",,Frict force,Frict torque,Thrust area,Weight").empty());
  // Unlike the text report, the CSV writes the zero friction force as a formatted 0.
  EXPECT_EQ(LineWith(csv, "20,30,"), "20,30," + Trim(FormatForce(0.0f)) + "," + Trim(FormatMoment(10800.0f)) + "," +
                                         Trim(FormatArea(30.0f)) + "," + Trim(FormatWeight(80.0f)) + ",");
}

TEST_F(ExpansionJointsTest, AHingeTakesNoneAsNoLimitAndRefusesANegativeOne) {
  platform::ExpectModal(platform::ModalKind::Dialog, "HINGE_DIALOG", [](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), "Hinge joint from 20 to 30");
    EXPECT_EQ(Field(dialog, 1602), UnitLabel(kUnitAngle));
    SetDlgItemText(dialog, 1301, "x");
    ExpectRefused(dialog, "Stiffness =  X  is invalid", 1301);
    SetDlgItemText(dialog, 1301, "1000");
    SetDlgItemText(dialog, 1302, "-2");
    ExpectRefused(dialog, "Rotation limit should be positive", 1302);
    // This text starts with no but is not a leading part of None, so it is refused as a number.
    SetDlgItemText(dialog, 1302, "nonexistent");
    ExpectRefused(dialog, "Rotation limit =  NONEXISTENT  is invalid", 1302);
    // With the limit accepted, the next check fails: the direction is refused while every axis
    // field is still empty.
    SetDlgItemText(dialog, 1302, "no");  // a leading part of None
    ExpectRefused(dialog, "Direction is invalid", 1305);
    // A single nonzero component gives a direction, here along the third axis.
    SetDlgItemText(dialog, 1307, "2");
    Ok(dialog);
  });
  TypeKind(3, "Hinge");
  ASSERT_EQ(TheModel().row(3).elementType, ElementType::HingeJoint);
  auto& hinge = ElementAt<HingeJoint>(3);
  // None is stored as 1.0e30, the no-limit value.
  EXPECT_EQ(hinge.rotationLimit, 1.0e30f);
  EXPECT_EQ(hinge.axis[2], 2.0f);  // kept as entered
  // With no rotation limit, the hinge is linear.
  EXPECT_FALSE(hinge.IsNonlinear());
  // Reopened: "None"; a limit given makes it nonlinear.
  TheModel().modified = false;
  EditRow("HINGE_DIALOG", 3, [](HWND dialog) {
    // The stored 1.0e30 shows again as None.
    EXPECT_EQ(Field(dialog, 1302), "None");
    Ok(dialog);
  });
  EXPECT_FALSE(TheModel().modified);
  EditRow("HINGE_DIALOG", 3, [](HWND dialog) {
    SetDlgItemText(dialog, 1302, "5");
    Ok(dialog);
  });
  // The typed 5 degrees is kept as 5 x pi / 180 = 0.0872665 radians.
  EXPECT_NEAR(hinge.rotationLimit, 5.0 * 3.14159265358979 / 180.0, 1e-6);  // degrees typed, radians kept
  EXPECT_TRUE(hinge.IsNonlinear());
  // Listed: a negative friction torque refused; printed without the limit.
  MakeModel(TheModel());
  ShowModelWindows();
  ChooseList("&Hinge joints");
  TableWindow& list = HingeJointsListTable();
  ASSERT_EQ(list.rowCount, 1);
  EXPECT_EQ(list.HeadingText(4, 0), "Rot.Limit");
  // Column 9 shows the third axis component with three decimals.
  EXPECT_EQ(list.CellText(1, 9, 0), TrimmedText(FormatFixedWidth(2.0, 8, 3)));
  TypeCell(list, 1, 5, "-10");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Friction Torque =  -10  is invalid");
  // A leading part of None typed in the limit column restores 1.0e30.
  TypeCell(list, 1, 4, "N");
  EXPECT_EQ(hinge.rotationLimit, 1.0e30f);
  // The cell in column 7 is set to 0 first; the 0 in column 9 is then refused because it would
  // leave every component 0, so axis[2] keeps 2.
  TypeCell(list, 1, 7, "0");
  TypeCell(list, 1, 9, "0");
  EXPECT_EQ(messages.back(), "Direction is invalid");
  EXPECT_EQ(hinge.axis[2], 2.0f);
  const std::vector<std::string> csv = Report("hinges.csv", PrintHingeJointsDetails);
  EXPECT_FALSE(LineWith(csv, ",,Rot.stiff,Frict.torq,Weight,,Axis direction").empty());
  // The CSV writes zero axis components as 0.000, whereas the text report leaves them out.
  EXPECT_EQ(LineWith(csv, "20,30,"), "20,30," + Trim(FormatRotStiffnessOrRigid(hinge.stiffness)) + "," +
                                         Trim(FormatMoment(0.0f)) + "," + Trim(FormatWeight(0.0f)) + ",0.000,0.000," +
                                         TrimmedText(FormatFixedWidth(2.0, 8, 3)) + ",");
  const std::string line = LineWith(Report("hinges.txt", PrintHingeJointsDetails), "     20");
  EXPECT_EQ(At(line, 73, 80), TrimmedText(FormatFixedWidth(2.0, 8, 3)));
  EXPECT_EQ(At(line, 55, 63), "");  // a zero component is left out
}

TEST_F(ExpansionJointsTest, ABallJointSitsAtThePreviousNodeAndRefusesANegativeFriction) {
  platform::ExpectModal(platform::ModalKind::Dialog, "BALL_DIALOG", [](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), "Ball joint from 20 to 30");
    SetDlgItemText(dialog, 1301, "5000");
    SetDlgItemText(dialog, 1303, "nonexistent");
    ExpectRefused(dialog, "Rotation limit =  NONEXISTENT  is invalid", 1303);
    // A single n is a leading part of None, so the bending limit becomes no limit.
    SetDlgItemText(dialog, 1303, "n");
    SetDlgItemText(dialog, 1304, "-1");
    ExpectRefused(dialog, "Rotation limit should be positive", 1304);
    SetDlgItemText(dialog, 1304, "3");
    SetDlgItemText(dialog, 1305, "-100");
    ExpectRefused(dialog, "Bending friction torque =  -100  is invalid", 1305);
    // An empty friction torque is accepted and stored as 0.
    SetDlgItemText(dialog, 1305, "");
    Ok(dialog);
  });
  TypeKind(3, "Ball");
  ASSERT_EQ(TheModel().row(3).elementType, ElementType::BallJoint);
  const LayoutRow& row = TheModel().row(3);
  EXPECT_EQ(std::vector<float>({row.dx, row.dy, row.dz}), std::vector<float>({0.0f, 0.0f, 0.0f}));  // was 12, 0, 0
  auto& ball = ElementAt<BallJoint>(3);
  // None is stored as 1.0e30; the torsional limit typed as 3 is kept in radians, 3 x pi / 180 =
  // 0.0523599.
  EXPECT_EQ(ball.bendingRotationLimit, 1.0e30f);
  EXPECT_NEAR(ball.torsionalRotationLimit, 3.0 * 3.14159265358979 / 180.0, 1e-6);
  // The torsional limit alone makes the joint nonlinear.
  EXPECT_TRUE(ball.IsNonlinear());
  TheModel().modified = false;
  EditRow("BALL_DIALOG", 3, [](HWND dialog) {
    EXPECT_EQ(Field(dialog, 1302), "");  // 0 blank
    EXPECT_EQ(Field(dialog, 1303), "None");
    Ok(dialog);
  });
  EXPECT_FALSE(TheModel().modified);
  MakeModel(TheModel());
  ShowModelWindows();
  ChooseList("&Ball joints");
  TableWindow& list = BallJointsListTable();
  ASSERT_EQ(list.rowCount, 1);
  EXPECT_EQ(list.HeadingText(5, 0), "Rotation limit");
  EXPECT_EQ(list.HeadingText(6, 1), "Torsional");
  EXPECT_EQ(list.CellText(1, 5, 0), "None");
  // Column 8 is the torsional friction torque; -5 is refused.
  TypeCell(list, 1, 8, "-5");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Torsional friction torque =  -5  is invalid");
  // None is accepted in lower case too.
  TypeCell(list, 1, 6, "none");
  EXPECT_EQ(ball.torsionalRotationLimit, 1.0e30f);
  // With both limits None and no friction torques, the joint is linear.
  EXPECT_FALSE(ball.IsNonlinear());
  const std::vector<std::string> csv = Report("balls.csv", PrintBallJointsDetails);
  EXPECT_FALSE(LineWith(csv, ",,Bending,Torsional,Bending,Torsional,Weight").empty());
  // The search text 20, matches the record that begins with the from and to nodes.
  EXPECT_EQ(LineWith(csv, "20,"), "20,30," + Trim(FormatRotStiffnessOrRigid(ball.bendingStiffness)) + "," +
                                      Trim(FormatRotStiffnessOrRigid(0.0f)) + "," + Trim(FormatMoment(0.0f)) + "," +
                                      Trim(FormatMoment(0.0f)) + "," + Trim(FormatWeight(0.0f)) + ",");
}

TEST_F(ExpansionJointsTest, AJointShorterThanTheMergingDistanceIsRefusedByRow) {
  Model& model = TheModel();
  SetElementType(model, 3, ElementType::Bellows);
  // An offset of 0.005 in makes the bellows shorter than the 0.01 in named in the message.
  model.row(3).dx = 0.005f;
  MakeModel(model);
  AnalysisElementList elements;
  try {
    // A refusal is thrown as a std::string, which the catch below takes.
    GenerateAnalysisElements(model, elements);
    // This line is reached only if the generation did not throw.
    ADD_FAILURE() << "a bellows of 0.005 in was made a rigid link";
  } catch (const std::string& message) {
    EXPECT_EQ(message, "Row 3: Bellows is shorter than 0.01 in; its flexibility would be lost");
  }
  // errorRow is set to the refused row even though the call ended by throwing.
  EXPECT_EQ(elements.errorRow, 3);
}

}  // namespace

// A friction torque of a few inch-pounds shown in foot-pounds keeps its
// digits: 5 in-lb is 5/12 ft-lb, 6.5 in-lb is 6.5/12, neither "0" nor "1".
TEST(JointFrictionTorqueText, ASmallTorqueInFootPoundsNeverShowsAsAWholeNumber) {
  // The default unit settings are restored so the torque text is in foot-pounds, the typed in-lb
  // value divided by 12.
  g_UnitsSettings = UnitsSettings{};
  SlipJoint slip;
  slip.frictionTorque = 5.0f;
  // 5 / 12 = 0.416666..., shown rounded to five decimals.
  EXPECT_EQ(SlipJointValueText(slip, 1), "0.41667");
  BallJoint ball;
  ball.bendingFrictionTorque = 6.5f;
  // 6.5 / 12 = 0.541666..., shown as 0.54167.
  EXPECT_EQ(BallJointValueText(ball, 4), "0.54167");
}
