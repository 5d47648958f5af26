#include "newer/data/LineParser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WholeFile.h"

namespace newer {
namespace {

// The lines at the start of `text` that IsWrittenDataLine takes and that end in CR LF, found
// line by line.
size_t WrittenLinesOneByOne(std::string_view text) {
  std::string_view rest = text;
  std::string_view line;
  size_t written = 0;
  while (platform::NextLine(rest, line)) {
    const bool crLf = rest.data() - (line.data() + line.size()) == 2;
    if (!crLf || !IsWrittenDataLine(line)) break;
    written = static_cast<size_t>(rest.data() - text.data());
  }
  return written;
}

// Every text of up to 6 bytes from the bytes that matter, line ends among them, and a few longer
// ones: the written lines found in one walk are those found line by line.
TEST(WrittenDataLines, AreTheLinesIsWrittenDataLineTakesThatEndInCrLf) {
  const std::string_view alphabet = "k =;\t\xA4\r\n";
  const std::string prefixes[] = {"", "k = v\r\n", "a = \xA4\xA4\t;c\r\n"};
  for (size_t length = 0; length <= 6; ++length) {
    size_t combinations = 1;
    for (size_t i = 0; i < length; ++i) combinations *= alphabet.size();
    for (size_t n = 0; n < combinations; ++n) {
      std::string text;
      for (size_t i = 0, code = n; i < length; ++i, code /= alphabet.size())
        text += alphabet[code % alphabet.size()];
      for (const std::string& prefix : prefixes) {
        const std::string whole = prefix + text;
        ASSERT_EQ(WrittenDataLines(whole), WrittenLinesOneByOne(whole)) << whole;
        const std::string ended = whole + "\r\n";
        ASSERT_EQ(WrittenDataLines(ended), WrittenLinesOneByOne(ended)) << ended;
      }
    }
  }
}

// Long texts of mostly written lines, some longer than 64 bytes, with characters and a few
// faults: from every line start the walk finds what the line by line search finds.
TEST(WrittenDataLines, AgreeWithLineByLineOverLongTexts) {
  std::mt19937 random(11);
  const std::string pieces[] = {"x", "\xA4\xA4", "\xA4", " ", "=", ";", "\t;", "\r", "\n", "\xA4 "};
  for (int round = 0; round < 40; ++round) {
    std::string text;
    std::vector<size_t> starts;
    for (int line = 0; line < 60; ++line) {
      starts.push_back(text.size());
      const auto part = [&](size_t most) {
        std::string made;
        for (size_t n = random() % (most + 1); n > 0; --n)
          made += random() % 4 ? std::string(1, "ab1"[random() % 3]) : "\xA5\xA1";
        if (random() % 8 == 0) made += pieces[random() % std::size(pieces)];
        return made;
      };
      text += "k" + part(round % 2 ? 8 : 40) + " = " + part(round % 2 ? 10 : 60);
      if (random() % 3 == 0) text += "\t;" + part(12);
      text += random() % 10 ? "\r\n" : "\n";
    }
    for (const size_t start : starts) {
      const std::string_view rest = std::string_view(text).substr(start);
      ASSERT_EQ(WrittenDataLines(rest), WrittenLinesOneByOne(rest))
          << testing::PrintToString(std::string(rest));
    }
  }
}

}  // namespace
}  // namespace newer
