// The code stresses of one element in one load case, at both its ends (end
// 1 at its first node), from the end forces that the analysis stored for
// the case and the element's SIFs: the end dimensions and section
// properties (with the effective section modulus of a branch), the
// longitudinal pressure stress, and the sustained, expansion, operating,
// stress-index (ASME Class 2/3), creep and uncoded stresses per piping
// code (B31.1 104.8, B31.3 320 and 319.4.4, B31.4 402.6, B31.8 833,
// NC-3653, EN 13480 12.3 ...).
//
// Inputs: a CodeStressCase names the code model, the SIF tables, the end
// forces of every element for the case and the case's LoadCaseType. Each
// element's force record is the analysis's: twelve values in the element's
// local axes, end 1 then end 2, each Fx, Fy, Fz, Mx (torsion Mt), My, Mz;
// the in-plane and out-of-plane moments Mi and Mo are taken of My and Mz
// by EndMomentsInSifPlanes.
//
// Outputs are psi. A stress that cannot be formed because a wall or a
// section modulus is zero is kFlaggedStress (CodeStressRecord.h), never an
// infinity. Start reading at ElementSustainedStresses.
#pragma once

#include <array>
#include <vector>

#include "codes/Allowables.h"

struct CodeSettings;
class CodeModel;
struct SifTables;
struct CodeStressRecord;
struct StressIndices;
struct AnalysisElement;

// The stored end forces of one element for one case. A case combined from
// terms of its own (modes, directions, harmonic parts, time steps) also
// keeps each end's bending in the plane its node gives (EndBendingPlane),
// combined from every term's bending turned into that plane: about the
// plane's normal, then about its across axis, end 1 then end 2 (0 at an
// end without a plane). Magnitudes in the element's own axes could only
// be turned into the plane as a bound. At a plumb riser's ends, whose
// axes the model's own set, it keeps the size of the bending, combined
// from each term's own (`bendingKept` per end): a formula that takes the
// bending's resultant takes that one.
struct ElementForces {
  std::array<float, 12> values{};
  std::array<float, 4> plane{};
  bool planeGiven = false;
  std::array<float, 2> bending{};
  std::array<bool, 2> bendingKept{};
};

struct CodeStressCase {
  const CodeModel& cm;
  const SifTables& sifs;
  const std::vector<ElementForces>& forces;  // per analysis element, index 1 .. count
  int caseType = 0;                          // LoadCaseType of the forces
};

struct EndDimensions {
  double D[2] = {0.0, 0.0};  // outside diameter at end 1, end 2
  double t[2] = {0.0, 0.0};  // wall thickness
};
struct EndSection {
  double A[2] = {0.0, 0.0};  // metal area
  double Z[2] = {0.0, 0.0};  // section modulus (effective at a branch)
};
struct PrincipalStressValues {
  double maximum = 0.0, minimum = 0.0, equivalent = 0.0;
};

EndDimensions ElementEndDimensions(const CodeModel& cm, const AnalysisElement& element);
EndSection ElementEndSectionProperties(const CodeStressCase& c, int element, bool removeCorrosion);
EndPair ElementPressureStresses(const CodeModel& cm, int element, double pressure);

EndPair ElementSustainedStresses(const CodeStressCase& c, const CodeStressRecord& record, bool occasional);
EndPair ElementExpansionStresses(const CodeStressCase& c, const CodeStressRecord& record);
EndPair ElementOperatingStresses(const CodeStressCase& c, const CodeStressRecord& record);
// The ASME Class 2/3 formula with the element's stress indices.
EndPair ElementClass2Stresses(const CodeStressCase& c, const CodeStressRecord& record, const StressIndices& indices,
                              bool occasional);
EndPair ElementCreepStresses(const CodeStressCase& c, const CodeStressRecord& record);
// Code None: the maximum and minimum principal and the equivalent stress of
// each end into the record's uncoded fields.
void UncodedElementStresses(const CodeStressCase& c, CodeStressRecord& record);
PrincipalStressValues PrincipalStresses(double hoop, double longitudinal, double shear);

// The bending moment of the element's end at a branch node resolved in the
// plane of the run and the branch: in-plane about the plane's normal,
// out-of-plane about the axis in the plane across the element (what a
// combined case kept in that plane; elsewhere an unsigned case's
// magnitudes turned by the turn's magnitudes). Throws
// "Unable to find plane of branch SIF at node %s" when no other element at
// the node leaves at an angle.
struct BranchMoments {
  double inPlane = 0.0, outPlane = 0.0;
};
BranchMoments ResolveBranchMomentsInSifPlane(const CodeStressCase& c, int element, int node);
// The plane an element end's bending is split in where its node gives one:
// at a Branch SIF the plane of ResolveBranchMomentsInSifPlane, at a tee
// without one the tee's. `along` is the element's direction at that end (a
// bend's tangent, any other element's axis from its first node to its
// second), `normal` the plane's unit normal, `across` = normal x along.
// False where the node gives no plane.
struct BendingPlane {
  std::array<double, 3> along{}, normal{}, across{};
};
bool EndBendingPlane(const CodeModel& cm, int element, int end, BendingPlane& plane);
// An end's in-plane and out-of-plane bending moments as the SIFs there
// take them, the same whatever the model's vertical axis or turn: a bend's
// in its own plane; under a code that weighs them apart
// (ResolvesMomentsInBranchPlane), a pipe, jacketed pipe or reducer end at a
// Branch SIF or a tee in the tee's plane (ResolveBranchMomentsInSifPlane),
// elsewhere in-plane the bending in the vertical plane through the element
// and out-of-plane across it; a riser's bending, where its end's SIFs
// differ, weighed by the larger (AcrossOrientedByVertical gives the share
// of the split). Otherwise Mi = mz and Mo = my as stored. A combined case
// splits a tee's moments as it kept them in the tee's plane; an unsigned
// (dynamic) case that kept none turns its magnitudes into the plane by the
// turn's magnitudes, and on a riser at a tee weighs them by the larger
// SIF. A plumb riser's end in a combined case that kept its bending's size
// gives that size (away from a tee, on the larger SIF's side). Every
// formula, table and report that shows or weighs the two asks here.
BranchMoments EndMomentsInSifPlanes(const CodeStressCase& c, int element, int end);
// Whether the code's formulas weigh in-plane and out-of-plane moments apart
// (their SIFs differ, or B31J's do; code None's principal stresses too), so
// that an end takes them in the planes its SIFs name (EndMomentsInSifPlanes).
bool ResolvesMomentsInBranchPlane(const CodeSettings& settings);

// What the restrained pipeline check shares with the formulas above: an
// end's axial force and moments as the code reads them (torsion Mt,
// out-of-plane Mo, in-plane Mi; resolved in the branch plane at a branch
// node for the codes that do), its SIFs, the design pressure of the case and
// whether B31.8 keeps the SIFs of a bend.
struct ElementEndLoads {
  double Fx = 0.0, Mt = 0.0, Mo = 0.0, Mi = 0.0;
};
ElementEndLoads ElementEndCodeLoads(const CodeStressCase& c, int element, int end);
struct EndSifs;
const EndSifs& ElementEndSifs(const CodeStressCase& c, int element, int end);
double ElementCaseDesignPressure(const CodeStressCase& c, const AnalysisElement& element);
bool B318BendKeepsItsSifs(const CodeModel& cm, const AnalysisElement& element);
