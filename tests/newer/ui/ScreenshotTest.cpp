#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QPixmap>
#include <iostream>

#include "PelkIniFixture.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini_test {
namespace {

// Draws the main window with two documents side by side into pelkini-mdi.png in the working
// folder, for a person to look at: Chinese captions, names and titles must render.
TEST_F(PelkIniTest, ScreenshotOfTwoDocuments) {
  Start(cityPath);
  Open(termTextPath);
  Frame()->resize(1000, 420);
  Trigger(pelkini::kIdWindowTile);
  QApplication::processEvents();
  const QImage image = Frame()->grab().toImage();
  ASSERT_FALSE(image.isNull());
  const QString file = QDir::current().filePath(QStringLiteral("pelkini-mdi.png"));
  ASSERT_TRUE(image.save(file));
  std::cout << "screenshot: " << file.toStdString() << "\n";
}

}  // namespace
}  // namespace pelkini_test
