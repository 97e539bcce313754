// RAII owners for GLib, GObject and WebKit handles. Platform layer only.
#pragma once

#include <glib-object.h>
#include <webkit2/webkit2.h>

#include <memory>

namespace korvinel::platform {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object != nullptr) g_object_unref(object);
  }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GErrorFree {
  void operator()(GError* error) const {
    if (error != nullptr) g_error_free(error);
  }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GFree {
  void operator()(gpointer p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;

struct GBytesUnref {
  void operator()(GBytes* bytes) const {
    if (bytes != nullptr) g_bytes_unref(bytes);
  }
};
using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

struct GDirClose {
  void operator()(GDir* dir) const {
    if (dir != nullptr) g_dir_close(dir);
  }
};
using GDirPtr = std::unique_ptr<GDir, GDirClose>;

// A shared owner of a script message reply, so a reply can travel through
// copyable callbacks and is released exactly once.
inline std::shared_ptr<WebKitScriptMessageReply> share_reply(WebKitScriptMessageReply* reply) {
  return {webkit_script_message_reply_ref(reply),
          [](WebKitScriptMessageReply* r) { webkit_script_message_reply_unref(r); }};
}

template <typename T>
std::shared_ptr<T> share_object(T* object) {
  g_object_ref(object);
  return {object, [](T* o) { g_object_unref(o); }};
}

}  // namespace korvinel::platform
