#include <cstdint>
#include <new>

#include "older/data/LineSyntax.h"
#include "older/data/SIniFile.h"
#include "platform/BlockedWrite.h"
#include "platform/CodePage.h"
#include "platform/ContentHash.h"
#include "platform/FileError.h"
#include "platform/FileName.h"
#include "platform/SafeFileWriter.h"
#include "platform/WholeFile.h"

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

void WriteKeyLine(platform::TextFileWriter& writer, std::string_view key, std::string_view value,
                  std::string_view comment) {
  writer.Write(key);
  writer.Write(" = ");
  writer.Write(value);
  if (!comment.empty()) {
    writer.Write(" ;");
    writer.Write(comment);
  }
  writer.EndLine();
}

void WriteHeader(platform::TextFileWriter& writer, std::string_view name) {
  writer.Write("[");
  writer.Write(name);
  writer.Write("]");
  writer.EndLine();
}

// A record not read yet is written straight from its lines, exactly as its slots would be. Runs
// of key lines the writer would write unchanged that already end in CR LF are copied in one
// piece; the lines between them are read and written as the slots would be.
void WriteDeferredRecord(platform::TextFileWriter& writer, const SItem& item, int32_t columnCount) {
  WriteHeader(writer, item.name);
  size_t slots = static_cast<size_t>(item.DeferredSlots() > 0 ? item.DeferredSlots() : 0);
  if (columnCount >= 0 && static_cast<size_t>(columnCount) < slots)
    slots = static_cast<size_t>(columnCount);
  std::string_view lines = item.DeferredLines();
  std::string_view line;
  DataLineParts parts;
  for (size_t slot = 0; slot < slots;) {
    size_t copiedLines = 0;
    const size_t copied = WrittenKeyLines(lines, slots - slot, copiedLines);
    writer.Write(lines.substr(0, copied));
    lines.remove_prefix(copied);
    slot += copiedLines;
    if (slot >= slots || !platform::NextLine(lines, line)) break;
    if (IsWrittenKeyLine(line)) {
      ++slot;
      writer.WriteLine(line);
      continue;
    }
    if (ClassifyDataLine(line, parts) != kKeyLine) continue;
    ++slot;
    const std::string_view key = TrimOneBlank(parts.key);
    if (!key.empty())
      WriteKeyLine(writer, key, TrimOneBlank(parts.value), TrimOneBlank(parts.comment));
  }
  writer.EndLine();
}

void WriteRecord(platform::TextFileWriter& writer, const SItem& item, int32_t columnCount) {
  if (item.IsDeferred()) {
    WriteDeferredRecord(writer, item, columnCount);
    return;
  }
  WriteHeader(writer, item.name);
  const size_t slots = WrittenSlots(item, columnCount);
  for (size_t i = 0; i < slots; ++i) {
    if (!item.keys[i].empty()) WriteKeyLine(writer, item.keys[i], item.values[i], item.comments[i]);
  }
  writer.EndLine();
}

// About what a record comes to, to cut a save into blocks of similar size.
uint64_t EstimatedBytes(const SItem& item) {
  constexpr uint64_t kBytesPerSlot = 16;
  const uint64_t header = item.name.size() + 6;
  if (item.IsDeferred()) return header + item.DeferredLines().size();
  return header + kBytesPerSlot * item.keys.size();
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
    const platform::FileBytes file = platform::ReadWholeFile(filePath);
    if (file) {
      int result = -1;
      // The hash is made beside the reading; the bytes stay while it is.
      contentHash = platform::HashBytesWhile(
          file->view(), [&] { result = ReadRecords(file, fileName, filePath, mayInfer, outcome); });
      if (result >= 0) return result;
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

int SIniFile::ReadRecords(const platform::FileBytes& file, const std::string& fileName,
                          const std::string& filePath, bool mayInfer, Pass& outcome) {
  const uint64_t slotBudget = kSlotsAlwaysAllowed + kSlotsPerFileByte * file->size();
  uint64_t slotsUsed = 0;
  SItem* current = nullptr;
  const char* linesBegin = nullptr;
  // A record's lines run from its header to the next one; they are read when it is used.
  const auto close = [&](const char* linesEnd) {
    if (current)
      current->Defer(file, std::string_view(linesBegin, linesEnd - linesBegin), columnCount);
    current = nullptr;
  };
  std::string_view rest = file->view();
  std::string_view line;
  DataLineParts parts;
  for (;;) {
    // Only the bytes "[" are looked at to find the next header. A record has no more key lines
    // than "=" bytes, so only one with more of them than columns has its lines classified.
    const size_t next = platform::FindLineStartingWith(rest, '[');
    std::string_view lines = rest.substr(0, next);
    if (current && platform::CountByte(lines, '=') > static_cast<size_t>(columnCount)) {
      int32_t slot = 0;
      while (platform::NextLine(lines, line)) {
        if (DataLineKind(line) != kKeyLine) continue;
        if (slot >= columnCount) {
          close(line.data());
          return 0;
        }
        ++slot;
      }
    }
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next);
    platform::NextLine(rest, line);
    close(line.data());
    ClassifyDataLine(line, parts);
    if (records.GetCount() == 0) {
      caption = fileName;
      if (parts.section == "STRING") return LoadTextTable(filePath);
      if (ReadColumnSet(fileName, std::string(parts.section)) == -1) {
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
    // Made in the list's block storage: a hundred thousand records are then a few large blocks
    // rather than as many allocations, each of which would touch fresh pages.
    current = records.AddIf([](SItem&) { return true; });
    current->name.assign(parts.section);
    linesBegin = rest.data();
  }
  close(file->data() + file->size());
  return -1;
}

void SIniFile::Save(const std::string& target) {
  // The text streams to disk as it is made, a block at a time, so a large table never exists
  // twice in memory.
  uint64_t estimate = 0;
  for (int32_t r = 0; r < records.GetCount(); ++r)
    estimate += EstimatedBytes(records.Unprepared(r));
  platform::WriteTextInBlocks(
      target.empty() ? path : target, static_cast<size_t>(records.GetCount()), estimate,
      [&](size_t begin, size_t end, platform::TextFileWriter& writer) {
        for (size_t r = begin; r < end; ++r)
          WriteRecord(writer, records.Unprepared(static_cast<int32_t>(r)), columnCount);
      });
}

}  // namespace older
