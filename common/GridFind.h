#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMainWindow;
class QTableView;
class QDockWidget;

namespace common {

class FindBar;
class StatusPanes;

// Find, replace and go to over the grid a main window shows: the find bar sits along the
// window's bottom, under the grid; what it finds is what the cells show (names, not ids), and a
// search that passes the end of the table goes on from the other end, saying so in the status bar.
// Replace stores every changed cell through the model's typed-cell store as one step.
class GridFind : public QObject {
  Q_OBJECT

 public:
  // `currentGrid` gives the grid shown now (null when none).
  GridFind(QMainWindow& window, StatusPanes& status, std::function<QTableView*()> currentGrid);

  FindBar* Bar() const { return bar_; }

  // 查找 and 替换: the bar, in find or replace mode.
  void OpenFind();
  void OpenReplace();
  // F3 and Shift+F3: the last query again, without leaving the grid; opens the bar when there is
  // none yet.
  void FindAgain(bool forward);
  // 转到: asks for an id or a name and makes that record's row current.
  void GoTo();

  // The row of the first record whose id (the first column's value) is `target` when it is a
  // number, else the first whose shown cells hold exactly `target` (Simplified and Traditional
  // alike); -1 when none.
  static int RecordRow(const QTableView& view, const QString& target);

 private:
  void Find(const QString& query, bool forward);
  void ReplaceAll(const QString& query, const QString& replacement);
  QList<int> SearchedColumns(const QTableView& view) const;

  QMainWindow& window_;
  StatusPanes& status_;
  std::function<QTableView*()> currentGrid_;
  QDockWidget* dock_;
  FindBar* bar_;
};

}  // namespace common
