// The settings-file reader and writer: whatever the file holds, writing a key and reading it back
// agree, and a key elsewhere in the file reads the same before and after the write.
#include <algorithm>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "platform/MultiByteSearch.h"
#include "platform/PrivateProfile.h"

namespace {

using fuzzsupport::Require;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Whether the text ends on a character boundary: a lead byte as the last byte would swallow the
// delimiter the writer puts after it.
bool EndsWhole(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) i += platform::IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
  return i == s.size();
}

// Names compared as the settings functions compare them: up to the first line end, ASCII letters
// folded, double-byte characters byte for byte.
bool NamesEqual(std::string_view a, std::string_view b) {
  a = a.substr(0, a.find_first_of("\r\n"));
  b = b.substr(0, b.find_first_of("\r\n"));
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (platform::IsLeadByte(x)) {
      if (x != y || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

bool HasLineEnd(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A name the file format can hold so that it reads back as itself.
bool UsableSection(std::string_view s) {
  return !HasLineEnd(s) && Trim(s) == s && EndsWhole(s) &&
         platform::FindDelimiter(s, ']') == std::string_view::npos;
}

bool UsableKey(std::string_view s) {
  return !s.empty() && !HasLineEnd(s) && Trim(s) == s && EndsWhole(s) && s.front() != '[' &&
         platform::FindDelimiter(s, '=') == std::string_view::npos;
}

// The value as a 260-byte read returns it: trimmed, without a matching pair of outer quotes, at
// most 259 bytes, never half a character.
std::string Expected(std::string_view value) {
  std::string_view trimmed = Trim(value);
  if (trimmed.size() >= 2 && (trimmed.front() == '"' || trimmed.front() == '\'') &&
      trimmed.back() == trimmed.front())
    trimmed = trimmed.substr(1, trimmed.size() - 2);
  if (trimmed.size() <= 259) return std::string(trimmed);
  size_t cut = 0;
  for (;;) {
    const size_t step = platform::IsLeadByte(static_cast<unsigned char>(trimmed[cut])) ? 2 : 1;
    if (cut + step > 259) break;
    cut += step;
  }
  return std::string(trimmed.substr(0, cut));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Lines: section, key, value, another section, another key, then the file's bytes.
  const auto fields = fuzzsupport::SplitFields(fuzzsupport::AsText(data, size), 6);
  const std::string& section = fields[0];
  const std::string& key = fields[1];
  const std::string& value = fields[2];
  const std::string& otherSection = fields[3];
  const std::string& otherKey = fields[4];
  const std::string file = fuzzsupport::WriteTempFile("settings.ini", fields[5]);

  const std::string otherBefore = platform::GetProfileString(file, otherSection, otherKey, "\x01");
  platform::GetProfileInt(file, section, key, -7);
  try {
    platform::WriteProfileString(file, section, key, value);
  } catch (const platform::FileError&) {
    Require(false, "writing a settings file in a writable folder fails");
  }
  if (UsableSection(section) && UsableKey(key) && !HasLineEnd(value)) {
    Require(platform::GetProfileString(file, section, key, "\x01") == Expected(value),
            "a written value reads back");
    if (!NamesEqual(section, otherSection) || !NamesEqual(key, otherKey)) {
      Require(platform::GetProfileString(file, otherSection, otherKey, "\x01") == otherBefore,
              "a write leaves every other key as it was");
    }
  }
  return 0;
}
