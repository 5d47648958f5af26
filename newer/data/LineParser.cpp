#include "newer/data/LineParser.h"

#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "platform/ByteWindow.h"
#include "platform/Decimal.h"
#include "platform/MultiByteSearch.h"

namespace newer {

namespace {

constexpr size_t npos = std::string_view::npos;

// Keys and values lose every blank, wherever it stands; a blank is never the second byte of a
// double-byte character, so bytes can be dropped one by one.
void AssignWithoutBlanks(std::string_view text, std::string& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!std::memchr(text.data(), ' ', text.size())) {
    out.assign(text);
    return;
  }
  out.clear();
  for (char c : text)
    if (c != ' ') out.push_back(c);
}

void Clear(SText& scratch) {
  scratch.key.clear();
  scratch.value.clear();
  scratch.comment.clear();
}

}  // namespace

std::string_view SectionName(std::string_view line) {
  const size_t close = platform::FindDelimiter(line, ']', 1);
  return close == npos ? std::string_view() : line.substr(1, close - 1);
}

int ParseDataLineView(std::string_view line, SText& scratch) {
  if (line.empty()) return kEmptyLine;
  Clear(scratch);
  if (line.front() == '[') {
    scratch.key.assign(SectionName(line));
    return kSectionLine;
  }
  if (line.front() == ';') {
    scratch.comment.assign(line.substr(1));
    return kCommentLine;
  }
  const size_t equals = platform::FindDelimiter(line, '=');
  if (equals == npos || equals == 0) {
    scratch.key.assign(line);
    return kUnrecognisedLine;
  }
  AssignWithoutBlanks(line.substr(0, equals), scratch.key);
  const size_t semicolon = platform::FindDelimiter(line, ';', equals + 1);
  std::string_view value =
      line.substr(equals + 1, semicolon == npos ? npos : semicolon - equals - 1);
  if (semicolon != npos) {
    // The writer puts a tab before ";"; any other byte there belongs to the value.
    if (!value.empty() && (value.back() == '\t' || value.back() == ' ')) value.remove_suffix(1);
    scratch.comment.assign(line.substr(semicolon + 1));
  }
  AssignWithoutBlanks(value, scratch.value);
  return kEntryLine;
}

namespace {

// What a byte means to IsWrittenDataLine; most bytes of a line are plain.
enum ByteClass : unsigned char { kPlain, kLead, kBlank, kEquals, kSemicolon };

constexpr std::array<unsigned char, 256> kByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (int c = 0x81; c <= 0xFE; ++c) classes[c] = kLead;
  classes[' '] = kBlank;
  classes['='] = kEquals;
  classes[';'] = kSemicolon;
  return classes;
}();

unsigned char ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

}  // namespace

bool IsWrittenDataLine(std::string_view line) {
  const size_t size = line.size();
  if (size == 0 || line.front() == '[' || line.front() == ';') return false;
  // Characters are walked as the reader's delimiter search walks them; a blank is dropped by
  // the reader wherever it stands, even as the second byte of a character.
  size_t i = 0;
  for (;; ++i) {
    if (i >= size) return false;
    const unsigned char kind = ClassOf(line[i]);
    if (kind == kPlain || kind == kSemicolon) continue;
    if (kind == kBlank) break;
    if (kind == kEquals || i + 1 >= size || line[i + 1] == ' ') return false;
    ++i;  // a lead byte and its second byte
  }
  // The key ends at the writer's " = ".
  if (i == 0 || i + 2 >= size || line[i + 1] != '=' || line[i + 2] != ' ') return false;
  const size_t valueStart = i + 3;
  for (i = valueStart; i < size; ++i) {
    const unsigned char kind = ClassOf(line[i]);
    if (kind == kPlain || kind == kEquals) continue;
    if (kind == kBlank) return false;
    // The writer puts a tab before ";" and writes ";" only before a comment.
    if (kind == kSemicolon) return i > valueStart && line[i - 1] == '\t' && i + 1 < size;
    if (i + 1 >= size || line[i + 1] == ' ') return false;
    ++i;  // a lead byte and its second byte
  }
  return true;
}

namespace {

// What a byte means to WrittenDataLines, with the line ends apart so that a plain byte costs one
// look. In a key ";" is plain, in a value "=".
enum WalkByte : unsigned char { kWalkPlain, kWalkLead, kWalkBlank, kWalkStop, kWalkCr, kWalkLf };

constexpr std::array<unsigned char, 256> WalkKinds(char stop) {
  std::array<unsigned char, 256> kinds{};
  for (int c = 0x81; c <= 0xFE; ++c) kinds[c] = kWalkLead;
  kinds[' '] = kWalkBlank;
  kinds[static_cast<unsigned char>(stop)] = kWalkStop;
  kinds['\r'] = kWalkCr;
  kinds['\n'] = kWalkLf;
  return kinds;
}

constexpr std::array<unsigned char, 256> kKeyWalk = WalkKinds('=');
constexpr std::array<unsigned char, 256> kValueWalk = WalkKinds(';');

// The end (past its "\n") of the line at `at` when IsWrittenDataLine takes it and it ends in CR
// LF; null otherwise. IsWrittenDataLine's walk, with the line's end found on the way: a "\r"
// right before a "\n" ends the line, any other is a plain byte.
const char* WrittenDataLineEnd(const char* at, const char* const end) {
  const auto endsLine = [end](const char* byte) {
    return *byte == '\n' || (*byte == '\r' && byte + 1 != end && byte[1] == '\n');
  };
  // A lead byte needs a second byte in its line, and not a blank.
  const auto leadEndsBadly = [&](const char* byte) {
    return byte + 1 == end || byte[1] == ' ' || endsLine(byte + 1);
  };
  const auto kindOf = [](const std::array<unsigned char, 256>& kinds, const char* byte) {
    return kinds[static_cast<unsigned char>(*byte)];
  };
  const char* const start = at;
  if (at == end || *at == '[' || *at == ';') return nullptr;
  for (;; ++at) {
    if (at == end) return nullptr;
    const unsigned char kind = kindOf(kKeyWalk, at);
    if (kind == kWalkPlain) continue;
    if (kind == kWalkBlank) break;
    if (kind == kWalkLead) {
      if (leadEndsBadly(at)) return nullptr;
      ++at;
    } else if (kind != kWalkCr || endsLine(at)) {
      return nullptr;  // "=" or the line's end in the key
    }
  }
  // The key ends at the writer's " = ".
  if (at == start || end - at < 3 || at[1] != '=' || at[2] != ' ') return nullptr;
  const char* const valueStart = at + 3;
  for (at = valueStart;; ++at) {
    if (at == end) return nullptr;
    const unsigned char kind = kindOf(kValueWalk, at);
    if (kind == kWalkPlain) continue;
    if (kind == kWalkLead) {
      if (leadEndsBadly(at)) return nullptr;
      ++at;
    } else if (kind == kWalkCr) {
      if (endsLine(at)) return at + 2;
    } else if (kind == kWalkStop) {
      // The writer puts a tab before ";" and writes ";" only before a comment; the rest of the
      // line is written as it stands.
      if (at == valueStart || at[-1] != '\t' || at + 1 == end || endsLine(at + 1)) return nullptr;
      const auto* newline =
          static_cast<const char*>(std::memchr(at + 1, '\n', static_cast<size_t>(end - at - 1)));
      if (newline == nullptr || newline[-1] != '\r') return nullptr;
      return newline + 1;
    } else {
      return nullptr;  // a blank, or LF without CR
    }
  }
}

// The line at `at` judged from the bits of `window` shifted to start there, as WrittenDataLineEnd
// judges it: its length with the CR LF, 0 when it is not taken, or -1 when the bits cannot tell
// (a line end beyond the window, or a byte that matters taken as the second byte of a
// character).
int WrittenDataLineLength(const char* at, const platform::ByteWindow& window, unsigned shift) {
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
  if (size == 0 || at[0] == '[' || at[0] == ';') return 0;
  const uint64_t inLine = (uint64_t{1} << size) - 1;
  const uint64_t keyEnds = ((window.blank | window.equals) >> shift) & inLine;
  if (keyEnds == 0) return 0;
  // The key ends at its first blank, which must start the writer's " = ".
  const auto blank = static_cast<unsigned>(std::countr_zero(keyEnds));
  if (blank == 0 || at[blank] != ' ' || at[blank + 1] != '=' || at[blank + 2] != ' ') return 0;
  const unsigned valueStart = blank + 3;
  const uint64_t stops =
      ((window.blank | window.semicolon) >> shift) & inLine & (~uint64_t{0} << valueStart);
  if (stops == 0) return static_cast<int>(newline + 1);
  const auto stop = static_cast<unsigned>(std::countr_zero(stops));
  const bool taken =
      at[stop] == ';' && stop > valueStart && at[stop - 1] == '\t' && stop + 1 < size;
  return taken ? static_cast<int>(newline + 1) : 0;
}

}  // namespace

size_t WrittenDataLines(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* done = begin;
  platform::ByteWindow window;
  const char* windowStart = nullptr;
  while (done != end) {
    if (windowStart == nullptr || done - windowStart >= 64 ||
        (window.lf >> (done - windowStart)) == 0) {
      window = platform::ReadByteWindow(done, end);
      windowStart = done;
    }
    const int length =
        WrittenDataLineLength(done, window, static_cast<unsigned>(done - windowStart));
    if (length > 0) {
      done += length;
      continue;
    }
    if (length == 0) break;
    const char* const next = WrittenDataLineEnd(done, end);
    if (next == nullptr) break;
    done = next;
  }
  return static_cast<size_t>(done - begin);
}

int ParseTextLineView(std::string_view line, SText& scratch) {
  if (line.empty()) return kEmptyLine;
  scratch.id = 0;
  Clear(scratch);
  if (line.front() == '[') {
    scratch.key.assign(SectionName(line));
    return kSectionLine;
  }
  if (line.front() == ';') {
    scratch.comment.assign(line.substr(1));
    return kEmptyLine;
  }
  const size_t equals = platform::FindDelimiter(line, '=');
  if (equals == npos || equals == 0) {
    scratch.key.assign(line);
    return kUnrecognisedLine;
  }
  size_t textStart = equals + 1;
  const size_t comma = platform::FindDelimiter(line, ',', equals + 1);
  if (comma != npos) {
    scratch.id = platform::AtoI(line.substr(equals + 1, comma - equals - 1));
    textStart = comma + 1;
  }
  const size_t semicolon = platform::FindDelimiter(line, ';', textStart);
  if (semicolon == npos) {
    scratch.value.assign(line.substr(textStart));
  } else {
    scratch.value.assign(line.substr(textStart, semicolon - textStart));
    scratch.comment.assign(line.substr(semicolon + 1));
  }
  return kEntryLine;
}

}  // namespace newer
