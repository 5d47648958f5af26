/*
 * Splits a text's parts into blocks, has worker threads format them in whatever order they finish,
 * and appends the results to an AtomicFile in block order from the calling thread. Workers and
 * writer meet in a ring of finished blocks guarded by one mutex and one condition variable. Small
 * texts, or a machine that gives no thread, are formatted on the caller instead. The file is
 * committed only after the last block, so an exception on the way leaves the target untouched.
 */
#include "platform/BlockedWrite.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Blocks a worker may format ahead of the writer: enough to keep both busy, few enough that a
// large text never stands in memory at once.
constexpr size_t kBlocksAheadPerWorker = 4;

class BlockPipeline {
 public:
  BlockPipeline(size_t parts, size_t perBlock, size_t blocks, size_t ahead,
                const BlockFormatter& format)
      : parts_(parts),
        perBlock_(perBlock),
        blocks_(blocks),
        ahead_(ahead),
        format_(format),
        done_(ahead),
        ready_(ahead, 0) {}

  // Matters when Append throws out of WriteAll: the workers are still running then, and destroying
  // a joinable std::thread would end the process.
  ~BlockPipeline() {
    Stop();
    for (std::thread& worker : workers_) worker.join();
  }

  // Starts up to `count` workers; how many started.
  size_t Start(size_t count) {
    for (size_t i = 0; i < count; ++i) {
      try {
        workers_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // Fewer workers are enough, since each claims the next block from a shared counter.
        break;
      }
    }
    return workers_.size();
  }

  // Writes every block into `file` in order; rethrows a worker's failure.
  void WriteAll(AtomicFile& file) {
    for (size_t index = 0; index < blocks_; ++index) {
      std::string bytes;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return ready_[index % ahead_] || stop_; });
        // A finished block is still written after a stop; the loop ends only at one that will not
        // come.
        if (!ready_[index % ahead_]) break;
        bytes = std::move(done_[index % ahead_]);
        ready_[index % ahead_] = 0;
      }
      file.Append(bytes);
      bytes.clear();
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        spare_.push_back(std::move(bytes));
        // Frees the slot for block index + ahead_, so it moves only once this block has left the
        // ring.
        written_ = index + 1;
      }
      changed_.notify_all();
    }
    Stop();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void Stop() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
  }

  void Work() {
    for (;;) {
      size_t index = 0;
      std::string buffer;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // With ahead_ 8 and written_ 3, blocks up to 10 may be claimed; block 11 would land in
        // slot 3, which block 3 still needs.
        changed_.wait(lock, [&] { return stop_ || next_ >= blocks_ || next_ < written_ + ahead_; });
        if (stop_ || next_ >= blocks_) return;
        index = next_++;
        if (!spare_.empty()) {
          buffer = std::move(spare_.back());
          spare_.pop_back();
        }
      }
      try {
        TextFileWriter block;
        block.SwapContent(buffer);
        const size_t begin = std::min(parts_, index * perBlock_);
        const size_t end = std::min(parts_, begin + perBlock_);
        format_(begin, end, block);
        block.SwapContent(buffer);
      } catch (...) {
        {
          const std::lock_guard<std::mutex> lock(mutex_);
          // Only the first failure is kept, for WriteAll to rethrow once the workers are joined.
          if (!failure_) failure_ = std::current_exception();
          stop_ = true;
        }
        changed_.notify_all();
        return;
      }
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        done_[index % ahead_] = std::move(buffer);
        ready_[index % ahead_] = 1;
      }
      changed_.notify_all();
    }
  }

  const size_t parts_, perBlock_, blocks_, ahead_;
  // Held by reference, so the caller's formatter must outlive the pipeline.
  const BlockFormatter& format_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> done_;  // block i waits in slot i % ahead_ until it is written
  std::vector<char> ready_;
  std::vector<std::string> spare_;  // buffers written out, for the next blocks
  size_t next_ = 0;                 // the next block to format
  size_t written_ = 0;              // blocks written
  bool stop_ = false;
  std::exception_ptr failure_;
  std::vector<std::thread> workers_;
};

}  // namespace

void WriteTextInBlocks(const std::string& path, size_t parts, uint64_t estimatedBytes,
                       const BlockFormatter& format, const BlockOptions& options) {
  const uint64_t blockBytes = std::max<uint64_t>(options.blockBytes, 1);
  if (options.workers == 0 || parts < 2 || estimatedBytes < 2 * blockBytes) {
    TextFileWriter writer(path);
    format(0, parts, writer);
    writer.Commit();
    return;
  }
  // Past the test above, the estimate is at least two blocks, so the divisor is never zero. For
  // 1001 parts, 8 MiB estimated and 1 MiB blocks, the share is 0.125, giving 125 parts per block
  // and 9 blocks, the last holding one part.
  const auto share = static_cast<double>(blockBytes) / static_cast<double>(estimatedBytes);
  const size_t perBlock =
      std::max<size_t>(1, static_cast<size_t>(static_cast<double>(parts) * share));
  const size_t blocks = (parts + perBlock - 1) / perBlock;
  AtomicFile file(path);
  BlockPipeline pipeline(parts, perBlock, blocks, options.workers * kBlocksAheadPerWorker, format);
  if (pipeline.Start(options.workers) == 0) {
    // No thread could be started: the blocks are formatted here, one after another.
    for (size_t begin = 0; begin < parts; begin += perBlock) {
      TextFileWriter block;
      format(begin, std::min(parts, begin + perBlock), block);
      file.Append(block.Content());
    }
  } else {
    pipeline.WriteAll(file);
  }
  file.Commit();
}

}  // namespace platform
