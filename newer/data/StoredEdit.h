#pragma once

#include <string>

#include "platform/EditedText.h"

namespace newer {

// An edit of the Simplified display form of the Big5 text `storedBefore`, as the bytes to store:
// only what the edit inserted or replaced is converted to Big5, every other character keeps its
// stored bytes. `lost` names the typed characters Big5 cannot hold, which are stored as "?".
platform::StoredEdit ToStoredEdit(const std::string& storedBefore, const std::string& displayAfter);

}  // namespace newer
