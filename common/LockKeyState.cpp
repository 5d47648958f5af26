/*
 * Asks the X server for the lock keys' indicators by name. Without XKB support in the build, or
 * when Qt is not running on X11, the returned state is left as constructed.
 */
#include "common/LockKeyState.h"

#include <QGuiApplication>

#if defined(COMMON_HAVE_XKB)
#include <X11/XKBlib.h>
#endif

namespace common {
namespace {

#if defined(COMMON_HAVE_XKB) && QT_CONFIG(xcb)
std::optional<bool> NamedIndicator(Display* display, const char* name) {
  // True looks the name up without creating it; an unknown name gives nullopt, which is not the
  // same as off.
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return std::nullopt;
  Bool on = False;
  if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return std::nullopt;
  return on == True;
}
#endif

}  // namespace

LockKeyState ReadLockKeyState() {
  LockKeyState state;
#if defined(COMMON_HAVE_XKB) && QT_CONFIG(xcb)
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  if (display == nullptr) return state;
  state.capsLock = NamedIndicator(display, "Caps Lock");
  state.numLock = NamedIndicator(display, "Num Lock");
  state.scrollLock = NamedIndicator(display, "Scroll Lock");
#endif
  return state;
}

}  // namespace common
