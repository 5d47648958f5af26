// The newer display and stored forms of one text, on any bytes; documents are walked by
// fuzz_newer_document_convert.
#include <string>

#include "FuzzSupport.h"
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
  // ASCII bytes mean the same in both code pages, so neither direction may change them.
  if (platform::IsAscii(text)) Require(display == text && stored == text, "ASCII passes");
  // Characters are counted, not bytes, because a replaced character may take a different number of
  // bytes. The input is read as Big5 and the display form as GBK.
  Require(platform::Decode(CodePage::Gbk, display).size() ==
              platform::Decode(CodePage::Big5, text).size(),
          "the display form keeps the number of characters");
  // The other direction: the same input is now read as GBK and the result as Big5.
  Require(platform::Decode(CodePage::Big5, stored).size() ==
              platform::Decode(CodePage::Gbk, text).size(),
          "the stored form keeps the number of characters");
  return 0;
}
