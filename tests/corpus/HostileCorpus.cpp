/*
 * Makes the hostile input files that reader tests open, from one table that pairs each file's
 * description with a function making its bytes. Listing or filtering the corpus copies
 * descriptions only; the bytes come into being when a file is written. The contents are the same
 * on each run, so a failure can be repeated.
 */
#include "corpus/HostileCorpus.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace corpus {

namespace {

// A literal's bytes, NULs included.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  // N counts the literal's closing NUL, which is left out. Building from a plain char pointer
  // would stop at the first NUL instead.
  return std::string(literal, N - 1);
}

// The stream is closed before it is checked, so that an error in flushing the last bytes, as on a
// full disk, throws too.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write corpus file " + path);
}

// Deterministic bytes, every value 0 to 255 likely.
std::string Garbage(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& c : bytes) {
    // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence well defined. The byte is
    // taken from bits 16 to 23 because the lowest bits of such a generator repeat after a few
    // steps. The first state is 3554416254, which gives the byte 0xDC.
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 16);
  }
  return bytes;
}

// Reserving the full size first avoids regrowing the string: a million "[Soldier]\r\n" pieces come
// to 11,000,000 bytes.
std::string Repeat(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// The keys run from Key0 = 0 upwards in the first section; the two later sections hold one key
// each, so they differ greatly from the first in size.
std::string ManyKeys(size_t keys) {
  std::string out = "[Soldier]\r\n";
  for (size_t i = 0; i < keys; ++i)
    out += "Key" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
  out += "[Soldier2]\r\nKey0 = 1\r\n[Soldier3]\r\nKey0 = 2\r\n";
  return out;
}

std::string LongLine() {
  std::string out = "[Soldier]\r\nName = ";
  // 50 << 20 is 52,428,800 bytes of value on a single line.
  out.append(50u << 20, 'x');
  return out;  // no line end: the line runs to the end of the file
}

std::string Nuls() {
  // A digit from 0 to 7 right after \0 would be read as part of the octal escape, so keep other
  // characters there when changing this.
  return Bytes("[So\0ldier]\r\nID\0 = 1\0;c\0\r\n\0\0\0\r\nName = a\0b\r\n[STRING\0]\r\n");
}

std::string InvalidMultiByte() {
  return "[\xA4]\r\n"                       // a lead byte swallowing the closing bracket
         "ID = 1\x81\r\n"                   // a lead byte at the end of a line
         "Name = \x81\x20\xFF\x80\xFE\r\n"  // pairs no code page defines
         "Note = \xA4\xA4\xA4";             // and a lead byte at the end of the file
}

std::string Ten() { return std::string(10000, 'v'); }

}  // namespace

// Three sections, which the newer settings test counts as three rows. The first name is the bytes
// A4 A4, one two-byte character in both GBK and Big5, so that reading it needs a code page.
std::string PlainDataFile() {
  return "[Soldier]\r\nID = 1\r\nName = \xA4\xA4\r\n\r\n[Soldier]\r\nID = 2\r\nName = b\r\n\r\n"
         "[Soldier]\r\nID = 3\r\nName = c\r\n\r\n";
}

namespace {

// Each hostile file with the function that makes its bytes, so that a test makes only the one
// it opens.
struct Entry {
  HostileFile file;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  std::string (*make)();
};

// Built on the first call and kept until the program ends, so callers may hold the reference.
// Names must be unique, since files are looked up by name.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"garbage.ini", Role::DataFile, "binary garbage", [] { return Garbage(64 << 10); }},
      {"garbage_text.ini", Role::TextTable, "binary garbage",
       [] { return "[STRING]\r\n" + Garbage(64 << 10); }},
      {"nul_bytes.ini", Role::DataFile, "NUL bytes", [] { return Nuls(); }},
      {"nul_text.ini", Role::TextTable, "NUL bytes",
       [] {
         return std::string(Bytes("[STRING]\r\nString = 1,a\0b;n\0te\r\nString\0 = 2\0,x\r\n"));
       }},
      {"bad_multibyte.ini", Role::DataFile, "invalid and truncated GBK/Big5",
       [] { return InvalidMultiByte(); }},
      {"bad_multibyte_text.ini", Role::TextTable, "invalid and truncated GBK/Big5",
       [] {
         // The explicit std::string sets the lambda's return type; a bare literal would return a
         // char pointer, and the lambda would no longer convert to Entry's function pointer.
         return std::string(
             "[STRING]\r\nString = 1,\xA4\r\nString = 2,\xA4]\r\nString = 3,\xA4;\xA4\r\nString = "
             "4,\xA4");
       }},
      {"long_line.ini", Role::DataFile, "a 50 MB line", [] { return LongLine(); }},
      {"cr_only.ini", Role::DataFile, "CR-only line ends",
       [] { return std::string("[Soldier]\rID = 1\rName = a\r[Soldier]\rID = 2\rName = b\r"); }},
      {"cr_only_text.ini", Role::TextTable, "CR-only line ends",
       [] { return std::string("[STRING]\rString = 1,a\rString = 2,b\r"); }},
      {"bom.ini", Role::DataFile, "a UTF-8 BOM before the first header",
       [] {
         // The three bytes EF BB BF stand before the bracket, so the first line does not begin
         // with "[".
         return std::string(
             "\xEF\xBB\xBF[Soldier]\r\nID = 1\r\n[Soldier]\r\nID = 2\r\n[Soldier]\r\nID = 3\r\n");
       }},
      {"bom_text.ini", Role::TextTable, "a UTF-8 BOM before the first header",
       [] { return std::string("\xEF\xBB\xBF[STRING]\r\nString = 1,a\r\n"); }},
      {"many_keys.ini", Role::DataFile, "a first section of 10,000 keys",
       [] { return ManyKeys(10000); }},
      {"million_sections.ini", Role::DataFile, "1,000,000 empty sections",
       [] { return Repeat("[Soldier]\r\n", 1000000); }},
      {"million_sections_text.ini", Role::TextTable, "1,000,000 empty sections",
       [] { return Repeat("[STRING]\r\n", 1000000); }},
      {"disordered_text.ini", Role::TextTable, "descending and duplicate ids",
       [] {
         // Besides the disorder, the ids include the lowest and highest 32-bit values and one,
         // 99999999999, that fits no 32-bit integer.
         return std::string(
             "[STRING]\r\nString = 30,c\r\nString = 20,b\r\nString = 20,dup\r\nString = 10,a\r\n"
             "String = -2147483648,min\r\nString = 2147483647,max\r\nString = "
             "99999999999,over\r\n");
       }},
      {"absurd_orvo_negative.ini", Role::OlderSettings, "negative counts",
       [] {
         return std::string(
             "[OrvoEdit]\r\nTermText=\r\n[Soldier.ini]\r\nCount=-5\r\nString=-1,0,-2147483648\r\n"
             "Float=-3\r\n1=ID,CITY\r\n");
       }},
      {"absurd_orvo_huge.ini", Role::OlderSettings, "huge counts",
       [] {
         return std::string(
             "[Soldier.ini]\r\nCount=2147483647\r\nString=1,2147483647,99999999999\r\nFloat=2\r\n");
       }},
      {"absurd_orvo_big.ini", Role::OlderSettings, "a count over the column limit",
       [] { return std::string("[Soldier.ini]\r\nCount=99999999\r\nString=1\r\n"); }},
      {"absurd_orvo_values.ini", Role::OlderSettings, "10,000-byte values",
       [] {
         // Repeating "2," 5000 times gives a list of 10,000 bytes, as long as the values made by
         // Ten.
         return "[OrvoEdit]\r\nTermText=" + Ten() +
                "\r\n[Soldier.ini]\r\nCount=2\r\nString=" + Ten() +
                "\r\nFloat=" + Repeat("2,", 5000) + "\r\nSoldier=" + Ten() + "\r\n1=" + Ten() +
                "\r\ntype=" + Ten() + "\r\n";
       }},
      {"absurd_pelk.ini", Role::NewerSettings, "negative and huge widths and counts",
       [] {
         return "[PelkIni]\r\nTermText=" + Ten() +
                "\r\n[Text]\r\nNo= No, -2147483648, TEXT\r\n"
                "String= " +
                Ten() +
                ", 99999999999, General\r\n[Soldier.ini]\r\nLanguage=-7\r\n"
                "ID= ID, -1, TEXT\r\nName= Name, 2147483647, " +
                Ten() + "\r\nCount=-1\r\n";
       }},
      {"absurd_pelk_language.ini", Role::NewerSettings, "a huge language",
       [] { return std::string("[Soldier.ini]\r\nLanguage=99999999999\r\n"); }},
  };
  return entries;
}

}  // namespace

std::vector<HostileFile> HostileCorpus() {
  std::vector<HostileFile> files;
  for (const Entry& entry : Entries()) files.push_back(entry.file);
  return files;
}

// An existing file of that name is overwritten. An unknown name throws before anything is written.
std::string WriteHostileFile(const std::string& folder, const std::string& name) {
  for (const Entry& entry : Entries()) {
    if (entry.file.name != name) continue;
    const std::string path = folder + "/" + name;
    WriteFile(path, entry.make());
    return path;
  }
  throw std::invalid_argument("no hostile file named " + name);
}

std::vector<HostileFile> WriteHostileCorpus(const std::string& folder) {
  for (const Entry& entry : Entries()) WriteHostileFile(folder, entry.file.name);
  return HostileCorpus();
}

// Files keep the table's order. A role given twice would list its files twice, and no roles give
// an empty list.
std::vector<HostileFile> WithRole(std::initializer_list<Role> roles) {
  std::vector<HostileFile> chosen;
  for (const HostileFile& file : HostileCorpus())
    for (Role role : roles)
      if (file.role == role) chosen.push_back(file);
  return chosen;
}

// GoogleTest finds this through the argument's namespace, so it has to stay in corpus beside
// HostileFile.
void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.name; }

}  // namespace corpus
