/*
 * Provides the pictures for toolbar commands and for program windows. A command id is tried
 * against the style's own icons, then the desktop theme, then glyphs painted here pixel by pixel.
 * Window icons are painted once for each of several sizes and collected in one icon.
 */
#include "common/CommandIcons.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace common {
namespace {

// Command ids; the same numbers are used for these commands in the prompt table of
// CommandPrompts.cpp, so the two must stay in step.
constexpr int kOpen = 57601;
constexpr int kSave = 57603;
constexpr int kPrint = 57607;
constexpr int kCopy = 57634;
constexpr int kCut = 57635;
constexpr int kPaste = 57637;
constexpr int kUndo = 57643;
constexpr int kRedo = 57644;
constexpr int kAbout = 57664;

// Glyphs of the toolbar's 16 by 15 buttons for commands the style has no icon for.
QIcon DrawnIcon(int id) {
  QPixmap pixmap(16, 15);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QColor(40, 40, 40));
  switch (id) {
    case kCut:
      painter.drawEllipse(2, 9, 4, 4);
      painter.drawEllipse(9, 9, 4, 4);
      painter.drawLine(5, 9, 11, 1);
      painter.drawLine(10, 9, 4, 1);
      break;
    case kCopy:
      painter.setBrush(Qt::white);
      painter.drawRect(1, 1, 8, 9);
      painter.drawRect(6, 4, 8, 9);
      break;
    case kPaste:
      painter.setBrush(QColor(200, 160, 90));
      painter.drawRect(2, 2, 10, 12);
      painter.setBrush(Qt::white);
      painter.drawRect(6, 6, 8, 8);
      break;
    case kUndo:
    case kRedo: {
      // A curved arrow: undo points left, redo is its mirror image.
      const bool undo = id == kUndo;
      // Mirrors x across the 16-pixel width: for redo 3 becomes 12 and 1 becomes 14, so the arrow
      // head moves from the left end of the arc to the right.
      const auto x = [undo](int value) { return undo ? value : 15 - value; };
      painter.setRenderHint(QPainter::Antialiasing, true);
      // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
      // this is the upper half of the ellipse. It serves both directions unmirrored.
      painter.drawArc(QRect(3, 4, 10, 9), 0, 180 * 16);
      painter.drawLine(x(3), 8, x(1), 5);
      painter.drawLine(x(3), 8, x(6), 6);
      break;
    }
    case kPrint:
      painter.setBrush(Qt::white);
      painter.drawRect(4, 1, 8, 5);
      painter.setBrush(QColor(160, 160, 160));
      painter.drawRect(1, 6, 14, 6);
      break;
    default:
      return {};
  }
  // Painting ends before the pixmap is handed to the icon.
  painter.end();
  return QIcon(pixmap);
}

// Names an icon for the same six ids that DrawnIcon can paint. An id added here without a glyph
// there would have no picture on a theme that lacks it.
QString ThemeName(int id) {
  switch (id) {
    case kCut:
      return QStringLiteral("edit-cut");
    case kCopy:
      return QStringLiteral("edit-copy");
    case kPaste:
      return QStringLiteral("edit-paste");
    case kPrint:
      return QStringLiteral("document-print");
    case kUndo:
      return QStringLiteral("edit-undo");
    case kRedo:
      return QStringLiteral("edit-redo");
    default:
      return {};
  }
}

}  // namespace

QIcon StandardCommandIcon(int id) {
  QStyle* style = QApplication::style();
  switch (id) {
    case kOpen:
      return style->standardIcon(QStyle::SP_DialogOpenButton);
    case kSave:
      return style->standardIcon(QStyle::SP_DialogSaveButton);
    case kAbout:
      return style->standardIcon(QStyle::SP_MessageBoxInformation);
    default:
      break;
  }
  const QString themed = ThemeName(id);
  // The theme is asked first because fromTheme gives a null icon for a name it doesn't know, which
  // would hide the drawn fallback.
  if (!themed.isEmpty() && QIcon::hasThemeIcon(themed)) return QIcon::fromTheme(themed);
  return DrawnIcon(id);
}

QIcon LetterIcon(const QColor& background, const QString& letter) {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    // Proportions are set for a 32-pixel icon and scaled: at 64 pixels the margin is 2, the radius
    // 12 and the letter 40 pixels high; at 16 they are 0.5, 3 and 10.
    const qreal margin = size / 32.0;
    const qreal radius = size * 6 / 32.0;
    painter.drawRoundedRect(QRectF(margin, margin, size - 2 * margin, size - 2 * margin), radius,
                            radius);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // Multiplying before dividing keeps the integer result exact: 24 * 20 / 32 is 15, while 20 /
    // 32 alone would be 0.
    font.setPixelSize(size * 20 / 32);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, letter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace common
