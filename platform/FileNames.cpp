// File names between the program's Windows-1252 and the file system's UTF-8
// (see FileNames.h).
#include "platform/FileNames.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/Windows1252.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Writes the lead byte by the code point's length, then its continuation bytes, six bits each; for
// example, 0x20AC gives E2, then 0x80|0x02 = 82, then 0x80|0x2C = AC.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (code & 0x3F));
}

// Holds one byte as three, high half first: for example, 0xE9 becomes kNameByteEscape,
// kNameByteHalf+0xE, kNameByteHalf+0x9.
void AppendEscaped(std::string& out, unsigned char byte) {
  out += static_cast<char>(kNameByteEscape);
  out += static_cast<char>(kNameByteHalf + (byte >> 4));
  out += static_cast<char>(kNameByteHalf + (byte & 0x0F));
}

}  // namespace

// An escaped triple gives back its raw byte. An ASCII byte is copied. Any other byte becomes the
// UTF-8 of its Windows-1252 code point, so the result may grow, hence the extra quarter reserved.
std::string ToFileSystemName(std::string_view name) {
  std::string bytes;
  bytes.reserve(name.size() + name.size() / 4);
  for (std::size_t at = 0; at < name.size(); ++at) {
    if (const int escaped = EscapedNameByteAt(name, at); escaped >= 0) {
      bytes += static_cast<char>(escaped);
      // Together with the loop's ++at, this skips all three bytes of the escape.
      at += 2;
      continue;
    }
    const auto byte = static_cast<unsigned char>(name[at]);
    const unsigned code = CodePointOf1252(byte);
    if (byte < 0x80) bytes += static_cast<char>(byte);
    else if (code == 0) bytes += '?';  // a byte no text of the program's holds
    else AppendUtf8(bytes, code);
  }
  return bytes;
}

// A sequence whose character has a Windows-1252 byte becomes that byte. Otherwise each of its
// bytes is escaped: one byte when Utf8SequenceAt reports length 0 (no UTF-8), so ToFileSystemName
// restores exactly these bytes.
std::string FromFileSystemName(std::string_view bytes) {
  std::string name;
  name.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte < 0x80) {
      name += static_cast<char>(byte);
      ++at;
      continue;
    }
    unsigned code = 0;
    const std::size_t length = Utf8SequenceAt(bytes, at, &code);
    if (const BYTE held = length > 0 ? ByteOf1252(code) : 0; held != 0) {
      name += static_cast<char>(held);
    } else {
      for (std::size_t next = 0; next < std::max<std::size_t>(length, 1); ++next)
        AppendEscaped(name, static_cast<unsigned char>(bytes[at + next]));
    }
    // Advancing at least one byte keeps an invalid sequence from stopping the loop.
    at += std::max<std::size_t>(length, 1);
  }
  return name;
}

fs::path FileSystemPath(std::string_view name) { return fs::path(ToFileSystemName(name)); }

std::string ProgramNameOf(const fs::path& path) { return FromFileSystemName(path.native()); }

// Checks the whole path against kLongestPathBytes and each slash-separated part against
// kLongestNameBytes, all in disk bytes, not program bytes.
bool FitsFileSystem(std::string_view name) {
  const std::string bytes = ToFileSystemName(name);
  if (bytes.size() > kLongestPathBytes) return false;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('/', start)) != std::string::npos; start = end + 1)
    if (end - start > kLongestNameBytes) return false;
  // This checks the part after the last slash, or the whole name when there is no slash.
  return bytes.size() - start <= kLongestNameBytes;
}

std::size_t LongestNameIn(std::string_view folder) {
  // An empty folder means the current one. When pathconf answers -1 (an error or no limit),
  // kLongestNameBytes is used.
  const long longest = pathconf(ToFileSystemName(folder.empty() ? "." : folder).c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : kLongestNameBytes;
}

std::string NameCutTo(std::string_view name, std::size_t bytes) {
  const std::string disk = ToFileSystemName(name);
  if (disk.size() <= bytes) return std::string(name);
  // Backs up over UTF-8 continuation bytes (10xxxxxx) so that no character is split; for example,
  // disk bytes 61 C3 A9 cut to 2 become 1, giving "a".
  std::size_t cut = bytes;
  while (cut > 0 && (static_cast<unsigned char>(disk[cut]) & 0xC0) == 0x80) --cut;
  return FromFileSystemName(std::string_view(disk).substr(0, cut));
}

std::string FileNameCharacter(unsigned codePoint) {
  // U+FFFF also stands for a character a display could not name.
  if (codePoint == 0 || codePoint == 0xFFFF || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return {};
  // A character with a Windows-1252 byte is that byte. Any other is escaped byte by byte through
  // FromFileSystemName, as a name read from disk would be.
  if (const BYTE held = ByteOf1252(codePoint); held != 0) return std::string(1, static_cast<char>(held));
  std::string bytes;
  AppendUtf8(bytes, codePoint);  // 0x80 and above: ByteOf1252 holds the rest
  return FromFileSystemName(bytes);
}

std::string ProgramNameOfStoredName(std::string_view stored) {
  std::error_code ignored;
  // Converts only when the raw stored bytes name something but the name read in program form does
  // not.
  if (stored.empty() || FileExists(stored) || !fs::exists(fs::path(stored), ignored)) return std::string(stored);
  return FromFileSystemName(stored);
}

std::FILE* OpenFile(std::string_view name, const char* mode) {
  return std::fopen(ToFileSystemName(name).c_str(), mode);
}

// What the file system says of a name; "not found" when it cannot tell.
fs::file_status StatusOf(std::string_view name) {
  // On failure the error code leaves a not-found status, so the tests below answer false.
  std::error_code ignored;
  return fs::status(FileSystemPath(name), ignored);
}

bool FileExists(std::string_view name) { return fs::exists(StatusOf(name)); }
bool IsRegularFile(std::string_view name) { return fs::is_regular_file(StatusOf(name)); }
bool IsFolder(std::string_view name) { return fs::is_directory(StatusOf(name)); }

bool RemoveFile(std::string_view name) {
  std::error_code ignored;
  // This is false both when nothing was removed and on an error.
  return fs::remove(FileSystemPath(name), ignored);
}

bool RenameFile(std::string_view from, std::string_view to) {
  std::error_code error;
  fs::rename(FileSystemPath(from), FileSystemPath(to), error);
  return !error;
}

std::string CurrentFolder() {
  std::error_code ignored;
  // On an error current_path returns an empty path, giving an empty name.
  return ProgramNameOf(fs::current_path(ignored));
}

std::string FolderFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr ? FromFileSystemName(value) : std::string();
}

}  // namespace platform
