#include "platform/ChineseScript.h"

#include <algorithm>
#include <atomic>

#include "platform/CharacterMapping.h"
#include "platform/ChineseScriptData.h"
#include "platform/CodePage.h"
#include "platform/Parallel.h"

namespace platform {

namespace {

// The project's Taiwan-standard configurations over the current dictionaries: they keep the
// character count and never replace words, and s2tw yields the characters Big5 holds.
const ScriptMapping& Converter(bool toSimplified) { return ChineseScriptMapping(toSimplified); }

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

// Encodes `mapped` in `target`, character by character against `source`, adding what it could
// not carry over to `report` (when given) as losses of text `text`.
std::string EncodeWithFallback(const std::u32string& source, std::u32string mapped, CodePage target,
                               ConversionReport* report, size_t text) {
  if (mapped.size() != source.size()) {
    if (report) {
      for (size_t i = 0; i < mapped.size(); ++i)
        if (!CanEncode(target, mapped[i])) report->Add({text, i, mapped[i], mapped[i], true});
    }
    return Encode(target, mapped);
  }
  for (size_t i = 0; i < mapped.size(); ++i) {
    if (CanEncode(target, mapped[i])) continue;
    const bool kept = CanEncode(target, source[i]);
    if (report) report->Add({text, i, source[i], mapped[i], !kept});
    mapped[i] = kept ? source[i] : U'?';
  }
  return Encode(target, mapped);
}

// A caller converting texts one at a time converts this many before the character table is made
// for it, on another thread: a short run of texts never waits for or pays for the table.
constexpr int kOneOfManyForCharacterTable = 256;

const CharacterMapping* OneOfManyTable(bool toSimplified) {
  static std::atomic<int> converted[2] = {0, 0};
  std::atomic<int>& count = converted[toSimplified ? 0 : 1];
  if (count.load(std::memory_order_relaxed) < kOneOfManyForCharacterTable) {
    count.fetch_add(1, std::memory_order_relaxed);
    return nullptr;
  }
  return ChineseCharacterMappingIfMade(toSimplified);
}

// Converts one text, through `table` (when given) where it maps the text.
std::string ConvertOne(std::string_view bytes, CodePage from, CodePage to, bool toSimplified,
                       ConversionReport* report, size_t text, const CharacterMapping* table) {
  if (IsAscii(bytes)) return std::string(bytes);
  const std::u32string source = Decode(from, bytes);
  std::u32string mapped;
  if (!table || !table->Map(source, mapped)) mapped = FromUtf8(Map(toSimplified, ToUtf8(source)));
  return EncodeWithFallback(source, std::move(mapped), to, report, text);
}

// Converts texts that are all non-ASCII, those `table` maps character by character through it
// (when given), the others phrase by phrase. With a report, `origins[i]` is the index that names
// `texts[i]` in it.
void ConvertRange(std::string* const* texts, size_t count, CodePage from, CodePage to,
                  bool toSimplified, const CharacterMapping* table, const size_t* origins,
                  ConversionReport* report) {
  const auto origin = [origins](size_t i) { return origins ? origins[i] : i; };
  std::vector<std::u32string> sources(count);
  std::vector<std::u32string> mapped(count);
  std::vector<size_t> phrased;
  for (size_t i = 0; i < count; ++i) {
    sources[i] = Decode(from, *texts[i]);
    if (!table || !table->Map(sources[i], mapped[i])) phrased.push_back(i);
  }
  // The others are joined by a line feed, which no phrase contains, and converted in one call; a
  // text holding a line feed or a NUL itself is mapped alone.
  const auto alone = [&](size_t i) { mapped[i] = FromUtf8(Map(toSimplified, ToUtf8(sources[i]))); };
  std::string joined;
  std::vector<size_t> inJoined;
  for (size_t i : phrased) {
    if (sources[i].find_first_of(std::u32string_view(U"\n\0", 2)) != std::u32string::npos) {
      alone(i);
      continue;
    }
    joined += ToUtf8(sources[i]);
    joined.push_back('\n');
    inJoined.push_back(i);
  }
  if (!inJoined.empty()) {
    const std::u32string all = FromUtf8(Converter(toSimplified).Convert(joined));
    size_t start = 0;
    for (size_t i : inJoined) {
      const size_t end = all.find(U'\n', start);
      if (end == std::u32string::npos) {
        alone(i);
        continue;
      }
      mapped[i] = all.substr(start, end - start);
      start = end + 1;
    }
  }
  for (size_t i = 0; i < count; ++i)
    *texts[i] = EncodeWithFallback(sources[i], std::move(mapped[i]), to, report, origin(i));
}

// Fewer texts than this are converted on the calling thread alone.
constexpr size_t kTextsForTwoThreads = 4096;
// From this many texts on, making the character table once costs less than the phrase mapping of
// the texts it maps.
constexpr size_t kTextsForCharacterTable = 1024;

void ConvertMany(std::vector<std::string*>& texts, CodePage from, CodePage to, bool toSimplified,
                 ConversionReport* report) {
  std::vector<std::string*> targets;
  targets.reserve(texts.size());
  // Only a report needs to know where each converted text stands among all of them.
  std::vector<size_t> origins;
  if (report) origins.reserve(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    if (IsAscii(*texts[i])) continue;
    targets.push_back(texts[i]);
    if (report) origins.push_back(i);
  }
  // Each text converts alone, whichever batch holds it, so batches converted at once give the
  // same results as one pass.
  const size_t threads = ThreadsFor(targets.size(), kTextsForTwoThreads / 2, 2);
  if (threads > 1) Converter(toSimplified);  // opened before a second thread starts using it
  const CharacterMapping* table =
      targets.size() >= kTextsForCharacterTable ? ChineseCharacterMapping(toSimplified) : nullptr;
  const size_t share = (targets.size() + threads - 1) / threads;
  // Each batch reports apart; the batches' reports are joined in their order afterwards.
  std::vector<ConversionReport> reports;
  if (report) reports.assign(threads, ConversionReport(report->limit));
  RunAtOnce(threads, [&](size_t batch) {
    const size_t begin = std::min(targets.size(), batch * share);
    ConvertRange(targets.data() + begin, std::min(share, targets.size() - begin), from, to,
                 toSimplified, table, report ? origins.data() + begin : nullptr,
                 report ? &reports[batch] : nullptr);
  });
  for (const ConversionReport& part : reports) {
    for (const ConversionLoss& loss : part.losses) report->Add(loss);
    report->lost += part.lost - part.losses.size();
  }
}

}  // namespace

std::string TraditionalBig5ToSimplifiedGbk(std::string_view big5) {
  return ConvertOne(big5, CodePage::Big5, CodePage::Gbk, true, nullptr, 0, nullptr);
}

std::string SimplifiedGbkToTraditionalBig5(std::string_view gbk) {
  return ConvertOne(gbk, CodePage::Gbk, CodePage::Big5, false, nullptr, 0, nullptr);
}

std::string TraditionalBig5ToSimplifiedGbk(std::string_view big5, ConversionReport& report) {
  return ConvertOne(big5, CodePage::Big5, CodePage::Gbk, true, &report, 0, nullptr);
}

std::string SimplifiedGbkToTraditionalBig5(std::string_view gbk, ConversionReport& report) {
  return ConvertOne(gbk, CodePage::Gbk, CodePage::Big5, false, &report, 0, nullptr);
}

std::string TraditionalBig5ToSimplifiedGbkOneOfMany(std::string_view big5) {
  return ConvertOne(big5, CodePage::Big5, CodePage::Gbk, true, nullptr, 0, OneOfManyTable(true));
}

std::string SimplifiedGbkToTraditionalBig5OneOfMany(std::string_view gbk) {
  return ConvertOne(gbk, CodePage::Gbk, CodePage::Big5, false, nullptr, 0, OneOfManyTable(false));
}

void TraditionalBig5ToSimplifiedGbk(std::vector<std::string*>& texts) {
  ConvertMany(texts, CodePage::Big5, CodePage::Gbk, true, nullptr);
}

void SimplifiedGbkToTraditionalBig5(std::vector<std::string*>& texts) {
  ConvertMany(texts, CodePage::Gbk, CodePage::Big5, false, nullptr);
}

void TraditionalBig5ToSimplifiedGbk(std::vector<std::string*>& texts, ConversionReport& report) {
  ConvertMany(texts, CodePage::Big5, CodePage::Gbk, true, &report);
}

void SimplifiedGbkToTraditionalBig5(std::vector<std::string*>& texts, ConversionReport& report) {
  ConvertMany(texts, CodePage::Gbk, CodePage::Big5, false, &report);
}

}  // namespace platform
