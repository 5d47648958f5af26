#include "bench/anchors/OpenccBulk.h"

#include <unistd.h>
#include <opencc/SimpleConverter.hpp>

namespace anchors {

OpenccBulk::OpenccBulk(const std::string& configuration) {
  const std::string installed = "/usr/share/opencc/" + configuration;
  converter_ = std::make_unique<opencc::SimpleConverter>(
      ::access(installed.c_str(), R_OK) == 0 ? installed : configuration);
}

OpenccBulk::~OpenccBulk() = default;

std::string OpenccBulk::Convert(const std::string& utf8) const { return converter_->Convert(utf8); }

std::string JoinAsUtf8(const std::vector<std::string>& texts, platform::CodePage page) {
  std::string joined;
  for (const std::string& text : texts) {
    joined += platform::ToUtf8(platform::Decode(page, text));
    joined.push_back('\n');
  }
  return joined;
}

}  // namespace anchors
