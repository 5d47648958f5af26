#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"

namespace platform {

// Replaces the file at `path` with `content`: the bytes go to a temporary file created in the
// target's folder, are flushed to disk, and the temporary file is renamed over the target. A
// symbolic link is followed; an existing target keeps its mode (a read-only one becomes
// writable for its owner), and its owner where the process may set it. On any failure the
// temporary file is removed, the target stays as it was, and FileError is thrown. With
// Links::kRefuse a symbolic link at `path` is refused instead of followed.
void WriteFileAtomically(const std::string& path, std::string_view content,
                         Links links = Links::kFollow);

// Builds a text file with CR LF line ends and writes it as WriteFileAtomically does.
class TextFileWriter {
 public:
  // Collects the whole text in memory; Commit(path) writes it.
  TextFileWriter();
  // Streams to `path`: the text goes to the temporary file in pieces of about 1 MiB as it grows,
  // so a large file is never held whole in memory, and Commit() puts it in place. Throws
  // FileError when the temporary file cannot be created; a writer destroyed without Commit
  // leaves the target untouched.
  explicit TextFileWriter(const std::string& path);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void Write(std::string_view text) {
    content_.append(text);
    if (file_ && content_.size() >= kPiece) Flush();
  }
  void EndLine() { Write(std::string_view("\r\n", 2)); }
  void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }
  // Room for `bytes` more bytes at the end of the text, for the caller to fill before the next
  // call: many short pieces are then made in one pass instead of appended one by one.
  char* Extend(size_t bytes) {
    if (file_ && content_.size() >= kPiece) Flush();
    const size_t at = content_.size();
    content_.resize(at + bytes);
    return content_.data() + at;
  }
  void Reserve(size_t bytes);
  // The text not yet written: all of it for a writer that collects in memory.
  const std::string& Content() const { return content_; }
  // Trades the text not yet written for `other`, so that a buffer can serve many writers.
  void SwapContent(std::string& other) { content_.swap(other); }
  void Commit(const std::string& path, Links links = Links::kFollow) const;
  void Commit();

 private:
  static constexpr size_t kPiece = size_t{1} << 20;
  void Flush();

  std::string content_;
  std::unique_ptr<AtomicFile> file_;
};

}  // namespace platform
