#include "common/ShownCellText.h"

#include "common/GbkText.h"
#include "platform/MultiByteSearch.h"

namespace common {

namespace {
constexpr qsizetype kShownCharacters = 1000;
}

QString ShownCellText(std::string_view gbk) {
  // Two bytes per character at most, so only a text this long can need cutting.
  if (gbk.size() <= static_cast<size_t>(kShownCharacters)) return GbkToQString(gbk);
  size_t cut = 0;
  for (qsizetype shown = 0; cut < gbk.size() && shown < kShownCharacters; ++shown)
    cut += platform::IsLeadByte(static_cast<unsigned char>(gbk[cut])) ? 2 : 1;
  if (cut >= gbk.size()) return GbkToQString(gbk);
  return GbkToQString(gbk.substr(0, cut)) + QChar(0x2026);
}

QString ShownCellText(const QString& text) {
  if (text.size() <= kShownCharacters) return text;
  return text.left(kShownCharacters) + QChar(0x2026);
}

}  // namespace common
