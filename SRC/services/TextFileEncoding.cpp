// Text files in UTF-8, program text in Windows-1252; see the header.
#include "services/TextFileEncoding.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "platform/Windows1252.h"

namespace {

// The code points of `line` when it is well-formed UTF-8 (no overlong
// forms, surrogates or values past U+10FFFF); nothing otherwise.
std::optional<std::vector<unsigned>> Utf8CodePoints(std::string_view line) {
  std::vector<unsigned> points;
  // Each code point takes at least one byte, so the byte count is an upper bound on the number of
  // points.
  points.reserve(line.size());
  for (std::size_t at = 0; at < line.size();) {
    const auto lead = static_cast<unsigned char>(line[at]);
    unsigned point = lead;
    // Bytes below 0x80 stand for themselves; any other lead is decoded by Utf8SequenceAt, whose
    // length of 0 makes the whole line ill-formed.
    const std::size_t length = lead < 0x80 ? 1 : platform::Utf8SequenceAt(line, at, &point);
    if (length == 0) return std::nullopt;
    points.push_back(point);
    at += length;
  }
  return points;
}

}  // namespace

std::string TextFileFromProgramText(std::string_view text) { return platform::Utf8From1252(std::string(text)); }

std::string ProgramTextFromTextFile(std::string_view line, std::size_t* lacking) {
  if (lacking != nullptr) *lacking = 0;
  const std::optional<std::vector<unsigned>> points = Utf8CodePoints(line);
  // A line that is not well-formed UTF-8 is returned byte for byte as program text, with `lacking`
  // left at 0.
  if (!points) return std::string(line);
  std::string text;
  text.reserve(points->size());
  for (const unsigned point : *points) {
    const BYTE byte = platform::ByteOf1252(point);
    // ByteOf1252 gives 0 for a point it has no byte for. A real U+0000 also gives 0, so it is kept
    // rather than counted.
    if (byte == 0 && point != 0) {
      text += '?';
      if (lacking != nullptr) ++*lacking;
    } else {
      text += static_cast<char>(byte);
    }
  }
  return text;
}

std::string FirstLackingCharacter(std::string_view line) {
  const std::optional<std::vector<unsigned>> points = Utf8CodePoints(line);
  if (!points) return {};
  for (const unsigned point : *points)
    if (point != 0 && platform::ByteOf1252(point) == 0) {
      char name[16];
      // "%04X" pads to four hex digits, so 0x3A9 prints "U+03A9". Points above U+FFFF print
      // longer, at most "U+10FFFF", which fits `name`.
      std::snprintf(name, sizeof name, "U+%04X", point);
      return name;
    }
  return {};
}

// substr clips at the end, so text shorter than three bytes compares false.
bool HasUtf8ByteOrderMark(std::string_view text) { return text.substr(0, 3) == "\xEF\xBB\xBF"; }

std::string LackingCharactersText(std::size_t lacking) {
  // A count of exactly 1 takes the singular, so 0 reads "0 characters".
  return std::to_string(lacking) + (lacking == 1 ? " character" : " characters") + " that Windows-1252 lacks read as ?";
}
