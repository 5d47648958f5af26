#pragma once

#include <QMdiSubWindow>

namespace pelkini {

class CMainFrame;
class CPelkIniDoc;
class CPelkIniView;

// The MDI child window of one document: owns the document and shows its one view. Closing it
// asks about unsaved changes first.
class CChildFrame : public QMdiSubWindow {
  Q_OBJECT

 public:
  CChildFrame(CMainFrame& frame, CPelkIniDoc* doc, CPelkIniView* view);

  CPelkIniDoc* Document() const { return m_pDoc; }
  CPelkIniView* View() const { return m_pView; }
  void UpdateTitle();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  CMainFrame& m_frame;
  CPelkIniDoc* m_pDoc;
  CPelkIniView* m_pView;
};

}  // namespace pelkini
