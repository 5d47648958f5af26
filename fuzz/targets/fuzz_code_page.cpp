// Code page conversions, atoi-style numbers and the multi-byte-aware delimiter search, on any
// bytes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/CodePage.h"
#include "platform/Decimal.h"
#include "platform/MultiByteSearch.h"

namespace {

using fuzzsupport::Require;
using platform::CodePage;

// After the first decode, the checks start from the decoded text and not from the bytes, so input
// that is malformed in the page need not come back byte for byte.
void CheckCodePage(CodePage page, std::string_view bytes) {
  const std::u32string text = platform::Decode(page, bytes);
  Require(text.size() <= bytes.size(), "decoding never makes more characters than bytes");
  if (platform::IsAscii(bytes)) {
    Require(text == std::u32string(bytes.begin(), bytes.end()), "ASCII decodes to itself");
  }
  const std::string encoded = platform::Encode(page, text);
  Require(encoded.size() <= 2 * text.size(), "a character encodes to at most two bytes");
  // U+FFFD is the replacement character. Text that holds it is left out, because its encoded form
  // need not decode to the same character again.
  if (text.find(U'\uFFFD') == std::u32string::npos) {
    Require(platform::Decode(page, encoded) == text, "encoded text decodes to the same characters");
  }
  Require(platform::FromUtf8(platform::ToUtf8(text)) == text, "UTF-8 round trip");
  // One character at a time for the first few only: the whole-text round trip covers the rest.
  for (size_t i = 0; i < text.size() && i < 8; ++i) {
    const char32_t c = text[i];
    if (platform::CanEncode(page, c)) {
      Require(platform::Decode(page, platform::Encode(page, std::u32string(1, c))) ==
                  std::u32string(1, c),
              "an encodable character round-trips");
    }
  }
}

// atoi as the C run-time defines it, saturated to 32 bits.
int32_t ReferenceAtoI(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  bool negative = false;
  // One sign at most is taken, and the index steps past it in the same expression. In "+-5" the
  // '-' then stands where a digit is expected, so the value stays 0.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int64_t value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    // The cap at 2^32 keeps a long run of digits from overflowing 64 bits, yet lies beyond both
    // 32-bit limits, so the clamp below still saturates. "99999999999" stops at 4294967296 and
    // gives 2147483647, or -2147483648 after a '-'.
    value = std::min<int64_t>(value * 10 + (s[i] - '0'), int64_t{1} << 32);
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Walks from the start, because a byte seen alone does not tell whether it is the second half of a
// character. With a lead byte at 0 and at = 1, the index goes from 0 to 2 and the answer is false.
// The position must not exceed the text's size, or the walk reads past its end.
bool IsBoundary(std::string_view s, size_t at) {
  size_t i = 0;
  while (i < at) i += platform::IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
  return i == at;
}

void CheckSearch(std::string_view s, char delimiter) {
  size_t expected = std::string_view::npos;
  for (size_t i = 0; i < s.size();
       i += platform::IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1) {
    // Only bytes that start a character are compared. A GBK character may have 0x5D, the code of
    // ']', as its second byte, and that one must not count as a delimiter. A lead byte at the very
    // end moves the index to size + 1, which also ends the loop.
    if (s[i] == delimiter) {
      expected = i;
      break;
    }
  }
  const size_t found = platform::FindDelimiter(s, delimiter);
  Require(found == expected, "the delimiter search finds the first delimiter on a boundary");
  if (found != std::string_view::npos) {
    Require(IsBoundary(s, found), "a found delimiter lies on a character boundary");
    Require(platform::FindDelimiter(s, delimiter, found) == found, "searching from a hit finds it");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzsupport::AsText(data, size);
  CheckCodePage(CodePage::Gbk, bytes);
  CheckCodePage(CodePage::Big5, bytes);

  const std::string utf8 = platform::GbkToUtf8(bytes);
  // The expected value is the code page round trip and not the input itself, since malformed bytes
  // may already change in the first decode.
  Require(platform::Utf8ToGbk(utf8) ==
              platform::Encode(CodePage::Gbk, platform::Decode(CodePage::Gbk, bytes)),
          "GBK to UTF-8 and back equals the code page round trip");
  // Here the raw input is taken as UTF-8, valid or not. The result is not compared with anything;
  // the call only has to return.
  platform::Utf8ToGbk(bytes);

  const int32_t number = platform::AtoI(bytes);
  Require(number == ReferenceAtoI(bytes), "AtoI follows atoi with saturation");
  Require(platform::AtoI(platform::FormatInt(number)) == number, "a formatted number reads back");

  for (char delimiter : {']', '=', ';', ',', '\t'}) CheckSearch(bytes, delimiter);
  return 0;
}
