#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace older {

class SIniFile;

// One entity category: the texts with ids strictly between startId and endId are its names, and a
// value v of a column of this category stands for the text with id startId + v.
struct Category {
  const char* name;
  int32_t startId;
  int32_t endId;
};

inline constexpr int kCategoryCount = 13;
// Index 0, "TEXT", means no category.
inline constexpr int kNoCategory = 0;
// Values of special-attack columns above 100 wrap onto 101..199.
inline constexpr int kSuperAttackCategory = 7;

// Category `index`; indexes outside 0..12 give "TEXT".
const Category& CategoryAt(int index);
// The first category whose name equals `name` ignoring ASCII letter case, or 0.
int FindCategory(std::string_view name);
std::string CategoryName(int index);

// Calls `visit(value, storedName)` for every text of the text table `texts` whose id lies in the
// category's range, in id order, with the value it names (id − startId); stops once `visit`
// returns false. The name's bytes are valid during the call.
void ForEachCategoryName(const SIniFile& texts, const Category& category,
                         const std::function<bool(int32_t, std::string_view)>& visit);

}  // namespace older
