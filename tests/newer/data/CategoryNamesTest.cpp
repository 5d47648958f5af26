#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "newer/data/SAppState.h"
#include "newer/data/SIniData.h"

namespace newer {
namespace {

using Names = std::vector<std::pair<int32_t, std::string>>;

// A category's values from 1 up, each with its name from the shared text table in display form
// (a Traditional table's in Simplified GBK, empty where it has none); a name finds its value.
TEST(CategoryNames, ComeFromTheSharedTextTableInDisplayForm) {
  SAppState app;
  app.m_nCategoryBase[1] = 12000;
  app.m_nCategorySize[1] = 4;
  SIniData texts(&app);
  texts.kind = SIniData::kTextTable;
  texts.language = 1;
  SItem* strings = texts.sections.AddNew();
  strings->name = "STRING";
  strings->entries.AddCopy(SText{12000, "", "zero", ""});
  strings->entries.AddCopy(SText{12001, "", "\xAA\xF8\xA6\x77", ""});  // Big5 長安
  strings->entries.AddCopy(SText{12003, "", "c", ""});
  strings->entries.AddCopy(SText{12004, "", "past", ""});
  texts.ResetRows();

  Names seen;
  const auto collect = [&seen](int32_t value, const std::string& name) {
    seen.emplace_back(value, name);
    return true;
  };
  ForEachCategoryName(app, 1, collect);
  EXPECT_EQ(seen, (Names{{1, ""}, {2, ""}, {3, ""}}));  // no text table yet
  app.m_pTermText = &texts;
  seen.clear();
  ForEachCategoryName(app, 1, collect);
  EXPECT_EQ(seen, (Names{{1, "\xB3\xA4\xB0\xB2"}, {2, ""}, {3, "c"}}));  // GBK 长安
  seen.clear();
  ForEachCategoryName(app, 0, collect);
  ForEachCategoryName(app, SAppState::kCategorySlots, collect);
  EXPECT_TRUE(seen.empty());

  EXPECT_EQ(CategoryValueNamed(app, 1, "\xB3\xA4\xB0\xB2"), 1);
  EXPECT_EQ(CategoryValueNamed(app, 1, "c"), 3);
  EXPECT_EQ(CategoryValueNamed(app, 1, "past"), std::nullopt);
  EXPECT_EQ(CategoryValueNamed(app, 1, "zero"), std::nullopt);
  EXPECT_EQ(CategoryValueNamed(app, 1, ""), std::nullopt);
}

}  // namespace
}  // namespace newer
