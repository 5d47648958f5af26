/*
 * Shows one document's model as a grid and turns edits and commands into steps that can be undone.
 * Typed text passes from the cell editor through StoreEdit, which checks and converts it, to the
 * table model, and a change on the undo stack then redraws the view. The open editor is tied to
 * its cell only by m_nEditRow and m_nEditColumn. Commands that sort, convert or undo therefore
 * call EndEdit first, so that the text is stored while those numbers still mean the same cell.
 */
#include "newer/ui/CPelkIniView.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QUndoStack>
#include <algorithm>

#include "common/GbkText.h"
#include "common/GridEditing.h"
#include "common/LineBreakEscapes.h"
#include "common/LongWork.h"
#include "common/LostCharacters.h"
#include "common/MessageBox.h"
#include "common/ShownCellText.h"
#include "newer/data/SIniData.h"
#include "newer/data/StoredEdit.h"
#include "newer/ui/CAttDialog.h"
#include "newer/ui/CEditEx.h"
#include "newer/ui/CPelkIniApp.h"
#include "newer/ui/CPelkIniDoc.h"
#include "newer/ui/ChangeJournal.h"
#include "newer/ui/ConversionLossMessage.h"
#include "newer/ui/DocumentTableModel.h"
#include "newer/ui/ModifyRecords.h"
#include "platform/Decimal.h"
#include "platform/FileError.h"
#include "platform/PrivateProfile.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini {
namespace {

// Shows the wait cursor for as long as the object lives, also when the work throws. Qt stacks
// override cursors, so each object must restore exactly once, which is why copying is ruled out.
class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The size of the file a document was read from, which its whole-document work goes over.
uint64_t LoadedBytes(const newer::SIniData& data) {
  const auto& stamp = data.loadedVersion.stamp;
  return stamp ? static_cast<uint64_t>(stamp->size) : 0;
}

}  // namespace

CPelkIniView::CPelkIniView(CPelkIniDoc& doc, CPelkIniApp& app, QWidget* parent)
    : CListViewEx(parent), m_doc(doc), m_app(app) {
  m_pModel = new DocumentTableModel(m_columns, this);
  m_pModel->SetTextFits(
      [this](const QModelIndex& index, const QString& text) { return CellTextFits(index, text); });
  setModel(m_pModel);
}

CPelkIniView::~CPelkIniView() = default;

void CPelkIniView::OnInitialUpdate() {
  CListViewEx::OnInitialUpdate();
  m_pData = m_doc.Data();
  // Without a model the editors are never created, which is why later code tests them or m_pData
  // before use.
  if (!m_pData) return;
  m_pModel->SetData(m_pData);
  m_pModel->SetApp(&m_app.State());
  m_pModel->SetJournal(m_doc.Journal());
  if (QUndoStack* stack = m_doc.UndoStack()) {
    m_pModel->SetUndoStack(stack);
    // Every step done, undone or redone shows at once, in every view of the shared text table.
    connect(stack, &QUndoStack::indexChanged, this, [this] {
      RefreshItems();
      emit documentChanged();
    });
  }
  // A file without sections has nothing to build columns from, so it keeps no columns and no rows;
  // the editors are still made.
  if (m_pData->sections.GetCount() > 0) {
    m_columns = BuildColumns(m_app.State(), *m_pData);
    const bool dataFile = m_pData->kind == newer::SIniData::kDataFile;
    m_pModel->SetHeader(dataFile);
    for (size_t i = 0; i < m_columns.size(); ++i) {
      horizontalHeader()->resizeSection(static_cast<int>(i), m_columns[i].width);
    }
    // The two kinds of file keep their rows in different lists, so the count has to come from the
    // one that matches the kind.
    m_pModel->SetRowCount(dataFile ? m_pData->recordRows.GetCount() : m_pData->textRows.GetCount());
    // A file without a stored setting gets 1.
    m_nLanguage =
        platform::GetProfileInt(m_app.State().m_strIniPath, SettingsSection(), "Language", 1);
  }
  m_pModel->SetLanguage(m_nLanguage);
  CreateCellEditor();
  CreateTextEditor();
}

std::string CPelkIniView::SettingsSection() const {
  return m_pData ? pelkini::SettingsSection(m_pData->fileName) : std::string();
}

bool CPelkIniView::IsTraditionalEdition() const { return m_pData && m_pData->language != 0; }

std::string CPelkIniView::CurrentValue(int row, int column) const {
  const std::string& key = m_columns[static_cast<size_t>(column)].key;
  const std::string stored = m_pData->CellText(row, key, 0, column);
  // This is the text as the user sees it, and StoreEdit compares typed text with this form rather
  // than with the stored bytes. The column is not checked here; callers pass a valid cell.
  return m_nLanguage != 0 ? m_pData->ToDisplayText(stored, 1) : stored;
}

void CPelkIniView::BeginEdit(int row, int column) {
  // The open edit is stored first, because the row and column it belongs to are overwritten below.
  if (IsEditing()) EndEdit();
  const int columns = static_cast<int>(m_columns.size());
  if (!m_pData || row < 0 || column < 0 || row >= m_pModel->rowCount() || column >= columns) {
    if (m_wndEdit) m_wndEdit->hide();
    return;
  }
  m_nEditRow = row;
  m_nEditColumn = column;
  const QModelIndex index = m_pModel->index(row, column);
  QRect rect = visualRect(index);
  // A huge value shows its start, read-only, instead of being laid out whole.
  const bool tooLong = m_pModel->data(index, common::kTooLongToEditRole).toBool();
  const QString text =
      tooLong ? m_pModel->data(index).toString() : common::GbkToQString(CurrentValue(row, column));
  // Data files use the one-line editor, text tables the editor for several lines, where the stored
  // escapes appear as real line breaks.
  if (m_pData->kind == newer::SIniData::kDataFile) {
    m_wndEdit->setReadOnly(tooLong);
    m_wndEdit->setText(text);
    m_wndEdit->setGeometry(rect);
    m_wndEdit->show();
    m_wndEdit->setFocus();
    m_wndEdit->selectAll();
  } else {
    m_wndTextEdit->setReadOnly(tooLong);
    m_wndTextEdit->setGeometry(rect);
    m_wndTextEdit->show();
    m_wndTextEdit->setFocus();
    m_wndTextEdit->setPlainText(common::LineBreaksFromEscapes(text));
    // A line more for every line of the text, wrapped ones too, and never less than the font
    // needs to show them all.
    int count = 1;
    const int needed = TextEditorHeight(rect.width(), &count);
    // The larger of two estimates wins. Supposing a line height of 12, a margin of 4, a cell 20
    // high and three lines that need 50, it is the larger of 2 * 12 = 24 and 50 - 4 - 20 = 26, so
    // the editor grows by 26.
    const int extra = std::max((count - 1) * kTextEditorLineHeight,
                               needed - kTextEditorTopMargin - rect.height());
    // Grows downwards if that stays inside the viewport, otherwise upwards by the same amount.
    // With the bottom at 100, 26 more and a viewport 120 high, 126 does not fit and the top moves
    // up.
    if (rect.bottom() + extra < viewport()->height()) {
      rect.setBottom(rect.bottom() + extra);
    } else {
      rect.setTop(rect.top() - extra);
    }
    // The margin is added above in both cases, which is why it was taken off the needed height
    // before.
    rect.setTop(rect.top() - kTextEditorTopMargin);
    m_wndTextEdit->setGeometry(rect);
  }
  const QString status = common::GbkToQString(m_pData->RowName(row)) + QStringLiteral(":") +
                         m_pModel->data(m_pModel->index(row, 0)).toString() + QStringLiteral(",") +
                         m_pModel->data(m_pModel->index(row, 1)).toString();
  emit statusMessage(status);
}

void CPelkIniView::StoreEdit(const QString& typed) {
  // Text tables store line breaks as escapes, so the typed text is turned back before it is
  // compared or stored.
  const bool textTable = m_pData->kind != newer::SIniData::kDataFile;
  const auto asShown = [textTable](const QString& text) {
    return common::QStringToGbk(textTable ? common::EscapesFromLineBreaks(text) : text);
  };
  std::string shown = asShown(typed);
  // A cell opened and left as it was skips the checks, so a value already in the file is not
  // refused just for being looked at.
  if (shown != CurrentValue(m_nEditRow, m_nEditColumn)) {
    // A value the file would not give back is refused before anything changes.
    const QString why = m_pModel->EditMisfit(m_nEditRow, m_nEditColumn, typed);
    if (!why.isEmpty()) {
      common::WarnEditRefused(this, common::CellPlace(*m_pModel, m_nEditRow, m_nEditColumn), typed,
                              why);
      return;
    }
    // The model may adjust an accepted value. The text is therefore built anew and compared once
    // more below, since the adjusted value can equal the present one.
    shown = asShown(m_pModel->EditedValue(m_nEditColumn, typed));
  }
  std::vector<SCellStore> stores;
  if (shown != CurrentValue(m_nEditRow, m_nEditColumn)) {
    std::string stored = shown;
    if (m_nLanguage != 0) {
      // Only what the user typed is converted: the rest keeps its stored bytes.
      const std::string before = m_pModel->CellStoredText(m_nEditRow, m_nEditColumn);
      platform::StoredEdit edit = newer::ToStoredEdit(before, shown);
      // If characters would be lost in the conversion, the user decides; on a refusal the list
      // stays empty and the cell keeps its value.
      if (common::MayStoreWithout(this, edit.lost)) {
        stores.push_back({m_nEditRow, m_nEditColumn, std::move(edit.stored)});
      }
    } else {
      stores.push_back({m_nEditRow, m_nEditColumn, std::move(stored)});
    }
  }
  // The list is empty when nothing changed or the user declined.
  m_pModel->StoreCells(stores, m_pModel->EditStepName(m_nEditColumn), m_nEditColumn == 0);
}

void CPelkIniView::EndEdit() {
  if (!m_pData) return;
  if (m_wndEdit && !m_wndEdit->isHidden()) {
    const QString typed = m_wndEdit->text();
    // The text is taken and the editor hidden before StoreEdit runs, since that may open a message
    // box. A second EndEdit meanwhile finds the editor hidden and does not store again.
    HideEditor(m_wndEdit);
    if (!m_wndEdit->isReadOnly()) StoreEdit(typed);
  }
  // A read-only editor holds only the start of a huge value. Storing that would cut the value
  // short, so it is just hidden.
  if (m_wndTextEdit && !m_wndTextEdit->isHidden() && m_wndTextEdit->isReadOnly()) {
    HideEditor(m_wndTextEdit);
  }
  if (m_wndTextEdit && !m_wndTextEdit->isHidden()) {
    const QString typed = m_wndTextEdit->toPlainText();
    HideEditor(m_wndTextEdit);
    StoreEdit(typed);
  }
}

void CPelkIniView::RefreshItems() {
  m_pModel->RefreshAll();
  viewport()->update();
}

void CPelkIniView::OnColumnClick(int column) {
  EndEdit();
  if (!m_pData || column < 0 || column >= static_cast<int>(m_columns.size())) return;
  m_pData->SortRows(m_columns[static_cast<size_t>(column)].key, column, m_bSortDescending);
  // One flag serves all columns: after a descending sort the next click sorts ascending, even on
  // another column.
  m_bSortDescending = !m_bSortDescending;
  RefreshItems();
}

void CPelkIniView::OnRightButtonDown(const QPoint& pos) {
  if (m_pData && m_pData->kind == newer::SIniData::kDataFile) {
    emit contextMenuRequested(viewport()->mapToGlobal(pos));
  }
}

void CPelkIniView::OnRefresh() {
  EndEdit();
  // ResetRows returns the new number of rows, which the model must have before the grid is drawn
  // again.
  if (m_pData) m_pModel->SetRowCount(m_pData->ResetRows());
  RefreshItems();
}

void CPelkIniView::WriteSetting(const std::string& key, const std::string& value) {
  // Errors pass through as platform::FileError, so the caller has to catch them.
  platform::WriteProfileString(m_app.State().m_strIniPath, SettingsSection(), key, value);
}

void CPelkIniView::OnTraditionalEdition() {
  EndEdit();
  if (!m_pData) return;
  m_nLanguage = m_nLanguage == 0 ? 1 : 0;
  m_pData->language = m_pData->language == 0 ? 1 : 0;
  m_pModel->SetLanguage(m_nLanguage);
  try {
    WriteSetting("Language", platform::FormatInt(m_pData->language));
  } catch (const platform::FileError& error) {
    // The display has already switched; a failed write only means that the choice is not stored.
    common::MessageBox::Warn(
        this, QString::fromUtf8(kSettingsWriteFailed).arg(QString::fromUtf8(error.what())));
  }
  RefreshItems();
}

LongWorkRunner CPelkIniView::WholeDocumentWork() {
  // Kept by the undo step, which may outlive the view.
  return [view = QPointer<CPelkIniView>(this)](const QString& label,
                                               const std::function<void()>& work) {
    // The pointer turns null when the view is destroyed. A step undone or redone after that still
    // does its work, only without the progress display.
    if (!view || !view->m_pData) {
      work();
      return;
    }
    common::LongWork::RunToEnd(view, label, LoadedBytes(*view->m_pData), work);
  };
}

void CPelkIniView::OnToTraditional() {
  EndEdit();
  newer::SConversionReport report(kShownLosses);
  {
    // The inner block ends the wait cursor before ReportLosses opens its message box.
    WaitCursor wait;
    m_pModel->ChangeAllTexts(
        QStringLiteral("简体->繁体"), QStringLiteral("正在转换为繁体…"),
        [&report](newer::SIniData& data) { data.ConvertToTraditional(report); },
        WholeDocumentWork());
    RefreshItems();
  }
  ReportLosses(report, false);
}

void CPelkIniView::OnToSimplified() {
  EndEdit();
  newer::SConversionReport report(kShownLosses);
  {
    WaitCursor wait;
    m_pModel->ChangeAllTexts(
        QStringLiteral("繁体->简体"), QStringLiteral("正在转换为简体…"),
        [&report](newer::SIniData& data) { data.ConvertToSimplified(report); },
        WholeDocumentWork());
    RefreshItems();
  }
  // The flag tells the message which direction the conversion took; OnToTraditional passes false.
  ReportLosses(report, true);
}

void CPelkIniView::ReportLosses(const newer::SConversionReport& report, bool toSimplified) {
  // A conversion that lost nothing stays silent.
  if (report.lost == 0 || !m_pData) return;
  common::MessageBox::Warn(
      this, ConversionLossMessage(report, m_columns, m_pData->kind == newer::SIniData::kTextTable,
                                  toSimplified));
}

void CPelkIniView::OnAttributes() {
  EndEdit();
  if (!m_pData) return;
  CAttDialog dialog(m_app.State(), m_columns, this);
  dialog.SetLanguage(m_pData->language);
  const QString title = common::PathToQString(m_pData->fileName) + QStringLiteral("属性");
  // Cancelling leaves the language, the header and the settings file untouched.
  if (dialog.DoModalWithTitle(title) != QDialog::Accepted) return;
  m_pData->language = dialog.Language();
  m_nLanguage = m_pData->language;
  m_pModel->SetLanguage(m_nLanguage);
  std::vector<std::pair<std::string, std::string>> settings;
  for (size_t i = 0; i < m_columns.size(); ++i) {
    horizontalHeader()->resizeSection(static_cast<int>(i), m_columns[i].width);
    // Each column gives one setting under its own key, and the language is added after them, so
    // five columns make six entries in the view's section.
    settings.emplace_back(m_columns[i].key, FormatColumnDescription(m_app.State(), m_columns[i]));
  }
  settings.emplace_back("Language", platform::FormatInt(m_pData->language));
  try {
    // One write for the whole description keeps a wide table's dialog quick.
    platform::WriteProfileStrings(m_app.State().m_strIniPath, SettingsSection(), settings);
  } catch (const platform::FileError& error) {
    common::MessageBox::Warn(
        this, QString::fromUtf8(kSettingsWriteFailed).arg(QString::fromUtf8(error.what())));
  }
  m_pModel->RefreshCaptions();
  RefreshItems();
}

void CPelkIniView::OnModify() {
  EndEdit();
  if (!m_pData || m_pData->kind != newer::SIniData::kDataFile) return;
  // CollectSelection has to run before Selection() is read, and without selected rows there is
  // nothing to modify.
  if (CollectSelection() == 0) return;
  const std::vector<int32_t>& rows = Selection();
  // All cells changed in the dialog go in with one call under one step name. The name counts
  // selected rows, not changed cells, so three rows give 修改 3 行.
  m_pModel->StoreCells(ModifyRecords(this, m_app.State(), *m_pData, m_columns, rows),
                       QStringLiteral("修改 %1 行").arg(rows.size()));
  RefreshItems();
}

void CPelkIniView::OnUndo() {
  // Text still in the editor is stored as a step of its own first, so that is the step undone.
  EndEdit();
  if (QUndoStack* stack = m_pModel->UndoStack()) stack->undo();
}

void CPelkIniView::OnRedo() {
  // If the open edit changes the cell, it becomes a new step. QUndoStack drops undone steps when a
  // new one is pushed, so nothing is then left to redo.
  EndEdit();
  if (QUndoStack* stack = m_pModel->UndoStack()) stack->redo();
}

}  // namespace pelkini
