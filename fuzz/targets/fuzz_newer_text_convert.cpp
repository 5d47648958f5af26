// The newer display and stored forms on any bytes, and whole-document conversion of any file:
// every entry converted once, as the single-text conversion converts it.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "NewerFixture.h"
#include "newer/data/SIniData.h"
#include "platform/CodePage.h"

namespace {

using fuzzsupport::Require;
using platform::CodePage;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzzsupport::AsText(data, size));
  newer::SIniData model;
  Require(model.ToDisplayText(text, 0) == text, "no conversion shows the text as stored");
  const std::string display = model.ToDisplayText(text, 1);
  const std::string stored = model.ToStoredText(text);
  if (platform::IsAscii(text)) Require(display == text && stored == text, "ASCII passes");
  Require(platform::Decode(CodePage::Gbk, display).size() ==
              platform::Decode(CodePage::Big5, text).size(),
          "the display form keeps the number of characters");
  Require(platform::Decode(CodePage::Big5, stored).size() ==
              platform::Decode(CodePage::Gbk, text).size(),
          "the stored form keeps the number of characters");

  if (size > 1024) return 0;
  const std::string file = fuzzsupport::WriteTempFile("Document.ini", text);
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
