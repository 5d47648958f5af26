#pragma once

#include <string>
#include <string_view>

namespace platform {

// Replaces the file at `path` with `content`: the bytes go to a temporary file created in the
// target's folder, are flushed to disk, and the temporary file is renamed over the target. A
// symbolic link is followed; an existing target keeps its mode (a read-only one becomes
// writable for its owner), and its owner where the process may set it. On any failure the
// temporary file is removed, the target stays as it was, and FileError is thrown.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Collects a text file in memory with CR LF line ends, then writes it atomically.
class TextFileWriter {
 public:
  void Write(std::string_view text) { content_.append(text); }
  void EndLine() { content_.append("\r\n", 2); }
  void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }
  void Reserve(size_t bytes) { content_.reserve(bytes); }
  const std::string& Content() const { return content_; }
  void Commit(const std::string& path) const { WriteFileAtomically(path, content_); }

 private:
  std::string content_;
};

}  // namespace platform
