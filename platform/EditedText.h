#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"

namespace platform {

// A display-form edit as the bytes to store, and what could not be stored as typed.
struct StoredEdit {
  std::string stored;
  // Each typed character (display bytes) that the stored code page cannot hold and that was
  // stored as "?", once, in the order typed.
  std::vector<std::string> lost;
};

// Stores `displayAfter`, the edited display form of `storedBefore`. The stored text is in code
// page `stored` (Big5 is shown as Simplified GBK, GBK as Traditional Big5). Converting to display
// form and back is not the identity, so only what the edit inserted or replaced is converted: the
// characters before and after it keep their original bytes.
StoredEdit StoreEditedText(std::string_view storedBefore, std::string_view displayAfter,
                           CodePage stored);

// The double-byte characters of GBK or Big5 text: a byte from 0x81 to 0xFE takes the next byte
// with it (a lead byte at the end stands alone).
std::vector<std::string_view> SplitCharacters(std::string_view bytes);

}  // namespace platform
