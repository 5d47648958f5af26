/*
 * Converts the Chinese text of a data file or a text table in place, in memory only. Both entry
 * points gather pointers to the strings that are not plain ASCII, keep a parallel list of where
 * each came from, and pass the whole batch to one converter call. Each loss the converter reports
 * carries an index into that batch, which the parallel list turns back into a place the user can
 * find.
 */
#include "tools/gameini/OlderConversion.h"

#include "platform/ChineseScript.h"
#include "platform/CodePage.h"
#include "platform/Decimal.h"
#include "tools/gameini/OlderTable.h"

namespace gameini {
namespace {

void Convert(std::vector<std::string*>& texts, bool toSimplified,
             platform::ConversionReport& report) {
  if (toSimplified)
    platform::TraditionalBig5ToSimplifiedGbk(texts, report);
  else
    platform::SimplifiedGbkToTraditionalBig5(texts, report);
}

}  // namespace

void ConvertOlderDataFile(OlderTable& table, bool toSimplified, std::vector<ScriptLoss>& losses) {
  older::SIniFile& file = table.File();
  // These pointers reach into the records' own strings, so no record or slot may be added, removed
  // or resized before Convert has run.
  std::vector<std::string*> texts;
  std::vector<std::string> places;
  const auto& columns = table.Columns();
  for (int32_t row = 0; row < file.records.GetCount(); ++row) {
    older::SItem& record = *file.records.GetAt(row);
    // Places are named before the conversion, in the form the user knows them from the export.
    const std::string id = table.RecordId(row);
    if (!platform::IsAscii(record.name)) {
      texts.push_back(&record.name);
      places.push_back("record " + id + ", its section name");
    }
    for (size_t slot = 0; slot < record.values.size(); ++slot) {
      // A slot beyond the described columns goes by its one-based number: slot 6 is reported as
      // "#7".
      const std::string column = slot < columns.size()
                                     ? columns[slot].caption
                                     : std::string("#").append(platform::FormatInt(slot + 1));
      for (std::string* text : {&record.keys[slot], &record.values[slot], &record.comments[slot]}) {
        if (platform::IsAscii(*text)) continue;
        texts.push_back(text);
        places.push_back("record " + id + ", column \"" + column + "\"" +
                         (text == &record.keys[slot]       ? " (key)"
                          : text == &record.comments[slot] ? " (comment)"
                                                           : ""));
      }
    }
  }
  platform::ConversionReport report;
  Convert(texts, toSimplified, report);
  // places grew in step with texts, so loss.text picks the matching entry; an ASCII string skipped
  // above has an entry in neither.
  for (const platform::ConversionLoss& loss : report.losses)
    losses.push_back({file.path, places[loss.text], loss.source, loss.mapped, loss.question});
}

void ConvertOlderTextTable(older::SIniFile& table, bool toSimplified,
                           std::vector<ScriptLoss>& losses) {
  std::vector<std::string*> texts;
  // Ids are kept beside the pointers because skipped ASCII entries make a batch index differ from
  // the table position.
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < table.texts.GetCount(); ++i) {
    older::SString& entry = *table.texts.GetAt(i);
    if (platform::IsAscii(entry.text)) continue;
    texts.push_back(&entry.text);
    ids.push_back(entry.id);
  }
  platform::ConversionReport report;
  Convert(texts, toSimplified, report);
  for (const platform::ConversionLoss& loss : report.losses)
    losses.push_back({table.path, "text id " + platform::FormatInt(ids[loss.text]), loss.source,
                      loss.mapped, loss.question});
}

}  // namespace gameini
