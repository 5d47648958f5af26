#include "resources/orvoini/OrvoResources.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace orvoini {

QString CommandText(int id) {
  switch (id) {
    case kIdOpen:
      return QStringLiteral("打开(&O)...\tCtrl+O");
    case kIdSave:
      return QStringLiteral("保存(&S)\tCtrl+S");
    case kIdRecentFile1:
      return QStringLiteral("最近的文件");
    case kIdExit:
      return QStringLiteral("退出(&X)");
    case kIdExport:
      return QStringLiteral("导出");
    case kIdUndo:
      return QStringLiteral("撤消(&U)\tCtrl+Z");
    case kIdCut:
      return QStringLiteral("剪切(&T)\tCtrl+X");
    case kIdCopy:
      return QStringLiteral("复制(&C)\tCtrl+C");
    case kIdPaste:
      return QStringLiteral("粘贴(&P)\tCtrl+V");
    case kIdChooseTextTable:
      return QStringLiteral("选择TermText文件");
    case kIdToolbar:
      return QStringLiteral("工具栏(&T)");
    case kIdStatusBar:
      return QStringLiteral("状态栏(&S)");
    case kIdEdition:
      return QStringLiteral("简体中文版");
    case kIdAbout:
      return QStringLiteral("关于 OrvoINI(&A)...");
    case kIdCloseTab:
      return QStringLiteral("关闭");
    case kIdProperties:
      return QStringLiteral("属性");
    case kIdModify:
      return QStringLiteral("修改");
    case kIdSelectAll:
      return QStringLiteral("全选");
    case kIdString:
      return QStringLiteral("STRING");
    case kIdPrint:
      return QStringLiteral("打印(&P)...\tCtrl+P");
    case kIdNew:
      return QStringLiteral("新建(&N)\tCtrl+N");
    case kIdNextPane:
      return QStringLiteral("下一窗格");
    case kIdPreviousPane:
      return QStringLiteral("前一窗格");
    default:
      return {};
  }
}

QList<QKeySequence> CommandShortcuts(int id) {
  switch (id) {
    case kIdNew:
      return {QKeySequence(Qt::CTRL | Qt::Key_N)};
    case kIdOpen:
      return {QKeySequence(Qt::CTRL | Qt::Key_O)};
    case kIdSave:
      return {QKeySequence(Qt::CTRL | Qt::Key_S)};
    case kIdUndo:
      return {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)};
    case kIdCut:
      return {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)};
    case kIdCopy:
      return {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)};
    case kIdPaste:
      return {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)};
    case kIdNextPane:
      return {QKeySequence(Qt::Key_F6)};
    case kIdPreviousPane:
      return {QKeySequence(Qt::SHIFT | Qt::Key_F6)};
    default:
      return {};
  }
}

QString CommandPrompt(int id) {
  if (id == kIdEdition) return QStringLiteral("如果游戏是简体中文版选上此项。");
  return {};
}

std::vector<Popup> MainMenu() {
  return {
      {QStringLiteral("文件(&F)"),
       {kIdOpen, kIdSave, kSeparator, kIdRecentFile1, kSeparator, kIdExit}},
      {QStringLiteral("编辑(&E)"),
       {kIdExport, kIdUndo, kSeparator, kIdCut, kIdCopy, kIdPaste, kIdChooseTextTable}},
      {QStringLiteral("视图(&V)"), {kIdToolbar, kIdStatusBar, kSeparator, kIdEdition}},
      {QStringLiteral("帮助(&H)"), {kIdAbout}},
  };
}

std::vector<int> MainToolbar() {
  return {kIdOpen, kIdSave, kSeparator, kIdCut, kIdCopy, kIdPaste, kSeparator, kIdPrint, kIdAbout};
}

Popup TabPopup() { return {QStringLiteral("TAB"), {kIdCloseTab, kSeparator, kIdProperties}}; }

Popup ListPopup() {
  return {QStringLiteral("LISTCTRL"), {kIdModify, kIdSelectAll, kSeparator, kIdString}};
}

namespace {

// Small drawn glyphs stand in for the toolbar bitmap: 16 by 15 pixels each.
QIcon DrawnIcon(int id) {
  QPixmap pixmap(16, 15);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QColor(40, 40, 40));
  switch (id) {
    case kIdCut:
      painter.drawEllipse(2, 9, 4, 4);
      painter.drawEllipse(9, 9, 4, 4);
      painter.drawLine(5, 9, 11, 1);
      painter.drawLine(10, 9, 4, 1);
      break;
    case kIdCopy:
      painter.setBrush(Qt::white);
      painter.drawRect(1, 1, 8, 9);
      painter.drawRect(6, 4, 8, 9);
      break;
    case kIdPaste:
      painter.setBrush(QColor(200, 160, 90));
      painter.drawRect(2, 2, 10, 12);
      painter.setBrush(Qt::white);
      painter.drawRect(6, 6, 8, 8);
      break;
    case kIdPrint:
      painter.setBrush(Qt::white);
      painter.drawRect(4, 1, 8, 5);
      painter.setBrush(QColor(160, 160, 160));
      painter.drawRect(1, 6, 14, 6);
      break;
    default:
      painter.setBrush(QColor(60, 110, 200));
      painter.drawEllipse(2, 1, 12, 12);
      break;
  }
  return QIcon(pixmap);
}

}  // namespace

QIcon ToolbarIcon(int id) {
  QStyle* style = QApplication::style();
  switch (id) {
    case kIdOpen:
      return style->standardIcon(QStyle::SP_DialogOpenButton);
    case kIdSave:
      return style->standardIcon(QStyle::SP_DialogSaveButton);
    case kIdAbout:
      return style->standardIcon(QStyle::SP_MessageBoxInformation);
    default:
      return DrawnIcon(id);
  }
}

QIcon ApplicationIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(170, 40, 40));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(1, 1, 30, 30, 6, 6);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(20);
  painter.setFont(font);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("O"));
  return QIcon(pixmap);
}

QString ApplicationTitle() { return QStringLiteral("OrvoINI"); }
QString UntitledTitle() { return QStringLiteral("无标题"); }
QString IdleStatusText() { return QStringLiteral("就绪"); }
QString AboutCaption() { return QStringLiteral("关于 OrvoINI"); }
QString AboutText() { return QStringLiteral("OrvoINI 1.03 BETA 版"); }
QString OkText() { return QStringLiteral("确定"); }
QString CancelText() { return QStringLiteral("取消"); }

QString TextTableModifiedQuestion() { return QStringLiteral("TermText被修改是否保存"); }
QString NoTextTableMessage() { return QStringLiteral("未打开TermText文件"); }
QString ExportDoneMessage() { return QStringLiteral("导出完成"); }
QString NoneName() { return QStringLiteral("无"); }

}  // namespace orvoini
