// Windows-1252 is ISO 8859-1 except for 0x80..0x9F, where it places the
// euro sign, typographic quotes and dashes and a few letters; the table below
// gives their code points.
#include "platform/Windows1252.h"

namespace platform {

namespace {

// Windows-1252 bytes 0x80..0x9F and their Unicode code points (0 = unused).
constexpr unsigned short windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& result, unsigned code) {
  if (code < 0x80) {
    result += static_cast<char>(code);
  } else if (code < 0x800) {
    result += static_cast<char>(0xC0 | (code >> 6));
    result += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    result += static_cast<char>(0xE0 | (code >> 12));
    result += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    result += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Calls `shown` with the code point of each character of the text, and
// `name` with the UTF-8 bytes of a file name's character held escaped: the
// character itself when its bytes are well-formed UTF-8, else one stand-in
// '?' per byte.
template <typename Shown, typename Name>
void ForEachShownCharacter(const std::string& text, Shown shown, Name name) {
  for (std::size_t at = 0; at < text.size();) {
    if (const std::size_t escaped = EscapedCharacterLength(text, at); escaped != 0) {
      std::string bytes;
      for (std::size_t next = at; next < at + escaped; next += 3)
        bytes += static_cast<char>(EscapedNameByteAt(text, next));
      unsigned code = 0;
      if (Utf8SequenceAt(bytes, 0, &code) == bytes.size()) name(bytes);
      else shown('?');
      at += escaped;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[at++]);
    const unsigned code = CodePointOf1252(byte);
    shown(code != 0 || byte == 0 ? code : '?');
  }
}

}  // namespace

unsigned CodePointOf1252(BYTE byte) {
  return byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : byte;
}

BYTE ByteOf1252(unsigned codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<BYTE>(codePoint);
  for (int i = 0; i < 32; ++i)
    if (windows1252High[i] == codePoint) return static_cast<BYTE>(0x80 + i);
  return 0;
}

int EscapedNameByteAt(std::string_view text, std::size_t at) {
  if (at + 2 >= text.size() || static_cast<BYTE>(text[at]) != kNameByteEscape) return -1;
  const int high = static_cast<BYTE>(text[at + 1]) - kNameByteHalf, low = static_cast<BYTE>(text[at + 2]) - kNameByteHalf;
  if (high < 0 || high > 15 || low < 0 || low > 15) return -1;
  return high * 16 + low;
}

std::size_t EscapedCharacterLength(std::string_view text, std::size_t at) {
  if (EscapedNameByteAt(text, at) < 0) return 0;
  // The escaped bytes from here, as far as a character reaches, are read
  // by the one decoder: a well-formed character is whole, any other byte
  // is one by itself.
  std::string bytes;
  for (std::size_t next = at; bytes.size() < 4; next += 3) {
    const int byte = EscapedNameByteAt(text, next);
    if (byte < 0) break;
    bytes += static_cast<char>(byte);
  }
  unsigned code = 0;
  const std::size_t length = Utf8SequenceAt(bytes, 0, &code);
  return 3 * (length != 0 ? length : 1);
}

std::size_t OutsideEscapedCharacter(std::string_view text, std::size_t at, bool forward) {
  // The escape `at` falls in, then the start of its run, where a character
  // starts; from there, character by character.
  std::size_t start = at + 1;
  for (std::size_t back = 0; back <= 2 && back <= at && start > at; ++back)
    if (EscapedNameByteAt(text, at - back) >= 0) start = at - back;
  if (start > at) return at;
  while (start >= 3 && EscapedNameByteAt(text, start - 3) >= 0) start -= 3;
  for (std::size_t length = EscapedCharacterLength(text, start); start + length <= at;
       length = EscapedCharacterLength(text, start))
    start += length;
  if (start == at) return at;
  return forward ? start + EscapedCharacterLength(text, start) : start;
}

std::string Utf8From1252(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  ForEachShownCharacter(
      text, [&result](unsigned code) { AppendUtf8(result, code); },
      [&result](const std::string& bytes) { result += bytes; });
  return result;
}

std::string Latin1From1252(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  ForEachShownCharacter(
      text, [&result](unsigned code) { result += static_cast<char>(code > 0xFF ? '?' : code); },
      [&result](const std::string&) { result += '?'; });
  return result;
}

std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at, unsigned* code) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  // F5 to FF lead nothing: what they would start lies past U+10FFFF, or
  // is no sequence at all (F8 to FF).
  const std::size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || at + length > bytes.size()) return 0;
  unsigned value = lead & (0x7F >> length);
  for (std::size_t next = 1; next < length; ++next) {
    const auto byte = static_cast<unsigned char>(bytes[at + next]);
    if ((byte & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte & 0x3F);
  }
  constexpr unsigned smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *code = value;
  return length;
}

std::string Windows1252FromUtf8(const std::string& text, bool latin1) {
  std::string result;
  result.reserve(text.size());
  auto put = [&result](unsigned code) {
    if (code == '\n' && (result.empty() || result.back() != '\r')) result += '\r';
    if (code == 0) return;
    if (code < 0x80) result += static_cast<char>(code);
    else if (BYTE byte = ByteOf1252(code); byte != 0) result += static_cast<char>(byte);
  };
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (latin1 || lead < 0x80) {
      put(lead);
      ++at;
      continue;
    }
    unsigned code = 0;
    const std::size_t length = Utf8SequenceAt(text, at, &code);
    // A byte that starts no well-formed sequence is skipped by itself.
    if (length != 0) put(code);
    at += length != 0 ? length : 1;
  }
  return result;
}

}  // namespace platform
