#pragma once

#include <string>
#include <string_view>

namespace platform {

// The two code pages of the game's editions: 936 (GBK, Simplified) and 950 (Big5, Traditional).
enum class CodePage { Gbk, Big5 };

// Bytes of the code page as Unicode code points. A byte pair the code page does not define, or a
// lead byte without its second byte, becomes U+FFFD.
std::u32string Decode(CodePage page, std::string_view bytes);

// Code points as bytes of the code page; "?" for every character the code page lacks.
std::string Encode(CodePage page, std::u32string_view text);

// Whether the code page has a form for the character.
bool CanEncode(CodePage page, char32_t c);

// True when every byte is below 0x80: such text reads the same in both code pages and UTF-8.
bool IsAscii(std::string_view bytes);

std::string ToUtf8(std::u32string_view text);
std::u32string FromUtf8(std::string_view utf8);

// GBK bytes as UTF-8 (for file names and the GUI's strings) and back.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

}  // namespace platform
