#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "common/LockKeyState.h"

class QLabel;
class QMainWindow;

namespace common {

// The panes of a main window's status bar: the message pane (a command's prompt covers it while
// the command is hovered, and the message comes back once the pointer leaves or the menu closes),
// then the CAP, NUM and SCRL indicators, lit while the lock key is on and hidden where the window
// system cannot tell.
class StatusPanes : public QObject {
  Q_OBJECT

 public:
  static constexpr int kCapsIndicatorId = 59137;
  static constexpr int kNumIndicatorId = 59138;
  static constexpr int kScrollIndicatorId = 59139;

  using StateReader = std::function<LockKeyState()>;

  StatusPanes(QMainWindow& window, const QString& message, StateReader reader = ReadLockKeyState);

  void SetMessage(const QString& text);
  QString Message() const;
  // Reads the lock keys again; done by itself after a key press or release and on activation.
  void RefreshLockKeys();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* message_;
  std::array<QLabel*, 3> indicators_{};
  StateReader reader_;
  bool refreshQueued_ = false;
};

}  // namespace common
