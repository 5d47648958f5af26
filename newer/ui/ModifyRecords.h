#pragma once

#include <cstdint>
#include <vector>

#include "newer/ui/ViewColumn.h"

class QWidget;

namespace newer {
class SIniData;
struct SAppState;
}  // namespace newer

namespace pelkini {

// The 修改 command: shows the first of `rows` in dialog 131 and stores every field the user
// changed into every one of `rows`. True when a stored value differs from what the row held.
bool ModifyRecords(QWidget* parent, const newer::SAppState& app, newer::SIniData& data,
                   const std::vector<SViewColumn>& columns, const std::vector<int32_t>& rows);

}  // namespace pelkini
