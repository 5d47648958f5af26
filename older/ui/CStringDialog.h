#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace orvoini {

// Dialog 132: the name and the description of a record, in display form with line feeds.
class CStringDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 132;
  static constexpr int kNameId = 1005;
  static constexpr int kDescriptionId = 1006;

  explicit CStringDialog(QWidget* parent = nullptr);

  void SetName(const QString& name) { name_ = name; }
  void SetDescription(const QString& description) { description_ = description; }
  QString Name() const { return name_; }
  QString Description() const { return description_; }

  void Initialise();
  int exec() override;
  void accept() override;

 private:
  QString name_;
  QString description_;
  QPlainTextEdit* nameBox_;
  QPlainTextEdit* descriptionBox_;
};

}  // namespace orvoini
