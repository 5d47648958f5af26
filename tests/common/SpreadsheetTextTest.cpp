#include <gtest/gtest.h>

#include <QMimeData>
#include <memory>

#include "common/SpreadsheetText.h"

namespace {

using common::CellRows;
using common::FromTabSeparatedText;
using common::ToTabSeparatedText;

// The form a spreadsheet puts on the clipboard for a block of cells: CR LF after every row, the
// last one too; a cell holding a tab, a line break or a quote in quotes with its quotes doubled.
TEST(SpreadsheetTextTest, ReadsASpreadsheetsClipboardBlock) {
  const QString clipboard = QStringLiteral(
      "1001\t刘备\t\"身长七尺五寸\n两耳垂肩\"\r\n"
      "1002\t\"关\t羽\"\t\"字\"\"云长\"\"\"\r\n"
      "1003\t\t\"a\r\nb\"\r\n");
  const CellRows expected = {
      {QStringLiteral("1001"), QStringLiteral("刘备"), QStringLiteral("身长七尺五寸\n两耳垂肩")},
      {QStringLiteral("1002"), QStringLiteral("关\t羽"), QStringLiteral("字\"云长\"")},
      {QStringLiteral("1003"), QString(), QStringLiteral("a\r\nb")},
  };
  EXPECT_EQ(FromTabSeparatedText(clipboard), expected);
  // A spreadsheet on Linux may end its rows with LF alone.
  const QString linuxClipboard = QStringLiteral(
      "1001\t刘备\t\"身长七尺五寸\n两耳垂肩\"\n"
      "1002\t\"关\t羽\"\t\"字\"\"云长\"\"\"\n"
      "1003\t\t\"a\r\nb\"\n");
  EXPECT_EQ(FromTabSeparatedText(linuxClipboard), expected);
}

// Row ends and the end of the text: each line end closes one row, whatever its form, and nothing
// follows the last; a tab before a line end leaves an empty last cell.
TEST(SpreadsheetTextTest, RowEndsAndTheEndOfTheText) {
  const struct {
    const char16_t* text;
    CellRows rows;
  } cases[] = {
      {u"", {}},
      {u"a", {{QStringLiteral("a")}}},
      {u"a\r\n", {{QStringLiteral("a")}}},
      {u"a\n", {{QStringLiteral("a")}}},
      {u"a\r", {{QStringLiteral("a")}}},
      {u"a\nb\r\nc\rd", {{u"a"_qs}, {u"b"_qs}, {u"c"_qs}, {u"d"_qs}}},
      {u"\r\n", {{QString()}}},
      {u"a\r\n\r\nb\r\n", {{u"a"_qs}, {QString()}, {u"b"_qs}}},
      {u"a\t\r\n", {{u"a"_qs, QString()}}},
      {u"\t", {{QString(), QString()}}},
      {u"a\tb", {{u"a"_qs, u"b"_qs}}},
      {u"\"\"\t\"\"\"\"", {{QString(), u"\""_qs}}},
      {u"\"unclosed\tquote\r\nrest", {{u"unclosed\tquote\r\nrest"_qs}}},
      {u"\"ab\"cd\tx", {{u"abcd"_qs, u"x"_qs}}},
      {u"a\"b\tc", {{u"a\"b"_qs, u"c"_qs}}},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(FromTabSeparatedText(text), c.rows) << text.toStdString();
  }
}

TEST(SpreadsheetTextTest, WritesWhatSpreadsheetsRead) {
  const CellRows rows = {
      {QStringLiteral("1001"), QStringLiteral("刘备"), QString()},
      {QStringLiteral("a\tb"), QStringLiteral("a\nb"), QStringLiteral("say \"hi\"")},
  };
  EXPECT_EQ(ToTabSeparatedText(rows),
            QStringLiteral("1001\t刘备\t\r\n\"a\tb\"\t\"a\nb\"\t\"say \"\"hi\"\"\"\r\n"));
}

// Whatever the cells hold, reading the written text gives them back.
TEST(SpreadsheetTextTest, RoundTripKeepsEveryCell) {
  const CellRows tables[] = {
      {{QString()}},
      {{QString(), QString()}, {QString(), QString()}},
      {{QStringLiteral("\t"), QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")},
       {QStringLiteral("\""), QStringLiteral("\"\""), QStringLiteral("\"a"), QStringLiteral("a\"")},
       {QStringLiteral("  lead"), QStringLiteral("trail  "), QStringLiteral(" "),
        QStringLiteral("劉備\t刘备\r\n曹操")},
       {QStringLiteral("x\r\n"), QStringLiteral("\r\ny"), QStringLiteral("\t\t"),
        QStringLiteral("\"\t\"")}},
      {{QStringLiteral("only")}, {QString()}, {QStringLiteral("末行")}},
  };
  for (const CellRows& rows : tables) {
    const QString text = ToTabSeparatedText(rows);
    EXPECT_EQ(FromTabSeparatedText(text), rows) << text.toStdString();
  }
}

TEST(SpreadsheetTextTest, ClipboardDataCarriesTextAndAnEscapedTable) {
  const CellRows rows = {{QStringLiteral("<b>&"), QStringLiteral("a\r\nb\nc")},
                         {QStringLiteral("刘备"), QString()}};
  const std::unique_ptr<QMimeData> data(common::CellsMimeData(rows));
  EXPECT_EQ(data->text(), ToTabSeparatedText(rows));
  ASSERT_TRUE(data->hasHtml());
  const QString html = data->html();
  EXPECT_TRUE(html.contains(QStringLiteral(
      "<tr><td>&lt;b&gt;&amp;</td><td>a<br>b<br>c</td></tr><tr><td>刘备</td><td></td></tr>")))
      << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("charset=utf-8")));
}

}  // namespace
