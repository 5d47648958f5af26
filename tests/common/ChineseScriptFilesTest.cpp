/*
 * Checks the start-up question about the script conversion files through a message box with queued
 * answers and recorded texts: missing files give false and one message naming both, ready ones
 * give true and no message.
 */
#include "common/ChineseScriptFiles.h"

#include <gtest/gtest.h>

#include "common/MessageBox.h"
#include "platform/ChineseScriptData.h"
#include "tests/support/TempDir.h"

namespace {

using common::MessageBox;

TEST(ChineseScriptFiles, StartUpNamesEveryMissingFile) {
  const testsupport::TempDir dir;
  // Queued first, because the call below asks its question while it runs.
  MessageBox::QueueAnswer(MessageBox::Answer::Ok);
  EXPECT_FALSE(common::ConfirmChineseScriptFiles(platform::MissingChineseScriptFiles(dir.path())));
  const QStringList shown = MessageBox::TakeShownTexts();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QString::fromStdString(dir.File("tw2s.json"))))
      << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains(QString::fromStdString(dir.File("s2tw.json"))))
      << shown[0].toStdString();
}

TEST(ChineseScriptFiles, StartUpGoesOnSilentlyWhenTheConversionsAreReady) {
  // Needs usable conversion data where the test runs.
  EXPECT_TRUE(common::ConfirmChineseScriptFiles(platform::ChineseScriptProblems()));
  EXPECT_TRUE(MessageBox::TakeShownTexts().isEmpty());
}

}  // namespace
