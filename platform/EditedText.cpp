/*
 * Turns an edited display text back into stored bytes while changing as little as possible.
 * StoreEditedText converts the old stored text to its display form and compares it with the new
 * one character by character, from both ends. What lies between the equal ends is converted and
 * set between the original bytes of those ends. Typed characters that came out as "?" are reported
 * as lost.
 */
#include "platform/EditedText.h"

#include <algorithm>

#include "platform/ChineseScript.h"

namespace platform {

namespace {

std::string ToDisplay(std::string_view text, CodePage stored) {
  return stored == CodePage::Big5 ? TraditionalBig5ToSimplifiedGbk(text)
                                  : SimplifiedGbkToTraditionalBig5(text);
}

std::string ToStored(std::string_view text, CodePage stored) {
  return stored == CodePage::Big5 ? SimplifiedGbkToTraditionalBig5(text)
                                  : TraditionalBig5ToSimplifiedGbk(text);
}

using Characters = std::vector<std::string_view>;

void Append(std::string& out, Characters::const_iterator first, Characters::const_iterator last) {
  for (; first != last; ++first) out.append(*first);
}

void AddLost(std::vector<std::string>& lost, std::string_view typed) {
  if (std::find(lost.begin(), lost.end(), typed) == lost.end()) lost.emplace_back(typed);
}

}  // namespace

// The views point into `bytes`, which must outlive them. For example, 41 B0 A1 42 gives three
// characters of 1, 2 and 1 bytes. Splitting first matters because a second byte can have the value
// of an ASCII letter.
std::vector<std::string_view> SplitCharacters(std::string_view bytes) {
  std::vector<std::string_view> characters;
  characters.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const size_t length = byte >= 0x81 && byte <= 0xFE && i + 1 < bytes.size() ? 2 : 1;
    characters.push_back(bytes.substr(i, length));
    i += length;
  }
  return characters;
}

StoredEdit StoreEditedText(std::string_view storedBefore, std::string_view displayAfter,
                           CodePage stored) {
  const std::string displayBefore = ToDisplay(storedBefore, stored);
  // An unchanged text returns its exact bytes, with no conversion to alter them.
  if (displayAfter == displayBefore) return {std::string(storedBefore), {}};
  const Characters before = SplitCharacters(displayBefore);
  const Characters after = SplitCharacters(displayAfter);
  const size_t common = std::min(before.size(), after.size());
  size_t prefix = 0;
  while (prefix < common && before[prefix] == after[prefix]) ++prefix;
  size_t suffix = 0;
  // The limit keeps the suffix from overlapping the prefix. From "aa" to "aaa" the prefix takes 2
  // of the 2 common characters and the suffix none, leaving one typed "a".
  while (suffix < common - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  const Characters typed(after.begin() + static_cast<std::ptrdiff_t>(prefix),
                         after.end() - static_cast<std::ptrdiff_t>(suffix));

  // The whole new text is converted so that the typed part is read in its phrases; if that
  // conversion does not keep the character count, the typed part is converted alone.
  const std::string whole = ToStored(displayAfter, stored);
  const Characters converted = SplitCharacters(whole);
  std::string middle;
  Characters typedStored;
  // Equal counts let positions in `after` serve for `converted` too, so prefix and suffix cut out
  // the typed part.
  if (converted.size() == after.size()) {
    typedStored.assign(converted.begin() + static_cast<std::ptrdiff_t>(prefix),
                       converted.end() - static_cast<std::ptrdiff_t>(suffix));
    Append(middle, typedStored.begin(), typedStored.end());
  } else {
    std::string typedText;
    Append(typedText, typed.begin(), typed.end());
    middle = ToStored(typedText, stored);
    // These views point into `middle`, which must not change from here on.
    typedStored = SplitCharacters(middle);
  }

  StoredEdit edit;
  const Characters original = SplitCharacters(storedBefore);
  if (original.size() == before.size()) {
    Append(edit.stored, original.begin(), original.begin() + static_cast<std::ptrdiff_t>(prefix));
    edit.stored += middle;
    Append(edit.stored, original.end() - static_cast<std::ptrdiff_t>(suffix), original.end());
  } else {
    // Without one stored character per shown one the kept parts cannot be told apart.
    edit.stored = whole;
  }

  // With equal counts each typed character is matched to its stored one by position; otherwise
  // each is converted on its own to see whether it becomes "?".
  const bool aligned = typedStored.size() == typed.size();
  for (size_t i = 0; i < typed.size(); ++i) {
    // A "?" that was typed is stored as itself, so it is no loss.
    if (typed[i] == "?") continue;
    if (aligned ? typedStored[i] == "?" : ToStored(typed[i], stored) == "?")
      AddLost(edit.lost, typed[i]);
  }
  return edit;
}

}  // namespace platform
