#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

// Runs work(0) ... work(count - 1) at once: work(0) on the calling thread, every other on a
// thread of its own, or on the calling thread when no thread can be started. Returns when all
// have ended, rethrowing the failure of the lowest index that failed.
void RunAtOnce(size_t count, const std::function<void(size_t)>& work);

// How many threads a job of `units` is worth: one below `unitsPerThread`, else one per core
// and never more than `most`.
size_t ThreadsFor(size_t units, size_t unitsPerThread, size_t most);

// `text` cut into at most `count` consecutive pieces of about equal size. Every piece but the
// last ends right after a LF, so the lines NextLine finds in the pieces one after another are
// the lines it finds in the whole. No piece is empty; an empty text gives none.
std::vector<std::string_view> SplitAtLines(std::string_view text, size_t count);

// `text` read in line-aligned pieces at once, as many as ThreadsFor(text.size(), bytesPerThread,
// mostThreads) gives: read(piece) for each, its results in the text's order. Each piece's result
// is made apart from the others' and moved into place at the end, so that threads never write
// next to each other.
template <class Read>
auto ReadPiecesAtOnce(std::string_view text, size_t bytesPerThread, size_t mostThreads,
                      Read&& read) {
  const std::vector<std::string_view> pieces =
      SplitAtLines(text, ThreadsFor(text.size(), bytesPerThread, mostThreads));
  std::vector<decltype(read(text))> results(pieces.size());
  RunAtOnce(pieces.size(), [&](size_t piece) { results[piece] = read(pieces[piece]); });
  return results;
}

}  // namespace platform
