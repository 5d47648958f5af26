#include "older/data/LineSyntax.h"

#include <array>
#include <bit>
#include <cstring>

#include "platform/ByteWindow.h"
#include "platform/MultiByteSearch.h"

namespace older {

namespace {

constexpr size_t kNone = std::string_view::npos;

// The first "=" and the first `other` delimiter of the line; the second byte of a double-byte
// character never counts.
void FindPair(std::string_view line, char other, size_t& equals, size_t& second) {
  equals = platform::FindDelimiter(line, '=');
  second = platform::FindDelimiter(line, other);
}

// Header and comment lines; false for lines that may be key lines.
bool ClassifyFirstByte(std::string_view line, int& kind, std::string_view& section) {
  if (line.empty()) {
    kind = kEmptyLine;
    return true;
  }
  if (line.front() == '[') {
    const size_t close = platform::FindDelimiter(line, ']', 1);
    section = close == kNone ? std::string_view() : line.substr(1, close - 1);
    kind = kSectionLine;
    return true;
  }
  if (line.front() == ';') {
    kind = kCommentLine;
    return true;
  }
  return false;
}

}  // namespace

int ClassifyDataLine(std::string_view line, DataLineParts& parts) {
  int kind = kOtherLine;
  if (ClassifyFirstByte(line, kind, parts.section)) return kind;
  size_t equals = kNone;
  size_t semicolon = kNone;
  FindPair(line, ';', equals, semicolon);
  if (equals == kNone || equals == 0) {
    parts.key = line;
    return kOtherLine;
  }
  parts.key = line.substr(0, equals);
  if (semicolon != kNone && semicolon > equals) {
    parts.value = line.substr(equals + 1, semicolon - equals - 1);
    parts.comment = line.substr(semicolon + 1);
  } else {
    parts.value = line.substr(equals + 1);
    parts.comment = {};
  }
  return kKeyLine;
}

bool NextKeyValue(std::string_view& lines, std::string_view& key, std::string_view& value) {
  const char* at = lines.data();
  const char* const end = at + lines.size();
  while (at != end) {
    const char* const start = at;
    const char* equals = nullptr;
    const char* semicolon = nullptr;
    // Walks characters as the delimiter search does, up to the first LF, which ends the line
    // whatever comes before it.
    for (; at != end && *at != '\n'; ++at) {
      if (*at == '=') {
        if (!equals) equals = at;
      } else if (*at == ';') {
        if (!semicolon) semicolon = at;
      } else if (platform::IsLeadByte(static_cast<unsigned char>(*at)) && at + 1 != end &&
                 at[1] != '\n') {
        ++at;
      }
    }
    const char* lineEnd = at;
    if (at != end) {
      if (lineEnd != start && lineEnd[-1] == '\r') --lineEnd;
      ++at;
    }
    if (lineEnd == start || *start == '[' || *start == ';' || !equals || equals == start) continue;
    key = TrimOneBlank(std::string_view(start, static_cast<size_t>(equals - start)));
    const char* const valueEnd = semicolon && semicolon > equals ? semicolon : lineEnd;
    value = TrimOneBlank(std::string_view(equals + 1, static_cast<size_t>(valueEnd - equals - 1)));
    lines = std::string_view(at, static_cast<size_t>(end - at));
    return true;
  }
  lines = std::string_view(end, 0);
  return false;
}

int DataLineKind(std::string_view line) {
  if (line.empty()) return kEmptyLine;
  if (line.front() == '[') return kSectionLine;
  if (line.front() == ';') return kCommentLine;
  const size_t equals = platform::FindDelimiter(line, '=');
  return equals == kNone || equals == 0 ? kOtherLine : kKeyLine;
}

bool IsWrittenKeyLine(std::string_view line) {
  const size_t size = line.size();
  if (size == 0 || line.front() == '[' || line.front() == ';' || line.front() == ' ') return false;
  // Walks characters as the delimiter search does. A lead byte before a blank or at the end
  // would swallow a blank the writer puts after it.
  const auto lead = [&](size_t i) {
    return platform::IsLeadByte(static_cast<unsigned char>(line[i]));
  };
  const auto swallowsBlank = [&](size_t i) { return i + 1 >= size || line[i + 1] == ' '; };
  size_t i = 0;
  for (;; ++i) {
    if (i >= size || line[i] == '=' || line[i] == ';') return false;
    if (lead(i)) {
      if (swallowsBlank(i)) return false;
      ++i;
    } else if (line[i] == ' ' && i + 2 < size && line[i + 1] == '=' && line[i + 2] == ' ') {
      break;
    }
  }
  const size_t valueStart = i + 3;
  for (i = valueStart; i < size; ++i) {
    if (line[i] == ';') {
      // The writer's " ;" before a comment that has no blank at either end.
      return i > valueStart && line[i - 1] == ' ' && i + 1 < size && line[i + 1] != ' ' &&
             line.back() != ' ';
    }
    if (lead(i)) {
      if (swallowsBlank(i)) return false;
      ++i;
    }
  }
  // Without a comment, a blank at the value's end would be trimmed.
  return size == valueStart || line.back() != ' ';
}

namespace {

// What a byte means to WrittenKeyLines. In a value, "=" and blanks are plain (only a blank at
// the line's end matters, and that is looked at there).
enum WalkByte : unsigned char { kPlain, kLead, kBlank, kEquals, kSemicolon, kCr, kLf };

constexpr std::array<unsigned char, 256> ByteKinds(bool inKey) {
  std::array<unsigned char, 256> kinds{};
  for (int c = 0x81; c <= 0xFE; ++c) kinds[c] = kLead;
  if (inKey) {
    kinds[' '] = kBlank;
    kinds['='] = kEquals;
  }
  kinds[';'] = kSemicolon;
  kinds['\r'] = kCr;
  kinds['\n'] = kLf;
  return kinds;
}

constexpr std::array<unsigned char, 256> kKeyBytes = ByteKinds(true);
constexpr std::array<unsigned char, 256> kValueBytes = ByteKinds(false);

// The end (past its "\n") of the line at `at` when IsWrittenKeyLine takes it and it ends in CR LF;
// null otherwise. IsWrittenKeyLine's walk, with the line's end found on the way: a "\r" right
// before a "\n" ends the line, any other is a plain byte.
const char* WrittenKeyLineEnd(const char* at, const char* const end) {
  const auto endsLine = [end](const char* byte) {
    return *byte == '\n' || (*byte == '\r' && byte + 1 != end && byte[1] == '\n');
  };
  // A lead byte takes the next byte of its line, which must be there and not a blank.
  const auto leadEndsBadly = [&](const char* byte) {
    return byte + 1 == end || byte[1] == ' ' || endsLine(byte + 1);
  };
  const auto kindOf = [](const std::array<unsigned char, 256>& kinds, const char* byte) {
    return kinds[static_cast<unsigned char>(*byte)];
  };
  if (at == end || *at == '[' || *at == ';' || *at == ' ') return nullptr;
  for (;; ++at) {
    if (at == end) return nullptr;
    const unsigned char kind = kindOf(kKeyBytes, at);
    if (kind == kPlain) continue;
    if (kind == kLead) {
      if (leadEndsBadly(at)) return nullptr;
      ++at;
    } else if (kind == kBlank) {
      if (end - at > 2 && at[1] == '=' && at[2] == ' ') break;
    } else if (kind != kCr || endsLine(at)) {
      return nullptr;  // "=", ";" or the line's end in the key
    }
  }
  const char* const valueStart = at + 3;
  for (at = valueStart;; ++at) {
    if (at == end) return nullptr;
    const unsigned char kind = kindOf(kValueBytes, at);
    if (kind == kPlain) continue;
    if (kind == kLead) {
      if (leadEndsBadly(at)) return nullptr;
      ++at;
    } else if (kind == kCr) {
      if (!endsLine(at)) continue;
      // Without a comment, a blank at the value's end would be trimmed.
      if (at != valueStart && at[-1] == ' ') return nullptr;
      return at + 2;
    } else if (kind == kLf) {
      return nullptr;  // not a CR LF
    } else {
      // The writer's " ;" before a comment that has no blank at either end; the rest of the
      // line is written as it stands.
      if (at == valueStart || at[-1] != ' ') return nullptr;
      const auto* newline =
          static_cast<const char*>(std::memchr(at + 1, '\n', static_cast<size_t>(end - at - 1)));
      if (newline == nullptr || newline[-1] != '\r' || newline - 1 <= at + 1 || at[1] == ' ' ||
          newline[-2] == ' ')
        return nullptr;
      return newline + 1;
    }
  }
}

// The line at `at` judged from the bits of `window` shifted to start there, as WrittenKeyLineEnd
// judges it: its length with the CR LF, 0 when it is not taken, or -1 when the bits cannot tell
// (a line end beyond the window, or a byte that matters taken as the second byte of a
// character).
int WrittenKeyLineLength(const char* at, const platform::ByteWindow& window, unsigned shift) {
  const uint64_t lf = window.lf >> shift;
  const uint64_t matter =
      (window.lf | window.cr | window.blank | window.equals | window.semicolon) >> shift;
  if (lf == 0) return -1;
  const auto newline = static_cast<unsigned>(std::countr_zero(lf));
  const uint64_t upToEnd = newline == 63 ? ~uint64_t{0} : (uint64_t{2} << newline) - 1;
  if ((window.paired >> shift) & matter & upToEnd) return -1;
  // Every byte that matters now starts a character, and every lead byte is followed by a byte
  // of its line that is no blank.
  if (newline == 0 || at[newline - 1] != '\r') return 0;
  const unsigned size = newline - 1;
  if (size == 0 || at[0] == '[' || at[0] == ';' || at[0] == ' ') return 0;
  const uint64_t inLine = (uint64_t{1} << size) - 1;
  const uint64_t delimiters = ((window.equals | window.semicolon) >> shift) & inLine;
  if (delimiters == 0) return 0;
  // The key ends at the first "=" or ";", which must be the "=" of the writer's " = ".
  const auto equals = static_cast<unsigned>(std::countr_zero(delimiters));
  if (equals == 0 || at[equals] != '=' || at[equals - 1] != ' ' || equals + 1 >= size ||
      at[equals + 1] != ' ')
    return 0;
  const unsigned valueStart = equals + 2;
  const uint64_t semicolons = (window.semicolon >> shift) & inLine & (~uint64_t{0} << valueStart);
  const bool blankAtEnd = at[size - 1] == ' ';
  if (semicolons == 0) return size == valueStart || !blankAtEnd ? static_cast<int>(newline + 1) : 0;
  const auto semicolon = static_cast<unsigned>(std::countr_zero(semicolons));
  const bool taken = semicolon > valueStart && at[semicolon - 1] == ' ' && semicolon + 1 < size &&
                     at[semicolon + 1] != ' ' && !blankAtEnd;
  return taken ? static_cast<int>(newline + 1) : 0;
}

}  // namespace

size_t WrittenKeyLines(std::string_view text, size_t most, size_t& lines) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* done = begin;
  platform::ByteWindow window;
  const char* windowStart = nullptr;
  for (lines = 0; lines < most && done != end; ++lines) {
    if (windowStart == nullptr || done - windowStart >= 64 ||
        (window.lf >> (done - windowStart)) == 0) {
      window = platform::ReadByteWindow(done, end);
      windowStart = done;
    }
    const int length =
        WrittenKeyLineLength(done, window, static_cast<unsigned>(done - windowStart));
    if (length > 0) {
      done += length;
      continue;
    }
    if (length == 0) break;
    const char* const next = WrittenKeyLineEnd(done, end);
    if (next == nullptr) break;
    done = next;
  }
  return static_cast<size_t>(done - begin);
}

int ClassifyTextLine(std::string_view line, TextLineParts& parts) {
  int kind = kOtherLine;
  if (ClassifyFirstByte(line, kind, parts.section)) return kind;
  size_t equals = kNone;
  size_t comma = kNone;
  FindPair(line, ',', equals, comma);
  if (equals == kNone || equals == 0) {
    parts.key = line;
    return kOtherLine;
  }
  parts.key = line.substr(0, equals);
  if (comma != kNone && comma > equals) {
    parts.idText = line.substr(equals + 1, comma - equals - 1);
    parts.text = line.substr(comma + 1);
  } else {
    parts.idText = line.substr(equals + 1);
    parts.text = {};
  }
  return kKeyLine;
}

}  // namespace older
