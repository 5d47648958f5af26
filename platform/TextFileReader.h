#pragma once

#include <string>
#include <string_view>

namespace platform {

// Reads a text file line by line. A line ends at LF; a CR right before the LF is dropped, so
// both line ends read alike. Lines have no length limit. The file is read in pieces of up to
// 1 MiB into one reused buffer, so reading a large file costs no memory of its size.
class TextFileReader {
 public:
  TextFileReader() = default;
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;
  ~TextFileReader() { Close(); }

  // False when the path cannot be opened for reading: missing, a folder, no permission.
  // Throws FileError when the file opens but reading its first piece fails.
  bool Open(const std::string& path);

  // The next line; false at the end of the file. A view stays valid until the next ReadLine,
  // Close or Open. Throws FileError when reading fails.
  bool ReadLine(std::string_view& line);
  bool ReadLine(std::string& line);

  void Close();
  // The file's size when it was opened (0 for a pipe).
  size_t Size() const { return size_; }
  // The whole file, line ends included; call it right after Open, before any ReadLine.
  const std::string& Contents();

 private:
  void Refill();

  std::string path_;
  std::string buffer_;
  int fd_ = -1;
  size_t size_ = 0;
  size_t begin_ = 0;    // start of the next line in the buffer
  size_t end_ = 0;      // end of the bytes read so far
  size_t scanned_ = 0;  // bytes from begin_ already known to hold no LF
  bool atEnd_ = false;
};

}  // namespace platform
