#include <new>

#include "older/data/LineSyntax.h"
#include "older/data/SIniFile.h"
#include "platform/CodePage.h"
#include "platform/FileError.h"
#include "platform/FileName.h"
#include "platform/SafeFileWriter.h"
#include "platform/TextFileReader.h"

namespace older {

namespace {

// Column slots all records of one file may claim together (a slot costs about 100 bytes): a
// file of a few bytes per section with a large "Count" would otherwise ask for far more memory
// than the machine has. A real table has a key line of several bytes for most of its slots.
constexpr uint64_t kSlotsPerFileByte = 8;
constexpr uint64_t kSlotsAlwaysAllowed = uint64_t{1} << 18;

// The slots of a record that Save writes.
size_t WrittenSlots(const SItem& item, int32_t columnCount) {
  size_t slots = item.keys.size();
  if (item.values.size() < slots) slots = item.values.size();
  if (item.comments.size() < slots) slots = item.comments.size();
  if (columnCount >= 0 && static_cast<size_t>(columnCount) < slots)
    slots = static_cast<size_t>(columnCount);
  return slots;
}

}  // namespace

std::string SIniFile::TrimOneSpace(const std::string& s) { return std::string(TrimOneBlank(s)); }

int SIniFile::ParseDataLine(const std::string& line) {
  if (line.empty()) return kEmptyLine;
  section.clear();
  key.clear();
  value.clear();
  comment.clear();
  DataLineParts parts;
  const int kind = ClassifyDataLine(line, parts);
  if (kind == kSectionLine) {
    section.assign(parts.section);
  } else if (kind == kKeyLine) {
    key.assign(parts.key);
    value.assign(parts.value);
    comment.assign(parts.comment);
  } else if (kind == kOtherLine) {
    key.assign(parts.key);
  }
  return kind;
}

int SIniFile::Load(const std::string& filePath) {
  Pass outcome = Pass::kDone;
  const int result = LoadOnce(filePath, true, outcome);
  if (outcome != Pass::kReread) return result;
  return LoadOnce(filePath, false, outcome);
}

int SIniFile::LoadOnce(const std::string& filePath, bool mayInfer, Pass& outcome) {
  outcome = Pass::kDone;
  // The settings file and the captions are GBK; the file system spells names in UTF-8.
  const std::string fileName = platform::Utf8ToGbk(platform::FileNameOf(filePath));
  try {
    platform::TextFileReader reader;
    if (reader.Open(filePath)) {
      const uint64_t slotBudget = kSlotsAlwaysAllowed + kSlotsPerFileByte * reader.Size();
      uint64_t slotsUsed = 0;
      SItem* current = nullptr;
      int32_t slot = 0;
      std::string_view line;
      DataLineParts parts;
      while (reader.ReadLine(line)) {
        const int kind = ClassifyDataLine(line, parts);
        if (kind == kKeyLine) {
          if (!current) continue;
          if (slot >= columnCount) return 0;
          const size_t at = static_cast<size_t>(slot);
          current->keys[at].assign(TrimOneBlank(parts.key));
          current->values[at].assign(TrimOneBlank(parts.value));
          current->comments[at].assign(TrimOneBlank(parts.comment));
          ++slot;
          continue;
        }
        if (kind != kSectionLine) continue;
        if (records.GetCount() == 0) {
          caption = fileName;
          if (parts.section == "STRING") {
            reader.Close();
            return LoadTextTable(filePath);
          }
          if (ReadColumnSet(fileName, std::string(parts.section)) == -1) {
            reader.Close();
            if (!mayInfer || InferColumnSet(filePath) == 0) return 0;
            outcome = Pass::kReread;
            return 0;
          }
        }
        slotsUsed += static_cast<uint64_t>(columnCount < 0 ? 0 : columnCount);
        if (columnCount < 0 || columnCount > kMaxColumnCount || slotsUsed > slotBudget) {
          records.DeleteAll();
          return 0;
        }
        current = new SItem(columnCount);
        records.AddTail(current);
        current->name.assign(parts.section);
        slot = 0;
      }
    }
  } catch (const platform::FileError&) {
    records.DeleteAll();
    return 0;
  } catch (const std::bad_alloc&) {
    records.DeleteAll();
    return 0;
  }
  if (records.GetCount() > 0) section = fileName;
  path = filePath;
  return 1;
}

void SIniFile::Save(const std::string& target) {
  // The text streams to disk as it is made, so a large table never exists twice in memory.
  platform::TextFileWriter writer(target.empty() ? path : target);
  for (int32_t r = 0; r < records.GetCount(); ++r) {
    const SItem& item = records[r];
    writer.Write("[");
    writer.Write(item.name);
    writer.Write("]");
    writer.EndLine();
    const size_t slots = WrittenSlots(item, columnCount);
    for (size_t i = 0; i < slots; ++i) {
      if (item.keys[i].empty()) continue;
      writer.Write(item.keys[i]);
      writer.Write(" = ");
      writer.Write(item.values[i]);
      if (!item.comments[i].empty()) {
        writer.Write(" ;");
        writer.Write(item.comments[i]);
      }
      writer.EndLine();
    }
    writer.EndLine();
  }
  writer.Commit();
}

}  // namespace older
