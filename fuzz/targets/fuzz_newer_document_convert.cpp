// Whole-document conversion of any file of a few KiB: every entry converted once, as the
// single-text conversion converts it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "NewerFixture.h"
#include "newer/data/SIniData.h"

namespace {

using fuzzsupport::Require;

// Longer inputs only repeat the walk over more entries, at a cost that grows with the document.
constexpr size_t kLongestDocument = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kLongestDocument) return 0;
  const std::string file =
      fuzzsupport::WriteTempFile("Document.ini", fuzzsupport::AsText(data, size));
  for (int direction = 0; direction < 2; ++direction) {
    newer::SIniData document;
    newer::SIniData single;
    document.Load(file);
    const std::vector<std::string> before = fuzzsupport::EveryText(document);
    if (direction == 0) {
      document.ConvertToSimplified();
    } else {
      document.ConvertToTraditional();
    }
    const std::vector<std::string> after = fuzzsupport::EveryText(document);
    Require(after.size() == before.size(), "conversion keeps every entry");
    for (size_t i = 0; i < before.size(); ++i) {
      const std::string expected =
          direction == 0 ? single.ToDisplayText(before[i], 1) : single.ToStoredText(before[i]);
      Require(after[i] == expected, "a document converts each text as one text converts");
    }
  }
  return 0;
}
