#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace newer {

// Remembers the display form of texts already converted: a list repaints the same names again
// and again, and converting one costs microseconds. Bounded, so a scroll through a huge table
// cannot grow it without limit.
class DisplayTextCache {
 public:
  const std::string* Find(std::string_view stored) const;
  const std::string& Insert(std::string_view stored, std::string display);

 private:
  static constexpr size_t kMaxEntries = 1 << 16;

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> entries_;
};

}  // namespace newer
