#pragma once

#include <cstdint>
#include <vector>

#include "newer/ui/SDialog.h"
#include "newer/ui/ViewColumn.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace newer {
struct SAppState;
}

namespace pelkini {

// Dialog 130: caption, width and category of every column of a view, and the file's Language
// flag. Works on the view's columns in place: a column left for another one keeps its changes
// even when the dialog is cancelled afterwards.
class CAttDialog : public SDialog {
  Q_OBJECT

 public:
  CAttDialog(const newer::SAppState& app, std::vector<SViewColumn>& columns,
             QWidget* parent = nullptr);

  void SetLanguage(int32_t language);
  int32_t Language() const { return m_nLanguage; }
  int Current() const { return m_nCurrent; }

  void accept() override;

 private:
  void OnSelectionChange();
  void SaveColumn(int column);

  std::vector<SViewColumn>& m_columns;
  QListWidget* m_wndKeys = nullptr;
  QComboBox* m_wndCategory = nullptr;
  QLineEdit* m_wndCaption = nullptr;
  QLineEdit* m_wndWidth = nullptr;
  QCheckBox* m_wndLanguage = nullptr;
  int m_nCurrent = -1;
  int32_t m_nLanguage = 0;
};

}  // namespace pelkini
