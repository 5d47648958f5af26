#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "newer/data/SObjects.h"
#include "newer/data/SText.h"

namespace newer {

// One section of a file: its name and its entries in file order.
struct SItem {
  std::string name;
  SObjects<SText> entries;

  // The value of the first entry with exactly `key`, searched cyclically from position `start`;
  // empty when no entry has that key.
  std::string FindValue(const std::string& key, int32_t start);
  // Replaces the value of the entry FindValue would read; false when no entry has the key.
  bool SetValue(const std::string& key, const std::string& value, int32_t start);

  // The entry FindValue reads, or null.
  const SText* FindEntry(const std::string& key, int32_t start) const;
  SText* FindEntry(const std::string& key, int32_t start) {
    return const_cast<SText*>(std::as_const(*this).FindEntry(key, start));
  }
};

}  // namespace newer
