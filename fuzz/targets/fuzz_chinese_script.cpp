// Simplified/Traditional conversion of any bytes: one by one and in batches alike, ASCII
// unchanged, and no character lost or added.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/ChineseScript.h"
#include "platform/ChineseScriptData.h"
#include "platform/CodePage.h"

namespace {

using fuzzsupport::Require;
using platform::CodePage;

// Texts are separated by 0x1F, a byte no game text holds, so line feeds stay inside texts.
std::vector<std::string> SplitTexts(std::string_view input) {
  std::vector<std::string> texts;
  for (;;) {
    const size_t end = input.find('\x1F');
    texts.emplace_back(input.substr(0, end));
    if (end == std::string_view::npos) return texts;
    input.remove_prefix(end + 1);
  }
}

}  // namespace

// Without the conversion files every text would map to itself, and the run would test nothing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::vector<std::string> problems = platform::ChineseScriptProblems();
  for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!problems.empty()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool toSimplified = (data[0] & 1) != 0;
  const CodePage from = toSimplified ? CodePage::Big5 : CodePage::Gbk;
  const CodePage to = toSimplified ? CodePage::Gbk : CodePage::Big5;
  std::vector<std::string> texts = SplitTexts(fuzzsupport::AsText(data + 1, size - 1));

  std::vector<std::string> single;
  for (const std::string& text : texts) {
    single.push_back(toSimplified ? platform::TraditionalBig5ToSimplifiedGbk(text)
                                  : platform::SimplifiedGbkToTraditionalBig5(text));
    if (platform::IsAscii(text)) Require(single.back() == text, "ASCII text stays as it is");
    Require(platform::Decode(to, single.back()).size() == platform::Decode(from, text).size(),
            "conversion keeps the number of characters");
  }

  std::vector<std::string*> batch;
  for (std::string& text : texts) batch.push_back(&text);
  if (toSimplified) {
    platform::TraditionalBig5ToSimplifiedGbk(batch);
  } else {
    platform::SimplifiedGbkToTraditionalBig5(batch);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    Require(texts[i] == single[i], "a batch conversion equals the one-by-one conversions");
  }
  return 0;
}
