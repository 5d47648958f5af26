#include "older/data/Export.h"

#include "older/data/TextConvert.h"
#include "platform/CodePage.h"
#include "platform/SafeFileWriter.h"

namespace older {

namespace {

// Slot `column` of a record, empty where the record has fewer slots.
const std::string& Cell(const std::vector<std::string>& slots, int32_t column) {
  static const std::string kEmpty;
  return static_cast<size_t>(column) < slots.size() ? slots[static_cast<size_t>(column)] : kEmpty;
}

}  // namespace

std::string ExportFileName(const std::string& caption) {
  std::string name = platform::GbkToUtf8(caption);
  // The caption comes from the files: a separator or ".." must not lead out of the folder.
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  }
  for (size_t dots = name.find(".."); dots != std::string::npos; dots = name.find("..", dots)) {
    name.replace(dots, 2, "__");
  }
  return name + ".txt";
}

std::string ExportTable(const SIniFile& table, bool simplifiedEdition, const std::string& folder) {
  platform::TextFileWriter writer;
  const int32_t columns = table.columnCount > 0 ? table.columnCount : 0;
  const int32_t rows = table.records.GetCount();
  for (int32_t i = 0; i < columns; ++i) {
    writer.Write(rows > 0 ? Cell(table.records[0].keys, i) : Cell(table.columns.captions, i));
    writer.Write("\t");
  }
  writer.EndLine();
  for (int32_t r = 0; r < rows; ++r) {
    const SItem& item = table.records[r];
    for (int32_t i = 0; i < columns; ++i) {
      if (i > 0) writer.Write("\t");
      const std::string& cell = Cell(item.values, i);
      // Numbers and other ASCII cells are written without a copy.
      if (simplifiedEdition || platform::IsAscii(cell)) {
        writer.Write(cell);
      } else {
        writer.Write(ToDisplayText(cell, false));
      }
    }
    writer.EndLine();
  }
  const std::string name = ExportFileName(table.caption);
  const std::string target = folder.empty() ? name : folder + "/" + name;
  // A link named like the export may point anywhere: the export stays in the folder.
  writer.Commit(target, platform::Links::kRefuse);
  return target;
}

}  // namespace older
