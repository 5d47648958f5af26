// The older editor's display and stored forms, and the export file name, on any bytes.
#include <string>

#include "FuzzSupport.h"
#include "older/data/Export.h"
#include "older/data/TextConvert.h"
#include "platform/CodePage.h"

namespace {

using fuzzsupport::Require;
using platform::CodePage;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzzsupport::AsText(data, size));
  // With true as the last argument both conversions must hand back any bytes unchanged, even ones
  // that are malformed in either code page.
  Require(older::ToDisplayText(text, true) == text, "the Simplified edition shows texts as stored");
  Require(older::ToStoredText(text, true) == text, "the Simplified edition stores texts as typed");

  const std::string display = older::ToDisplayText(text, false);
  const std::string stored = older::ToStoredText(text, false);
  // Asks again after other conversions have run, so a result that depends on what an earlier call
  // left behind would show.
  Require(older::ToDisplayText(text, false) == display, "a repeated display conversion agrees");
  if (platform::IsAscii(text)) {
    Require(display == text && stored == text, "ASCII passes both conversions");
  }
  // The counts are in characters, as a replaced character may differ in byte length.
  Require(platform::Decode(CodePage::Gbk, display).size() ==
              platform::Decode(CodePage::Big5, text).size(),
          "the display form keeps the number of characters");
  Require(platform::Decode(CodePage::Big5, stored).size() ==
              platform::Decode(CodePage::Gbk, text).size(),
          "the stored form keeps the number of characters");

  // Converting the shown text back could give other bytes wherever the display conversion lost
  // something, so an unchanged text has to keep its stored bytes instead.
  Require(older::ToStoredEdit(text, display, false).stored == text,
          "an edit that leaves the shown text as it was keeps the stored bytes");
  Require(older::ToStoredEdit(text, stored, true).stored == stored,
          "the Simplified edition stores an edit as typed");
  // The first half as a cell's bytes, the second as the text typed over its display form.
  const std::string before = text.substr(0, text.size() / 2);
  // The cut is made by bytes: 5 bytes give 2 and 3. It may split a two-byte character, so both
  // halves can be malformed.
  const std::string after = text.substr(text.size() / 2);
  const platform::StoredEdit edit = older::ToStoredEdit(before, after, false);
  for (const std::string& lost : edit.lost)
    Require(!lost.empty() && lost != "?", "a lost character is one the user typed");

  const std::string name = older::ExportFileName(text);
  // A '/' would lead into another folder, and a zero byte would end the name early in file calls
  // that take C strings.
  Require(name.find('/') == std::string::npos && name.find('\0') == std::string::npos,
          "an export file name stays in its folder");
  // Only the whole names "." and ".." are ruled out; a longer name may still contain dots.
  Require(name != "." && name != "..", "an export file name never climbs a folder");
  return 0;
}
