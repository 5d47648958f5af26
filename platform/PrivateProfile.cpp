#include "platform/PrivateProfile.h"

#include <string_view>

#include "platform/Decimal.h"
#include "platform/MultiByteSearch.h"
#include "platform/SafeFileWriter.h"
#include "platform/TextFileReader.h"

namespace platform {

namespace {

constexpr size_t kValueBuffer = 260;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Equal names, folding only single-byte ASCII letters.
bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (IsLeadByte(x)) {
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

// One line of the file with its place in the buffer.
struct Line {
  size_t start;  // first byte
  size_t end;    // one past the last byte before the line end
  size_t next;   // first byte of the following line
};

bool NextLine(std::string_view text, size_t from, Line& line) {
  if (from >= text.size()) return false;
  const size_t newline = text.find('\n', from);
  line.start = from;
  line.next = newline == std::string_view::npos ? text.size() : newline + 1;
  line.end = newline == std::string_view::npos ? text.size() : newline;
  if (line.end > line.start && text[line.end - 1] == '\r') --line.end;
  return true;
}

// The section name of a header line, or false when the line is no header.
bool SectionName(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  const size_t close = FindDelimiter(line, ']', 1);
  name = Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  return true;
}

bool KeyName(std::string_view line, std::string_view& name, size_t& equals) {
  equals = FindDelimiter(line, '=');
  if (equals == std::string_view::npos) return false;
  name = Trim(line.substr(0, equals));
  return true;
}

// Where a key stands in the file, found by one walk over its lines.
struct Location {
  bool sectionFound = false;
  bool keyFound = false;
  Line keyLine{};
  size_t valueStart = 0;   // first byte after '=' of the key line
  size_t insertAfter = 0;  // end of the section's last non-empty line (its `next` offset)
};

Location Find(std::string_view text, std::string_view section, std::string_view key) {
  Location where;
  bool inSection = false;
  Line line{};
  for (size_t at = 0; NextLine(text, at, line); at = line.next) {
    const std::string_view content = text.substr(line.start, line.end - line.start);
    std::string_view name;
    if (SectionName(content, name)) {
      if (inSection) break;  // the first matching section ends here
      inSection = NamesEqual(name, section);
      if (inSection) {
        where.sectionFound = true;
        where.insertAfter = line.next;
      }
      continue;
    }
    if (!inSection) continue;
    if (!Trim(content).empty()) where.insertAfter = line.next;
    size_t equals = 0;
    if (KeyName(content, name, equals) && NamesEqual(name, key)) {
      where.keyFound = true;
      where.keyLine = line;
      where.valueStart = line.start + equals + 1;
      return where;
    }
  }
  return where;
}

std::string ReadBytes(const std::string& file) {
  TextFileReader reader;
  if (!reader.Open(file)) return {};
  return reader.Contents();
}

}  // namespace

std::string GetProfileString(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& defaultValue) {
  const std::string content = ReadBytes(file);
  const Location where = Find(content, section, key);
  std::string value;
  if (where.keyFound) {
    value = std::string(Trim(
        std::string_view(content).substr(where.valueStart, where.keyLine.end - where.valueStart)));
  } else {
    value = std::string(Trim(defaultValue));
  }
  if (value.size() > kValueBuffer - 1) {
    size_t cut = 0;
    while (cut < kValueBuffer - 1) {
      const size_t step = IsLeadByte(static_cast<unsigned char>(value[cut])) ? 2 : 1;
      if (cut + step > kValueBuffer - 1) break;
      cut += step;
    }
    value.resize(cut);
  }
  return value;
}

int32_t GetProfileInt(const std::string& file, const std::string& section, const std::string& key,
                      int32_t defaultValue) {
  static const std::string kMissing = "\x01";
  const std::string value = GetProfileString(file, section, key, kMissing);
  if (value == kMissing || value.empty()) return defaultValue;
  return AtoI(value);
}

void WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) {
  std::string content = ReadBytes(file);
  const bool crlf = content.empty() || content.find("\r\n") != std::string::npos;
  const std::string newline = crlf ? "\r\n" : "\n";
  const Location where = Find(content, section, key);
  if (where.keyFound) {
    const std::string_view line(content.data() + where.keyLine.start,
                                where.valueStart - 1 - where.keyLine.start);
    const std::string replacement = std::string(Trim(line)) + "=" + value;
    content.replace(where.keyLine.start, where.keyLine.end - where.keyLine.start, replacement);
  } else {
    std::string keyLine = key + "=" + value + newline;
    if (where.sectionFound) {
      size_t at = where.insertAfter;
      // The section's last line may lack a line end at the end of the file.
      if (at == content.size() && !content.empty() && content.back() != '\n') {
        content += newline;
        at = content.size();
      }
      content.insert(at, keyLine);
    } else {
      if (!content.empty() && content.back() != '\n') content += newline;
      content += "[" + section + "]" + newline + keyLine;
    }
  }
  WriteFileAtomically(file, content);
}

}  // namespace platform
