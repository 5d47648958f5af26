#pragma once

#include <string>

namespace gameini {

// A character a conversion between the editions could not carry over, and where it is.
struct ScriptLoss {
  std::string file;
  std::string place;  // "record R, column C" or "text id N"
  char32_t source = 0;
  char32_t mapped = 0;
  bool question = false;  // "?" took its place; otherwise the source character stayed
};

// "FILE: place: 丟 (U+4E1F) maps to X (U+...), which GBK lacks: kept as it was" and the like.
std::string DescribeLoss(const ScriptLoss& loss, bool toSimplified);

}  // namespace gameini
