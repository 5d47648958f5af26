/*
 * Converts text between the bytes of two code pages, code points and UTF-8. TablesOf builds the
 * tables of both pages through ICU on first use; from then on Decode, Encode and CanEncode only
 * read them. Decode and Encode meet FromUtf8 and ToUtf8 at UTF-32, and the GBK helpers at the end
 * chain one of each. Malformed input does not stop a conversion: it turns into U+FFFD, which
 * Encode writes as "?".
 */
#include "platform/CodePage.h"

#include <unicode/ucnv.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/MultiByteSearch.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// In the pair table: ICU does not take the second byte into the character (0x7F in both code
// pages), so the lead byte alone is invalid and the second byte reads on its own.
constexpr char16_t kLeadAlone = 0xFFFF;

// Both directions of one code page as flat tables, built once from ICU's Microsoft tables, so
// that converting a cell is a table walk instead of a converter call.
class CodePageTables {
 public:
  // pairs_ has a row of 256 for each of the 126 lead bytes 0x81 to 0xFE, and encode_ a slot for
  // each code point below 0x10000. In both, 0 means that the code page has no such entry.
  explicit CodePageTables(const char* icuName)
      : single_{}, pairs_(126 * 256, 0), encode_(65536, 0) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(icuName, &status);
    // A throw leaves the static in TablesOf unbuilt, so the next call tries again.
    if (U_FAILURE(status))
      throw std::runtime_error(std::string("ICU converter missing: ") + icuName);
    // ICU's default callbacks put in a substitute and report success; with these, a failed
    // conversion shows in the status.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (unsigned c = 0; c < 0x80; ++c) {
      single_[c] = c;
      // encode_[0] becomes 0, the same as the mark for a missing character, which is why Encode
      // and CanEncode test for NUL themselves.
      encode_[c] = static_cast<uint16_t>(c);
    }
    for (unsigned c = 0x80; c < 0x100; ++c) {
      single_[c] = kReplacement;
      if (!IsLeadByte(static_cast<unsigned char>(c))) {
        const char byte[1] = {static_cast<char>(c)};
        single_[c] = DecodeOne(converter, byte, 1);
      }
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        // Lead 0xB0 with trail 0xA1 goes to (0xB0 - 0x81) * 256 + 0xA1 = 12193; Pair must use the
        // same formula.
        pairs_[(lead - 0x81) * 256 + trail] = DecodePair(converter, pair);
      }
    }
    // Each decoded character encodes back to the bytes ICU prefers for it.
    std::vector<char32_t> seen;
    for (unsigned c = 0x80; c < 0x100; ++c) seen.push_back(single_[c]);
    for (char16_t u : pairs_)
      if (u != kLeadAlone) seen.push_back(u);
    for (char32_t c : seen) {
      // Characters already encoded, ASCII among them, are skipped, so one reached from several
      // byte pairs is looked up once. A character that no bytes decode to keeps 0 and counts as
      // missing, even if ICU could encode it.
      if (c == 0 || c == kReplacement || c > 0xFFFF || encode_[c] != 0) continue;
      encode_[c] = EncodeOne(converter, static_cast<char16_t>(c));
    }
    ucnv_close(converter);
  }

  char32_t Single(unsigned char c) const { return single_[c]; }
  // kLeadAlone when the second byte is no part of the character.
  char32_t Pair(unsigned char lead, unsigned char trail) const {
    // The index is not checked, so `lead` must lie in 0x81 to 0xFE.
    const char16_t u = pairs_[(lead - 0x81) * 256 + trail];
    return u ? u : kReplacement;
  }
  // 0 when the code page lacks the character; otherwise one byte or a lead/trail pair.
  uint16_t Bytes(char32_t c) const { return c < 0x10000 ? encode_[c] : 0; }

 private:
  static char32_t DecodeOne(UConverter* converter, const char* bytes, int length) {
    UErrorCode status = U_ZERO_ERROR;
    UChar out[4];
    ucnv_reset(converter);
    const int32_t n = ucnv_toUChars(converter, out, 4, bytes, length, &status);
    // Exactly one UTF-16 unit is accepted: a character beyond U+FFFF would take two and counts as
    // undefined, as do the substitutes U+FFFD and 0x1A.
    if (U_FAILURE(status) || n != 1 || out[0] == kReplacement || out[0] == 0x1A) return 0;
    return out[0];
  }
  // As DecodeOne, but kLeadAlone when ICU finds the pair malformed rather than unassigned.
  static char16_t DecodePair(UConverter* converter, const char* pair) {
    UErrorCode status = U_ZERO_ERROR;
    UChar out[4];
    ucnv_reset(converter);
    const int32_t n = ucnv_toUChars(converter, out, 4, pair, 2, &status);
    // This must come before the general test: the status is a failure too, and returning 0 would
    // make Decode swallow the second byte.
    if (status == U_ILLEGAL_CHAR_FOUND) return kLeadAlone;
    if (U_FAILURE(status) || n != 1 || out[0] == kReplacement || out[0] == 0x1A) return 0;
    return out[0];
  }
  static uint16_t EncodeOne(UConverter* converter, char16_t c) {
    UErrorCode status = U_ZERO_ERROR;
    char out[4];
    ucnv_reset(converter);
    const UChar in[1] = {c};
    const int32_t n = ucnv_fromUChars(converter, out, 4, in, 1, &status);
    if (U_FAILURE(status) || n < 1 || n > 2) return 0;
    if (n == 1) return static_cast<unsigned char>(out[0]);
    // The lead byte goes on top, 0xB0 0xA1 giving 0xB0A1, so Encode can tell a pair from a single
    // byte by its being 0x100 or more.
    return static_cast<uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                 static_cast<unsigned char>(out[1]));
  }

  std::array<char32_t, 256> single_;
  std::vector<char16_t> pairs_;
  std::vector<uint16_t> encode_;
};

const CodePageTables& TablesOf(CodePage page) {
  static const CodePageTables gbk("windows-936");
  static const CodePageTables big5("windows-950");
  return page == CodePage::Gbk ? gbk : big5;
}

}  // namespace

bool IsAscii(std::string_view bytes) {
  // Read as unsigned, because where plain char is signed no byte would ever compare as 0x80 or
  // more.
  for (unsigned char c : bytes)
    if (c >= 0x80) return false;
  return true;
}

std::u32string Decode(CodePage page, std::string_view bytes) {
  const CodePageTables& tables = TablesOf(page);
  std::u32string text;
  // A byte yields at most one character, so this is enough for the whole text.
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (!IsLeadByte(c)) {
      text.push_back(tables.Single(c));
      ++i;
      continue;
    }
    // This is the trail range the constructor fills. With any other second byte only the lead is
    // used up, so 0xB0 0x31 gives U+FFFD and then "1".
    if (i + 1 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) >= 0x40 &&
        static_cast<unsigned char>(bytes[i + 1]) != 0xFF) {
      const char32_t pair = tables.Pair(c, static_cast<unsigned char>(bytes[i + 1]));
      if (pair == kLeadAlone) {
        text.push_back(kReplacement);
        ++i;
        continue;
      }
      // An undefined pair arrives here as a single U+FFFD and still uses up both bytes.
      text.push_back(pair);
      i += 2;
    } else {
      text.push_back(kReplacement);  // a lead byte without a second byte
      ++i;
    }
  }
  return text;
}

std::string Encode(CodePage page, std::u32string_view text) {
  const CodePageTables& tables = TablesOf(page);
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char32_t c : text) {
    // NUL is kept as a zero byte; without its own case it would come out as "?".
    const uint16_t code = c == 0 ? 0 : tables.Bytes(c);
    if (c == 0) {
      bytes.push_back('\0');
    } else if (code == 0) {
      bytes.push_back('?');
    } else if (code < 0x100) {
      bytes.push_back(static_cast<char>(code));
    } else {
      bytes.push_back(static_cast<char>(code >> 8));
      bytes.push_back(static_cast<char>(code & 0xFF));
    }
  }
  return bytes;
}

bool CanEncode(CodePage page, char32_t c) { return c == 0 || TablesOf(page).Bytes(c) != 0; }

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (char32_t c : text) {
    // Surrogates and values above 0x10FFFF have no valid UTF-8 form, and replacing them first
    // keeps the last branch within four bytes.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // U+4E2D becomes 0xE4 0xB8 0xAD: the top 4 bits, then 6, then 6.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::u32string FromUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The high bits of the first byte tell how many bytes follow; -1 marks a stray continuation
    // byte or a value that cannot start a sequence.
    const int extra = c < 0x80         ? 0
                      : (c >> 5) == 6  ? 1
                      : (c >> 4) == 14 ? 2
                      : (c >> 3) == 30 ? 3
                                       : -1;
    // The sequence's last byte must lie inside the text. One cut off at the end gives a U+FFFD for
    // each byte left, so a final 0xE4 0xB8 gives two.
    if (extra < 0 || i + extra >= utf8.size() + (extra == 0)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask keeps the first byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes.
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(kReplacement);
      // Only the first byte is dropped, so what broke the sequence is read afresh: 0xE4 0x41 gives
      // U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(code);
    i += extra + 1;
  }
  return out;
}

std::string GbkToUtf8(std::string_view gbk) {
  // ASCII is the same in both encodings, so it returns without building the tables.
  if (IsAscii(gbk)) return std::string(gbk);
  return ToUtf8(Decode(CodePage::Gbk, gbk));
}

std::string Utf8ToGbk(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  // Characters GBK lacks and bytes that are not UTF-8 both end as "?", so such text does not
  // survive the way back through GbkToUtf8.
  return Encode(CodePage::Gbk, FromUtf8(utf8));
}

}  // namespace platform
