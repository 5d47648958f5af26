#include "older/data/TextConvert.h"

#include <unordered_map>

#include "platform/ChineseScript.h"
#include "platform/CodePage.h"

namespace older {

namespace {

// A grid converts the same few hundred visible texts at every repaint; remembering them spares
// the phrase conversion. Cleared when full so that memory stays bounded.
constexpr size_t kDisplayCacheSize = 1 << 16;

}  // namespace

std::string ToDisplayText(const std::string& text, bool simplifiedEdition) {
  if (simplifiedEdition || platform::IsAscii(text)) return text;
  thread_local std::unordered_map<std::string, std::string> cache;
  const auto found = cache.find(text);
  if (found != cache.end()) return found->second;
  std::string display = platform::TraditionalBig5ToSimplifiedGbkOneOfMany(text);
  if (cache.size() >= kDisplayCacheSize) cache.clear();
  cache.emplace(text, display);
  return display;
}

std::string ToDisplayTextUnkept(const std::string& text, bool simplifiedEdition) {
  if (simplifiedEdition || platform::IsAscii(text)) return text;
  return platform::TraditionalBig5ToSimplifiedGbkOneOfMany(text);
}

std::string ToStoredText(const std::string& text, bool simplifiedEdition) {
  if (simplifiedEdition || platform::IsAscii(text)) return text;
  return platform::SimplifiedGbkToTraditionalBig5(text);
}

platform::StoredEdit ToStoredEdit(const std::string& storedBefore, const std::string& displayAfter,
                                  bool simplifiedEdition) {
  if (simplifiedEdition) return {displayAfter, {}};
  return platform::StoreEditedText(storedBefore, displayAfter, platform::CodePage::Big5);
}

}  // namespace older
