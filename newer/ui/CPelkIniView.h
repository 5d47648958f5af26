#pragma once

#include <QString>
#include <string>
#include <vector>

#include "newer/ui/CListViewEx.h"
#include "newer/ui/EditCommands.h"
#include "newer/ui/ViewColumn.h"

namespace newer {
class SIniData;
struct SConversionReport;
}  // namespace newer

namespace pelkini {

class CPelkIniApp;
class CPelkIniDoc;
class DocumentTableModel;

// The one view of every document: a list of the file's sections (or the text table's entries)
// whose columns are the first section's keys, edited in place, sorted by column, converted
// between Simplified and Traditional Chinese.
class CPelkIniView : public CListViewEx {
  Q_OBJECT

 public:
  CPelkIniView(CPelkIniDoc& doc, CPelkIniApp& app, QWidget* parent = nullptr);
  ~CPelkIniView() override;

  void OnInitialUpdate();

  void EndEdit() override;
  void RefreshItems() override;
  void BeginEdit(int row, int column) override;

  // Commands.
  void OnRefresh();
  void OnTraditionalEdition();
  void OnToTraditional();
  void OnToSimplified();
  void OnAttributes();
  void OnModify();
  void OnUndo();
  void OnRedo();

  bool HasData() const { return m_pData != nullptr; }
  bool IsTraditionalEdition() const;
  CPelkIniDoc& Document() const { return m_doc; }
  std::vector<SViewColumn>& Columns() { return m_columns; }
  DocumentTableModel& TableModel() const { return *m_pModel; }

 signals:
  void statusMessage(const QString& text);
  // The document's model changed (its text table may be the shared one).
  void documentChanged();
  void contextMenuRequested(const QPoint& globalPos);

 protected:
  void OnColumnClick(int column) override;
  void OnRightButtonDown(const QPoint& pos) override;

 private:
  std::string CurrentValue(int row, int column) const;
  // The editor's text as one step: the stored bytes of what the user typed, the file sorted
  // again after an edit of the first column. A value the file would not give back as stored is
  // refused with a message, and the cell keeps its value.
  void StoreEdit(const QString& typed);
  // Tells the user what a whole-document conversion could not carry over.
  void ReportLosses(const newer::SConversionReport& report, bool toSimplified);
  // Runs whole-document work of this view's document, and its undo and redo.
  LongWorkRunner WholeDocumentWork();
  std::string SettingsSection() const;
  void WriteSetting(const std::string& key, const std::string& value);

  CPelkIniDoc& m_doc;
  CPelkIniApp& m_app;
  newer::SIniData* m_pData = nullptr;
  std::vector<SViewColumn> m_columns;
  DocumentTableModel* m_pModel = nullptr;
  int m_nLanguage = 0;
  bool m_bSortDescending = false;
};

}  // namespace pelkini
