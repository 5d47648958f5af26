#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Big5 Traditional bytes as GBK Simplified bytes: decoded from code page 950, mapped to Simplified
// phrase by phrase, encoded in code page 936. A mapped character GBK lacks falls back to the
// source character, and only where GBK lacks that too becomes "?".
std::string TraditionalBig5ToSimplifiedGbk(std::string_view big5);

// GBK Simplified bytes as Big5 Traditional bytes, with the same fallback against code page 950.
std::string SimplifiedGbkToTraditionalBig5(std::string_view gbk);

// The same conversions for many texts at once, in place; the results equal the one-by-one ones.
void TraditionalBig5ToSimplifiedGbk(std::vector<std::string*>& texts);
void SimplifiedGbkToTraditionalBig5(std::vector<std::string*>& texts);

}  // namespace platform
