#pragma once

#include <QString>
#include <string>
#include <unordered_map>

namespace orvoini {

// Stored texts turned into what the grid shows, remembered so that repainting a screen of cells
// converts each distinct text once. Display form depends only on the stored bytes and the edition:
// the cache forgets its entries when the edition changes, and otherwise only to bound its size.
class DisplayTextCache {
 public:
  explicit DisplayTextCache(bool simplifiedEdition = false);

  // ToDisplayText of the stored text, as a QString.
  const QString& Display(const std::string& stored);

  void SetSimplifiedEdition(bool simplifiedEdition);

 private:
  static constexpr size_t kMaxEntries = 200000;

  bool simplifiedEdition_;
  std::unordered_map<std::string, QString> display_;
  QString scratch_;
};

}  // namespace orvoini
