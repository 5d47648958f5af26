/*
 * Ties the document's lifetime to its window: the document becomes a child of the window, which Qt
 * deletes once a close is accepted.
 */
#include "newer/ui/CChildFrame.h"

#include <QCloseEvent>

#include "newer/ui/CMainFrame.h"
#include "newer/ui/CPelkIniDoc.h"
#include "newer/ui/CPelkIniView.h"
#include "newer/ui/PelkIniMenus.h"

namespace pelkini {

CChildFrame::CChildFrame(CMainFrame& frame, CPelkIniDoc* doc, CPelkIniView* view)
    : m_frame(frame), m_pDoc(doc), m_pView(view) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(PelkIniMenus::ApplicationIcon());
  doc->setParent(this);
  setWidget(view);
  UpdateTitle();
}

void CChildFrame::UpdateTitle() { setWindowTitle(m_pDoc->TitleWithState()); }

void CChildFrame::closeEvent(QCloseEvent* event) {
  // A refused close returns before OnCloseDocument, so window and document stay as they are.
  if (!m_frame.QueryCloseChild(this)) {
    event->ignore();
    return;
  }
  m_pDoc->OnCloseDocument();
  QMdiSubWindow::closeEvent(event);
}

}  // namespace pelkini
