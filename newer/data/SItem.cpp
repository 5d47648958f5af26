/*
 * Finds and changes a section's entries by key, searching from a given position and wrapping
 * around, so the start decides which of several equal keys is met first.
 */
#include "newer/data/SItem.h"

namespace newer {

const SText* SItem::FindEntry(const std::string& key, int32_t start) const {
  const auto& items = entries.Items();
  const int64_t count = static_cast<int64_t>(items.size());
  // With five entries, start 3 tries 3, 4, 0, 1, 2; an empty list never reaches the remainder by
  // zero.
  for (int64_t i = 0; i < count; ++i) {
    // The remainder takes the sign of the dividend; a negative position reads the first entry.
    const int64_t position = (int64_t{start} + i) % count;
    const SText* entry = items[position < 0 ? 0 : static_cast<size_t>(position)];
    if (entry->key == key) return entry;
  }
  return nullptr;
}

std::string SItem::FindValue(const std::string& key, int32_t start) {
  const SText* entry = FindEntry(key, start);
  return entry ? entry->value : std::string();
}

bool SItem::SetValue(const std::string& key, const std::string& value, int32_t start) {
  SText* entry = const_cast<SText*>(FindEntry(key, start));
  if (!entry) return false;
  entry->value = value;
  return true;
}

}  // namespace newer
