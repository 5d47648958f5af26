/*
 * Writes files through AtomicFile, from a text held whole in memory or streamed in pieces; a
 * TextFileWriter streams while file_ is set.
 */
#include "platform/SafeFileWriter.h"

#include <algorithm>

#include "platform/AtomicFile.h"

namespace platform {

void WriteFileAtomically(const std::string& path, std::string_view content, Links links) {
  AtomicFile file(path, links);
  file.Append(content);
  file.Commit();
}

TextFileWriter::TextFileWriter() = default;

TextFileWriter::TextFileWriter(const std::string& path)
    : file_(std::make_unique<AtomicFile>(path)) {}

TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::Reserve(size_t bytes) {
  // When streaming, the quarter above kPiece leaves room for the write that crosses the limit and
  // sets off Flush.
  content_.reserve(file_ ? std::min(bytes, kPiece + kPiece / 4) : bytes);
}

void TextFileWriter::Flush() {
  file_->Append(content_);
  content_.clear();
}

void TextFileWriter::Commit(const std::string& path, Links links) const {
  WriteFileAtomically(path, content_, links);
}

void TextFileWriter::Commit() {
  // Collecting in memory, or already committed: nothing to put in place.
  if (!file_) return;
  Flush();
  file_->Commit();
  file_.reset();
}

}  // namespace platform
