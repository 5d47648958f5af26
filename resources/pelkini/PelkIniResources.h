/*
 * Holds the constant tables and texts that describe a program's menus, toolbar, keys, prompts and
 * messages. CommandId values tie the tables together: a command's menu line, keys, toolbar place
 * and prompt are separate rows that carry the same id. Menus are flat arrays in which marker rows
 * open and close popups, so a reader walks them in order and keeps track of the nesting. The
 * messages at the end carry numbered placeholders to be filled in before they are shown.
 */
#pragma once

// The resource ids and texts of PelkIni: menus 128, 129 and 132, accelerators, toolbar 128,
// dialog and control ids and the string table. Texts are UTF-8.

namespace pelkini {

// No command may have the value 0, -1 or -2: the menu tables use these for a separator, kPopup and
// kEnd, and the toolbar uses 0 as well.
enum CommandId : int {
  kIdTraditionalEdition = 32772,
  kIdTermText = 32774,
  kIdToSimplified = 32777,
  kIdToTraditional = 32778,
  kIdRefresh = 32780,
  kIdAttributes = 32784,
  kIdModify = 32786,
  kIdGoTo = 32800,
  kIdFileNew = 57600,
  kIdFileOpen = 57601,
  kIdFileClose = 57602,
  kIdFileSave = 57603,
  kIdFileSaveAs = 57604,
  kIdRecentFirst = 57616,
  kIdEditCopy = 57634,
  kIdEditCut = 57635,
  kIdEditFind = 57636,
  kIdEditPaste = 57637,
  kIdEditReplace = 57641,
  kIdEditUndo = 57643,
  kIdEditRedo = 57644,
  kIdWindowArrange = 57649,
  kIdWindowCascade = 57650,
  kIdWindowTile = 57651,
  kIdAppAbout = 57664,
  kIdAppExit = 57665,
  kIdNextPane = 57680,
  kIdPrevPane = 57681,
  kIdViewToolbar = 59392,
  kIdViewStatusBar = 59393,
  kIdViewAutoArrange = 59397,
  kIdViewSmallIcon = 59408,
  kIdViewLargeIcon = 59409,
  kIdViewList = 59410,
  kIdViewDetails = 59411,
  kIdViewLineUp = 59412,
  kIdViewByName = 59413,
};

// Eight ids counted on from kIdRecentFirst would run from 57616 to 57623, a range that no other
// CommandId uses. Check the next id, 57634, before raising this.
inline constexpr int kRecentFileCount = 8;

// Numbers repeat here: kIdColumnList and kIdRecordGrid are both 1001, kIdTextEditor and
// kIdChoiceBox both 1112. A number alone therefore does not identify a control, and one switch
// cannot have a case for both names of a pair. The enum is unscoped like CommandId, so a name may
// stand in only one of the two.
enum ResourceId : int {
  kIdAboutDialog = 100,
  kIdAttributeDialog = 130,
  kIdRecordDialog = 131,
  kIdContextMenu = 132,
  kIdOk = 1,
  kIdCancel = 2,
  kIdColumnList = 1001,
  kIdRecordGrid = 1001,
  kIdCategoryBox = 1002,
  kIdCaptionEdit = 1003,
  kIdWidthEdit = 1004,
  kIdLanguageCheck = 1005,
  kIdCellEditor = 1111,
  kIdTextEditor = 1112,
  kIdChoiceBox = 1112,
};

// One menu line: id 0 is a separator; kPopup opens a popup named by the text, kEnd closes it.
struct MenuItem {
  int id;
  // Title for kPopup, label for a command, and empty for separators and kEnd. In a label the
  // ampersand marks the mnemonic and a tab precedes the shortcut's display form.
  const char* text;
};
// Both markers are negative, so they cannot meet a command id or the separator's 0.
inline constexpr int kPopup = -1;
inline constexpr int kEnd = -2;

// Popups nest, so a reader needs a stack rather than a single current popup. Inside "视图(&V)" a
// second kPopup opens "排列图标(&I)"; the first kEnd after it closes only that one, kIdViewLineUp then
// lands in "视图(&V)" again, and the next kEnd closes "视图(&V)" itself. Each kPopup needs its own
// kEnd, or the popups that follow end up at the wrong level.
inline constexpr MenuItem kMenuNoDocument[] = {
    // menu 128
    {kPopup, "文件(&F)"},
    {kIdFileNew, "新建(&N)\tCtrl+N"},
    {kIdFileOpen, "打开(&O)...\tCtrl+O"},
    {0, ""},
    {kIdRecentFirst, "最近的文件"},
    {0, ""},
    {kIdFileClose, "关闭(&C)"},
    {kIdAppExit, "退出(&X)"},
    {kEnd, ""},
    {kPopup, "视图(&V)"},
    {kIdTermText, "TermText"},
    {0, ""},
    {kIdViewToolbar, "工具栏(&T)"},
    {kIdViewStatusBar, "状态栏(&S)"},
    {0, ""},
    {kIdViewLargeIcon, "大图标(&G)"},
    {kIdViewSmallIcon, "小图标(&M)"},
    {kIdViewList, "列表(&L)"},
    {kIdViewDetails, "详细信息(&D)"},
    {0, ""},
    {kPopup, "排列图标(&I)"},
    {kIdViewByName, "按名称(&N)"},
    {0, ""},
    {kIdViewAutoArrange, "自动排列(&A)"},
    {kEnd, ""},
    {kIdViewLineUp, "对齐图标(&E)"},
    {kEnd, ""},
    {kPopup, "帮助(&H)"},
    {kIdAppAbout, "关于 PelkIni(&A)..."},
    {kEnd, ""},
};

// Commands found in both menus, such as kIdFileOpen and kIdTermText, repeat their text here, so a
// label has to be changed in both tables. kIdFileNew is only in the other menu, while saving,
// editing and the window commands are only in this one.
inline constexpr MenuItem kMenuDocument[] = {
    // menu 129
    {kPopup, "文件(&F)"},
    {kIdFileOpen, "打开(&O)...\tCtrl+O"},
    {kIdFileClose, "关闭(&C)"},
    {kIdFileSave, "保存(&S)\tCtrl+S"},
    {kIdFileSaveAs, "另存为(&A)..."},
    {0, ""},
    {kIdRecentFirst, "最近的文件"},
    {0, ""},
    {kIdAppExit, "退出(&X)"},
    {kEnd, ""},
    {kPopup, "编辑(&E)"},
    {kIdToSimplified, "繁体->简体"},
    {kIdToTraditional, "简体->繁体"},
    {0, ""},
    {kIdEditUndo, "撤消(&U)\tCtrl+Z"},
    {kIdEditRedo, "重做(&R)\tCtrl+Y"},
    {kIdEditCut, "剪切(&T)\tCtrl+X"},
    {kIdEditCopy, "复制(&C)\tCtrl+C"},
    {kIdEditPaste, "粘贴(&P)\tCtrl+V"},
    {0, ""},
    {kIdEditFind, "查找(&F)...\tCtrl+F"},
    {kIdEditReplace, "替换(&E)...\tCtrl+H"},
    {kIdGoTo, "转到(&G)...\tCtrl+G"},
    {0, ""},
    {kIdAttributes, "属性"},
    {kEnd, ""},
    {kPopup, "视图(&V)"},
    {kIdRefresh, "刷新"},
    {kIdTraditionalEdition, "繁体版"},
    {kIdTermText, "TermText"},
    {0, ""},
    {kIdViewToolbar, "工具栏(&T)"},
    {kIdViewStatusBar, "状态栏(&S)"},
    {kEnd, ""},
    {kPopup, "窗口(&W)"},
    {kIdWindowCascade, "层叠(&C)"},
    {kIdWindowTile, "平铺(&T)"},
    {kIdWindowArrange, "排列图标(&A)"},
    {kEnd, ""},
    {kPopup, "帮助(&H)"},
    {kIdAppAbout, "关于 PelkIni(&A)..."},
    {kEnd, ""},
};

// Unlike the two menus above, this table has no kPopup and kEnd around its lines; the title stands
// apart in kContextMenuTitle.
inline constexpr MenuItem kContextMenu[] = {
    // menu 132, first popup
    {kIdModify, "修改"},
};
inline constexpr const char* kContextMenuTitle = "INI";

// Accelerator table 128 beyond the shortcuts the menu texts name.
struct Accelerator {
  int id;
  // Spelled as QKeySequence reads key names, for example "Shift+Del" and "Ctrl+Ins".
  const char* keys;
};
// A command has one row per key, so a lookup by id must collect all matching rows: kIdEditUndo
// stands here with Ctrl+Z and again with Alt+Backspace. The keys shown in the menu texts, such as
// Ctrl+N, are listed too, and the two must be changed together.
inline constexpr Accelerator kAccelerators[] = {
    {kIdFileNew, "Ctrl+N"},    {kIdFileOpen, "Ctrl+O"},        {kIdFileSave, "Ctrl+S"},
    {kIdEditUndo, "Ctrl+Z"},   {kIdEditUndo, "Alt+Backspace"}, {kIdEditCut, "Ctrl+X"},
    {kIdEditCut, "Shift+Del"}, {kIdEditCopy, "Ctrl+C"},        {kIdEditCopy, "Ctrl+Ins"},
    {kIdEditPaste, "Ctrl+V"},  {kIdEditPaste, "Shift+Ins"},    {kIdNextPane, "F6"},
    {kIdPrevPane, "Shift+F6"}, {kIdEditRedo, "Ctrl+Y"},        {kIdEditRedo, "Ctrl+Shift+Z"},
    {kIdEditFind, "Ctrl+F"},   {kIdEditReplace, "Ctrl+H"},     {kIdGoTo, "Ctrl+G"},
};

// Commands that only a key reaches: no menu item names them.
inline constexpr MenuItem kKeyOnlyCommands[] = {
    {kIdNextPane, "下一窗格"},
    {kIdPrevPane, "上一窗格"},
};

// Toolbar 128; 0 is a separator.
inline constexpr int kToolbar[] = {kIdFileOpen,  kIdFileSave, 0,           kIdEditCut,  kIdEditCopy,
                                   kIdEditPaste, 0,           kIdEditUndo, kIdEditRedo, 0,
                                   kIdAppAbout};

// Commands that no part of the program handles: shown, but disabled.
inline constexpr int kUnhandledCommands[] = {
    kIdViewLargeIcon, kIdViewSmallIcon,   kIdViewList,   kIdViewDetails,
    kIdViewByName,    kIdViewAutoArrange, kIdViewLineUp,
};

// Status-bar prompts of the program's own commands; the standard commands have the shared ones.
struct CommandPrompt {
  int id;
  const char* text;
};
inline constexpr CommandPrompt kCommandPrompts[] = {
    {kIdTraditionalEdition, "如果此文件是繁体中文版（Big5）选上此项。"},
    {kIdTermText, "选择游戏的TermText文件"},
    {kIdToSimplified, "把文档中的繁体字全部转换为简体字"},
    {kIdToTraditional, "把文档中的简体字全部转换为繁体字"},
    {kIdRefresh, "恢复文件原来的行顺序"},
    {kIdAttributes, "修改各列的标题、宽度和类别"},
    {kIdModify, "修改所有选中的记录"},
};

// String table.
inline constexpr const char* kOleInitFailed = "OLE 初始化失败。请确保 OLE 库是正确的版本。";  // 100
inline constexpr const char* kAppTitle = "PelkIni";  // 57344
inline constexpr const char* kIdleMessage = "就绪";  // 57345
inline constexpr const char* kAboutCaption = "关于 PelkIni";
inline constexpr const char* kAboutText = "PelkIni 1.02 版";
// In a Qt file dialog the pattern in parentheses does the matching, and its trailing star also
// admits a name such as TermText.ini.bak.
inline constexpr const char* kTermTextFilter = "TermText文件 (TermText.ini*)";
// The same words as the kIdRecentFirst line of both menus, so a change belongs in all three
// places.
inline constexpr const char* kRecentFilesEmpty = "最近的文件";
inline constexpr const char* kOrganisation = "brem";

// Messages of our own for what the frame reports.
inline constexpr const char* kAskSaveDocument = "是否保存对 %1 的更改?";
inline constexpr const char* kAskSaveTermText = "TermText被修改是否保存";
inline constexpr const char* kCannotOpen = "无法打开文件 %1。";
// %1 is the file and %2 the detail on a line of its own. If they are filled by chained
// QString::arg calls, a file name that contains "%2" is itself substituted; the overload that
// takes both texts at once avoids this.
inline constexpr const char* kSaveFailed = "无法保存文件 %1。\n%2";
inline constexpr const char* kSettingsWriteFailed = "无法写入设置文件。\n%1";
inline constexpr const char* kTermTextUnreadable = "无法读取TermText文件“%1”";
inline constexpr const char* kTermTextRefused = "“%1”不是TermText文件，仍使用原来的TermText";
// After a whole-document conversion: %1 place, %2 character number, %3 character, %4 code page,
// %5 the converted form the code page lacks.
inline constexpr const char* kLostCount = "有 %1 个字符无法转换：";
inline constexpr const char* kLostKeptSource = "%1 第 %2 个字“%3”：%4 没有“%5”，保留原字";
inline constexpr const char* kLostAsQuestion = "%1 第 %2 个字“%3”：%4 没有“%5”，写为“?”";
// The numbering differs here: %3 is the code page, not the character, since the point is that the
// code page has no such character.
inline constexpr const char* kLostUndefined = "%1 第 %2 个字不是 %3 字符，写为“?”";
// %1 counts the characters left out of the list, not the total that kLostCount gives.
inline constexpr const char* kLostNotShown = "另有 %1 个未列出。";
// Text for the %1 place of the lines above: entry 12 gives "编号 12", and with character 3 a line
// then begins "编号 12 第 3 个字".
inline constexpr const char* kLostInEntry = "编号 %1";
inline constexpr const char* kLostInCell = "%1 %2";
inline constexpr const char* kLostInKey = "（键名）";
inline constexpr const char* kLostInComment = "（注释）";

}  // namespace pelkini
