/*
 * Generates game-like data files, text tables and column descriptions from a shape and a seed. The
 * writers send their pieces through Output, which collects them in memory, writes them in large
 * chunks and counts the bytes. Random supplies the values, and a fresh generator per file makes
 * the content depend on the shape alone. A writer must end with Close, which writes the rest of
 * the buffer and reports a late failure. ColumnKey and IsTextColumn fix the column layout, so the
 * data files and the column description agree.
 */
#include "bench/generator/SyntheticGame.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace synthetic {

namespace {

// splitmix64: the same numbers on every platform and library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    // The state moves on by a fixed step, while the mixing below works on the copy z and leaves
    // the state alone.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to bound - 1; bound must not be 0.
  uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(Next() % bound); }

 private:
  uint64_t state_;
};

// Writes through a large buffer and counts the bytes.
class Output {
 public:
  Output(const std::string& path, const char* mode)
      : path_(path), file_(std::fopen(path.c_str(), mode)) {
    if (!file_) Fail();
    // Put flushes after appending, so the buffer can pass kChunk by the last piece; the extra 4096
    // bytes spare a reallocation for short pieces.
    buffer_.reserve(kChunk + 4096);
  }
  // Reached with an open file when an exception cuts the writing short; what is still buffered is
  // then dropped.
  ~Output() {
    if (file_) std::fclose(file_);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Put(const std::string& text) { Put(text.data(), text.size()); }
  void Put(const char* text) { Put(text, std::strlen(text)); }
  void Put(const char* text, size_t size) {
    buffer_.append(text, size);
    if (buffer_.size() >= kChunk) Flush();
  }
  void Number(int64_t value) {
    // The longest int64_t takes 20 characters with its sign, plus the terminator.
    char digits[24];
    const int length = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
    Put(digits, static_cast<size_t>(length));
  }
  void EndLine() { Put("\r\n", 2); }

  uint64_t Close() {
    Flush();
    const bool failed = std::fclose(file_) != 0;
    // Cleared before Fail can throw, or the destructor would close the same file twice.
    file_ = nullptr;
    if (failed) Fail();
    return written_;
  }

 private:
  static constexpr size_t kChunk = 1 << 20;
  void Flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) Fail();
    written_ += buffer_.size();
    buffer_.clear();
  }
  [[noreturn]] void Fail() const {
    throw std::runtime_error("Cannot write " + path_ + ": " + std::strerror(errno));
  }

  std::string path_;
  std::FILE* file_;
  std::string buffer_;
  uint64_t written_ = 0;
};

// One common Chinese character of the code page.
void PutCharacter(Output& out, Encoding encoding, Random& random) {
  char pair[2];
  if (encoding == Encoding::Big5) {
    pair[0] = static_cast<char>(0xA4 + random.Below(0xC5 - 0xA4 + 1));
    const uint32_t trail = random.Below(63 + 94);
    // Big5 second bytes lie in two ranges: 0 to 62 map to 0x40 to 0x7E, and 63 to 156 to 0xA1 to
    // 0xFE. So 62 gives 0x7E and 63 gives 0xA1.
    pair[1] = static_cast<char>(trail < 63 ? 0x40 + trail : 0xA1 + (trail - 63));
  } else {
    pair[0] = static_cast<char>(0xB0 + random.Below(0xD6 - 0xB0 + 1));
    pair[1] = static_cast<char>(0xA1 + random.Below(94));
  }
  out.Put(pair, 2);
}

void PutText(Output& out, Encoding encoding, Random& random, uint32_t minimum, uint32_t spread) {
  // The length runs from minimum to minimum + spread - 1: 6 and 7 give 6 to 12 characters.
  const uint32_t characters = minimum + random.Below(spread);
  for (uint32_t i = 0; i < characters; ++i) PutCharacter(out, encoding, random);
}

void PutValue(Output& out, const DataShape& shape, int32_t record, int32_t column, Random& random) {
  if (column == 0) {
    out.Number(record);
  } else if (column == 1) {
    PutText(out, shape.encoding, random, 2, 3);
  } else if (IsTextColumn(column)) {
    PutText(out, shape.encoding, random, 6, 7);
  } else {
    // About one number in eight is drawn from below 100000, the others from below 1000. About one
    // in twenty is lowered by 50, so a drawn 20 becomes -30.
    const uint32_t magnitude = random.Below(8) == 0 ? 100000 : 1000;
    out.Number(static_cast<int64_t>(random.Below(magnitude)) - (random.Below(20) == 0 ? 50 : 0));
  }
}

void PutComment(Output& out, Encoding encoding, Random& random) {
  if (random.Below(2) == 0) {
    out.Put("note ");
    out.Number(random.Below(100));
  } else {
    PutText(out, encoding, random, 2, 3);
  }
}

// Both editions share this writer and differ only in beforeComment, the bytes between value and
// comment.
uint64_t WriteDataFile(const std::string& path, const DataShape& shape, const char* beforeComment) {
  Output out(path, "wb");
  Random random(shape.seed);
  for (int32_t record = 0; record < shape.records; ++record) {
    out.Put("[");
    // Records 0, 50, 100 and so on are headed "Head". The number that follows keeps neighbouring
    // section names distinct, which the inih callback needs to tell records apart.
    out.Put(record % 50 == 0 ? std::string("Head") : std::string("Rec"));
    out.Number(record);
    out.Put("]");
    out.EndLine();
    for (int32_t column = 0; column < shape.columns; ++column) {
      out.Put(ColumnKey(column));
      out.Put(" = ");
      PutValue(out, shape, record, column, random);
      if (column % 4 == 3) {
        out.Put(beforeComment);
        PutComment(out, shape.encoding, random);
      }
      out.EndLine();
    }
    out.EndLine();
  }
  return out.Close();
}

}  // namespace

std::string ColumnKey(int32_t column) {
  if (column == 0) return "ID";
  if (column == 1) return "Name";
  return (IsTextColumn(column) ? "Text" : "Attr") + std::to_string(column);
}

// With 40 columns these are 1, 5, 13, 21, 29 and 37.
bool IsTextColumn(int32_t column) { return column == 1 || (column >= 5 && column % 8 == 5); }

uint64_t WriteOlderDataFile(const std::string& path, const DataShape& shape) {
  return WriteDataFile(path, shape, " ;");
}

uint64_t WriteNewerDataFile(const std::string& path, const DataShape& shape) {
  return WriteDataFile(path, shape, "\t;");
}

void WriteOlderColumnDescription(const std::string& settingsPath, const std::string& dataFileName,
                                 const DataShape& shape) {
  // Opened for appending, so sections already in the settings file stay.
  Output out(settingsPath, "ab");
  out.Put("[");
  out.Put(dataFileName);
  out.Put("]");
  out.EndLine();
  out.Put("type=Rec");
  out.EndLine();
  out.Put("Count=");
  out.Number(shape.columns);
  out.EndLine();
  std::string strings;
  for (int32_t column = 0; column < shape.columns; ++column) {
    out.Number(column + 1);
    out.Put("=");
    out.Put(ColumnKey(column));
    out.EndLine();
    if (!IsTextColumn(column)) continue;
    if (!strings.empty()) strings.push_back(',');
    // Captions and this list count from 1 while columns count from 0: 40 columns give
    // "2,6,14,22,30,38".
    strings += std::to_string(column + 1);
  }
  out.Put("String=");
  out.Put(strings);
  out.EndLine();
  out.Close();
}

uint64_t WriteTextTable(const std::string& path, const TextShape& shape) {
  Output out(path, "wb");
  Random random(shape.seed);
  out.Put("[STRING]");
  out.EndLine();
  for (int32_t i = 0; i < shape.entries; ++i) {
    out.Put("String = ");
    // Widened to 64 bits first, so a high firstId plus i cannot overflow.
    out.Number(int64_t{shape.firstId} + i);
    out.Put(",");
    if (i % 8 == 7) {
      PutText(out, shape.encoding, random, 8, 8);
      // Writes a backslash and an "n", not a line feed, so the entry stays on one line.
      out.Put("\\n");
      PutText(out, shape.encoding, random, 4, 8);
    } else {
      PutText(out, shape.encoding, random, 2, 3);
    }
    out.EndLine();
  }
  return out.Close();
}

}  // namespace synthetic
