// The bend family's field rules; see BendFields.h.
#include "elements/BendFields.h"

#include "kindbase/KindList.h"
#include "model/Model.h"
#include "model/Nodes.h"
#include "records/PipeDimensions.h"
#include "services/DialogHelper.h"
#include "services/Message.h"
#include "services/NumberFormat.h"
#include "services/NumberText.h"
#include "services/ShownNumbers.h"
#include "services/Units.h"

namespace {

// ReadBendNode rejects any angle below this; 0.08 rad is about 4.6 degrees.
constexpr float kSmallestAngle = 0.08f;  // radians, between nodes and from the arc's ends

}  // namespace

const PipeSection* BendRowSection(int row) {
  const Model& model = TheModel();
  // Walks back from the row itself down to row 2, skipping rows with no section name and beam
  // rows. The first other row decides: if its name is not found (index 0), the walk stops with
  // null rather than going further back. Example: row 5 has no name, row 4 is a beam, row 3 names
  // a section, so row 5 gets row 3's section.
  for (int number = row; number >= 2; --number) {
    const LayoutRow& candidate = model.row(number);
    if (candidate.section.empty() || candidate.elementType == ElementType::Beam) continue;
    const int index = FindSectionByName(model.sections, candidate.section);
    return index != 0 ? &model.sections[index] : nullptr;
  }
  return nullptr;
}

float ReadBendThickness(DialogHelper& helper, int item, const PipeSection* section) {
  helper.DialogGetItemText(item);
  float thickness = 0.0f;
  if (ParseFieldNonNegativeDimension(thickness) != 0) ThrowInvalidField("Thickness");
  // With no section the limit is skipped; an outside diameter of 6.625 allows a thickness of up to
  // 3.3125.
  if (section != nullptr && thickness > section->outsideDiameter / 2.0f)
    throw std::string("Thickness is greater than section radius");
  return thickness;
}

float ReadBendFlexibilityFactor(DialogHelper& helper, int item) {
  helper.DialogGetItemText(item);
  // -1 is the computed marker, which BendFactorText turns back into an empty field.
  if (g_EditFieldText.empty()) return -1.0f;
  float value = 0.0f;
  // The negated test also rejects NaN as well as 0 and negatives.
  if (ParseFieldReal(value) != 0 || !(value > 0.0f)) ThrowInvalidField("Flexibility factor");
  return value;
}

void CheckBendFactorsAgree(float inPlane, float outPlane) {
  // An exact comparison, so two computed factors (both -1) agree.
  if (inPlane != outPlane) throw std::string("Inplane FF should be equal to Outplane FF");
}

float ReadBendSif(DialogHelper& helper, int item) {
  helper.DialogGetItemText(item);
  if (g_EditFieldText.empty()) return 0.0f;
  float value = 0.0f;
  if (ParseFieldReal(value) != 0 || !(value > 0.0f)) ThrowInvalidField("SIF value");
  // Left as shown it is the stored SIF: a batch file's 1.0 stays 1.0.
  if (FieldAsShown(helper.dialog, item)) return value;
  // A typed 0.9 throws here, a typed 1.0 is stored as 1.0001 and 1.5 stays 1.5.
  if (value < 1.0f) throw std::string("SIF value is less than 1.00");
  return value < 1.0001f ? 1.0001f : value;
}

std::string BendSifText(float value) {
  if (!(value > 0.0f)) return {};
  // Only values above 1.0 use the SIF format; a stored 1.0 from a batch file takes the two-decimal
  // branch instead.
  if (value > 1.0f) return TrimmedText(FormatSif(value));
  return TrimmedText(FormatFixedWidth(value, 7, 2));
}

void ShowBendSif(DialogHelper& helper, int item, float value) {
  // 0 means not given, so the field is left as it is.
  if (value != 0.0f) helper.DialogSetNumberText(item, BendSifText(value), kShownPlainNumber, value);
}

float ReadStandardBendRadius(HWND dialog, std::initializer_list<int> radios, const PipeSection* section,
                             bool shortRadius, const float* stored) {
  // The stored radius holds only while every radio in the radius type group is unchanged; any
  // change gives the section's standard radius.
  if (stored != nullptr && FieldsAsShown(dialog, radios)) return *stored;
  return section != nullptr ? StandardBendRadius(*section, shortRadius) : 0.0f;
}

void ReadBendNode(DialogHelper& helper, int nodeItem, int angleItem, int row, std::int32_t& node, float& angle) {
  // Both outputs are zeroed first, so an empty node field returns node 0 and angle 0.
  node = 0;
  angle = 0.0f;
  helper.DialogGetItemText(nodeItem);
  if (g_EditFieldText.empty()) return;
  NodeId id = 0;
  int code = ParseNodeNumber(g_EditFieldText, id);
  // Numbers above 100000 are reported as carrying a suffix.
  if (code == kNodeOk && id > 100000) code = kNodeHasSuffix;
  if (code != kNodeOk) ThrowNodeError(code);
  const Model& model = TheModel();
  const int index = FindNodeIndex(model.nodes, id);
  // Rejects the row's own node, and a node some other row already defines; index 0 means no row
  // defines it yet.
  if (id == model.row(row).node || (index != 0 && model.nodes[index].row != row)) ThrowNodeError(kNodeAlreadyDefined);
  node = id;
  helper.DialogGetItemText(angleItem);
  // Once a node is given, its angle is required.
  if (g_EditFieldText.empty()) ThrowRequiredField("Angle");
  if (ParseFieldAngle(angle) != 0) ThrowInvalidField("Angle");
  if (angle < kSmallestAngle) ThrowFieldError("Angle", "is too small");
}

// -1 gives an empty text; "%.5G" turns 2.5308642 into "2.5309".
std::string BendFactorText(float value) { return value >= 0.0f ? CFormat("%.5G", value) : std::string(); }

void ShowBendFlexibilityFactor(DialogHelper& helper, int item, float value) {
  helper.DialogSetNumberText(item, BendFactorText(value), kShownPlainNumber, value);
}
