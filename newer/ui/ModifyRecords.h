#pragma once

#include <cstdint>
#include <vector>

#include "newer/ui/DocumentTableModel.h"
#include "newer/ui/ViewColumn.h"

class QWidget;

namespace newer {
class SIniData;
struct SAppState;
}  // namespace newer

namespace pelkini {

// The 修改 command: shows the first of `rows` in dialog 131 and gives the bytes to store for
// every field the user changed in every one of `rows`; none when the user cancels.
std::vector<SCellStore> ModifyRecords(QWidget* parent, const newer::SAppState& app,
                                      newer::SIniData& data,
                                      const std::vector<SViewColumn>& columns,
                                      const std::vector<int32_t>& rows);

}  // namespace pelkini
