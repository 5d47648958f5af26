#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "older/data/SColumnSet.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace orvoini {

// Dialog 133: captions and categories of a table's columns. It edits a copy of the column set;
// the first column is shown but never changed.
class SItemPropDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 133;
  static constexpr int kColumnsId = 1001;
  static constexpr int kCaptionId = 1005;
  static constexpr int kCategoryId = 1009;

  // `defaultNames`: per column, the name listed and taken when the caption box is left empty.
  SItemPropDialog(const older::SColumnSet& columns, std::vector<std::string> defaultNames,
                  QWidget* parent = nullptr);

  const older::SColumnSet& Columns() const { return columns_; }

  void Initialise();
  int exec() override;
  void accept() override;

 private:
  void SaveCurrent();
  void ShowColumn(int column);
  void OnSelectionChanged(int row);

  older::SColumnSet columns_;
  std::vector<std::string> defaultNames_;
  int current_ = -1;
  QListWidget* list_;
  QLineEdit* caption_;
  QComboBox* category_;
};

}  // namespace orvoini
