#pragma once

#include <string>

#include "platform/EditedText.h"

namespace older {

// Stored form (the edition's file bytes) to display form (GBK Simplified). In the Simplified
// edition the files already hold the display form and the text passes unchanged; otherwise the
// Big5 Traditional text becomes GBK Simplified, "?" standing for what GBK lacks.
std::string ToDisplayText(const std::string& text, bool simplifiedEdition);
// The same without remembering the result, for a caller that keeps the texts it converted.
std::string ToDisplayTextUnkept(const std::string& text, bool simplifiedEdition);

// Display form back to stored form: GBK Simplified becomes Big5 Traditional, "?" standing for
// what Big5 lacks, unless the edition is the Simplified one.
std::string ToStoredText(const std::string& text, bool simplifiedEdition);

// An edit of the display form of `storedBefore` as the bytes to store: only what the edit
// inserted or replaced is converted, every other character keeps its stored bytes. `lost` names
// the typed characters Big5 cannot hold, which are stored as "?".
platform::StoredEdit ToStoredEdit(const std::string& storedBefore, const std::string& displayAfter,
                                  bool simplifiedEdition);

}  // namespace older
