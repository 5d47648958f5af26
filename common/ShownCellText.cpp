/*
 * Shortens long texts for display. Stored bytes are walked from the start, two for a lead byte and
 * one otherwise, so that a cut falls between characters.
 */
#include "common/ShownCellText.h"

#include "common/GbkText.h"
#include "platform/MultiByteSearch.h"

namespace common {

namespace {
constexpr qsizetype kShownCharacters = 1000;
constexpr size_t kLongestEditedBytes = size_t{1} << 18;
}  // namespace

QString ShownCellText(std::string_view gbk) {
  // Two bytes per character at most, so only a text this long can need cutting.
  if (gbk.size() <= static_cast<size_t>(kShownCharacters)) return GbkToQString(gbk);
  size_t cut = 0;
  for (qsizetype shown = 0; cut < gbk.size() && shown < kShownCharacters; ++shown)
    cut += platform::IsLeadByte(static_cast<unsigned char>(gbk[cut])) ? 2 : 1;
  // 1200 ASCII bytes stop at 1000 and are cut, while 600 two-byte characters reach the end and are
  // shown whole. A lone lead byte at the end can push `cut` one past the size.
  if (cut >= gbk.size()) return GbkToQString(gbk);
  return GbkToQString(gbk.substr(0, cut)) + QChar(0x2026);
}

QString ShownCellText(const QString& text) {
  if (text.size() <= kShownCharacters) return text;
  return text.left(kShownCharacters) + QChar(0x2026);
}

std::string_view ShownCellBytes(std::string_view stored) {
  if (stored.size() <= kShownCellBytes) return stored;
  size_t cut = 0;
  // `cut` ends at 2064 or 2065 and the text has at least 2065 bytes here, so the reads and substr
  // stay within it.
  while (cut < kShownCellBytes)
    cut += platform::IsLeadByte(static_cast<unsigned char>(stored[cut])) ? 2 : 1;
  return stored.substr(0, cut);
}

bool TooLongToEdit(std::string_view stored) { return stored.size() > kLongestEditedBytes; }

}  // namespace common
