/*
 * Words one lost character as a message: its place, the character, its mapping if that differs,
 * and what was stored.
 */
#include "tools/gameini/ScriptLoss.h"

#include <cstdio>

#include "platform/CodePage.h"

namespace gameini {
namespace {

std::string Character(char32_t c) {
  char code[16];
  // Pads to at least four digits: 0x41 gives U+0041, 0x20000 gives U+20000.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  if (c == 0xFFFD) return code;
  return platform::ToUtf8(std::u32string(1, c)) + " (" + code + ")";
}

}  // namespace

std::string DescribeLoss(const ScriptLoss& loss, bool toSimplified) {
  const char* target = toSimplified ? "GBK" : "Big5";
  std::string text = loss.file + ": " + loss.place + ": ";
  // The replacement character identifies no original character, so the message ends here without
  // naming one.
  if (loss.source == 0xFFFD)
    return text + "bytes that are no character of the source code page became \"?\"";
  text += Character(loss.source);
  if (loss.mapped != 0 && loss.mapped != loss.source)
    text += " maps to " + Character(loss.mapped) + ", which";
  text += std::string(" has no ") + target + " form: ";
  return text + (loss.question ? "stored as \"?\"" : "kept as it was");
}

}  // namespace gameini
