/*
 * Fills the category table, which turns a slot and a small value into an id of the shared text
 * table, and walks the names found there. The id is the slot's base plus the value, so value 5 of
 * slot 1 is id 12005. CategoryValueNamed is a search built on ForEachCategoryName that ends the
 * walk at the first match.
 */
#include "newer/data/SAppState.h"

#include "newer/data/SIniData.h"

namespace newer {

namespace {

struct CategorySlot {
  const char* name;
  int32_t base;
  int32_t size;
};

// Slots 0 to 27; the rest have no name, base 0 and size 0.
constexpr CategorySlot kCategories[] = {
    {"TEXT", 0, 0},
    {"CITY", 12000, 1000},
    {"SOLDIER", 13000, 500},
    {"", 13500, 500},
    {"THING", 14000, 1000},
    {"", 15000, 1000},
    {"", 16000, 1000},
    {"TITLE", 17000, 1000},
    {"SFMagic", 18000, 1000},
    {"", 19000, 1000},
    {"BFMagic", 20000, 1000},
    {"", 21000, 1000},
    {"", 22000, 1000},
    {"SuperAtk", 23000, 500},
    {"", 23500, 500},
    {"Formation", 24000, 500},
    {"", 24500, 500},
    {"General", 25000, 2000},
    {"GeneralFirstName", 27000, 2000},
    {"GeneralSecondName", 29000, 2000},
    {"", 31000, 2000},
    {"", 33000, 2000},
    {"GenSkill", 35000, 500},
    {"", 35500, 500},
    {"ArmySkill", 36000, 500},
    {"", 36500, 500},
    {"ArmyGroupSkill", 37000, 500},
    {"", 37500, 100},
};

}  // namespace

SAppState::SAppState() {
  // The two number arrays have no initialisers; slots beyond kCategories keep size 0 and so yield
  // no values.
  for (int32_t slot = 0; slot < kCategorySlots; ++slot) {
    m_nCategoryBase[slot] = 0;
    m_nCategorySize[slot] = 0;
  }
  int32_t slot = 0;
  for (const CategorySlot& category : kCategories) {
    m_strCategoryName[slot] = category.name;
    m_nCategoryBase[slot] = category.base;
    m_nCategorySize[slot] = category.size;
    ++slot;
  }
}

void ForEachCategoryName(const SAppState& app, int32_t slot,
                         const std::function<bool(int32_t, const std::string&)>& visit) {
  if (slot <= 0 || slot >= SAppState::kCategorySlots) return;
  SIniData* names = app.m_pTermText;
  const int32_t base = app.m_nCategoryBase[slot];
  const std::string none;
  // Value 0 is skipped and the size is exclusive: slot 2, of size 500, visits 1 to 499.
  for (int32_t v = 1; v < app.m_nCategorySize[slot]; ++v) {
    if (!names) {
      if (!visit(v, none)) return;
      continue;
    }
    // Selector 4 asks for the text by id. The result is copied because GetField returns the
    // table's shared cellResult.
    const std::string stored = names->GetField(base + v, std::string(), 4);
    if (!visit(v, stored.empty() ? none : names->ToDisplayText(stored, names->language))) return;
  }
}

std::optional<int32_t> CategoryValueNamed(const SAppState& app, int32_t slot,
                                          std::string_view name) {
  std::optional<int32_t> value;
  // Unnamed values are visited with an empty string, so an empty name would match the first of
  // them.
  if (name.empty()) return value;
  ForEachCategoryName(app, slot, [&](int32_t v, const std::string& shown) {
    if (shown != name) return true;
    value = v;
    return false;
  });
  return value;
}

}  // namespace newer
