// The in-line kinds' keywords, checks and values in LAYOUT lines; see
// BatchInlineKinds.h.
#include "files/BatchInlineKinds.h"

#include <cctype>
#include <cmath>
#include <string_view>

#include "elements/CutPipe.h"
#include "elements/ElasticElement.h"
#include "elements/HydrotestLoad.h"
#include "elements/JacketDialogs.h"
#include "elements/JacketedBend.h"
#include "elements/JacketedPipe.h"
#include "elements/MiterBend.h"
#include "elements/Reducer.h"
#include "elements/ReducerDialog.h"
#include "elements/RigidElement.h"
#include "elements/Valve.h"
#include "files/BatchLayout.h"
#include "files/BatchSections.h"
#include "model/Model.h"
#include "records/FieldRules.h"
#include "services/NumberText.h"
#include "services/Units.h"

namespace {

// Lower bound, inclusive, of the THKF and INSF factors: 0.01 is taken and 0.009 is refused with
// the keyword's message.
constexpr float kSmallestFactor = 0.01f;
// Also the least User radius of a jacketed bend's own radius and of a JR given above 0.
constexpr float kSmallestUserRadius = 0.1f;  // inch, as the miter and jacketed bend dialogs
// Stored as a hydrotest load's pressure when HPRES was absent or read below 2.0e-36, so a pressure
// of 0 and a missing one end up the same.
constexpr float kNotGivenPressure = 1.0e-36f;
// Longest jacket reference JMAT, JSEC and JLOAD take: "ABCDE" passes, "ABCDEF" is refused with
// "Max char > 5 ".
constexpr std::size_t kNameWidth = 5;

// Parses in the file's units through the given parser, with `message` passed on for
// ParseBatchValue to report on text it cannot read; no range check is made here.
float Value(const BatchReader& reader, const std::string& text, BatchParser parser, const char* message) {
  return ParseBatchValue(reader, text, parser, message);
}

// Inclusive lower bound: with `least` 0 a value of 0 passes; below it the line fails with the same
// message and the text as written.
float AtLeast(const BatchReader& reader, const std::string& text, BatchParser parser, float least,
              const char* message) {
  const float value = Value(reader, text, parser, message);
  if (value < least) BatchLineError(reader, message, text);
  return value;
}

// Strictly above zero, so "0" is refused here though AtLeast with 0 would take it.
float Positive(const BatchReader& reader, const std::string& text, BatchParser parser, const char* message) {
  const float value = Value(reader, text, parser, message);
  if (value <= 0.0f) BatchLineError(reader, message, text);
  return value;
}

// Takes only the directional form, such as OFFSET(0,18,0); the error text names the keyword as
// written. Each of the three components is read as a dimension on its own.
void ReadOffset(const BatchReader& reader, BatchInlineAttributes& a, const BatchEntry& entry) {
  if (!entry.directional)
    BatchLineError(reader, "Invalid OFFSET : " + entry.entry + "\nDirectional entry such as " + entry.keyword +
                               "(0,18,0) is required");
  const char* messages[3] = {"Invalid X offset", "Invalid Y offset", "Invalid Z offset"};
  for (std::size_t i = 0; i < 3; ++i) a.offset[i] = Value(reader, entry.components[i], ParseDimension, messages[i]);
}

// LXAX and LYAX: three plain numbers, not all 0.
void ReadAxis(const BatchReader& reader, std::array<float, 3>& axis, const BatchEntry& entry, char which) {
  // Lower-cased axis letter: for LXAX the message for its Y component reads "Invalid xYcomp".
  const std::string prefix = std::string("Invalid ") + static_cast<char>(std::tolower(static_cast<unsigned char>(which)));
  const char components[3] = {'X', 'Y', 'Z'};
  for (std::size_t i = 0; i < 3; ++i)
    axis[i] = Value(reader, entry.components[i], ParseReal, (prefix + components[i] + "comp").c_str());
  // Exact comparison with zero: (0, 0, 1e-6) passes here; whether the two axes are square to each
  // other is checked once the whole line is read.
  if (axis[0] == 0.0f && axis[1] == 0.0f && axis[2] == 0.0f)
    BatchLineError(reader, std::string("0.0, 0.0, 0.0 is not a valid ") + which + " direction");
}

// JMAT, JSEC, JLOAD: a name of the model's materials, sections or loads.
void ReadJacketName(const BatchReader& reader, std::string& name, const BatchEntry& entry, int table) {
  // The name must be the plain KEYWORD=NAME form; a directional entry is refused.
  if (entry.directional) BatchLineError(reader, "Invalid Jacket information", entry.entry);
  const std::string& text = entry.components[0];
  // Checks run in order: not empty, at most 5 characters, then present in the model, so a long
  // name is refused before it is looked up.
  if (text.empty()) BatchLineError(reader, "Reference cannot be NULL", entry.entry);
  if (text.size() > kNameWidth) BatchLineError(reader, "Max char > 5 ", text);
  const Model& model = *reader.model;
  static const char* const missing[3] = {"Jacket Material not defined", "Jacket Section not defined",
                                         "Jacket Load not defined"};
  // `table` picks the list: 0 materials, 1 sections, 2 pipe loads, searched in the model as read
  // so far, so the name must be defined before this LAYOUT line is reached.
  const bool found = table == 0   ? FindMaterialByName(model.materials, text) != 0
                     : table == 1 ? FindSectionByName(model.sections, text) != 0
                                  : FindPipeLoadByName(model.pipeLoads, text) != 0;
  if (!found) BatchLineError(reader, missing[table], text);
  // The name is kept only once every check passed.
  name = text;
}

// Reports "<what> is required" for the line when `given` is false.
void Required(const BatchReader& reader, bool given, const std::string& what) {
  if (!given) BatchLineError(reader, what + " is required");
}

// A zero here means the keyword never came, since Positive refuses 0 when one is given.
void CheckReducer(const BatchReader& reader, const BatchInlineAttributes& a) {
  Required(reader, a.od1 > 0.0f, "OD1");
  Required(reader, a.thk1 > 0.0f, "THK1");
  Required(reader, a.od2 > 0.0f, "OD2");
  Required(reader, a.thk2 > 0.0f, "THK2");
  // A wall at most half the diameter: OD1 10 with THK1 5 passes, THK1 5.1 is refused.
  if (a.thk1 > 0.5f * a.od1) BatchLineError(reader, "Thk1 > 0.5*OD1");
  if (a.thk2 > 0.5f * a.od2) BatchLineError(reader, "Thk2 > 0.5*OD2");
}

// The axes as the element keeps them: the global ones where none was given,
// and square to each other within the dialog's tolerance.
void CheckElastic(const BatchReader& reader, BatchInlineAttributes& a) {
  // Only axes the line did not give are filled, so LYAX alone keeps the default x axis (1, 0, 0).
  if (!a.localXGiven) a.localX = {1.0f, 0.0f, 0.0f};
  if (!a.localYGiven) a.localY = {0.0f, 1.0f, 0.0f};
  if (!BatchAxesPerpendicular(a.localX.data(), a.localY.data()))
    BatchLineError(reader, "x and y axes are not perpendicular");
}

// `bendWall`: a jacketed bend's own jacket thickness, 0 for a jacketed pipe.
void CheckJacket(const BatchReader& reader, const BatchInlineAttributes& a, float bendWall) {
  // All three jacket references are needed, each checked in this order, before the clearance test.
  Required(reader, !a.jacketMaterial.empty(), "Jacket material (JMAT)");
  Required(reader, !a.jacketSection.empty(), "Jacket section (JSEC)");
  Required(reader, !a.jacketLoad.empty(), "Jacket load (JLOAD)");
  // Compares the jacket section with the row's core section (the section name the reader holds for
  // the line), plus the bend's own jacket wall.
  if (!JacketClearsCore(*reader.model, a.jacketSection, reader.names.section, bendWall))
    BatchLineError(reader, "(Jacket I.D. - lining) < (core O.D. + insulation)");
}

}  // namespace

// Returns false, having changed nothing, for a keyword of no in-line kind, leaving it to the other
// keyword readers; true once the keyword was read. `value` is the first component, the whole value
// of a plain entry.
bool ReadBatchInlineKeyword(BatchReader& reader, BatchLayoutAttributes& attributes, const BatchEntry& entry) {
  BatchInlineAttributes& a = attributes.inlineKinds;
  const std::string& key = entry.keyword;
  const std::string& value = entry.components[0];
  if (key == "VWGT") a.valveWeight = Value(reader, value, ParseWeight, "Invalid weight (VWGT)");
  else if (key == "AWGT") a.additionalWeight = Value(reader, value, ParseWeight, "Invalid additional weight (AWGT)");
  else if (key == "OFFSET") ReadOffset(reader, a, entry);
  else if (key == "THKF")
    a.thicknessFactor = AtLeast(reader, value, ParseReal, kSmallestFactor, "Invalid thickness factor");
  else if (key == "INSF")
    a.insulationFactor = AtLeast(reader, value, ParseReal, kSmallestFactor, "Invalid insulation weight factor");
  else if (key == "WGT") a.weight = Value(reader, value, ParseWeight, "Invalid weight (WGT)");
  else if (key == "OD1") a.od1 = Positive(reader, value, ParseDimension, "Invalid OD1");
  else if (key == "OD2") a.od2 = Positive(reader, value, ParseDimension, "Invalid OD2");
  else if (key == "THK1") a.thk1 = Positive(reader, value, ParseDimension, "Invalid THK1");
  else if (key == "THK2") a.thk2 = Positive(reader, value, ParseDimension, "Invalid THK2");
  else if (key == "CONE") {
    // The lower bound applies to the parsed angle before conversion; the converted angle must then
    // be one the element can store.
    a.coneAngle = ConeAngleFromInternal(AtLeast(reader, value, ParseAngle, 0.0f, "Invalid Cone angle"));
    if (!StoredValueAcceptable(a.coneAngle)) BatchLineError(reader, "Invalid Cone angle", value);
  } else if (key == "LXAX") {
    ReadAxis(reader, a.localX, entry, 'X');
    // The flags let CheckElastic fill only the axes that were not given.
    a.localXGiven = true;
  } else if (key == "LYAX") {
    ReadAxis(reader, a.localY, entry, 'Y');
    a.localYGiven = true;
  } else if (key == "SHORT" || key == "LONG") {
    const float cut = Positive(reader, value, ParseDimension, "Invalid Cut value");
    // SHORT is stored positive, LONG negative: LONG=2 gives -2. Since 0 is refused, a cut of 0
    // later means neither keyword came.
    a.cut = key == "LONG" ? -cut : cut;
  } else if (key == "WS") a.widelySpaced = true;
  else if (key == "JTHK") {
    a.jacketThickness = Value(reader, value, ParseNonNegativeDimension, "Invalid Jacket Thickness");
    // JTHK and JR both set the mark to 2, which the jacketed bend keeps as its jacket flag.
    a.jacketMark = 2;
  } else if (key == "JR") {
    a.jacketRadius = Value(reader, value, ParseNonNegativeDimension, "Invalid Jacket Radius");
    // A radius given is the User radius, which the dialog holds to 0.1 in.
    if (a.jacketRadius > 0.0f && a.jacketRadius < kSmallestUserRadius)
      BatchLineError(reader, "Invalid Jacket Radius", value);
    a.jacketMark = 2;
  } else if (key == "JMAT") ReadJacketName(reader, a.jacketMaterial, entry, 0);
  else if (key == "JSEC") ReadJacketName(reader, a.jacketSection, entry, 1);
  else if (key == "JLOAD") ReadJacketName(reader, a.jacketLoad, entry, 2);
  else if (key == "JCAP") a.endCap = true;
  else if (key == "SPIDER") a.spider = true;
  else if (key == "HSG") a.hydrotestGravity = AtLeast(reader, value, ParseReal, 0.0f, "Invalid specific gravity");
  else if (key == "HPRES") {
    a.hydrotestPressure = AtLeast(reader, value, ParsePressure, 0.0f, "Invalid Hydrotest pressure");
    // A nonzero refusal ends the line with the reason's text appended to the value.
    if (const FieldRefusal refusal = PipePressureRefusal(a.hydrotestPressure))
      BatchLineError(reader, "Invalid Hydrotest pressure", value + FieldReasonText(refusal));
  }
  else return false;
  return true;
}

// Runs after every keyword of the line is read: JCAP and SPIDER first give the row its data item,
// then the element kind's own rules are checked.
void CheckBatchInlineLine(const BatchReader& reader, BatchLayoutAttributes& attributes) {
  BatchInlineAttributes& a = attributes.inlineKinds;
  if (a.endCap) SetBatchDataType(reader, attributes, DataType::JacketEndCap);
  if (a.spider) SetBatchDataType(reader, attributes, DataType::Spider);
  switch (attributes.element) {
    case ElementType::Miter:
      // A miter bend takes only a User radius (B given), of at least 0.1.
      if (attributes.radiusKind != kBendRadiusUser) BatchLineError(reader, "Miter bend radius (B) is required");
      if (attributes.bendRadius < kSmallestUserRadius)
        BatchLineError(reader, "Invalid bend radius (B)", attributes.bendRadiusText);
      break;
    case ElementType::Reducer: CheckReducer(reader, a); break;
    case ElementType::Elastic: CheckElastic(reader, a); break;
    case ElementType::CutPipe:
      if (a.cut == 0.0f) BatchLineError(reader, "Cut (SHORT or LONG) is required");
      break;
    case ElementType::JacketedBend:
      // The bend radius is checked only when it is a User radius; the jacket wall passed is the
      // bend's JTHK.
      if (attributes.radiusKind == kBendRadiusUser && attributes.bendRadius < kSmallestUserRadius)
        BatchLineError(reader, "Invalid bend radius (B)", attributes.bendRadiusText);
      CheckJacket(reader, a, a.jacketThickness);
      // The kind is found only for a JR above 0; with none the element keeps its own radius and
      // kind.
      if (a.jacketRadius > 0.0f)
        a.jacketRadiusKind = BatchBendRadiusKind(*reader.model, a.jacketSection, a.jacketRadius);
      break;
    case ElementType::JacketedPipe: CheckJacket(reader, a, 0.0f); break;
    case ElementType::HydrotestLoad:
      // The row stands for the conditions of the rows after it, at no node.
      if (attributes.nodeGiven || attributes.item != DataType::None || attributes.dx != 0.0f ||
          attributes.dy != 0.0f || attributes.dz != 0.0f)
        BatchLineError(reader, "A hydrotest load row takes no node, offset or data item");
      break;
    default: break;
  }
}

// Only the first cast that succeeds in this order is filled; an element of none of these kinds is
// left as it is.
void FillBatchInlineElement(LayoutRow& row, const BatchLayoutAttributes& attributes) {
  const BatchInlineAttributes& a = attributes.inlineKinds;
  ElementData* element = row.element.get();
  if (auto* valve = dynamic_cast<Valve*>(element)) {
    valve->weight = a.valveWeight;
    valve->additionalWeight = a.additionalWeight;
    // Offsets belong to the additional weight, as the dialog keeps them.
    if (a.additionalWeight != 0.0f) {
      valve->dx = a.offset[0];
      valve->dy = a.offset[1];
      valve->dz = a.offset[2];
    }
    valve->thicknessMultiplier = a.thicknessFactor;
    valve->insulationWeightMultiplier = a.insulationFactor;
  } else if (auto* reducer = dynamic_cast<Reducer*>(element)) {
    reducer->od1 = a.od1;
    reducer->thk1 = a.thk1;
    reducer->od2 = a.od2;
    reducer->thk2 = a.thk2;
    reducer->coneAngle = a.coneAngle;
  } else if (auto* rigid = dynamic_cast<RigidElement*>(element)) {
    rigid->weight = a.weight;
  } else if (auto* elastic = dynamic_cast<ElasticElement*>(element)) {
    // Copies the six rates in this order: kx, ky, kz, kxx, kyy, kzz.
    float* springs[6] = {&elastic->kx, &elastic->ky, &elastic->kz, &elastic->kxx, &elastic->kyy, &elastic->kzz};
    for (std::size_t i = 0; i < 6; ++i) *springs[i] = a.springs[i];
    for (std::size_t i = 0; i < 3; ++i) {
      elastic->localX[i] = a.localX[i];
      elastic->localY[i] = a.localY[i];
    }
  } else if (auto* cut = dynamic_cast<CutPipe*>(element)) {
    cut->cut = a.cut;
  } else if (auto* miter = dynamic_cast<MiterBend*>(element)) {
    // WS alone chooses the widely spaced miter; without it the bend is closely spaced.
    miter->spacing = a.widelySpaced ? kMiterWidely : kMiterClosely;
  } else if (auto* pipe = dynamic_cast<JacketedPipe*>(element)) {
    pipe->jacketMaterial = a.jacketMaterial;
    pipe->jacketSection = a.jacketSection;
    pipe->jacketLoad = a.jacketLoad;
  } else if (auto* bend = dynamic_cast<JacketedBend*>(element)) {
    bend->jacketMaterial = a.jacketMaterial;
    bend->jacketSection = a.jacketSection;
    bend->jacketLoad = a.jacketLoad;
    bend->jacketThickness = a.jacketThickness;
    // Without JR the bend keeps its own jacket radius and radius type.
    if (a.jacketRadius > 0.0f) {
      bend->jacketRadius = a.jacketRadius;
      bend->jacketRadiusType = a.jacketRadiusKind;
    }
    bend->jacketFlag = a.jacketMark;
  } else if (auto* hydrotest = dynamic_cast<HydrotestLoad*>(element)) {
    hydrotest->specificGravity = a.hydrotestGravity;
    // 2.0e-36 catches a missing HPRES (0) and stores the not-given marker instead.
    hydrotest->pressure = a.hydrotestPressure < 2.0e-36f ? kNotGivenPressure : a.hydrotestPressure;
  }
}

// Checks the cosine of the angle between the axes, in double, against 0.01 (about 0.57 degrees off
// square): x (1,0,0) with y (0.01,1,0) gives about 0.009995 and passes, y (0.02,1,0) gives about
// 0.02 and fails.
bool BatchAxesPerpendicular(const float* x, const float* y) {
  double dot = 0.0, xx = 0.0, yy = 0.0;
  for (std::size_t i = 0; i < 3; ++i) {
    dot += static_cast<double>(x[i]) * y[i];
    xx += static_cast<double>(x[i]) * x[i];
    yy += static_cast<double>(y[i]) * y[i];
  }
  return std::fabs(dot) / std::sqrt(xx * yy) <= 0.01;
}
