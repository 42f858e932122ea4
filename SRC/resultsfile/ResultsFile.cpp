// The results file's layout and its reader; see ResultsFile.h.
#include "resultsfile/ResultsFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/Model.h"
#include "platform/FileNames.h"
#include "services/BinaryFile.h"
#include "services/LoadCaseTypes.h"
#include "services/Message.h"
#include "services/NumberFormat.h"

namespace {

constexpr const char* kOldResultsMagic = "QUORVEL.RES";
constexpr const char* kTimeHistoryMagic = "QUORVELWRTH5100";
// These two strings are the first and last lines of every text that ResultsRefusalText builds; the
// reason goes between them.
constexpr const char* kUnreadable = "Unable to read results file";
constexpr const char* kReanalyze = "Please reanalyze the model.";

// Throws the composed refusal text as a std::string and never returns.
[[noreturn]] void Refuse(ResultsRefusal why) { throw ResultsRefusalText(why); }

bool IsPipeKind(int kind) { return (kind >= 3 && kind <= 7) || kind == 9; }
bool IsFlexibleJoint(int kind) { return kind == 10 || kind == 11 || kind == 12 || kind == 13 || kind == 15; }

// A count read from the file that cannot be (negative, or more records than
// the bytes left) is refused before anything is sized by it.
void CheckCount(const BinaryFile& file, std::int32_t count, std::int64_t recordBytes) {
  // A negative bytes-left value is taken as an unknown size, and then only the read failure and
  // the sign are checked. Example: 10 records of 32 bytes with 300 bytes left is refused.
  const std::int64_t left = BinaryFileBytesLeft(file);
  if (BinaryFileReadFailed(file) || count < 0 || (left >= 0 && count * recordBytes > left))
    Refuse(ResultsRefusal::CutShort);
}

// A file's modification time, nanoseconds since the epoch; false when the
// file cannot be looked at.
bool ModificationTime(const std::string& path, std::int64_t& nanoseconds) {
  struct stat status {};
  if (path.empty() || stat(platform::ToFileSystemName(path).c_str(), &status) != 0) return false;
  // Seconds and nanoseconds are joined into one count, so two writes within the same second still
  // compare in order.
  nanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  return true;
}

// Results written before the model file was last written were made from an
// earlier model (a save after a run, or a run that failed or was killed
// after the save that preceded it): they are not this model's.
void CheckNotOlderThanModel(const std::string& resultsPath, const Model& model, ResultsFileContents& out) {
  std::int64_t results = 0, modelTime = 0;
  // A results file that cannot be looked at skips the check and leaves fileTime at 0; a model
  // without a readable time is not refused either.
  if (!ModificationTime(resultsPath, results)) return;
  out.fileTime = results / 1000000000;
  // Only results that are strictly older are refused; equal times pass.
  if (ModificationTime(model.path, modelTime) && results < modelTime) Refuse(ResultsRefusal::ModelChanged);
}

// The file's version: this program's, or one of the two before it, whose
// cases keep the bending in every end's plane or none, and whose time
// history keeps no global peaks (its global forces are bounded from the
// local ones as the other dynamic cases' are).
int ReadHeader(BinaryFile& file) {
  char header[kResultsHeaderBytes] = {};
  BinaryFileReadBytes(file, header, sizeof header);
  if (BinaryFileReadFailed(file)) Refuse(ResultsRefusal::CutShort);
  // Comparing the length plus one also checks the terminating null, so the old magic must be
  // followed by a zero byte. Its version is an int16 in bytes 14 and 15, low byte first, in
  // hundredths: bytes 250 and 0 give 250, shown as 2.50.
  if (std::memcmp(header, kOldResultsMagic, std::strlen(kOldResultsMagic) + 1) == 0) {
    const auto old = static_cast<std::int16_t>(static_cast<std::uint8_t>(header[14]) |
                                               static_cast<std::uint8_t>(header[15]) << 8);
    // Closed here, before the formatted message is thrown.
    BinaryFileClose(file);
    throw CFormat("Results file is in Version %.2f format.\nUnable to read results file.", old * 0.01);
  }
  // Only the first 11 bytes carry the current magic; bytes 11 to 13 hold the version as three
  // digits.
  if (std::memcmp(header, kResultsFileMagic, 11) != 0) Refuse(ResultsRefusal::NotResults);
  char digits[4] = {header[11], header[12], header[13], 0};
  // atoi of the three characters; text that is not all digits gives 0 or a shorter number, which
  // no accepted version matches.
  const int version = std::atoi(digits);
  // Three versions are read: the current one and the two older layouts that ReadKeptEnds and
  // ComputeCaseOffsets tell apart.
  if (version != kResultsFileVersion && version != kResultsEveryEndPlanesVersion &&
      version != kResultsWithoutPlanesVersion) {
    BinaryFileClose(file);
    throw CFormat("Program version = %.2f\nResults version = %.2f\nPlease reanalyze the model.",
                  kResultsFileVersion * 0.01, version * 0.01);
  }
  return version;
}

// The element records must be the model's analysis elements, record for
// record: their count is checked before anything is sized by it.
void ReadElements(BinaryFile& file, const Model& model, const AnalysisElementList& expected, ResultsFileContents& out) {
  std::int32_t count = 0;
  BinaryFileReadInt(file, count);
  // Nothing is sized until the count fits in the bytes left, and the count must then equal the one
  // GenerateAnalysisElements made.
  CheckCount(file, count, kElementRecordBytes);
  if (count != expected.count) Refuse(ResultsRefusal::OtherModel);
  out.elementCount = count;
  out.elements.assign(static_cast<std::size_t>(count) + 1, AnalysisElement{});
  // Sized by the model's nodes with index 0 unused; ListElementsByKind fills it.
  out.nodeElements.assign(static_cast<std::size_t>(model.nodes.count) + 1, {});
  for (int e = 1; e <= count; ++e) {
    std::int32_t fields[8] = {};
    BinaryFileReadInts(file, fields, 8);
    const AnalysisElement& made = expected[e];
    const std::int32_t madeFields[8] = {made.kind,     made.row,     made.node1, made.node2,
                                        made.material, made.section, made.load,  made.hydrotestRow};
    // All eight fields must match in order. The stored element is the model's own, so any field
    // that the file does not hold comes from the model.
    if (!std::equal(fields, fields + 8, madeFields)) Refuse(ResultsRefusal::OtherModel);
    out.elements[static_cast<std::size_t>(e)] = made;
  }
  if (BinaryFileReadFailed(file)) Refuse(ResultsRefusal::CutShort);
}

// Soil restraints come only with buried pipe, at most one per element, each
// naming an element of the file.
void ReadSoilRestraints(BinaryFile& file, const Model& model, ResultsFileContents& out) {
  std::int32_t count = 0;
  BinaryFileReadInt(file, count);
  CheckCount(file, count, kSoilRecordBytes);
  // Any soil record in a model without buried pipe, or more records than elements, belongs to
  // another model.
  if (count > out.elementCount || (count > 0 && !ModelHasBuriedPipe(model))) Refuse(ResultsRefusal::OtherModel);
  out.soil.assign(static_cast<std::size_t>(count) + 1, SoilRestraintRecord{});
  for (int s = 1; s <= count; ++s) {
    SoilRestraintRecord& record = out.soil[static_cast<std::size_t>(s)];
    BinaryFileReadInt(file, record.element);
    BinaryFileReadFloats(file, record.values.data(), record.values.size());
    BinaryFileReadBytes(file, record.spare.data(), record.spare.size());
    if (record.element < 1 || record.element > out.elementCount) Refuse(ResultsRefusal::OtherModel);
  }
  if (BinaryFileReadFailed(file)) Refuse(ResultsRefusal::CutShort);
}

// The list of the ends whose bending the combined cases keep: each names
// an element end of the file, in element and end order, keeping something.
// Files of 902 kept the plane values of every end; those of 901 nothing.
void ReadKeptEnds(BinaryFile& file, int version, ResultsFileContents& out) {
  out.keptEnds.clear();
  out.keptValues = 0;
  if (version == kResultsWithoutPlanesVersion) return;
  if (version == kResultsEveryEndPlanesVersion) {
    for (std::int32_t e = 1; e <= out.elementCount; ++e)
      for (std::int32_t end = 0; end < 2; ++end) out.keptEnds.push_back(8 * e + 4 * end + 2);
    // That layout keeps four values per element, counted here directly.
    out.keptValues = 4 * static_cast<std::int64_t>(out.elementCount);
    return;
  }
  std::int32_t count = 0;
  BinaryFileReadInt(file, count);
  CheckCount(file, count, kKeptEndBytes);
  // At most two ends per element.
  if (count > 2 * out.elementCount) Refuse(ResultsRefusal::OtherModel);
  out.keptEnds.assign(static_cast<std::size_t>(count), 0);
  if (count > 0) BinaryFileReadInts(file, out.keptEnds.data(), out.keptEnds.size());
  if (BinaryFileReadFailed(file)) Refuse(ResultsRefusal::CutShort);
  std::int32_t before = 0;
  // code >> 2 must rise strictly from one code to the next, which keeps the order and refuses the
  // same code >> 2 twice or any fall. The values are summed into keptValues, the f32 count of each
  // plane moments block.
  for (const std::int32_t code : out.keptEnds) {
    const int element = KeptEndElement(code);
    if (element < 1 || element > out.elementCount || KeptEndValues(code) == 0 || (code >> 2) <= before)
      Refuse(ResultsRefusal::OtherModel);
    before = code >> 2;
    out.keptValues += KeptEndValues(code);
  }
}

// Value counts and offsets per row, then the rows ordered by kind.
void BuildSupportList(const Model& model, ResultsFileContents& out) {
  // supportOffset is each row's byte offset in a case's support block, 4 bytes per value; a row
  // without values keeps the running offset and count 0. Example: an Anchor at row 2 and a Guide
  // at row 5 give offset 0 for rows 1 and 2, 24 for rows 3 to 5, and a block of 36 bytes.
  out.supportValueCount.assign(static_cast<std::size_t>(model.rowCount) + 1, 0);
  out.supportOffset.assign(static_cast<std::size_t>(model.rowCount) + 1, 0);
  std::vector<int> provisional;
  std::int64_t running = 0;
  for (int row = 1; row <= model.rowCount; ++row) {
    out.supportOffset[static_cast<std::size_t>(row)] = static_cast<int>(running);
    const int count = SupportValueCount(model.row(row).dataType);
    if (count == 0) continue;
    out.supportValueCount[static_cast<std::size_t>(row)] = count;
    provisional.push_back(row);
    running += 4 * count;
  }
  out.supportBlockBytes = running;
  out.supportList.clear();
  // These nine kinds are exactly the ones SupportValueCount gives values, so every row with values
  // is listed once: by kind, and by row within a kind.
  for (DataType kind : {DataType::Anchor, DataType::Guide, DataType::Hanger, DataType::LimitStop, DataType::Nozzle,
                        DataType::Restraint, DataType::SkewedRestraint, DataType::Snubber, DataType::GenericSupport})
    for (int row : provisional)
      if (model.row(row).dataType == kind) out.supportList.push_back(row);
}

void ReadModalBlock(BinaryFile& file, std::int64_t offset, int nodeCount, ResultsFileContents& out) {
  ModalSummary& modal = out.modal;
  // The block holds the mode count, one f32 frequency per mode, the mode shapes, three
  // participation factors per mode and then the total mass; CheckCount sizes against 16 bytes per
  // mode plus the shapes.
  BinaryFileSeek(file, offset);
  std::int32_t modes = 0;
  BinaryFileReadInt(file, modes);
  CheckCount(file, modes, 16 + kNodeRecordBytes * nodeCount);
  modal.present = true;
  modal.frequencies.assign(static_cast<std::size_t>(modes), 0.0f);
  BinaryFileReadFloats(file, modal.frequencies.data(), modal.frequencies.size());
  // The shapes are not read here; only their offset is kept, and the reader seeks past them.
  modal.shapes = offset + 4 + 4 * static_cast<std::int64_t>(modes);
  BinaryFileSeek(file, modal.shapes + kNodeRecordBytes * nodeCount * modes);
  modal.participation.assign(static_cast<std::size_t>(modes), {});
  for (auto& factors : modal.participation) BinaryFileReadFloats(file, factors.data(), 3);
  BinaryFileReadFloat(file, modal.totalMass);
  if (BinaryFileReadFailed(file)) Refuse(ResultsRefusal::CutShort);
  modal.massSums = {};
  // For each direction, the sum of the squared participation factors divided by the total mass;
  // with no modes all three stay 0.
  for (int d = 0; d < 3 && modes > 0; ++d) {
    double sum = 0.0;
    for (const auto& factors : modal.participation)
      sum += static_cast<double>(factors[static_cast<std::size_t>(d)]) * factors[static_cast<std::size_t>(d)] /
             modal.totalMass;
    modal.massSums[static_cast<std::size_t>(d)] = static_cast<float>(sum);
  }
}

// The offsets of every block, then the hanger records after the last.
void ComputeCaseOffsets(BinaryFile& file, const Model& model, int version, ResultsFileContents& out) {
  const int N = ResultNodeCount(model);
  const bool withPlanes = version != kResultsWithoutPlanesVersion;
  std::int64_t offset =
      kResultsHeaderBytes + 8 + kElementRecordBytes * out.elementCount + kSoilRecordBytes * (static_cast<std::int64_t>(out.soil.size()) - 1);
  // Only the current version stores the kept-end count and codes; the every-end list was rebuilt,
  // not read.
  if (version == kResultsFileVersion) offset += 4 + kKeptEndBytes * static_cast<std::int64_t>(out.keptEnds.size());
  const bool withGlobalPeaks = version == kResultsFileVersion;
  out.cases.assign(1, ResultCaseOffsets{});
  out.modal = ModalSummary{};
  // Blocks follow the model's load case entries in order, skipping type 0. The modal block sits
  // among them and moves the offset by its own size, 8 bytes plus 16 per mode plus the shapes.
  for (int entry = 1; entry <= model.loadCases.count; ++entry) {
    const int type = model.loadCases.cases[static_cast<std::size_t>(entry)];
    if (type == 0) continue;
    if (type == kCaseIdModal) {
      ReadModalBlock(file, offset, N, out);
      const auto M = static_cast<std::int64_t>(out.modal.frequencies.size());
      offset += 8 + 16 * M + kNodeRecordBytes * N * M;
      continue;
    }
    ResultCaseOffsets block;
    block.type = type;
    block.displacements = offset;
    block.forces = offset + kNodeRecordBytes * N;
    // A response spectrum case holds accelerations, a second node block, between its displacements
    // and its forces.
    if (type == kCaseIdResponseSpectrum) {
      block.accelerations = block.forces;
      block.forces += kNodeRecordBytes * N;
    }
    block.supportLoads = block.forces + kForceRecordBytes * out.elementCount;
    offset = block.supportLoads + out.supportBlockBytes;
    // Plane moments appear only for the dynamic types and only in files that keep them; global
    // peaks appear only for the time history of the current version.
    if (withPlanes && CaseKeepsPlaneMoments(type)) {
      block.planeMoments = offset;
      offset += 4 * out.keptValues;
    }
    if (withGlobalPeaks && CaseKeepsGlobalForcePeaks(type)) {
      block.globalForces = offset;
      offset += kForceRecordBytes * out.elementCount;
    }
    out.cases.push_back(block);
  }
  out.hangerRows.clear();
  out.hangers.clear();
  for (int row = 1; row <= model.rowCount; ++row)
    if (model.row(row).dataType == DataType::Hanger) out.hangerRows.push_back(row);
  // The hanger design records follow the last case block, one per Hanger row in row order.
  out.endOffset = offset + kHangerRecordBytes * static_cast<std::int64_t>(out.hangerRows.size());
  // The model gives the file's length to the byte: a shorter file was cut,
  // a longer one was written for other counts or padded.
  if (out.endOffset > file.size) Refuse(ResultsRefusal::Shorter);
  if (out.endOffset < file.size) Refuse(ResultsRefusal::Longer);
  if (out.hangerRows.empty()) return;
  BinaryFileSeek(file, offset);
  for (std::size_t h = 0; h < out.hangerRows.size(); ++h) {
    HangerDesignRecord record;
    char text[6] = {};
    BinaryFileReadBytes(file, text, sizeof text);
    // Six bytes with no null needed: strnlen stops at the first zero or at six.
    record.figure.assign(text, strnlen(text, sizeof text));
    BinaryFileReadBytes(file, text, sizeof text);
    record.size.assign(text, strnlen(text, sizeof text));
    BinaryFileReadFloat(file, record.springRate);
    BinaryFileReadFloats(file, record.design.data(), record.design.size());
    BinaryFileReadFloats(file, record.horizontal.data(), record.horizontal.size());
    out.hangers.push_back(record);
  }
  // One failure check after all records, since the exact length was already checked.
  if (BinaryFileReadFailed(file)) Refuse(ResultsRefusal::CutShort);
}

// Pipe kinds go to the FRP list or the stress list by the material's flag, and a material index
// outside the model counts as not FRP. Beams go to beamElements only, and the other kinds go to
// otherElements. Flexible joints and ball joints are also listed in their own lists.
void ListElementsByKind(const Model& model, ResultsFileContents& out) {
  for (auto* list : {&out.stressElements, &out.frpElements, &out.otherElements, &out.beamElements,
                     &out.flexibleJoints, &out.ballJoints})
    list->clear();
  for (int e = 1; e <= out.elementCount; ++e) {
    const AnalysisElement& element = out.elements[static_cast<std::size_t>(e)];
    // Each element goes to the front of both of its nodes' lists, so a node's list runs from its
    // highest element down: elements 2 and 5 at one node give {5, 2}.
    out.nodeElements[static_cast<std::size_t>(element.node1)].insert(out.nodeElements[static_cast<std::size_t>(element.node1)].begin(), e);
    out.nodeElements[static_cast<std::size_t>(element.node2)].insert(out.nodeElements[static_cast<std::size_t>(element.node2)].begin(), e);
    const bool frp = element.material >= 1 && element.material <= model.materials.count &&
                     model.materials[element.material].isFrp != 0;
    if (IsPipeKind(element.kind)) (frp ? out.frpElements : out.stressElements).push_back(e);
    else if (element.kind != static_cast<int>(ElementType::Beam)) out.otherElements.push_back(e);
    if (element.kind == static_cast<int>(ElementType::Beam)) out.beamElements.push_back(e);
    if (IsFlexibleJoint(element.kind)) out.flexibleJoints.push_back(e);
    if (element.kind == static_cast<int>(ElementType::BallJoint)) out.ballJoints.push_back(e);
  }
}

// Ends of elements and the nodes of supports, guides, nozzles, limit stops
// and snubbers carry results.
void CollectResultNodes(const Model& model, ResultsFileContents& out) {
  // Marks the nodes and then collects them, so each result node appears once and in ascending
  // order; a support row whose node lies outside 1 .. nodes.count is ignored.
  std::vector<char> marked(static_cast<std::size_t>(model.nodes.count) + 1, 0);
  for (int e = 1; e <= out.elementCount; ++e) {
    marked[static_cast<std::size_t>(out.elements[static_cast<std::size_t>(e)].node1)] = 1;
    marked[static_cast<std::size_t>(out.elements[static_cast<std::size_t>(e)].node2)] = 1;
  }
  for (int row = 1; row <= model.rowCount; ++row) {
    const auto type = static_cast<int>(model.row(row).dataType);
    const int node = model.row(row).endNode;
    if (((type >= 1 && type <= 8) || type == 21) && node >= 1 && node <= model.nodes.count)
      marked[static_cast<std::size_t>(node)] = 1;
  }
  out.resultNodes.clear();
  for (int node = 1; node <= model.nodes.count; ++node)
    if (marked[static_cast<std::size_t>(node)] != 0) out.resultNodes.push_back(node);
}

std::string ReplaceExtension(const std::string& path, const char* extension) {
  // A dot counts only after the last slash or backslash: plant/line.dat gives plant/line.res, and
  // plant.v2/line gives plant.v2/line.res.
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.find_last_of('.');
  const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasDot ? path.substr(0, dot) : path) + "." + extension;
}

}  // namespace

// Indexes kReasons by the enum's value, so the two must keep the same order.
std::string ResultsRefusalText(ResultsRefusal why) {
  // By ResultsRefusal, in its order.
  static constexpr const char* kReasons[] = {
      "The file is damaged or cut short.",
      "The file is not a results file.",
      "The model was changed after it was analysed.",
      "The file holds the results of another model, or of this model before it was changed.",
      "The file ends before the results of the model's load cases do.",
      "The file holds more than the results of the model's load cases.",
      "The file holds results of a load case that the model's piping code does not have.",
      "The file holds two results of one load case.",
  };
  // Three lines: the unreadable line, the reason, then the request to reanalyze.
  return std::string(kUnreadable) + "\n" + kReasons[static_cast<int>(why)] + "\n" + kReanalyze;
}

// Every model node has a record in each node block, whether or not it is a result node.
int ResultNodeCount(const Model& model) { return model.nodes.count; }

int SupportValueCount(DataType type) {
  switch (type) {
    case DataType::Anchor:
    case DataType::Nozzle:
    case DataType::GenericSupport: return 6;
    case DataType::Restraint:
    case DataType::Guide: return 3;
    case DataType::LimitStop: return 2;
    case DataType::SkewedRestraint:
    case DataType::Hanger:
    case DataType::Snubber: return 1;
    default: return 0;
  }
}

// The same sum that BuildSupportList keeps as supportBlockBytes, computed from the model alone.
std::int64_t SupportLoadsBlockBytes(const Model& model) {
  std::int64_t bytes = 0;
  for (int row = 1; row <= model.rowCount; ++row) bytes += 4 * SupportValueCount(model.row(row).dataType);
  return bytes;
}

// One case's bytes as ComputeCaseOffsets lays them out for the current version: displacements,
// accelerations for the response spectrum, forces, support loads, and plane moments and global
// peaks where kept.
std::int64_t ResultCaseBlockBytes(int type, int nodeCount, int elementCount, std::int64_t supportBytes,
                                  std::int64_t keptValues) {
  const std::int64_t nodes = kNodeRecordBytes * nodeCount * (type == kCaseIdResponseSpectrum ? 2 : 1);
  const std::int64_t planes = CaseKeepsPlaneMoments(type) ? 4 * keptValues : 0;
  const std::int64_t peaks = CaseKeepsGlobalForcePeaks(type) ? kForceRecordBytes * elementCount : 0;
  return nodes + kForceRecordBytes * elementCount + supportBytes + planes + peaks;
}

bool CaseKeepsGlobalForcePeaks(int type) { return type == kCaseIdTimeHistory; }

bool CaseKeepsPlaneMoments(int type) {
  return type == kCaseIdStaticSeismic || type == kCaseIdResponseSpectrum || type == kCaseIdTimeHistory ||
         type == kCaseIdHarmonic || type == kCaseIdForceSpectrum;
}

std::string ResultsPathOf(const std::string& modelPath) { return ReplaceExtension(modelPath, "res"); }

std::string SusceptibilityPathOf(const std::string& modelPath) { return ReplaceExtension(modelPath, "rds"); }

std::string TimeHistoryPathOf(const std::string& modelPath) { return ReplaceExtension(modelPath, "rth"); }

void WriteResultsFileHeader(BinaryFile& file) {
  char header[kResultsHeaderBytes] = {};
  std::memcpy(header, kResultsFileMagic, 11);
  // Three zero-padded digits go in bytes 11 to 13, where ReadHeader reads them; the null that
  // snprintf writes falls on byte 14, which is zeroed with byte 15 anyway.
  std::snprintf(header + 11, 4, "%03d", kResultsFileVersion);
  header[14] = header[15] = 0;
  BinaryFileWriteBytes(file, header, sizeof header);
}

void ReadResultsFile(BinaryFile& file, const std::string& resultsPath, const Model& model, ResultsFileContents& out,
                     HWND owner) {
  // Read aside and handed over whole: a refused file leaves nothing behind.
  out = ResultsFileContents{};
  ResultsFileContents read;
  // The order of these steps matters: the header version picks the layout, the element count sizes
  // the soil, kept-end and offset steps, and the block bytes from BuildSupportList feed
  // ComputeCaseOffsets and the time history check.
  const int version = ReadHeader(file);
  CheckNotOlderThanModel(resultsPath, model, read);
  // The elements the model makes now are the ones a run of it wrote.
  AnalysisElementList expected;
  try {
    GenerateAnalysisElements(model, expected);
  } catch (const std::string& fault) {
    // A model that cannot be analysed has no results.
    throw std::string(kUnreadable) + "\nThe model cannot be analysed as it stands:\n" + fault +
        "\nPlease correct the model and reanalyze it.";
  }
  ReadElements(file, model, expected, read);
  ReadSoilRestraints(file, model, read);
  ReadKeptEnds(file, version, read);
  BuildSupportList(model, read);
  ComputeCaseOffsets(file, model, version, read);
  ListElementsByKind(model, read);
  CollectResultNodes(model, read);
  // With a null owner no time history is read, and so no warning is shown.
  if (LoadCaseListHas(model.loadCases, kCaseIdTimeHistory) && model.timeHistory.writeResults != 0 && owner != nullptr)
    ReadTimeHistoryResults(resultsPath, model, read, owner);
  out = std::move(read);
}

void ReadTimeHistoryResults(const std::string& resultsPath, const Model& model, ResultsFileContents& out, HWND owner) {
  // Each failure below shows a warning and returns with timeHistoryOpen false; the results already
  // read are kept.
  out.timeHistoryOpen = false;
  const std::string path = ReplaceExtension(resultsPath, "rth");
  BinaryFile file;
  if (!BinaryFileOpenRead(file, path)) {
    ShowWarningMessage(owner, "Time history file: " + path + "\nDoes not exist.");
    return;
  }
  char header[16] = {};
  BinaryFileReadBytes(file, header, sizeof header);
  if (BinaryFileReadFailed(file) || std::memcmp(header, kTimeHistoryMagic, 15) != 0) {
    ShowWarningMessage(owner, "Unable to read time history file");
    return;
  }
  // Read aside: the results take the step and count of a whole file only.
  float timeStep = 0.0f;
  std::int32_t timeSteps = 0;
  BinaryFileReadFloat(file, timeStep);
  BinaryFileReadInt(file, timeSteps);
  // Each step holds six f32 per node, twelve per element and one support block.
  const std::int64_t stepBytes = TimeHistoryStepBytes(ResultNodeCount(model), out.elementCount, out.supportBlockBytes);
  // A file of another run or cut short would give wrong histories.
  if (BinaryFileReadFailed(file) || timeSteps < 0 ||
      file.size != TimeHistoryFileBytes(timeSteps, ResultNodeCount(model), out.elementCount, out.supportBlockBytes)) {
    ShowWarningMessage(owner, "Unable to read time history file");
    return;
  }
  out.timeStep = timeStep;
  out.timeSteps = timeSteps;
  // Only the path, the step and the sizes are kept from this file.
  out.timeHistoryPath = path;
  out.timeHistoryStepBytes = stepBytes;
  out.timeHistoryOpen = true;
}

// The program has one contents object, made on first use.
ResultsFileContents& TheResults() {
  static ResultsFileContents contents;
  return contents;
}

// Example: 10 nodes, 9 elements and a 36-byte support block give 240 + 432 + 36 = 708 bytes.
std::int64_t TimeHistoryStepBytes(std::int64_t nodes, std::int64_t elements, std::int64_t supportBytes) {
  return 24 * nodes + 48 * elements + supportBytes;
}

std::int64_t TimeHistoryFileBytes(std::int64_t steps, std::int64_t nodes, std::int64_t elements,
                                  std::int64_t supportBytes) {
  // The file opens with 24 bytes: the 16 read as the magic, then the f32 step and the int32 count.
  // With the step above, 100 steps give 24 + 70800 = 70824 bytes.
  return 24 + steps * TimeHistoryStepBytes(nodes, elements, supportBytes);
}
