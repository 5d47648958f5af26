#include "platform/ChineseScript.h"

#include <unistd.h>
#include <opencc/SimpleConverter.hpp>

#include <algorithm>
#include <memory>

#include "platform/CodePage.h"
#include "platform/Parallel.h"

namespace platform {

namespace {

// OpenCC's Taiwan-standard configurations: they keep the character count and never replace
// words, and s2tw yields the characters Big5 holds.
const opencc::SimpleConverter& Converter(bool toSimplified) {
  static const auto open = [](const char* name) {
    const std::string installed = std::string("/usr/share/opencc/") + name;
    return std::make_unique<opencc::SimpleConverter>(
        ::access(installed.c_str(), R_OK) == 0 ? installed : std::string(name));
  };
  static const std::unique_ptr<opencc::SimpleConverter> simplified = open("tw2s.json");
  static const std::unique_ptr<opencc::SimpleConverter> traditional = open("s2tw.json");
  return toSimplified ? *simplified : *traditional;
}

// OpenCC reads its input only up to the first NUL, so a text holding NULs is mapped piece by
// piece between them.
std::string Map(bool toSimplified, const std::string& utf8) {
  if (utf8.find('\0') == std::string::npos) return Converter(toSimplified).Convert(utf8);
  std::string mapped;
  for (size_t start = 0;;) {
    const size_t end = utf8.find('\0', start);
    mapped += Converter(toSimplified).Convert(utf8.substr(start, end - start));
    if (end == std::string::npos) return mapped;
    mapped.push_back('\0');
    start = end + 1;
  }
}

// Encodes `mapped` in `target`, character by character against `source`.
std::string EncodeWithFallback(const std::u32string& source, const std::u32string& mapped,
                               CodePage target) {
  if (mapped.size() != source.size()) return Encode(target, mapped);
  std::u32string chosen(mapped.size(), U'?');
  for (size_t i = 0; i < mapped.size(); ++i) {
    if (CanEncode(target, mapped[i])) {
      chosen[i] = mapped[i];
    } else if (CanEncode(target, source[i])) {
      chosen[i] = source[i];
    }
  }
  return Encode(target, chosen);
}

std::string ConvertOne(std::string_view bytes, CodePage from, CodePage to, bool toSimplified) {
  if (IsAscii(bytes)) return std::string(bytes);
  const std::u32string source = Decode(from, bytes);
  const std::u32string mapped = FromUtf8(Map(toSimplified, ToUtf8(source)));
  return EncodeWithFallback(source, mapped, to);
}

// Converts texts that are all non-ASCII.
void ConvertRange(std::string* const* texts, size_t count, CodePage from, CodePage to,
                  bool toSimplified) {
  // Texts are joined by a line feed, which no phrase contains, and converted in one call.
  std::vector<std::u32string> sources;
  sources.reserve(count);
  std::string joined;
  for (size_t i = 0; i < count; ++i) {
    sources.push_back(Decode(from, *texts[i]));
    // A line feed inside a text would shift the split; such texts are converted alone.
    if (sources.back().find(U'\n') != std::u32string::npos) {
      for (size_t j = 0; j < count; ++j) *texts[j] = ConvertOne(*texts[j], from, to, toSimplified);
      return;
    }
    joined += ToUtf8(sources.back());
    joined.push_back('\n');
  }
  const std::u32string mapped = FromUtf8(Converter(toSimplified).Convert(joined));
  size_t start = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t end = mapped.find(U'\n', start);
    if (end == std::u32string::npos) {
      *texts[i] = ConvertOne(*texts[i], from, to, toSimplified);
      continue;
    }
    *texts[i] = EncodeWithFallback(sources[i], mapped.substr(start, end - start), to);
    start = end + 1;
  }
}

// Fewer texts than this are converted on the calling thread alone.
constexpr size_t kTextsForTwoThreads = 4096;

void ConvertMany(std::vector<std::string*>& texts, CodePage from, CodePage to, bool toSimplified) {
  std::vector<std::string*> targets;
  targets.reserve(texts.size());
  for (std::string* text : texts)
    if (!IsAscii(*text)) targets.push_back(text);
  // Each text converts alone, whichever batch holds it, so batches converted at once give the
  // same results as one pass.
  const size_t threads = ThreadsFor(targets.size(), kTextsForTwoThreads / 2, 2);
  if (threads > 1) Converter(toSimplified);  // opened before a second thread starts using it
  const size_t share = (targets.size() + threads - 1) / threads;
  RunAtOnce(threads, [&](size_t batch) {
    const size_t begin = std::min(targets.size(), batch * share);
    ConvertRange(targets.data() + begin, std::min(share, targets.size() - begin), from, to,
                 toSimplified);
  });
}

}  // namespace

std::string TraditionalBig5ToSimplifiedGbk(std::string_view big5) {
  return ConvertOne(big5, CodePage::Big5, CodePage::Gbk, true);
}

std::string SimplifiedGbkToTraditionalBig5(std::string_view gbk) {
  return ConvertOne(gbk, CodePage::Gbk, CodePage::Big5, false);
}

void TraditionalBig5ToSimplifiedGbk(std::vector<std::string*>& texts) {
  ConvertMany(texts, CodePage::Big5, CodePage::Gbk, true);
}

void SimplifiedGbkToTraditionalBig5(std::vector<std::string*>& texts) {
  ConvertMany(texts, CodePage::Gbk, CodePage::Big5, false);
}

}  // namespace platform
