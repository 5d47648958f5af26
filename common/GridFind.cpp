/*
 * Carries out find, replace and go to on the grid that currentGrid_ returns at that moment, and
 * does nothing when there is none. The bar's signals and the F3 actions end in Find or ReplaceAll,
 * which read cells through FullText in the columns SearchedColumns picks. Find makes its match the
 * current cell, and the next search starts from there. ReplaceAll gathers its changes, checks them
 * all and only then stores them.
 */
#include "common/GridFind.h"

#include <QAction>
#include <QDockWidget>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QTableView>

#include "common/CellCopy.h"
#include "common/FindBar.h"
#include "common/FindMatcher.h"
#include "common/GoToDialog.h"
#include "common/GridEditing.h"
#include "common/MessageBox.h"
#include "common/StatusPanes.h"

namespace common {
namespace {

// What is searched is the model's kFullTextRole text, or the displayed text when the model gives
// none for that role.
QString FullText(const QAbstractItemModel& model, int row, int column) {
  const QModelIndex index = model.index(row, column);
  const QVariant full = index.data(kFullTextRole);
  return full.isValid() ? full.toString() : index.data(Qt::DisplayRole).toString();
}

void MakeCurrent(QTableView& view, int row, int column) {
  const QModelIndex cell = view.model()->index(row, column);
  // The whole row is selected, but the current index keeps the found column, so the next search
  // goes on from that very cell.
  view.selectionModel()->setCurrentIndex(
      cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view.scrollTo(cell);
}

}  // namespace

GridFind::GridFind(QMainWindow& window, StatusPanes& status,
                   std::function<QTableView*()> currentGrid)
    : QObject(&window), window_(window), status_(status), currentGrid_(std::move(currentGrid)) {
  // A dock without a title bar that cannot be moved: the bar stays where the user expects it.
  dock_ = new QDockWidget(QStringLiteral("查找"), &window);
  dock_->setObjectName(QStringLiteral("findDock"));
  dock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
  // An empty widget takes the place of the title bar.
  dock_->setTitleBarWidget(new QWidget(dock_));
  // Hiding this action keeps the dock out of the main window's own context menu of docks and
  // toolbars.
  dock_->toggleViewAction()->setVisible(false);
  bar_ = new FindBar(dock_);
  dock_->setWidget(bar_);
  window.addDockWidget(Qt::BottomDockWidgetArea, dock_);
  dock_->hide();

  connect(bar_, &FindBar::findNextRequested, this, [this](const QString& q) { Find(q, true); });
  connect(bar_, &FindBar::findPreviousRequested, this,
          [this](const QString& q) { Find(q, false); });
  connect(bar_, &FindBar::replaceAllRequested, this, &GridFind::ReplaceAll);
  connect(bar_, &FindBar::closed, this, [this] {
    dock_->hide();
    if (QTableView* view = currentGrid_()) view->setFocus(Qt::OtherFocusReason);
  });

  // The actions sit on the window itself, so their keys work with the focus in the grid as well as
  // in the bar, and no menu has to hold them.
  const auto again = [this, &window](const char* name, QKeySequence keys, bool forward) {
    auto* action = new QAction(&window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, forward] { FindAgain(forward); });
    window.addAction(action);
  };
  again("findAgain", QKeySequence(Qt::Key_F3), true);
  again("findAgainBackward", QKeySequence(Qt::SHIFT | Qt::Key_F3), false);
}

void GridFind::OpenFind() {
  dock_->show();
  bar_->OpenFind();
}

void GridFind::OpenReplace() {
  dock_->show();
  bar_->OpenReplace();
}

void GridFind::FindAgain(bool forward) {
  if (bar_->Query().isEmpty()) {
    OpenFind();
    return;
  }
  Find(bar_->Query(), forward);
}

QList<int> GridFind::SearchedColumns(const QTableView& view) const {
  const QModelIndex current = view.currentIndex();
  // Without a current cell there is no column to limit the search to, so all shown columns are
  // searched even with the box ticked.
  if (bar_->InSelectedColumn() && current.isValid()) return {current.column()};
  return ShownColumns(view);
}

void GridFind::Find(const QString& query, bool forward) {
  QTableView* view = currentGrid_();
  if (view == nullptr || view->model() == nullptr || query.isEmpty()) return;
  const QAbstractItemModel& model = *view->model();
  const FindMatcher matcher(query);
  const QModelIndex current = view->currentIndex();
  // With no current cell, row and column are -1, which FindCell takes as a start outside the
  // table. If the current cell holds the only match, it is found again with `wrapped` set.
  const auto found =
      FindCell(matcher, model.rowCount(), SearchedColumns(*view), current.row(), current.column(),
               forward, [&model](int row, int column) { return FullText(model, row, column); });
  if (!found) {
    status_.SetMessage(QStringLiteral("找不到“%1”").arg(query));
    return;
  }
  MakeCurrent(*view, found->row, found->column);
  const QString place = QStringLiteral("第 %1 行“%2”列")
                            .arg(found->row + 1)
                            .arg(model.headerData(found->column, Qt::Horizontal).toString());
  if (!found->wrapped) {
    status_.SetMessage(place);
  } else {
    status_.SetMessage(forward ? QStringLiteral("已查找到表尾，从表头继续：%1").arg(place)
                               : QStringLiteral("已查找到表头，从表尾继续：%1").arg(place));
  }
}

void GridFind::ReplaceAll(const QString& query, const QString& replacement) {
  QTableView* view = currentGrid_();
  TypedCellStore* store = view ? CellStoreOf(*view) : nullptr;
  if (store == nullptr || query.isEmpty()) return;
  // Ending the edit first lets the search see the value just typed.
  EndOpenEdit(*view);
  const QAbstractItemModel& model = *view->model();
  const FindMatcher matcher(query);
  const QList<int> columns = SearchedColumns(*view);
  // Nothing is stored during the walk, so the model does not change under the loop, and one value
  // that does not fit stops the whole replacement.
  std::vector<TypedCell> cells;
  int count = 0;
  for (int row = 0; row < model.rowCount(); ++row) {
    for (int column : columns) {
      const QString text = FullText(model, row, column);
      if (!matcher.Matches(text)) continue;
      int replaced = 0;
      cells.push_back({row, column, matcher.ReplaceAll(text, replacement, &replaced)});
      // Places and cells are counted apart: a cell with two matches adds 2 here but one entry to
      // `cells`.
      count += replaced;
    }
  }
  if (cells.empty()) {
    status_.SetMessage(QStringLiteral("找不到“%1”").arg(query));
    return;
  }
  const QString misfit = FirstMisfit(*view, *store, cells, QStringLiteral("替换"));
  if (!misfit.isEmpty()) {
    MessageBox::Warn(&window_, QStringLiteral("没有替换任何内容。%1").arg(misfit));
    return;
  }
  store->StoreTypedCells(cells, QStringLiteral("替换“%1”").arg(query));
  status_.SetMessage(QStringLiteral("替换了 %1 处（%2 个单元格）")
                         .arg(count)
                         .arg(static_cast<qsizetype>(cells.size())));
}

int GridFind::RecordRow(const QTableView& view, const QString& target) {
  const QAbstractItemModel* model = view.model();
  if (model == nullptr || target.isEmpty()) return -1;
  bool isNumber = false;
  const qlonglong id = target.toLongLong(&isNumber);
  // Ids are compared as numbers, so "007" finds id 7, while "12a" is no number and is looked up as
  // a name.
  if (isNumber && model->columnCount() > 0) {
    for (int row = 0; row < model->rowCount(); ++row) {
      bool ok = false;
      const qlonglong value =
          model->index(row, 0).data(Qt::EditRole).toString().trimmed().toLongLong(&ok);
      if (ok && value == id) return row;
    }
    // A number names a record by its id alone: a cell that happens to hold it (an amount, a
    // count) is no record's name.
    return -1;
  }
  const FindMatcher matcher(target);
  const QList<int> columns = ShownColumns(view);
  for (int row = 0; row < model->rowCount(); ++row) {
    for (int column : columns) {
      const QString text = FullText(*model, row, column);
      // Folding keeps lengths, so a match at 0 in a text of equal size covers all of it: 刘备 finds
      // 劉備 but not 刘备军.
      if (text.size() == target.size() && matcher.IndexIn(text) == 0) return row;
    }
  }
  return -1;
}

void GridFind::GoTo() {
  QTableView* view = currentGrid_();
  if (view == nullptr || view->model() == nullptr) return;
  GoToDialog dialog(&window_);
  // An accepted but blank entry is treated like a cancelled dialog.
  if (dialog.exec() != QDialog::Accepted || dialog.Target().isEmpty()) return;
  const int row = RecordRow(*view, dialog.Target());
  if (row < 0) {
    MessageBox::Warn(&window_, QStringLiteral("找不到编号或名称为“%1”的记录").arg(dialog.Target()));
    return;
  }
  const QModelIndex current = view->currentIndex();
  const QList<int> columns = ShownColumns(*view);
  // The user stays in the same column when there is a current cell; otherwise the first shown
  // column is used.
  MakeCurrent(*view, row, current.isValid() ? current.column() : columns.value(0));
  view->setFocus(Qt::OtherFocusReason);
}

}  // namespace common
