#pragma once

#include <QString>
#include <string>
#include <unordered_map>

namespace orvoini {

// Stored texts turned into what the grid shows, remembered so that repainting a screen of cells
// converts each distinct text once. Both conversions are pure functions of the stored bytes and
// the edition, so entries never go stale; the cache only forgets them to bound its size.
class DisplayTextCache {
 public:
  explicit DisplayTextCache(bool simplifiedEdition = false);

  // ToDisplayText of the stored text, as a QString.
  const QString& Display(const std::string& stored);
  // The bytes shown as GBK without any conversion.
  const QString& Raw(const std::string& bytes);

  void SetSimplifiedEdition(bool simplifiedEdition);

 private:
  static constexpr size_t kMaxEntries = 200000;

  bool simplifiedEdition_;
  std::unordered_map<std::string, QString> display_;
  std::unordered_map<std::string, QString> raw_;
  QString scratch_;
};

}  // namespace orvoini
