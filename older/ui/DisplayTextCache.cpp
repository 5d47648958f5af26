#include "older/ui/DisplayTextCache.h"

#include "common/GbkText.h"
#include "older/data/TextConvert.h"
#include "platform/CodePage.h"

namespace orvoini {

DisplayTextCache::DisplayTextCache(bool simplifiedEdition)
    : simplifiedEdition_(simplifiedEdition) {}

const QString& DisplayTextCache::Display(const std::string& stored) {
  if (platform::IsAscii(stored)) {
    scratch_ = QString::fromLatin1(stored.data(), static_cast<qsizetype>(stored.size()));
    return scratch_;
  }
  auto found = display_.find(stored);
  if (found != display_.end()) return found->second;
  if (display_.size() >= kMaxEntries) display_.clear();
  const QString text = common::GbkToQString(older::ToDisplayText(stored, simplifiedEdition_));
  return display_.emplace(stored, text).first->second;
}

const QString& DisplayTextCache::Raw(const std::string& bytes) {
  if (platform::IsAscii(bytes)) {
    scratch_ = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return scratch_;
  }
  auto found = raw_.find(bytes);
  if (found != raw_.end()) return found->second;
  if (raw_.size() >= kMaxEntries) raw_.clear();
  return raw_.emplace(bytes, common::GbkToQString(bytes)).first->second;
}

void DisplayTextCache::SetSimplifiedEdition(bool simplifiedEdition) {
  if (simplifiedEdition == simplifiedEdition_) return;
  simplifiedEdition_ = simplifiedEdition;
  display_.clear();
}

}  // namespace orvoini
