#include "newer/ui/ModifyRecords.h"

#include "newer/data/SIniData.h"
#include "newer/ui/CEditListDialog.h"

namespace pelkini {

bool ModifyRecords(QWidget* parent, const newer::SAppState& app, newer::SIniData& data,
                   const std::vector<SViewColumn>& columns, const std::vector<int32_t>& rows) {
  if (rows.empty()) return false;
  CEditListDialog dialog(app, data, columns, rows.front(), parent);
  if (dialog.DoModalWithTitle(QString()) != QDialog::Accepted) return false;
  const std::vector<std::string>& values = dialog.Values();
  if (values.size() < columns.size()) return false;
  bool changed = false;
  for (size_t c = 0; c < columns.size(); ++c) {
    if (!dialog.IsChanged(static_cast<int>(c))) continue;
    const std::string& key = columns[c].key;
    const int32_t column = static_cast<int32_t>(c);
    const std::string value = data.language != 0 ? data.ToStoredText(values[c]) : values[c];
    for (const int32_t row : rows) {
      const std::string before = data.CellText(row, key, 0, column);
      data.SetCell(row, key, value, column);
      if (data.CellText(row, key, 0, column) != before) changed = true;
    }
  }
  return changed;
}

}  // namespace pelkini
