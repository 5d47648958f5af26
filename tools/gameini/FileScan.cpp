/*
 * Checks the raw bytes of data, text table and settings files and reports problems with their line
 * numbers. ScanFile walks the bytes once, line by line, tracks the current section and its key
 * count, and applies the checks that belong to the file's role. Defined supplies lookup tables of
 * valid byte sequences, built once and shared by later scans. FirstSectionKeyCount and
 * StartsWithTextSection are independent looks at the first section and need no scan beforehand.
 */
#include "tools/gameini/FileScan.h"

#include <algorithm>
#include <cstring>

#include "older/data/LineSyntax.h"
#include "platform/Decimal.h"
#include "platform/WholeFile.h"

namespace gameini {
namespace {

constexpr size_t kProfileValueLimit = 259;

bool IsUndefined(char32_t c) { return c == 0xFFFD || c == 0xF8F8; }

// Which bytes and byte pairs a code page defines, asked of the converters once: a scan of a large
// file then decodes nothing. ICU gives U+FFFD for an undefined sequence and U+F8F8 for 0xFF.
class Defined {
 public:
  // Second bytes below 0x40 are not asked about and stay false, so the pair 0x81 0x30 counts as
  // undefined. The pair 0x81 0x40 sits at index 0x8140.
  explicit Defined(platform::CodePage page) : pairs_(65536, false) {
    for (int first = 0x80; first < 0x100; ++first) {
      const char one[] = {static_cast<char>(first)};
      const std::u32string single = platform::Decode(page, std::string_view(one, 1));
      singles_[first] = single.size() == 1 && !IsUndefined(single[0]);
      for (int second = 0x40; second < 0x100; ++second) {
        const char two[] = {static_cast<char>(first), static_cast<char>(second)};
        const std::u32string pair = platform::Decode(page, std::string_view(two, 2));
        pairs_[static_cast<size_t>(first << 8 | second)] =
            pair.size() == 1 && !IsUndefined(pair[0]);
      }
    }
  }

  // Whether every byte of the line belongs to a character the code page defines.
  bool Line(std::string_view line) const {
    // A byte that is a character on its own is taken alone; otherwise it must form a defined pair
    // with the next byte, which is then skipped. A line that ends in half a pair fails.
    for (size_t i = 0; i < line.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      if (c < 0x80 || singles_[c]) continue;
      if (i + 1 >= line.size()) return false;
      const unsigned char second = static_cast<unsigned char>(line[i + 1]);
      if (!pairs_[static_cast<size_t>(c << 8 | second)]) return false;
      ++i;
    }
    return true;
  }

  // The first call builds both tables, whichever page is asked for, at 128 single and 24576 pair
  // decodes each. Function-local statics are initialised once even when threads arrive together.
  static const Defined& Of(platform::CodePage page) {
    static const Defined gbk(platform::CodePage::Gbk);
    static const Defined big5(platform::CodePage::Big5);
    return page == platform::CodePage::Gbk ? gbk : big5;
  }

 private:
  bool singles_[256] = {};
  std::vector<bool> pairs_;
};

// The first "=" not taken as the second byte of a double-byte character.
size_t FindEquals(std::string_view line) {
  // A byte from 0x81 to 0xFE takes the next byte with it, whatever that is. For the bytes 0x81 "="
  // "a" "=" the result is therefore 3, not 1.
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c >= 0x81 && c <= 0xFE) {
      ++i;
      continue;
    }
    if (c == '=') return i;
  }
  return std::string_view::npos;
}

std::string SectionName(std::string_view line) {
  // Callers pass a line that starts with "[", so close is at least 1 when found: "[ab]" gives
  // "ab". Without a "]" the name is empty.
  const size_t close = line.find(']');
  return std::string(close == std::string_view::npos ? std::string_view()
                                                     : line.substr(1, close - 1));
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool EqualFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

// Lines before the first header are passed over and the second header ends the count. A line
// counts only with something before its "=", so "=5" does not.
int FirstSectionKeyCount(std::string_view bytes) {
  int keys = 0;
  bool inFirst = false;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // A last line without a line feed takes all that is left. There end + 1 would wrap to 0,
    // nothing would be removed and the loop would not end.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line[0] == '[') {
      if (inFirst) break;
      inFirst = true;
      continue;
    }
    if (inFirst && !line.empty() && line[0] != ';') {
      const size_t equals = FindEquals(line);
      if (equals != std::string_view::npos && equals > 0) ++keys;
    }
  }
  return keys;
}

ScanResult ScanFile(const std::string& path, std::string_view bytes, platform::CodePage page,
                    FileRole role, int columns, const std::string& wholeKey,
                    std::vector<Finding>& findings) {
  ScanResult result;
  const auto add = [&](const char* kind, long line, std::string message, std::string record = {}) {
    findings.push_back({kind, path, line, std::move(record), {}, std::move(message)});
  };
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
    add("utf8-bom", 1,
        "starts with a UTF-8 byte order mark: the readers do not see the first line as a section "
        "header");

  const Defined& defined = Defined::Of(page);
  long line = 0;
  long crlfLines = 0, lfLines = 0, firstCrlf = 0, firstLf = 0;
  std::string section;
  long keysInSection = 0;
  bool inTextSection = false;
  bool anyText = false;
  int64_t lastId = 0;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    ++line;
    const char* found = static_cast<const char*>(std::memchr(rest.data(), '\n', rest.size()));
    std::string_view text =
        rest.substr(0, found ? static_cast<size_t>(found - rest.data()) : rest.size());
    rest.remove_prefix(found ? text.size() + 1 : rest.size());
    if (found) {
      // A last line without a line feed counts towards neither kind of line end, and a CR there
      // stays part of the text.
      if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
        if (crlfLines++ == 0) firstCrlf = line;
      } else if (lfLines++ == 0) {
        firstLf = line;
      }
    }
    if (!defined.Line(text)) {
      add("invalid-bytes", line,
          std::string("holds bytes that are not ") +
              (page == platform::CodePage::Big5 ? "Big5" : "GBK") + " characters");
    }
    if (text.empty() || text[0] == ';') continue;
    if (text[0] == '[') {
      result.headerLines.push_back(line);
      section = SectionName(text);
      keysInSection = 0;
      if (role == FileRole::kTextTable) {
        // Only a header after [STRING] ends the scan; sections before it are passed over. The
        // header that stops it is already in headerLines.
        if (inTextSection) break;  // the readers stop at a second section
        inTextSection = section == "STRING";
      }
      continue;
    }
    const size_t equals = FindEquals(text);
    if (equals == std::string_view::npos || equals == 0) continue;
    ++keysInSection;
    // Testing for equality reports a record once, at its first extra line: with 12 columns, at the
    // 13th key line. Key lines before the first header belong to no record and are not judged.
    if (role == FileRole::kDataFile && columns > 0 && keysInSection == columns + 1 &&
        !result.headerLines.empty())
      add("too-many-keys", line,
          "record " + section + " has more key lines than its " + platform::FormatInt(columns) +
              " columns",
          section);
    if (role == FileRole::kTextTable && inTextSection) {
      // The id is the number after the "=", not the key.
      const int64_t id = platform::AtoI(text.substr(equals + 1));
      if (anyText && id == lastId)
        add("text-id-repeated", line, "text id " + platform::FormatInt(id) + " is repeated");
      else if (anyText && id < lastId)
        add("text-id-order", line,
            "text id " + platform::FormatInt(id) + " follows " + platform::FormatInt(lastId) +
                ": the lookup needs ids in ascending order");
      anyText = true;
      // Keeps the highest id so far, not the latest, so one low id does not hide the next: for 10,
      // 30, 20, 25 both 20 and 25 are reported.
      lastId = std::max(lastId, id);
    }
    if (role == FileRole::kSettings) {
      const std::string_view key = TrimBlanks(text.substr(0, equals));
      const std::string_view value = TrimBlanks(text.substr(equals + 1));
      // The length is taken after trimming, so 259 bytes pass and 260 are reported. An empty
      // wholeKey exempts no key.
      if (value.size() > kProfileValueLimit && !(wholeKey.size() && EqualFolded(key, wholeKey)))
        add("value-cut", line,
            "the value of " + std::string(key) + " in [" + section + "] is " +
                platform::FormatInt(static_cast<int64_t>(value.size())) +
                " bytes: the programs read only the first 259");
    }
  }
  if (crlfLines > 0 && lfLines > 0) {
    // Points at the rarer kind of line end: with 100 CR LF and 2 LF lines, at the first LF line. A
    // tie also points at the LF line.
    const bool lfFewer = lfLines <= crlfLines;
    add("mixed-line-ends", lfFewer ? firstLf : firstCrlf,
        std::string("mixes line ends: ") + platform::FormatInt(crlfLines) + " CR LF and " +
            platform::FormatInt(lfLines) + " LF; the first " + (lfFewer ? "LF" : "CR LF") +
            " line is here");
  }
  return result;
}

bool StartsWithTextSection(std::string_view bytes) {
  // Only the first line starting with "[" is judged, so a file whose [STRING] follows another
  // section gives false.
  const size_t header = platform::FindLineStartingWith(bytes, '[');
  if (header == std::string_view::npos) return false;
  std::string_view rest = bytes.substr(header);
  std::string_view line;
  platform::NextLine(rest, line);
  older::DataLineParts parts;
  return older::ClassifyDataLine(line, parts) == older::kSectionLine && parts.section == "STRING";
}

}  // namespace gameini
