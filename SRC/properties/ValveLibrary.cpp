// The valve library's table and its file; see ValveLibrary.h.
#include "properties/ValveLibrary.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/FileNames.h"
#include "platform/SiblingTemporary.h"
#include "services/BinaryFile.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/Units.h"

// Index 0 is a blank type, the name shown for a valve without a type.
const char* const kValveTypeNames[kValveTypeCount] = {" ",         "Gate",    "Globe", "Check",
                                                      "Butterfly", "Control", "Ball",  "Plug"};

const char* const kValveConnectionTypes[kValveConnectionCount] = {"BW", "SW", "TD", "FL", "LJ"};

namespace {

// The header holds kMagic, three version digits and zero padding, kHeaderBytes in all.
constexpr char kMagic[] = "QUORVELWVAL";
constexpr std::size_t kMagicLength = 11;
constexpr std::size_t kHeaderBytes = 16;
constexpr int kNewestVersion = 600;
// Files of this version or older have no valve type in their records, so their records are
// kOldRecordBytes long.
constexpr int kLastVersionWithoutType = 510;
constexpr std::int64_t kRecordBytes = 63;
constexpr std::int64_t kOldRecordBytes = 59;

// Ratings are padded to five characters to match PaddedValveRating. The last two standards have
// only blank ratings.
const char* const kRatings[kValveStandardCount][kValveRatingCount] = {
    {"25   ", "125  ", "150  ", "250  ", "300  ", "600  ", "900  ", "1500 ", "2500 "},
    {"PN6  ", "PN10 ", "PN16 ", "PN25 ", "PN40 ", "PN64 ", "PN100", "PN160", "     "},
    {"     ", "     ", "     ", "     ", "     ", "     ", "     ", "     ", "     "},
    {"     ", "     ", "     ", "     ", "     ", "     ", "     ", "     ", "     "},
};

// The buffer is the path plus the format plus 32 bytes of room, so the formatted message is not
// cut.
std::string WithPath(const char* format, const std::string& path) {
  std::vector<char> text(path.size() + std::strlen(format) + 32);
  std::snprintf(text.data(), text.size(), format, path.c_str());
  return text.data();
}

// A text of the record: the bytes up to the first zero, the whole field
// when it has none.
void ReadText(BinaryFile& file, std::string& text, std::size_t width) { BinaryFileReadFixedText(file, text, width); }

// The text zero-padded; a text as wide as the field is written whole, as a
// file may hold it, so a library read is written back as it came.
void WriteText(BinaryFile& file, const std::string& text, std::size_t width) {
  // A text longer than the field is cut to the field width and marks the file failed, so the write
  // ends in an error.
  std::vector<char> bytes(width, '\0');
  const std::size_t length = std::min(std::strlen(text.c_str()), width);
  if (length < std::strlen(text.c_str())) file.failed = true;
  std::memcpy(bytes.data(), text.c_str(), length);
  BinaryFileWriteBytes(file, bytes.data(), width);
}

// Fields are read in the order WriteEntry writes them. The valve type is read only from files
// newer than kLastVersionWithoutType.
void ReadEntry(BinaryFile& file, ValveLibraryEntry& entry, int version) {
  ReadText(file, entry.description, kValveDescriptionBytes);
  BinaryFileReadFloat(file, entry.outsideDiameter);
  BinaryFileReadInt(file, entry.standard);
  ReadText(file, entry.nominalSize, kValveNominalSizeBytes);
  ReadText(file, entry.rating, kValveRatingBytes);
  ReadText(file, entry.connectionType, kValveConnectionBytes);
  BinaryFileReadFloat(file, entry.length);
  BinaryFileReadFloat(file, entry.weight);
  if (version > kLastVersionWithoutType) BinaryFileReadInt(file, entry.valveType);
}

// The type is always written, since files are always written at kNewestVersion.
void WriteEntry(BinaryFile& file, const ValveLibraryEntry& entry) {
  WriteText(file, entry.description, kValveDescriptionBytes);
  BinaryFileWriteFloat(file, entry.outsideDiameter);
  BinaryFileWriteInt(file, entry.standard);
  WriteText(file, entry.nominalSize, kValveNominalSizeBytes);
  WriteText(file, entry.rating, kValveRatingBytes);
  WriteText(file, entry.connectionType, kValveConnectionBytes);
  BinaryFileWriteFloat(file, entry.length);
  BinaryFileWriteFloat(file, entry.weight);
  BinaryFileWriteInt(file, entry.valveType);
}

// A measure the table and the dialog could have stored: a number not below
// 0 (NaN fails the comparison) and below the limit of a typed number, past
// which a valve's weight and length would carry no finite load or length
// into the model.
bool MeasureIsSound(float value) { return value >= 0.0f && NumberBelowLimit(value); }

// Standard and type must index the rating and name tables, and each measure must pass
// MeasureIsSound.
bool EntryIsSound(const ValveLibraryEntry& entry) {
  return entry.standard >= 0 && entry.standard < kValveStandardCount && entry.valveType >= 0 &&
         entry.valveType < kValveTypeCount && MeasureIsSound(entry.length) && MeasureIsSound(entry.weight) &&
         MeasureIsSound(entry.outsideDiameter);
}

// The version of the header's digits, or -1 when they are not three digits.
int HeaderVersion(const char* header) {
  int version = 0;
  for (std::size_t i = kMagicLength; i < kMagicLength + 3; ++i) {
    if (header[i] < '0' || header[i] > '9') return -1;
    version = version * 10 + (header[i] - '0');
  }
  return version;
}

}  // namespace

// Any index outside the table gives an empty rating rather than a lookup.
const char* ValveRating(int standard, int index) {
  if (standard < 0 || standard >= kValveStandardCount || index < 0 || index >= kValveRatingCount) return "";
  return kRatings[standard][index];
}

ValveLibrary& TheValveLibrary() {
  static ValveLibrary library;
  return library;
}

// The cleared library has no path, so it has no file to save back to.
void ClearValveLibrary(ValveLibrary& library) {
  ModelRecordTableReset(library.entries);
  library.path.clear();
  library.modified = false;
}

void ReadValveLibraryFile(const std::string& path, ValveLibrary& library) {
  if (!platform::IsRegularFile(path)) throw WithPath("Valve Library: %s\nDoes not exist.", path);
  const std::string damaged = WithPath("There was an error while reading valve library:\n%s", path);
  BinaryFile file;
  if (!BinaryFileOpenRead(file, path)) throw WithPath("Unable to read valve library:\n%s", path);
  char header[kHeaderBytes] = {};
  BinaryFileReadBytes(file, header, kHeaderBytes);
  if (BinaryFileReadFailed(file) || std::memcmp(header, kMagic, kMagicLength) != 0)
    throw WithPath("Unable to read valve library:\n%s", path);
  // Unreadable digits give -1, which fails the range check below.
  const int version = HeaderVersion(header);
  if (version < 500 || version > 900) {
    char text[64];
    // The version is shown as hundredths; a version of 455 is shown as "Version = 4.55".
    std::snprintf(text, sizeof text, "\nVersion = %.2f", version / 100.0);
    throw WithPath("Unable to read valve library:\n%s", path) + text;
  }
  // Reading goes into a separate library that replaces the caller's only at the end, so any throw
  // leaves the loaded library as it was.
  ValveLibrary fresh;
  BinaryFileReadInt(file, fresh.lengthUnit);
  BinaryFileReadInt(file, fresh.weightUnit);
  BinaryFileReadInt(file, fresh.dimensionUnit);
  std::int32_t count = -1;
  BinaryFileReadInt(file, count);
  const std::int64_t recordBytes = version > kLastVersionWithoutType ? kRecordBytes : kOldRecordBytes;
  // The count must fit the bytes left before anything is allocated. With 630 bytes left and
  // 63-byte records, at most 10 records are accepted.
  if (BinaryFileReadFailed(file) || count < 0 || count > BinaryFileBytesLeft(file) / recordBytes) throw damaged;
  ModelRecordTableSizeForRead(fresh.entries, count);
  for (int index = 1; index <= count; ++index) {
    ReadEntry(file, fresh.entries[index], version);
    if (BinaryFileReadFailed(file) || !EntryIsSound(fresh.entries[index])) throw damaged;
  }
  fresh.path = path;
  library = std::move(fresh);
}

void WriteValveLibraryFile(ValveLibrary& library, const std::string& path) {
  const std::string failed = "Unable to write Valve file";
  platform::RemoveStaleTemporaries(path);
  struct stat existing;
  // A new file keeps the permission bits of the file it replaces, or 0644 when there is none.
  const mode_t mode = stat(platform::ToFileSystemName(path).c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  platform::SiblingTemporary temporary(path, mode);
  if (!temporary.ok()) throw failed;
  BinaryFile file;
  if (!BinaryFileOpenWrite(file, temporary.path())) throw failed;
  char header[kHeaderBytes] = {};
  // kMagic plus "600" plus a "0" fills 15 bytes, and the terminator makes 16.
  std::snprintf(header, sizeof header, "%s%d0", kMagic, kNewestVersion);
  BinaryFileWriteBytes(file, header, kHeaderBytes);
  // The units saved are the ones chosen now, not the ones the library was read with.
  BinaryFileWriteInt(file, ChosenUnit(kUnitLength));
  BinaryFileWriteInt(file, ChosenUnit(kUnitWeight));
  BinaryFileWriteInt(file, ChosenUnit(kUnitDimension));
  BinaryFileWriteInt(file, library.entries.count);
  for (int index = 1; index <= library.entries.count; ++index) WriteEntry(file, library.entries[index]);
  const bool written = BinaryFileClose(file) && !BinaryFileHasError(file);
  // Path and the modified flag change only after the temporary file has replaced the target; a
  // failure leaves the library still marked modified.
  if (!written || !temporary.Commit()) throw failed;
  library.path = path;
  library.modified = false;
}

// Outer blanks are trimmed and the rating is padded to five characters, so " 150" becomes "150  ".
// Longer text is kept whole, and a blank text gives an empty rating.
std::string PaddedValveRating(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::string rating = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (rating.size() < 5) rating.resize(5, ' ');
  return rating;
}

// Blank input is accepted as no type. Otherwise the trimmed, uppercased code must be one of the
// table's codes.
std::string ValveConnectionType(const std::string& typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::string code = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string codes;
  for (int index = 0; index < kValveConnectionCount; ++index) {
    if (code == kValveConnectionTypes[index]) return code;
    // Builds "BW, SW, TD, FL or LJ" for the message: a comma before each middle code and "or"
    // before the last.
    codes += (index == 0 ? "" : index + 1 < kValveConnectionCount ? ", " : " or ") + std::string(kValveConnectionTypes[index]);
  }
  throw FormatFieldError("Connection Type", code, "should be " + codes);
}

void InsertValveEntry(ValveLibrary& library, int index) {
  ModelRecordTable<ValveLibraryEntry>& table = library.entries;
  // The index is clamped to 1..count+1, so an index past the end appends.
  index = std::clamp(index, 1, table.count + 1);
  table.records.insert(table.records.begin() + index, ValveLibraryEntry{});
  ++table.count;
  table.capacity = std::max(table.capacity, table.count);
  // Storage is kept at least count + 2 slots: slot 0 plus a spare after the last record.
  if (table.records.size() < static_cast<std::size_t>(table.count) + 2) table.records.resize(table.count + 2);
}

void DeleteValveEntry(ValveLibrary& library, int index) {
  ModelRecordTable<ValveLibraryEntry>& table = library.entries;
  if (index < 1 || index > table.count) return;
  table.records.erase(table.records.begin() + index);
  --table.count;
  // Out-of-range indexes are ignored, and at least two slots are always kept.
  if (table.records.size() < 2) table.records.resize(2);
}

// Weight, standard and type are not compared. `except` skips the entry being edited; the first
// match is returned, or 0 when there is none.
int FindDuplicateValve(const ValveLibrary& library, const ValveLibraryEntry& entry, int except) {
  for (int index = 1; index <= library.entries.count; ++index) {
    if (index == except) continue;
    const ValveLibraryEntry& other = library.entries[index];
    if (other.description == entry.description && other.nominalSize == entry.nominalSize &&
        other.rating == entry.rating && other.connectionType == entry.connectionType && other.length == entry.length &&
        other.outsideDiameter == entry.outsideDiameter)
      return index;
  }
  return 0;
}

// Diameters match when they print the same to three decimals, so 114.3 and 114.3001 both give
// "114.300".
bool ValveDiameterMatches(float libraryDiameter, float pipeDiameter) {
  char a[64], b[64];
  std::snprintf(a, sizeof a, "%.3f", static_cast<double>(libraryDiameter));
  std::snprintf(b, sizeof b, "%.3f", static_cast<double>(pipeDiameter));
  return std::strcmp(a, b) == 0;
}
