#include "common/StatusPanes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

namespace common {
namespace {

void ShowIndicator(QLabel* label, const std::optional<bool>& on) {
  label->setVisible(on.has_value());
  label->setEnabled(on.value_or(false));
}

}  // namespace

StatusPanes::StatusPanes(QMainWindow& window, const QString& message, StateReader reader)
    : QObject(&window), reader_(std::move(reader)) {
  QStatusBar* bar = window.statusBar();
  message_ = new QLabel(message, bar);
  message_->setObjectName(QStringLiteral("messagePane"));
  bar->addWidget(message_, 1);
  const std::array<std::pair<int, const char*>, 3> panes = {{
      {kCapsIndicatorId, "CAP"},
      {kNumIndicatorId, "NUM"},
      {kScrollIndicatorId, "SCRL"},
  }};
  for (size_t i = 0; i < panes.size(); ++i) {
    auto* label = new QLabel(QString::fromLatin1(panes[i].second), bar);
    label->setObjectName(QString::number(panes[i].first));
    bar->addPermanentWidget(label);
    indicators_[i] = label;
  }
  RefreshLockKeys();
  qApp->installEventFilter(this);
}

void StatusPanes::SetMessage(const QString& text) { message_->setText(text); }

QString StatusPanes::Message() const { return message_->text(); }

void StatusPanes::RefreshLockKeys() {
  refreshQueued_ = false;
  const LockKeyState state = reader_ ? reader_() : LockKeyState{};
  ShowIndicator(indicators_[0], state.capsLock);
  ShowIndicator(indicators_[1], state.numLock);
  ShowIndicator(indicators_[2], state.scrollLock);
}

bool StatusPanes::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A lock key may change while another program has the focus; the state is read again when the
  // program comes back and after each key, once the window system has applied it.
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease ||
       type == QEvent::ApplicationActivate) &&
      !refreshQueued_) {
    refreshQueued_ = true;
    QTimer::singleShot(0, this, &StatusPanes::RefreshLockKeys);
  }
  // A closed menu takes its item's prompt with it, as a closed menu does on other desktops.
  if (type == QEvent::Hide && qobject_cast<QMenu*>(watched) != nullptr) {
    static_cast<QMainWindow*>(parent())->statusBar()->clearMessage();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace common
