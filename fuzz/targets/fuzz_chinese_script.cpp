// Simplified/Traditional conversion of any bytes: one by one and in batches alike, ASCII
// unchanged, no character lost or added, and every reported loss where the result shows it.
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

  std::vector<std::string> reported = texts;
  std::vector<std::string*> batch;
  for (std::string& text : texts) batch.push_back(&text);
  std::vector<std::string*> reportedBatch;
  for (std::string& text : reported) reportedBatch.push_back(&text);
  platform::ConversionReport report;
  if (toSimplified) {
    platform::TraditionalBig5ToSimplifiedGbk(batch);
    platform::TraditionalBig5ToSimplifiedGbk(reportedBatch, report);
  } else {
    platform::SimplifiedGbkToTraditionalBig5(batch);
    platform::SimplifiedGbkToTraditionalBig5(reportedBatch, report);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    Require(texts[i] == single[i], "a batch conversion equals the one-by-one conversions");
    Require(reported[i] == single[i], "a reporting conversion converts as the plain one");
  }
  Require(report.lost == report.losses.size(), "without a limit every loss is described");
  for (const platform::ConversionLoss& loss : report.losses) {
    Require(loss.text < reported.size(), "a loss names a text of the batch");
    const std::u32string result = platform::Decode(to, reported[loss.text]);
    Require(loss.position < result.size(), "a loss names a character of its text");
    Require(result[loss.position] == (loss.question ? U'?' : loss.source),
            "a loss shows in the result as \"?\" or as its source character");
  }
  return 0;
}
