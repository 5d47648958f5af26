/*
 * Looks up the status-bar text for a command id, first in the range of recent files and then in a
 * fixed table.
 */
#include "common/CommandPrompts.h"

namespace common {
namespace {

// Both ends are included, so 16 ids share one prompt. No table entry lies in this range; one
// placed there would not be reached.
constexpr int kFirstRecentFile = 57616;
constexpr int kLastRecentFile = 57631;

struct Prompt {
  int id;
  const char* text;
};

// The order of entries doesn't matter to the lookup, which scans from the top and takes the first
// match. The texts are read as UTF-8.
constexpr Prompt kStandardPrompts[] = {
    {32800, "转到指定编号或名称的记录"},
    {57600, "创建新文档"},
    {57601, "打开现有文档"},
    {57602, "关闭活动文档"},
    {57603, "保存活动文档"},
    {57604, "用新名称保存活动文档"},
    {57607, "打印活动文档"},
    {57634, "复制选定内容，将其放入剪贴板"},
    {57635, "剪切选定内容，将其放入剪贴板"},
    {57636, "查找指定的文本"},
    {57637, "插入剪贴板内容"},
    {57641, "用其它文本替换指定的文本"},
    {57643, "撤消上一次操作"},
    {57644, "重做上次撤消的操作"},
    {57649, "在窗口底部排列图标"},
    {57650, "以重叠方式排列窗口"},
    {57651, "以互不重叠的平铺方式排列窗口"},
    {57664, "显示程序信息、版本号和版权"},
    {57665, "退出应用程序；提示保存文档"},
    {57680, "切换到下一个窗格"},
    {57681, "切换回上一个窗格"},
    {59392, "显示或隐藏工具栏"},
    {59393, "显示或隐藏状态栏"},
    {59397, "自动排列图标"},
    {59408, "用小图标显示项目"},
    {59409, "用大图标显示项目"},
    {59410, "以列表方式显示项目"},
    {59411, "显示窗口中每一项的详细信息"},
    {59412, "按网格对齐图标"},
    {59413, "按名称排列图标"},
};

}  // namespace

QString StandardCommandPrompt(int id) {
  if (id >= kFirstRecentFile && id <= kLastRecentFile) return QStringLiteral("打开此文档");
  for (const Prompt& prompt : kStandardPrompts) {
    if (prompt.id == id) return QString::fromUtf8(prompt.text);
  }
  return {};
}

}  // namespace common
