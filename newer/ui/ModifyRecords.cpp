#include "newer/ui/ModifyRecords.h"

#include "common/LostCharacters.h"
#include "newer/data/SIniData.h"
#include "newer/data/StoredEdit.h"
#include "newer/ui/CEditListDialog.h"

namespace pelkini {

std::vector<SCellStore> ModifyRecords(QWidget* parent, const newer::SAppState& app,
                                      newer::SIniData& data,
                                      const std::vector<SViewColumn>& columns,
                                      const std::vector<int32_t>& rows) {
  if (rows.empty()) return {};
  CEditListDialog dialog(app, data, columns, rows.front(), parent);
  if (dialog.DoModalWithTitle(QString()) != QDialog::Accepted) return {};
  const std::vector<std::string>& values = dialog.Values();
  if (values.size() < columns.size()) return {};
  // Every row keeps the stored bytes of what it already showed; only what the value adds or
  // replaces there is converted. One question covers every cell that would lose a character.
  std::vector<SCellStore> stores;
  std::vector<std::string> lost;
  for (size_t c = 0; c < columns.size(); ++c) {
    if (!dialog.IsChanged(static_cast<int>(c))) continue;
    const std::string& key = columns[c].key;
    const int32_t column = static_cast<int32_t>(c);
    for (const int32_t row : rows) {
      if (data.language == 0) {
        stores.push_back({row, column, values[c]});
        continue;
      }
      platform::StoredEdit edit =
          newer::ToStoredEdit(data.CellText(row, key, 0, column), values[c]);
      common::AddLostCharacters(lost, edit.lost);
      stores.push_back({row, column, std::move(edit.stored)});
    }
  }
  if (!common::MayStoreWithout(parent, lost)) return {};
  return stores;
}

}  // namespace pelkini
