/*
 * Converts stored bytes to display strings, keeping converted results in a map keyed by the stored
 * bytes.
 */
#include "older/ui/DisplayTextCache.h"

#include "common/GbkText.h"
#include "older/data/TextConvert.h"
#include "platform/CodePage.h"

namespace orvoini {

DisplayTextCache::DisplayTextCache(bool simplifiedEdition)
    : simplifiedEdition_(simplifiedEdition) {}

// The reference is short-lived: the next ASCII text overwrites the shared scratch string, and
// clearing the map destroys its entries. Copy the result to keep it across calls.
const QString& DisplayTextCache::Display(const std::string& stored) {
  if (platform::IsAscii(stored)) {
    scratch_ = QString::fromLatin1(stored.data(), static_cast<qsizetype>(stored.size()));
    return scratch_;
  }
  auto found = display_.find(stored);
  if (found != display_.end()) return found->second;
  // The whole map goes at once; no order of use is tracked.
  if (display_.size() >= kMaxEntries) display_.clear();
  const QString text = common::GbkToQString(older::ToDisplayTextUnkept(stored, simplifiedEdition_));
  return display_.emplace(stored, text).first->second;
}

void DisplayTextCache::SetSimplifiedEdition(bool simplifiedEdition) {
  if (simplifiedEdition == simplifiedEdition_) return;
  simplifiedEdition_ = simplifiedEdition;
  display_.clear();
}

}  // namespace orvoini
