#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

namespace orvoini {

class COrvoINIApp;

// Dialog 134: one value for a column of several rows, with the names of the column's category to
// pick from.
class CSubItemEditDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 134;
  static constexpr int kValueId = 1005;
  static constexpr int kNamesId = 1009;

  CSubItemEditDialog(COrvoINIApp& app, QWidget* parent = nullptr);

  void SetValue(const QString& value) { value_ = value; }
  QString Value() const { return value_; }
  void SetCategory(int category) { category_ = category; }
  void SetTitle(const QString& title) { title_ = title; }

  // Puts the fields into the controls; exec() does it before showing.
  void Initialise();
  int exec() override;
  void accept() override;

 private:
  void SelectNameOf(const QString& text);
  void TakeName(int entry);

  COrvoINIApp& app_;
  QString value_;
  int category_ = 0;
  QString title_;
  QLineEdit* valueBox_;
  QComboBox* names_;
};

}  // namespace orvoini
