#pragma once

#include <cstdint>
#include <string>

namespace benchsupport {

// The large synthetic game files that the anchors and the project's benchmarks share, so that
// every ratio compares work on the same bytes.
struct GameFiles {
  std::string folder;
  std::string olderData;  // older edition: 100,000 sections of 40 keys, Big5
  std::string newerData;  // newer edition, the same records
  std::string textBig5;   // text table of 1,000,000 entries with ascending ids, Big5
  std::string textGbk;    // the same shape in GBK
  std::string settings;   // the older editor's settings file, describing olderData's columns
  int32_t firstTextId = 0;
  int32_t textCount = 0;
};

// Writes every file into `folder`.
GameFiles GenerateGameFiles(const std::string& folder);

// The files of $BENCH_DATA_DIR when the driver generated them there for all benchmark processes,
// otherwise files generated on first use into a temporary folder removed at exit.
const GameFiles& Files();

}  // namespace benchsupport
