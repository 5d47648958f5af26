#include "tools/gameini/DisplayText.h"

#include <atomic>
#include <cstdint>
#include <vector>

#include "older/data/TextConvert.h"
#include "platform/CharacterMapping.h"
#include "platform/CodePage.h"
#include "platform/MultiByteSearch.h"

namespace gameini {
namespace {

// Until a converter has met this many texts that are not ASCII, it leaves them to the platform's
// conversions: making the tables costs about as much as converting that many texts one by one.
constexpr size_t kTextsBeforeTables = 1024;

// The tables hold a character's shown UTF-8 packed: the bytes in the low three bytes and their
// number in the top byte. kNoGbkForm: GBK lacks the character. kNotAlone: the tables do not cover
// it (its GBK bytes do not read back as one character, or its mapping depends on its neighbours).
constexpr uint32_t kNoGbkForm = 0;
constexpr uint32_t kNotAlone = 0xFFFFFFFF;

uint32_t PackedUtf8(std::string_view utf8) {
  uint32_t packed = static_cast<uint32_t>(utf8.size()) << 24;
  for (size_t i = 0; i < utf8.size(); ++i)
    packed |= static_cast<uint32_t>(static_cast<unsigned char>(utf8[i])) << (8 * i);
  return packed;
}

void AppendPacked(uint32_t packed, std::string& out) {
  const char bytes[3] = {static_cast<char>(packed), static_cast<char>(packed >> 8),
                         static_cast<char>(packed >> 16)};
  out.append(bytes, packed >> 24);
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

size_t PairIndex(unsigned char lead, unsigned char trail) {
  return static_cast<size_t>(lead - 0x81) * 256 + trail;
}

}  // namespace

// What the platform's conversions make of single characters, so that a text converts as its
// characters do one by one.
struct DisplayTables {
  DisplayTables()
      : big5Pairs(PairsOf(platform::CodePage::Big5)), gbkPairs(PairsOf(platform::CodePage::Gbk)) {
    viaGbk.assign(0x10000, kNoGbkForm);
    for (char32_t c = 1; c < 0x10000; ++c) {
      if (!platform::CanEncode(platform::CodePage::Gbk, c)) continue;
      const std::string bytes = platform::Encode(platform::CodePage::Gbk, std::u32string(1, c));
      const std::string utf8 = platform::GbkToUtf8(bytes);
      const bool alone =
          (bytes.size() == 2 ||
           (bytes.size() == 1 && !platform::IsLeadByte(static_cast<unsigned char>(bytes[0])))) &&
          utf8.size() <= 3 && platform::FromUtf8(utf8).size() == 1;
      viaGbk[c] = alone ? PackedUtf8(utf8) : kNotAlone;
    }
  }

  // The character of each lead/trail pair that reads as one character the code page defines;
  // 0 for every other pair.
  static std::vector<char16_t> PairsOf(platform::CodePage page) {
    std::vector<char16_t> pairs(PairIndex(0xFE, 0xFF) + 1, 0);
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const std::u32string decoded = platform::Decode(page, std::string_view(bytes, 2));
        if (decoded.size() == 1 && decoded[0] != 0xFFFD && decoded[0] < 0x10000)
          pairs[PairIndex(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))] =
              static_cast<char16_t>(decoded[0]);
      }
    }
    return pairs;
  }

  std::vector<char16_t> big5Pairs, gbkPairs;
  // Each character's UTF-8 after its trip through GBK bytes (kNoGbkForm: GBK lacks it).
  std::vector<uint32_t> viaGbk;
};

// For the Simplified mapping: the shown UTF-8 of each ASCII byte and Big5 pair whose character
// maps the same in every text, kNotAlone for the others.
struct AloneTables {
  AloneTables(const DisplayTables& tables, const platform::CharacterMapping& mapping)
      : pairs(tables.big5Pairs.size(), kNotAlone) {
    const auto shown = [&](char32_t source) {
      const char32_t mapped = mapping.MapAlone(source);
      if (mapped == 0 || mapped >= 0x10000) return kNotAlone;
      uint32_t packed = tables.viaGbk[mapped];
      if (packed == kNoGbkForm) packed = tables.viaGbk[source];
      return packed == kNoGbkForm ? PackedUtf8("?") : packed;
    };
    for (char32_t c = 0; c < 0x80; ++c) ascii[c] = shown(c);
    for (size_t i = 0; i < pairs.size(); ++i)
      if (tables.big5Pairs[i] != 0) pairs[i] = shown(tables.big5Pairs[i]);
  }

  uint32_t ascii[0x80];
  std::vector<uint32_t> pairs;
};

namespace {

// Set once the tables are made, so that later converters use them from their first text.
std::atomic<const DisplayTables*> madeTables{nullptr};

const DisplayTables& SharedTables() {
  static const DisplayTables tables;
  madeTables.store(&tables, std::memory_order_release);
  return tables;
}

// `bytes` decoded through `pairs` into `text`; false at a byte that is not ASCII nor the lead of a
// pair the table holds.
bool DecodeInto(std::string_view bytes, const std::vector<char16_t>& pairs, std::u32string& text) {
  text.clear();
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      text.push_back(c);
      continue;
    }
    if (!platform::IsLeadByte(c) || i + 1 == bytes.size()) return false;
    const char16_t pair = pairs[PairIndex(c, static_cast<unsigned char>(bytes[++i]))];
    if (pair == 0) return false;
    text.push_back(pair);
  }
  return true;
}

}  // namespace

DisplayConverter::DisplayConverter(bool simplifiedEdition) : simplified_(simplifiedEdition) {}

bool DisplayConverter::Append(std::string_view stored, std::string& out) {
  if (platform::IsAscii(stored)) {
    out += stored;
    return true;
  }
  if (!tables_) {
    if (!madeTables.load(std::memory_order_acquire) && ++textsSeen_ < kTextsBeforeTables)
      return false;
    tables_ = &SharedTables();
    if (!simplified_) {
      mapping_ = platform::ChineseCharacterMapping(true);
      if (mapping_) {
        static const AloneTables alone(SharedTables(), *mapping_);
        alone_ = &alone;
      }
    }
  }
  const DisplayTables& tables = *tables_;
  if (simplified_) {
    if (!DecodeInto(stored, tables.gbkPairs, source_)) return false;
    for (char32_t c : source_) AppendUtf8(c, out);
    return true;
  }
  // Most texts hold only characters that map alike in every text.
  if (alone_) {
    const size_t start = out.size();
    size_t i = 0;
    for (; i < stored.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(stored[i]);
      uint32_t packed = kNotAlone;
      if (c < 0x80) {
        packed = alone_->ascii[c];
      } else if (platform::IsLeadByte(c) && i + 1 < stored.size()) {
        packed = alone_->pairs[PairIndex(c, static_cast<unsigned char>(stored[++i]))];
      }
      if (packed == kNotAlone) break;
      AppendPacked(packed, out);
    }
    if (i == stored.size()) return true;
    out.resize(start);
  }
  // As the Simplified mapping with its fallback: a mapped character GBK lacks gives way to the
  // source character, and where GBK lacks that too to "?".
  if (!mapping_ || !DecodeInto(stored, tables.big5Pairs, source_) ||
      !mapping_->Map(source_, mapped_))
    return false;
  const size_t start = out.size();
  for (size_t i = 0; i < mapped_.size(); ++i) {
    uint32_t packed = tables.viaGbk[mapped_[i]];
    if (packed == kNoGbkForm) packed = tables.viaGbk[source_[i]];
    if (packed == kNoGbkForm) packed = PackedUtf8("?");
    if (packed == kNotAlone) {
      out.resize(start);
      return false;
    }
    AppendPacked(packed, out);
  }
  return true;
}

std::string DisplayedText(const std::string& stored, bool simplifiedEdition) {
  return platform::GbkToUtf8(older::ToDisplayText(stored, simplifiedEdition));
}

}  // namespace gameini
