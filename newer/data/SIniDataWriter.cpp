#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "newer/data/LineParser.h"
#include "newer/data/SIniData.h"
#include "platform/BlockedWrite.h"
#include "platform/Decimal.h"
#include "platform/SafeFileWriter.h"
#include "platform/WholeFile.h"

namespace newer {

namespace {

void WriteDataEntry(platform::TextFileWriter& writer, const SText& entry) {
  // A key made only of blanks was read as empty; its value is still written, so the line reads
  // back with the same (empty) key and value.
  const bool keyLine = !entry.key.empty() || !entry.value.empty();
  if (keyLine) {
    writer.Write(entry.key);
    writer.Write(" = ");
    writer.Write(entry.value);
  }
  if (!entry.comment.empty()) {
    // A comment-only line starts with ";" so that it reads back as a comment.
    writer.Write(keyLine ? "\t;" : ";");
    writer.Write(entry.comment);
  }
  writer.EndLine();
}

// A section nobody has used yet is written straight from its lines, entry by entry, as its
// entries would be written once made. Lines the writer would write unchanged are copied, those
// that already end in CR LF together, in one piece.
void WriteDeferredEntries(platform::TextFileWriter& writer, std::string_view lines) {
  SText entry;
  std::string_view line;
  for (;;) {
    const size_t copied = WrittenDataLines(lines);
    writer.Write(lines.substr(0, copied));
    lines.remove_prefix(copied);
    if (!platform::NextLine(lines, line)) break;
    if (IsWrittenDataLine(line)) {
      writer.WriteLine(line);
      continue;
    }
    if (line.empty()) continue;
    const int lineKind = ParseDataLineView(line, entry);
    if (lineKind == kEntryLine || lineKind == kCommentLine) WriteDataEntry(writer, entry);
  }
}

void WriteSection(platform::TextFileWriter& writer, const SItem& section) {
  writer.Write("[");
  writer.Write(section.name);
  writer.WriteLine("]");
  if (section.entries.IsDeferred()) {
    WriteDeferredEntries(writer, section.entries.DeferredLines());
  } else {
    for (const SText* entry : section.entries.Items()) WriteDataEntry(writer, *entry);
  }
  writer.EndLine();
}

// About what a section or a text entry comes to, to cut a save into blocks of similar size.
constexpr uint64_t kBytesPerDataEntry = 16;
constexpr uint64_t kBytesPerTextEntry = 28;

uint64_t EstimatedBytes(const SItem& section) {
  const uint64_t header = section.name.size() + 6;
  if (section.entries.IsDeferred()) return header + section.entries.DeferredLines().size();
  return header + kBytesPerDataEntry * section.entries.Items().size();
}

// Writes "String = id,text" lines, with ";note" where there is one, for entries [begin, end). A
// batch of lines is measured first and then made in one pass into room taken at once: a million
// short lines made of several small appends each would cost more than the rest of the save.
void WriteTextEntries(const std::vector<SText*>& entries, size_t begin, size_t end,
                      platform::TextFileWriter& writer) {
  constexpr std::string_view kKey = "String = ";
  constexpr size_t kBatch = 4096;
  for (size_t from = begin; from < end;) {
    const size_t to = std::min(end, from + kBatch);
    size_t bytes = 0;
    for (size_t i = from; i < to; ++i) {
      const SText& entry = *entries[i];
      bytes += kKey.size() + platform::DecimalLength(entry.id) + 1 + entry.value.size() + 2;
      if (!entry.comment.empty()) bytes += 1 + entry.comment.size();
    }
    char* out = writer.Extend(bytes);
    for (; from < to; ++from) {
      const SText& entry = *entries[from];
      std::memcpy(out, kKey.data(), kKey.size());
      out = std::to_chars(out + kKey.size(), out + kKey.size() + 11, entry.id).ptr;
      *out++ = ',';
      std::memcpy(out, entry.value.data(), entry.value.size());
      out += entry.value.size();
      if (!entry.comment.empty()) {
        *out++ = ';';
        std::memcpy(out, entry.comment.data(), entry.comment.size());
        out += entry.comment.size();
      }
      *out++ = '\r';
      *out++ = '\n';
    }
  }
}

}  // namespace

void SIniData::SaveTextTable(const std::string& target) {
  if (IsDataFile()) {
    Save(target);
    return;
  }
  // A table without sections is written as an empty text section, which reads back alike.
  const SItem* first = sections.Items().empty() ? nullptr : sections.Items().front();
  const std::vector<SText*> none;
  const std::vector<SText*>& entries = first ? first->entries.Items() : none;
  const std::string_view name = first ? std::string_view(first->name) : std::string_view("STRING");
  platform::WriteTextInBlocks(target.empty() ? path : target, entries.size(),
                              kBytesPerTextEntry * entries.size(),
                              [&](size_t begin, size_t end, platform::TextFileWriter& writer) {
                                if (begin == 0) {
                                  writer.Write("[");
                                  writer.Write(name);
                                  writer.WriteLine("]");
                                }
                                WriteTextEntries(entries, begin, end, writer);
                                if (end == entries.size()) writer.EndLine();
                              });
}

void SIniData::Save(const std::string& target) {
  if (kind == kTextTable) {
    SaveTextTable(target);
    return;
  }
  const std::vector<SItem*>& all = sections.Items();
  uint64_t estimate = 0;
  for (const SItem* section : all) estimate += EstimatedBytes(*section);
  platform::WriteTextInBlocks(target.empty() ? path : target, all.size(), estimate,
                              [&](size_t begin, size_t end, platform::TextFileWriter& writer) {
                                for (size_t i = begin; i < end; ++i) WriteSection(writer, *all[i]);
                              });
}

}  // namespace newer
