// A small X11 helper for the window test.
//
//   x_window find <title> <timeout-seconds>
//       waits for a mapped top-level window with that title (0: looks once)
//       and prints
//       "<id> <width> <height> <x> <y> <min-width> <min-height>"
//   x_window close <id>
//       asks the window to close, as a window manager's close button does
//       (WM_DELETE_WINDOW)

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Xlib's default handler ends the process on a protocol error. Windows can vanish between being
// listed and being queried, so errors are dropped here and callers rely on the return values of
// the Xlib calls instead.
int ignore_errors(Display *, XErrorEvent *) { return 0; }

// Prefers the UTF-8 _NET_WM_NAME and falls back to the older WM_NAME through XFetchName. A window
// with neither gives an empty string.
std::string title_of(Display *display, Window window) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom net_name = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char *data = nullptr;
  std::string title;
  // The length counts 32-bit units, so 1024 reads at most 4096 bytes of title.
  if (XGetWindowProperty(display, window, net_name, 0, 1024, False, utf8, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<char *>(data), count);
    XFree(data);
    return title;
  }
  char *name = nullptr;
  if (XFetchName(display, window, &name) && name != nullptr) {
    title = name;
    XFree(name);
  }
  return title;
}

// Searches depth first below parent and returns 0 when nothing matches. The recursion matters
// because a reparenting window manager puts client windows inside its own frames, so they need not
// be direct children of the root.
Window find_window(Display *display, Window parent, const std::string &title) {
  Window root, up, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count))
    return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes;
    // IsViewable also requires every ancestor to be mapped, so a window inside a hidden frame does
    // not match.
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable &&
        title_of(display, children[i]) == title) {
      found = children[i];
    } else {
      found = find_window(display, children[i], title);
    }
  }
  if (children != nullptr)
    XFree(children);
  return found;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(
        stderr,
        "usage: x_window find <title> <timeout> | x_window close <id>\n");
    return 2;
  }
  Display *display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x_window: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(ignore_errors);
  const std::string command = argv[1];
  if (command == "find" && argc >= 4) {
    // The steady clock keeps the wait unaffected by system time changes. With a timeout of 2, the
    // tree is searched about every 100 ms for two seconds.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::seconds(std::atoi(argv[3]));
    // Looks at least once, so a timeout of 0 asks "is it there now?".
    for (bool first = true;
         first || std::chrono::steady_clock::now() < deadline; first = false) {
      Window window = find_window(display, DefaultRootWindow(display), argv[2]);
      if (window != 0) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        int x = 0, y = 0;
        Window child;
        // The attributes give a position relative to the parent, which may be a frame, so the
        // window's own origin is translated to root coordinates.
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0,
                              &x, &y, &child);
        XSizeHints hints{};
        long supplied = 0;
        XGetWMNormalHints(display, window, &hints, &supplied);
        // Without PMinSize the minimum fields carry no meaning, so 0 is printed.
        const int min_w = (hints.flags & PMinSize) ? hints.min_width : 0;
        const int min_h = (hints.flags & PMinSize) ? hints.min_height : 0;
        std::printf("%lu %d %d %d %d %d %d\n", window, attributes.width,
                    attributes.height, x, y, min_w, min_h);
        return 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fprintf(stderr, "x_window: no window titled \"%s\"\n", argv[2]);
    return 1;
  }
  if (command == "close") {
    const Window window = std::strtoul(argv[2], nullptr, 10);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes the server treat the payload as the longs in data.l.
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the event goes to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    // Xlib buffers requests, so this pushes the event out before the process exits. Status 0 means
    // the request was sent, not that the window closed.
    XSync(display, False);
    return 0;
  }
  std::fprintf(stderr, "x_window: unknown command %s\n", command.c_str());
  return 2;
}
