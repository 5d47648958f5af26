#include "platform/FindFold.h"

#include <array>
#include <memory>

#include "platform/ChineseScriptData.h"
#include "platform/CodePage.h"

namespace platform {

namespace {

using FoldTable = std::array<char16_t, 0x10000>;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Every non-ASCII unit outside the surrogates and the private use area is mapped in one call,
// each on a line of its own so that no phrase joins two of them; a unit whose line does not come
// back as exactly one BMP character folds to itself.
std::unique_ptr<FoldTable> MakeFoldTable() {
  auto table = std::make_unique<FoldTable>();
  for (size_t c = 0; c < table->size(); ++c) (*table)[c] = static_cast<char16_t>(c);
  for (char16_t c = u'A'; c <= u'Z'; ++c) (*table)[c] = static_cast<char16_t>(c - u'A' + u'a');
  const auto mapped = [](char32_t c) {
    return c >= 0x80 && !IsSurrogate(c) && (c < 0xE000 || c > 0xF8FF);
  };
  std::u32string joined;
  for (char32_t c = 0x80; c < 0x10000; ++c) {
    if (!mapped(c)) continue;
    joined.push_back(c);
    joined.push_back(U'\n');
  }
  const std::u32string result = FromUtf8(ChineseScriptMapping(true).Convert(ToUtf8(joined)));
  size_t at = 0;
  for (char32_t c = 0x80; c < 0x10000 && at < result.size(); ++c) {
    if (!mapped(c)) continue;
    const size_t end = result.find(U'\n', at);
    if (end == std::u32string::npos) break;
    if (end == at + 1 && result[at] < 0x10000 && !IsSurrogate(result[at]))
      (*table)[c] = static_cast<char16_t>(result[at]);
    at = end + 1;
  }
  return table;
}

const FoldTable& Table() {
  static const std::unique_ptr<FoldTable> table = MakeFoldTable();
  return *table;
}

}  // namespace

char16_t FoldForFind(char16_t c) { return Table()[c]; }

std::u16string FoldForFind(std::u16string_view text) {
  const FoldTable& table = Table();
  std::u16string folded(text);
  for (char16_t& c : folded) c = table[c];
  return folded;
}

size_t FindFolded(std::u16string_view text, std::u16string_view foldedQuery, size_t from) {
  if (from > text.size() || foldedQuery.size() > text.size() - from)
    return std::u16string_view::npos;
  if (foldedQuery.empty()) return from;
  const FoldTable& table = Table();
  const char16_t first = foldedQuery.front();
  const size_t last = text.size() - foldedQuery.size();
  for (size_t at = from; at <= last; ++at) {
    if (table[text[at]] != first) continue;
    size_t i = 1;
    while (i < foldedQuery.size() && table[text[at + i]] == foldedQuery[i]) ++i;
    if (i == foldedQuery.size()) return at;
  }
  return std::u16string_view::npos;
}

}  // namespace platform
