#include <QApplication>

#include "older/ui/Startup.h"

int main(int argc, char* argv[]) {
  if (orvoini::AsksForInformationOnly(argc, argv)) {
    QCoreApplication application(argc, argv);
    return orvoini::PrintInformation(application);
  }
  QApplication application(argc, argv);
  return orvoini::RunOrvoIni(application);
}
