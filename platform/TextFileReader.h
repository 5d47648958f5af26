#pragma once

#include <string>
#include <string_view>

namespace platform {

// Reads a text file line by line. A line ends at LF; a CR right before the LF is dropped, so
// both line ends read alike. Lines have no length limit. The whole file is read into one buffer
// at Open, so ReadLine only scans memory.
class TextFileReader {
 public:
  // False when the path cannot be opened for reading: missing, a folder, no permission.
  // Throws FileError when the file opens but reading it fails.
  bool Open(const std::string& path);

  // The next line; false at the end of the file. A view stays valid until Close or Open.
  bool ReadLine(std::string_view& line);
  bool ReadLine(std::string& line);

  void Close();
  size_t Size() const { return buffer_.size(); }
  // The file's bytes as read, line ends included.
  const std::string& Contents() const { return buffer_; }

 private:
  std::string buffer_;
  size_t position_ = 0;
};

}  // namespace platform
