#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

// A text table of `count` lines, large enough at over a hundred thousand lines to be read in
// pieces: a "[STRING]" header first, then entries with and without notes, Big5 texts whose
// second byte looks like a delimiter, comments, blank and unrecognised lines, and now and then
// another "[STRING]" header. Lines end in LF and CR LF by turns.
inline std::vector<std::string> LargeTextTableLines(size_t count) {
  std::vector<std::string> lines{"[STRING]"};
  for (size_t i = 1; i < count; ++i) {
    const std::string id = std::to_string(1000 + i);
    switch (i % 9) {
      case 0:
        lines.push_back("String = " + id + ",text " + id + ";note");
        break;
      case 1:
        lines.push_back("; a comment " + id);
        break;
      case 2:
        lines.push_back("");
        break;
      case 3:
        lines.push_back("not an entry " + id);
        break;
      case 4:
        lines.push_back("String = " + id + ",\xA4\x5D\xA5\x3B\xB3\x5C");
        break;
      case 5:
        lines.push_back(i % 5 == 0 ? "[STRING]" : "String=" + id + ", spaced ");
        break;
      default:
        lines.push_back("String = " + id + ",abc");
        break;
    }
  }
  return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i % 2 ? "\r\n" : "\n");
  return text;
}

// The line in which the byte at half the joined text's size lies: where a reader splitting the
// text in two starts its second piece, give or take a line.
inline size_t MiddleLine(const std::vector<std::string>& lines) {
  const size_t half = JoinLines(lines).size() / 2;
  size_t at = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    at += lines[i].size() + (i % 2 ? 2 : 1);
    if (at > half) return i;
  }
  return lines.size() - 1;
}

}  // namespace testsupport
