/*
 * Converts between GBK bytes and QString by way of whole code points, and uses the round trip to
 * find characters that GBK cannot hold.
 */
#include "common/GbkText.h"

#include <QList>

#include "platform/CodePage.h"

namespace common {

QString GbkToQString(std::string_view gbk) {
  if (platform::IsAscii(gbk))
    return QString::fromLatin1(gbk.data(), static_cast<qsizetype>(gbk.size()));
  const std::u32string text = platform::Decode(platform::CodePage::Gbk, gbk);
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

std::string QStringToGbk(const QString& text) {
  const QList<uint> units = text.toUcs4();
  std::u32string codes(units.begin(), units.end());
  return platform::Encode(platform::CodePage::Gbk, codes);
}

QString CharactersGbkLacks(const QString& text) {
  QString lacking;
  // Text that survives as a whole needs no look at its single characters.
  if (GbkToQString(QStringToGbk(text)) == text) return lacking;
  // Going by code points keeps a surrogate pair together as one character.
  for (uint code : text.toUcs4()) {
    const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    if (GbkToQString(QStringToGbk(character)) != character && !lacking.contains(character))
      lacking += character;
  }
  return lacking;
}

QString PathToQString(const std::string& path) { return QString::fromStdString(path); }

std::string QStringToPath(const QString& path) { return path.toStdString(); }

}  // namespace common
