#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace common {

// The find bar over a grid: what to find, forward and back, in the whole table or the selected
// column, and in replace mode what to put in its place. It only says what the user asked for;
// the program searches and replaces. Enter in the find box finds the next match, Shift+Enter the
// previous one, Escape closes the bar.
class FindBar : public QWidget {
  Q_OBJECT

 public:
  explicit FindBar(QWidget* parent = nullptr);

  // Shows the bar without the replace row, or with it, and puts the focus in the find box with its
  // text selected.
  void OpenFind();
  void OpenReplace();
  bool ReplaceMode() const;

  QString Query() const;
  void SetQuery(const QString& query);
  QString Replacement() const;
  bool InSelectedColumn() const;

 signals:
  void findNextRequested(const QString& query);
  void findPreviousRequested(const QString& query);
  void replaceAllRequested(const QString& query, const QString& replacement);
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Open(bool replace);
  void Close();
  void UpdateButtons();

  QLineEdit* findText_;
  QPushButton* findNext_;
  QPushButton* findPrevious_;
  QCheckBox* findInColumn_;
  QToolButton* findClose_;
  QLabel* replaceLabel_;
  QLineEdit* replaceText_;
  QPushButton* replaceAll_;
};

}  // namespace common
