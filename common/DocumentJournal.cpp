/*
 * Keeps a document's unsaved changes in a journal on disk and offers them back when the document
 * is opened again. SetDocument names the file, the first Append after it creates the writer, and a
 * single-shot timer syncs later. Appends may come from a worker thread, so message boxes and timer
 * starts are queued to the object's own thread. OfferRecovery works apart from this object and
 * reads whatever journal an earlier run left behind.
 */
#include "common/DocumentJournal.h"

#include <unistd.h>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTimer>

#include "common/GbkText.h"
#include "common/LongWork.h"
#include "common/MessageBox.h"
#include "platform/FileError.h"
#include "platform/RecoveryJournal.h"

namespace common {
namespace {

constexpr char kJournalUnwritable[] =
    "无法写入“%1”的恢复日志：%2\n"
    "可以照常编辑和保存，但程序意外退出时，未保存的修改将无法恢复。";

std::string FolderOf(const QString& program) {
  return platform::JournalFolder(program.toStdString());
}

}  // namespace

DocumentJournal::DocumentJournal(QString program, QObject* parent)
    : QObject(parent), program_(std::move(program)), syncTimer_(new QTimer(this)) {
  syncTimer_->setSingleShot(true);
  syncTimer_->setInterval(2000);
  connect(syncTimer_, &QTimer::timeout, this, &DocumentJournal::Sync);
}

// An orderly end deletes the journal, so one that is left behind points to a run that did not
// reach this destructor.
DocumentJournal::~DocumentJournal() { Remove(); }

void DocumentJournal::SetDocument(const std::string& path,
                                  const std::optional<platform::FileStamp>& stamp) {
  Remove();
  path_ = path;
  stamp_ = stamp;
  // A new document gets a fresh attempt even if the journal of the previous one failed.
  failed_ = false;
}

void DocumentJournal::Append(const std::string& record) {
  // After a failure, or before a document is set, records are dropped without a message.
  if (failed_ || path_.empty()) return;
  try {
    // The writer is made on the first change, so merely opening a document creates no journal. A
    // failure here is caught below just like a failed append.
    if (!writer_) {
      writer_ = std::make_unique<platform::JournalWriter>(FolderOf(program_), path_, stamp_,
                                                          std::chrono::seconds(2));
    }
    writer_->Append(record);
  } catch (const platform::FileError& error) {
    // Editing goes on without a journal rather than stopping at every change; the user is told
    // once for this document, after the change is done, that a crash would now lose it.
    writer_.reset();
    failed_ = true;
    // The text is built now and captured by value, since `error` is gone by the time the queued
    // call runs.
    const QString text = QString::fromUtf8(kJournalUnwritable)
                             .arg(PathToQString(path_), QString::fromUtf8(error.what()));
    // Queued to the GUI thread: a whole-document step appends from a worker.
    QMetaObject::invokeMethod(
        this, [text] { MessageBox::Warn(QApplication::activeWindow(), text); },
        Qt::QueuedConnection);
    return;
  }
  if (!writer_->Unsynced()) return;
  // A whole-document change appends from the worker it runs on; the timer lives on the GUI thread.
  QMetaObject::invokeMethod(this, [this] {
    // A running timer is not restarted, or steady typing would keep putting the sync off: changes
    // at 0, 1 and 1.9 seconds are synced at 2, not at 3.9.
    if (!syncTimer_->isActive()) syncTimer_->start();
  });
}

void DocumentJournal::Sync() {
  // Long work may be appending to this journal from its worker: the sync waits for its end.
  if (LongWork::Running()) {
    // Tries again after another full interval.
    syncTimer_->start();
    return;
  }
  // Sync can also be called directly, which makes a pending timeout needless.
  syncTimer_->stop();
  if (writer_) writer_->Sync();
}

void DocumentJournal::Remove() {
  syncTimer_->stop();
  if (!writer_) return;
  // The path is copied first because the writer that holds it is destroyed before the file is
  // deleted.
  const std::string journal = writer_->Path();
  writer_.reset();
  ::unlink(journal.c_str());
}

std::string DocumentJournal::JournalPath() const {
  return platform::JournalPathFor(FolderOf(program_), path_);
}

Recovery OfferRecovery(QWidget* parent, const QString& program, const std::string& path) {
  const std::string folder = FolderOf(program);
  if (folder.empty()) return {};
  const std::string journalPath = platform::JournalPathFor(folder, path);
  std::optional<platform::Journal> journal = platform::ReadJournal(journalPath);
  const std::optional<platform::FileStamp> now = platform::ReadFileStamp(path);
  // Offers only a journal that has records, names this very document and is not older than the
  // file; equal times still count. A file whose stamp can't be read gets no offer.
  if (!journal || journal->records.empty() ||
      journal->documentPath != platform::AbsoluteDocumentPath(path) || !now ||
      journal->modifiedNs < now->modifiedNs)
    return {};
  QString text = QStringLiteral(
                     "“%1”有未保存的修改留在恢复记录中（记录了 %2 步编辑、撤消或重做，"
                     "最后记录于 %3），可能是程序上次没有正常退出。\n\n"
                     "恢复：把这些修改重新做在读入的文件上（保存后才写入文件）。\n"
                     "丢弃：删除恢复记录。\n"
                     "稍后：保留恢复记录，下次打开时再问。")
                     .arg(QDir::toNativeSeparators(PathToQString(path)))
                     .arg(journal->records.size())
                     .arg(QDateTime::fromMSecsSinceEpoch(journal->modifiedNs / 1'000'000)
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  // The file can differ from the stamp taken at the journal's start and still be older than its
  // last record. The offer then stands, but with a warning.
  if (journal->stamp && *journal->stamp != *now) {
    text += QStringLiteral(
        "\n\n注意：恢复记录开始之后，文件已被其他程序改动或替换；"
        "恢复会把这些修改做在磁盘上现在的文件上。");
  }
  Recovery recovery;
  // Only Discard deletes the journal here. After Recover or Later it stays on disk.
  switch (MessageBox::AskRecover(parent, text)) {
    case MessageBox::Answer::Recover:
      recovery.choice = Recovery::Choice::Recover;
      recovery.records = std::move(journal->records);
      break;
    case MessageBox::Answer::Discard:
      recovery.choice = Recovery::Choice::Discard;
      ::unlink(journalPath.c_str());
      break;
    default:
      recovery.choice = Recovery::Choice::Later;
      break;
  }
  return recovery;
}

}  // namespace common
