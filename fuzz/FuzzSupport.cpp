/*
 * Gives fuzz targets a scratch folder, small file helpers and a check that ends the process on
 * failure. The first TempFolder() call creates the folder and registers its removal; WriteTempFile
 * goes through that call, so nothing has to be set up beforehand.
 */
#include "FuzzSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fuzzsupport {

namespace {

void RemoveFolder();

std::string CreateFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "editors-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  std::atexit(RemoveFolder);
  return pattern;
}

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(TempFolder(), ignored);
}

}  // namespace

const std::string& TempFolder() {
  // Never destroyed: the removal at exit still needs the name.
  static const std::string* folder = new std::string(CreateFolder());
  return *folder;
}

std::string WriteTempFile(const std::string& name, std::string_view bytes) {
  const std::string path = TempFolder() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checked after close, since buffered bytes may fail only when flushed there.
  Require(out.good(), "writing the fuzz input to a temporary file");
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> SplitFields(std::string_view input, size_t count) {
  std::vector<std::string> fields;
  while (fields.size() + 1 < count) {
    const size_t end = input.find('\n');
    if (end == std::string_view::npos) break;
    fields.emplace_back(input.substr(0, end));
    input.remove_prefix(end + 1);
  }
  fields.emplace_back(input);
  // Missing fields become empty, so callers can index all of them: "a\nb" with a count of 3 gives
  // "a", "b" and "".
  fields.resize(count);
  return fields;
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

}  // namespace fuzzsupport
