#include <charconv>
#include <new>

#include "older/data/LineSyntax.h"
#include "older/data/SIniFile.h"
#include "platform/Decimal.h"
#include "platform/FileError.h"
#include "platform/SafeFileWriter.h"
#include "platform/TextFileReader.h"

namespace older {

int SIniFile::ParseTextLine(const std::string& line) {
  if (line.empty()) return kEmptyLine;
  section.clear();
  key.clear();
  value.clear();
  comment.clear();
  TextLineParts parts;
  const int kind = ClassifyTextLine(line, parts);
  if (kind == kSectionLine) {
    section.assign(parts.section);
  } else if (kind == kKeyLine) {
    key.assign(parts.idText);
    value.assign(parts.text);
  } else if (kind == kOtherLine) {
    key.assign(parts.key);
  }
  return kind;
}

int SIniFile::LoadTextTable(const std::string& filePath) {
  try {
    platform::TextFileReader reader;
    if (reader.Open(filePath)) {
      std::string_view line;
      TextLineParts parts;
      while (reader.ReadLine(line)) {
        const int kind = ClassifyTextLine(line, parts);
        if (kind == kKeyLine) {
          texts.AddTail(new SString{platform::AtoI(parts.idText), std::string(parts.text)});
        } else if (kind == kSectionLine && parts.section != "STRING") {
          return 0;
        }
      }
    }
  } catch (const platform::FileError&) {
    texts.DeleteAll();
    return 0;
  } catch (const std::bad_alloc&) {
    texts.DeleteAll();
    return 0;
  }
  path = filePath;
  return 1;
}

void SIniFile::SaveTextTable(const std::string& target) {
  platform::TextFileWriter writer(target.empty() ? path : target);
  writer.WriteLine("[STRING]");
  char number[16];
  for (int32_t i = 0; i < texts.GetCount(); ++i) {
    const SString& entry = texts[i];
    const auto formatted = std::to_chars(number, number + sizeof number, entry.id);
    writer.Write("String = ");
    writer.Write(std::string_view(number, static_cast<size_t>(formatted.ptr - number)));
    writer.Write(",");
    writer.WriteLine(entry.text);
  }
  writer.Commit();
}

}  // namespace older
