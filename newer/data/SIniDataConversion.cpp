/*
 * Converts texts between GBK Simplified and Big5 Traditional, singly for display and storage or in
 * place over the whole model. A whole conversion gathers pointers to the non-ASCII keys, values
 * and comments, then hands them to the platform converter in batches. When a report is wanted,
 * losses are kept by text address, and a second walk over the sections turns those addresses into
 * section, entry and field. The entries must therefore stay where they are between the two walks.
 * Section names are not converted.
 */
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "newer/data/SIniData.h"
#include "platform/ChineseScript.h"
#include "platform/CodePage.h"

namespace newer {

namespace {

// Large batches keep one converter call per many texts while bounding the joined buffer.
constexpr size_t kBatchSize = 1 << 16;

template <class Convert>
void ConvertInBatches(std::vector<std::string*>& texts, Convert convert) {
  std::vector<std::string*> batch;
  batch.reserve(std::min(texts.size(), kBatchSize));
  for (std::string* text : texts) {
    batch.push_back(text);
    if (batch.size() == kBatchSize) {
      convert(batch);
      batch.clear();
    }
  }
  // The last batch may be short: 150,000 texts go out as 65,536, 65,536 and 18,928. Without texts
  // the converter is not called.
  if (!batch.empty()) convert(batch);
}

// A lost character and the text it was lost from.
using TextLoss = std::pair<const std::string*, platform::ConversionLoss>;

// Converts `texts` in batches as `convert(batch, report)` does, collecting the losses it
// describes (at most `limit`) with their texts and counting all of them in `lost`.
template <class Convert>
std::vector<TextLoss> ConvertReportingLosses(std::vector<std::string*>& texts, size_t limit,
                                             size_t& lost, Convert convert) {
  std::vector<TextLoss> described;
  ConvertInBatches(texts, [&](std::vector<std::string*>& batch) {
    // A batch may describe only what earlier ones left over: with a limit of 100 and 30 described,
    // the next gets 70.
    platform::ConversionReport report(limit - described.size());
    convert(batch, report);
    lost += report.lost;
    // A loss names its text by index within the batch, which is refilled afterwards, so the index
    // becomes an address here.
    for (const platform::ConversionLoss& loss : report.losses)
      described.emplace_back(batch[loss.text], loss);
  });
  return described;
}

// Fills `report` with the losses placed where their texts stand in `sections`, in file order.
void LocateLosses(SObjects<SItem>& sections, const std::vector<TextLoss>& described,
                  SConversionReport& report) {
  if (described.empty()) return;
  // Addresses identify the texts because different entries may hold equal strings; one text can
  // have several losses.
  std::unordered_map<const std::string*, std::vector<const platform::ConversionLoss*>> byText;
  for (const TextLoss& loss : described) byText[loss.first].push_back(&loss.second);
  const std::vector<SItem*>& items = sections.Items();
  for (size_t s = 0; s < items.size(); ++s) {
    const std::vector<SText*>& entries = items[s]->entries.Items();
    for (size_t e = 0; e < entries.size(); ++e) {
      const SText& entry = *entries[e];
      const std::pair<const std::string*, SConversionLoss::Field> fields[] = {
          {&entry.key, SConversionLoss::kKey},
          {&entry.value, SConversionLoss::kValue},
          {&entry.comment, SConversionLoss::kComment}};
      for (const auto& [text, field] : fields) {
        const auto found = byText.find(text);
        if (found == byText.end()) continue;
        for (const platform::ConversionLoss* loss : found->second) {
          SConversionLoss& placed = report.losses.emplace_back();
          placed.section = static_cast<int32_t>(s);
          placed.entry = static_cast<int32_t>(e);
          placed.field = field;
          placed.row = items[s]->name;
          // Copied after the conversion, so the key is in the target code page, unlike the
          // unconverted section name.
          placed.key = entry.key;
          placed.id = entry.id;
          placed.position = static_cast<int32_t>(loss->position);
          placed.source = loss->source;
          placed.mapped = loss->mapped;
          placed.question = loss->question;
        }
      }
    }
  }
}

}  // namespace

void SIniData::DisplayInto(std::string_view text, bool convert, std::string& out) {
  // ASCII bytes mean the same in both code pages, so such text needs neither converter nor cache.
  if (!convert || text.empty() || platform::IsAscii(text)) {
    out.assign(text);
    return;
  }
  if (const std::string* known = displayCache_.Find(text)) {
    out = *known;
    return;
  }
  out = displayCache_.Insert(text, platform::TraditionalBig5ToSimplifiedGbkOneOfMany(text));
}

// The reference is to a member that the next call overwrites; copy the text to keep it longer.
const std::string& SIniData::ToDisplayText(const std::string& text, int convert) {
  DisplayInto(text, convert != 0, displayResult);
  return displayResult;
}

const std::string& SIniData::ToStoredText(const std::string& text) {
  storedResult = text.empty() ? std::string() : platform::SimplifiedGbkToTraditionalBig5(text);
  return storedResult;
}

std::vector<std::string*> SIniData::EveryEntryText() {
  std::vector<std::string*> texts;
  for (SItem* section : sections.Items())
    for (SText* entry : section->entries.Items())
      for (std::string* text : {&entry->key, &entry->value, &entry->comment})
        if (!platform::IsAscii(*text)) texts.push_back(text);
  return texts;
}

void SIniData::ConvertToTraditional() {
  std::vector<std::string*> texts = EveryEntryText();
  ConvertInBatches(texts, [](std::vector<std::string*>& batch) {
    platform::SimplifiedGbkToTraditionalBig5(batch);
  });
}

void SIniData::ConvertToTraditional(SConversionReport& report) {
  std::vector<std::string*> texts = EveryEntryText();
  // The limit covers the whole report, including losses from earlier conversions: limit 100 with
  // 40 held leaves 60. Taking the smaller value first keeps the unsigned subtraction from wrapping
  // when more than the limit is held.
  const size_t room = report.limit - std::min(report.limit, report.losses.size());
  const std::vector<TextLoss> described = ConvertReportingLosses(
      texts, room, report.lost,
      [](std::vector<std::string*>& batch, platform::ConversionReport& batchReport) {
        platform::SimplifiedGbkToTraditionalBig5(batch, batchReport);
      });
  LocateLosses(sections, described, report);
}

void SIniData::ConvertToSimplified(SConversionReport& report) {
  std::vector<std::string*> texts = EveryEntryText();
  // Room shrinks by the losses already held, while report.lost goes on adding up across
  // conversions.
  const size_t room = report.limit - std::min(report.limit, report.losses.size());
  const std::vector<TextLoss> described = ConvertReportingLosses(
      texts, room, report.lost,
      [](std::vector<std::string*>& batch, platform::ConversionReport& batchReport) {
        platform::TraditionalBig5ToSimplifiedGbk(batch, batchReport);
      });
  LocateLosses(sections, described, report);
}

void SIniData::ConvertToSimplified() {
  std::vector<std::string*> texts = EveryEntryText();
  ConvertInBatches(texts, [](std::vector<std::string*>& batch) {
    platform::TraditionalBig5ToSimplifiedGbk(batch);
  });
}

}  // namespace newer
