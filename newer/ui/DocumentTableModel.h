#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "newer/ui/ViewColumn.h"

namespace newer {
class SIniData;
}

namespace pelkini {

// The list of a document view: rows and columns as the view built them, every cell's text asked
// from the document's model when it is drawn; nothing is copied.
class DocumentTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  DocumentTableModel(const std::vector<SViewColumn>& columns, QObject* parent = nullptr);

  void SetData(newer::SIniData* data) { m_pData = data; }
  // Tells whether a cell's text shows whole at the cell's width; cells that cut it offer the
  // whole text as their tool tip.
  using TextFits = std::function<bool(const QModelIndex&, const QString&)>;
  void SetTextFits(TextFits fits) { m_textFits = std::move(fits); }
  void SetLanguage(int language) { m_nLanguage = language; }
  int Language() const { return m_nLanguage; }
  // The list's item count; a changed count rebuilds the rows.
  void SetRowCount(int count);
  // The column captions and alignment the header shows, taken from the view's columns.
  void SetHeader(bool centred);
  void RefreshCaptions();
  // Every visible cell asks for its text again.
  void RefreshAll();

  // The text a cell shows, GBK display bytes.
  std::string CellDisplayText(int row, int column) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  const std::vector<SViewColumn>& m_columns;
  newer::SIniData* m_pData = nullptr;
  int m_nLanguage = 0;
  int m_nRowCount = 0;
  int m_nColumnCount = 0;
  bool m_bCentred = true;
  QStringList m_captions;
  TextFits m_textFits;
};

}  // namespace pelkini
