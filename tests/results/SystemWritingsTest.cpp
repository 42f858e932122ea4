// One physical system gives one result however it is written. Seeded random
// systems that look like plant piping (a header with tees of the code's
// kinds, bends, some right beside a tee, branches of other sizes behind
// reducers, valves between flanges (or between rigid pieces), an elastic
// element whose springs are rigid, stiff or soft by direction, a bellows or
// a ball joint, a rigid dummy leg, a rigid piece at a nozzle, a beam post,
// nozzles on a cylindrical vessel, a tank or a sphere, anchors (one moving),
// restraints, skewed restraints, designed, rod and constant hangers, guides
// (gapped on risers, some with friction, some of which lean a little, nearly
// to a slope, or stand on one), limit stops, snubbers and a generic support,
// a force and a mass, user SIFs (also at a tee without a Branch SIF), three
// thermal states of two pipe loads and a flat response spectrum whose modes
// are summed by any of the four rules, with or without the missing mass
// (and, under Class 2, sometimes a static seismic case with the header's
// anchor moving in it, its accelerations turned with a writing whose axes
// are the system's); turns without a bend with a guide on the pipe of one
// side, on that pipe's row or a From row that starts it in every writing; a
// header that narrows to its nozzle through a reducer whose row names either
// size, a drain beside it) under B31.1, B31.3 with and without B31J, ASME
// Class 2, EN 13480 or a pipeline code, are each written as batch files in
// equivalent ways: runs and Location rows in another order, items on
// Location rows, every run drawn from its far end, nodes renumbered, turned
// about the vertical by 90 degrees and by an odd angle, mirrored, with Z
// vertical, in SI units, a straight pipe split at a new empty node (for the
// statics), and all at once. Each writing is imported, analysed and its
// results opened through the program; then compared with the plain writing
// value by value, turned back into the system's own frame: displacements and
// rotations, support loads, the invariants of the element end forces (axial
// force, shear, torsion, bending), every code compliance value and branch
// connection stress (a nonlinear system's static seismic case only where the
// writing's axes are the system's), the hanger designs, the frequencies and
// the response spectrum's envelopes by what no turn changes (summed by their
// squares: other sums of components in the global axes follow them), each
// within 1e-4 of the largest of its kind in its case (displacements within
// the file's own 1e-6). A writing that differs is cut down to the fewest
// ways that still differ, and printed with the seed, the system and both
// batch files. In every writing the support loads of each static case
// balance what the case puts on the system, the weight and the force
// (analysis/SupportBalance.h).
//
// A movement may be bound by no more than the float coordinates fix: a
// guide's direction comes from the coordinates of its pipe, known to two of
// a float's last bits of the largest coordinate (the lean), so its load
// leaks across its direction by itself times the lean over its pipe's
// length (over the run that orients it, for a leaning riser, whose lean's
// direction fixes its axes); a guide that holds a run's growth with 150
// kip and more moves the pipe across its clearance by several 1e-4 in so
// (seeds 19570123, the riser leaning 5.7 degrees, and 18180124, a hanger
// beside a round clearance: the same differences with the iteration's
// tolerance at 1e-6, and a turn of 1e-7 rad, which moves nothing but the
// coordinates' last bits, gives them as well). Each movement is therefore
// also held to what that leak, from both writings, moves it: twice the
// load of the guide that carries most times its lean, times what a pound
// across it moves the movement, found by the plain system analysed once
// more with a pound on the guide's node along each axis.
//
// WRITINGS_RANDOM_SEED and WRITINGS_RANDOM_SYSTEMS (three in the suite's own
// run) choose another run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/AnalysisDriver.h"
#include "analysis/CaseCombination.h"
#include "analysis/ResponseSpectrum.h"
#include "analysis/SupportBalance.h"
#include "codes/CodeStressDriver.h"
#include "elements/ConcentratedMass.h"
#include "files/BatchImport.h"
#include "files/ModelFile.h"
#include "model/MakeModel.h"
#include "model/ModelBuilder.h"
#include "model/ModelLoadCases.h"
#include "records/Spectrum.h"
#include "records/StaticSeismic.h"
#include "results/CodeStressResults.h"
#include "results/CodeResultsTesting.h"
#include "results/TimeHistoryTesting.h"
#include "resultsfile/ResultCases.h"
#include "services/Units.h"
#include "supports/Anchor.h"
#include "supports/DisplacementSets.h"
#include "supports/GenericSupport.h"
#include "supports/Guide.h"
#include "supports/Nozzle.h"
#include "supports/NozzleStiffness.h"
#include "supports/Restraint.h"

namespace {

using analysis_testing::V3;

int EnvironmentNumber(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : otherwise;
}

// --- The system, as drawn: Y up, inches and English units -------------------

enum class Piece { kPipe, kReducer, kValve, kBellows, kBallJoint, kRigid, kBeam, kElastic };

struct Section {
  const char* name;
  double od, wall;
};
constexpr Section kSections[] = {{"S8", 8.625, 0.322}, {"S6", 6.625, 0.28}, {"S4", 4.5, 0.237}};

struct Element {
  Piece piece = Piece::kPipe;
  int section = 0;    // at the element's first node (a reducer's wide end)
  int toSection = 0;  // a reducer's narrow end
  int load = 0;       // 0 LA, 1 LB
  // An elastic element's springs (lb/in, in-lb/deg; 0 rigid) along and
  // about its axes: x along it, y across it.
  std::array<double, 6> springs{};
  V3 x{}, y{};
  bool namesNarrow = false;  // a reducer's row names its narrow end's section
};

enum class Kind {
  kAnchor, kRestraint, kSkewed, kHanger, kRodHanger, kConstant, kGuide, kLimitStop, kSnubber,
  kNozzle297, kNozzle650, kFlange, kTee, kWeld, kForce, kMass, kUserSif
};

struct Item {
  int node = 0;
  Kind kind = Kind::kAnchor;
  V3 dir{};              // DV, FOR or an anchor's displacement
  double a = 0, b = 0;   // gap and friction, limits, nozzle sizes, weight, in- and out-of-plane SIFs
  int type = 0;          // the tee's batch code
  int pipeFrom = 0;      // at a corner: the other end of the pipe it sits on, whose row carries it
};

struct System {
  std::string code;  // the OPTIONS keyword
  bool b31j = false;
  std::map<int, V3> nodes;
  std::vector<std::vector<int>> runs;  // node ids along each run, the header first
  std::map<std::pair<int, int>, Element> elements;  // by (from, to) along its run
  std::map<int, double> bends;                      // corner node: radius
  std::set<int> corners;                            // turns without a bend
  std::vector<Item> items;
  // What a batch file does not write, set on the imported model: the
  // header's nozzle on a spherical vessel, and a generic support's matrix
  // (lb/in, in-lb/rad, system axes) at a node.
  bool sphere = false;
  int generic = 0;
  // A flat response spectrum, alike in the horizontal directions, half of
  // it upwards, its modes summed by one of the four rules, with or
  // without the missing mass; under the codes with seismic anchor
  // movements, sometimes a static seismic case as well (the same
  // accelerations, by the root of the squares), the header's anchor moving
  // in it.
  bool missingMass = false;
  int modeSum = kSumSrss;
  bool seismic = false;
};

// The generic support's matrix: springs of every stiffness on the
// diagonal, a coupling between translations and between a translation and
// a turn, positive definite.
std::array<std::array<double, 6>, 6> GenericMatrix() {
  std::array<std::array<double, 6>, 6> K{};
  const double diagonal[6] = {2.0e4, 5.0e4, 3.0e4, 2.0e6, 1.0e6, 4.0e6};
  for (std::size_t i = 0; i < 6; ++i) K[i][i] = diagonal[i];
  K[0][2] = K[2][0] = 1.0e4;
  K[1][3] = K[3][1] = 5.0e4;
  return K;
}

V3 Add(const V3& a, const V3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
V3 Scale(const V3& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
V3 Minus(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Norm(const V3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
V3 Unit(const V3& a) { return Scale(a, 1.0 / Norm(a)); }

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : rng_(seed) {}

  System Make() {
    static const std::pair<const char*, bool> kCodes[] = {{"B311", false}, {"B313", false}, {"B313", true},
                                                          {"ASME-2015", false}, {"EUROPEAN", false}, {"Z662", false},
                                                          {"B314", false}};
    const auto& [code, b31j] = kCodes[Pick(7)];
    s_.code = code;
    s_.b31j = b31j;
    MakeHeader();
    const std::vector<int> header = s_.runs[0];
    std::vector<int> plain;  // straight interior nodes of the header between pipes
    for (std::size_t i = 1; i + 1 < header.size(); ++i)
      if (OnStraight(header[i]) && s_.elements.at({header[i - 1], header[i]}).piece == Piece::kPipe &&
          s_.elements.at({header[i], header[i + 1]}).piece == Piece::kPipe)
        plain.push_back(header[i]);
    std::shuffle(plain.begin(), plain.end(), rng_);
    std::size_t next = 0;
    std::vector<int> tees;
    for (int t = 1 + Pick(2); t > 0 && next < plain.size(); --t) {
      tees.push_back(plain[next]);
      MakeBranch(plain[next++]);
    }
    // A dummy leg or a post sometimes stands at a tee, which then has four
    // legs; a guide sometimes holds a tee.
    const auto where = [&]() {
      if (!tees.empty() && Chance(0.5) && !Down(tees.front())) return tees.front();
      return next < plain.size() ? plain[next++] : 0;
    };
    if (Chance(0.7)) MakeDummyLeg(where());
    if (Chance(0.7)) MakePost(where());
    PlaceSupports();
    if (!tees.empty() && Chance(0.3) && s_.runs.size() == 1 + tees.size() &&
        Horizontal(tees.back(), NeighbourOnHeader(tees.back())))
      s_.items.push_back({tees.back(), Kind::kGuide});
    if (!drain_.empty()) s_.runs.push_back(drain_);
    // Rigid pieces that carry the line's thermal force: sometimes on both
    // sides of the valve, sometimes at the vessel's nozzle.
    for (std::size_t i = 1; i < header.size(); ++i)
      if (s_.elements.at({header[i - 1], header[i]}).piece == Piece::kValve) {
        if (Chance(0.5)) {
          MakeRigid(i - 1);
          MakeRigid(i + 1);
        }
        break;
      }
    if (Chance(0.4)) MakeRigid(header.size() - 1);
    return s_;
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
  int NewNode(const V3& at) {
    const int id = 10 * (static_cast<int>(s_.nodes.size()) + 1);
    s_.nodes[id] = at;
    return id;
  }
  static V3 Axis(int k) {
    V3 v{};
    v[static_cast<std::size_t>(k / 2)] = k % 2 == 0 ? 1.0 : -1.0;
    return v;
  }
  V3 Dir(int a, int b) const { return Unit(Minus(s_.nodes.at(b), s_.nodes.at(a))); }
  bool Horizontal(int a, int b) const { return std::fabs(Dir(a, b)[1]) < 0.5; }
  // Neither a bend's corner nor a turn without one.
  bool OnStraight(int node) const { return s_.bends.count(node) == 0 && s_.corners.count(node) == 0; }

  // A run of legs from `start`: along `first`, then turning at bends of
  // `radius`; each leg split into pieces.
  std::vector<int> Legs(int start, V3 direction, int legs, double radius, int section, int load) {
    std::vector<int> run{start};
    bool tangent = false, leaning = false;  // the last piece just the bend's tangent; the leg leans
    for (int leg = 0; leg < legs; ++leg) {
      if (leg > 0) {
        std::vector<V3> turns;
        for (int k = 0; k < 6; ++k) {
          const V3 d = Axis(k);
          const double below = s_.nodes.at(run.back())[1] + 240.0 * d[1];
          if (std::fabs(d[0] * direction[0] + d[1] * direction[1] + d[2] * direction[2]) < 0.5 && below > 40.0)
            turns.push_back(d);
        }
        direction = turns[static_cast<std::size_t>(Pick(static_cast<int>(turns.size())))];
        // A riser sometimes leans: by its drawing's noise, a little, or
        // on a slope (not beside a tangent piece: the bend's angle is no
        // longer square).
        static const double kLeans[] = {0.0004, 0.001, 0.01, 0.03, 0.06, 0.085, 0.1};
        leaning = direction[1] != 0.0 && !tangent && Chance(0.5);
        if (leaning) {
          const double lean = kLeans[Pick(7)], towards = 0.7 * Pick(9);
          direction = {std::sin(lean) * std::cos(towards), direction[1] * std::cos(lean), std::sin(lean) * std::sin(towards)};
        }
        // Sometimes the pipes meet at the turn without a bend.
        if (Chance(0.2)) s_.corners.insert(run.back());
        else s_.bends[run.back()] = radius;
      }
      const int pieces = 1 + Pick(3);
      for (int p = 0; p < pieces; ++p) {
        // A piece right beside a bend is sometimes just its tangent, so
        // that the arc starts at the node before it.
        double length = 12.0 * (3 + Pick(8));
        tangent = !leaning && leg + 1 < legs && p + 1 == pieces && pieces > 1 && Chance(0.3);
        if (tangent) length = radius;
        const int node = NewNode(Add(s_.nodes.at(run.back()), Scale(direction, length)));
        s_.elements[{run.back(), node}] = {Piece::kPipe, section, section, load};
        run.push_back(node);
      }
    }
    return run;
  }

  void MakeHeader() {
    const int start = NewNode({0.0, 150.0, 0.0});
    s_.runs.push_back(Legs(start, {1, 0, 0}, 3 + Pick(2), 12.0, 0, 0));
    s_.items.push_back({start, Kind::kAnchor, Chance(0.5) ? V3{0.05, 0.0, -0.1} : V3{}});
    const std::vector<int>& header = s_.runs[0];
    const int end = header.back(), before = header[header.size() - 2];
    // The header ends at a nozzle of a cylindrical vessel whose axis lies
    // across the pipe.
    const V3 along = Dir(before, end);
    const V3 vessel = std::fabs(along[1]) > 0.5 ? V3{1, 0, 0} : V3{0, 1, 0};
    // Sometimes it narrows to a 6 in nozzle through a reducer whose row
    // names either size, with a drain of 4 in across the line from the
    // nozzle's node.
    double nozzleOd = kSections[0].od;
    if (header.size() > 2 && OnStraight(before) && Chance(0.5)) {
      Element& reducer = s_.elements.at({before, end});
      reducer.piece = Piece::kReducer;
      reducer.toSection = 1;
      reducer.namesNarrow = Chance(0.5);
      nozzleOd = kSections[1].od;
      const V3 across = std::fabs(along[1]) > 0.5 ? V3{0, 0, 1} : V3{0, -1, 0};
      const int drain = NewNode(Add(s_.nodes.at(end), Scale(across, 12.0)));
      drain_ = {end, drain};
      s_.elements[{end, drain}] = {Piece::kPipe, 2, 2, 0};
    }
    s_.items.push_back({end, Kind::kNozzle297, vessel, nozzleOd, 0.5});
    s_.sphere = Chance(0.4);
    // A valve between flanges and a joint in the header's straight pieces.
    std::vector<std::size_t> straight;  // pieces between straight interior nodes
    for (std::size_t i = 2; i + 1 < header.size(); ++i)
      if (OnStraight(header[i]) && OnStraight(header[i - 1])) straight.push_back(i);
    std::shuffle(straight.begin(), straight.end(), rng_);
    if (!straight.empty()) {
      const int a = header[straight.back() - 1], b = header[straight.back()];
      straight.pop_back();
      s_.elements[{a, b}].piece = Piece::kValve;
      s_.items.push_back({a, Kind::kFlange});
      s_.items.push_back({b, Kind::kFlange});
    }
    // An elastic element in a straight piece, each spring rigid, stiff or
    // soft.
    if (straight.size() > 1 && Chance(0.6)) {
      const int a = header[straight.back() - 1], b = header[straight.back()];
      straight.pop_back();
      Element& e = s_.elements[{a, b}];
      e.piece = Piece::kElastic;
      static const double kRates[2][3] = {{0.0, 2.0e7, 5.0e4}, {0.0, 1.0e7, 1.0e5}};
      for (std::size_t k = 0; k < 6; ++k) e.springs[k] = kRates[k / 3][Pick(3)];
      e.x = Dir(a, b);
      e.y = std::fabs(e.x[1]) < 0.5 ? V3{0, 1, 0} : V3{1, 0, 0};
    }
    if (straight.empty()) return;
    const std::size_t at = straight.back();
    if (Chance(0.5)) {
      s_.elements[{header[at - 1], header[at]}].piece = Piece::kBellows;
      return;
    }
    // A ball joint: no length, between the node and a twin of it.
    const int node = header[at], next = header[at + 1];
    const int twin = NewNode(s_.nodes.at(node));
    s_.elements[{twin, next}] = s_.elements.at({node, next});
    s_.elements.erase({node, next});
    s_.elements[{node, twin}] = {Piece::kBallJoint, 0, 0, 0};
    s_.runs[0].insert(s_.runs[0].begin() + static_cast<long>(at) + 1, twin);
  }

  void MakeBranch(int tee) {
    const std::vector<int>& header = s_.runs[0];
    const std::size_t at = static_cast<std::size_t>(std::find(header.begin(), header.end(), tee) - header.begin());
    const V3 along = Dir(header[at - 1], tee);
    std::vector<V3> across;
    for (int k = 0; k < 6; ++k) {
      const V3 d = Axis(k);
      if (std::fabs(d[0] * along[0] + d[1] * along[1] + d[2] * along[2]) < 0.5 &&
          s_.nodes.at(tee)[1] + 300.0 * d[1] > 40.0)
        across.push_back(d);
    }
    const V3 direction = across[static_cast<std::size_t>(Pick(static_cast<int>(across.size())))];
    const int section = Pick(3);
    static const double kRadius[] = {12.0, 9.0, 6.0};
    std::vector<int> run = Legs(tee, direction, 1 + Pick(2), kRadius[section], section, 1);
    // An equal tee's branch narrows behind a reducer.
    if (section == 0 && run.size() > 2 && s_.bends.count(run[1]) == 0) {
      s_.elements[{run[0], run[1]}].piece = Piece::kReducer;
      s_.elements[{run[0], run[1]}].toSection = 1;
      for (std::size_t i = 2; i < run.size(); ++i)
        s_.elements[{run[i - 1], run[i]}].section = s_.elements[{run[i - 1], run[i]}].toSection = 1;
      for (std::size_t i = 1; i < run.size(); ++i)
        if (s_.bends.count(run[i]) != 0) s_.bends[run[i]] = 9.0;
    }
    s_.runs.push_back(run);
    // A tee without a Branch SIF sometimes, a user SIF's factors in its
    // plane.
    if (Chance(0.2))
      s_.items.push_back({tee, Kind::kUserSif, {}, 1.4, 1.9});
    else
      s_.items.push_back({tee, Kind::kTee, {}, kSections[section].od, 0, TeeType()});
    const int end = run.back(), before = run[run.size() - 2];
    const double od = kSections[s_.elements[{before, end}].section].od;
    if (Horizontal(before, end) && Chance(0.4))
      s_.items.push_back({end, Kind::kNozzle650, {0, 1, 0}, od, 0.375});
    else if (Horizontal(before, end) && Chance(0.3))
      s_.items.push_back({end, Kind::kHanger});
    else
      s_.items.push_back({end, Kind::kAnchor});
  }

  // The branch connection kinds the code offers that a batch file writes.
  int TeeType() {
    std::vector<int> types{1, 3};
    if (s_.b31j || s_.code == "B313" || s_.code == "EUROPEAN") types = {1, 3, 4, 5, 6};
    if (s_.code == "B311") types = {1, 3, 4, 5, 6, 9};
    if (s_.code == "ASME-2015") types = {1, 3, 9};
    return types[static_cast<std::size_t>(Pick(static_cast<int>(types.size())))];
  }

  // Whether a run leaves the node downwards.
  bool Down(int node) const {
    for (const std::vector<int>& run : s_.runs)
      if (run.front() == node && Dir(run[0], run[1])[1] < -0.5) return true;
    return false;
  }

  void MakeDummyLeg(int node) {
    if (node == 0 || Down(node) || !Horizontal(node, NeighbourOnHeader(node))) return;
    const int foot = NewNode(Add(s_.nodes.at(node), {0.0, -24.0, 0.0}));
    s_.runs.push_back({node, foot});
    s_.elements[{node, foot}] = {Piece::kRigid, 0, 0, 0};
    s_.items.push_back({foot, Kind::kRestraint});
  }

  void MakePost(int node) {
    if (node == 0 || Down(node) || !Horizontal(node, NeighbourOnHeader(node))) return;
    const int foot = NewNode({s_.nodes.at(node)[0], 0.0, s_.nodes.at(node)[2]});
    s_.runs.push_back({node, foot});
    s_.elements[{node, foot}] = {Piece::kBeam, 0, 0, 0};
    s_.items.push_back({foot, Kind::kAnchor});
  }

  // The header's piece ending at header[i] made rigid, where it is pipe
  // between nodes that are no bend's corner, no branch's start and no tee.
  void MakeRigid(std::size_t i) {
    const std::vector<int>& header = s_.runs[0];
    if (i < 1 || i >= header.size()) return;
    const int a = header[i - 1], b = header[i];
    Element& piece = s_.elements.at({a, b});
    const auto plain = [this](int node) {
      if (!OnStraight(node)) return false;
      for (std::size_t r = 1; r < s_.runs.size(); ++r)
        if (s_.runs[r].front() == node) return false;
      for (const Item& item : s_.items)
        if (item.node == node && item.kind == Kind::kTee) return false;
      return true;
    };
    if (piece.piece == Piece::kPipe && plain(a) && plain(b)) piece.piece = Piece::kRigid;
  }

  int NeighbourOnHeader(int node) const {
    const std::vector<int>& header = s_.runs[0];
    return *(std::find(header.begin(), header.end(), node) - 1);
  }

  // Supports on the nodes no item holds yet: on horizontal pipe the vertical
  // kinds and the kinds across or along it, on a riser a guide, often with
  // a gap; then a force, a mass and a weld anywhere.
  void PlaceSupports() {
    // Not where a branch, a dummy leg or a post leaves the header.
    std::set<int> taken;
    for (const Item& item : s_.items) taken.insert(item.node);
    for (const std::vector<int>& run : s_.runs) taken.insert(run.front());
    std::vector<std::pair<int, int>> free;  // node, the node before it on its run
    for (const std::vector<int>& run : s_.runs)
      for (std::size_t i = 1; i + 1 < run.size(); ++i)
        if (taken.count(run[i]) == 0 && OnStraight(run[i]) &&
            s_.elements[{run[i - 1], run[i]}].piece == Piece::kPipe &&
            s_.elements[{run[i], run[i + 1]}].piece == Piece::kPipe)
          free.push_back({run[i], run[i - 1]});
    std::shuffle(free.begin(), free.end(), rng_);
    static const Kind kHorizontal[] = {Kind::kHanger,    Kind::kRodHanger, Kind::kConstant, Kind::kRestraint,
                                       Kind::kGuide,     Kind::kSkewed,    Kind::kLimitStop, Kind::kSnubber,
                                       Kind::kHanger,    Kind::kGuide};
    int count = 0;
    for (const auto& [node, before] : free) {
      if (count++ >= 6) break;
      const V3 along = Dir(before, node);
      Item item{node, Kind::kGuide};
      if (Horizontal(before, node)) {
        item.kind = kHorizontal[Pick(10)];
        const V3 side{-along[2], 0.0, along[0]};
        if (item.kind == Kind::kSkewed || item.kind == Kind::kSnubber) item.dir = side;
        if (item.kind == Kind::kLimitStop) {
          item.dir = along;
          item.a = 0.125;
        }
      } else {
        item.a = Chance(0.7) ? 0.05 : 0.0;
        if (item.a != 0.0 && Chance(0.3)) item.b = 0.3;
      }
      s_.items.push_back(item);
    }
    if (count < static_cast<int>(free.size())) s_.generic = free[static_cast<std::size_t>(count)].first;
    // A guide at a turn without a bend, on the pipe of one side, whose row
    // carries it in every writing.
    for (const std::vector<int>& run : s_.runs)
      for (std::size_t i = 1; i + 1 < run.size(); ++i) {
        if (s_.corners.count(run[i]) == 0 || !Chance(0.7)) continue;
        const int other = Chance(0.5) ? run[i - 1] : run[i + 1];
        const bool before = other == run[i - 1];
        if (s_.elements.at(before ? std::pair{other, run[i]} : std::pair{run[i], other}).piece != Piece::kPipe) continue;
        Item guide{run[i], Kind::kGuide};
        guide.a = Chance(0.5) ? 0.05 : 0.0;
        guide.pipeFrom = other;
        s_.items.push_back(guide);
      }
    // A bend's corner is off the pipe: nothing stands there; a turn without
    // a bend keeps its guide alone.
    std::vector<int> onPipe;
    for (const auto& [id, at] : s_.nodes)
      if (OnStraight(id)) onPipe.push_back(id);
    const auto any = [&] { return onPipe[static_cast<std::size_t>(Pick(static_cast<int>(onPipe.size())))]; };
    s_.items.push_back({any(), Kind::kForce, {300.0, -800.0, 150.0}});
    s_.items.push_back({any(), Kind::kMass, {}, 250.0});
    s_.items.push_back({any(), Kind::kWeld});
    for (int k = Pick(3); k > 0; --k) s_.items.push_back({any(), Kind::kUserSif, {}, 1.3 + 0.1 * Pick(4), 1.6});
    s_.missingMass = Chance(0.5);
    static const int kModeSums[] = {kSumSrss, kSumAbsolute, kSumCloselySpaced, kSumNrl};
    s_.modeSum = kModeSums[Pick(4)];
    s_.seismic = s_.code == "ASME-2015" && Chance(0.7);
  }

  std::mt19937 rng_;
  System s_;
  std::vector<int> drain_;  // from the header's nozzle, written as a run of its own
};

// --- The writings -----------------------------------------------------------

enum Way : unsigned {
  kOrder = 1u << 0, kLocations = 1u << 1, kReversed = 1u << 2, kRenumbered = 1u << 3, kTurned90 = 1u << 4,
  kTurnedOdd = 1u << 5, kMirrored = 1u << 6, kZUp = 1u << 7, kSi = 1u << 8, kSplit = 1u << 9
};
constexpr unsigned kWays = 10;
constexpr const char* kWayNames[kWays] = {"another order", "items on Location rows", "drawn from far ends",
                                          "renumbered", "turned 90 degrees", "turned 37 degrees", "mirrored",
                                          "Z vertical", "SI units", "a pipe split"};

std::string WaysText(unsigned ways) {
  std::string text;
  for (unsigned k = 0; k < kWays; ++k)
    if ((ways & (1u << k)) != 0) text += (text.empty() ? "" : ", ") + std::string(kWayNames[k]);
  return text.empty() ? "plain" : text;
}

// How a writing relates to the system: the frame it is drawn in, its node
// numbers and the arcs drawn the other way.
struct Frame {
  unsigned ways = 0;
  double turn = 0.0;
  bool mirrored = false, zUp = false;
  std::map<int, int> number;          // system node: written node
  std::map<int, int> system;          // written node: system node
  std::set<int> reversedCorners;      // system corners whose arc runs the other way
  int split = 0, splitFrom = 0, splitTo = 0;  // written number of the new node; the system's ends

  V3 To(const V3& v) const {
    const V3 m{mirrored ? -v[0] : v[0], v[1], v[2]};
    const double c = std::cos(turn), s = std::sin(turn);
    const V3 t{c * m[0] + s * m[2], m[1], -s * m[0] + c * m[2]};
    return zUp ? V3{t[0], -t[2], t[1]} : t;
  }
  V3 Back(const V3& v) const {
    const V3 t = zUp ? V3{v[0], v[2], -v[1]} : v;
    const double c = std::cos(turn), s = std::sin(turn);
    const V3 m{c * t[0] - s * t[2], t[1], s * t[0] + c * t[2]};
    return {mirrored ? -m[0] : m[0], m[1], m[2]};
  }
  // Moments and rotations turn as axial vectors: a mirror flips them.
  V3 BackAxial(const V3& v) const { return Scale(Back(v), mirrored ? -1.0 : 1.0); }
  // The system's node of a written node id (arc ends by their corner); 0
  // for the new node of a split.
  int SystemNode(int written) const {
    const int kind = written / 100000, plain = written % 100000;
    if (plain == split) return 0;
    const auto found = system.find(plain);
    if (found == system.end()) return -written;
    int k = kind;
    if ((kind == 1 || kind == 2) && reversedCorners.count(found->second) != 0) k = 3 - kind;
    return k * 100000 + found->second;
  }
};

// Values in English units, written in the writing's units.
struct Units {
  bool si = false;
  std::string Num(double v) const {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
  }
  std::string Length(double in) const { return Num(si ? in * 25.4 : in); }
  std::string Force(double lb) const { return Num(si ? lb * 4.4482216152605 : lb); }
  std::string Weight(double lb) const { return Num(si ? lb * 0.45359237 : lb); }
  std::string Temperature(double f) const { return Num(si ? (f - 32.0) / 1.8 : f); }
  std::string Pressure(double psi) const { return Num(si ? psi * 0.0689475729317831 : psi); }
  std::string Stress(double psi) const { return Num(si ? psi * 0.00689475729317831 : psi); }
  std::string Expansion(double perF) const { return Num(si ? perF * 1.8 : perF); }
  std::string Density(double lbIn3) const { return Num(si ? lbIn3 * 27679.9047102031 : lbIn3); }
  std::string Stiffness(double lbIn) const { return Num(si ? lbIn * 0.175126835246476 : lbIn); }
  std::string RotStiffness(double inLbDeg) const { return Num(si ? inLbDeg * 0.112984829027617 : inLbDeg); }
  std::string Area(double in2) const { return Num(si ? in2 * 645.16 : in2); }
  std::string Inertia(double in4) const { return Num(si ? in4 * 416231.4256 : in4); }
  std::string Vector(const V3& v, std::string (Units::*unit)(double) const) const {
    return "(" + (this->*unit)(v[0]) + "," + (this->*unit)(v[1]) + "," + (this->*unit)(v[2]) + ")";
  }
  std::string Plain(const V3& v) const { return "(" + Num(v[0]) + "," + Num(v[1]) + "," + Num(v[2]) + ")"; }
};

// A layout line: its fields (node, codes, names, offsets) and its
// attribute list.
struct Line {
  std::string head;
  std::vector<std::string> attributes;
  bool coded = false;  // has a K field
  std::string Text() const {
    std::string text = head;
    for (std::size_t i = 0; i < attributes.size(); ++i) text += (i == 0 ? ",C" : ",") + attributes[i];
    return text;
  }
};

class Writer {
 public:
  Writer(const System& system, unsigned ways, std::uint32_t seed) : s_(system), rng_(seed) {
    f_.ways = ways;
    u_.si = (ways & kSi) != 0;
    f_.turn = (ways & kTurned90) != 0 ? std::numbers::pi / 2 : 0.0;
    if ((ways & kTurnedOdd) != 0) f_.turn += 37.0 * std::numbers::pi / 180.0;
    f_.mirrored = (ways & kMirrored) != 0;
    f_.zUp = (ways & kZUp) != 0;
    std::vector<int> ids;
    for (const auto& [id, at] : s_.nodes) ids.push_back(id);
    std::vector<int> numbers = ids;
    if ((ways & kRenumbered) != 0) {
      std::set<int> used;
      for (int& n : numbers) {
        do n = 1 + static_cast<int>(rng_() % 99000u);
        while (!used.insert(n).second);
      }
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
      f_.number[ids[i]] = numbers[i];
      f_.system[numbers[i]] = ids[i];
    }
    if ((ways & kSplit) != 0) {
      for (const auto& [ends, element] : s_.elements)
        if (element.piece == Piece::kPipe && s_.bends.count(ends.first) == 0 && s_.bends.count(ends.second) == 0 &&
            !(s_.b31j && (IsTee(ends.first) || IsTee(ends.second)))) {
          f_.splitFrom = ends.first;
          f_.splitTo = ends.second;
          f_.split = 99999;
          while (f_.system.count(f_.split) != 0) --f_.split;
          break;
        }
    }
  }

  const Frame& frame() const { return f_; }

  std::string Text() {
    std::ostringstream out;
    out << "Writings\nOPTIONS\n" << (u_.si ? "SI" : "IN") << "," << s_.code << (f_.zUp ? ",Z" : "") << "\n";
    out << "MATERIAL\nCS," << u_.Density(0.283) << ",0.3,1,1\n";
    for (const auto& row : {std::array<double, 6>{70, 29.5e6, 6.07e-6, 20000, 35000, 60000},
                            {300, 28.3e6, 6.6e-6, 20000, 31000, 60000},
                            {500, 27.3e6, 7.02e-6, 18900, 28500, 60000},
                            {700, 25.5e6, 7.44e-6, 16500, 25500, 60000}})
      out << "CS," << u_.Temperature(row[0]) << "," << u_.Stress(row[1]) << "," << u_.Expansion(row[2]) << ","
          << u_.Stress(row[3]) << "," << u_.Stress(row[4]) << "," << u_.Stress(row[5]) << "\n";
    out << "PIPE\n";
    for (const Section& section : kSections)
      out << section.name << "," << u_.Length(section.od) << "," << u_.Length(section.wall) << ","
          << u_.Length(0.0625) << ",12.5\n";
    out << "LOADS\nLA," << u_.Temperature(450) << "," << u_.Pressure(200) << ",1," << u_.Temperature(300) << ","
        << u_.Pressure(150) << "," << u_.Temperature(150) << "," << u_.Pressure(0) << "\n";
    out << "LB," << u_.Temperature(350) << "," << u_.Pressure(150) << ",0," << u_.Temperature(200) << ","
        << u_.Pressure(100) << "," << u_.Temperature(400) << "," << u_.Pressure(150) << "\n";
    out << "BMATERIALS\nBM," << u_.Stress(29.0e6) << ",0.3," << u_.Density(0.283) << "," << u_.Expansion(6.5e-6)
        << "\nBSECTIONS\nBS," << u_.Area(8.0) << "," << u_.Inertia(60.0) << "," << u_.Inertia(60.0) << ","
        << u_.Inertia(90.0) << "," << u_.Area(4.0) << "," << u_.Area(4.0) << "," << u_.Length(8.0) << ","
        << u_.Length(8.0) << "\nBLOADS\nBL," << u_.Temperature(70) << "\nLAYOUT\n";
    std::vector<std::size_t> order(s_.runs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if ((f_.ways & kOrder) != 0) std::shuffle(order.begin(), order.end(), rng_);
    for (std::size_t r : order) WriteRun(r);
    // The items no element row took, on Location rows after the elements.
    if ((f_.ways & kOrder) != 0) std::shuffle(spare_.begin(), spare_.end(), rng_);
    for (const Item* item : spare_) {
      Line line{"L" + Number(item->node), {}};
      Put(*item, line);
      lines_.push_back(line);
    }
    for (const Line& line : lines_) out << line.Text() << "\n";
    return out.str();
  }

 private:
  // B31J's factors act over the element beside a tee, which the program
  // asks to refine: splitting it is another model.
  bool IsTee(int node) const {
    for (const Item& item : s_.items)
      if (item.node == node && item.kind == Kind::kTee) return true;
    return false;
  }
  std::string Number(int node) const { return std::to_string(f_.number.at(node)); }
  std::string Offsets(const V3& d) const {
    const V3 w = f_.To(d);
    std::string text;
    for (std::size_t k = 0; k < 3; ++k)
      if (std::fabs(w[k]) > 1e-9) text += std::string(",") + "XYZ"[k] + u_.Length(w[k]);
    return text;
  }

  void WriteRun(std::size_t r) {
    std::vector<int> run = s_.runs[r];
    if ((f_.ways & kReversed) != 0) {
      std::reverse(run.begin(), run.end());
      for (std::size_t i = 1; i + 1 < run.size(); ++i)
        if (s_.bends.count(run[i]) != 0) f_.reversedCorners.insert(run[i]);
    }
    const V3 w = f_.To(s_.nodes.at(run[0]));
    Line from{"F" + Number(run[0]) + ",X" + u_.Length(w[0]) + ",Y" + u_.Length(w[1]) + ",Z" + u_.Length(w[2]), {}};
    Claim(run[0], from);
    lines_.push_back(from);
    for (std::size_t i = 1; i < run.size(); ++i) {
      const int a = run[i - 1], b = run[i];
      // A pipe drawn from a turn's guide: the guide on a From row that
      // starts it.
      if (const Item* guide = OnPipe(a, b)) {
        Line from{"F" + Number(a), {}};
        Put(*guide, from);
        lines_.push_back(from);
      }
      const bool forward = s_.elements.count({a, b}) != 0;
      const Element& e = forward ? s_.elements.at({a, b}) : s_.elements.at({b, a});
      const bool bend = s_.bends.count(b) != 0 && i + 1 < run.size();
      const bool split = f_.split != 0 && (forward ? std::pair{a, b} : std::pair{b, a}) ==
                                              std::pair{f_.splitFrom, f_.splitTo};
      V3 from3 = s_.nodes.at(a);
      if (split) {
        const V3 m = Add(from3, Scale(Minus(s_.nodes.at(b), from3), 0.4));
        lines_.push_back(ElementLine(f_.split, 0, Minus(m, from3), e, forward));
        from3 = m;
      }
      Line line = ElementLine(f_.number.at(b), bend ? b : 0, Minus(s_.nodes.at(b), from3), e, forward);
      // The attributes of a joint, valve, rigid or beam would be read as
      // the item's: its items go on Location rows.
      Claim(b, line, e.piece == Piece::kPipe);
      if (const Item* guide = OnPipe(b, a)) Put(*guide, line);
      lines_.push_back(line);
    }
  }

  // The item at a turn that sits on the pipe from `corner` to `other`.
  const Item* OnPipe(int corner, int other) const {
    for (const Item& item : s_.items)
      if (item.node == corner && item.pipeFrom == other) return &item;
    return nullptr;
  }

  static std::string Load(const Element& e) { return e.load == 0 ? "LA" : "LB"; }

  Line ElementLine(int number, int corner, const V3& d, const Element& e, bool forward) const {
    Line line{"T" + std::to_string(number), {}};
    if (corner != 0) {
      line.head += ",KI,B" + u_.Length(s_.bends.at(corner));
      line.coded = true;
    }
    static const char* const kCodes[] = {"", ",JD", ",JV", ",JE", ",JB", ",JR", ",JM", ",JL"};
    line.head += kCodes[static_cast<int>(e.piece)];
    if (e.piece == Piece::kBeam) {
      line.attributes = {"MAT=BM", "SEC=BS", "LOAD=BL"};
    } else {
      // A reducer names the section the system gives it whichever way it
      // is drawn.
      const int section = e.piece == Piece::kReducer ? (e.namesNarrow ? e.toSection : e.section)
                          : forward                  ? e.section
                                                     : e.toSection;
      line.head += std::string(",MCS,P") + kSections[section].name;
      line.attributes.push_back("L=" + Load(e));
    }
    if (e.piece != Piece::kBallJoint) line.head += Offsets(d);
    const Section& wide = kSections[e.section];
    const Section& narrow = kSections[e.toSection];
    switch (e.piece) {
      case Piece::kReducer: {
        const Section& first = forward ? wide : narrow;
        const Section& second = forward ? narrow : wide;
        line.attributes.insert(line.attributes.end(),
                               {"OD1=" + u_.Length(first.od), "THK1=" + u_.Length(first.wall),
                                "OD2=" + u_.Length(second.od), "THK2=" + u_.Length(second.wall)});
        break;
      }
      case Piece::kValve: line.attributes.push_back("VWGT=" + u_.Weight(400.0)); break;
      case Piece::kBellows:
        line.attributes.push_back("ES(" + u_.Stiffness(2000.0) + "," + u_.Stiffness(5000.0) + "," +
                                  u_.RotStiffness(1.0e6) + ")");
        break;
      case Piece::kBallJoint:
        line.attributes.push_back("RK(" + u_.RotStiffness(1000.0) + "," + u_.RotStiffness(1.0e6) + ")");
        break;
      case Piece::kRigid: line.attributes.push_back("WGT=" + u_.Weight(50.0)); break;
      case Piece::kElastic: {
        std::string rates[6];
        for (std::size_t k = 0; k < 6; ++k)
          rates[k] = e.springs[k] == 0.0 ? "RIGID" : k < 3 ? u_.Stiffness(e.springs[k]) : u_.RotStiffness(e.springs[k]);
        line.attributes.insert(line.attributes.end(),
                               {"TRAK(" + rates[0] + "," + rates[1] + "," + rates[2] + ")",
                                "ROTK(" + rates[3] + "," + rates[4] + "," + rates[5] + ")", "LXAX" + u_.Plain(f_.To(e.x)),
                                "LYAX" + u_.Plain(f_.To(e.y))});
        break;
      }
      default: break;
    }
    return line;
  }

  // The first row that meets a node takes the first of its items, unless
  // the items go on Location rows or the item's K code would be a second
  // one on the row; the others wait for Location rows.
  void Claim(int node, Line& line, bool pipe = true) {
    if (!written_.insert(node).second) return;
    bool placed = (f_.ways & kLocations) != 0 || !pipe;
    for (const Item& item : s_.items) {
      if (item.node != node || item.pipeFrom != 0) continue;
      if (!placed && !(line.coded && (item.kind == Kind::kAnchor || item.kind == Kind::kTee))) {
        Put(item, line);
        placed = true;
      } else {
        spare_.push_back(&item);
      }
    }
  }

  // An item's K code and attributes on a line.
  void Put(const Item& item, Line& line) const {
    std::vector<std::string>& attrs = line.attributes;
    switch (item.kind) {
      case Kind::kAnchor:
        line.head += ",KA";
        if (Norm(item.dir) > 0.0) attrs.push_back("D" + u_.Vector(f_.To(item.dir), &Units::Length));
        break;
      case Kind::kRestraint: attrs.push_back(f_.zUp ? "FZ" : "FY"); break;
      case Kind::kSkewed: attrs.push_back("K=RIGID,DV" + u_.Plain(f_.To(item.dir))); break;
      case Kind::kHanger: attrs.push_back("VS"); break;
      case Kind::kRodHanger: attrs.push_back("RH"); break;
      case Kind::kConstant: attrs.push_back("CS"); break;
      case Kind::kGuide:
        attrs.push_back("G");
        if (item.a != 0.0) attrs.push_back("GGAP=" + u_.Length(item.a));
        if (item.b != 0.0) attrs.push_back("MU=" + u_.Num(item.b));
        break;
      case Kind::kLimitStop:
        attrs.push_back("LS(" + u_.Length(-item.a) + "," + u_.Length(item.a) + "),DV" + u_.Plain(f_.To(item.dir)));
        break;
      case Kind::kSnubber:
        attrs.push_back("SNUBBER,STIFF=" + u_.Stiffness(1.0e6) + ",DV" + u_.Plain(f_.To(item.dir)));
        break;
      case Kind::kNozzle297:
        attrs.push_back("NOZZLE=297,NOD=" + u_.Length(item.a) + ",NTHK=" + u_.Length(item.b) + ",VOD=" +
                        u_.Length(72.0) + ",VTHK=" + u_.Length(0.75) + ",L1=" + u_.Length(30.0) + ",L2=" +
                        u_.Length(40.0) + ",E=" + u_.Stress(29.0e6) + ",DV" + u_.Plain(f_.To(item.dir)));
        break;
      case Kind::kNozzle650:
        attrs.push_back("NOZZLE=650,NOD=" + u_.Length(item.a) + ",NTHK=" + u_.Length(item.b) + ",VOD=" +
                        u_.Length(50.0 * item.a) + ",VTHK=" + u_.Length(0.5) + ",L1=" + u_.Length(1.2 * item.a) +
                        ",E=" + u_.Stress(29.0e6) + ",DV" + u_.Plain(f_.To(item.dir)));
        break;
      case Kind::kFlange: attrs.push_back("FLANGE=WN"); break;
      case Kind::kTee: {
        static const char* const kTeeCodes[] = {"", ",KT", "", ",KF", ",KE", ",KS", ",KW", "", "", ",KB"};
        line.head += kTeeCodes[item.type];
        if (item.type == 4) attrs.push_back("CRTCH=" + u_.Length(1.0));
        if (item.type == 9) attrs.push_back("R=" + u_.Length(0.75 * item.a));
        break;
      }
      case Kind::kWeld: attrs.push_back("WTYPE=1"); break;
      case Kind::kForce: attrs.push_back("FOR" + u_.Vector(f_.To(item.dir), &Units::Force)); break;
      case Kind::kMass: attrs.push_back("CWGT=" + u_.Weight(item.a)); break;
      case Kind::kUserSif: attrs.push_back("SIF(" + u_.Num(item.a) + "," + u_.Num(item.b) + ")"); break;
    }
  }

  const System& s_;
  std::mt19937 rng_;
  Frame f_;
  Units u_;
  std::vector<Line> lines_;
  std::vector<const Item*> spare_;
  std::set<int> written_;
};

// --- Analysing a writing and comparing ----------------------------------------

// What a writing gave: its values by key, "<category>|<place>", in the
// system's frame and node numbers; the texts (hanger figures and sizes);
// or why it gave nothing.
struct Outcome {
  unsigned ways = 0;
  std::string error, batch;
  std::map<std::string, double> values;
  std::map<std::string, std::string> texts;
  double reach = 0.0;  // the largest coordinate of a node, inches
  bool seismicNonlinear = false;  // a static seismic case on supports that iterate
};

std::string Text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

std::string ValueKey(const std::string& category, const std::string& place) { return category + "|" + place; }

bool IsStaticCase(int type) { return type < kCaseIdModal || type > kCaseIdForceSpectrum; }

class SystemWritingsTest : public code_testing::CodeResultsFixture {
 protected:
  // Whatever the program says is kept with the writing's outcome and
  // answered as its first button would be.
  void SetUp() override {
    CodeResultsFixture::SetUp();
    platform::SetModalAnswerer({[this](platform::ModalKind, const std::string& name, HWND modal) {
                                  if (name.rfind("MESSAGE", 0) != 0) return false;
                                  for (const std::string& line : LinesOfDialog(modal)) said_ += line + " / ";
                                  PostMessage(modal, WM_COMMAND, IDOK, 0);
                                  return true;
                                },
                                [](HWND modal) { SendMessage(modal, WM_COMMAND, IDCANCEL, 0); }});
  }
  void TearDown() override {
    platform::SetModalAnswerer({});
    CodeResultsFixture::TearDown();
  }

  // `movements`: the static cases alone, for their movements.
  Outcome Run(const System& system, unsigned ways, std::uint32_t seed, bool movements = false) {
    Outcome out = RunWriting(system, ways, seed, movements);
    out.ways = ways;
    if (!said_.empty()) out.texts["said"] = said_;
    said_.clear();
    return out;
  }

  Outcome RunWriting(const System& system, unsigned ways, std::uint32_t seed, bool movements) {
    Outcome out;
    Writer writer(system, ways, seed);
    out.batch = writer.Text();
    const Frame& frame = writer.frame();
    if (InResultsMode()) LeaveResultsMode();
    FreeCodeStresses();
    Model& model = TheModel();
    std::istringstream input(out.batch);
    std::vector<std::string> log;
    try {
      ReadModelBatchFile(input, model, log);
      model.options.UseB31J = system.b31j ? 1 : 0;
      model.options.ModeCount = 6;
      if (!movements) {
        model.loadCases.selected[kCaseIdModal] = 1;
        AddSpectrum(system, frame, model);
      }
      model.path = ModelPath();
      MakeModel(model);
      AddUnwritten(system, frame, model);
      out.seismicNonlinear = system.seismic && ModelIsNonlinear(model);
    } catch (const std::string& message) {
      out.error = "refused: " + message;
      return out;
    }
    if (const std::string fault = WriteModelFile(ModelPath()); !fault.empty()) {
      out.error = "not saved: " + fault;
      return out;
    }
    model.modified = false;
    analysis_testing::RunResults run;
    try {
      run = analysis_testing::AnalyseAndRead(model);
    } catch (const std::string& message) {
      out.error = "analysis: " + message;
      return out;
    }
    if (movements) {
      Collect(system, model, frame, run, out);
      return out;
    }
    OpenResults(true);
    if (!InResultsMode() || !TheCodeStresses().computed) {
      out.error = "the results did not open: " + said_;
      return out;
    }
    Collect(system, model, frame, run, out);
    {
      SCOPED_TRACE("seed " + std::to_string(seed) + " (WRITINGS_RANDOM_SEED=" + std::to_string(seed) +
                   " WRITINGS_RANDOM_SYSTEMS=1), written " + WaysText(ways) + ":\n" + out.batch);
      analysis_testing::ExpectStaticCasesBalance(model, run);
    }
    LeaveResultsMode();
    return out;
  }

  // The spectrum, as the Spectra and Spectrum load dialogs give it: 0.3 g
  // from 0.1 to 100 Hz, in both horizontal directions and half of it up,
  // the directions summed by their squares, the modes by the system's
  // rule. The static seismic accelerations are loads along the writing's
  // axes, each in the sense of its sign (the dialog takes any number): a
  // nonlinear system's directions, each solved with its supports' own
  // states, answer +X otherwise than -X (a rod hanger lifts off under the
  // one and holds under the other). So the system's accelerations are
  // turned with a writing whose axes are the system's (turned by right
  // angles, mirrored, Z up); a writing turned by an odd angle loads other
  // directions of the system, alike in the horizontal, which only a linear
  // system sums to one result (Differences).
  static void AddSpectrum(const System& system, const Frame& frame, Model& model) {
    ResponseSpectrum flat;
    flat.name = "FLAT";
    flat.ordinateUnit = kOrdinateG;
    flat.points = {{0.1f, 0.3f * 386.4f}, {100.0f, 0.3f * 386.4f}};
    SetLastSpectrum(model.spectra, flat);
    const int up = frame.zUp ? 2 : 1;
    for (int d = 0; d < 3; ++d) SetDirectionSpectrum(model.spectrumLoad, d, "FLAT", d == up ? 0.5f : 1.0f);
    model.spectrumLoad.modeSum = system.modeSum;
    model.spectrumLoad.directionSum = kSumSrss;
    model.options.IncludeMissingMass = system.missingMass ? 1 : 0;
    model.loadCases.selected[kCaseIdResponseSpectrum] = 1;
    if (!system.seismic) return;
    const V3 g = (frame.ways & kTurnedOdd) == 0 ? frame.To({0.3, 0.15, 0.3})
                                                : V3{0.3, up == 1 ? 0.15 : 0.3, up == 2 ? 0.15 : 0.3};
    model.seismic = {{static_cast<float>(g[0]), static_cast<float>(g[1]), static_cast<float>(g[2])}, kSeismicSrss};
    model.loadCases.selected[kCaseIdStaticSeismic] = 1;
  }

  // The inputs no batch line holds, as a user would give them in their
  // dialogs: the spherical vessel (its radius in the vessel's field) and
  // the generic support on a Location row, its matrix turned with the
  // writing (translations as vectors, turns as axial vectors).
  static void AddUnwritten(const System& system, const Frame& frame, Model& model) {
    // The header's anchor moves in the seismic case: 0.1 in along the
    // system's X and 0.05 degrees about its Z, turned with the writing.
    if (system.seismic) {
      const int header = frame.number.at(system.runs[0].front());
      for (int row = 1; row <= model.rowCount; ++row) {
        auto* anchor = dynamic_cast<Anchor*>(model.row(row).item.get());
        if (anchor == nullptr || model.row(row).endNode < 1 || model.nodes[model.row(row).endNode].id != header)
          continue;
        SpecifiedDisplacements& d = anchor->displacements;
        d.flags[static_cast<std::size_t>(kSeismicSlot)] = 1;
        if (!d.sets) d.sets = std::make_unique<DisplacementSets>();
        // Turns are axial vectors: a mirror flips them.
        const V3 move = frame.To({0.1, 0.0, 0.0});
        const V3 about = Scale(frame.To({0.0, 0.0, 0.05}), frame.mirrored ? -1.0 : 1.0);
        const auto at = static_cast<std::size_t>(6 * kSeismicSlot);
        for (std::size_t k = 0; k < 3; ++k) {
          d.sets->values[at + 1 + k] = static_cast<float>(move[k]);
          d.sets->values[at + 4 + k] = static_cast<float>(about[k]);
        }
        break;
      }
    }
    if (system.sphere) {
      for (int row = 1; row <= model.rowCount; ++row)
        if (auto* nozzle = dynamic_cast<Nozzle*>(model.row(row).item.get())) {
          if (nozzle->flatBottom != 0) continue;
          nozzle->spherical = 1;
          nozzle->vesselOd = 60.0f;
          ComputeNozzleStiffness(*nozzle);
        }
    }
    if (system.generic != 0) {
      const int row = AddRow(model, frame.number.at(system.generic), ElementType::Location);
      PutItem(model, row, DataType::GenericSupport);
      auto& support = static_cast<GenericSupport&>(*model.row(row).item);
      // T = diag(R, det R R), the columns of R the writing's images of the
      // system's axes; K' = T K T^T.
      std::array<std::array<double, 6>, 6> T{};
      for (std::size_t j = 0; j < 3; ++j) {
        V3 axis{};
        axis[j] = 1.0;
        const V3 image = frame.To(axis);
        for (std::size_t i = 0; i < 3; ++i) {
          T[i][j] = image[i];
          T[i + 3][j + 3] = frame.mirrored ? -image[i] : image[i];
        }
      }
      const auto K = GenericMatrix();
      for (int i = 1; i <= 6; ++i)
        for (int j = i; j <= 6; ++j) {
          double term = 0.0;
          for (std::size_t a = 0; a < 6; ++a)
            for (std::size_t b = 0; b < 6; ++b)
              term += T[static_cast<std::size_t>(i - 1)][a] * K[a][b] * T[static_cast<std::size_t>(j - 1)][b];
          support.terms[static_cast<std::size_t>(GenericSupport::TermIndex(i, j))] = static_cast<float>(term);
        }
    }
    MakeModel(model);
  }

  static void Collect(const System& system, const Model& model, const Frame& frame,
                      const analysis_testing::RunResults& run, Outcome& out) {
    std::vector<int> node(static_cast<std::size_t>(model.nodes.count) + 1);
    for (int i = 1; i <= model.nodes.count; ++i) {
      node[static_cast<std::size_t>(i)] = frame.SystemNode(model.nodes[i].id);
      for (const float c : {model.nodes[i].x, model.nodes[i].y, model.nodes[i].z})
        out.reach = std::max(out.reach, std::fabs(static_cast<double>(c)));
    }
    const auto put3 = [&](const std::string& category, const std::string& place, const V3& v) {
      for (int k = 0; k < 3; ++k) out.values[ValueKey(category, place + "." + "xyz"[k])] = v[static_cast<std::size_t>(k)];
    };
    // The end of an element at node index `a`, the other end at `b`, by
    // system nodes (the new node of a split stands for the pipe it split).
    const auto end = [&](int a, int b) {
      const int here = node[static_cast<std::size_t>(a)];
      int there = node[static_cast<std::size_t>(b)];
      if (there == 0) there = here == frame.splitFrom ? frame.splitTo : frame.splitFrom;
      return std::to_string(here) + ">" + std::to_string(there);
    };
    const ResultsFileContents& contents = run.contents;
    for (std::size_t k = 1; k < contents.cases.size(); ++k) {
      const int type = contents.cases[k].type;
      // Envelopes of components summed otherwise than by their squares turn
      // with no frame (the global axes', a plumb riser's): the spectrum's by
      // another mode sum, and with the anchor movements added to it as
      // magnitudes, as the static seismic case's. Their code stresses are
      // compared.
      if (type == kCaseIdResponseSpectrum) {
        if (system.modeSum == kSumSrss && !system.seismic)
          CollectSpectrum(model, frame, run.cases[k - 1], run, node, end, out);
        continue;
      }
      if (!IsStaticCase(type) || type == kCaseIdStaticSeismic) continue;
      const analysis_testing::CaseBlock& block = run.cases[k - 1];
      const std::string c = "C" + std::to_string(type);
      for (std::size_t i = 1; i < block.nodes.size() && i < node.size(); ++i) {
        if (node[i] <= 0) continue;
        const std::array<float, 6>& u = block.nodes[i];
        put3(c + " d", std::to_string(node[i]) + ".u", frame.Back({u[0], u[1], u[2]}));
        put3(c + " d", std::to_string(node[i]) + ".r", frame.BackAxial({u[3], u[4], u[5]}));
      }
      for (int row = 1; row <= model.rowCount; ++row) {
        if (contents.supportValueCount.at(static_cast<std::size_t>(row)) == 0) continue;
        const LayoutRow& layout = model.row(row);
        const std::vector<double> v = analysis_testing::SupportValues(run, block, row);
        const std::string place = std::to_string(static_cast<int>(layout.dataType)) + "@" +
                                  std::to_string(node[static_cast<std::size_t>(layout.endNode)]);
        switch (layout.dataType) {
          case DataType::Anchor:
          case DataType::GenericSupport:
            put3(c + " F", place, frame.Back({v[0], v[1], v[2]}));
            put3(c + " M", place, frame.BackAxial({v[3], v[4], v[5]}));
            break;
          case DataType::Restraint: put3(c + " F", place, frame.Back({v[0], v[1], v[2]})); break;
          case DataType::Guide: {
            const auto& guide = static_cast<const Guide&>(*layout.item);
            V3 g{};
            for (std::size_t i = 0; i < 3; ++i)
              g[i] = v[0] * guide.axis[i] + v[1] * guide.lateral1[i] + v[2] * guide.lateral2[i];
            put3(c + " F", place, frame.Back(g));
            break;
          }
          case DataType::LimitStop:
            out.values[ValueKey(c + " F", place + ".n")] = v[0];
            out.values[ValueKey(c + " F", place + ".friction")] = std::fabs(v[1]);
            break;
          case DataType::Nozzle:
            // In the nozzle's own axes, whose sense a mirror may flip. A
            // sphere has no direction across the nozzle (its c and l are a
            // frame rule's, with equal springs): the shear and the bending
            // across it are compared whole.
            if (static_cast<const Nozzle&>(*layout.item).spherical != 0) {
              out.values[ValueKey(c + " F", place + ".axial")] = std::fabs(v[0]);
              out.values[ValueKey(c + " F", place + ".across")] = std::hypot(v[1], v[2]);
              out.values[ValueKey(c + " M", place + ".torsion")] = std::fabs(v[3]);
              out.values[ValueKey(c + " M", place + ".across")] = std::hypot(v[4], v[5]);
              break;
            }
            for (std::size_t i = 0; i < 6; ++i)
              out.values[ValueKey(c + (i < 3 ? " F" : " M"), place + "." + std::to_string(i))] = std::fabs(v[i]);
            break;
          default:
            for (std::size_t i = 0; i < v.size(); ++i) out.values[ValueKey(c + " F", place + "." + std::to_string(i))] = v[i];
        }
      }
      for (int e = 1; e <= contents.elementCount; ++e) {
        const AnalysisElement& element = contents.elements[static_cast<std::size_t>(e)];
        const std::array<float, 12>& f = block.forces[static_cast<std::size_t>(e)];
        for (int side = 0; side < 2; ++side) {
          const int a = side == 0 ? element.node1 : element.node2, b = side == 0 ? element.node2 : element.node1;
          if (node[static_cast<std::size_t>(a)] <= 0) continue;
          const float* g = f.data() + 6 * side;
          const std::string place = end(a, b);
          // An elastic element's forces are in its own axes, whichever end
          // its row starts from: the record's sign of end 1 follows the row.
          const bool ownAxes = element.kind == static_cast<int>(ElementType::Elastic);
          out.values[ValueKey(c + " N", place + ".axial")] = ownAxes ? std::fabs(g[0]) : g[0];
          out.values[ValueKey(c + " N", place + ".shear")] = std::hypot(g[1], g[2]);
          out.values[ValueKey(c + " T", place + ".torsion")] = std::fabs(g[3]);
          out.values[ValueKey(c + " T", place + ".bending")] = std::hypot(g[4], g[5]);
        }
      }
    }
    const CodeStressResults& stresses = TheCodeStresses();
    for (int r = 1; r <= stresses.RecordCount(); ++r) {
      const CodeStressRecord& record = stresses.Record(r);
      const AnalysisElement& element = stresses.cm->Element(record.element);
      for (std::size_t side = 0; side < 2; ++side) {
        const int a = side == 0 ? element.node1 : element.node2, b = side == 0 ? element.node2 : element.node1;
        if (node[static_cast<std::size_t>(a)] <= 0) continue;
        const std::string place = end(a, b);
        const auto check = [&](const char* name, const StressCheck& value) {
          out.values[ValueKey(std::string("code ") + name, place)] = value.stress;
          out.values[ValueKey(std::string("code ") + name + " allowable", place)] = value.allowable;
          out.values[ValueKey(std::string("code ") + name + " ratio", place)] = value.ratio;
        };
        out.values[ValueKey("code SL", place)] = record.SL[side];
        out.values[ValueKey("code SH", place)] = record.SH[side];
        out.values[ValueKey("code SI", place)] = record.SI[side];
        check("expansion", record.expansion[side]);
        check("combined", record.combined[side]);
        check("occasional", record.occasional[side]);
        check("settlement", record.settlement[side]);
        check("creep", record.creep[side]);
        out.values[ValueKey("code operating allowable", place)] = record.operatingAllowable[side];
        out.values[ValueKey("code hydrotest", place)] = record.hydrotest[side];
        for (std::size_t i = 0; i < 3; ++i)
          out.values[ValueKey("code uncoded", place + "." + std::to_string(i))] = record.uncoded[side][i];
      }
    }
    for (const BCstress& branch : stresses.branches.records) {
      const std::string place = std::to_string(node[static_cast<std::size_t>(branch.node)]);
      out.values[ValueKey("branch B1", place)] = branch.B1;
      out.values[ValueKey("branch B2", place + ".run")] = branch.B2r;
      out.values[ValueKey("branch B2", place + ".branch")] = branch.B2b;
      out.values[ValueKey("branch Z", place + ".run")] = branch.Zr;
      out.values[ValueKey("branch Z", place + ".branch")] = branch.Zb;
      for (std::size_t k = 0; k < branch.cases.size(); ++k) {
        const BranchConCaseStresses& bc = branch.cases[k];
        const std::string at = place + ".case" + std::to_string(stresses.branches.caseTypes.at(k));
        out.values[ValueKey("branch moment", at + ".run")] = bc.runMoment;
        out.values[ValueKey("branch moment", at + ".branch")] = bc.branchMoment;
        out.values[ValueKey("branch stress", at + ".pressure")] = bc.pressureStress;
        out.values[ValueKey("branch stress", at + ".run")] = bc.runStress;
        out.values[ValueKey("branch stress", at + ".branch")] = bc.branchStress;
        out.values[ValueKey("branch stress", at + ".total")] = bc.totalStress;
      }
    }
    for (std::size_t h = 0; h < contents.hangers.size(); ++h) {
      const HangerDesignRecord& design = contents.hangers[h];
      const LayoutRow& row = model.row(contents.hangerRows[h]);
      const std::string place = std::to_string(node[static_cast<std::size_t>(row.endNode)]);
      out.texts["hanger " + place] = design.figure + " " + design.size;
      out.values[ValueKey("hanger rate", place)] = design.springRate;
      out.values[ValueKey("hanger travel", place)] = design.design[0];
      out.values[ValueKey("hanger travel", place + ".horizontal")] = design.design[1];
      out.values[ValueKey("hanger load", place + ".hot")] = design.design[2];
      out.values[ValueKey("hanger load", place + ".cold")] = design.design[3];
      const V3 across = frame.zUp ? V3{design.horizontal[0], design.horizontal[1], 0.0}
                                  : V3{design.horizontal[0], 0.0, design.horizontal[1]};
      put3("hanger travel", place + ".across", frame.Back(across));
    }
    if ((frame.ways & kSplit) == 0)
      for (std::size_t m = 0; m < contents.modal.frequencies.size(); ++m)
        out.values[ValueKey("modal frequency", std::to_string(m + 1))] = contents.modal.frequencies[m];
  }

  // The response spectrum's envelopes as no turn about the vertical,
  // mirror or vertical axis changes them, the modes and directions summed
  // by their squares: the vertical and the root of the horizontal
  // components of every displacement and anchor load, an element end's
  // axial force and torsion and the roots of its shears and its bending
  // moments, a guide's axial load and the root of its lateral ones.
  template <typename End>
  static void CollectSpectrum(const Model& model, const Frame& frame, const analysis_testing::CaseBlock& block,
                              const analysis_testing::RunResults& run, const std::vector<int>& node, End end,
                              Outcome& out) {
    const std::size_t up = frame.zUp ? 2 : 1, h1 = 0, h2 = frame.zUp ? 1 : 2;
    const auto split = [&](const std::string& category, const std::string& place, const float* v) {
      out.values[ValueKey(category, place + ".up")] = std::fabs(v[up]);
      out.values[ValueKey(category, place + ".across")] = std::hypot(v[h1], v[h2]);
    };
    for (std::size_t i = 1; i < block.nodes.size() && i < node.size(); ++i)
      if (node[i] > 0) {
        split("RS d", std::to_string(node[i]) + ".u", block.nodes[i].data());
        split("RS d", std::to_string(node[i]) + ".r", block.nodes[i].data() + 3);
      }
    for (int row = 1; row <= model.rowCount; ++row) {
      if (run.contents.supportValueCount.at(static_cast<std::size_t>(row)) == 0) continue;
      const LayoutRow& layout = model.row(row);
      const std::vector<double> v = analysis_testing::SupportValues(run, block, row);
      const std::vector<float> f(v.begin(), v.end());
      const std::string place = std::to_string(static_cast<int>(layout.dataType)) + "@" +
                                std::to_string(node[static_cast<std::size_t>(layout.endNode)]);
      if (layout.dataType == DataType::Anchor) {
        split("RS F", place, f.data());
        split("RS M", place, f.data() + 3);
      } else if (layout.dataType == DataType::Guide) {
        out.values[ValueKey("RS F", place + ".axial")] = f[0];
        out.values[ValueKey("RS F", place + ".lateral")] = std::hypot(f[1], f[2]);
      }
    }
    for (int e = 1; e <= run.contents.elementCount; ++e) {
      const AnalysisElement& element = run.contents.elements[static_cast<std::size_t>(e)];
      const std::array<float, 12>& f = block.forces[static_cast<std::size_t>(e)];
      for (int side = 0; side < 2; ++side) {
        const int a = side == 0 ? element.node1 : element.node2, b = side == 0 ? element.node2 : element.node1;
        if (node[static_cast<std::size_t>(a)] <= 0) continue;
        const float* g = f.data() + 6 * side;
        const std::string place = end(a, b);
        out.values[ValueKey("RS N", place + ".axial")] = std::fabs(g[0]);
        out.values[ValueKey("RS N", place + ".shear")] = std::hypot(g[1], g[2]);
        out.values[ValueKey("RS T", place + ".torsion")] = std::fabs(g[3]);
        out.values[ValueKey("RS T", place + ".bending")] = std::hypot(g[4], g[5]);
      }
    }
  }

  // What the leak of the most loaded guide's load through the float lean of
  // its direction may move each movement of the plain writing (see the
  // head): by key, for the movements (" d" and the hanger travels).
  std::map<std::string, double> LeakedMovements(const System& system, const Outcome& plain, std::uint32_t seed) {
    std::map<std::string, double> leaked;
    if (!plain.error.empty()) return leaked;
    // The guide's largest load of a static case, from its three global
    // components.
    std::map<std::string, double> sizes;
    for (const auto& [key, value] : plain.values) {
      const std::string category = key.substr(0, key.find('|'));
      if (category.empty() || category[0] != 'C' || category.size() < 3 || category.compare(category.size() - 2, 2, " F") != 0)
        continue;
      const std::string place = key.substr(key.find('|') + 1);
      if (place.rfind(std::to_string(static_cast<int>(DataType::Guide)) + "@", 0) != 0) continue;
      sizes[category + "|" + place.substr(0, place.rfind('.'))] += value * value;
    }
    // Each guide's largest load of a static case, and the shortest length
    // that orients it: a pipe's, or a leaning riser's run across the
    // vertical.
    std::map<int, double> loads;
    for (const auto& [where, square] : sizes) {
      double& most = loads[std::stoi(where.substr(where.find('@') + 1))];
      most = std::max(most, std::sqrt(square));
    }
    for (const auto& [node, load] : loads) {
      if (load == 0.0) continue;
      double length = std::numeric_limits<double>::max();
      for (const auto& [ends, element] : system.elements) {
        if (ends.first != node && ends.second != node) continue;
        const V3 d = Minus(system.nodes.at(ends.second), system.nodes.at(ends.first));
        const double across = std::hypot(d[0], d[2]);
        const bool leaning = across > 1e-9 && std::fabs(d[1]) > 0.5 * Norm(d);
        if (Norm(d) > 0.0) length = std::min(length, leaning ? across : Norm(d));
      }
      if (length == std::numeric_limits<double>::max()) continue;
      const double lean = 2.0 * std::numeric_limits<float>::epsilon() * plain.reach / length;
      // What a pound across it moves each movement, whichever way.
      std::map<std::string, double> perPound;
      for (int k = 0; k < 3; ++k) {
        System probed = system;
        V3 pound{};
        pound[static_cast<std::size_t>(k)] = 1.0;
        probed.items.push_back({node, Kind::kForce, pound});
        const Outcome moved = Run(probed, 0, seed, true);
        if (!moved.error.empty()) continue;
        for (const auto& [key, value] : plain.values) {
          const auto there = moved.values.find(key);
          if (!IsMovement(key) || there == moved.values.end()) continue;
          double& most = perPound[key];
          most = std::max(most, std::fabs(there->second - value));
        }
      }
      // The leak from both writings; the guides' leaks add.
      for (const auto& [key, moved] : perPound) leaked[key] += 2.0 * load * lean * moved;
    }
    // A case formed of two (an expansion, operating less sustained) takes
    // the leaks of both.
    std::map<std::string, double> formed;
    for (const auto& [key, value] : plain.values) {
      int type = 0, b = 0, c = 0;
      if (!IsMovement(key) || std::sscanf(key.c_str(), "C%d", &type) != 1 || !CombinationSources(type, b, c)) continue;
      const std::string rest = key.substr(key.find(' '));
      for (const int source : {b, c})
        if (const auto found = leaked.find("C" + std::to_string(source) + rest); found != leaked.end())
          formed[key] += found->second;
    }
    for (const auto& [key, extra] : formed) leaked[key] += extra;
    return leaked;
  }

  static bool IsMovement(const std::string& key) {
    const std::string category = key.substr(0, key.find('|'));
    return (category.size() > 2 && category.compare(category.size() - 2, 2, " d") == 0) ||
           category == "hanger travel";
  }

  // The differences of a writing from the plain one: each value against
  // 1e-4 of the largest of its category, every key on both sides; a
  // movement also against what the float lean leaves it (`leaked`).
  static std::vector<std::string> Differences(const Outcome& plain, const Outcome& other,
                                              const std::map<std::string, double>& leaked = {}) {
    std::vector<std::string> found;
    if (!plain.error.empty() || !other.error.empty()) {
      if (plain.error != other.error) found.push_back("plain: " + (plain.error.empty() ? "analysed" : plain.error) +
                                                      "; this writing: " + (other.error.empty() ? "analysed" : other.error));
      return found;
    }
    // The modes of a pipe split at a new node have their mass spread
    // otherwise, and so has the response spectrum with what it adds to
    // the occasional stresses.
    // A nonlinear system's static seismic case, turned by an odd angle,
    // is another case (AddSpectrum): nor are the occasional stresses it
    // enters compared.
    const auto seismic = [&](const std::string& key) {
      return key.rfind("code occasional", 0) == 0 ||
             key.find(".case" + std::to_string(kCaseIdStaticSeismic) + ".") != std::string::npos;
    };
    const auto compared = [&](const std::string& key) {
      if (plain.seismicNonlinear && (other.ways & kTurnedOdd) != 0 && seismic(key)) return false;
      return (other.ways & kSplit) == 0 ||
             (key.rfind("modal", 0) != 0 && key.rfind("RS ", 0) != 0 && key.rfind("code occasional", 0) != 0 &&
              key.find(".case" + std::to_string(kCaseIdResponseSpectrum) + ".") == std::string::npos);
    };
    std::map<std::string, double> scale;
    for (const auto& [key, value] : plain.values) {
      double& s = scale[key.substr(0, key.find('|'))];
      s = std::max(s, std::fabs(value));
    }
    // A node holds its coordinates as floats: where two roads reach one
    // point (a row closing on a node placed by its coordinates, a turn by
    // an odd angle) the writings may place it a float step apart, up to an
    // epsilon of the coordinate, so an element leans by up to 2 epsilons
    // of the largest coordinate, and every end force of a case gives a
    // moment of itself times that lean (seed 672, SI: a rigid dummy leg
    // whose top lands one step of 2^-15 in off at x = 300 in carries its
    // restraint's 226,359 lb, 226,359 x 3.05e-5 = 6.91 in-lb where the plain
    // writing has 0). A restrained pipeline's thermal force makes it show:
    // each case's moments are held to its largest force times the lean, and
    // what the codes form of moments to the largest such share of a case's
    // largest moment.
    const double lean = 2.0 * std::numeric_limits<float>::epsilon() * std::max(plain.reach, other.reach);
    std::map<std::string, double> forceNoise;  // by case, "C4"
    double momentNoise = 0.0;
    for (const auto& [category, largest] : scale) {
      if (category.size() < 3 || category[0] != 'C' || category.find(' ') == std::string::npos) continue;
      const std::string of = category.substr(0, category.find(' ')), what = category.substr(of.size());
      if (what != " N" && what != " F") continue;
      double& noise = forceNoise[of];
      noise = std::max(noise, largest * lean);
    }
    for (const auto& [of, noise] : forceNoise) {
      const double moments = std::max(scale[of + " T"], scale[of + " M"]);
      if (moments > 0.0) momentNoise = std::max(momentNoise, noise / moments);
    }
    for (const auto& [key, value] : plain.values) {
      const auto there = other.values.find(key);
      if (!compared(key)) continue;
      if (there == other.values.end()) {
        found.push_back(key + ": " + Text(value) + " and none");
        continue;
      }
      // The results file holds no displacement below 1e-6 (in or rad): each
      // component under it is written 0, so a writing turned otherwise may
      // differ by that much in every component.
      const std::string category = key.substr(0, key.find('|'));
      const bool caseMoment = category.size() > 2 && category[0] == 'C' &&
                              (category.compare(category.size() - 2, 2, " T") == 0 ||
                               category.compare(category.size() - 2, 2, " M") == 0);
      const bool displacement = category.size() > 2 && category.compare(category.size() - 2, 2, " d") == 0;
      const bool fromMoments = category.rfind("code ", 0) == 0 || category.rfind("branch ", 0) == 0;
      const double floor = displacement ? 2e-6
                           : caseMoment ? std::max(1e-9, forceNoise[category.substr(0, category.find(' '))])
                                        : 1e-9;
      const double relative = fromMoments ? std::max(1e-4, momentNoise) : 1e-4;
      // A hanger's load is its share of the weight, a support load of the
      // sustained case like the others, and as near as they are: a hanger
      // that carries little of it is held to the case's largest support
      // load (seed 1381: 10.53 lb of a system of thousands differs by
      // 0.0025 lb when the system is turned 37 degrees).
      const double largest = category == "hanger load"
                                 ? std::max(scale[category], scale["C" + std::to_string(kCaseIdSustained) + " F"])
                                 : scale[category];
      const auto leak = leaked.find(key);
      const double tolerance = std::max({relative * largest, floor, leak != leaked.end() ? leak->second : 0.0});
      if (!(std::fabs(there->second - value) <= tolerance))
        found.push_back(key + ": " + Text(value) + " and " + Text(there->second) + " (" +
                        Text(std::fabs(there->second - value) / scale[key.substr(0, key.find('|'))]) +
                        " of the largest)");
    }
    for (const auto& [key, value] : other.values)
      if (plain.values.count(key) == 0) found.push_back(key + ": none and " + Text(value));
    for (const auto& [key, text] : plain.texts) {
      const auto there = other.texts.find(key);
      if (there == other.texts.end() || there->second != text)
        found.push_back(key + ": " + text + " and " + (there == other.texts.end() ? "none" : there->second));
    }
    return found;
  }

  std::string said_;
};

// A plumb riser's axes are the model's (y = -X with Y up), not the
// pipe's: the riser of 100 in from an anchor at 10, arms of 60 in and 40 in
// level from its top to weights of 300 and 200 lb (weightless pipe), along
// azimuth a and a + 90 degrees. Every case combined from terms of its own
// is the same whatever a: the spectrum (flat, 0.3 g in X and Z, 0.2 g up,
// the directions summed by their squares, which no plan turn changes) by
// every mode sum, a time history and a force spectrum driven upright at
// the arms' ends, a harmonic of two frequencies summed absolutely, and
// static seismic (the same accelerations) by the absolute sum, whose
// bending at the foot is each direction's own by statics: X 0.3 x (300 +
// 200) x 100 = 15,000 in-lb and Z the same, square to it whatever a, and
// up 0.2 x |(60 x 300, 40 x 200)| = 3,939.54, their sizes summed 33,939.54
// in-lb (its components summed apart gave 24,931 at a = 0); its torsions
// summed absolutely are no one system's, so its stresses are not
// compared. Under B31.1 and B31.3, and under Class 2 with seismic anchor
// movements (the foot turning about a level axis, turned with the model,
// against an upright restraint at the second arm's end), added as
// magnitudes to the static seismic case, whose directions (no longer
// square to each other) are then summed by their squares. The spectrum's
// absolute sum is each mode's size summed, as the modal forces export
// gives them (with the anchor movements' size). Under B31.1 once more with
// two modes found and the missing mass standing for the rest: its three
// columns are one response, the root of their sizes' squares (as the
// directions are summed) one term of the mode sum.
TEST_F(SystemWritingsTest, APlumbRisersBendingIsOneWhateverThePlanOrientationInEveryCombinedCase) {
  using namespace analysis_testing;
  const std::vector<int> cases = {1, 12, 30, 31, 35, 36, 37};
  const std::vector<int> combined = {12, 31, 35, 36, 37};
  struct Setting {
    int code;
    bool movements;
    bool missingMass;
  };
  for (const Setting setting :
       {Setting{1, false, false}, Setting{3, false, false}, Setting{10, true, false}, Setting{1, false, true}}) {
    for (const int modeSum : {kSumAbsolute, kSumNrl, kSumCloselySpaced, kSumSrss}) {
      SCOPED_TRACE("code " + std::to_string(setting.code) + ", mode sum " + std::to_string(modeSum) +
                   (setting.missingMass ? ", missing mass" : ""));
      std::map<std::string, double> plain;
      for (const double degrees : {0.0, 37.0, 90.0}) {
        SCOPED_TRACE(degrees);
        Model& model = StartLine(setting.code, 0.0, 0.0);
        const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
        PutItem(model, PipeRow(model, 10, ElementType::From, 0.0f), DataType::Anchor);
        PipeRow(model, 20, ElementType::Pipe, 0.0f, 100.0f);
        PipeRow(model, 30, ElementType::Pipe, static_cast<float>(60.0 * c), 0.0f, static_cast<float>(60.0 * s));
        PipeRow(model, 20, ElementType::From, 0.0f);
        PipeRow(model, 40, ElementType::Pipe, static_cast<float>(-40.0 * s), 0.0f, static_cast<float>(40.0 * c));
        MakeModel(model);
        static_cast<ConcentratedMass&>(*model.row(ItemRow(model, 30, DataType::ConcentratedMass)).item).weight = 300.0f;
        static_cast<ConcentratedMass&>(*model.row(ItemRow(model, 40, DataType::ConcentratedMass)).item).weight = 200.0f;
        AddTimeHistoryLoads(model, cases, true);
        MoveDynamicLoads(model, 40);
        for (int row = 1; row <= model.rowCount; ++row)
          if (auto* load = dynamic_cast<ForceSpectrumLoad*>(model.row(row).item.get())) load->Direction = 2;
        auto& second = static_cast<HarmonicLoad&>(*model.row(ItemRow(model, 30, DataType::HarmonicLoad)).item);
        second.Frequency = 11.0f;
        second.FY = 200.0f;
        model.harmonic.combination = 1;
        if (setting.movements) {
          const int restraint = ItemRow(model, 40, DataType::Restraint);
          static_cast<Restraint&>(*model.row(restraint).item).restrainY = 1;
          auto& anchor = static_cast<Anchor&>(*model.row(1).item);
          anchor.displacements.flags[static_cast<std::size_t>(kSeismicSlot)] = 1;
          anchor.displacements.sets = std::make_unique<DisplacementSets>();
          // 0.05 degrees about X and 0.03 about Z in the system, turned.
          const auto at = static_cast<std::size_t>(6 * kSeismicSlot);
          anchor.displacements.sets->values[at + 4] = static_cast<float>(0.05 * c - 0.03 * s);
          anchor.displacements.sets->values[at + 6] = static_cast<float>(0.05 * s + 0.03 * c);
        }
        model.seismic = {{0.3f, 0.2f, 0.3f}, setting.movements ? kSeismicSrss : kSeismicAbsoluteSum};
        SetLastSpectrum(model.spectra, {"FLAT", 0, 0, 0, kOrdinateG, {{0.1f, 115.92f}, {100.0f, 115.92f}}});
        SetDirectionSpectrum(model.spectrumLoad, 0, "FLAT", 1.0f);
        SetDirectionSpectrum(model.spectrumLoad, 1, "FLAT", 2.0f / 3.0f);
        SetDirectionSpectrum(model.spectrumLoad, 2, "FLAT", 1.0f);
        model.spectrumLoad.modeSum = modeSum;
        model.spectrumLoad.directionSum = kSumSrss;
        model.options.IncludeMissingMass = setting.missingMass ? 1 : 0;
        if (setting.missingMass) model.options.ModeCount = 2;
        Finish(model, cases);
        OpenChoosing("&Code compliance");
        ASSERT_TRUE(InResultsMode());
        const int record = RecordBetweenIds(10, 20);
        ASSERT_GT(record, 0);
        const int element = TheCodeStresses().Record(record).element;
        std::map<std::string, double> got;
        for (const int type : combined) {
          g_ResultCase = ResultCaseOfType(type);
          for (int end = 0; end < 2; ++end) {
            const std::string at = std::to_string(type) + (end == 0 ? " foot" : " top");
            double inPlane = 0.0, outPlane = 0.0, stress = 0.0;
            ASSERT_TRUE(CurrentCaseEndMoments(element, end, inPlane, outPlane)) << at;
            got[at + " moment"] = std::hypot(inPlane, outPlane);
            ASSERT_TRUE(CurrentCaseEndStress(record, end, false, stress)) << at;
            if (type != 12) got[at + " stress"] = stress;
          }
        }
        if (!setting.movements) {
          EXPECT_TRUE(Within(got["12 foot moment"], 30000.0 + 0.2 * std::hypot(18000.0, 8000.0), 1e-4))
              << got["12 foot moment"];
        }
        if (modeSum == kSumAbsolute && degrees == 0.0) {
          // Each mode's size at the foot from the export, and the anchor
          // movements' as it writes them (their sizes), in its moment unit
          // (shown = internal x factor) to a whole unit.
          std::ifstream csv(ModalForcesPath(model.path));
          const double shown = UnitFactor(kUnitMoment);
          std::vector<double> each;
          for (std::string line; std::getline(csv, line);) {
            if (line.rfind("10,", 0) != 0) continue;
            std::vector<double> v;
            std::stringstream fields(line.substr(3));
            for (std::string field; std::getline(fields, field, ',') && v.size() < 7;)
              v.push_back(field.empty() ? 0.0 : std::atof(field.c_str()));
            ASSERT_GE(v.size(), 7u);
            each.push_back(std::hypot(v[5], v[6]) / shown);
          }
          // The missing mass's three blocks, last, are one term: their
          // sizes by the root of their squares, as its directions.
          const std::size_t modes = TheResults().modal.frequencies.size();
          ASSERT_EQ(each.size(), modes + (setting.missingMass ? 3 : 0) + (setting.movements ? 1 : 0));
          double sizes = 0.0;
          for (std::size_t k = 0; k < modes; ++k) sizes += each[k];
          if (setting.missingMass) sizes += std::hypot(each[modes], each[modes + 1], each[modes + 2]);
          if (setting.movements) sizes += each.back();
          EXPECT_GE(modes, 2u);
          EXPECT_NEAR(got["31 foot moment"], sizes, static_cast<double>(each.size()) * 0.71 / shown);
        }
        if (plain.empty()) plain = got;
        for (const auto& [key, value] : plain) EXPECT_TRUE(Within(got[key], value, 1e-4)) << key;
        LeaveResultsMode();
      }
    }
  }
}

TEST_F(SystemWritingsTest, OneSystemWrittenManyWaysGivesOneResult) {
  const auto seed = static_cast<std::uint32_t>(EnvironmentNumber("WRITINGS_RANDOM_SEED", 20261212));
  const int systems = EnvironmentNumber("WRITINGS_RANDOM_SYSTEMS", 3);
  int writings = 0, compared = 0, differing = 0;
  for (int n = 0; n < systems; ++n) {
    const std::uint32_t systemSeed = seed + static_cast<std::uint32_t>(n);
    // A system whose hangers the design refuses (a spot the weight lifts
    // off, or too light for every size) is drawn again.
    System system;
    Outcome plain;
    for (std::uint32_t draw = 0; draw < 5; ++draw) {
      system = Generator(systemSeed + 7919u * draw).Make();
      plain = Run(system, 0, systemSeed);
      ++writings;
      if (plain.error.find("Unable to design hanger") == std::string::npos) break;
    }
    if (!plain.error.empty()) {
      ADD_FAILURE() << "seed " << systemSeed << ": the plain writing is not analysed: " << plain.error << "\n"
                    << plain.batch;
      continue;
    }

    const std::map<std::string, double> leaked = LeakedMovements(system, plain, systemSeed);
    std::mt19937 pick(systemSeed);
    std::vector<unsigned> ways;
    for (unsigned k = 0; k < kWays; ++k) ways.push_back(1u << k);
    ways.push_back((1u << kWays) - 1u);
    ways.push_back(1u + pick() % ((1u << kWays) - 1u));
    for (unsigned way : ways) {
      const Outcome other = Run(system, way, systemSeed);
      ++writings;
      compared += static_cast<int>(other.values.size());
      std::vector<std::string> found = Differences(plain, other, leaked);
      if (found.empty()) continue;
      ++differing;
      // Cut the writing down to the fewest ways that still differ.
      unsigned least = way;
      for (bool cut = true; cut && std::popcount(least) > 1;) {
        cut = false;
        for (unsigned k = 0; k < kWays && !cut; ++k) {
          const unsigned fewer = least & ~(1u << k);
          if (fewer == least || fewer == 0) continue;
          const Outcome tried = Run(system, fewer, systemSeed);
          if (const std::vector<std::string> still = Differences(plain, tried, leaked); !still.empty()) {
            least = fewer;
            found = still;
            cut = true;
          }
        }
      }
      std::ostringstream report;
      report << "seed " << systemSeed << " (WRITINGS_RANDOM_SEED=" << systemSeed
             << " WRITINGS_RANDOM_SYSTEMS=1), " << system.code << (system.b31j ? " with B31J" : "")
             << ": written " << WaysText(least) << " (of " << WaysText(way)
             << "), " << found.size() << " values differ from the plain writing:\n";
      for (std::size_t i = 0; i < found.size() && i < 12; ++i) report << "  " << found[i] << "\n";
      report << "The plain writing:\n"
             << plain.batch << "The writing " << WaysText(least) << ":\n"
             << Run(system, least, systemSeed).batch;
      ADD_FAILURE() << report.str();
    }
  }
  std::printf("%d systems, %d writings analysed, %d values compared, %d writings differ\n", systems, writings,
              compared, differing);
}

}  // namespace
