/*
 * Cuts a text at line ends, sizes a thread count to the amount of work, and runs indexed work
 * concurrently, holding failures until every thread has joined.
 */
#include "platform/Parallel.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

namespace platform {

void RunAtOnce(size_t count, const std::function<void(size_t)>& work) {
  std::vector<std::exception_ptr> failures(count);
  const auto run = [&](size_t index) {
    try {
      work(index);
    } catch (...) {
      // An exception escaping a thread would terminate the process, so each index parks its own in
      // a slot no other index writes.
      failures[index] = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  // Growing the vector later could throw while started threads are still unjoined, which also
  // terminates.
  helpers.reserve(count);
  for (size_t index = 1; index < count; ++index) {
    try {
      helpers.emplace_back(run, index);
    } catch (const std::system_error&) {
      run(index);  // no thread to be had: the work still gets done, only later
    }
  }
  if (count > 0) run(0);
  for (std::thread& helper : helpers) helper.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

size_t ThreadsFor(size_t units, size_t unitsPerThread, size_t most) {
  // At 100 units per thread, 199 units give one thread and 250 give two, cores and `most`
  // permitting.
  if (unitsPerThread == 0 || units < 2 * unitsPerThread) return 1;
  const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
  return std::clamp<size_t>(units / unitsPerThread, 1, std::min(cores, std::max<size_t>(most, 1)));
}

std::vector<std::string_view> SplitAtLines(std::string_view text, size_t count) {
  std::vector<std::string_view> pieces;
  count = std::max<size_t>(count, 1);
  size_t start = 0;
  for (size_t piece = 1; piece < count && start < text.size(); ++piece) {
    // A long line can carry `start` past this aim; searching from `start` then keeps pieces
    // consecutive, though fewer.
    const size_t aim = std::max(start, text.size() / count * piece);
    const size_t newline = text.find('\n', aim);
    if (newline == std::string_view::npos) break;
    pieces.push_back(text.substr(start, newline + 1 - start));
    start = newline + 1;
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace platform
