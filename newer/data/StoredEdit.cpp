/*
 * Hands the text before and after an edit to the platform layer with Big5 fixed.
 */
#include "newer/data/StoredEdit.h"

namespace newer {

platform::StoredEdit ToStoredEdit(const std::string& storedBefore,
                                  const std::string& displayAfter) {
  return platform::StoreEditedText(storedBefore, displayAfter, platform::CodePage::Big5);
}

}  // namespace newer
