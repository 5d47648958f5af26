#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/CodePage.h"

namespace opencc {
class SimpleConverter;
}

namespace anchors {

// OpenCC's own bulk conversion: one call over all texts joined by line feeds, in UTF-8.
class OpenccBulk {
 public:
  explicit OpenccBulk(const std::string& configuration);  // "tw2s.json" or "s2tw.json"
  ~OpenccBulk();
  std::string Convert(const std::string& utf8) const;

 private:
  std::unique_ptr<opencc::SimpleConverter> converter_;
};

// The texts, stored in `page`, as UTF-8 joined by line feeds: the input of OpenccBulk.
std::string JoinAsUtf8(const std::vector<std::string>& texts, platform::CodePage page);

}  // namespace anchors
