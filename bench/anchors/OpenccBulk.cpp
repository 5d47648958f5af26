/*
 * Wraps an OpenCC converter built from the project's data folder, and prepares its input by
 * decoding each text from its code page to UTF-8.
 */
#include "bench/anchors/OpenccBulk.h"

#include <opencc/SimpleConverter.hpp>

#include <stdexcept>

#include "platform/ChineseScriptData.h"

namespace anchors {

// The project's own configurations and dictionaries, so that both sides map with the same data.
OpenccBulk::OpenccBulk(const std::string& configuration) {
  const std::string folder = platform::ChineseScriptDataFolder();
  const std::vector<std::string> missing = platform::MissingChineseScriptFiles(folder);
  // Checked before the converter is built, so that the exception names the first missing file.
  if (!missing.empty()) throw std::runtime_error("missing: " + missing.front());
  converter_ = std::make_unique<opencc::SimpleConverter>(folder + "/" + configuration);
}

// Defined here because unique_ptr needs the complete SimpleConverter to delete it, and the header
// only declares that class.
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
