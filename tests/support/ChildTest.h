#pragma once

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Runs one test of this test binary (`test`, a gtest filter) in a child process with `variables`
// added to its environment, and waits until the child has written `readyFile`: a second instance
// of a program, driven by its own test, that the test in this process then works beside or kills.
inline void StartChildTest(QProcess& child, const QString& test,
                           const std::vector<std::pair<QString, QString>>& variables,
                           const std::string& readyFile) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : variables) environment.insert(name, value);
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=") + test});
  ASSERT_TRUE(child.waitForStarted());
  const QString ready = QString::fromStdString(readyFile);
  // Bounded only so that a broken child cannot hang the run.
  for (int waits = 0; !QFileInfo::exists(ready) && waits < 2400; ++waits)
    if (child.waitForFinished(50)) break;
  ASSERT_TRUE(QFileInfo::exists(ready)) << child.readAll().toStdString();
}

}  // namespace testsupport
