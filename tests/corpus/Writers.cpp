/*
 * Collects the save routines under test into one list of plain function pointers, so that a test
 * can run any of them from a folder and a base name alone. Each write function builds its document
 * in memory, then saves it once. Its paired name function tells the test beforehand which file
 * that save will touch, so both must derive the same name from the same base. The two macros
 * decide which entries exist; the settings writer is there in every build.
 */
#include "corpus/Writers.h"

#include <string>

#include "platform/PrivateProfile.h"

#ifdef CORPUS_HAVE_OLDER_DATA
#include "older/data/Export.h"
#include "older/data/SIniFile.h"
#endif
#ifdef CORPUS_HAVE_NEWER_DATA
#include "newer/data/SIniData.h"
#endif

namespace corpus {

namespace {

// Enough records that every writer's output spans several kilobytes.
constexpr int kRecords = 200;

std::string IniName(const std::string& base) { return base + ".ini"; }

// One long value makes up the size here, since this writer has no records to repeat.
void WriteSettings(const std::string& folder, const std::string& base) {
  platform::WriteProfileString(folder + "/" + IniName(base), "OrvoEdit", "TermText",
                               std::string(5000, 'p'));
}

#ifdef CORPUS_HAVE_OLDER_DATA
// The column count, the argument of each SItem and the lengths of its keys and values all stay at
// 2; change them together.
void FillOlderTable(older::SIniFile& table) {
  table.columnCount = 2;
  for (int i = 0; i < kRecords; ++i) {
    auto* item = new older::SItem(2);
    item->name = "Soldier";
    item->keys = {"ID", "Name"};
    item->values = {std::to_string(i), "\xA4\xA4\xA4\xE5 name"};
    item->comments = {"", "note"};
    table.records.AddTail(item);
  }
}

void WriteOlderDataFile(const std::string& folder, const std::string& base) {
  older::SIniFile table;
  FillOlderTable(table);
  table.Save(folder + "/" + IniName(base));
}

// Fills texts instead of records, with ids from 12000 to 12199.
void WriteOlderTextTable(const std::string& folder, const std::string& base) {
  older::SIniFile table;
  for (int i = 0; i < kRecords; ++i)
    table.texts.AddTail(new older::SString{12000 + i, "\xA4\xA4\xA4\xE5 text"});
  table.SaveTextTable(folder + "/" + IniName(base));
}

std::string ExportName(const std::string& base) { return older::ExportFileName(base); }

void WriteOlderExport(const std::string& folder, const std::string& base) {
  older::SIniFile table;
  FillOlderTable(table);
  // ExportTable receives only the folder, so the base name travels in the caption; ExportName has
  // to predict the resulting file name from that same base.
  table.caption = base;
  older::ExportTable(table, true, folder);
}
#endif

#ifdef CORPUS_HAVE_NEWER_DATA
// A text table is one section with 200 entries and empty keys; a data file is 200 sections with
// two entries each, Key0 and Key1.
void FillNewerDocument(newer::SIniData& document, bool textTable) {
  document.kind = textTable ? newer::SIniData::kTextTable : newer::SIniData::kDataFile;
  const int sections = textTable ? 1 : kRecords;
  for (int s = 0; s < sections; ++s) {
    newer::SItem* section = document.sections.AddNew();
    section->name = textTable ? "STRING" : "Soldier";
    for (int i = 0; i < (textTable ? kRecords : 2); ++i) {
      newer::SText entry;
      entry.id = 12000 + i;
      entry.key = textTable ? "" : "Key" + std::to_string(i);
      entry.value = "\xA4\xA4\xA4\xE5";
      entry.comment = "note";
      section->entries.AddCopy(entry);
    }
  }
  // Comes last, once all sections and entries are in place.
  document.ResetRows();
}

void WriteNewerDataFile(const std::string& folder, const std::string& base) {
  newer::SIniData document;
  FillNewerDocument(document, false);
  document.Save(folder + "/" + IniName(base));
}

void WriteNewerTextTable(const std::string& folder, const std::string& base) {
  newer::SIniData document;
  FillNewerDocument(document, true);
  document.SaveTextTable(folder + "/" + IniName(base));
}
#endif

}  // namespace

// The names become parts of GoogleTest case names, so they must be unique and hold only letters,
// digits and underscores.
std::vector<Writer> AllWriters() {
  std::vector<Writer> writers = {{"Settings", IniName, WriteSettings}};
#ifdef CORPUS_HAVE_OLDER_DATA
  writers.push_back({"OlderDataFile", IniName, WriteOlderDataFile});
  writers.push_back({"OlderTextTable", IniName, WriteOlderTextTable});
  writers.push_back({"OlderExport", ExportName, WriteOlderExport});
#endif
#ifdef CORPUS_HAVE_NEWER_DATA
  writers.push_back({"NewerDataFile", IniName, WriteNewerDataFile});
  writers.push_back({"NewerTextTable", IniName, WriteNewerTextTable});
#endif
  return writers;
}

}  // namespace corpus
