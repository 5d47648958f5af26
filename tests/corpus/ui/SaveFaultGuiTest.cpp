// A save that meets a fault, through each program: the error is shown, the document stays
// modified, and what stood at the target keeps its bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/GbkText.h"
#include "common/MessageBox.h"
#include "common/grid/CListCtrlEx.h"
#include "corpus/WriteFaults.h"
#include "newer/ui/CMainFrame.h"
#include "newer/ui/CPelkIniApp.h"
#include "newer/ui/CPelkIniDoc.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/COrvoINIView.h"
#include "older/ui/Startup.h"
#include "resources/orvoini/OrvoResources.h"
#include "resources/pelkini/PelkIniResources.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using corpus::Fault;
using corpus::FaultName;
using corpus::SetImmutable;

// Three records with the same section name. The tests change the ID of the first from 1 to 9, so a
// save that got through would show up as different bytes.
const std::string kData =
    "[Soldier]\r\nID = 1\r\nName = a\r\n\r\n[Soldier]\r\nID = 2\r\nName = b\r\n\r\n"
    "[Soldier]\r\nID = 3\r\nName = c\r\n\r\n";

// The data file lives in its own folder "game"; each fault is set up after the file was opened.
class SaveFaultGui : public ::testing::TestWithParam<Fault> {
 protected:
  // The file has to exist before a program opens it, and messages from earlier tests are dropped
  // so that only those of this test are examined.
  void SetUp() override {
    fs::create_directory(dir_.File("game"));
    file_ = dir_.Write("game/Soldier.ini", kData);
    common::MessageBox::TakeShownTexts();
  }

  // Applies the fault; returns the path that must keep kData afterwards, or false to skip.
  bool Apply(std::string& original) {
    switch (GetParam()) {
      case Fault::DirectoryInPlace:
        original = dir_.File("moved.ini");
        // The file moves aside with its bytes, and a directory then takes its name, so the save
        // finds a directory where it expects a file.
        fs::rename(file_, original);
        fs::create_directory(file_);
        return true;
      case Fault::MissingFolder:
        original = dir_.File("moved/Soldier.ini");
        // Renaming the folder leaves the path the program remembers pointing into a folder that no
        // longer exists.
        fs::rename(dir_.File("game"), dir_.File("moved"));
        return true;
      case Fault::FileAsFolder:
        original = dir_.File("moved/Soldier.ini");
        fs::rename(dir_.File("game"), dir_.File("moved"));
        // The name of the former folder now belongs to a regular file, so the remembered path runs
        // through something that is not a directory.
        dir_.Write("game", "a file, not a folder");
        return true;
      case Fault::Immutable:
        original = file_;
        return SetImmutable(file_, true);
      case Fault::NameTooLong:
      case Fault::SizeLimit:
        return false;  // a saved document keeps its name and size; the data layers test these
    }
    return false;
  }

  // Only the immutable attribute needs undoing, because a file that carries it cannot be deleted
  // with the temporary folder. Call this straight after the save and before any ASSERT, which
  // would leave the test early.
  void Undo() {
    if (GetParam() == Fault::Immutable) SetImmutable(file_, false);
  }

  testsupport::TempDir dir_;
  std::string file_;
};

TEST_P(SaveFaultGui, OrvoIniShowsTheErrorAndStaysModified) {
  auto session = orvoini::StartSession(common::PathToQString(dir_.File("OrvoIni.ini")),
                                       common::PathToQString(file_));
  ASSERT_TRUE(session);
  QApplication::processEvents();
  orvoini::COrvoINIView& view = *session->frame->View();
  ASSERT_EQ(view.PageCount(), 1);
  orvoini::CEditDialog* page = view.PageAt(0);
  // The edit is made in the grid and announced through its signal, and the page must report itself
  // modified before the fault is set up. Otherwise the check after the save would prove nothing.
  ASSERT_TRUE(page->Grid()->SetCellValue(0, 0, QStringLiteral("9")));
  emit page->Grid()->CellChanged(0, 0);
  ASSERT_NE(page->Modified(), 0);

  std::string original;
  if (!Apply(original)) GTEST_SKIP() << "this file system or process cannot make files immutable";
  // Goes through the action of the frame, as a menu click would, so the program's own error
  // handling is exercised.
  session->frame->Action(orvoini::kIdSave)->trigger();
  QApplication::processEvents();
  Undo();

  const QStringList shown = common::MessageBox::TakeShownTexts();
  ASSERT_FALSE(shown.isEmpty()) << "the error is shown";
  // Only the last message is examined, and it has to name the file that could not be saved.
  EXPECT_TRUE(shown.back().contains(QStringLiteral("Soldier.ini"))) << shown.back().toStdString();
  EXPECT_NE(page->Modified(), 0);
  // For the faults that move the file, this reads it at its new place; for the immutable one it is
  // the target itself.
  EXPECT_EQ(testsupport::ReadBytes(original), kData);
}

TEST_P(SaveFaultGui, PelkIniShowsTheErrorAndStaysModified) {
  auto app =
      std::make_unique<pelkini::CPelkIniApp>(common::PathToQString(dir_.File("Pelkini.ini")));
  ASSERT_TRUE(app->InitInstance(common::PathToQString(file_)));
  QApplication::processEvents();
  ASSERT_EQ(app->Documents().size(), 1u);
  pelkini::CPelkIniDoc* doc = app->Documents().front();
  doc->Data()->SetCell(0, "ID", "9", 0);
  // The cell was changed directly in the data, past the window, so the flag is set by hand; the
  // final check is that the failed save did not clear it.
  doc->SetModifiedFlag(true);

  std::string original;
  if (!Apply(original)) GTEST_SKIP() << "this file system or process cannot make files immutable";
  app->MainFrame()->Action(pelkini::kIdFileSave)->trigger();
  QApplication::processEvents();
  Undo();

  const QStringList shown = common::MessageBox::TakeShownTexts();
  ASSERT_FALSE(shown.isEmpty()) << "the error is shown";
  EXPECT_TRUE(shown.back().contains(QStringLiteral("Soldier.ini"))) << shown.back().toStdString();
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(testsupport::ReadBytes(original), kData);
}

// Leaves out the two faults for which Apply returns false, as they would only be skipped, with a
// message about immutable files that does not fit them.
INSTANTIATE_TEST_SUITE_P(EveryFault, SaveFaultGui,
                         ::testing::Values(Fault::DirectoryInPlace, Fault::MissingFolder,
                                           Fault::FileAsFolder, Fault::Immutable),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return std::string(FaultName(info.param));
                         });

}  // namespace
