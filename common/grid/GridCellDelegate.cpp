#include "common/grid/GridCellDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QModelRoleData>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <array>

namespace common {
namespace {

// Lays out `layout` in lines of `width` as the style does for an item's text; `lastVisible`
// becomes the last line that fits in `maxHeight` when a further line would not.
void LayOut(QTextLayout& layout, int width, int maxHeight, int* lastVisible) {
  if (lastVisible != nullptr) *lastVisible = -1;
  qreal height = 0;
  layout.beginLayout();
  for (int i = 0;; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    height += line.height();
    if (maxHeight > 0 && lastVisible != nullptr && height + line.height() > maxHeight) {
      const QTextLine next = layout.createLine();
      *lastVisible = next.isValid() ? i : -1;
      break;
    }
  }
  layout.endLayout();
}

// Texts the cache lays out as the style would: one line, no icon, no check box.
bool OneLineText(const QStyleOptionViewItem& option) {
  constexpr QStyleOptionViewItem::ViewItemFeatures kOther =
      QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator |
      QStyleOptionViewItem::WrapText;
  if ((option.features & kOther) || !option.showDecorationSelected ||
      (option.state & QStyle::State_Editing))
    return false;
  for (const QChar c : option.text) {
    // Line breaks lay out as several lines; U+009C separates the variants of an elided text.
    if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar(0x9C)) return false;
  }
  return true;
}

constexpr char16_t kEllipsis = 0x2026;
constexpr char16_t kHanContext = 0x4E00;
constexpr size_t kMaxPairs = size_t{1} << 20;

bool IsHan(char16_t c) { return QChar::script(c) == QChar::Script_Han; }
bool IsLatin(char16_t c) { return QChar::script(c) == QChar::Script_Latin; }

// Characters a text shapes as they shape alone: Chinese characters, Latin letters and those of
// the common script that neither join, combine, space nor turn the direction of a left-to-right
// text.
bool MayDrawAlone(char16_t c) {
  if (QChar::isSurrogate(c) || QChar::isSpace(c) || QChar::isMark(c) || !QChar::isPrint(c))
    return false;
  switch (QChar::direction(c)) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirON:
      break;
    default:
      return false;
  }
  const QChar::Script script = QChar::script(c);
  return script == QChar::Script_Han || script == QChar::Script_Common ||
         (script == QChar::Script_Latin && QChar::isLetter(c));
}

// Qt shapes a text in runs of one script, and a character of the common script (a digit,
// punctuation) joins the run before it, or at the start of the text the run after it. Glyphs are
// taken alone or after a Chinese character, so a text with Latin letters is drawn from them only
// where no common character joins a letter's run; a letter next to a letter (a word, whose
// shaping may reach further than pairs) is left to the layout too.
bool RunsAsTaken(const char16_t* chars, qsizetype count) {
  QChar::Script run = QChar::Script_Common;
  bool leadingCommon = false;
  for (qsizetype i = 0; i < count; ++i) {
    const QChar::Script script = QChar::script(chars[i]);
    if (script == QChar::Script_Latin) {
      if (run == QChar::Script_Latin || leadingCommon) return false;
      run = script;
    } else if (script == QChar::Script_Han) {
      run = script;
    } else if (run == QChar::Script_Latin) {
      return false;
    } else if (run == QChar::Script_Common) {
      leadingCommon = true;
    }
  }
  return true;
}

// The script of the run an ellipsis after the first `count` characters joins: that of the last
// Chinese character or letter, Script_Common when there is none.
QChar::Script LastRun(const char16_t* chars, qsizetype count) {
  for (qsizetype i = count; i-- > 0;) {
    const QChar::Script script = QChar::script(chars[i]);
    if (script == QChar::Script_Han || script == QChar::Script_Latin) return script;
  }
  return QChar::Script_Common;
}

int Fixed(qreal pixels) { return qRound(pixels * 64); }

// `layout` on one line as wide as it needs, left to right.
QTextLine LayOutAlone(QTextLayout& layout) {
  QTextOption textOption;
  textOption.setWrapMode(QTextOption::ManualWrap);
  textOption.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(textOption);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) {
    line.setLineWidth(1e6);
    line.setPosition(QPointF(0, 0));
  }
  layout.endLayout();
  return line;
}

struct PlacedGlyph {
  QRawFont font;
  quint32 index;
  QPointF position;
};

// The glyphs of `runs` from left to right.
std::vector<PlacedGlyph> Placed(const QList<QGlyphRun>& runs) {
  std::vector<PlacedGlyph> placed;
  for (const QGlyphRun& run : runs) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
      placed.push_back({run.rawFont(), indexes[i], positions[i]});
  }
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedGlyph& a, const PlacedGlyph& b) {
    return a.position.x() < b.position.x();
  });
  return placed;
}

}  // namespace

size_t GridCellDelegate::KeyHash::operator()(const Key& key) const {
  return qHashMulti(0, key.text, key.width, key.height, key.alignment, key.elideMode,
                    key.direction);
}

GridCellDelegate::GridCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

GridCellDelegate::~GridCellDelegate() = default;

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  if (PaintPlainText(painter, option, index)) return;
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QWidget* widget = option.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  // The style draws a focus frame over the text, so the focused cell is left to it whole.
  if (!OneLineText(item) || (item.state & QStyle::State_HasFocus)) {
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    return;
  }
  // The style draws the cell without its text (background, selection); a cell with neither
  // needs no call at all.
  const QString text = item.text;
  item.text = QString();
  const QStyle::State marked = QStyle::State_Selected | QStyle::State_MouseOver;
  if ((item.state & marked) || item.backgroundBrush.style() != Qt::NoBrush)
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
  if (text.isEmpty()) return;
  item.text = text;

  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect textRect = item.rect.adjusted(margin, 0, -margin, 0);
  QPalette::ColorGroup group =
      (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(item.state & QStyle::State_Active)) group = QPalette::Inactive;
  const QColor color = item.palette.color(
      group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
  if (glyphOf_.empty() || item.font != font_) ForgetFont(item.font);
  if (PaintGlyphs(painter, item, item.text, item.displayAlignment, textRect, color)) return;
  const Shown& shown = ShownFor(item, textRect);
  if (shown.layout == nullptr) return;
  painter->save();
  painter->setClipRect(item.rect);
  painter->setPen(color);
  shown.layout->draw(painter, textRect.topLeft() + shown.offset);
  painter->restore();
}

bool GridCellDelegate::PaintPlainText(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const QStyle::State marked = QStyle::State_Selected | QStyle::State_HasFocus |
                               QStyle::State_MouseOver | QStyle::State_Editing;
  if ((option.state & marked) || (option.features & QStyleOptionViewItem::WrapText) ||
      !option.showDecorationSelected)
    return false;
  // The roles the style's item painting reads: a cell with any but a text and its alignment is
  // left to it.
  std::array<QModelRoleData, 7> roles{
      QModelRoleData(Qt::DisplayRole),    QModelRoleData(Qt::TextAlignmentRole),
      QModelRoleData(Qt::FontRole),       QModelRoleData(Qt::ForegroundRole),
      QModelRoleData(Qt::BackgroundRole), QModelRoleData(Qt::CheckStateRole),
      QModelRoleData(Qt::DecorationRole)};
  index.multiData(roles);
  for (size_t i = 2; i < roles.size(); ++i)
    if (roles[i].data().isValid()) return false;
  const QVariant& display = roles[0].data();
  if (display.metaType() != QMetaType::fromType<QString>()) return display.isNull();
  const QString* text = static_cast<const QString*>(display.constData());
  if (text->isEmpty()) return true;
  for (const QChar c : *text) {
    if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar(0x9C)) return false;
  }
  // As the style's option takes it.
  const QVariant& aligned = roles[1].data();
  const Qt::Alignment alignment = aligned.isValid() && !aligned.isNull()
                                      ? Qt::Alignment(aligned.toInt())
                                      : option.displayAlignment;

  const QWidget* widget = option.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
  QPalette::ColorGroup group =
      (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
    group = QPalette::Inactive;
  if (glyphOf_.empty() || option.font != font_) ForgetFont(option.font);
  return PaintGlyphs(painter, option, *text, alignment, textRect,
                     option.palette.color(group, QPalette::Text));
}

void GridCellDelegate::ForgetFont(const QFont& font) const {
  shown_.clear();
  font_ = font;
  plainFont_ = font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
               font.capitalization() == QFont::MixedCase;
  primary_ = QRawFont::fromFont(font);
  rawFonts_.clear();
  glyphOf_.assign(size_t{2} << 16, 0);
  glyphs_.clear();
  pairs_.clear();
  asciiPairs_.assign(size_t{2} << 14, 0);
}

const GridCellDelegate::Glyph& GridCellDelegate::GlyphOf(char16_t c, bool han) const {
  const bool inHanText = han && !IsHan(c);
  int32_t& slot = glyphOf_[(inHanText ? size_t{1} << 16 : 0) + c];
  if (slot != 0) return glyphs_[static_cast<size_t>(slot - 1)];
  Glyph glyph;
  if (MayDrawAlone(c)) {
    // Laid out after a Chinese character, a character of the common script takes that script.
    QString text;
    if (inHanText) text += QChar(kHanContext);
    const int at = static_cast<int>(text.size());
    text += QChar(c);
    QTextLayout layout(text, font_);
    const QTextLine line = LayOutAlone(layout);
    const std::vector<PlacedGlyph> placed = Placed(layout.glyphRuns(at, 1));
    if (line.isValid() && placed.size() == 1 && placed[0].index != 0 &&
        placed[0].position.y() == line.ascent() && placed[0].position.x() == line.cursorToX(at)) {
      auto known = std::find(rawFonts_.begin(), rawFonts_.end(), placed[0].font);
      if (known == rawFonts_.end()) known = rawFonts_.insert(known, placed[0].font);
      glyph.font = static_cast<int>(known - rawFonts_.begin());
      glyph.index = placed[0].index;
      glyph.advance = Fixed(line.cursorToX(at + 1) - line.cursorToX(at));
      glyph.ascent = Fixed(line.ascent());
      glyph.descent = Fixed(line.descent());
      glyph.han = IsHan(c);
      glyph.latin = IsLatin(c);
      // The rows are those of the glyph's image; across, where a fraction of a pixel puts it
      // may shift or widen it by a pixel.
      glyph.ink = placed[0].font.boundingRect(glyph.index).toAlignedRect().adjusted(-1, 0, 1, 0);
    }
  }
  glyphs_.push_back(glyph);
  slot = static_cast<int32_t>(glyphs_.size());
  return glyphs_.back();
}

bool GridCellDelegate::PairShapesAlone(char16_t a, char16_t b, bool han) const {
  // Pairs of ASCII characters (the digits of numbers) are looked up in a table of their own.
  const bool ascii = a < 0x80 && b < 0x80;
  uint8_t* asciiPair = ascii ? &asciiPairs_[(han ? 0x4000 : 0) + (a << 7) + b] : nullptr;
  if (asciiPair != nullptr && *asciiPair != 0) return *asciiPair == 1;
  const uint64_t key = (uint64_t{han} << 32) | (uint64_t{a} << 16) | b;
  if (!ascii) {
    if (auto found = pairs_.find(key); found != pairs_.end()) return found->second;
    if (pairs_.size() >= kMaxPairs) pairs_.clear();
  }
  const Glyph& first = GlyphOf(a, han);
  const Glyph& second = GlyphOf(b, han);
  QString text;
  if (han && !IsHan(a) && !IsHan(b)) text += QChar(kHanContext);
  const int at = static_cast<int>(text.size());
  text += QChar(a);
  text += QChar(b);
  QTextLayout layout(text, font_);
  const QTextLine line = LayOutAlone(layout);
  const std::vector<PlacedGlyph> placed = Placed(layout.glyphRuns(at, 2));
  const bool alone =
      line.isValid() && placed.size() == 2 && first.font >= 0 && second.font >= 0 &&
      placed[0].font == rawFonts_[static_cast<size_t>(first.font)] &&
      placed[0].index == first.index &&
      placed[1].font == rawFonts_[static_cast<size_t>(second.font)] &&
      placed[1].index == second.index && placed[0].position.y() == placed[1].position.y() &&
      Fixed(placed[1].position.x() - placed[0].position.x()) == first.advance &&
      Fixed(line.cursorToX(at + 2) - line.cursorToX(at)) == first.advance + second.advance;
  if (asciiPair != nullptr) {
    *asciiPair = alone ? 1 : 2;
  } else {
    pairs_.emplace(key, alone);
  }
  return alone;
}

bool GridCellDelegate::PaintGlyphs(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QString& text, Qt::Alignment displayAlignment,
                                   const QRect& textRect, const QColor& color) const {
  if (!plainFont_ || option.direction != Qt::LeftToRight) return false;
  const Qt::Alignment alignment = QStyle::visualAlignment(option.direction, displayAlignment);
  if (alignment & Qt::AlignJustify) return false;
  const auto* chars = reinterpret_cast<const char16_t*>(text.utf16());
  const qsizetype count = text.size();
  bool han = false, latin = false;
  for (qsizetype i = 0; i < count; ++i) {
    const QChar::Script script = QChar::script(chars[i]);
    han = han || script == QChar::Script_Han;
    latin = latin || script == QChar::Script_Latin;
  }
  if (latin && !RunsAsTaken(chars, count)) return false;

  // The text's width and height, in 1/64 pixels, as its layout would have them.
  shownGlyphs_.clear();
  int width = 0, ascent = 0, descent = 0;
  for (qsizetype i = 0; i < count; ++i) {
    const Glyph& glyph = GlyphOf(chars[i], han);
    if (glyph.font < 0) return false;
    if (i > 0 && !ShapedApart(*shownGlyphs_.back(), glyph) &&
        !PairShapesAlone(chars[i - 1], chars[i], han))
      return false;
    shownGlyphs_.push_back(&glyph);
    width += glyph.advance;
    ascent = std::max(ascent, glyph.ascent);
    descent = std::max(descent, glyph.descent);
  }
  const int lineWidth = textRect.width() * 64;
  const QSize bounds(qRound(std::max(lineWidth, width) / 64.0), (ascent + descent + 63) / 64);
  const int top =
      QStyle::alignedRect(Qt::LayoutDirectionAuto, displayAlignment, bounds, textRect).top();
  // A line whose bottom is above the text's bounds is not drawn.
  if (!((ascent + descent) / 64.0 + top > textRect.top())) return true;

  // Elided as QFontMetrics::elidedText does: whole characters while they and the ellipsis (of
  // the cell's own font) fit, then the ellipsis.
  if (width > lineWidth && option.textElideMode != Qt::ElideNone && count > 1) {
    if (option.textElideMode != Qt::ElideRight || !primary_.supportsCharacter(QChar(kEllipsis)))
      return false;
    const Glyph& ellipsis = GlyphOf(kEllipsis, han);
    const Glyph& alone = GlyphOf(kEllipsis, false);
    if (ellipsis.font < 0 || alone.font < 0) return false;
    const int available = lineWidth - alone.advance;
    if (available < 0) return true;
    int current = 0;
    qsizetype kept = 0;
    for (qsizetype next = 0;;) {
      kept = next++;
      current += shownGlyphs_[static_cast<size_t>(kept)]->advance;
      if (next >= count || current >= available) break;
    }
    // The elided text is shaped anew: its characters and the ellipsis must fall into runs of the
    // scripts their glyphs were taken in.
    const QChar::Script lastRun = LastRun(chars, kept);
    if (lastRun == QChar::Script_Latin || (lastRun == QChar::Script_Common && (han || latin)))
      return false;
    if (kept > 0 && !ShapedApart(*shownGlyphs_[static_cast<size_t>(kept - 1)], ellipsis) &&
        !PairShapesAlone(chars[kept - 1], kEllipsis, han))
      return false;
    shownGlyphs_.resize(static_cast<size_t>(kept));
    shownGlyphs_.push_back(&ellipsis);
    width = ascent = 0;
    for (const Glyph* glyph : shownGlyphs_) {
      width += glyph->advance;
      ascent = std::max(ascent, glyph->ascent);
    }
  }

  int x = 0;
  if (alignment & Qt::AlignRight) {
    x = lineWidth - width;
  } else if (alignment & Qt::AlignHCenter) {
    x = (lineWidth - width) / 2;
  }
  const QPointF origin(textRect.left(), top);
  const int baseline = top + qRound(ascent / 64.0);
  runIndexes_.clear();
  runPositions_.clear();
  bool inside = true;
  for (const Glyph* glyph : shownGlyphs_) {
    runIndexes_.push_back(glyph->index);
    runPositions_.emplace_back(x / 64.0, ascent / 64.0);
    const int left = textRect.left() + (x >> 6);
    inside = inside && option.rect.contains(glyph->ink.translated(left, baseline));
    x += glyph->advance;
  }

  // Glyphs that could reach beyond the cell are clipped to it.
  if (!inside) {
    painter->save();
    painter->setClipRect(option.rect);
  }
  const QPen pen = painter->pen();
  painter->setPen(color);
  for (size_t start = 0; start < shownGlyphs_.size();) {
    size_t end = start + 1;
    while (end < shownGlyphs_.size() && shownGlyphs_[end]->font == shownGlyphs_[start]->font) ++end;
    run_.setRawFont(rawFonts_[static_cast<size_t>(shownGlyphs_[start]->font)]);
    run_.setRawData(runIndexes_.data() + start, runPositions_.data() + start,
                    static_cast<int>(end - start));
    painter->drawGlyphRun(origin, run_);
    start = end;
  }
  if (inside) {
    painter->setPen(pen);
  } else {
    painter->restore();
  }
  return true;
}

const GridCellDelegate::Shown& GridCellDelegate::ShownFor(const QStyleOptionViewItem& option,
                                                          const QRect& textRect) const {
  if (shown_.size() >= kMaxShown) shown_.clear();
  Key key{option.text,
          textRect.width(),
          textRect.height(),
          static_cast<int>(option.displayAlignment),
          static_cast<int>(option.textElideMode),
          static_cast<int>(option.direction)};
  auto found = shown_.find(key);
  if (found != shown_.end()) return found->second;

  // As the style does: the text laid out at the width, placed by its alignment, and elided when
  // it is wider.
  QTextOption textOption;
  textOption.setWrapMode(QTextOption::ManualWrap);
  textOption.setTextDirection(option.direction);
  textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
  auto layout = std::make_unique<QTextLayout>(option.text, option.font);
  layout->setTextOption(textOption);
  // Kept shaped, or every draw would shape the text again.
  layout->setCacheEnabled(true);
  const bool centred = option.displayAlignment.testFlag(Qt::AlignVCenter);
  int lastVisible = -1;
  LayOut(*layout, textRect.width(), centred ? textRect.height() : -1, &lastVisible);
  const QRect layoutRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                               layout->boundingRect().size().toSize(), textRect);
  Shown shown;
  shown.offset = QPointF(0, layoutRect.top() - textRect.top());
  const QTextLine line = layout->lineAt(0);
  if (line.height() + layoutRect.top() > textRect.top()) {
    if (line.naturalTextWidth() > textRect.width()) {
      const QString elided =
          QFontMetrics(option.font).elidedText(option.text, option.textElideMode, textRect.width());
      layout = std::make_unique<QTextLayout>(elided, option.font);
      layout->setTextOption(textOption);
      layout->setCacheEnabled(true);
      LayOut(*layout, textRect.width(), -1, nullptr);
    }
    shown.layout = std::move(layout);
  }
  return shown_.emplace(std::move(key), std::move(shown)).first->second;
}

}  // namespace common
