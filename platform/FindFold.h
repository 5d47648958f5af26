#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Find matches what the user sees whichever script either side is in: both the query and each
// text are folded one UTF-16 unit at a time to a form in which a Traditional character and its
// Simplified form are equal, and so are ASCII letters of either case. Folding keeps the length, so
// a position in the folded text is the same position in the text.

// The folded form of one UTF-16 unit: the Simplified form of a Chinese character (as the
// Traditional -> Simplified mapping gives it for the character alone), a lowercase ASCII letter;
// every other unit, surrogates included, as it is. The table behind it is made once, on first use.
char16_t FoldForFind(char16_t c);

std::u16string FoldForFind(std::u16string_view text);

// Where `foldedQuery` (folded by FoldForFind) first occurs in `text` folded, starting at `from`;
// npos when it does not. An empty query matches at `from` when `from` is within the text.
size_t FindFolded(std::u16string_view text, std::u16string_view foldedQuery, size_t from = 0);

}  // namespace platform
