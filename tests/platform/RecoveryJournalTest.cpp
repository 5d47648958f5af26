/*
 * Writes journals with JournalWriter into temporary folders and reads them back with ReadJournal,
 * comparing the records, the document path and the stamp. Damaged journals are made by editing the
 * bytes of a finished one and saving them under another name, so that the reader meets them as it
 * would any file. The rest covers how a document path becomes a journal name, how the folder is
 * chosen from the environment, and which failures throw. The environment and the working directory
 * belong to the whole process, so a test that changes them puts them back.
 */
#include "platform/RecoveryJournal.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/FileError.h"
#include "tests/support/TempDir.h"

namespace {

// The default-constructed second iterator marks the end of the stream, so a file that cannot be
// opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// One record's payload, without the framing that JournalWriter adds. Fields carry no names here,
// so a reader has to take them in the same order: the number, then the bytes.
std::string Record(int64_t number, const std::string& bytes) {
  platform::RecordWriter record;
  record.PutNumber(number);
  record.PutBytes(bytes);
  return record.Bytes();
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(RecoveryJournal, RecordsComeBackInOrderWithTheDocumentAndItsStamp) {
  testsupport::TempDir dir;
  const std::string document = dir.Write("Item.ini", "[1]\r\n");
  // Neither level of this folder exists yet, so the writer has to create both.
  const std::string folder = dir.File("state/orvoini");
  const platform::FileStamp stamp{7, 11, 5, 123456789};
  std::string path;
  {
    platform::JournalWriter writer(folder, document, stamp);
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after two bytes.
    writer.Append(Record(3, std::string("\xB0\xA1\0;", 4)));
    // An empty record counts as a record: it must come back in its place and not be skipped or
    // taken for the end.
    writer.Append("");
    // 70000 bytes is more than a 16-bit length could hold (65535).
    writer.Append(Record(-1, std::string(70000, 'x')));
    path = writer.Path();
  }
  const std::optional<platform::Journal> journal = platform::ReadJournal(path);
  ASSERT_TRUE(journal);
  EXPECT_EQ(journal->documentPath, platform::AbsoluteDocumentPath(document));
  EXPECT_EQ(journal->stamp, stamp);
  ASSERT_EQ(journal->records.size(), 3u);
  platform::RecordReader first(journal->records[0]);
  int64_t number = 0;
  std::string bytes;
  ASSERT_TRUE(first.GetNumber(number));
  ASSERT_TRUE(first.GetBytes(bytes));
  EXPECT_EQ(number, 3);
  EXPECT_EQ(bytes, std::string("\xB0\xA1\0;", 4));
  EXPECT_TRUE(first.AtEnd());
  // At the end a read reports failure by its result and does not throw.
  EXPECT_FALSE(first.GetNumber(number));
  EXPECT_TRUE(journal->records[1].empty());
  EXPECT_EQ(journal->records[2], Record(-1, std::string(70000, 'x')));
  // Changes are private: only the user may read them or list the folder.
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(RecoveryJournal, ATornOrDamagedLastRecordIsDroppedAndTheRestKept) {
  testsupport::TempDir dir;
  const std::string document = dir.Write("Item.ini", "");
  std::string path;
  {
    platform::JournalWriter writer(dir.path(), document, std::nullopt);
    writer.Append(Record(1, "first"));
    writer.Append(Record(2, "second"));
    path = writer.Path();
  }
  const std::string whole = ReadBytes(path);
  // A record takes 8 bytes in the file besides its payload, so whole.size() - last is the offset
  // where the second record starts, with its length first. The cases below cut or change the file
  // relative to that point.
  const size_t last = Record(2, "second").size() + 8;
  struct Case {
    const char* what;
    std::string bytes;
    size_t kept;
  };
  std::string flipped = whole;
  // One changed bit leaves the file's size and the stored length as they were, so only a check of
  // the record's content can notice it.
  flipped.back() ^= 0x01;
  std::string longer = whole;
  longer[whole.size() - last] = '\x7F';  // a length running past the end
  // The number is how many records must survive. Damage to the second record leaves 1. The garbage
  // comes after two whole records, so both stay: its ten bytes are eight in the place of a
  // record's framing and two of payload.
  const Case cases[] = {
      {"cut in its bytes", whole.substr(0, whole.size() - 3), 1},
      {"cut in its length", whole.substr(0, whole.size() - last + 2), 1},
      {"a byte changed", flipped, 1},
      {"a length past the end", longer, 1},
      {"garbage after it", whole + std::string("\x05\0\0\0\x01\x02\x03\x04xy", 10), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("torn.journal", c.bytes);
    const std::optional<platform::Journal> journal =
        platform::ReadJournal(dir.File("torn.journal"));
    ASSERT_TRUE(journal);
    ASSERT_EQ(journal->records.size(), c.kept);
    EXPECT_EQ(journal->records[0], Record(1, "first"));
  }
  // Without a whole header there is no journal, and no document to offer it for.
  for (const std::string& bytes : {std::string(), whole.substr(0, 20), std::string("[1]\r\n")}) {
    // The three inputs are an empty file, a journal cut after 20 bytes and an ordinary text file.
    dir.Write("bad.journal", bytes);
    EXPECT_FALSE(platform::ReadJournal(dir.File("bad.journal")));
  }
  EXPECT_FALSE(platform::ReadJournal(dir.File("missing.journal")));
  EXPECT_FALSE(platform::ReadJournal(dir.path()));
}

TEST(RecoveryJournal, ARecordTooLongForAReaderIsRefusedAndTheRecordsBeforeItKept) {
  testsupport::TempDir dir;
  const std::string document = dir.Write("Item.ini", "[1]\r\n");
  platform::JournalWriter writer(dir.File("state"), document, std::nullopt);
  writer.Append(Record(1, "kept"));
  // Pages never touched: the record is refused before a byte of it is read.
  const size_t size = platform::kLargestJournalRecord + 1;
  // An anonymous mapping with MAP_NORESERVE only sets aside addresses, so a view of this size
  // costs no real memory as long as nobody reads it.
  void* pages =
      ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(pages, MAP_FAILED);
  EXPECT_THROW(writer.Append(std::string_view(static_cast<const char*>(pages), size)),
               platform::FileError);
  ::munmap(pages, size);
  // The writer is still open here, so this also shows that an appended record can be read before
  // the writer is destroyed, and that the refused one left nothing that spoils the journal.
  const std::optional<platform::Journal> journal = platform::ReadJournal(writer.Path());
  ASSERT_TRUE(journal);
  ASSERT_EQ(journal->records.size(), 1u);
  EXPECT_EQ(journal->records[0], Record(1, "kept"));
}

TEST(RecoveryJournal, EveryDocumentPathGivesItsOwnPlainFileInTheFolder) {
  testsupport::TempDir dir;
  const std::string folder = dir.File("journals");
  // Some pairs differ only in letter case or only in folder, so neither a case-folded name nor the
  // last path component would be enough to keep them apart.
  const std::string paths[] = {
      "/data/Item.ini",
      "/data/item.ini",
      "/other/Item.ini",
      "/data/../../etc/passwd",
      "/data/..",
      "/data/.hidden",
      "/data/名称 with spaces;|*.ini",
      "/data/" + std::string(300, 'n') + ".ini",
      "/data/a\nb\\c",
  };
  std::set<std::string> names;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const std::string journal = platform::JournalPathFor(folder, path);
    // Searching backwards from position 0 can only match at the start, which makes this a
    // starts-with check.
    ASSERT_EQ(journal.rfind(folder + "/", 0), 0u);
    const std::string name = journal.substr(folder.size() + 1);
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_NE(name.front(), '.');
    // 255 bytes is the usual limit for one file name on Linux; the path with 300 letters would
    // exceed it if its name were copied.
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "0123456789._-"),
              std::string::npos);
    names.insert(name);
  }
  // The set drops duplicates, so a smaller count means that two documents would share a journal.
  EXPECT_EQ(names.size(), std::size(paths));
  // A relative path and a path through a link name the same document as its real path.
  const std::string document = dir.Write("Item.ini", "");
  std::filesystem::create_symlink(document, dir.File("link.ini"));
  const std::string saved = std::filesystem::current_path().string();
  std::filesystem::current_path(dir.path());
  // Has to be worked out while the temporary folder is the working directory; the comparison waits
  // until the old one is back.
  const std::string relative = platform::JournalPathFor(folder, "Item.ini");
  std::filesystem::current_path(saved);
  EXPECT_EQ(relative, platform::JournalPathFor(folder, document));
  EXPECT_EQ(platform::JournalPathFor(folder, dir.File("link.ini")),
            platform::JournalPathFor(folder, document));
}

TEST(RecoveryJournal, TheFolderFollowsTheStateHome) {
  const char* savedState = ::getenv("XDG_STATE_HOME");
  // Copied because setenv may invalidate the text getenv points to. Afterwards the pointer serves
  // only to tell an unset variable from an empty one.
  const std::string state = savedState != nullptr ? savedState : "";
  ::setenv("XDG_STATE_HOME", "/tmp/state", 1);
  EXPECT_EQ(platform::JournalFolder("pelkini"), "/tmp/state/pelkini");
  // A relative state home is ignored, as the base directory rules ask.
  ::setenv("XDG_STATE_HOME", "state", 1);
  const char* home = ::getenv("HOME");
  if (home != nullptr) {
    EXPECT_EQ(platform::JournalFolder("pelkini"), std::string(home) + "/.local/state/pelkini");
  }
  if (savedState != nullptr) {
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
  } else {
    ::unsetenv("XDG_STATE_HOME");
  }
}

TEST(RecoveryJournal, AJournalThatCannotBeMadeIsAnError) {
  testsupport::TempDir dir;
  // A regular file cannot hold a folder, so creating one beneath it fails even for root, whom
  // permission bits would not stop.
  const std::string blocker = dir.Write("file", "");
  EXPECT_THROW(platform::JournalWriter(blocker + "/state", dir.File("a.ini"), std::nullopt),
               platform::FileError);
  EXPECT_THROW(platform::JournalWriter("", dir.File("a.ini"), std::nullopt), platform::FileError);
}

}  // namespace
