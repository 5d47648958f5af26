#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "newer/ui/SDialog.h"
#include "newer/ui/ViewColumn.h"

namespace newer {
class SIniData;
struct SAppState;
}  // namespace newer

namespace pelkini {

class CRecordGrid;

// Dialog 131: the fields of one record as a grid of caption and value. OK hands back one value
// per field (a category field's chosen id in decimal) and which fields the user changed.
class CEditListDialog : public SDialog {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 21;
  static constexpr int kCaptionWidth = 150;
  static constexpr int kValueWidth = 130;

  CEditListDialog(const newer::SAppState& app, newer::SIniData& data,
                  const std::vector<SViewColumn>& columns, int32_t record,
                  QWidget* parent = nullptr);

  CRecordGrid* Grid() const { return m_wndList; }
  // Empty unless the dialog ended with OK.
  const std::vector<std::string>& Values() const { return m_values; }
  bool IsChanged(int row) const;

  void accept() override;

 private:
  void FillRows(const std::vector<SViewColumn>& columns);
  void FitColumns(std::initializer_list<QWidget*> buttons);

  newer::SIniData& m_data;
  int32_t m_nRecord;
  std::vector<int32_t> m_categories;
  CRecordGrid* m_wndList = nullptr;
  std::vector<std::string> m_values;
};

}  // namespace pelkini
