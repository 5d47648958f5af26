/*
 * Builds the message that tells the user which characters a conversion between GBK and Big5 could
 * not carry over. It starts with the total, adds a line for each listed loss up to kShownLosses,
 * with the location worked out by Place, and closes with the number left out.
 */
#include "newer/ui/ConversionLossMessage.h"

#include <QStringList>

#include "common/GbkText.h"
#include "newer/data/SConversionReport.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini {
namespace {

// QString stores UTF-16, so a character above U+FFFF becomes two units here.
QString Character(char32_t c) { return QString::fromUcs4(&c, 1); }

// Where the user finds the character: the entry id, or the record and the column's caption.
QString Place(const newer::SConversionLoss& loss, const std::vector<SViewColumn>& columns,
              bool textTable) {
  QString place;
  if (textTable) {
    place = QString::fromUtf8(kLostInEntry).arg(loss.id);
  } else {
    // The raw key stands in when no column has this key or its caption is empty.
    QString column = common::GbkToQString(loss.key);
    for (const SViewColumn& shown : columns) {
      if (shown.key == loss.key && !shown.caption.empty()) {
        column = common::GbkToQString(shown.caption);
        break;
      }
    }
    place = QString::fromUtf8(kLostInCell).arg(common::GbkToQString(loss.row), column);
  }
  // A loss in the value itself gets no addition.
  if (loss.field == newer::SConversionLoss::kKey) place += QString::fromUtf8(kLostInKey);
  if (loss.field == newer::SConversionLoss::kComment) place += QString::fromUtf8(kLostInComment);
  return place;
}

}  // namespace

QString ConversionLossMessage(const newer::SConversionReport& report,
                              const std::vector<SViewColumn>& columns, bool textTable,
                              bool toSimplified) {
  if (report.lost == 0) return {};
  const QString target = QString::fromUtf8(toSimplified ? "GBK" : "Big5");
  const QString source = QString::fromUtf8(toSimplified ? "Big5" : "GBK");
  QStringList lines{QString::fromUtf8(kLostCount).arg(static_cast<qulonglong>(report.lost))};
  size_t shown = 0;
  for (const newer::SConversionLoss& loss : report.losses) {
    if (shown == kShownLosses) break;
    ++shown;
    const QString place = Place(loss, columns, textTable);
    // One substitution pass, so that a "%" in a record name stays as it is.
    const QString position = QString::number(loss.position + 1);
    // U+FFFD marks a source character that has no meaning in the source encoding, so the line
    // names that encoding instead of showing a character.
    if (loss.source == U'\uFFFD') {
      lines << QString::fromUtf8(kLostUndefined).arg(place, position, source);
    } else {
      lines << QString::fromUtf8(loss.question ? kLostAsQuestion : kLostKeptSource)
                   .arg(place, position, Character(loss.source), target, Character(loss.mapped));
    }
  }
  // Covers losses cut off by the limit as well as those counted but not listed in the report: 25
  // lost and 10 shown gives 15.
  if (report.lost > shown)
    lines << QString::fromUtf8(kLostNotShown).arg(static_cast<qulonglong>(report.lost - shown));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace pelkini
