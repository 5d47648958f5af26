#include <gtest/gtest.h>

#include <string>

#include "newer/data/SIniData.h"
#include "newer/data/ValueReadBack.h"
#include "support/TempDir.h"

namespace newer {
namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;

struct Case {
  const char* what;
  std::string value;
  bool lineBreak, commentSign, blank;
};

// `value` stored into the first entry of `bytes`' file, saved and read again: what comes back.
std::string ReadBack(const std::string& bytes, int32_t column, const std::string& value) {
  TempDir dir;
  const std::string path = dir.Write("d.ini", bytes);
  SIniData data;
  EXPECT_EQ(data.Load(path), 1);
  data.SetCell(0, "Name", value, column);
  data.Save();
  SIniData back;
  EXPECT_EQ(back.Load(path), 1) << ReadBytes(path);
  return back.CellText(0, "Name", 0, column);
}

// Every value's faults, and what Save and a new Load make of it: a value without faults comes
// back byte for byte, one with any does not.
TEST(ValueReadBack, ADataValueWithoutFaultsComesBackFromTheFileAndNoOtherDoes) {
  const Case cases[] = {
      {"plain", "abc", false, false, false},
      {"empty", "", false, false, false},
      {"tabs", "\ta\tb\t", false, false, false},
      {"Big5 with a second byte \"]\"", "\xA5]", false, false, false},
      {"a blank inside", "a b", false, false, true},
      {"a blank at the end", "ab ", false, false, true},
      {"a comment sign", "a;b", false, true, false},
      {"a line feed", "a\nb", true, false, false},
      {"a comment sign and a blank", "a ;b", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ValueFaults faults = DataValueFaults(c.value);
    EXPECT_EQ(faults.lineBreak, c.lineBreak);
    EXPECT_EQ(faults.commentSign, c.commentSign);
    EXPECT_EQ(faults.blank, c.blank);
    EXPECT_EQ(ReadBack("[A]\r\nNo = 1\r\nName = x\r\n", 1, c.value) == c.value, !faults.Any());
  }
  // A carriage return, which the reader keeps inside a line, counts as a line break all the same:
  // anything else that reads the file may end the line there.
  EXPECT_TRUE(DataValueFaults("a\rb").lineBreak);
  EXPECT_TRUE(TextFaults("a\rb").lineBreak);
}

// A text table's text keeps its blanks; a ";" starts the note and a line break ends the line.
TEST(ValueReadBack, ATextWithoutFaultsComesBackFromTheFileAndNoOtherDoes) {
  const Case cases[] = {
      {"plain", "abc", false, false, false},
      {"blanks", " a b ", false, false, false},
      {"the line break escape", "a\\nb", false, false, false},
      {"\",\" and \"=\"", "a,b=c", false, false, false},
      {"a comment sign", "a;b", false, true, false},
      {"a line feed", "a\nb", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ValueFaults faults = TextFaults(c.value);
    EXPECT_EQ(faults.lineBreak, c.lineBreak);
    EXPECT_EQ(faults.commentSign, c.commentSign);
    EXPECT_FALSE(faults.blank);
    EXPECT_EQ(ReadBack("[STRING]\r\nString = 1,x\r\n", 1, c.value) == c.value, !faults.Any());
  }
}

}  // namespace
}  // namespace newer
