#include <gtest/gtest.h>

#include <string>

#include "DataFixture.h"
#include "older/data/SIniFile.h"
#include "older/data/ValueReadBack.h"

namespace {

using testsupport::ReadBytes;

class ValueReadBack : public oldertest::DataFixture {};

// Every value's faults, and what Save and a new Load make of it in a slot without a comment: a
// value without faults comes back byte for byte, one with any does not.
TEST_F(ValueReadBack, AValueWithoutFaultsComesBackFromTheFileAndNoOtherDoes) {
  struct Case {
    const char* what;
    std::string value;
    bool lineBreak, commentSign, endBlank;
  };
  const Case cases[] = {
      {"plain", "abc", false, false, false},
      {"empty", "", false, false, false},
      {"a leading blank", " x", false, false, false},
      {"blanks inside", "a  b", false, false, false},
      {"a tab at the end", "x\t", false, false, false},
      {"an ideographic space at the end (GBK)", "\xB6\xAB\xA1\xA1", false, false, false},
      {"Big5 with a second byte \"]\"", "\xA5]", false, false, false},
      {"\"=\" and \",\"", "a=b,c", false, false, false},
      {"a blank at the end", "x ", false, false, true},
      {"one blank", " ", false, false, true},
      {"a comment sign", "a;b", false, true, false},
      {"a line feed", "a\nb", true, false, false},
      {"a comment sign and a blank at the end", "a;b ", false, true, true},
  };
  WriteSettings("[r.ini]\r\nCount=2\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const older::ValueFaults faults = older::DataValueFaults(c.value);
    EXPECT_EQ(faults.lineBreak, c.lineBreak);
    EXPECT_EQ(faults.commentSign, c.commentSign);
    EXPECT_EQ(faults.endBlank, c.endBlank);

    older::SIniFile file = Model();
    file.columnCount = 2;
    auto* item = new older::SItem(2);
    item->name = "A";
    item->keys = {"ID", "Name"};
    item->values = {"1", c.value};
    file.records.AddTail(item);
    const std::string path = dir.File("r.ini");
    file.Save(path);
    older::SIniFile back = Model();
    ASSERT_EQ(back.Load(path), 1) << ReadBytes(path);
    ASSERT_GE(back.records.GetAt(0)->values.size(), 2u);
    EXPECT_EQ(back.records.GetAt(0)->values[1] == c.value, !faults.Any()) << ReadBytes(path);
  }
  // A carriage return, which the reader keeps inside a line, counts as a line break all the same:
  // anything else that reads the file may end the line there.
  EXPECT_TRUE(older::DataValueFaults("a\rb").lineBreak);
}

}  // namespace
