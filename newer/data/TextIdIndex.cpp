#include "newer/data/TextIdIndex.h"

#include <algorithm>
#include <limits>

#include "platform/Decimal.h"
#include "platform/MultiByteSearch.h"
#include "platform/Parallel.h"
#include "platform/WholeFile.h"

namespace newer {

namespace {

constexpr size_t kBytesPerThread = size_t{1} << 20;
constexpr size_t kMostThreads = 4;

// The id of the usual entry line starting at `at`, "key = id,text" with a key of single-byte
// characters and a short decimal id, read in one pass as FindDelimiter and AtoI read it, and
// where its text starts; null for every other line, left to them. `end` is the end of the lines.
const char* ReadUsualId(const char* at, const char* end, int32_t& id) {
  const char* const begin = at;
  at = platform::FindPlainKeyEnd(at, end, false);
  if (at == nullptr || at == begin) return nullptr;
  ++at;
  while (at != end && *at == ' ') ++at;
  bool negative = false;
  if (at != end && (*at == '-' || *at == '+')) negative = *at++ == '-';
  int32_t magnitude = 0;
  int digits = 0;
  for (; at != end && *at >= '0' && *at <= '9'; ++at) {
    if (++digits > 9) return nullptr;
    magnitude = magnitude * 10 + (*at - '0');
  }
  if (at == end || *at != ',') return nullptr;
  id = negative ? -magnitude : magnitude;
  return at + 1;
}

// Tells entry lines apart and reads their ids as the text-line parser does: an entry is a line
// with "=" after its first byte that is neither a header nor a comment, and its id stands
// between that "=" and the next ",".
TextIdIndex::Piece IndexLines(std::string_view piece, const char* base) {
  TextIdIndex::Piece index;
  index.ids.reserve(piece.size() / 24);
  index.starts.reserve(piece.size() / 24);
  const char* at = piece.data();
  const char* const end = at + piece.size();
  while (at != end) {
    const char* const start = at;
    int32_t id = 0;
    if (*at != '[' && *at != ';') {
      if (const char* text = ReadUsualId(at, end, id)) {
        // Only the text is left to cross, and a line break is never part of a character.
        const char* const newline = platform::FindByte(text, end, '\n');
        at = newline == end ? end : newline + 1;
        index.ids.push_back(id);
        index.starts.push_back(static_cast<uint32_t>(start - base));
        continue;
      }
    }
    std::string_view rest(at, static_cast<size_t>(end - at));
    std::string_view line;
    platform::NextLine(rest, line);
    at = rest.data();
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      index.opensSection = true;
      return index;
    }
    const size_t equals = platform::FindDelimiter(line, '=');
    if (equals == std::string_view::npos || equals == 0) continue;
    const size_t comma = platform::FindDelimiter(line, ',', equals + 1);
    index.ids.push_back(comma == std::string_view::npos
                            ? 0
                            : platform::AtoI(line.substr(equals + 1, comma - equals - 1)));
    index.starts.push_back(static_cast<uint32_t>(line.data() - base));
  }
  return index;
}

}  // namespace

bool TextIdIndex::Build(std::string_view lines) {
  Clear();
  if (lines.size() > std::numeric_limits<uint32_t>::max()) return false;
  std::vector<Piece> pieces = platform::ReadPiecesAtOnce(
      lines, kBytesPerThread, kMostThreads,
      [&lines](std::string_view piece) { return IndexLines(piece, lines.data()); });
  size_t count = 0;
  for (Piece& piece : pieces) {
    if (piece.opensSection) return false;
    piece.first = count;
    count += piece.ids.size();
  }
  // Positions beyond the last entry read the last piece.
  pieces.erase(std::remove_if(pieces.begin() + (pieces.empty() ? 0 : 1), pieces.end(),
                              [](const Piece& piece) { return piece.ids.empty(); }),
               pieces.end());
  pieces_ = std::move(pieces);
  count_ = count;
  lines_ = lines;
  return true;
}

void TextIdIndex::Clear() {
  lines_ = {};
  pieces_ = {};
  count_ = 0;
}

std::string_view TextIdIndex::LineAt(size_t position) const {
  const Piece& piece = PieceOf(position);
  std::string_view rest = lines_.substr(piece.starts[position - piece.first]);
  std::string_view line;
  platform::NextLine(rest, line);
  return line;
}

}  // namespace newer
