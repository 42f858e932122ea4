// The harmonic load's record, copy and list text; see the header.
#include "loads/HarmonicLoad.h"

#include "kindbase/KindRecord.h"
#include "services/BinaryFile.h"
#include "services/NumberFormat.h"
#include "services/NumberText.h"
#include "services/ShownNumbers.h"
#include "services/Units.h"

void HarmonicLoad::Read(BinaryFile& file) {
  // The five floats are read in the order Write writes them, and CheckKindRecord is called once
  // all of them are in.
  for (float* value : {&Frequency, &Phase, &FX, &FY, &FZ}) BinaryFileReadFloat(file, *value);
  CheckKindRecord(file, "Harmonic load");
}

void HarmonicLoad::Write(BinaryFile& file) const {
  for (float value : {Frequency, Phase, FX, FY, FZ}) BinaryFileWriteFloat(file, value);
}

void HarmonicLoad::CopyFrom(const DataItem& other) {
  // SameKind gives the other item as a HarmonicLoad for the copy.
  const HarmonicLoad& source = SameKind(*this, other);
  Frequency = source.Frequency;
  Phase = source.Phase;
  FX = source.FX;
  FY = source.FY;
  FZ = source.FZ;
}

std::string HarmonicLoad::CellText(int column) const {
  // Columns 2 to 6 show frequency, phase, FX, FY and FZ; column 4 + axis maps to Force(axis), so
  // column 5 gives FY. Any other column is empty.
  switch (column) {
    case 2: return HarmonicFrequencyText(Frequency);
    case 3: return HarmonicPhaseText(Phase);
    case 4:
    case 5:
    case 6: return HarmonicForceText(Force(column - 4));
    default: return {};
  }
}

std::string HarmonicFrequencyText(float frequency) {
  // Zero shows as an empty cell. Other values show up to six significant digits, for example
  // "12.5".
  return frequency == 0.0f ? std::string() : CFormat("%.6g", static_cast<double>(frequency));
}

// The record holds degrees; the angle unit's text works in radians.
std::string HarmonicPhaseText(float phase) { return phase == 0.0f ? std::string() : FormatDegrees(phase); }

std::string HarmonicForceText(float force) { return force == 0.0f ? std::string() : FormatForceTrim(force); }

const char* HarmonicCombinationName(int combination) {
  return combination == 1 ? "Absolute Sum" : "Root Mean Square";
}
