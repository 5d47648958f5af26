#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/ContentHash.h"
#include "support/TempDir.h"

namespace {

using platform::ContentChangedSince;
using platform::FileVersion;
using platform::HashBytes;

TEST(ContentHash, KnownValuesAndAnyCutIntoPieces) {
  EXPECT_EQ(HashBytes(""), 0xEF46DB3751D8E999ull);
  EXPECT_EQ(HashBytes("abc"), 0x44BC2CF5AD770999ull);
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<char>(i * 37 + 11));
  const uint64_t whole = HashBytes(bytes);
  for (size_t first = 0; first <= bytes.size(); first += 7) {
    for (size_t second : {size_t{1}, size_t{31}, size_t{32}, size_t{33}, size_t{100}}) {
      platform::ContentHasher hasher;
      const std::string_view all(bytes);
      hasher.Add(all.substr(0, first));
      hasher.Add(all.substr(first, std::min(second, bytes.size() - first)));
      hasher.Add(all.substr(std::min(first + second, bytes.size())));
      ASSERT_EQ(hasher.Finish(), whole) << first << " " << second;
    }
  }
  // One byte changed anywhere gives another hash.
  for (size_t at : {size_t{0}, size_t{31}, size_t{32}, size_t{290}, size_t{299}}) {
    std::string other = bytes;
    other[at] ^= 1;
    EXPECT_NE(HashBytes(other), whole) << at;
  }
  testsupport::TempDir dir;
  EXPECT_EQ(platform::HashFile(dir.Write("f", bytes)), whole);
  EXPECT_EQ(platform::HashFile(dir.File("missing")), std::nullopt);
  EXPECT_EQ(platform::HashFile(dir.path()), std::nullopt);
}

void SetModifiedTime(const std::string& file, time_t seconds) {
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// A file only touched, or copied over with the same bytes, is no change; other bytes are, even
// with the same size and time.
TEST(ContentHash, ContentChangedSinceComparesBytesOnlyWhenTheStampDiffers) {
  testsupport::TempDir dir;
  const std::string file = dir.Write("City.ini", "[City1]\r\nGold = 5\r\n");
  SetModifiedTime(file, 1000);
  FileVersion loaded{platform::ReadFileStamp(file), HashBytes("[City1]\r\nGold = 5\r\n")};
  EXPECT_FALSE(ContentChangedSince(loaded, file));

  SetModifiedTime(file, 2000);                        // touched
  FileVersion stampOnly{loaded.stamp, std::nullopt};  // no hash known: any other stamp counts
  EXPECT_TRUE(ContentChangedSince(stampOnly, file));
  EXPECT_FALSE(ContentChangedSince(loaded, file));
  EXPECT_EQ(loaded.stamp, platform::ReadFileStamp(file));  // the next check reads nothing

  dir.Write("copy", "[City1]\r\nGold = 5\r\n");
  ASSERT_EQ(::rename(dir.File("copy").c_str(), file.c_str()), 0);  // same bytes, new file
  EXPECT_FALSE(ContentChangedSince(loaded, file));

  dir.Write("City.ini", "[City1]\r\nGold = 7\r\n");  // same size
  SetModifiedTime(file, 2000);
  EXPECT_TRUE(ContentChangedSince(loaded, file));
  EXPECT_TRUE(ContentChangedSince(loaded, file));  // still, until the caller learns the new one

  const FileVersion now = platform::ReadFileVersion(file);
  EXPECT_EQ(now.stamp, platform::ReadFileStamp(file));
  EXPECT_EQ(now.contentHash, HashBytes("[City1]\r\nGold = 7\r\n"));

  FileVersion gone = now;
  ASSERT_EQ(::unlink(file.c_str()), 0);
  EXPECT_FALSE(ContentChangedSince(gone, file));  // nothing there whose changes a save could lose
}

}  // namespace
