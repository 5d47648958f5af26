#pragma once

#include <string>
#include <string_view>

namespace anchors {

// Writes `bytes` to `path` with one write per 1 MiB, then fsync and close: the least a save
// that survives a power cut has to do.
void WriteInMebibytePieces(const std::string& path, std::string_view bytes);

}  // namespace anchors
