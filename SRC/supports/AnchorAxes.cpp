// The pipe's local axes at an anchor's node: x along the pipe's axis as the
// legs at the node decide it (CarriedAxisAtNode: the straight run, an arc's
// tangent, the lone leg at a line's end; where the pipes meet at an angle,
// the pipe of the anchor's row), y and z by the model's local-frame rule.
#include <string>

#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "model/Nodes.h"
#include "supports/Anchor.h"

void AnchorLocalAxes(Anchor& anchor, int rowNumber) {
  const Model& model = TheModel();
  const int node = model.row(rowNumber).endNode;
  LocalFrame frame;
  if (const RunFault fault = CarriedAxisAtNode(model, node, rowNumber, frame.x); fault != RunFault::None) {
    const NodeId id = node >= 1 && node <= model.nodes.count ? model.nodes[node].id : 0;
    throw std::string("Unable to find anchor local direction at node ") + NodeNumberText(id) + RunFaultText(fault);
  }
  BuildLocalFrame(frame, model.options.ZVertical != 0);
  anchor.localAxes = {frame.x, frame.y, frame.z};
}
