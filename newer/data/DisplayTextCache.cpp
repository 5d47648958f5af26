/*
 * Keeps display texts by their stored form; a full map is emptied whole before an insert, so
 * results handed out earlier last until then.
 */
#include "newer/data/DisplayTextCache.h"

namespace newer {

const std::string* DisplayTextCache::Find(std::string_view stored) const {
  const auto found = entries_.find(stored);
  return found == entries_.end() ? nullptr : &found->second;
}

const std::string& DisplayTextCache::Insert(std::string_view stored, std::string display) {
  if (entries_.size() >= kMaxEntries) entries_.clear();
  return entries_.insert_or_assign(std::string(stored), std::move(display)).first->second;
}

}  // namespace newer
