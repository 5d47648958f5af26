#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QStyledItemDelegate>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

class QTextLayout;

namespace common {

// Paints a grid cell as the style's own item painting does, pixel for pixel, without laying its
// text out. Most cell texts (Chinese characters, digits and the like, left to right) are drawn
// from glyphs taken once per character: such a text shapes as its characters do one by one, which
// is checked once for every pair of neighbours that could shape otherwise. Other one-line texts
// are laid out once and kept, and cells the style's painting alone covers (icons, check boxes,
// wrapped or multi-line text) are painted by the style.
class GridCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit GridCellDelegate(QObject* parent = nullptr);
  ~GridCellDelegate() override;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  struct Key {
    QString text;
    int width;
    int height;
    int alignment;
    int elideMode;
    int direction;
    bool operator==(const Key& other) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Shown {
    std::unique_ptr<QTextLayout> layout;
    // Where the layout is drawn, from the top left of the text's bounds.
    QPointF offset;
  };
  // One character drawn alone: its glyph, in 1/64 pixels where not said otherwise.
  struct Glyph {
    int font = -1;  // index into rawFonts_; -1: the character is never drawn from its glyph
    quint32 index = 0;
    int advance = 0;
    int ascent = 0;
    int descent = 0;
    bool han = false;
    bool latin = false;
    QRect ink;  // in pixels from the pen position, with a pixel to spare left and right
  };

  // Paints a cell that holds nothing but a one-line text (and its alignment) and is not marked,
  // without making the style's option of it; false when the cell needs that.
  bool PaintPlainText(QPainter* painter, const QStyleOptionViewItem& option,
                      const QModelIndex& index) const;
  // Paints the text from per-character glyphs; false when the text needs laying out.
  bool PaintGlyphs(QPainter* painter, const QStyleOptionViewItem& option, const QString& text,
                   Qt::Alignment displayAlignment, const QRect& textRect,
                   const QColor& color) const;
  // The glyph of `c` in a text holding Chinese characters (`han`) or not: the script of a
  // character of the common script (digits, punctuation) is that of its text, and so may be
  // its font.
  const Glyph& GlyphOf(char16_t c, bool han) const;
  // Neighbours no shaping joins: two Chinese characters, or one next to a Latin letter (runs of
  // two scripts are shaped apart).
  static bool ShapedApart(const Glyph& a, const Glyph& b) {
    return (a.han && (b.han || b.latin)) || (a.latin && b.han);
  }
  // Whether `a` followed by `b` shapes as the two do alone.
  bool PairShapesAlone(char16_t a, char16_t b, bool han) const;
  void ForgetFont(const QFont& font) const;

  const Shown& ShownFor(const QStyleOptionViewItem& option, const QRect& textRect) const;

  static constexpr size_t kMaxShown = 8192;
  mutable std::unordered_map<Key, Shown, KeyHash> shown_;
  mutable QFont font_;

  mutable bool plainFont_ = false;
  mutable QRawFont primary_;
  mutable std::vector<QRawFont> rawFonts_;
  // Index + 1 into glyphs_ per UTF-16 unit, and again for texts holding Chinese characters; 0:
  // not looked at yet.
  mutable std::vector<int32_t> glyphOf_;
  mutable std::deque<Glyph> glyphs_;
  mutable std::unordered_map<uint64_t, bool> pairs_;
  // 0: not looked at, 1: shapes alone, 2: does not; by text kind, first and second character.
  mutable std::vector<uint8_t> asciiPairs_;
  mutable std::vector<const Glyph*> shownGlyphs_;
  mutable std::vector<quint32> runIndexes_;
  mutable std::vector<QPointF> runPositions_;
  mutable QGlyphRun run_;
};

}  // namespace common
