// The specified displacements of anchors and nozzles in the model file and
// the set list; see the header.
#include "supports/DisplacementSets.h"

#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "services/Assert.h"
#include "services/BinaryFile.h"
#include "services/NumberText.h"
#include "services/Units.h"
#include "supports/Anchor.h"
#include "supports/Nozzle.h"

namespace {

// From this version on, the file carries flags and values for all ten thermal slots; older files
// hold only T1 to T3, Seismic and Settlement.
constexpr int kFirstTenSlotsVersion = 691;

// Every call of BuildSpecDisplSets rebuilds this one list in place, so a reference it returned
// shows the model options of the latest call.
DisplacementSetList& CurrentSetList() {
  static DisplacementSetList list;
  return list;
}

}  // namespace

// The flags alone decide whether a block of values belongs to the item; the pointer is not
// consulted.
bool SpecifiedDisplacements::HasAny() const {
  for (std::uint8_t flag : flags)
    if (flag != 0) return true;
  return false;
}

void ReadDisplacementFlags(BinaryFile& file, int version, SpecifiedDisplacements& displacements) {
  auto& flags = displacements.flags;
  // Zeroing first leaves T4 to T10 clear for files older than version 691. Such a file gives 3 + 2
  // = 5 bytes; a newer one gives 3 + 7 + 2 = 12 bytes.
  flags.fill(0);
  BinaryFileReadBytes(file, &flags[0], 3);
  if (version >= kFirstTenSlotsVersion) BinaryFileReadBytes(file, &flags[3], 7);
  BinaryFileReadBytes(file, &flags[kSeismicSlot], 2);
}

void WriteDisplacementFlags(BinaryFile& file, const SpecifiedDisplacements& displacements) {
  // All twelve flags are written in slot order, which is the layout the reader expects from
  // version 691 on.
  BinaryFileWriteBytes(file, displacements.flags.data(), kDisplacementSlots);
}

void ReadDisplacementValues(BinaryFile& file, int version, SpecifiedDisplacements& displacements) {
  // Without a flag the file holds no values, so nothing is read and any old block is dropped.
  if (!displacements.HasAny()) {
    displacements.sets.reset();
    return;
  }
  auto sets = std::make_unique<DisplacementSets>();
  float* values = sets->values.data();
  if (version >= kFirstTenSlotsVersion) {
    // Index 0 is unused, so the 72 floats fill values 1 to 72.
    BinaryFileReadFloats(file, values + 1, 6 * kDisplacementSlots);
  } else {
    // Version 690 and older: T1, T2, T3, Seismic, Settlement.
    BinaryFileReadFloats(file, values + 1, 18);
    // The first 18 floats fill slots 0 to 2 (values 1 to 18). These 12 start at value 6 * 10 + 1 =
    // 61 and fill slots 10 and 11. T4 to T10 stay zero from the value-initialised block.
    BinaryFileReadFloats(file, values + 6 * kSeismicSlot + 1, 12);
  }
  displacements.sets = std::move(sets);
}

void WriteDisplacementValues(BinaryFile& file, const SpecifiedDisplacements& displacements) {
  if (!displacements.HasAny()) return;
  // A flag without its block writes zeros, so the record keeps its length.
  const DisplacementSets none;
  // The zero block stands in for a missing one, so the file still gets its 72 floats.
  const DisplacementSets& sets = displacements.sets ? *displacements.sets : none;
  BinaryFileWriteFloats(file, sets.values.data() + 1, 6 * kDisplacementSlots);
}

void CopyDisplacements(SpecifiedDisplacements& destination, const SpecifiedDisplacements& source) {
  destination.flags = source.flags;
  destination.sets.reset();
  // A source with flags but no block still gives the destination a zeroed block. That keeps the
  // rule that a block exists exactly while a flag is set.
  if (source.HasAny())
    destination.sets = source.sets ? std::make_unique<DisplacementSets>(*source.sets)
                                   : std::make_unique<DisplacementSets>();
}

std::string RotationText(float degrees) { return FormatDegrees(degrees); }

SpecifiedDisplacements* RowDisplacements(LayoutRow& row) {
  // The dynamic_cast also yields null when the item is not of the type the row's dataType names.
  if (row.dataType == DataType::Anchor)
    if (auto* anchor = dynamic_cast<Anchor*>(row.item.get())) return &anchor->displacements;
  if (row.dataType == DataType::Nozzle)
    if (auto* nozzle = dynamic_cast<Nozzle*>(row.item.get())) return &nozzle->displacements;
  return nullptr;
}

const SpecifiedDisplacements* RowDisplacements(const LayoutRow& row) {
  // Only the non-const overload holds the lookup; it changes nothing in the row.
  return RowDisplacements(const_cast<LayoutRow&>(row));
}

bool RowDisplacementsInPipeLcs(const LayoutRow& row) {
  if (row.dataType != DataType::Anchor) return false;
  const auto* anchor = dynamic_cast<const Anchor*>(row.item.get());
  return anchor != nullptr && anchor->DisplacementsInPipeLcs != 0;
}

DisplacementSetList BuildDisplacementSetList(int thermalLoadCount, int pipingCode) {
  DisplacementSetList list;
  // Below 1 becomes 1, 4 or more becomes 10, otherwise the count itself: 0 gives 1, 3 gives 3, 5
  // gives 10.
  const int thermal = thermalLoadCount >= 4 ? 10 : (thermalLoadCount < 1 ? 1 : thermalLoadCount);
  // firstValue is 6 * slot, so entry values run from firstValue + 1 to firstValue + 6; T3 (slot 2)
  // uses values 13 to 18.
  for (int slot = 0; slot < thermal; ++slot) list.entries.push_back({"T" + std::to_string(slot + 1), slot, 6 * slot});
  list.seismic = CodeGroupG(pipingCode);
  list.settlement = CodeGroupF(pipingCode);
  // Seismic and Settlement follow the thermal entries, so the list holds 1 to 5 or 10 to 12
  // entries.
  if (list.seismic) list.entries.push_back({"Seis", kSeismicSlot, 6 * kSeismicSlot});
  if (list.settlement) list.entries.push_back({"Setl", kSettlementSlot, 6 * kSettlementSlot});
  return list;
}

const DisplacementSetList& BuildSpecDisplSets() {
  const Model& model = TheModel();
  CurrentSetList() = BuildDisplacementSetList(model.options.ThermalLoadCount, model.options.PipingCode);
  return CurrentSetList();
}

int SpecifiedDisplacementSetCount() { return static_cast<int>(BuildSpecDisplSets().entries.size()); }

std::string DisplacementSetDialogLabel(const std::string& shortLabel) {
  if (shortLabel == "Seis") return "Seismic";
  if (shortLabel == "Setl") return "Settlement";
  return shortLabel;
}

std::string SpecDisplDialogTemplate() {
  const int count = SpecifiedDisplacementSetCount();
  // Two thermal loads plus a seismic code give 3 entries and so the template "SPEC_DISPL3_DIALOG".
  QV_ASSERT((count >= 1 && count <= 5) || (count >= 10 && count <= 12));
  return "SPEC_DISPL" + std::to_string(count) + "_DIALOG";
}
