// The older data file reader on any file, with a fresh settings file so that the column
// description is inferred; then writer round trips of what was read, and the export.
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "OlderFixture.h"
#include "older/data/Export.h"
#include "older/data/SIniFile.h"
#include "platform/FileError.h"

namespace {

using fuzzsupport::Require;

struct Folders {
  std::string first, second, exports, settings;
};

const Folders& Layout() {
  static const Folders folders = [] {
    const std::string root = fuzzsupport::TempFolder();
    Folders f{root + "/first", root + "/second", root + "/export", root + "/OrvoIni.ini"};
    std::filesystem::create_directories(f.first);
    std::filesystem::create_directories(f.second);
    std::filesystem::create_directories(f.exports);
    return f;
  }();
  return folders;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Folders& folders = Layout();
  const std::string input(fuzzsupport::AsText(data, size));
  std::filesystem::remove(folders.settings);
  const std::string file = folders.first + "/Soldier.ini";
  fuzzsupport::WriteTempFile("first/Soldier.ini", input);

  older::SIniFile model;
  model.settingsPath = folders.settings;
  const int loaded = model.Load(file);
  Require(loaded == 0 || loaded == 1, "Load answers 0 or 1");
  Require(fuzzsupport::ReadFile(file) == input, "reading leaves the file as it was");
  if (loaded == 1) Require(model.path == file, "a successful load records the path");

  // A second file of the same name shares the column description.
  const std::string copy = folders.second + "/Soldier.ini";
  try {
    model.Save(copy);
    model.SaveTextTable(folders.second + "/TermText.ini");
  } catch (const platform::FileError&) {
    Require(false, "writing into a writable folder fails");
  }
  try {
    older::ExportTable(model, true, folders.exports);
    if (size < 512) older::ExportTable(model, false, folders.exports);
  } catch (const platform::FileError&) {
    // The caption names the file; only a name too long for the file system may fail.
    Require(older::ExportFileName(model.caption).size() > 255,
            "exporting into a writable folder fails");
  }
  const std::string saved = fuzzsupport::ReadFile(copy);
  // Records nobody reached were written from their lines; once reached, from their slots.
  for (int32_t r = 0; r < model.records.GetCount(); ++r) model.records.GetAt(r);
  model.Save(copy);
  Require(fuzzsupport::ReadFile(copy) == saved, "saving twice gives the same bytes");

  if (loaded == 1 && model.texts.GetCount() == 0 && model.records.GetCount() > 0) {
    older::SIniFile again;
    again.settingsPath = folders.settings;
    Require(again.Load(copy) == 1, "a saved data file loads");
    if (fuzzsupport::RoundTripsLosslessly(model)) {
      Require(fuzzsupport::SameRecords(model, again), "load, save, load gives the same records");
    }
  }
  if (model.texts.GetCount() > 0) {
    older::SIniFile again;
    Require(again.LoadTextTable(folders.second + "/TermText.ini") == 1, "a saved text table loads");
    Require(fuzzsupport::SameTexts(model, again), "load, save, load gives the same texts");
  }
  return 0;
}
