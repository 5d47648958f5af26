#pragma once

#include <QFont>
#include <QStyledItemDelegate>
#include <memory>
#include <unordered_map>

class QTextLayout;

namespace common {

// Paints a grid cell as the style's own item painting does, pixel for pixel, but lays out each
// text once: the laid-out (and, where it does not fit, elided) text of every cell text seen at a
// given width is kept, so repainting or scrolling back over cells only draws glyphs. Cells the
// cache does not cover (icons, check boxes, wrapped or multi-line text) are painted by the style.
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

  const Shown& ShownFor(const QStyleOptionViewItem& option, const QRect& textRect) const;

  static constexpr size_t kMaxShown = 8192;
  mutable std::unordered_map<Key, Shown, KeyHash> shown_;
  mutable QFont font_;
};

}  // namespace common
