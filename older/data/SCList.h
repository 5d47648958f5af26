#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace older {

// A scratch list of strings, growable at both ends.
class SCList {
 public:
  int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }
  const std::string& GetAt(int32_t index) const { return items_.at(static_cast<size_t>(index)); }
  void AddHead(std::string text) { items_.push_front(std::move(text)); }
  void AddTail(std::string text) { items_.push_back(std::move(text)); }
  void RemoveAll() { items_.clear(); }

 private:
  std::deque<std::string> items_;
};

}  // namespace older
