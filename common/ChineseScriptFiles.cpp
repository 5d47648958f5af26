/*
 * Checks at start-up that the Chinese conversions work, gathering problems on a worker thread and
 * reporting them to the user.
 */
#include "common/ChineseScriptFiles.h"

#include <cstdio>

#include "common/MessageBox.h"
#include "platform/ChineseScriptData.h"

namespace common {

bool ConfirmChineseScriptFiles(const std::vector<std::string>& problems) {
  if (problems.empty()) return true;
  QString text = QStringLiteral("繁简转换所需的文件缺失或无法读取，程序无法启动：\n");
  for (const std::string& problem : problems) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    text += QStringLiteral("\n") + QString::fromStdString(problem);
  }
  text += QStringLiteral("\n\n请运行 scripts/setup.sh 后重新构建，或重新安装程序。");
  MessageBox::Warn(nullptr, text);
  return false;
}

std::future<std::vector<std::string>> BeginOpeningChineseScript() {
  // The explicit launch policy forces a real thread. The caller must keep the future, because
  // destroying it waits for the work to finish.
  return std::async(std::launch::async, platform::ChineseScriptProblems);
}

}  // namespace common
