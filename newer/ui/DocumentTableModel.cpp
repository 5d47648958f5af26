#include "newer/ui/DocumentTableModel.h"

#include <QTextDocument>

#include "common/GbkText.h"
#include "common/ShownCellText.h"
#include "newer/data/SIniData.h"

namespace pelkini {

DocumentTableModel::DocumentTableModel(const std::vector<SViewColumn>& columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns) {}

void DocumentTableModel::SetRowCount(int count) {
  if (count == m_nRowCount) {
    RefreshAll();
    return;
  }
  beginResetModel();
  m_nRowCount = count;
  endResetModel();
}

void DocumentTableModel::SetHeader(bool centred) {
  beginResetModel();
  m_bCentred = centred;
  m_nColumnCount = static_cast<int>(m_columns.size());
  m_captions.clear();
  for (const SViewColumn& column : m_columns)
    m_captions.append(common::GbkToQString(column.caption));
  endResetModel();
}

void DocumentTableModel::RefreshCaptions() {
  for (int i = 0; i < m_nColumnCount && i < static_cast<int>(m_columns.size()); ++i) {
    m_captions[i] = common::GbkToQString(m_columns[static_cast<size_t>(i)].caption);
  }
  if (m_nColumnCount > 0) emit headerDataChanged(Qt::Horizontal, 0, m_nColumnCount - 1);
}

void DocumentTableModel::RefreshAll() {
  if (m_nRowCount > 0 && m_nColumnCount > 0) {
    emit dataChanged(index(0, 0), index(m_nRowCount - 1, m_nColumnCount - 1), {Qt::DisplayRole});
  }
}

std::string DocumentTableModel::CellDisplayText(int row, int column) const {
  if (!m_pData || column < 0 || column >= m_nColumnCount || row < 0 || row >= m_nRowCount) {
    return {};
  }
  const SViewColumn& info = m_columns[static_cast<size_t>(column)];
  const bool textTable = m_pData->kind != 1;
  if (m_nLanguage != 0 && (textTable || info.category == 0)) {
    const std::string stored = m_pData->CellText(row, info.key, info.category, column);
    return m_pData->ToDisplayText(stored, 1);
  }
  return m_pData->CellText(row, info.key, info.category, column);
}

int DocumentTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_nRowCount;
}

int DocumentTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_nColumnCount;
}

QVariant DocumentTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::EditRole) {
    return common::GbkToQString(CellDisplayText(index.row(), index.column()));
  }
  if (role == Qt::DisplayRole) {
    return common::ShownCellText(CellDisplayText(index.row(), index.column()));
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(m_bCentred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
  }
  if (role == Qt::ToolTipRole && m_textFits) {
    // Asked only while the pointer rests on a cell, never at a paint.
    const QString shown = common::ShownCellText(CellDisplayText(index.row(), index.column()));
    if (shown.isEmpty() || m_textFits(index, shown)) return {};
    // As a paragraph, so that a long text wraps instead of running off the screen.
    return Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal);
  }
  return {};
}

QVariant DocumentTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) return m_captions[section];
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(m_bCentred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
  }
  return {};
}

}  // namespace pelkini
