#pragma once

#include <QString>
#include <cstddef>
#include <vector>

#include "newer/ui/ViewColumn.h"

namespace newer {
struct SConversionReport;
}

namespace pelkini {

// How many lost characters the message after a whole-document conversion describes.
inline constexpr size_t kShownLosses = 10;

// What the user is told after a whole-document conversion that could not carry every character
// over: how many, and the first few with their places (record and column caption, or entry id).
// Empty when nothing was lost.
QString ConversionLossMessage(const newer::SConversionReport& report,
                              const std::vector<SViewColumn>& columns, bool textTable,
                              bool toSimplified);

}  // namespace pelkini
