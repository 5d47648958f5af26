/*
 * Routes messages and questions through one function, Show, which records the text and then takes
 * the first source of an answer that applies: the queue, the unattended fallback, or a real modal
 * box. The Ask functions differ in icon, button set and fallback, and FromButton turns the pressed
 * button back into an Answer. The queue, the recorded texts and the unattended flag are shared by
 * the whole process, so an answer left in the queue goes to whichever box comes next.
 */
#include "common/MessageBox.h"

#include <QAbstractButton>
#include <QGuiApplication>

namespace common {
namespace {

std::deque<MessageBox::Answer>& Answers() {
  static std::deque<MessageBox::Answer> answers;
  return answers;
}

QStringList& ShownTexts() {
  static QStringList texts;
  return texts;
}

bool& Unattended() {
  static bool unattended = false;
  return unattended;
}

// Some standard buttons stand in for choices of the program: SaveAll comes back as Overwrite,
// Reset as Reload. Each pairing must agree with the button sets of the Ask functions and the
// captions set in Show; a button without a case here comes back as Cancel.
MessageBox::Answer FromButton(int button) {
  switch (button) {
    case QMessageBox::Yes:
      return MessageBox::Answer::Yes;
    case QMessageBox::No:
      return MessageBox::Answer::No;
    case QMessageBox::Save:
      return MessageBox::Answer::Save;
    case QMessageBox::Discard:
      return MessageBox::Answer::Discard;
    case QMessageBox::Ok:
      return MessageBox::Answer::Ok;
    case QMessageBox::SaveAll:
      return MessageBox::Answer::Overwrite;
    case QMessageBox::Reset:
      return MessageBox::Answer::Reload;
    case QMessageBox::Retry:
      return MessageBox::Answer::Recover;
    case QMessageBox::Abort:
      return MessageBox::Answer::Discard;
    case QMessageBox::Ignore:
      return MessageBox::Answer::Later;
    case QMessageBox::Open:
      return MessageBox::Answer::ReadOnly;
    case QMessageBox::Apply:
      return MessageBox::Answer::OpenAnyway;
    default:
      return MessageBox::Answer::Cancel;
  }
}

}  // namespace

// The answer is dropped, yet a queued one is still used up, so a test has to count notices as well
// as questions.
void MessageBox::Inform(QWidget* parent, const QString& text) {
  Show(parent, QMessageBox::Information, text, QMessageBox::Ok, Answer::Ok);
}

void MessageBox::Warn(QWidget* parent, const QString& text) {
  Show(parent, QMessageBox::Warning, text, QMessageBox::Ok, Answer::Ok);
}

MessageBox::Answer MessageBox::AskYesNo(QWidget* parent, const QString& text) {
  // The fallback is No, so an unattended question is declined.
  return Show(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, Answer::No);
}

MessageBox::Answer MessageBox::AskOkCancel(QWidget* parent, const QString& text) {
  return Show(parent, QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel,
              Answer::Cancel);
}

MessageBox::Answer MessageBox::AskSave(QWidget* parent, const QString& text) {
  return Show(parent, QMessageBox::Question, text,
              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Answer::Cancel);
}

MessageBox::Answer MessageBox::AskOverwriteReload(QWidget* parent, const QString& text) {
  return Show(parent, QMessageBox::Warning, text,
              QMessageBox::SaveAll | QMessageBox::Reset | QMessageBox::Cancel, Answer::Cancel);
}

MessageBox::Answer MessageBox::AskRecover(QWidget* parent, const QString& text) {
  // The fallback is Later, so an unattended run chooses neither recovering nor discarding.
  return Show(parent, QMessageBox::Question, text,
              QMessageBox::Retry | QMessageBox::Abort | QMessageBox::Ignore, Answer::Later,
              QStringLiteral("recoveryQuestion"));
}

MessageBox::Answer MessageBox::AskOpenLocked(QWidget* parent, const QString& text) {
  return Show(parent, QMessageBox::Warning, text,
              QMessageBox::Open | QMessageBox::Apply | QMessageBox::Cancel, Answer::Cancel,
              QStringLiteral("documentLockedQuestion"));
}

void MessageBox::QueueAnswer(Answer answer) { Answers().push_back(answer); }

void MessageBox::SetUnattended(bool unattended) { Unattended() = unattended; }

// Swapping empties the shared list, so each call gives only the texts recorded since the one
// before.
QStringList MessageBox::TakeShownTexts() {
  QStringList texts;
  texts.swap(ShownTexts());
  return texts;
}

size_t MessageBox::PendingAnswers() { return Answers().size(); }

MessageBox::Answer MessageBox::Show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons, Answer fallback,
                                    const QString& objectName) {
  // Recorded before any return, so texts answered from the queue or by the fallback are listed
  // too.
  ShownTexts().append(text);
  // The queue goes before the unattended flag, and answers leave it in the order they were queued.
  // An answer is not checked against `buttons`.
  if (!Answers().empty()) {
    const Answer answer = Answers().front();
    Answers().pop_front();
    return answer;
  }
  if (Unattended()) return fallback;
  QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, buttons, parent);
  box.setObjectName(objectName);
  // button() gives null for a button the box was not built with, so one run of captions serves
  // every button set.
  if (QAbstractButton* save = box.button(QMessageBox::Save)) save->setText(QStringLiteral("保存"));
  if (QAbstractButton* discard = box.button(QMessageBox::Discard))
    discard->setText(QStringLiteral("不保存"));
  if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
    cancel->setText(QStringLiteral("取消"));
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText(QStringLiteral("确定"));
  if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->setText(QStringLiteral("是"));
  if (QAbstractButton* no = box.button(QMessageBox::No)) no->setText(QStringLiteral("否"));
  if (QAbstractButton* all = box.button(QMessageBox::SaveAll)) all->setText(QStringLiteral("覆盖"));
  if (QAbstractButton* reset = box.button(QMessageBox::Reset))
    reset->setText(QStringLiteral("重新载入"));
  if (QAbstractButton* retry = box.button(QMessageBox::Retry))
    retry->setText(QStringLiteral("恢复"));
  if (QAbstractButton* abort = box.button(QMessageBox::Abort))
    abort->setText(QStringLiteral("丢弃"));
  if (QAbstractButton* ignore = box.button(QMessageBox::Ignore))
    ignore->setText(QStringLiteral("稍后"));
  if (QAbstractButton* open = box.button(QMessageBox::Open))
    open->setText(QStringLiteral("以只读方式打开"));
  if (QAbstractButton* apply = box.button(QMessageBox::Apply))
    apply->setText(QStringLiteral("仍然打开"));
  return FromButton(box.exec());
}

}  // namespace common
