#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace common {

// The one place where the GUI turns the editors' GBK display bytes into Qt strings and back.
QString GbkToQString(std::string_view gbk);
std::string QStringToGbk(const QString& text);

// The characters of `text` that GBK cannot hold (each once, in order): what storing it would
// turn into "?".
QString CharactersGbkLacks(const QString& text);

// A path as the file system spells it (UTF-8 bytes) and back.
QString PathToQString(const std::string& path);
std::string QStringToPath(const QString& path);

}  // namespace common
