// The beam element's record, copy, cells, dialog fill and local frame; see
// the header. The drawing is elements/BeamDrawing.cpp.
#include "elements/BeamElement.h"

#include <cmath>

#include "kindbase/KindRecord.h"
#include "model/ModelGeometry.h"
#include "model/Nodes.h"
#include "platform/Dialog.h"
#include "services/BinaryFile.h"
#include "services/DialogHelper.h"
#include "services/General.h"
#include "services/Units.h"

namespace {

// These are the same ids as the beam dialog's beta edit and first release box, which FillDialog
// writes into.
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kBetaField = 1301;
constexpr int kFirstReleaseBox = 1101;

}  // namespace

// Fields are read in Write's order, beta and then the release bytes, before the kind check.
void Beam::Read(BinaryFile& file) {
  BinaryFileReadFloat(file, beta);
  BinaryFileReadBytes(file, releases.data(), releases.size());
  CheckKindRecord(file, "Beam");
  boxesBuilt = false;
}

void Beam::Write(BinaryFile& file) const {
  BinaryFileWriteFloat(file, beta);
  BinaryFileWriteBytes(file, releases.data(), releases.size());
}

void Beam::CopyFrom(const ElementData& other) {
  const Beam& source = SameKind(*this, other);
  beta = source.beta;
  releases = source.releases;
  boxesBuilt = false;
}

// The "Beams" list: 3 beta, then From and To of each release in turn.
std::string Beam::CellText(int column) const {
  // Beta is stored in degrees; the division hands the formatter radians, e.g. 30.0 gives 0.5236.
  if (column == 3) {
    std::string text = FormatAngleOrNone(beta / kDegreesPerRadian);
    TrimBlanks(text);
    return text;
  }
  // Columns 4 to 15 pair From and To for each of six releases: column 9 gives release 2, end 1,
  // and flag index 8, the To end's third.
  if (column < 4 || column > 15) return {};
  const int release = (column - 4) / 2;
  const int end = (column - 4) % 2;
  return releases[static_cast<std::size_t>(end * 6 + release)] != 0 ? "Y" : "";
}

void Beam::FillDialog(HWND dialog) {
  // A beta of 0 leaves the edit empty; otherwise the stored degrees go with the text, to be read
  // back when the field is unchanged.
  if (beta != 0.0f) {
    std::string text = FormatAngleOrNone(beta / kDegreesPerRadian);
    TrimBlanks(text);
    DialogHelper helper;
    helper.DialogBind(dialog);
    helper.DialogSetNumberText(kBetaField, text, kShownDegrees, beta);
  }
  for (int i = 0; i < kBeamReleaseCount; ++i)
    CheckDlgButton(dialog, kFirstReleaseBox + i, releases[static_cast<std::size_t>(i)] != 0 ? BST_CHECKED : BST_UNCHECKED);
}

BeamFrame BeamLocalFrame(const NodeTable& nodes, int startNode, int endNode, float betaDegrees, bool zVertical) {
  BeamFrame result;
  // Node numbers outside 1 to nodes.count give a default-constructed frame.
  if (startNode < 1 || startNode > nodes.count || endNode < 1 || endNode > nodes.count) return result;
  LocalFrame frame;
  SetAxisFromNodes(frame, nodes, startNode, endNode, zVertical);
  result = {frame.x, frame.y, frame.z};
  if (betaDegrees == 0.0f) return result;
  // This turns y and z about x by beta: at 90 degrees y becomes the old z and z becomes the old
  // -y.
  const double angle = betaDegrees / 57.29577951308232;
  const double c = std::cos(angle), s = std::sin(angle);
  const Vec3 y = result.y, z = result.z;
  for (std::size_t i = 0; i < 3; ++i) {
    result.y[i] = static_cast<float>(c * y[i] + s * z[i]);
    result.z[i] = static_cast<float>(c * z[i] - s * y[i]);
  }
  return result;
}
