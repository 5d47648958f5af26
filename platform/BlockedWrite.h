#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/SafeFileWriter.h"

namespace platform {

// Makes the bytes of parts [begin, end) of a text into `block`, from those parts alone.
using BlockFormatter = std::function<void(size_t begin, size_t end, TextFileWriter& block)>;

struct BlockOptions {
  size_t blockBytes = size_t{1} << 20;  // about how much text one block holds
  size_t workers = 2;                   // threads formatting blocks; 0 formats on the caller
};

// Writes a text of `parts` parts (records, entries) into `path` as a streaming TextFileWriter
// does (AtomicFile: temporary file, fsync, rename). The parts are cut into blocks of about
// `options.blockBytes`, judged by `estimatedBytes` for the whole text; the blocks are formatted
// by `format` on worker threads while the calling thread writes those before them in order, so
// formatting and the system's copying run side by side and the bytes are those of formatting
// all parts in one go. A text estimated below two blocks is formatted on the calling thread.
// `format` is called at least once, with (0, 0) when there are no parts. Throws FileError (the
// target then stays as it was), or what `format` threw.
void WriteTextInBlocks(const std::string& path, size_t parts, uint64_t estimatedBytes,
                       const BlockFormatter& format, const BlockOptions& options = {});

}  // namespace platform
