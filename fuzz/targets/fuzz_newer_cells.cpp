// The newer cell access a view makes: a data file and a shared text table from the input, then
// cells, fields, sorts and edits with any row, column and category.
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "newer/data/SIniData.h"

// No result is compared in this target: a run fails only when a call crashes, lets an exception
// out or trips a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::string termText = provider.ConsumeRandomLengthString(512);
  const std::string dataFile = provider.ConsumeRandomLengthString(1024);
  newer::SAppState app;
  app.m_strIniPath = fuzzsupport::TempFolder() + "/Pelkini.ini";
  newer::SIniData table(&app);
  table.LoadTextTable(fuzzsupport::WriteTempFile("TermText.ini", termText), 0);
  // The application state holds a plain pointer to the local table, so the table has to stay alive
  // while the document uses it. Runs that draw false leave the pointer as the state's constructor
  // set it.
  if (provider.ConsumeBool()) app.m_pTermText = &table;
  table.language = provider.ConsumeIntegral<int32_t>();

  newer::SIniData document(&app);
  document.Load(fuzzsupport::WriteTempFile("Document.ini", dataFile));
  const int32_t rows = document.ResetRows();
  std::string key;
  // Both counts are tested before the first entry is reached; without a section or an entry the
  // key stays empty and the calls below run with that.
  if (document.sections.GetCount() > 0 && document.sections.ItemAt(0)->entries.GetCount() > 0)
    key = document.sections.ItemAt(0)->entries.ItemAt(0)->key;
  // Each round draws at least a row and a column from the input, so the remaining bytes shrink and
  // the loop ends.
  while (provider.remaining_bytes() > 0) {
    // The range reaches two rows past either end: with 3 rows it gives -2 to 4, where 0 to 2
    // exist.
    const int32_t row = provider.ConsumeIntegralInRange<int32_t>(-2, rows + 1);
    const int32_t column = provider.ConsumeIntegral<int32_t>();
    const int32_t category = provider.ConsumeIntegral<int32_t>();
    switch (provider.ConsumeIntegralInRange<int>(0, 6)) {
      case 0:
        document.CellText(row, key, category, column);
        break;
      case 1:
        document.SetCell(row, key, provider.ConsumeRandomLengthString(16), column);
        break;
      case 2:
        document.GetField(row, key, column);
        break;
      case 3:
        document.SetField(row, key, provider.ConsumeRandomLengthString(16), column);
        break;
      case 4:
        document.SortRows(key, column, provider.ConsumeBool());
        break;
      case 5:
        document.SortByKey(key);
        document.ResetRows();
        break;
      default:
        // RowName is called only for rows inside the counted range, while the other calls take the
        // row as drawn.
        if (row >= 0 && row < rows) document.RowName(row);
        break;
    }
  }
  return 0;
}
