#include "newer/data/LineParser.h"

#include <array>
#include <cstring>
#include <string>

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

}  // namespace

size_t WrittenDataLines(std::string_view text) {
  // IsWrittenDataLine's walk, with the line ends found on the way instead of first: a "\r"
  // right before a "\n" ends the line, any other is a plain byte.
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const auto endsLine = [end](const char* at) {
    return *at == '\n' || (*at == '\r' && at + 1 != end && at[1] == '\n');
  };
  // A lead byte needs a second byte in its line, and not a blank.
  const auto leadEndsBadly = [&](const char* at) {
    return at + 1 == end || at[1] == ' ' || endsLine(at + 1);
  };
  const auto kindOf = [](const std::array<unsigned char, 256>& kinds, const char* at) {
    return kinds[static_cast<unsigned char>(*at)];
  };
  const char* done = begin;
  for (;;) {
    const char* at = done;
    if (at == end || *at == '[' || *at == ';') break;
    for (;; ++at) {
      if (at == end) return static_cast<size_t>(done - begin);
      const unsigned char kind = kindOf(kKeyWalk, at);
      if (kind == kWalkPlain) continue;
      if (kind == kWalkBlank) break;
      if (kind == kWalkLead) {
        if (leadEndsBadly(at)) return static_cast<size_t>(done - begin);
        ++at;
      } else if (kind != kWalkCr || endsLine(at)) {
        return static_cast<size_t>(done - begin);  // "=" or the line's end in the key
      }
    }
    // The key ends at the writer's " = ".
    if (at == done || end - at < 3 || at[1] != '=' || at[2] != ' ') break;
    const char* const valueStart = at + 3;
    const char* lineEnd = nullptr;  // the "\r" of the line's CR LF
    for (at = valueStart; lineEnd == nullptr; ++at) {
      if (at == end) return static_cast<size_t>(done - begin);
      const unsigned char kind = kindOf(kValueWalk, at);
      if (kind == kWalkPlain) continue;
      if (kind == kWalkLead) {
        if (leadEndsBadly(at)) return static_cast<size_t>(done - begin);
        ++at;
      } else if (kind == kWalkCr) {
        if (endsLine(at)) lineEnd = at;
      } else if (kind == kWalkStop) {
        // The writer puts a tab before ";" and writes ";" only before a comment; the rest of the
        // line is written as it stands.
        if (at == valueStart || at[-1] != '\t' || at + 1 == end || endsLine(at + 1))
          return static_cast<size_t>(done - begin);
        const auto* newline =
            static_cast<const char*>(std::memchr(at + 1, '\n', static_cast<size_t>(end - at - 1)));
        if (newline == nullptr || newline[-1] != '\r') return static_cast<size_t>(done - begin);
        lineEnd = newline - 1;
      } else {
        return static_cast<size_t>(done - begin);  // a blank, or LF without CR
      }
    }
    done = lineEnd + 2;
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
