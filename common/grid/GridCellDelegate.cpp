#include "common/grid/GridCellDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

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

}  // namespace

size_t GridCellDelegate::KeyHash::operator()(const Key& key) const {
  return qHashMulti(0, key.text, key.width, key.height, key.alignment, key.elideMode,
                    key.direction);
}

GridCellDelegate::GridCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

GridCellDelegate::~GridCellDelegate() = default;

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QWidget* widget = option.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  if (!OneLineText(item)) {
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    return;
  }
  // The style draws the cell without its text (background, selection, focus frame); a cell
  // with none of them needs no call at all.
  const QString text = item.text;
  item.text = QString();
  const QStyle::State marked =
      QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver;
  if ((item.state & marked) || item.backgroundBrush.style() != Qt::NoBrush)
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
  if (text.isEmpty()) return;
  item.text = text;

  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect textRect = item.rect.adjusted(margin, 0, -margin, 0);
  const Shown& shown = ShownFor(item, textRect);
  if (shown.layout == nullptr) return;
  QPalette::ColorGroup group =
      (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(item.state & QStyle::State_Active)) group = QPalette::Inactive;
  painter->save();
  painter->setClipRect(item.rect);
  painter->setPen(item.palette.color(
      group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
  shown.layout->draw(painter, textRect.topLeft() + shown.offset);
  painter->restore();
}

const GridCellDelegate::Shown& GridCellDelegate::ShownFor(const QStyleOptionViewItem& option,
                                                          const QRect& textRect) const {
  if (option.font != font_ || shown_.size() >= kMaxShown) {
    shown_.clear();
    font_ = option.font;
  }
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
      LayOut(*layout, textRect.width(), -1, nullptr);
    }
    shown.layout = std::move(layout);
  }
  return shown_.emplace(std::move(key), std::move(shown)).first->second;
}

}  // namespace common
