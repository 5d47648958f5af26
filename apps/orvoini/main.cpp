#include <QApplication>

#include "older/ui/Startup.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  return orvoini::RunOrvoIni(application);
}
