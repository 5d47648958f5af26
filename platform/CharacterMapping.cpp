#include "platform/CharacterMapping.h"

#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/Dict.hpp>
#include <opencc/Lexicon.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <unordered_set>
#include <vector>

#include "platform/ChineseScriptData.h"
#include "platform/CodePage.h"

namespace platform {

namespace {

constexpr char32_t kTableSize = 0x10000;

uint64_t PairKey(char32_t first, char32_t second) {
  return (static_cast<uint64_t>(first) << 32) | second;
}

bool Tabled(char32_t c) { return c < kTableSize && (c < 0xD800 || c > 0xDFFF); }

// Each of `characters` mapped alone: they go through `convert` in one text, each on a line of its
// own, since no phrase holds a line feed. 0 where a line does not come back as one character the
// table can hold; empty when the lines do not come back one for one.
template <class Convert>
std::vector<char32_t> MapAlone(const std::vector<char32_t>& characters, Convert&& convert) {
  std::u32string joined;
  joined.reserve(characters.size() * 2);
  for (char32_t c : characters) {
    joined.push_back(c);
    joined.push_back(U'\n');
  }
  const std::u32string result = FromUtf8(convert(ToUtf8(joined)));
  std::vector<char32_t> mapped(characters.size(), 0);
  size_t at = 0;
  for (size_t i = 0; i < characters.size(); ++i) {
    const size_t end = result.find(U'\n', at);
    if (end == std::u32string::npos) return {};
    if (end == at + 1 && Tabled(result[at]) && result[at] != 0) mapped[i] = result[at];
    at = end + 1;
  }
  if (at != result.size()) return {};
  return mapped;
}

}  // namespace

// One conversion of the chain: what each character becomes alone, and the first two characters
// of every key longer than one character, which a phrase needs to match.
struct CharacterMapping::Steps {
  struct Step {
    std::vector<char32_t> map = std::vector<char32_t>(kTableSize, 0);  // 0: not in the table
    std::vector<uint8_t> starts = std::vector<uint8_t>(kTableSize, 0);
    std::unordered_set<uint64_t> pairs;
  };
  std::vector<Step> steps;
};

namespace {

using Steps = CharacterMapping::Steps;

std::unique_ptr<Steps> MakeSteps(bool toSimplified) {
  const ScriptMapping& whole = ChineseScriptMapping(toSimplified);
  if (!whole.Problems().empty()) return nullptr;
  const std::string path = (std::filesystem::path(ChineseScriptDataFolder()) /
                            kChineseScriptConfigurations[toSimplified ? 0 : 1])
                               .string();
  opencc::Config config;
  const opencc::ConverterPtr converter = config.NewFromFile(path);

  // Every character the source code page decodes to (U+FFFD for undefined bytes) and ASCII; NUL
  // and the line feed are left to the phrase mapping.
  const CodePage source = toSimplified ? CodePage::Big5 : CodePage::Gbk;
  std::vector<char32_t> domain;
  for (char32_t c = 1; c < kTableSize; ++c) {
    if (c == U'\n' || !Tabled(c)) continue;
    if (c < 0x80 || c == 0xFFFD || CanEncode(source, c)) domain.push_back(c);
  }

  auto steps = std::make_unique<Steps>();
  std::vector<char32_t> entering = domain;
  for (const opencc::ConversionPtr& conversion :
       converter->GetConversionChain()->GetConversions()) {
    Steps::Step& step = steps->steps.emplace_back();
    const std::vector<char32_t> mapped =
        MapAlone(entering, [&](const std::string& utf8) { return conversion->Convert(utf8); });
    if (mapped.size() != entering.size()) return nullptr;
    std::vector<uint8_t> next(kTableSize, 0);
    for (size_t i = 0; i < entering.size(); ++i) {
      step.map[entering[i]] = mapped[i];
      if (mapped[i] != 0) next[mapped[i]] = 1;
    }
    const opencc::LexiconPtr lexicon = conversion->GetDict()->GetLexicon();
    if (!lexicon) return nullptr;
    for (const auto& entry : *lexicon) {
      if (!entry) continue;
      const std::u32string key = FromUtf8(entry->Key());
      if (key.size() < 2) continue;
      step.pairs.insert(PairKey(key[0], key[1]));
      if (key[0] < kTableSize) step.starts[key[0]] = 1;
    }
    entering.clear();
    for (char32_t c = 0; c < kTableSize; ++c)
      if (next[c] && c != U'\n') entering.push_back(c);
  }
  if (steps->steps.empty()) return nullptr;

  // The steps composed must give what the whole mapping gives each character alone; a character
  // for which they do not is left out of the table.
  const std::vector<char32_t> alone =
      MapAlone(domain, [&](const std::string& utf8) { return whole.Convert(utf8); });
  if (alone.size() != domain.size()) return nullptr;
  for (size_t i = 0; i < domain.size(); ++i) {
    char32_t c = domain[i];
    for (const Steps::Step& step : steps->steps) c = c == 0 ? 0 : step.map[c];
    if (c == 0 || c != alone[i]) steps->steps.front().map[domain[i]] = 0;
  }
  return steps;
}

}  // namespace

CharacterMapping::CharacterMapping(std::unique_ptr<Steps> steps) : steps_(std::move(steps)) {}

CharacterMapping::~CharacterMapping() = default;

bool CharacterMapping::Map(std::u32string_view text, std::u32string& mapped) const {
  mapped.assign(text);
  const size_t n = mapped.size();
  for (const Steps::Step& step : steps_->steps) {
    for (size_t i = 0; i < n; ++i) {
      const char32_t c = mapped[i];
      if (c >= kTableSize || step.map[c] == 0) return false;
      if (step.starts[c] && i + 1 < n && step.pairs.count(PairKey(c, mapped[i + 1]))) return false;
    }
    for (char32_t& c : mapped) c = step.map[c];
  }
  return true;
}

char32_t CharacterMapping::MapAlone(char32_t c) const {
  for (const Steps::Step& step : steps_->steps) {
    if (c >= kTableSize || step.map[c] == 0 || step.starts[c]) return 0;
    c = step.map[c];
  }
  return c;
}

const CharacterMapping* ChineseCharacterMapping(bool toSimplified) {
  const auto make = [](bool simplified) -> const CharacterMapping* {
    try {
      std::unique_ptr<Steps> steps = MakeSteps(simplified);
      return steps ? new CharacterMapping(std::move(steps)) : nullptr;
    } catch (...) {
      return nullptr;  // OpenCC could not read the dictionaries apart: phrases map every text
    }
  };
  if (toSimplified) {
    static const std::unique_ptr<const CharacterMapping> simplified(make(true));
    return simplified.get();
  }
  static const std::unique_ptr<const CharacterMapping> traditional(make(false));
  return traditional.get();
}

namespace {

// One direction's table made on a thread of its own. What the thread reads is made before this
// object, so it outlives the thread, which the object's destruction waits for.
struct TableMaking {
  explicit TableMaking(bool toSimplified) {
    try {
      done = std::async(std::launch::async, [this, toSimplified] {
        ChineseCharacterMapping(toSimplified);
        made.store(true, std::memory_order_release);
      });
    } catch (...) {
      // No thread to make it: the phrase mapping goes on mapping every text.
    }
  }
  std::atomic<bool> made{false};
  std::future<void> done;
};

}  // namespace

const CharacterMapping* ChineseCharacterMappingIfMade(bool toSimplified) {
  ChineseScriptMapping(toSimplified);
  CanEncode(CodePage::Gbk, U'?');
  TableMaking* making = nullptr;
  if (toSimplified) {
    static TableMaking simplified(true);
    making = &simplified;
  } else {
    static TableMaking traditional(false);
    making = &traditional;
  }
  return making->made.load(std::memory_order_acquire) ? ChineseCharacterMapping(toSimplified)
                                                      : nullptr;
}

}  // namespace platform
