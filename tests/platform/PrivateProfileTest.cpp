/*
 * Tests reading and writing of INI settings files: section and key lookup, value trimming and
 * quotes, and edits that leave the other bytes alone. Most tests write a small file into a
 * temporary folder, call the functions on its path and compare the values or the raw bytes left
 * behind. Others fork child processes, to let two writers compete for one file, to give up root
 * rights, or to survive a call that might block. The last tests hold a ProfileSnapshot, which
 * reads a file once, against the functions that take the path at each call.
 */
#include "platform/PrivateProfile.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/FileError.h"
#include "support/TempDir.h"

namespace {

using platform::GetProfileInt;
using platform::GetProfileString;
using platform::WriteProfileString;
using testsupport::ReadBytes;

// "简体中文版" in GBK.
const std::string kEditionKey = "\xBC\xF2\xCC\xE5\xD6\xD0\xCE\xC4\xB0\xE6";

TEST(PrivateProfile, ReadsWithCaseInsensitiveNamesAndTrimmedValues) {
  testsupport::TempDir dir;
  const std::string ini =
      dir.Write("s.ini", "[OrvoEdit]\r\n" + kEditionKey +
                             "=1\r\n"
                             "TermText =  /games/t.ini  \r\n"
                             "[City.ini]\r\nCount=-3\r\nEmpty=\r\nString = 1,3\r\n"
                             "[city.INI]\r\nCount=99\r\n");
  EXPECT_EQ(GetProfileInt(ini, "orvoedit", kEditionKey, 0), 1);
  EXPECT_EQ(GetProfileString(ini, "ORVOEDIT", "termtext", ""), "/games/t.ini");
  EXPECT_EQ(GetProfileInt(ini, "CITY.INI", "count", -1), -3);  // the first matching section
  // A key that is present with an empty value still gives the default when read as a number.
  EXPECT_EQ(GetProfileInt(ini, "City.ini", "Empty", 42), 42);
  EXPECT_EQ(GetProfileInt(ini, "City.ini", "Missing", -1), -1);
  EXPECT_EQ(GetProfileString(ini, "City.ini", "String", ""), "1,3");
  // The default is trimmed of its outer blanks just as a value from the file would be.
  EXPECT_EQ(GetProfileString(ini, "Nowhere", "x", " dflt "), "dflt");
  EXPECT_EQ(GetProfileString(dir.File("missing.ini"), "a", "b", "d"), "d");
  // A folder in place of a file reads like a missing file: the default comes back and nothing is
  // thrown.
  EXPECT_EQ(GetProfileString(dir.path(), "a", "b", "d"), "d");
}

TEST(PrivateProfile, NeverFoldsTheSecondByteOfADoubleByteName) {
  testsupport::TempDir dir;
  // GBK 0xB0 0x41 and 0xB0 0x61 are two different characters.
  const std::string ini = dir.Write("s.ini",
                                    "[\xB0\x41]\nk=upper\n[\xB0\x61]\nk=lower\n"
                                    "[\xA5\x5D]\nk=bracket\n");
  // 0x41 and 0x61 are "A" and "a" as single bytes. Folding them byte by byte would make both
  // headers equal, and this read would stop at the first section and give "upper".
  EXPECT_EQ(GetProfileString(ini, "\xB0\x61", "K", ""), "lower");
  EXPECT_EQ(GetProfileString(ini, "\xB0\x41", "K", ""), "upper");
  // The second byte 0x5D is also "]". A search for the bracket that ignored lead bytes would end
  // the header in the middle of this character.
  EXPECT_EQ(GetProfileString(ini, "\xA5\x5D", "k", ""), "bracket");
}

TEST(PrivateProfile, ValuesAreCutAt259BytesWithoutSplittingACharacter) {
  testsupport::TempDir dir;
  const std::string ini = dir.Write(
      "s.ini", "[s]\nlong=" + std::string(300, 'a') + "\nwide=" + std::string(300, '\xB0') + "\n");
  EXPECT_EQ(GetProfileString(ini, "s", "long", "").size(), 259u);
  // The 300 bytes are 150 double-byte characters. 129 of them take 258 bytes, and a 259th byte
  // would be half of the next one, so the cut falls one byte earlier than for "long".
  EXPECT_EQ(GetProfileString(ini, "s", "wide", "").size(), 258u);
}

TEST(PrivateProfile, AWholeReadKeepsTheValueWhole) {
  testsupport::TempDir dir;
  const std::string list = "1,2,3" + std::string(2000, ',') + "300";
  const std::string ini = dir.Write("s.ini", "[s]\r\nlist =  " + list + "  \r\nquoted=\"" +
                                                 std::string(400, '\xB0') + "\"\r\nshort=x\r\n");
  // The list is 5 + 2000 + 3 = 2008 bytes, far past the 259 at which GetProfileString cuts the
  // same value below.
  EXPECT_EQ(platform::GetWholeProfileString(ini, "S", "LIST", ""), list);
  EXPECT_EQ(platform::GetWholeProfileString(ini, "s", "quoted", ""), std::string(400, '\xB0'));
  EXPECT_EQ(platform::GetWholeProfileString(ini, "s", "short", ""), "x");
  EXPECT_EQ(platform::GetWholeProfileString(ini, "s", "missing", " d "), "d");
  EXPECT_EQ(GetProfileString(ini, "s", "list", "").size(), 259u);
}

// A value enclosed in a matching pair of quotes (double or single) reads without them; blanks
// inside the quotes stay.
TEST(PrivateProfile, OuterQuotesOfAValueAreDropped) {
  testsupport::TempDir dir;
  const std::string ini = dir.Write("q.ini",
                                    "[s]\r\n"
                                    "name2=\"val2\"\r\n"
                                    "spaced =  \"  in  \"  \r\n"
                                    "single='/games/t.ini'\r\n"
                                    "nested=\"'x'\"\r\n"
                                    "inner=\"a\"b\"\r\n"
                                    "empty=\"\"\r\n"
                                    "alone=\"\r\n"
                                    "unmatched=\"x'\r\n"
                                    "open=\"x\r\n"
                                    "middle=a\"b\"\r\n"
                                    "number=\"42\"\r\n"
                                    "long=\"" +
                                        std::string(300, 'a') + "\"\r\n");
  // Quotes go only as an outer pair of the same kind, and only one pair goes: "nested" keeps its
  // single quotes and "inner" its middle one. A lone quote cannot serve as both ends, so "alone"
  // keeps it. "long" shows that the quotes are dropped before the cut: cutting first would spend
  // one of the 259 bytes on the opening quote and lose the closing one.
  const std::pair<const char*, std::string> cases[] = {
      {"name2", "val2"},    {"spaced", "  in  "},  {"single", "/games/t.ini"},
      {"nested", "'x'"},    {"inner", "a\"b"},     {"empty", ""},
      {"alone", "\""},      {"unmatched", "\"x'"}, {"open", "\"x"},
      {"middle", "a\"b\""}, {"number", "42"},      {"long", std::string(259, 'a')},
  };
  for (const auto& [key, expected] : cases)
    EXPECT_EQ(GetProfileString(ini, "s", key, "<none>"), expected) << key;
  EXPECT_EQ(GetProfileInt(ini, "s", "number", -1), 42);
  EXPECT_EQ(GetProfileString(ini, "s", "missing", "\"d\""), "\"d\"");  // a default stays
}

TEST(PrivateProfile, WritesReplaceInPlaceAppendAndKeepEveryOtherByte) {
  testsupport::TempDir dir;
  const std::string ini = dir.Write("s.ini", "; note\r\n[A]\r\nx = 1 ;keep\r\n\r\n[B]\r\ny=2\r\n");
  WriteProfileString(ini, "a", "X", "5");
  // The whole line is written anew, so the blanks around "=" and the text after the old value go,
  // while the key keeps the file's spelling "x" although "X" was asked for.
  EXPECT_EQ(ReadBytes(ini), "; note\r\n[A]\r\nx=5\r\n\r\n[B]\r\ny=2\r\n");
  WriteProfileString(ini, "A", "z", "new");
  // A new key goes right after the section's last filled line, so the blank line still separates
  // it from [B].
  EXPECT_EQ(ReadBytes(ini), "; note\r\n[A]\r\nx=5\r\nz=new\r\n\r\n[B]\r\ny=2\r\n");
  WriteProfileString(ini, "C", "k", "v");
  // A section not found is added at the end of the file, spelled as the caller gave it.
  EXPECT_EQ(ReadBytes(ini), "; note\r\n[A]\r\nx=5\r\nz=new\r\n\r\n[B]\r\ny=2\r\n[C]\r\nk=v\r\n");
  EXPECT_EQ(GetProfileString(ini, "c", "K", ""), "v");
}

TEST(PrivateProfile, WriteCreatesAMissingFileAndKeepsLfFilesLf) {
  testsupport::TempDir dir;
  const std::string created = dir.File("new.ini");
  WriteProfileString(created, "OrvoEdit", kEditionKey, "1");
  // A file that did not exist gets CR LF line ends.
  EXPECT_EQ(ReadBytes(created), "[OrvoEdit]\r\n" + kEditionKey + "=1\r\n");

  const std::string lf = dir.Write("lf.ini", "[s]\na=1");
  WriteProfileString(lf, "s", "b", "2");
  // The last line had no line end, so one is added before the new key; otherwise the result would
  // be the single line "a=1b=2". Both new ends are LF, like the file's first.
  EXPECT_EQ(ReadBytes(lf), "[s]\na=1\nb=2\n");
}

TEST(PrivateProfile, AKeyAddedAfterALastLineEndingInCrGetsItsOwnLine) {
  testsupport::TempDir dir;
  const std::string ini = dir.Write("cr.ini", "[s]\na=1\r");
  WriteProfileString(ini, "s", "b", "2");
  EXPECT_EQ(ReadBytes(ini), "[s]\na=1\rb=2\n");  // the CR already ends the line
  EXPECT_EQ(GetProfileString(ini, "s", "b", "missing"), "2");
  EXPECT_EQ(GetProfileString(ini, "s", "a", "missing"), "1");
}

// A lone CR ends a line as LF and CR LF do: keys of a CR-only file read, and writes replace or
// add lines in place keeping every other byte and the file's line ends.
TEST(PrivateProfile, ALoneCrEndsALine) {
  testsupport::TempDir dir;
  const std::string crOnly = "[section1]\rname1=val1\rname2=\"val2\"\rname3\rname4=a\r[section2]\r";
  const std::string ini = dir.Write("cr.ini", crOnly);
  EXPECT_EQ(GetProfileString(ini, "section1", "name1", "default"), "val1");
  EXPECT_EQ(GetProfileString(ini, "section1", "name2", "default"), "val2");
  // A line without "=" defines no key, so name3 reads as missing rather than empty.
  EXPECT_EQ(GetProfileString(ini, "section1", "name3", "default"), "default");
  EXPECT_EQ(GetProfileString(ini, "section1", "name4", "default"), "a");
  EXPECT_EQ(GetProfileString(ini, "section2", "name1", "default"), "default");

  WriteProfileString(ini, "SECTION1", "name1", "new");
  EXPECT_EQ(ReadBytes(ini), "[section1]\rname1=new\rname2=\"val2\"\rname3\rname4=a\r[section2]\r");
  WriteProfileString(ini, "section1", "name5", "5");
  WriteProfileString(ini, "section2", "k", "v");
  WriteProfileString(ini, "section3", "k", "w");
  // The three added lines and the new section header end in CR alone; a single LF here would leave
  // the file with mixed line ends.
  EXPECT_EQ(ReadBytes(ini),
            "[section1]\rname1=new\rname2=\"val2\"\rname3\rname4=a\rname5=5\r[section2]\rk=v\r"
            "[section3]\rk=w\r");
  EXPECT_EQ(GetProfileString(ini, "section1", "name5", ""), "5");

  const std::string mixed = dir.Write("mixed.ini", "[a]\r\nx=1\ry=2\n[b]\rz=3");
  EXPECT_EQ(GetProfileString(mixed, "a", "x", ""), "1");
  EXPECT_EQ(GetProfileString(mixed, "a", "y", ""), "2");
  EXPECT_EQ(GetProfileString(mixed, "b", "z", ""), "3");
  WriteProfileString(mixed, "A", "y", "20");
  WriteProfileString(mixed, "b", "w", "4");
  // The replaced line y keeps the LF that followed it. The end that z=3 lacked and the end of the
  // new line are both CR LF, the same as the file's first line end.
  EXPECT_EQ(ReadBytes(mixed), "[a]\r\nx=1\ry=20\n[b]\rz=3\r\nw=4\r\n");
}

// A settings line cannot hold a line end: names and values (which may come from a data file's
// lines) are taken up to their first CR or LF, so they never add lines or sections of their own.
TEST(PrivateProfile, ALineEndInANameOrValueNeverBreaksTheFile) {
  testsupport::TempDir dir;
  const std::string ini = dir.Write("s.ini", "[s]\r\na=1\r\n[t]\r\nb=2\r\n");
  // Written whole, this value would open a second [t] section with its own "b" in the file; only
  // "v" is kept.
  WriteProfileString(ini, "s", "k", "v\r[t]\rb=9");
  // The key is cut to "a" before it is looked up, so this replaces the line a=1 instead of adding
  // a new one.
  WriteProfileString(ini, "s", "a\n[t]", "3");
  WriteProfileString(ini, "u\r[t]", "c", "4\nx");
  EXPECT_EQ(ReadBytes(ini), "[s]\r\na=3\r\nk=v\r\n[t]\r\nb=2\r\n[u]\r\nc=4\r\n");
  EXPECT_EQ(GetProfileString(ini, "t", "b", ""), "2");
  // Reads cut names in the same way, so a name that was used for writing also finds its entry
  // again.
  EXPECT_EQ(GetProfileString(ini, "s", "a\rjunk", ""), "3");
  EXPECT_EQ(GetProfileString(ini, "u\n", "c", ""), "4");
}

TEST(PrivateProfile, UnwritableFileThrowsAndKeepsTheFile) {
  testsupport::TempDir dir;
  EXPECT_THROW(WriteProfileString(dir.path(), "s", "k", "v"), platform::FileError);
  // The folder "no" does not exist, and writing a setting does not create folders.
  EXPECT_THROW(WriteProfileString(dir.File("no/such.ini"), "s", "k", "v"), platform::FileError);
}

}  // namespace

namespace {

TEST(PrivateProfile, ManyKeysInOneWriteEqualWritingEachInTurn) {
  testsupport::TempDir dir;
  const std::string start = "[A]\r\nx = 1\r\n\r\n[b]\r\nY=2\r\nlast=3";
  // The list mixes the cases that could differ from single writes: a key to replace ("y" for Y), a
  // new key given twice in different case, and an empty value. "X" exists only in [A], which is
  // not written, so it must be added to the written section instead of changing the one in [A].
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"y", "20"}, {"new", "n"}, {"X", "ignored"}, {"NEW", "n2"}, {"z", ""}};
  const std::string one = dir.Write("one.ini", start);
  const std::string each = dir.Write("each.ini", start);
  // "B" matches the existing [b], whose last line has no line end, while "C" must be created.
  for (const auto& [section, _] : {std::pair{"B", 0}, std::pair{"C", 0}}) {
    platform::WriteProfileStrings(one, section, entries);
    for (const auto& [key, value] : entries) WriteProfileString(each, section, key, value);
  }
  EXPECT_EQ(ReadBytes(one), ReadBytes(each));
  // The second entry for the same key wins, as it would in separate writes.
  EXPECT_EQ(GetProfileString(one, "b", "new", ""), "n2");
  EXPECT_EQ(GetProfileString(one, "A", "x", ""), "1");
}

}  // namespace

namespace {

// Runs `body` in a child process and returns its exit code (-1 when it did not exit normally).
// The alarm only keeps a child that would block for ever from stopping the test run.
template <typename Body>
int InChild(Body body) {
  const pid_t child = ::fork();
  // The child leaves through _exit, so it never returns into the test runner and does not run the
  // parent's exit handlers or flush its copied output buffers a second time.
  if (child == 0) {
    ::alarm(60);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A forked child becomes the unprivileged user "nobody" when run as root.
bool DropPrivileges() {
  // Without root rights the file's permission bits already apply to this process, so there is
  // nothing to drop.
  if (::geteuid() != 0) return true;
  // The order matters: once setuid has given up root, the process may no longer change its groups.
  return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

TEST(PrivateProfile, ProcessesWritingAtOnceLoseNoKey) {
  testsupport::TempDir dir;
  const std::string ini = dir.Write("shared.ini", "[Keep]\r\nold=1\r\n");
  // The pipe is a starting gate. Nothing is ever written to it; the writers wait in read until
  // every write end is closed.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      char start;
      ::close(go[1]);
      // A return of 0 means end of file, which comes only when no process holds the write end any
      // more. That is why each child closes its own copy first: otherwise it would wait for
      // itself.
      if (::read(go[0], &start, 1) != 0) ::_exit(2);
      try {
        // Each write changes one key in a shared file. If two processes could read the same old
        // content and then both replace the file, the later one would drop the other's key; 40
        // rounds each give this many chances to show.
        for (int i = 0; i < 40; ++i)
          WriteProfileString(ini, "S", "w" + std::to_string(w) + "k" + std::to_string(i), "v");
      } catch (const platform::FileError&) {
        ::_exit(3);
      }
      ::_exit(0);
    }
  }
  ::close(go[0]);
  ::close(go[1]);  // both writers start at once
  for (const pid_t writer : writers) {
    int status = 0;
    ::waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string missing;
  for (int w = 0; w < 2; ++w) {
    for (int i = 0; i < 40; ++i) {
      const std::string key = "w" + std::to_string(w) + "k" + std::to_string(i);
      // Lost keys are collected into one string, so a failure lists them all in one message.
      if (GetProfileString(ini, "S", key, "") != "v") missing += key + " ";
    }
  }
  EXPECT_EQ(missing, "");
  EXPECT_EQ(GetProfileString(ini, "Keep", "old", ""), "1");
  // The settings file must be the only entry left in the folder, with no helper files beside it.
  EXPECT_EQ(testsupport::EntryCount(dir.path()), 1u);
}

TEST(PrivateProfile, AFileThatCannotBeReadIsNeverRewritten) {
  testsupport::TempDir dir;
  const std::string bytes = "[OrvoEdit]\r\nTermText=/g/t.ini\r\n[City.ini]\r\nString=1\r\n";
  const std::string ini = dir.Write("locked.ini", bytes);
  // Mode 0200 lets the owner write but not read, so a write could only go ahead without knowing
  // the old content.
  ASSERT_EQ(::chmod(ini.c_str(), 0200), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);  // the folder lets anyone replace the file
  // Rights once dropped cannot be regained, so this runs in a child. Each step returns its own
  // number, so the exit code tells which one failed; 0 means the write was refused with the
  // expected message.
  const int result = InChild([&] {
    if (!DropPrivileges()) return 2;
    // Reading does not throw here: a file that cannot be opened gives the default.
    if (GetProfileString(ini, "OrvoEdit", "TermText", "none") != "none") return 3;
    try {
      WriteProfileString(ini, "OrvoEdit", "Edition", "1");
    } catch (const platform::FileError& error) {
      return std::string(error.what()).find("cannot be read") != std::string::npos ? 0 : 4;
    }
    return 5;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadBytes(ini), bytes);
}

TEST(PrivateProfile, ASettingsPathThatIsNoRegularFileIsRefusedWithoutWaiting) {
  testsupport::TempDir dir;
  const std::string fifo = dir.File("fifo.ini");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  for (const std::string& path : {fifo, dir.path()}) {
    // Opening a FIFO can block until another process opens its other end, and nobody does here.
    // The child's alarm would then end it by a signal and the result would be -1 instead of 0.
    const int result = InChild([&] {
      if (GetProfileString(path, "s", "k", "default") != "default") return 3;
      try {
        WriteProfileString(path, "s", "k", "v");
      } catch (const platform::FileError& error) {
        const std::string what = error.what();
        // The message must name the path, so the user can tell which file was refused.
        return what.find(path) != std::string::npos ? 0 : 4;
      }
      return 5;
    });
    EXPECT_EQ(result, 0) << path;
  }
  struct stat info {};
  ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
  // The path must still be a FIFO, so the refused write did not put a regular file in its place.
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A snapshot answers every read as the per-call functions do, over files that hold each rule's
// edge: letter case (never the second byte of a double-byte name), the first of repeated sections
// and keys, quotes, the 259-byte cut, every line end, names that can match nothing.
TEST(PrivateProfile, ASnapshotAnswersAsReadingTheFileEachTime) {
  testsupport::TempDir dir;
  // Besides files full of edge cases, the list holds an empty file, a missing one and a folder,
  // where a snapshot must be constructed without throwing and then give defaults like the other
  // functions.
  const std::string files[] = {
      dir.Write("a.ini",
                "top=before any section\r\n"
                "[OrvoEdit]\r\n" +
                    kEditionKey +
                    "=1\r\n"
                    "TermText =  /games/t.ini  \r\n"
                    "\r\n"
                    "  Spaced Key  =  7 apples \r\n"
                    "eq=a=b\r\n"
                    "=empty name\r\n"
                    "dup=first\r\n"
                    "DUP=second\r\n"
                    "noequals\r\n"
                    "num=\"42\"\r\n"
                    "neg=-3\r\n"
                    "big=99999999999\r\n"
                    "ctl=\x01\r\n"
                    "blank=\r\n"
                    "[City.ini]\r\nCount=-3\r\nString = 1,3\r\n"
                    "[city.INI]\r\nCount=99\r\nonlysecond=x\r\n"
                    "[\xB0\x41]\nk=upper\n[\xB0\x61]\nk=lower\n[\xA5\x5D]\nk=bracket\n"
                    "[open\r\nk=open header\r\n"
                    "[ trimmed ] trailing\r\nk=trimmed header\r\n"
                    "[lone\xB0]\r\nk=lone lead\r\n"
                    "[s]\r\nlone\xB0=v\r\n"
                    "long=" +
                    std::string(300, 'a') + "\r\nwide=" + std::string(300, '\xB0') + "\r\nodd=a" +
                    std::string(300, '\xB0') + "\r\nquoted=\"" + std::string(400, '\xB0') +
                    "\"\r\n"
                    "single='/games/t.ini'\r\nnested=\"'x'\"\r\ninner=\"a\"b\"\r\nempty=\"\"\r\n"
                    "alone=\"\r\nunmatched=\"x'\r\nmiddle=a\"b\"\r\n"
                    "[]\r\nk=unnamed\r\n"),
      dir.Write("cr.ini",
                "[section1]\rname1=val1\rname2=\"val2\"\rname3\rname4=a\r[section2]\rk=v"),
      dir.Write("mixed.ini", "[a]\r\nx=1\ry=2\n[b]\rz=3\n\n[A]\nx=again\n[c]\r\r\nw= 5 "),
      dir.Write("empty.ini", ""),
      dir.File("missing.ini"),
      dir.path(),
  };
  struct Read {
    const char* section;
    const char* key;
    const char* defaultValue;
  };
  // The table keeps bare pointers, so this string has to outlive it.
  const std::string edition = kEditionKey;
  // Some names can match nothing or need cutting first: one with leading blanks, an empty one, one
  // with a line end inside, and ones ending in a lone lead byte. Every read is tried on every
  // file, so most also run where the section does not exist.
  const Read reads[] = {
      {"orvoedit", edition.c_str(), "0"},
      {"ORVOEDIT", "termtext", ""},
      {"OrvoEdit", "spaced key", "d"},
      {"OrvoEdit", "  Spaced Key", "d"},
      {"OrvoEdit", "eq", ""},
      {"OrvoEdit", "", "d"},
      {"OrvoEdit", "dup", ""},
      {"OrvoEdit", "noequals", "d"},
      {"OrvoEdit", "num", "-1"},
      {"OrvoEdit", "neg", "0"},
      {"OrvoEdit", "big", "0"},
      {"OrvoEdit", "ctl", "5"},
      {"OrvoEdit", "blank", "9"},
      {"OrvoEdit", "missing", " \"d\" "},
      {"OrvoEdit\r\n[x]", "dup", ""},
      {"OrvoEdit", "dup\nx", ""},
      {"", "top", "d"},
      {"", "k", "d"},
      {"CITY.INI", "count", "-1"},
      {"City.ini", "String", ""},
      {"city.ini", "onlysecond", "d"},
      {"\xB0\x61", "K", ""},
      {"\xB0\x41", "K", ""},
      {"\xB0\x21", "k", "d"},
      {"\xA5\x5D", "k", ""},
      {"open", "k", ""},
      {"trimmed", "k", ""},
      {"lone\xB0", "k", "d"},
      {"s", "lone\xB0", "d"},
      {"s", "long", ""},
      {"s", "wide", ""},
      {"s", "odd", ""},
      {"s", "quoted", ""},
      {"s", "single", ""},
      {"s", "nested", ""},
      {"s", "inner", ""},
      {"s", "empty", "d"},
      {"s", "alone", ""},
      {"s", "unmatched", ""},
      {"s", "middle", ""},
      {"section1", "name1", "d"},
      {"section1", "name2", "d"},
      {"section1", "name3", "d"},
      {"section1", "name4", "d"},
      {"section2", "k", "d"},
      {"section2", "name1", "d"},
      {"a", "x", ""},
      {"a", "y", ""},
      {"b", "z", ""},
      {"c", "w", "0"},
      {"nowhere", "x", " dflt "},
  };
  for (const std::string& file : files) {
    const platform::ProfileSnapshot snapshot(file);
    for (const Read& read : reads) {
      const std::string where = file + " [" + read.section + "] " + read.key;
      EXPECT_EQ(snapshot.GetProfileString(read.section, read.key, read.defaultValue),
                GetProfileString(file, read.section, read.key, read.defaultValue))
          << where;
      EXPECT_EQ(snapshot.GetWholeProfileString(read.section, read.key, read.defaultValue),
                platform::GetWholeProfileString(file, read.section, read.key, read.defaultValue))
          << where;
      // The value -77 appears in none of the files, so a number that came from the default cannot
      // be mistaken for one that was read.
      EXPECT_EQ(snapshot.GetProfileInt(read.section, read.key, -77),
                GetProfileInt(file, read.section, read.key, -77))
          << where;
    }
  }
  // The loop only proves that both ways agree, which they would also do if they shared a mistake,
  // so a few results are fixed here by value.
  const platform::ProfileSnapshot snapshot(files[0]);
  EXPECT_EQ(snapshot.GetProfileString("s", "wide", "").size(), 258u);
  // The key stands only in the second [city.INI]. Lookup stays with the first section of that name
  // and does not go on to the repeated one, so the default comes back.
  EXPECT_EQ(snapshot.GetProfileString("city.ini", "onlysecond", "d"), "d");
  EXPECT_EQ(snapshot.GetProfileString("OrvoEdit", "dup", ""), "first");
}

// The file is read when the snapshot is made, not at each read.
TEST(PrivateProfile, ASnapshotReadsTheFileOnce) {
  testsupport::TempDir dir;
  const std::string ini = dir.Write("s.ini", "[s]\nk=before\n");
  const platform::ProfileSnapshot snapshot(ini);
  WriteProfileString(ini, "s", "k", "after");
  EXPECT_EQ(snapshot.GetProfileString("s", "k", ""), "before");
  // A new snapshot sees the write, which shows that the old value above came from the earlier read
  // and not from a write that failed.
  EXPECT_EQ(platform::ProfileSnapshot(ini).GetProfileString("s", "k", ""), "after");
}

}  // namespace
