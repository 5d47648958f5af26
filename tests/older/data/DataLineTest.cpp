/*
 * Fixes how a single line of a data or text file is split, and checks that several ways of reading
 * lines agree. Tables of cases state what ParseDataLine and ParseTextLine return and what they
 * leave in the model's section, key, value and comment. The remaining comparisons take a line by
 * line search with ClassifyDataLine or IsWrittenKeyLine as the reference and hold DataLineKind,
 * NextKeyValue and WrittenKeyLines against it, on chosen lines, on every short text over a small
 * alphabet and on random long texts.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "older/data/LineSyntax.h"
#include "older/data/SIniFile.h"

namespace {

// One line with the expected return value and parts. The kind is 1 for a line starting with "[", 2
// for a key line, 3 for a line starting with ";" and -1 for other text. The parts are expected
// untrimmed, blanks included.
struct LineCase {
  const char* line;
  int kind;
  const char* section;
  const char* key;
  const char* value;
  const char* comment;
};

// The first "=" ends the key and the first ";" after it starts the comment: "k=v=w;c;d" gives "k",
// "v=w" and "c;d", but in "a;b = c ; d" the earlier ";" stays in the key. A line with nothing
// before its "=" is no key line, and its whole text lands in key.
TEST(DataLine, ClassifiesAndSplits) {
  const LineCase cases[] = {
      {"[City]", 1, "City", "", "", ""},
      {"[abc", 1, "", "", "", ""},
      {"[x]junk", 1, "x", "", "", ""},
      {"[\xA5]]x", 1, "\xA5]", "", "", ""},  // a Big5 trail byte "]" is no delimiter
      {"; note = 1", 3, "", "", "", ""},
      {"ID = 5 ;the id", 2, "", "ID ", " 5 ", "the id"},
      {"Name=abc", 2, "", "Name", "abc", ""},
      {"a;b = c ; d", 2, "", "a;b ", " c ; d", ""},
      {"k=v=w;c;d", 2, "", "k", "v=w", "c;d"},
      {"k=", 2, "", "k", "", ""},
      {"=x", -1, "", "=x", "", ""},
      {"no equals", -1, "", "no equals", "", ""},
      {" [h]", -1, "", " [h]", "", ""},
      {" ;x=1", 2, "", " ;x", "1", ""},
      {"\xA4\xA4=\xB0\xEA;\xA4\xA4", 2, "", "\xA4\xA4", "\xB0\xEA", "\xA4\xA4"},
  };
  // One model parses all the cases, so a part left over from the line before would show up as a
  // mismatch.
  older::SIniFile file;
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(file.ParseDataLine(c.line), c.kind);
    EXPECT_EQ(file.section, c.section);
    EXPECT_EQ(file.key, c.key);
    EXPECT_EQ(file.value, c.value);
    EXPECT_EQ(file.comment, c.comment);
  }
}

// The loader tells key lines from the rest without splitting them; both must always agree,
// also where "=" follows a byte that may lead a double-byte character.
TEST(DataLine, KindWithoutPartsAgreesWithTheSplit) {
  // A lead byte takes the next byte with it, so the "=" in "\xA4=" is half a character, while in
  // "\xA4\xA4=v" the pair is complete and "=" delimits. The lines with a zero byte pass their
  // length, since a plain literal would end at that byte.
  const std::string lines[] = {"",
                               "[h]",
                               ";c",
                               "=x",
                               "k=v",
                               "k =v",
                               " x = 1",
                               "no equals",
                               "\xA4=",
                               "a\xA4=",
                               "\xA4\xA4=v",
                               "\xA4\xA4\xA4=v",
                               "\xA4=\xA4=v",
                               "\x81=x=y",
                               "a\x81",
                               "\xFE",
                               "\xFF=x",
                               std::string("k\0=v", 4),
                               std::string("\xA4\0=v", 4)};
  for (const std::string& line : lines) {
    SCOPED_TRACE(testing::PrintToString(line));
    older::DataLineParts parts;
    EXPECT_EQ(older::DataLineKind(line), older::ClassifyDataLine(line, parts));
  }
}

// Reading the key lines of a record's lines in one pass gives what splitting them into lines and
// classifying each gives, whatever bytes come before a line end or a delimiter.
TEST(DataLine, KeyValuesInOnePassAgreeWithLineByLine) {
  const std::string lines[] = {"",
                               "[h]=x",
                               ";c=1",
                               "=x",
                               " k = v ",
                               "  k  =  v  ;c=d",
                               "a;b = c ; d",
                               "k=v=w;c;d",
                               "no equals",
                               "\xA4=",
                               "\xA4=x=y",
                               "a\xA4=;x;y",
                               "\xA4\xA4=v\xA4;c",
                               "\xA4;=v;w",
                               "k=\rv",
                               "k=v\xA4",
                               "\xFF=x",
                               std::string("k\0=v", 4)};
  const std::string ends[] = {"\n", "\r\n", "\r\r\n"};
  std::string text;
  for (size_t i = 0; i < 3 * std::size(lines); ++i)
    text += lines[i % std::size(lines)] + ends[i % std::size(ends)];
  // The second text lacks its final "\n" and the third ends in a key line without a line end, so
  // both ways of reading must also agree on a last line that is not closed.
  for (const std::string& all : {text, text.substr(0, text.size() - 1), text + "k=last"}) {
    std::vector<std::pair<std::string_view, std::string_view>> expected, read;
    std::string_view rest = all;
    std::string_view line;
    older::DataLineParts parts;
    while (platform::NextLine(rest, line)) {
      // NextKeyValue returns parts already trimmed by one blank on each side, so the reference has
      // to trim as well.
      if (older::ClassifyDataLine(line, parts) == older::kKeyLine)
        expected.emplace_back(older::TrimOneBlank(parts.key), older::TrimOneBlank(parts.value));
    }
    // The loop above has used up `rest`, so the second reading must start again from the whole
    // text.
    rest = all;
    std::string_view key, value;
    while (older::NextKeyValue(rest, key, value)) read.emplace_back(key, value);
    EXPECT_EQ(read, expected);
    // The last call, which finds no further key line, must still consume the lines it passed over.
    EXPECT_TRUE(rest.empty());
  }
}

// The lines at the start of `text` that IsWrittenKeyLine takes and that end in CR LF, at most
// `most` of them, found line by line.
size_t WrittenKeyLinesOneByOne(std::string_view text, size_t most, size_t& lines) {
  std::string_view rest = text;
  std::string_view line;
  size_t written = 0;
  for (lines = 0; lines < most && platform::NextLine(rest, line); ++lines) {
    // The line excludes its line end, so the gap up to `rest` is the length of that end: 2 for CR
    // LF, 1 for LF and 0 where the text just stops.
    const bool crLf = rest.data() - (line.data() + line.size()) == 2;
    if (!crLf || !older::IsWrittenKeyLine(line)) break;
    // The result is an offset just behind the last accepted line end. For "k = v\r\nx\r\n" it is 7
    // with `lines` at 1, because the break skips the increment for the refused line.
    written = static_cast<size_t>(rest.data() - text.data());
  }
  return written;
}

// Every text of up to 6 bytes from the bytes that matter, line ends among them, behind a few
// written lines: the written lines found in one walk are those found line by line.
TEST(DataLine, WrittenKeyLinesAreTheLinesIsWrittenKeyLineTakesThatEndInCrLf) {
  // Seven bytes give 137,257 texts of up to 6 bytes. Three prefixes, two endings and three limits
  // make 18 checks for each.
  const std::string_view alphabet = "k =;\xA4\r\n";
  const std::string prefixes[] = {"", "k = v\r\n", "a = \xA4\xA4 ;c\r\nb = \r\n"};
  for (size_t length = 0; length <= 6; ++length) {
    size_t combinations = 1;
    for (size_t i = 0; i < length; ++i) combinations *= alphabet.size();
    for (size_t n = 0; n < combinations; ++n) {
      std::string text;
      // Reads n as a number in base 7 with the lowest digit first, so that each n gives a
      // different text. For length 2, n = 9 has the digits 2 and 1, which makes "= ".
      for (size_t i = 0, code = n; i < length; ++i, code /= alphabet.size())
        text += alphabet[code % alphabet.size()];
      for (const std::string& prefix : prefixes) {
        for (const std::string& whole : {prefix + text, prefix + text + "\r\n"}) {
          // The limits 1 and 2 can stop the walk while written lines still follow; 100 is more
          // than any of these texts holds, so there the text itself ends it.
          for (const size_t most : {size_t{1}, size_t{2}, size_t{100}}) {
            size_t lines = 0, expectedLines = 0;
            ASSERT_EQ(older::WrittenKeyLines(whole, most, lines),
                      WrittenKeyLinesOneByOne(whole, most, expectedLines))
                << testing::PrintToString(whole) << " most " << most;
            ASSERT_EQ(lines, expectedLines) << testing::PrintToString(whole);
          }
        }
      }
    }
  }
}

// Long texts of mostly written lines, some longer than 64 bytes, with characters and a few
// faults: from every line start the walk finds what the line by line search finds.
TEST(DataLine, WrittenKeyLinesAgreeWithLineByLineOverLongTexts) {
  // The fixed seed repeats the same random numbers on each run, so a failure can be reproduced.
  std::mt19937 random(11);
  const std::string pieces[] = {"x", "\xA4\xA4", "\xA4", " ", "=", ";", "\r", "\n", "\xA4 "};
  for (int round = 0; round < 40; ++round) {
    std::string text;
    // Offsets rather than pointers, because the text may move in memory as it grows.
    std::vector<size_t> starts;
    for (int line = 0; line < 60; ++line) {
      starts.push_back(text.size());
      // Makes up to `most` units, about three in four of them a letter and the rest a two-byte
      // character. One part in eight also gets a piece that may break the line, such as a lone
      // lead byte or a line end.
      const auto part = [&](size_t most) {
        std::string made;
        for (size_t n = random() % (most + 1); n > 0; --n)
          made += random() % 4 ? std::string(1, "ab1"[random() % 3]) : "\xA5\xA1";
        if (random() % 8 == 0) made += pieces[random() % std::size(pieces)];
        return made;
      };
      // Odd rounds keep the parts short and even rounds allow 40 and 60 units, so lines both below
      // and above 64 bytes occur.
      text += "k" + part(round % 2 ? 8 : 40) + " = " + part(round % 2 ? 10 : 60);
      if (random() % 3 == 0) text += " ;" + part(12);
      text += random() % 10 ? "\r\n" : "\n";
    }
    for (const size_t start : starts) {
      // A walk from the beginning stops at the first fault; starting at each line also reaches the
      // lines behind it.
      const std::string_view rest = std::string_view(text).substr(start);
      size_t lines = 0, expectedLines = 0;
      ASSERT_EQ(older::WrittenKeyLines(rest, 1000, lines),
                WrittenKeyLinesOneByOne(rest, 1000, expectedLines))
          << testing::PrintToString(std::string(rest));
      ASSERT_EQ(lines, expectedLines);
    }
  }
}

// An empty line returns 0 and leaves the parts of the previous line in place, so a caller must go
// by the return value. The next line that is not empty clears them.
TEST(DataLine, EmptyLineKeepsTheScratchFields) {
  older::SIniFile file;
  file.ParseDataLine("[A]");
  EXPECT_EQ(file.ParseDataLine(""), 0);
  EXPECT_EQ(file.section, "A");
  file.ParseDataLine("k=v");
  EXPECT_EQ(file.section, "");
}

// Only a blank counts, not a tab, and just one goes from each side: "  a  " keeps " a ". A single
// blank must not be taken off twice.
TEST(DataLine, TrimOneSpaceTakesOneBlankEachSide) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {" ", ""},          {"  ", ""}, {" a ", "a"},
      {"  a  ", " a "}, {"\ta\t", "\ta\t"}, {"a", "a"}, {" a", "a"},
  };
  for (const auto& [input, trimmed] : cases)
    EXPECT_EQ(older::SIniFile::TrimOneSpace(input), trimmed) << '"' << input << '"';
}

// In text lines the word before "=" is not kept. The key is what stands between "=" and the next
// comma, and the value is the rest, so "String = 5,a,b" gives " 5" and "a,b". A ";" after the "="
// starts no comment here. With a comma before the "=", as in "a,b = 5,x", the key takes everything
// behind the "=".
TEST(TextLine, ClassifiesAndSplits) {
  const LineCase cases[] = {
      {"String = 12000,abc", 2, "", " 12000", "abc", ""},
      {"String = 12000, abc", 2, "", " 12000", " abc", ""},
      {"String = 12000", 2, "", " 12000", "", ""},
      {"String = 5,a,b", 2, "", " 5", "a,b", ""},
      {"Foo = 7,y;z=w", 2, "", " 7", "y;z=w", ""},
      {"a,b = 5,x", 2, "", " 5,x", "", ""},
      {"[STRING]", 1, "STRING", "", "", ""},
      {";c", 3, "", "", "", ""},
      {"=5,x", -1, "", "=5,x", "", ""},
  };
  older::SIniFile file;
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(file.ParseTextLine(c.line), c.kind);
    EXPECT_EQ(file.section, c.section);
    EXPECT_EQ(file.key, c.key);
    EXPECT_EQ(file.value, c.value);
    EXPECT_EQ(file.comment, c.comment);
  }
}

}  // namespace
