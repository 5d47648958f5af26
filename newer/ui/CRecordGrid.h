#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "common/grid/CListCtrlEx.h"

class QComboBox;
class QStandardItemModel;

namespace newer {
struct SAppState;
}

namespace pelkini {

// The record grid of dialog 131: one real row per field, the caption in column 0 and the value in
// column 1. Rows bound to an entity category are edited with a choice box of that category's
// names; the grid remembers which rows were changed.
class CRecordGrid : public common::CListCtrlEx {
  Q_OBJECT

 public:
  static constexpr int kChoiceBoxId = 1112;

  explicit CRecordGrid(const newer::SAppState& app, QWidget* parent = nullptr);

  // Per row: 0 for a plain text row, otherwise a category slot. Not owned.
  void SetRowCategories(const std::vector<int32_t>* categories) { m_pCategories = categories; }

  void AppendRow(const QString& caption, const QString& value);
  QString ItemText(int row, int column) const;
  void SetItemText(int row, int column, const QString& text);
  int32_t ItemData(int row) const;
  void SetItemData(int row, int32_t value);

  bool IsRowChanged(int row) const;
  QComboBox* ChoiceBox() const { return m_wndChoice; }

  void CreateEditors() override;
  void BeginTextEdit(int row, int column) override;
  virtual void BeginChoiceEdit(int row, int column);
  void EndEdit() override;
  void CancelEdit() override;
  // Refuses, with a message, a value the data file would not give back as stored.
  bool SetCellValue(int row, int column, const QString& text) override;

 protected:
  void StartEditAt(int row, int column) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int32_t RowCategory(int row) const;
  void MarkChanged(int row);
  void HideChoiceBox();

  const newer::SAppState& m_app;
  QStandardItemModel* m_pItems = nullptr;
  QComboBox* m_wndChoice = nullptr;
  const std::vector<int32_t>* m_pCategories = nullptr;
  std::vector<char> m_changed;
  bool m_bEnding = false;
};

}  // namespace pelkini
