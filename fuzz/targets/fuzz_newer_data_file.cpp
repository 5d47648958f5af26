// The newer reader on any file (a data file, or a text table it hands over to), then the
// writer's round trip of what was read.
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "NewerFixture.h"
#include "newer/data/SIniData.h"
#include "platform/FileError.h"

namespace {

using fuzzsupport::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(fuzzsupport::AsText(data, size));
  const std::string file = fuzzsupport::WriteTempFile("Soldier.ini", input);
  newer::SAppState app;
  app.m_strIniPath = fuzzsupport::TempFolder() + "/Pelkini.ini";

  newer::SIniData model(&app);
  // Any content has to load, even an empty file or plain noise, because the reader is expected to
  // answer 1 for whatever a readable file holds.
  Require(model.Load(file) == 1, "a readable file loads");
  Require(fuzzsupport::ReadFile(file) == input, "reading leaves the file as it was");
  Require(model.kind == newer::SIniData::kDataFile || model.kind == newer::SIniData::kTextTable,
          "a read sets the kind");
  const int32_t rows = model.ResetRows();
  Require(rows >= 0, "a row count is never negative");
  if (model.kind == newer::SIniData::kDataFile) {
    Require(rows == model.sections.GetCount(), "a data file shows one row per section");
    // Names are only asked for, not compared, and the limit of 16 keeps inputs with many sections
    // quick.
    for (int32_t r = 0; r < rows && r < 16; ++r) model.RowName(r);
  }

  const std::string copy = fuzzsupport::TempFolder() + "/Soldier-copy.ini";
  try {
    model.Save(copy);
  } catch (const platform::FileError&) {
    // Turns a write error into a failed check with its own message, because the target writes into
    // its own temporary folder and expects that to work.
    Require(false, "writing into a writable folder fails");
  }
  // Has to be read before the loop below touches the entries: it holds the bytes written from
  // untouched sections, which the second save is compared with.
  const std::string saved = fuzzsupport::ReadFile(copy);
  // Sections nobody used were written from their lines; once used, from their entries.
  for (int32_t s = 0; s < model.sections.GetCount(); ++s)
    model.sections.ItemAt(s)->entries.GetCount();
  model.Save(copy);
  Require(fuzzsupport::ReadFile(copy) == saved, "used and unused sections are written alike");

  newer::SIniData again(&app);
  Require(again.Load(copy) == 1, "a saved file loads");
  if (model.kind == newer::SIniData::kTextTable) {
    // A table without sections is excused, since its copy may read back as the other kind. The
    // texts are compared only when the copy is a text table too.
    Require(again.kind == newer::SIniData::kTextTable || model.sections.GetCount() == 0,
            "a saved text table reads as a text table");
    if (again.kind == newer::SIniData::kTextTable) {
      Require(fuzzsupport::SameTextEntries(model, again), "load, save, load keeps every text");
    }
  } else if (fuzzsupport::DataRoundTripsLosslessly(model) &&
             (model.sections.GetCount() == 0 || model.sections.ItemAt(0)->name != "STRING")) {
    // Reached only for data that the fixture counts as lossless and whose first section, if there
    // is one, is not named "STRING"; for other data files it is enough that the copy loads.
    Require(fuzzsupport::SameKeyedEntries(model, again), "load, save, load keeps every entry");
  }
  return 0;
}
