#pragma once

#include <string>
#include <string_view>

namespace platform {
class CharacterMapping;
}

namespace gameini {

struct DisplayTables;
struct AloneTables;

// Stored texts of the older edition as the UTF-8 the grids show them in (older::ToDisplayText,
// then GBK to UTF-8), through flat tables of characters: the same result as those conversions,
// for the texts the tables cover, at a small cost per character, which an export of a large file
// needs. One converter per thread; the tables behind them are shared and made once.
class DisplayConverter {
 public:
  explicit DisplayConverter(bool simplifiedEdition);

  // Appends what the grid shows for `stored` to `out`. False, appending nothing, for a text the
  // tables do not cover (bytes the code page does not define, a phrase of the Simplified mapping,
  // a character whose GBK form reads back otherwise): the platform's conversions show it then.
  bool Append(std::string_view stored, std::string& out);

 private:
  bool simplified_;
  size_t textsSeen_ = 0;
  const DisplayTables* tables_ = nullptr;
  const platform::CharacterMapping* mapping_ = nullptr;
  const AloneTables* alone_ = nullptr;
  std::u32string source_, mapped_;
};

// What the grid shows for `stored` in UTF-8, by the platform's conversions alone.
std::string DisplayedText(const std::string& stored, bool simplifiedEdition);

}  // namespace gameini
