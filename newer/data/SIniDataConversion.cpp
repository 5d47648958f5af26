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
  if (!batch.empty()) convert(batch);
}

}  // namespace

void SIniData::DisplayInto(std::string_view text, bool convert, std::string& out) {
  if (!convert || text.empty() || platform::IsAscii(text)) {
    out.assign(text);
    return;
  }
  if (const std::string* known = displayCache_.Find(text)) {
    out = *known;
    return;
  }
  out = displayCache_.Insert(text, platform::TraditionalBig5ToSimplifiedGbk(text));
}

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

void SIniData::ConvertToSimplified() {
  std::vector<std::string*> texts = EveryEntryText();
  ConvertInBatches(texts, [](std::vector<std::string*>& batch) {
    platform::TraditionalBig5ToSimplifiedGbk(batch);
  });
}

}  // namespace newer
