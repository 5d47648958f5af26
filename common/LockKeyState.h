#pragma once

#include <optional>

namespace common {

// The lock keys' state; a key whose state the window system does not tell is empty.
struct LockKeyState {
  std::optional<bool> capsLock;
  std::optional<bool> numLock;
  std::optional<bool> scrollLock;
};

// Asks the window system for the keyboard's lock indicators: on X11 through XKB; on any other
// platform (offscreen, Wayland) every key is unknown.
LockKeyState ReadLockKeyState();

}  // namespace common
