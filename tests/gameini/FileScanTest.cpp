#include <gtest/gtest.h>

#include <string>

#include "tools/gameini/FileScan.h"

namespace gameinitest {
namespace {

// A text table is told by its first section header, wherever the lines before it end.
TEST(FileScan, AFileIsATextTableWhenItsFirstHeaderIsString) {
  const struct {
    std::string bytes;
    bool textTable;
  } cases[] = {
      {"[STRING]\r\nString = 1,x\r\n", true},
      {"[STRING]", true},
      {"\r\n;note\nkey = v\r\n[STRING]\r\n", true},
      {"[STRING] after\r\n", true},
      {"[General]\r\n[STRING]\r\n", false},
      {" [STRING]\r\n[A]\r\n", false},
      {"[STRINGS]\r\n", false},
      {"[STRING\r\n", false},
      {"String = 1,x\r\n", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(gameini::StartsWithTextSection(c.bytes), c.textTable) << c.bytes;
}

}  // namespace
}  // namespace gameinitest
