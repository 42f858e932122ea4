// Seeded random networks of a 12 in header anchored at its start, with
// branches of 1/4 and 1/2 in tubes in odd directions, chains of rigid
// elements, ball and hinge joints (of 1e3 or rigid 1e12), elastic
// elements (each spring rigid, 1e7 or 1e3 on odd axes, some of a few
// inches drawn from their far end), and supports at
// odd angles (skewed restraints of 1e4 or rigid 1e12, rigid limit stops
// with no gap, which hold as the rigid spring does, anchors), loaded by
// forces, most of them at a temperature that grows pipe and rigid parts
// alike; some hold a hinge entered without stiffness (the program's own
// spring) with a pipe beyond it that only an anchor, or nothing, holds;
// in half of them the header's anchor moves in T1.
// Through the batch import and the analysis, each is held against the
// frame oracle (FrameOracle.h, the rigid parts exact constraints): a
// network whose soft spring the loads drive (the oracle's movement changes
// with the spring, cold or hot) must be refused as not positive definite
// at a node that moves; every other must be analysed, every node's
// movement within 1e-6 of the oracle's largest (and of the results file's
// rounding), cold and in the operating case, and there the end forces of
// every rigid part and joint within 1e-5 of the largest such force (and
// moment) of the oracle's, which takes them from its multipliers; and the
// support loads of each case balance the network's loads, force and
// moment, within 1e-6 of the sizes that meet in the sum (the results
// file's floats keep a few 1e-8 of each).
//
// NETWORKS_SEED and NETWORKS_RUNS choose other runs (40 from seed 1 in the
// suite's own run); a failure prints the seed and the batch rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

#include "AnalysisTesting.h"
#include "FrameOracle.h"
#include "SupportBalance.h"
#include "elements/BallJoint.h"
#include "elements/ElasticAnalysis.h"
#include "elements/ElasticElement.h"
#include "elements/ElementForces.h"
#include "elements/HingeJoint.h"
#include "files/BatchImport.h"
#include "model/Nodes.h"
#include "services/LoadCaseTypes.h"
#include "services/TempFiles.h"
#include "services/Units.h"
#include "supports/SkewedRestraint.h"

namespace {

using namespace analysis_testing;
using frame_oracle::Frame;
using frame_oracle::Held;
using frame_oracle::Vec3;

constexpr double kSteelE = 29.5e6, kNu = 0.3, kRigidK = 1.0e12;

// The network as written, and what the oracle builds from it.
struct Part {
  enum Kind { Pipe, Rigid, Ball, Hinge, Elastic } kind;
  NodeId a, b;
  double od = 0.0, wall = 0.0;
  Vec3 axis{};  // a hinge's
  std::array<double, 6> k{};  // an elastic element's, as written (1e12 rigid)
};
struct Support {
  NodeId node;
  bool anchor;
  Vec3 direction{};
  double k = 0.0;
};
struct Load {
  NodeId node;
  Vec3 force;
};
struct Network {
  std::string rows;
  std::vector<Part> parts;
  std::vector<Support> supports;
  std::vector<Load> loads;
  std::vector<NodeId> nodes;
  int temperature = 70;  // of every part, F
  Vec3 moved{};          // the header's anchor's T1 displacement, in
};

int EnvironmentNumber(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : otherwise;
}

Network RandomNetwork(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto odd = [&] {
    Vec3 d{};
    for (double& c : d) c = std::round((2.0 * unit(random) - 1.0) * 1000.0) / 1000.0;
    return d[0] == 0.0 && d[1] == 0.0 && d[2] == 0.0 ? Vec3{0.3, 0.5, 0.81} : d;
  };
  // Loads rounded as they are written, so that the oracle takes what the
  // file gives.
  const auto force = [&](double size) {
    Vec3 f{};
    for (double& c : f) c = std::round((unit(random) - 0.5) * size * 1.0e4) / 1.0e4;
    return f;
  };
  const auto stiffness = [&unit, &random] { return unit(random) < 0.5 ? std::string("1E3") : std::string("1E12"); };
  Network net;
  std::ostringstream rows;
  rows.precision(12);
  NodeId next = 10;
  // Where each node is, and the end of the run being written.
  std::map<NodeId, Vec3> where{{10, {}}};
  Vec3 end{};
  const auto step = [&](const std::string& head, const Vec3& d, double length, const std::string& tail) {
    next += 10;
    const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    rows << "T" << next << head;
    for (int i = 0; i < 3; ++i)
      if (d[static_cast<std::size_t>(i)] != 0.0) {
        rows << "," << "XYZ"[i] << length * d[static_cast<std::size_t>(i)] / n;
        end[static_cast<std::size_t>(i)] += length * d[static_cast<std::size_t>(i)] / n;
      }
    rows << tail << "\n";
    net.nodes.push_back(next);
    where[next] = end;
    return next;
  };
  const auto from = [&](NodeId at, const std::string& tail) {
    rows << "F" << at << tail << "\n";
    end = where[at];
  };
  rows << "F10,KA,MCS0,PS12,CL=L1\n";
  net.nodes.push_back(10);
  net.supports.push_back({10, true});
  std::vector<NodeId> header{10};
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int k = 0; k < 2; ++k) {
    const NodeId a = header.back();
    const NodeId b = step("", axes[pick(3)], 24.0 + 96.0 * unit(random), "");
    net.parts.push_back({Part::Pipe, a, b, 12.75, 0.375});
    header.push_back(b);
    net.loads.push_back({b, force(500.0)});
  }
  for (int branch = 1 + pick(2); branch > 0; --branch) {
    NodeId at = header[static_cast<std::size_t>(1 + pick(2))];
    const bool half = unit(random) < 0.5;
    from(at, half ? ",PSH" : ",PST");
    const Vec3 d = odd();
    for (int pieces = 1 + pick(4), k = 0; k < pieces; ++k) {
      const NodeId b = step("", d, (20.0 + 100.0 * unit(random)) / pieces, "");
      net.parts.push_back({Part::Pipe, at, b, half ? 0.5 : 0.25, half ? 0.065 : 0.035});
      at = b;
    }
    const double joint = unit(random);
    // A joint is followed by rigid pieces: one at a tube's bare end has
    // no frame to turn in.
    const bool jointed = joint < 0.5;
    if (jointed) {
      const bool ball = joint < 0.25;
      const std::string k = stiffness();
      std::ostringstream head;
      const Vec3 axis = odd();
      if (ball) head << ",JB,CRK(" << k << "," << k << ")";
      else head << ",KH,CHS=" << k << ",DV(" << axis[0] << "," << axis[1] << "," << axis[2] << ")";
      const NodeId b = step(head.str(), {0, 0, 0}, 0.0, "");
      net.parts.push_back({ball ? Part::Ball : Part::Hinge, at, b, 0.0, 0.0, axis});
      at = b;
    } else if (joint < 0.7) {
      // An elastic element on odd axes, drawn from its far end when it has
      // a length and a coin says so.
      const Vec3 x = odd(), other = std::fabs(x[0]) < 0.5 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
      const Vec3 y{x[1] * other[2] - x[2] * other[1], x[2] * other[0] - x[0] * other[2], x[0] * other[1] - x[1] * other[0]};
      Part part{Part::Elastic, at, next + 10};
      const char* rates[] = {"RIGID", "1E7", "1E3"};
      std::ostringstream springs;
      springs.precision(12);
      for (std::size_t s = 0; s < 6; ++s) {
        const int r = unit(random) < 0.5 ? 0 : 1 + pick(2);
        part.k[s] = r == 0 ? 1.0e12 : r == 1 ? 1.0e7 : 1.0e3;
        springs << (s == 0 ? "CTRAK(" : s == 3 ? "),ROTK(" : ",") << rates[r];
      }
      springs << "),LXAX(" << x[0] << "," << x[1] << "," << x[2] << "),LYAX(" << y[0] << "," << y[1] << "," << y[2] << ")";
      const double length = unit(random) < 0.3 ? 0.0 : 1.0 + 5.0 * unit(random);
      if (length > 0.0 && unit(random) < 0.5) {
        next += 10;
        const double n = std::hypot(d[0], d[1], d[2]);
        Vec3 q = where[at];
        for (std::size_t i = 0; i < 3; ++i) q[i] += length * d[i] / n;
        where[next] = q;
        net.nodes.push_back(next);
        rows << "F" << next << ",X" << q[0] << ",Y" << q[1] << ",Z" << q[2] << "\nT" << at << ",JL";
        for (std::size_t i = 0; i < 3; ++i)
          if (d[i] != 0.0) rows << "," << "XYZ"[i] << -length * d[i] / n;
        rows << "," << springs.str() << "\n";
        from(next, "");
      } else {
        step(",JL", length > 0.0 ? d : Vec3{}, length, "," + springs.str());
      }
      net.parts.push_back(part);
      at = part.b;
    }
    for (int pieces = jointed ? 1 + pick(2) : pick(3), k = 0; k < pieces; ++k) {
      const NodeId b = step(",JR", odd(), 0.5 + 5.5 * unit(random), "");
      net.parts.push_back({Part::Rigid, at, b});
      at = b;
    }
    const double end = unit(random);
    if (end < 0.3) {
      rows << "L" << at << ",KA\n";
      net.supports.push_back({at, true});
    } else if (end < 0.6) {
      const Vec3 d2 = odd();
      const bool rigid = unit(random) < 0.5;
      // A rigid stop with no gap either way holds as the rigid spring does,
      // in the state its iteration reaches.
      const bool stop = rigid && unit(random) < 0.5;
      rows << "L" << at << (stop ? ",CLS(0,0)" : rigid ? ",CK=1E12" : ",CK=1E4") << ",DV(" << d2[0] << "," << d2[1] << ","
           << d2[2] << ")\n";
      net.supports.push_back({at, false, d2, rigid ? 1.0e12 : 1.0e4});
    }
    net.loads.push_back({at, force(0.01)});
  }
  if (unit(random) < 0.4) {
    // A hinge of the program's own spring, a 6 in pipe beyond it, loaded
    // across; an anchor at its end holds it, or nothing does.
    NodeId at = header.back();
    from(at, ",PS6");
    const Vec3 axis = axes[pick(3)];
    const NodeId b = step(",KH,CHS=0", {0, 0, 0}, 0.0, ",DV(" + std::to_string(axis[0]) + "," +
                                                         std::to_string(axis[1]) + "," + std::to_string(axis[2]) + ")");
    net.parts.push_back({Part::Hinge, at, b, 0.0, 0.0, axis});
    const Vec3 along = axes[(static_cast<int>(axis[1] + 2 * axis[2]) + 1) % 3];
    const NodeId c = step("", along, 60.0, "");
    net.parts.push_back({Part::Pipe, b, c, 6.625, 0.28});
    if (unit(random) < 0.5) {
      rows << "L" << c << ",KA\n";
      net.supports.push_back({c, true});
    }
    net.loads.push_back({c, {100.0 * (1.0 - along[0]), 100.0 * (1.0 - along[1]), 100.0 * (1.0 - along[2])}});
  }
  for (const Load& load : net.loads)
    rows << "L" << load.node << ",CFOR(" << load.force[0] << "," << load.force[1] << "," << load.force[2] << ")\n";
  net.rows = rows.str();
  if (unit(random) < 0.75) net.temperature = 100 + static_cast<int>(400.0 * unit(random));
  // Half the networks' header anchor moves in T1, through the header's
  // pipe: a sound system still, whatever the rigid parts beyond.
  if (unit(random) < 0.5) {
    for (double& c : net.moved) c = std::round((2.0 * unit(random) - 1.0) * 100.0) / 1000.0;
    std::ostringstream moved;
    moved << ",DIS(" << net.moved[0] << "," << net.moved[1] << "," << net.moved[2] << ")";
    net.rows.insert(net.rows.find('\n'), moved.str());
  }
  return net;
}

constexpr double kAlpha = 6.07e-6;

// The oracle of the imported model (its nodes where the model put them),
// with the hinges entered without stiffness on `free`, `hot` F above the
// installation; `joints` gets the rigid parts and joints in the order of
// the solution's forces (null for the rigid halves of elastic elements).
Frame::Solution Oracle(const Network& net, const Model& model, double free, double hot, std::map<NodeId, int>& at,
                       std::vector<const Part*>* joints = nullptr, bool operating = false) {
  Frame frame;
  const double strain = kAlpha * hot;
  const auto point = [&model](NodeId id) {
    const NodeRecord& node = model.nodes[FindNodeIndex(model.nodes, id)];
    return Vec3{node.x, node.y, node.z};
  };
  for (const NodeId id : net.nodes) at[id] = frame.Node(point(id));
  const std::vector<Held> translations = {{{1, 0, 0}, false}, {{0, 1, 0}, false}, {{0, 0, 1}, false}};
  // A joint's own values, as the import stored them, from its row.
  const auto joint = [&model](NodeId node) -> const ElementData& {
    int found = 0;
    for (int row = 1; row <= model.rowCount; ++row) {
      const ElementType kind = model.row(row).elementType;
      if (model.row(row).node == node && (kind == ElementType::BallJoint || kind == ElementType::HingeJoint)) found = row;
    }
    return *model.row(found).element;
  };
  for (const Part& p : net.parts) {
    const int a = at[p.a], b = at[p.b];
    std::vector<Held> held = translations;
    double k = 0.0;
    Vec3 axis{};
    switch (p.kind) {
      case Part::Pipe: frame.Beam(a, b, kSteelE, kNu, p.od, p.wall, strain); continue;
      case Part::Elastic: {
        // Its springs meet at its middle, each half rigid; rigid springs held.
        int row = 1;
        while (model.row(row).elementType != ElementType::Elastic ||
               (model.row(row).node != p.b && model.row(row).node != p.a))
          ++row;
        const ElementAxes axes = ElasticElementAxes(dynamic_cast<const ElasticElement&>(*model.row(row).element));
        const Vec3 pa = point(p.a), pb = point(p.b);
        const Vec3 mid{(pa[0] + pb[0]) / 2, (pa[1] + pb[1]) / 2, (pa[2] + pb[2]) / 2};
        const int ma = frame.Node(mid), mb = frame.Node(mid);
        std::vector<Held> all = translations, springHeld;
        for (const Vec3& d : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) all.push_back({d, true});
        frame.Rigid(a, ma, all);
        frame.Rigid(b, mb, all);
        for (std::size_t s = 0; s < 6; ++s) {
          const Vector3d& v = s % 3 == 0 ? axes.x : s % 3 == 1 ? axes.y : axes.z;
          const Vec3 d{v[0], v[1], v[2]};
          if (p.k[s] >= 1.0e12) springHeld.push_back({d, s >= 3});
          else frame.Spring(mb, ma, d, s >= 3, s >= 3 ? p.k[s] * 180.0 / kPi : p.k[s]);
        }
        if (!springHeld.empty()) frame.Rigid(ma, mb, springHeld);
        // Its rigid halves are none of the parts whose forces are compared.
        if (joints != nullptr) joints->insert(joints->end(), springHeld.empty() ? 2 : 3, nullptr);
        continue;
      }
      case Part::Rigid:
        for (const Vec3& d : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) held.push_back({d, true});
        break;
      case Part::Ball: k = dynamic_cast<const BallJoint&>(joint(p.b)).bendingStiffness; break;
      case Part::Hinge: {
        const auto& hinge = dynamic_cast<const HingeJoint&>(joint(p.b));
        const double n = std::sqrt(p.axis[0] * p.axis[0] + p.axis[1] * p.axis[1] + p.axis[2] * p.axis[2]);
        const Vec3 x{p.axis[0] / n, p.axis[1] / n, p.axis[2] / n};
        const Vec3 other = std::fabs(x[0]) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        Vec3 y{x[1] * other[2] - x[2] * other[1], x[2] * other[0] - x[0] * other[2], x[0] * other[1] - x[1] * other[0]};
        const Vec3 z{x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
        held.push_back({y, true});
        held.push_back({z, true});
        k = hinge.stiffness == 0.0f ? free : hinge.stiffness;
        axis = x;
        break;
      }
    }
    const Vec3 from = point(p.a), to = point(p.b);
    const double length = std::hypot(to[0] - from[0], to[1] - from[1], to[2] - from[2]);
    frame.Rigid(a, b, held, p.kind == Part::Rigid ? strain * length : 0.0, k, axis);
    if (joints != nullptr) joints->push_back(&p);
  }
  for (const Support& s : net.supports) {
    for (const Vec3& d : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
      if (!s.anchor) continue;
      frame.Spring(at[s.node], 0, d, false, kRigidK);
      frame.Spring(at[s.node], 0, d, true, kRigidK);
    }
    if (!s.anchor) frame.Spring(at[s.node], 0, s.direction, false, s.k);
  }
  for (const Load& load : net.loads)
    for (int i = 0; i < 3; ++i) frame.Force(at[load.node], i, load.force[static_cast<std::size_t>(i)]);
  // The anchor's movement in the operating case, by its springs.
  for (int i = 0; operating && i < 3; ++i) frame.Force(at[10], i, kRigidK * net.moved[static_cast<std::size_t>(i)]);
  return frame.SolveAll();
}

// Whether the soft springs hold what the loads drive: the movement follows
// the spring. The largest movement in `largest` (translations, turns).
bool Driven(const std::vector<std::array<double, 6>>& u, const std::vector<std::array<double, 6>>& halved,
            std::array<double, 2>& largest) {
  double change = 0.0;
  for (const auto& node : u)
    for (int i = 0; i < 6; ++i) largest[static_cast<std::size_t>(i / 3)] = std::max(largest[static_cast<std::size_t>(i / 3)], std::fabs(node[static_cast<std::size_t>(i)]));
  for (std::size_t n = 0; n < u.size(); ++n)
    for (int i = 0; i < 3; ++i) change = std::max(change, std::fabs(u[n][static_cast<std::size_t>(i)] - halved[n][static_cast<std::size_t>(i)]));
  return change > 1.0e-3 * largest[0];
}

// What the nodes of a rigid part or joint exert on it in the results, by
// its ends a and b, global (force, moment about the end), as the oracle
// gives it.
std::array<double, 12> ExertedOn(const Model& model, const RunResults& run, const CaseBlock& block, const Part& p) {
  const int a = FindNodeIndex(model.nodes, p.a), b = FindNodeIndex(model.nodes, p.b);
  for (int e = 1; e <= run.contents.elementCount; ++e) {
    const AnalysisElement& element = run.contents.elements[static_cast<std::size_t>(e)];
    if (!((element.node1 == a && element.node2 == b) || (element.node1 == b && element.node2 == a))) continue;
    const ElementEndFrames frames =
        ComputeElementEndFrames(model, static_cast<ElementType>(element.kind), element.row, element.node1, element.node2);
    const std::array<float, 12>& record = block.forces[static_cast<std::size_t>(e)];
    std::array<double, 12> global{};
    // End 1 holds the negative of what its node exerts.
    for (std::size_t at = 0; at < 12; ++at) {
      const ElementAxes& axes = at < 6 ? frames.end1 : frames.end2;
      const float* v = record.data() + at / 3 * 3;
      const std::size_t i = at % 3, to = ((at < 6) == (element.node1 == a) ? 0 : 6) + at % 6;
      global[to] = (at < 6 ? -1.0 : 1.0) * (axes.x[i] * v[0] + axes.y[i] * v[1] + axes.z[i] * v[2]);
    }
    return global;
  }
  throw std::string("no element ") + std::to_string(p.a) + "-" + std::to_string(p.b);
}

TEST(ConstrainedNetworks, HeldNetworksAgreeWithTheOracleAndDrivenOnesAreRefused) {
  const int first = EnvironmentNumber("NETWORKS_SEED", 1), runs = EnvironmentNumber("NETWORKS_RUNS", 40);
  const std::string path = TempFolder() + "/constrained-networks.mod";
  int refused = 0;
  for (int seed = first; seed < first + runs; ++seed) {
    const Network net = RandomNetwork(static_cast<unsigned>(seed));
    SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + net.rows);
    std::istringstream input(
        "Network\nOPTIONS\nIN,B311\nMATERIAL\nCS0,0,0.3,1.0,1.0,CS,Carbon steel\nCS0,70,29.5E6,6.07E-6,17100,35000\n"
        "CS0,900,29.5E6,6.07E-6,17100,35000\nPIPE\nS6,6.625,0.28,0,0\nS12,12.75,0.375,0,0\nST,0.25,0.035,0,0\n"
        "SH,0.5,0.065,0,0\nLOADS\nL1," + std::to_string(net.temperature) + ",0,0\nLAYOUT\n" + net.rows);
    Model& model = TheModel();
    std::vector<std::string> log;
    try {
      ReadModelBatchFile(input, model, log);
    } catch (const std::string& message) {
      FAIL() << message;
    }
    g_UnitsSettings = UnitsSettings{};
    model.path = path;
    std::map<NodeId, int> at;
    const double hot = net.temperature - 70.0;
    std::vector<const Part*> joints;
    const auto coldAll = Oracle(net, model, 1.0, 0.0, at);
    const auto& u = coldAll.u;
    const auto warm = Oracle(net, model, 1.0, hot, at, &joints, true);
    std::array<double, 2> largest{}, warmLargest{};
    const bool driven = Driven(u, Oracle(net, model, 0.5, 0.0, at).u, largest);
    const bool warmDriven = Driven(warm.u, Oracle(net, model, 0.5, hot, at, nullptr, true).u, warmLargest);
    RunResults run;
    std::string refusal;
    try {
      run = AnalyseAndRead(model);
    } catch (const std::string& message) {
      refusal = message;
    }
    if (driven || warmDriven) {
      ++refused;
      ASSERT_TRUE(refusal.starts_with("Stiffness matrix is not positive definite\nAt node ")) << refusal;
      const NodeId named = std::stoi(refusal.substr(refusal.find("node ") + 5));
      ASSERT_TRUE(at.contains(named)) << refusal;
      double moved = 0.0;
      for (const bool warmly : {false, true}) {
        const auto& a = (warmly ? warm.u : u)[static_cast<std::size_t>(at[named])];
        const auto b = Oracle(net, model, 0.5, warmly ? hot : 0.0, at, nullptr, warmly).u[static_cast<std::size_t>(at[named])];
        for (int i = 0; i < 6; ++i) moved = std::max(moved, std::fabs(a[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)]));
      }
      EXPECT_GT(moved, 1.0e-6) << refusal << " names a node the mechanism leaves still";
    } else {
      ASSERT_EQ(refusal, "");
      EXPECT_EQ(UnbalancedWarning(), "");
      for (const bool warmly : {false, true}) {
        SCOPED_TRACE(warmly ? "operating" : "cold");
        const CaseBlock* block = &run.cases.at(0);
        for (std::size_t k = 1; warmly && k < run.contents.cases.size(); ++k)
          if (run.contents.cases[k].type == kCaseIdOperating) block = &run.cases.at(k - 1);
        const auto& oracle = warmly ? warm.u : u;
        const std::array<double, 2>& scale = warmly ? warmLargest : largest;
        LoadSum applied;
        for (const Load& l : net.loads)
          applied.Add(NodePoint(model, FindNodeIndex(model.nodes, l.node)), {l.force[0], l.force[1], l.force[2], 0, 0, 0});
        EXPECT_TRUE(Balances(ReportedSupportLoads(model, run, *block), applied, 1.0e-6));
        for (const auto& [id, index] : at) {
          const auto& got = block->nodes.at(static_cast<std::size_t>(FindNodeIndex(model.nodes, id)));
          for (int i = 0; i < 6; ++i)
            ASSERT_NEAR(got[static_cast<std::size_t>(i)], oracle[static_cast<std::size_t>(index)][static_cast<std::size_t>(i)],
                        1.0e-6 * scale[static_cast<std::size_t>(i / 3)] + 1.5e-6)
                << "node " << id << ", direction " << i;
        }
        // A small tube's tip carries a hundred-thousandth of what the
        // header does: each part within 1e-5 of the largest part's force (or
        // moment), and within 1e-7 of the network's loads (and 5e-5 of
        // them as moments, across its 500 in).
        const auto& expected = (warmly ? warm : coldAll).held;
        double force = 0.0, moment = 0.0, load = 0.0;
        for (const std::array<double, 12>& ends : expected)
          for (const std::size_t end : {0u, 6u}) {
            force = std::max(force, std::hypot(ends[end], ends[end + 1], ends[end + 2]));
            moment = std::max(moment, std::hypot(ends[end + 3], ends[end + 4], ends[end + 5]));
          }
        for (const Load& l : net.loads) load = std::max(load, std::hypot(l.force[0], l.force[1], l.force[2]));
        load = std::max(load, force);
        for (std::size_t j = 0; j < joints.size(); ++j) {
          if (joints[j] == nullptr) continue;
          const std::array<double, 12> got = ExertedOn(model, run, *block, *joints[j]);
          for (std::size_t i = 0; i < 12; ++i)
            EXPECT_NEAR(got[i], expected[j][i], i % 6 < 3 ? 1.0e-5 * force + 1.0e-7 * load : 1.0e-5 * moment + 5.0e-5 * load)
                << "the part from " << joints[j]->a << " to " << joints[j]->b << ", end " << (i < 6 ? "a" : "b")
                << ", component " << i % 6;
        }
      }
    }
    std::filesystem::remove(ResultsPathOf(path));
    InitEmptyModel(model, AnalysisOptions());
  }
  // Both kinds of network were met (in a run long enough to meet them).
  if (runs >= 20) {
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, runs);
  }
}

}  // namespace
