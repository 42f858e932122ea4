// What the geometry says of the pipe at a node: every element end there is
// a leg, taken along the element's tangent at the node (a bend's arc along
// its tangent, not its chord), and the legs decide the run through the
// node, its branches and the pipe's axis there. Every rule that needs a
// role or an axis at a node asks here (tees for their SIFs, flexibilities
// and Class 2/3 stresses; guides, anchors in pipe axes, spiders, ball
// joints, nozzles and hanger results for their axes), so that one physical
// system gives one answer whatever the order of its rows, the sense they
// were drawn in or the node that made the point.
//
// The legs are the elements the rows make, as the analysis makes them
// (RowElementSegments); nodes that the analysis merges (an element shorter
// than 0.01 inch) or joins through a joint of no length (hinge, ball joint,
// elastic element) count as one point. Legs of the pipe are those of
// pipes, bends, miters, valves, reducers, bellows, slip joints, cut and
// jacketed pipes; rigid elements, beams, joints, elastic elements and tie
// rods are not (a dummy leg or a beam post is no leg of a tee).
//
// The run: the one straight pair of pipe legs (within 0.05 pi of opposite
// directions); where two straight pairs cross, the pair of the widest pipe.
// Without a straight pair of pipe legs, a rigid or elastic element
// straight on from a pipe leg carries the run on (a flanged valve or a
// coupling in a header at its tee); it is never a branch, and a tie rod
// carries nothing on. A lone leg (the end of a line) is the run by itself.
// What the geometry does not decide — legs at an angle with no straight
// pair, two equal runs crossing — is a fault that the callers refuse in the
// analysis, naming the node and the item; nothing is picked by row order.
// An item that sits on the pipe (a support) asks for the pipe its row
// carries where the legs make no run (CarrierLeg).
#pragma once

#include <array>
#include <string>
#include <vector>

struct Model;

using LegVector = std::array<double, 3>;

struct NodeLeg {
  int row = 0;
  int kind = 0;       // as AnalysisElement::kind: 3 pipe, 4 bend arc, 5 miter ...
  int at = 0;         // the node index of the end (the node asked, or one merged with it)
  int other = 0;      // the element's other node index
  bool startsHere = false;  // the row runs from `at` to `other`
  bool pipe = false;        // a leg of the pipe (not rigid, beam, joint, elastic, tie rod)
  float outsideDiameter = 0.0f;  // the element's section; 0 when it has none
  LegVector away{};   // unit tangent at the node, pointing into the element
  // The unit tangent at the node in the sense the row was drawn.
  LegVector Drawn() const { return startsHere ? away : LegVector{-away[0], -away[1], -away[2]}; }
};

// Every leg at the node index, in row order.
std::vector<NodeLeg> LegsAtNode(const Model& model, int node);

enum class RunFault {
  None,
  NoLeg,           // no element ends at the node
  NoStraightRun,   // two or more legs, no straight pair among them
  TwoRuns,         // straight pairs crossing, none of a wider pipe
  NoSingleLeg,     // a nozzle's node: several pipes leave it, none singled out
};

struct NodeRun {
  RunFault fault = RunFault::NoLeg;
  int run1 = -1, run2 = -1;   // indexes into the legs; run2 -1 for a lone leg
  std::vector<int> branches;  // the other legs of the pipe
  // Along the run, in the sense the run's rows were drawn (the leg of the
  // row that made the node, else of the first row): a straight run has no
  // sense of its own.
  LegVector axis{1.0, 0.0, 0.0};
};

// The run among the legs. With `pipeOnly` only legs of the pipe count (a
// tee's roles); otherwise, where no leg of the pipe reaches the node, the
// other legs decide the axis (a support on a rigid element).
NodeRun FindNodeRun(const Model& model, int node, const std::vector<NodeLeg>& legs, bool pipeOnly);
// LegsAtNode and FindNodeRun for an axis.
NodeRun PipeRunAtNode(const Model& model, int node);

// Where the legs at a node make no run, the leg of the pipe an item of
// `row` sits on (an index into `legs`): the row's own element there; on a
// Location row, or a row whose element is no leg of the pipe, the row that
// made the node's; a From row's, the line it starts (the next element
// row). Where none is, and the row's node is one side of a joint of no
// length, the one leg on that side. -1 where nothing decides.
int CarrierLeg(const Model& model, int row, int node, const std::vector<NodeLeg>& legs);

// A nozzle's axis at its node: out of the vessel along the pipe that
// leaves it, whichever way its row was drawn — the only leg of the pipe
// there, or among several the only one of the nozzle's outside diameter
// (0.1 % of play); an arc's tangent where the pipe leaves by a bend.
RunFault NozzleAxisAtNode(const Model& model, int node, float nozzleOd, LegVector& axis);

// Why the geometry gives no direction, to follow "at node 20": ": the pipes
// there meet at an angle, with no straight run through the node" and the
// like; empty for RunFault::None and for RunFault::NoLeg (nothing reaches
// the node: the message needs no reason).
std::string RunFaultText(RunFault fault);

