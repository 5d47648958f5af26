#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace newer {

class SIniData;

// What the application holds for every document: the settings file, the shared text table and
// the category table. The shared text table belongs to the application object, which deletes it.
struct SAppState {
  static constexpr int32_t kCategorySlots = 100;
  // The category whose large values are shown as numbers instead of names.
  static constexpr int32_t kGeneralCategory = 17;
  static constexpr int32_t kFirstUnnamedGeneral = 1490;

  SAppState();

  std::string m_strIniPath;
  std::string m_strTermTextPath = "NULL";
  SIniData* m_pTermText = nullptr;
  std::string m_strCategoryName[kCategorySlots];
  int32_t m_nCategoryBase[kCategorySlots];
  int32_t m_nCategorySize[kCategorySlots];
};

// Calls `visit(value, name)` for the values 1 up of category `slot`, in order, with the name the
// shared text table gives each in display form (a Traditional table's in Simplified GBK): empty
// where it holds none and without a text table. Stops once `visit` returns false; nothing for a
// slot outside the table.
void ForEachCategoryName(const SAppState& app, int32_t slot,
                         const std::function<bool(int32_t, const std::string&)>& visit);
// The first value of category `slot` named `name` (display form, not empty); nullopt for none.
std::optional<int32_t> CategoryValueNamed(const SAppState& app, int32_t slot,
                                          std::string_view name);

}  // namespace newer
