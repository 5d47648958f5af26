/*
 * Maps category names to indexes, and indexes to the range of text ids that holds the category's
 * names. Unknown names and indexes outside the table both end at entry 0, so lookups have no error
 * result.
 */
#include "older/data/CategoryTable.h"

#include <array>

#include "older/data/SIniFile.h"

namespace older {
namespace {

// The position is the index: TEXT has to stay first and SuperAtk at 7 to match the constants in
// the header.
constexpr std::array<Category, kCategoryCount> kCategories{{
    {"TEXT", 0, 0},
    {"CITY", 12000, 13000},
    {"SOLDIER", 13000, 13500},
    {"THING", 14000, 15000},
    {"TITLE", 17000, 18000},
    {"SFMAGIC", 18000, 19000},
    {"BFMAGIC", 20000, 21000},
    {"SuperAtk", 23000, 23500},
    {"FORMAT", 24000, 24500},
    {"GENERAL", 25000, 27000},
    {"GenSkill", 35000, 35500},
    {"ArmySkill", 36000, 36500},
    {"ArmyGroupSkill", 37000, 37500},
}};

// Folds A to Z only, so other bytes must match exactly whatever the locale.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

const Category& CategoryAt(int index) {
  if (index < 0 || index >= kCategoryCount) return kCategories[0];
  return kCategories[static_cast<size_t>(index)];
}

int FindCategory(std::string_view name) {
  for (int i = 0; i < kCategoryCount; ++i) {
    if (EqualIgnoringAsciiCase(name, kCategories[static_cast<size_t>(i)].name)) return i;
  }
  return kNoCategory;
}

std::string CategoryName(int index) { return CategoryAt(index).name; }

void ForEachCategoryName(const SIniFile& texts, const Category& category,
                         const std::function<bool(int32_t, std::string_view)>& visit) {
  // Ids are unique and ascending: the range starts at the first id above startId.
  int32_t lo = 0;
  // Halves [lo, hi) until lo is the first entry above startId. With ids 11999, 12000, 12005 and
  // CITY's startId 12000, lo ends at 2, and that text is visited as value 5.
  int32_t hi = texts.texts.GetCount();
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (texts.texts.IdAt(mid) <= category.startId) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  for (int32_t i = lo; i < texts.texts.GetCount(); ++i) {
    const int32_t id = texts.texts.IdAt(i);
    if (id >= category.endId) break;
    if (!visit(id - category.startId, texts.texts.TextAt(i))) break;
  }
}

}  // namespace older
