/*
 * Checks a text search that ignores letter case and the difference between simplified and
 * traditional Chinese. The query is folded by FoldForFind and handed, with the text as shown, to
 * FindFolded, which gives a position in UTF-16 units or npos. One table mixes the scripts on both
 * sides; the other tests fix that folding works unit for unit and where a search may start.
 */
#include "platform/FindFold.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::FindFolded;
using platform::FoldForFind;

constexpr size_t npos = std::u16string_view::npos;

size_t Find(std::u16string_view text, std::u16string_view query, size_t from = 0) {
  return FindFolded(text, FoldForFind(query), from);
}

// The user may type either script, and the cell may show either: both meet in one form.
TEST(FindFold, SimplifiedAndTraditionalFindEachOther) {
  // Positions count UTF-16 units: 𠀀 takes two, so in a𠀀b𠀀c the second one starts at 1 + 2 + 1 = 4.
  const struct {
    std::u16string_view text;
    std::u16string_view query;
    size_t at;
  } cases[] = {
      {u"劉備", u"刘备", 0},       {u"刘备", u"劉備", 0},      {u"蜀主劉备字玄德", u"刘備", 2},
      {u"頭髮", u"头发", 0},       {u"发兵", u"發兵", 0},      {u"發兵", u"髮", 0},
      {u"關羽、張飛", u"张飞", 3}, {u"诸葛亮", u"諸葛亮", 0},  {u"Liu Bei", u"liu bei", 0},
      {u"liu bei", u"LIU", 0},     {u"a𠀀b𠀀c", u"𠀀c", 4},    {u"1001", u"1002", npos},
      {u"刘备", u"刘表", npos},    {u"曹操", u"曹操曹", npos}, {u"", u"刘", npos},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Find(c.text, c.query), c.at) << "case " << (&c - cases);
  }
}

// Folding keeps every unit's place, so positions found serve replacing in the shown text.
TEST(FindFold, FoldingKeepsLengthAndLeavesOtherCharactersAlone) {
  const std::u16string_view text = u"Ab1,。「劉備」𠀀\t\n";
  const std::u16string folded = FoldForFind(text);
  ASSERT_EQ(folded.size(), text.size());
  EXPECT_EQ(folded.substr(0, 6), u"ab1,。「");
  EXPECT_EQ(folded.substr(6, 2), u"刘备");
  EXPECT_EQ(folded.substr(9), text.substr(9));
  EXPECT_EQ(FoldForFind(u'刘'), u'刘');
  EXPECT_EQ(FoldForFind(u'劉'), u'刘');
}

TEST(FindFold, SearchFromAPosition) {
  const std::u16string_view text = u"劉備刘备劉備";
  EXPECT_EQ(Find(text, u"刘备", 1), 2u);
  EXPECT_EQ(Find(text, u"刘备", 3), 4u);
  EXPECT_EQ(Find(text, u"刘备", 5), npos);
  // An empty query matches even at the very end, 6 in a text of 6 units, but not past it.
  EXPECT_EQ(Find(text, u"", 6), 6u);
  EXPECT_EQ(Find(text, u"", 7), npos);
  EXPECT_EQ(Find(text, u"刘", 100), npos);
}

}  // namespace
