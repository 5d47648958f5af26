// The older column description: ReadColumnSet on any settings file, a data file loaded with it,
// and InferColumnSet on any data file, whose description must then read back.
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "OlderFixture.h"
#include "older/data/SIniFile.h"

namespace {

using fuzzsupport::Require;

void CheckColumnSet(const older::SIniFile& model) {
  const older::SColumnSet& columns = model.columns;
  Require(columns.count >= 0, "the column set's count is never negative");
  Require(columns.kinds.size() == static_cast<size_t>(columns.count) &&
              columns.captions.size() == static_cast<size_t>(columns.count) &&
              columns.categories.size() == static_cast<size_t>(columns.count),
          "the column set's arrays hold count entries");
  for (int32_t kind : columns.kinds) Require(kind >= 0 && kind <= 2, "a column kind is 0, 1 or 2");
  Require(model.caption.size() <= 259, "a caption is read into 260 bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Lines: the data file's name, its first section, then the settings file's bytes.
  const auto fields = fuzzsupport::SplitFields(fuzzsupport::AsText(data, size), 3);
  const std::string fileName = fuzzsupport::SafeFileName(fields[0], "City.ini");
  const std::string& firstSection = fields[1];
  const std::string settings = fuzzsupport::WriteTempFile("OrvoIni.ini", fields[2]);

  older::SIniFile model;
  model.settingsPath = settings;
  const int read = model.ReadColumnSet(fileName, firstSection);
  Require(read == 1 || read == -1, "ReadColumnSet answers 1 or -1");
  CheckColumnSet(model);
  if (read == -1) Require(model.columnCount == -1, "no Count reads as -1");

  const std::string folder = fuzzsupport::TempFolder() + "/data";
  std::filesystem::create_directories(folder);
  const std::string dataFile = folder + "/" + fileName;
  fuzzsupport::WriteTempFile("data/" + fileName, "[" + firstSection + "]\r\nID = 1 ;id\r\n");
  older::SIniFile table;
  table.settingsPath = settings;
  const int loaded = table.Load(dataFile);
  Require(loaded == 0 || loaded == 1, "Load answers 0 or 1");
  CheckColumnSet(table);

  // The settings bytes read as a data file: a description inferred from them reads back.
  const std::string inferredSettings = fuzzsupport::TempFolder() + "/Inferred.ini";
  std::filesystem::remove(inferredSettings);
  older::SIniFile inferring;
  inferring.settingsPath = inferredSettings;
  const int columns = inferring.InferColumnSet(settings);
  Require(columns >= 0, "InferColumnSet answers a count or 0");
  if (columns > 0) {
    older::SIniFile reading;
    reading.settingsPath = inferredSettings;
    Require(reading.ReadColumnSet("OrvoIni.ini", "x") == 1, "an inferred description reads back");
    Require(reading.columnCount == columns, "the inferred count reads back");
    // "String" is read whole, however many columns it lists.
    for (int32_t kind : reading.columns.kinds) Require(kind == 1, "inferred columns are strings");
  }
  return 0;
}
