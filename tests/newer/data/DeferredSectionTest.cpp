#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "newer/data/SIniData.h"
#include "support/ShortLines.h"
#include "support/TempDir.h"

namespace newer {
namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;

// Every line shape a section may hold: blanks inside keys and values, comments after an entry
// and alone, a key of blanks, unrecognised lines, an empty section, LF and CR LF ends, a Big5
// character whose second byte is "[", and a last line without a line end.
constexpr const char* kFile =
    "dropped before any header\n"
    "[A]\r\nID = 1\t;one\r\n;alone\r\nNa me = \xA4\xA4 \xB0\xEA\r\n\r\n"
    "[B]\n   = 5\nno equals\n\xA5[=x\n[Empty]\n[C]\nText = a ; b ; c ";

// The bytes saved from `file` loaded with no section used, and with every section used.
struct SavedTwice {
  std::string unused, used;
};
SavedTwice SaveUnusedAndUsed(const std::string& file) {
  TempDir dir;
  const std::string path = dir.Write("d.ini", file);
  SIniData unused;
  EXPECT_EQ(unused.Load(path), 1);
  unused.Save(dir.File("unused.ini"));
  SIniData used;
  EXPECT_EQ(used.Load(path), 1);
  for (int32_t s = 0; s < used.sections.GetCount(); ++s)
    used.sections.ItemAt(s)->entries.GetCount();
  used.Save(dir.File("used.ini"));
  return {ReadBytes(dir.File("unused.ini")), ReadBytes(dir.File("used.ini"))};
}

TEST(DeferredSection, SavingUnusedSectionsWritesWhatUsedSectionsWrite) {
  const SavedTwice saved = SaveUnusedAndUsed(kFile);
  EXPECT_EQ(saved.unused, saved.used);
  EXPECT_EQ(saved.unused,
            "[A]\r\nID = 1\t;one\r\n;alone\r\nName = \xA4\xA4\xB0\xEA\r\n\r\n"
            "[B]\r\n = 5\r\n\xA5[ = x\r\n\r\n[Empty]\r\n\r\n[C]\r\nText = a\t; b ; c \r\n\r\n");
}

// Unused sections copy lines the writer would write unchanged and split the rest; every line of
// up to 7 bytes from the bytes that matter must come out as if its section had been used.
TEST(DeferredSection, EveryShortLineIsWrittenAsAUsedSectionWritesIt) {
  const SavedTwice saved =
      SaveUnusedAndUsed("[S]\n" + testsupport::EveryShortLine("k =;\t\xA4", 7));
  EXPECT_GT(saved.used.size(), 100000u);
  EXPECT_TRUE(saved.unused == saved.used);
  // A CR inside a line is a plain byte; only the one before the LF ends it.
  const SavedTwice withCr =
      SaveUnusedAndUsed("[S]\n" + testsupport::EveryShortLine("k =;\t\xA4\r", 6));
  EXPECT_TRUE(withCr.unused == withCr.used);
}

TEST(DeferredSection, SectionsUsedLaterShowTheFileAsItWasWhenLoaded) {
  TempDir dir;
  const std::string path = dir.Write("d.ini", kFile);
  SIniData data;
  ASSERT_EQ(data.Load(path), 1);
  dir.Write("d.ini", "[A]\r\nID = changed\r\n");
  std::filesystem::remove(path);

  ASSERT_EQ(data.sections.GetCount(), 4);
  EXPECT_EQ(data.RowName(1), "B");
  EXPECT_EQ(data.sections.ItemAt(0)->FindValue("ID", 0), "1");
  EXPECT_EQ(data.sections.ItemAt(0)->FindValue("Name", 0), "\xA4\xA4\xB0\xEA");
  EXPECT_EQ(data.sections.ItemAt(2)->entries.GetCount(), 0);
  SItem& c = *data.sections.ItemAt(3);
  ASSERT_EQ(c.entries.GetCount(), 1);
  EXPECT_EQ(c.entries.ItemAt(0)->comment, " b ; c ");
}

}  // namespace
}  // namespace newer
