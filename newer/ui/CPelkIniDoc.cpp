#include "newer/ui/CPelkIniDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/GbkText.h"
#include "common/MessageBox.h"
#include "newer/data/SIniData.h"
#include "newer/ui/CPelkIniApp.h"
#include "platform/FileError.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini {

CPelkIniDoc::CPelkIniDoc(CPelkIniApp& app, QObject* parent) : QObject(parent), m_app(app) {}

CPelkIniDoc::~CPelkIniDoc() {
  // The shared text table belongs to the application, whatever path this document has now.
  if (!IsSharedTermText()) delete m_pData;
}

bool CPelkIniDoc::IsSharedTermText() const {
  return m_pData && m_pData == m_app.State().m_pTermText;
}

bool CPelkIniDoc::OnOpenDocument(const QString& path, QWidget* messageParent) {
  const QFileInfo info(path);
  QFile probe(path);
  if (!info.isFile() || !probe.open(QIODevice::ReadOnly)) {
    common::MessageBox::Warn(messageParent,
                             QString::fromUtf8(kCannotOpen).arg(QDir::toNativeSeparators(path)));
    return false;
  }
  probe.close();
  newer::SAppState& state = m_app.State();
  const std::string file = common::QStringToPath(path);
  if (m_app.IsTermTextPath(path)) {
    if (state.m_pTermText) {
      m_pData = state.m_pTermText;
      SetPathName(path);
      // Changes left in the shared text table by a document closed unsaved come back with it.
      if (m_app.TakeTermTextModified()) SetModifiedFlag(true);
      return true;
    }
    auto* data = new newer::SIniData(&state);
    if (!data->Load(file)) {
      delete data;
      common::MessageBox::Warn(messageParent,
                               QString::fromUtf8(kCannotOpen).arg(QDir::toNativeSeparators(path)));
      return false;
    }
    m_pData = data;
    state.m_pTermText = data;
    SetPathName(path);
    m_app.NotifyTermTextReplaced();
    return true;
  }
  auto* data = new newer::SIniData(&state);
  if (!data->Load(file)) {
    delete data;
    common::MessageBox::Warn(messageParent,
                             QString::fromUtf8(kCannotOpen).arg(QDir::toNativeSeparators(path)));
    return false;
  }
  m_pData = data;
  SetPathName(path);
  return true;
}

bool CPelkIniDoc::OnSaveDocument(const QString& path, QWidget* messageParent) {
  if (!m_pData) return false;
  try {
    m_pData->Save(common::QStringToPath(path));
  } catch (const platform::FileError& error) {
    common::MessageBox::Warn(
        messageParent, QString::fromUtf8(kSaveFailed)
                           .arg(QDir::toNativeSeparators(path), QString::fromUtf8(error.what())));
    return false;
  }
  return true;
}

void CPelkIniDoc::OnCloseDocument() {
  if (IsSharedTermText()) {
    if (m_bModified) m_app.SetTermTextModified(true);
    m_pData = nullptr;
  }
}

void CPelkIniDoc::SetPathName(const QString& path) {
  m_strPathName = QFileInfo(path).absoluteFilePath();
  emit titleChanged();
}

QString CPelkIniDoc::Title() const { return QFileInfo(m_strPathName).fileName(); }

QString CPelkIniDoc::TitleWithState() const {
  return m_bModified ? Title() + QStringLiteral(" *") : Title();
}

void CPelkIniDoc::SetModifiedFlag(bool modified) {
  if (m_bModified == modified) return;
  m_bModified = modified;
  emit modifiedChanged(modified);
  emit titleChanged();
}

}  // namespace pelkini
