#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// One direction of the Simplified/Traditional mapping as a table of characters, for the texts
// where it equals the phrase-by-phrase mapping: those in which no phrase of any of the mapping's
// dictionaries can start. Every step of the mapping then matches single characters only, so the
// text maps as its characters do one by one.
class CharacterMapping {
 public:
  ~CharacterMapping();
  CharacterMapping(const CharacterMapping&) = delete;
  CharacterMapping& operator=(const CharacterMapping&) = delete;

  // The mapping of `text` into `mapped` (same length), when the table gives it; false where a
  // phrase could start, or a character does not map to exactly one known character.
  bool Map(std::u32string_view text, std::u32string& mapped) const;
  // What `c` maps to in every text, where Map maps it: no phrase of any step can start at it.
  // 0 for a character whose mapping depends on its neighbours or that the table lacks.
  char32_t MapAlone(char32_t c) const;

  struct Steps;

 private:
  explicit CharacterMapping(std::unique_ptr<Steps> steps);
  friend const CharacterMapping* ChineseCharacterMapping(bool toSimplified);

  std::unique_ptr<Steps> steps_;
};

// The table of ChineseScriptMapping(toSimplified), made on first use; null when the mapping has
// problems or its dictionaries cannot be read apart, and the phrase mapping alone applies.
const CharacterMapping* ChineseCharacterMapping(bool toSimplified);

// The same table once it is made, else null without waiting: the first call starts making it on
// another thread.
const CharacterMapping* ChineseCharacterMappingIfMade(bool toSimplified);

}  // namespace platform
