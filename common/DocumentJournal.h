#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileStamp.h"

class QTimer;
class QWidget;

namespace platform {
class JournalWriter;
}

namespace common {

// The recovery journal of one open document (platform/RecoveryJournal): begun by the first
// change after the document was read or saved, removed when it is saved or closed. Records are
// written as the changes are made; the disk sync runs at most every two seconds, from a timer,
// so typing never waits for it. A journal that cannot be written costs no edit: the document
// goes on without one.
class DocumentJournal : public QObject {
  Q_OBJECT

 public:
  // `program` names the journal folder under the state folder ("orvoini", "pelkini").
  explicit DocumentJournal(QString program, QObject* parent = nullptr);
  ~DocumentJournal() override;

  // The file the changes apply to, as just read or saved (its stamp taken before reading).
  // Removes the journal of the version before.
  void SetDocument(const std::string& path, const std::optional<platform::FileStamp>& stamp);
  void Append(const std::string& record);
  // Writes what the disk may still lack now.
  void Sync();
  // The changes were saved or given up.
  void Remove();
  // The journal file this document's changes go to (whether or not it exists).
  std::string JournalPath() const;

 private:
  QString program_;
  std::string path_;
  std::optional<platform::FileStamp> stamp_;
  std::unique_ptr<platform::JournalWriter> writer_;
  QTimer* syncTimer_;
  bool failed_ = false;
};

// What the user chose for a journal found when a document is opened.
struct Recovery {
  enum class Choice { None, Recover, Discard, Later };
  Choice choice = Choice::None;
  // The changes to replay, in order, when the choice is Recover.
  std::vector<std::string> records;
};

// Looks for a journal of `path` that holds changes and was written after the file was last
// changed, and asks 恢复 / 丢弃 / 稍后 (saying so when the file changed since the journal began);
// 丢弃 deletes the journal. Choice::None without such a journal.
Recovery OfferRecovery(QWidget* parent, const QString& program, const std::string& path);

}  // namespace common
