#pragma once

#include <cstdint>
#include <string>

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

}  // namespace newer
