// The end forces in global axes and their cell texts; see ElementForceValues.h.
#include "results/ElementForceValues.h"

#include <cmath>

#include "elements/ElementForces.h"
#include "model/AnalysisElements.h"
#include "services/Units.h"

// End frames are rebuilt from the model each call. Triples 0 and 1 (end-1 force and moment) use
// the end-1 frame, and triples 2 and 3 use the end-2 frame.
std::array<double, 12> PipeForceValues(const Model& model, const AnalysisElement& element,
                                       const std::array<float, 12>& record, bool dynamic) {
  std::array<double, 12> global{};
  // Kinds without end frames (cut pipe, comment, hydrotest) never carry
  // forces; a record naming one is shown as zeros, not turned.
  const int kind = element.kind;
  if (kind < 3 || kind > 19 || kind == 16 || kind == 18) return global;
  const ElementEndFrames frames =
      ComputeElementEndFrames(model, static_cast<ElementType>(element.kind), element.row, element.node1, element.node2);
  for (int triple = 0; triple < 4; ++triple) {
    const ElementAxes& axes = triple < 2 ? frames.end1 : frames.end2;
    const std::size_t at = static_cast<std::size_t>(triple) * 3;
    // The stored floats are widened to double before turning.
    const Vector3d local{record[at], record[at + 1], record[at + 2]};
    const Vector3d turned = ToGlobal(axes, local);
    for (std::size_t i = 0; i < 3; ++i) global[at + i] = turned[i];
    // A static case keeps the signed turned value. A dynamic case overwrites it with the sum of
    // the magnitudes of its parts. For example, with frame components 0.6 and 0.8 at that global
    // axis and local values 3 and -4, the signed value is 1.8 - 3.2 = -1.4, but the bound shown is
    // 1.8 + 3.2 = 5.0.
    if (!dynamic) continue;
    const Vector3d* frame[3] = {&axes.x, &axes.y, &axes.z};
    for (std::size_t i = 0; i < 3; ++i) {
      global[at + i] = 0.0;
      for (std::size_t k = 0; k < 3; ++k) global[at + i] += std::fabs((*frame[k])[i] * local[k]);
    }
  }
  return global;
}

std::string FormatPipeForce(const std::array<double, 12>& global, int column, int line, int offset, bool dynamic) {
  const int index = column - 2 - offset;
  if (index < 0 || index > 5 || line < 0 || line > 1) return {};
  double value = global[static_cast<std::size_t>(line * 6 + index)];
  // A static end-1 value is negated back, so a stored end-1 FX of -10 shows as 10. End-2 values
  // show as stored. A dynamic case shows the absolute value on both lines.
  if (dynamic)
    value = std::fabs(value);
  else if (line == 0)
    value = -value;
  // The value is narrowed to float for the shared force and moment formatters.
  return index < 3 ? FormatForce(static_cast<float>(value)) : FormatMoment(static_cast<float>(value));
}

// The value is shown with its stored sign; no end is negated here.
std::string FormatLocalForce(const std::array<float, 12>& record, int column, int line, int firstColumn) {
  const int index = column - firstColumn;
  if (index < 0 || index > 5 || line < 0 || line > 1) return {};
  const float value = record[static_cast<std::size_t>(line * 6 + index)];
  return index < 3 ? FormatForce(value) : FormatMoment(value);
}
