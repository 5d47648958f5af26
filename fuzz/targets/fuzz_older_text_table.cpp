// The older text table reader on any file, the writer's round trip, and the id lookups on what
// was read.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "OlderFixture.h"
#include "older/data/SIniFile.h"
#include "platform/FileError.h"

namespace {

using fuzzsupport::Require;

// Feeds arbitrary bytes to older::SIniFile as a text table and checks what must hold whatever the
// bytes are: loading leaves the file alone, a saved copy loads with the same texts, and lookups
// agree with the entries. Ascending decides whether the stricter lookup and insertion checks
// apply. It compares neighbours strictly, so ids 3, 3 fail, while an empty or one-entry table
// passes.
bool Ascending(const older::SIniFile& table) {
  for (int32_t i = 1; i < table.texts.GetCount(); ++i) {
    if (table.texts[i - 1].id >= table.texts[i].id) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(fuzzsupport::AsText(data, size));
  const std::string file = fuzzsupport::WriteTempFile("TermText.ini", input);
  older::SIniFile table;
  const int loaded = table.LoadTextTable(file);
  Require(loaded == 0 || loaded == 1, "LoadTextTable answers 0 or 1");
  Require(fuzzsupport::ReadFile(file) == input, "reading leaves the file as it was");

  const std::string copy = fuzzsupport::TempFolder() + "/TermText-copy.ini";
  try {
    table.SaveTextTable(copy);
  } catch (const platform::FileError&) {
    Require(false, "writing into a writable folder fails");
  }
  older::SIniFile again;
  // Required even when the first load answered 0: whatever the table holds then must still save to
  // a loadable file.
  Require(again.LoadTextTable(copy) == 1, "a saved text table loads");
  Require(fuzzsupport::SameTexts(table, again), "load, save, load gives the same texts");

  // Lookups: with ascending ids every id is found at its own position, whatever the cursor.
  const bool ascending = Ascending(table);
  for (int32_t i = 0; i < table.texts.GetCount() && i < 64; ++i) {
    const int32_t id = table.texts[i].id;
    const int found = table.FindText(id);
    Require(found == -1 ||
                (found >= 0 && found < table.texts.GetCount() && table.texts[found].id == id),
            "FindText answers -1 or a position holding the id");
    if (ascending) Require(found == i, "FindText finds every id of an ascending table");
    // The texts at the neighbouring ids are not checked, only that asking for them does no harm;
    // the guards keep id - 1 and id + 1 from overflowing.
    if (id > INT32_MIN) table.GetText(id - 1);
    if (id < INT32_MAX) table.GetText(id + 1);
  }
  if (ascending && table.texts.GetCount() > 0) {
    const int32_t count = table.texts.GetCount();
    // With ids 10, 20, 30 the probe is 20 / 2 + 3 = 13, which the table lacks; halving first keeps
    // the addition in range.
    const int32_t probe = table.texts[count / 2].id / 2 + 3;
    table.SetText(probe, "x");
    Require(Ascending(table), "SetText keeps the ids ascending");
    Require(table.GetText(probe) == "x", "SetText stores a text that GetText returns");
  }
  return 0;
}
