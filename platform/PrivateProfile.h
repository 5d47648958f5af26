#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// Settings-file access with the rules of the Windows private-profile functions: section and key
// names compared without regard to ASCII letter case (never folding the second byte of a
// double-byte character), names and values trimmed of surrounding blanks, the first matching
// section and key used. A missing file reads as defaults. Lines end at CR LF, LF or a lone CR; a
// section, key or value given here counts up to its first CR or LF, since a line cannot hold one.
// Reads hold a shared lock on the file and writes an exclusive one for the whole read-modify-write,
// so processes writing keys at once lose none. A path that is no regular file is never opened for a
// blocking read: it reads as defaults and a write to it throws FileError.

// The value of `key`, or `defaultValue` when the file, section or key is missing. A value enclosed
// in a matching pair of double or single quotes is returned without them. A value is read into a
// 260-byte buffer, so at most 259 bytes of it are returned (never half a character).
std::string GetProfileString(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& defaultValue);

// GetProfileString without the 260-byte buffer: the whole value, for a value the programs write
// longer than that themselves and must read back whole.
std::string GetWholeProfileString(const std::string& file, const std::string& section,
                                  const std::string& key, const std::string& defaultValue);

// The value read as a decimal number with an optional sign; `defaultValue` when the key is
// missing or its value empty.
int32_t GetProfileInt(const std::string& file, const std::string& section, const std::string& key,
                      int32_t defaultValue);

// Sets `key` = `value`: replaces the first matching key line in place, or appends the key to its
// section, or appends the section to the file. Every other byte of the file stays. Creates the
// file when it is missing. Throws FileError when the file cannot be written, and leaves a file that
// exists but cannot be read as it is rather than replace every setting it holds with this one.
void WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value);

// Sets several keys of one section with one read and one write of the file; the result is the
// same as writing each entry in turn.
void WriteProfileStrings(const std::string& file, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& entries);

// One reading of a settings file that answers many reads, for code that reads many settings in a
// row: the file is read once, under a shared lock, when the snapshot is made, and each read is then
// a lookup, so a huge line costs once per batch rather than once per setting. The answers are
// those of the functions above at the moment the snapshot was made; later changes to the file are
// not seen.
class ProfileSnapshot {
 public:
  explicit ProfileSnapshot(const std::string& file);

  std::string GetProfileString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const;
  std::string GetWholeProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const;
  int32_t GetProfileInt(const std::string& section, const std::string& key,
                        int32_t defaultValue) const;

 private:
  struct Range {
    size_t start;
    size_t end;
  };
  // The value after '=' of the first key line of that name in the first section of that name,
  // both names with their ASCII letters folded to lower case.
  const Range* Find(std::string_view section, std::string_view key) const;

  std::string content_;
  std::unordered_map<std::string, std::unordered_map<std::string, Range>> sections_;
};

}  // namespace platform
