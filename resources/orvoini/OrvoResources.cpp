/*
 * Maps command ids to menu texts, key sequences, status-bar prompts and icons, and lists which ids
 * stand in which menu and on the toolbar. The menu functions return plain Popup values.
 * CreatePopupMenu turns such a value into a QMenu, asking CommandText and CommandPrompt about each
 * command id, and FindCommand later finds an action again through the id kept in its object name.
 * The short functions at the end return fixed interface texts. No function keeps state between
 * calls.
 */
#include "resources/orvoini/OrvoResources.h"

#include <QAction>
#include <QMenu>

#include "common/CommandIcons.h"
#include "common/CommandPrompts.h"

namespace orvoini {

// An ampersand marks the mnemonic letter, and Qt shows what follows the tab in the menu's shortcut
// column. That part is display only: the keys that work come from CommandShortcuts, so a changed
// shortcut has to be changed in both places. An id without a case gives an empty string.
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
    case kIdRedo:
      return QStringLiteral("重做(&R)\tCtrl+Y");
    case kIdCut:
      return QStringLiteral("剪切(&T)\tCtrl+X");
    case kIdCopy:
      return QStringLiteral("复制(&C)\tCtrl+C");
    case kIdPaste:
      return QStringLiteral("粘贴(&P)\tCtrl+V");
    case kIdFind:
      return QStringLiteral("查找(&F)...\tCtrl+F");
    case kIdReplace:
      return QStringLiteral("替换(&E)...\tCtrl+H");
    case kIdGoTo:
      return QStringLiteral("转到(&G)...\tCtrl+G");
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

// Where a command has two sequences, the first is the one its menu text displays: undo lists
// Ctrl+Z, then Alt+Backspace. The pane commands have F6 and Shift+F6 although their texts name no
// key. An id without a case gives an empty list.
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
    case kIdRedo:
      return {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    case kIdCut:
      return {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)};
    case kIdCopy:
      return {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)};
    case kIdPaste:
      return {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)};
    case kIdFind:
      return {QKeySequence(Qt::CTRL | Qt::Key_F)};
    case kIdReplace:
      return {QKeySequence(Qt::CTRL | Qt::Key_H)};
    case kIdGoTo:
      return {QKeySequence(Qt::CTRL | Qt::Key_G)};
    case kIdNextPane:
      return {QKeySequence(Qt::Key_F6)};
    case kIdPreviousPane:
      return {QKeySequence(Qt::SHIFT | Qt::Key_F6)};
    default:
      return {};
  }
}

QString CommandPrompt(int id) {
  switch (id) {
    case kIdEdition:
      return QStringLiteral("如果游戏是简体中文版选上此项。");
    case kIdCloseTab:
      return QStringLiteral("关闭此数据文件的页面");
    case kIdString:
      return QStringLiteral("编辑此记录在TermText中的名称和说明");
    case kIdChooseTextTable:
      return QStringLiteral("选择游戏的TermText文件");
    case kIdProperties:
      return QStringLiteral("修改此数据文件各列的标题和类别");
    case kIdModify:
      return QStringLiteral("把一个值写入所有选中行的这一列");
    case kIdSelectAll:
      return QStringLiteral("选中所有行");
    case kIdExport:
      return QStringLiteral("把当前表导出为制表符分隔的文本文件");
    default:
      // Ids without a prompt of their own above, such as kIdOpen, get the one shared under common.
      return common::StandardCommandPrompt(id);
  }
}

// Popups and their ids stand in display order. kIdNew and the two pane commands are neither here
// nor on the toolbar, so CommandShortcuts is what gives them a way in.
std::vector<Popup> MainMenu() {
  return {
      {QStringLiteral("文件(&F)"),
       {kIdOpen, kIdSave, kSeparator, kIdRecentFile1, kSeparator, kIdExit}},
      {QStringLiteral("编辑(&E)"),
       {kIdExport, kIdUndo, kIdRedo, kSeparator, kIdCut, kIdCopy, kIdPaste, kSeparator, kIdFind,
        kIdReplace, kIdGoTo, kSeparator, kIdChooseTextTable}},
      {QStringLiteral("视图(&V)"), {kIdToolbar, kIdStatusBar, kSeparator, kIdEdition}},
      {QStringLiteral("帮助(&H)"), {kIdAbout}},
  };
}

std::vector<int> MainToolbar() {
  return {kIdOpen, kIdSave, kSeparator, kIdCut,   kIdCopy, kIdPaste,
          kIdUndo, kIdRedo, kSeparator, kIdPrint, kIdAbout};
}

// The title serves as a name rather than a text for the user: CreatePopupMenu also makes it the
// menu's object name, and a context menu does not display its title.
Popup TabPopup() { return {QStringLiteral("TAB"), {kIdCloseTab, kSeparator, kIdProperties}}; }

Popup ListPopup() {
  return {QStringLiteral("LISTCTRL"), {kIdModify, kIdSelectAll, kSeparator, kIdString}};
}

QMenu* CreatePopupMenu(const Popup& popup, QWidget* owner) {
  auto* menu = new QMenu(popup.title, owner);
  menu->setObjectName(popup.title);
  for (int id : popup.commands) {
    if (id == kSeparator) {
      // A separator is handled before the lookups below because it is no command: it has no text
      // or prompt, and it gets no object name.
      menu->addSeparator();
      continue;
    }
    // The parent is the owner, not the menu, and QMenu::addAction(QAction*) takes no ownership.
    // Deleting the menu alone therefore leaves its actions alive until the owner goes.
    auto* action = new QAction(CommandText(id), owner);
    // FindCommand compares against this decimal form, so kIdModify is stored as "32781"; both
    // sides must keep the same format.
    action->setObjectName(QString::number(id));
    action->setStatusTip(CommandPrompt(id));
    menu->addAction(action);
  }
  return menu;
}

// Searches only the menu's own entries, not those of submenus. Separators made by CreatePopupMenu
// have an empty object name, so even id 0, looked for as "0", does not match one.
QAction* FindCommand(const QMenu& menu, int id) {
  const QString name = QString::number(id);
  for (QAction* action : menu.actions()) {
    if (action->objectName() == name) return action;
  }
  return nullptr;
}

QIcon ToolbarIcon(int id) { return common::StandardCommandIcon(id); }

QIcon ApplicationIcon() { return common::LetterIcon(QColor(170, 40, 40), QStringLiteral("O")); }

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
