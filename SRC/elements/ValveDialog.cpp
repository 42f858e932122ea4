// VALVE_DIALOG on the element kinds' dialog protocol (see ValveDialog.h).
// OK reads, in dialog order: weight, length, the two multipliers (an empty
// one is filled with its default first), the additional weight, the valve
// type and the three offsets, which an additional weight cleared to 0
// clears (a valve without one keeps those it holds unshown). A
// changed non-zero length moves the row's end node, so the model is made
// again. "&Library" takes weight and length from a library valve of the
// pipe's outside diameter.
#include "elements/ValveDialog.h"

#include <cmath>

#include "elements/Valve.h"
#include "kindbase/KindDialog.h"
#include "model/Model.h"
#include "model/RowDrawing.h"
#include "model/RowOperations.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "properties/ValveLibraryPick.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ShownNumbers.h"
#include "services/Units.h"

namespace {

constexpr int kWeight = 1301, kLength = 1302, kThickness = 1303, kInsulation = 1304, kAddedWeight = 1305;
// The offset edits are consecutive IDs, so Read and Fill reach them as kDx + i; the labels are
// likewise kDxLabel + i.
constexpr int kDx = 1306, kDy = 1307, kDz = 1308, kType = 1201, kLibrary = 1001;
constexpr int kWeightUnit = 1601, kLengthUnit = 1602, kAddedWeightUnit = 1603;
constexpr int kDxLabel = 1501;

// Strips only leading and trailing spaces, and text that is empty or all spaces gives an empty
// string. For example, "  12.5 " becomes "12.5".
std::string Trimmed(const char* text) {
  std::string result = text;
  const std::size_t first = result.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return result.substr(first, result.find_last_not_of(' ') - first + 1);
}

struct ValveInput {
  // These multiplier defaults match the texts Init writes and the fallbacks ReadMultiplier uses.
  // Read resets to them so nothing from an earlier OK survives.
  float weight = 0.0f, length = 0.0f, thickness = 3.0f, insulation = 1.75f, added = 0.0f;
  float dx = 0.0f, dy = 0.0f, dz = 0.0f;
  std::int32_t type = 0;
};

// The section that sizes a library pick: the row's own, else the nearest
// earlier pipe-like row's that names one.
const PipeSection* PickSection(int row) {
  const Model& model = TheModel();
  // A row with no section name, or one FindSectionByName returns 0 for, counts as unnamed, so
  // index 0 means not found.
  auto named = [&model](int number) -> const PipeSection* {
    const LayoutRow& candidate = model.row(number);
    if (candidate.section.empty()) return nullptr;
    const int index = FindSectionByName(model.sections, candidate.section);
    return index != 0 ? &model.sections[index] : nullptr;
  };
  // The row's own section is tried for rows 1 to rowCount + 1, the last being a row past the end.
  if (row >= 1 && row <= model.rowCount + 1)
    if (const PipeSection* own = named(row)) return own;
  // Walks back from the row before, capped at rowCount, down to row 2. Only pipe-like kinds are
  // asked, and the nearest one with a found section wins.
  for (int number = std::min(row - 1, model.rowCount); number >= 2; --number) {
    switch (model.row(number).elementType) {
      case ElementType::From:
      case ElementType::Pipe:
      case ElementType::Bend:
      case ElementType::Miter:
      case ElementType::JacketedPipe:
      case ElementType::JacketedBend:
      case ElementType::Valve:
        if (const PipeSection* found = named(number)) return found;
        break;
      default: break;
    }
  }
  return nullptr;
}

class ValveDialog : public ElementKindDialog {
 public:
  const char* KindName() const override { return "Valve"; }
  ElementType Type() const override { return ElementType::Valve; }
  bool TitleFromTo() const override { return true; }

  void Init(ElementData* element) override {
    helper.DialogSetUnitLabel(kWeightUnit, kUnitWeight);
    helper.DialogSetUnitLabel(kAddedWeightUnit, kUnitWeight);
    helper.DialogSetUnitLabel(kLengthUnit, kUnitDimension);
    // Each offset label shows its axis name followed by the model's dimension unit.
    for (int i = 0; i < 3; ++i)
      helper.DialogSetItemText(kDxLabel + i, std::string(i == 0 ? "DX " : i == 1 ? "DY " : "DZ ") +
                                                 UnitLabel(kUnitDimension));
    helper.DialogComboReset(kType);
    for (const char* name : kValveTypeNames) helper.DialogComboAddString(name);
    helper.DialogComboSetSel(kType, 0);
    // The defaults are written before the element fills the dialog, so a new valve shows 3.0 and
    // 1.75 and an existing one overwrites them.
    helper.DialogSetItemText(kThickness, ValveThicknessText(3.0f, 10));
    helper.DialogSetItemText(kInsulation, ValveInsulationText(1.75f, 10));
    if (element != nullptr) element->FillDialog(dialog);
    else helper.DialogSelectAndFocus(kWeight);
  }

  void LockForResults() override {
    LockDialogInputs(helper, {kWeight, kLength, kThickness, kInsulation, kAddedWeight, kDx, kDy, kDz},
                     {kLibrary, kType});
  }

  void Read() override {
    input_ = ValveInput{};
    helper.DialogGetItemText(kWeight);
    if (ParseFieldWeight(input_.weight) != 0) ThrowInvalidField("Weight");
    helper.DialogGetItemText(kLength);
    if (ParseFieldNonNegativeDimension(input_.length) != 0) ThrowInvalidField("Length");
    input_.thickness = ReadMultiplier(kThickness, "3.0", "Thickness multiplier");
    input_.insulation = ReadMultiplier(kInsulation, "1.75", "Insulation weight multiplier");
    helper.DialogGetItemText(kAddedWeight);
    if (ParseFieldWeight(input_.added) != 0) ThrowInvalidField("Weight");
    // A combo with no selection returns a negative value, which is taken as type 0.
    input_.type = std::max(helper.DialogComboGetSel(kType), 0);
    const char* labels[3] = {"DX", "DY", "DZ"};
    float* offsets[3] = {&input_.dx, &input_.dy, &input_.dz};
    for (int i = 0; i < 3; ++i) {
      helper.DialogGetItemText(kDx + i);
      if (ParseFieldDimension(*offsets[i]) != 0) ThrowInvalidField(labels[i]);
    }
    // The offsets just parsed are replaced whenever the added weight is 0, because their edits are
    // then shown empty.
    if (input_.added == 0.0f) KeepUnshownOffsets();
  }

  // Without an added weight the offsets are shown empty: those the row's
  // valve held unshown stay, and an added weight cleared here takes its
  // offsets with it, as the Valves list clears them.
  void KeepUnshownOffsets() {
    // A stored valve with no added weight keeps its hidden offsets. A stored valve whose added
    // weight is cleared here, or a row without a valve, gets zero offsets.
    const auto* stored = static_cast<const Valve*>(RowElementOfType(row, ElementType::Valve));
    const bool unshown = stored != nullptr && stored->additionalWeight == 0.0f;
    input_.dx = unshown ? stored->dx : 0.0f;
    input_.dy = unshown ? stored->dy : 0.0f;
    input_.dz = unshown ? stored->dz : 0.0f;
  }

  bool Differs(const ElementData& element) const override {
    const auto& v = static_cast<const Valve&>(element);
    return v.weight != input_.weight || v.length != input_.length || v.thicknessMultiplier != input_.thickness ||
           v.insulationWeightMultiplier != input_.insulation || v.additionalWeight != input_.added ||
           v.dx != input_.dx || v.dy != input_.dy || v.dz != input_.dz || v.valveType != input_.type;
  }

  // Writes every field and always redraws the row. It returns true only when a changed length made
  // SetOffsetsFromValveLength rewrite the row's offsets.
  bool Store(ElementData& element) override {
    auto& v = static_cast<Valve&>(element);
    bool moved = false;
    v.weight = input_.weight;
    if (v.length != input_.length) {
      v.length = input_.length;
      moved = SetOffsetsFromValveLength(TheModel(), row, v.length);
    }
    v.thicknessMultiplier = input_.thickness;
    v.insulationWeightMultiplier = input_.insulation;
    v.additionalWeight = input_.added;
    v.dx = input_.dx;
    v.dy = input_.dy;
    v.dz = input_.dz;
    v.valveType = input_.type;
    RedrawRowElement(TheModel(), row);
    return moved;
  }

  // Only a click on the library button is handled; everything else returns false and goes back to
  // the protocol. A missing section or a cancelled pick still counts as handled and leaves the
  // edits untouched.
  bool Command(int id, int code) override {
    if (id != kLibrary || code != BN_CLICKED) return false;
    const PipeSection* section = PickSection(row);
    if (section == nullptr) {
      ShowErrorMessage(dialog, "Unable to find pipe section");
      return true;
    }
    const std::optional<ValveLibraryEntry> picked = PickValveByDiameter(dialog, section->outsideDiameter);
    if (!picked) return true;
    // The library's values, bound to its floats.
    const ShownRefill refill(dialog);
    // A zero library value empties its edit instead of showing 0, and focus moves to the weight
    // only when it is filled.
    if (picked->weight == 0.0f) {
      helper.DialogSetItemEmpty(kWeight);
    } else {
      helper.DialogSetItemText(kWeight, Trimmed(FormatWeight(picked->weight)));
      helper.DialogSelectAndFocus(kWeight);
    }
    if (picked->length == 0.0f) helper.DialogSetItemEmpty(kLength);
    else helper.DialogSetItemText(kLength, Trimmed(FormatDimension(picked->length)));
    return true;
  }

 private:
  // An empty edit gets the default text written in and read back, so the shown text and the parsed
  // value agree. Values below 0.01 are rejected.
  float ReadMultiplier(int item, const char* empty, const char* label) {
    helper.DialogGetItemText(item);
    if (g_EditFieldText.empty()) {
      helper.DialogSetItemText(item, empty);
      helper.DialogGetItemText(item);
    }
    return ParseValveMultiplier(empty, label);
  }

  ValveInput input_;
};

ValveDialog& TheValveDialog() {
  static ValveDialog dialog;
  return dialog;
}

}  // namespace

std::string ValveThicknessText(float value, int width) {
  // Fewer decimals for larger values keep the text within its width: 50 gets 2 decimals, 500 gets
  // 1 and 5000 gets 0.
  const int decimals = value < 99.0f ? 2 : value < 999.0f ? 1 : 0;
  return FormatFixedWidth(value, width, decimals);
}

std::string ValveInsulationText(float value, int width) { return FormatFixedWidth(value, width, 2); }

float ParseValveMultiplier(const char* empty, const char* label) {
  if (g_EditFieldText.empty()) g_EditFieldText = empty;
  float value = 0.0f;
  if (ParseFieldReal(value) != 0 || value < 0.01f) ThrowInvalidField(label);
  return value;
}

bool SetOffsetsFromValveLength(Model& model, int row, float length) {
  // A zero length, or a row outside 1 to rowCount + 1, leaves the offsets alone and returns false.
  if (length == 0.0f || row < 1 || row > model.rowCount + 1) return false;
  LayoutRow& target = model.row(row);
  const NodeTable& nodes = model.nodes;
  // Gives the unit vector from node a to node b. It fails for an index outside the node table or
  // for nodes under 1.0e-6 apart, and then leaves out unchanged.
  auto direction = [&nodes](int a, int b, double out[3]) {
    if (a < 1 || a > nodes.count || b < 1 || b > nodes.count) return false;
    const double d[3] = {static_cast<double>(nodes[b].x) - nodes[a].x, static_cast<double>(nodes[b].y) - nodes[a].y,
                         static_cast<double>(nodes[b].z) - nodes[a].z};
    const double size = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (size < 1.0e-6) return false;
    for (int i = 0; i < 3; ++i) out[i] = d[i] / size;
    return true;
  };
  double unit[3] = {1.0, 0.0, 0.0};
  const int previous = PreviousElementRow(model, row);
  // The row's own nodes are used only for an existing row (row <= rowCount). Otherwise the
  // previous element row's direction is used, and +X if neither gives one. For a length of 12
  // along (0,0,0) to (0,3,4), the unit is (0, 0.6, 0.8), so dy = 7.2 and dz = 9.6.
  if (!(row <= model.rowCount && direction(target.startNode, target.endNode, unit)) &&
      !(previous != 0 && direction(model.row(previous).startNode, model.row(previous).endNode, unit))) {
    unit[0] = 1.0;
    unit[1] = unit[2] = 0.0;
  }
  target.dx = static_cast<float>(length * unit[0]);
  target.dy = static_cast<float>(length * unit[1]);
  target.dz = static_cast<float>(length * unit[2]);
  return true;
}

// Binds the shared helper to the given window first, so it writes into that dialog. A zero length
// or zero added weight leaves its edits empty, and the offsets are shown only with an added
// weight.
void Valve::FillDialog(HWND dialog) {
  DialogHelper& helper = TheValveDialog().helper;
  helper.DialogBind(dialog);
  helper.DialogSetItemText(kWeight, Trimmed(FormatWeight(weight)));
  if (length != 0.0f) helper.DialogSetItemText(kLength, Trimmed(FormatDimension(length)));
  helper.DialogSetItemText(kThickness, Trimmed(ValveThicknessText(thicknessMultiplier, 10).c_str()));
  helper.DialogSetItemText(kInsulation, Trimmed(ValveInsulationText(insulationWeightMultiplier, 10).c_str()));
  if (additionalWeight != 0.0f) {
    helper.DialogSetItemText(kAddedWeight, Trimmed(FormatWeight(additionalWeight)));
    const float offsets[3] = {dx, dy, dz};
    for (int i = 0; i < 3; ++i) helper.DialogSetItemText(kDx + i, Trimmed(FormatDimension(offsets[i])));
  }
  // The stored type is clamped to the combo's range, so an out-of-range value selects the first or
  // last entry.
  helper.DialogComboSetSel(kType, std::clamp(valveType, 0, kValveTypeCount - 1));
  helper.DialogSelectAndFocus(kWeight);
}

INT_PTR ValveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ElementKindDialogMessage(TheValveDialog(), dialog, message, wParam, lParam);
}
