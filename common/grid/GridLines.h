#pragma once

class QRegion;
class QStyleOptionViewItem;
class QTableView;

namespace common {

// A table view draws its solid grid with a one-pixel pen, which the raster engine strokes a
// pixel at a time: a good part of painting a screen of a large grid. A view that sets its grid
// style to Qt::NoPen (its cells keep the pixel the grid takes) and calls this after its own
// painting gets the same lines, pixel for pixel, from rectangle fills. `option` is the view's
// item option (initViewItemOption), which the style takes the grid's colour from. Does nothing
// for a view whose grid is hidden or drawn by another pen style.
void PaintGridLines(QTableView& view, const QRegion& region, const QStyleOptionViewItem& option);

}  // namespace common
