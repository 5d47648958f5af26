#pragma once

#include <QString>
#include <string_view>

namespace common {

// What a grid cell shows of its text. Laying out a huge text at every paint would freeze the
// window, so a cell shows the start of a long text and an ellipsis; editors get the whole text.
QString ShownCellText(std::string_view gbk);
QString ShownCellText(const QString& text);

}  // namespace common
