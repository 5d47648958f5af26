#include <charconv>
#include <cstdint>
#include <vector>

#include "newer/data/LineParser.h"
#include "newer/data/SIniData.h"
#include "platform/BlockedWrite.h"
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

void WriteTextEntry(platform::TextFileWriter& writer, const SText& entry) {
  char id[16];
  const auto written = std::to_chars(id, id + sizeof id, entry.id);
  writer.Write("String = ");
  writer.Write(std::string_view(id, static_cast<size_t>(written.ptr - id)));
  writer.Write(",");
  writer.Write(entry.value);
  if (!entry.comment.empty()) {
    writer.Write(";");
    writer.Write(entry.comment);
  }
  writer.EndLine();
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
                                for (size_t i = begin; i < end; ++i)
                                  WriteTextEntry(writer, *entries[i]);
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
