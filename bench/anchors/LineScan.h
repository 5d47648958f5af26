#pragma once

#include <cstddef>
#include <string>

namespace anchors {

// The lines of a file, counted by reading it in 1 MiB pieces and finding each line feed with
// memchr: the least that any reader of the file has to do.
size_t CountLinesByReadAndMemchr(const std::string& path);

}  // namespace anchors
