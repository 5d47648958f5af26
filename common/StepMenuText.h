#pragma once

#include <QString>

namespace common {

// An undo or redo command's menu text naming the step it would take back or do again: the step
// goes before the access key, so "撤消(&U)\tCtrl+Z" with "修改 3 行" reads "撤消 修改 3
// 行(&U)\tCtrl+Z". No step leaves the text as it is.
QString WithStepName(const QString& menuText, const QString& step);

}  // namespace common
