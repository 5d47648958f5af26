// The newer program's column descriptions, read from any settings file for any data file: the
// columns the view would build, and the description the attribute command writes reads back.
#include <string>

#include "FuzzSupport.h"
#include "newer/data/SIniData.h"
#include "newer/data/ViewColumn.h"

namespace {

using fuzzsupport::Require;

// A caption the written form " caption, width, category" can carry: blanks and commas are what
// the reader takes out or splits at.
bool Writable(const std::string& caption) {
  return caption.find_first_of(" ,") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The data file's first lines up to a line "--", then the settings file.
  const std::string input(fuzzsupport::AsText(data, size));
  const size_t split = input.find("\n--\n");
  const std::string dataBytes = input.substr(0, split);
  const std::string settingsBytes = split == std::string::npos ? "" : input.substr(split + 4);

  newer::SAppState app;
  app.m_strIniPath = fuzzsupport::WriteTempFile("Pelkini.ini", settingsBytes);
  newer::SIniData document(&app);
  document.Load(fuzzsupport::WriteTempFile("City.ini", dataBytes));
  const auto columns = newer::BuildColumns(app, document);
  for (const newer::SViewColumn& column : columns) {
    Require(column.category >= 0 && column.category < newer::SAppState::kCategorySlots,
            "a column's category is a slot of the category table");
    const std::string written = newer::FormatColumnDescription(app, column);
    const newer::SViewColumn again = newer::ParseDataColumn(app, column.key, written);
    Require(again.width == column.width, "a written width reads back");
    if (Writable(column.caption) && Writable(app.m_strCategoryName[column.category])) {
      Require(again.caption == column.caption, "a written caption reads back");
      Require(
          again.category == newer::CategorySlotByName(app, app.m_strCategoryName[column.category]),
          "a written category reads back");
    }
  }
  return 0;
}
