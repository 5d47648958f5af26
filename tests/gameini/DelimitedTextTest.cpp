/*
 * Checks the reading and writing of tab- and comma-separated rows, and the quoting of JSON
 * strings, directly through the library without running the tool. Rows are mostly written with
 * AppendRow and read back with Parse, which also reports the line each row starts on.
 */
#include "tools/gameini/DelimitedText.h"

#include <gtest/gtest.h>

#include "tools/gameini/JsonText.h"
#include "tools/gameini/RunError.h"

namespace gameini {
namespace {

TEST(DelimitedText, FieldsThatNeedItAreQuotedAndReadBackWithTheirLines) {
  const std::vector<std::vector<std::string>> rows = {
      {"plain", "", "with\ttab", "with,comma"},
      {"say \"hi\"", "two\nlines", "cr\r\nlf", "\xe5\xb9\xb2"},
      {""},
  };
  // The same rows go through both separators, so a field such as "with,comma" is special in one
  // pass and plain in the other.
  for (char separator : {'\t', ','}) {
    const DelimitedText text(separator);
    std::string written;
    for (const auto& row : rows) text.AppendRow(row, written);
    const auto read = text.Parse(written, "t");
    ASSERT_EQ(read.size(), rows.size()) << written;
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(read[i].fields, rows[i]) << i;
    EXPECT_EQ(read[0].line, 1);
    EXPECT_EQ(read[1].line, 2);
    EXPECT_EQ(read[2].line, 5);
  }
  std::string tsv;
  DelimitedText('\t').AppendRow({"a,b", "c\td", "e\"f"}, tsv);
  EXPECT_EQ(tsv, "a,b\t\"c\td\"\t\"e\"\"f\"\n");
  std::string csv;
  DelimitedText(',').AppendRow({"a,b", "c\td"}, csv);
  EXPECT_EQ(csv, "\"a,b\",c\td\n");
}

// The fields are compared whole, so a CR left at the end of "b" or "d" would fail here.
TEST(DelimitedText, SpreadsheetLineEndsAndAMissingFinalLineEndReadAlike) {
  const DelimitedText text('\t');
  for (const char* input : {"a\tb\r\nc\td\r\n", "a\tb\nc\td", "a\tb\r\nc\td"}) {
    const auto rows = text.Parse(input, "t");
    ASSERT_EQ(rows.size(), 2u) << input;
    EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"c", "d"}));
  }
}

TEST(DelimitedText, AnUnclosedQuoteNamesTheLineItOpensOn) {
  try {
    DelimitedText(',').Parse("a\nb,\"c\nd\n", "table.csv");
    FAIL() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.Describe(), "table.csv:2: a quoted field is not closed");
  }
}

TEST(JsonText, EscapesQuotesBackslashesAndControlCharacters) {
  EXPECT_EQ(JsonString("a\"b\\c\nd\te\x01\xe5\xb9\xb2"),
            "\"a\\\"b\\\\c\\nd\\te\\u0001\xe5\xb9\xb2\"");
}

}  // namespace
}  // namespace gameini
