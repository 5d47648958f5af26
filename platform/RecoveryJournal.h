#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileStamp.h"

namespace platform {

// The folder of a program's recovery journals: $XDG_STATE_HOME/`program` (~/.local/state when
// that variable is unset or not absolute); empty when neither gives a folder.
std::string JournalFolder(const std::string& program);

// The journal file of a document in `folder`: the document's file name (characters other than
// letters, digits, '.', '-' and '_' replaced) and a hash of its absolute path, so every path gives
// one plain file name inside the folder.
std::string JournalPathFor(const std::string& folder, const std::string& documentPath);

// `path` made absolute (the real path when the file exists), as journals name documents.
std::string AbsoluteDocumentPath(const std::string& path);

// The changes of one modified document, appended as they are made. The file starts with the
// document's path and the stamp of the version the changes apply to; every change is one record
// with its length and a checksum, so that a record torn by a crash is recognised and dropped.
// Records are written at once (a crash of the program loses none) and synced to the disk at most
// every `syncInterval`, on the next append or on Sync().
// A record longer than this is taken as damage, not as a change.
constexpr size_t kLargestJournalRecord = size_t{1} << 30;

class JournalWriter {
 public:
  // Makes the folder (0700) when missing and the journal (0600), replacing an older one; throws
  // FileError when either cannot be made.
  JournalWriter(const std::string& folder, const std::string& documentPath,
                const std::optional<FileStamp>& stamp,
                std::chrono::milliseconds syncInterval = std::chrono::seconds(2));
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // Throws FileError when the record cannot be written whole, or is longer than a reader takes.
  void Append(std::string_view record);
  // Syncs what was appended since the last sync.
  void Sync();
  bool Unsynced() const { return unsynced_; }
  const std::string& Path() const { return path_; }

 private:
  void Write(std::string_view bytes);

  std::string path_;
  int fd_ = -1;
  bool unsynced_ = false;
  std::chrono::milliseconds syncInterval_;
  std::chrono::steady_clock::time_point lastSync_;
};

struct Journal {
  std::string documentPath;
  std::optional<FileStamp> stamp;  // of the document when the journal began
  int64_t modifiedNs = 0;          // when the journal was last written
  std::vector<std::string> records;
};

// The journal at `journalPath`; nullopt when there is none or it does not start with a whole
// header. Reading ends at the first record that is cut short or fails its checksum.
std::optional<Journal> ReadJournal(const std::string& journalPath);

// Fields of a record: numbers and byte strings, each read back in the order written.
class RecordWriter {
 public:
  void PutNumber(int64_t value);
  void PutBytes(std::string_view bytes);
  std::string& Bytes() { return bytes_; }

 private:
  std::string bytes_;
};

class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}
  // False (and nothing read) when the record has no such field left.
  bool GetNumber(int64_t& value);
  bool GetBytes(std::string& bytes);
  bool AtEnd() const { return position_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

}  // namespace platform
