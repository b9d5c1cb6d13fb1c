/*
 * Answers the page's script messages on one handler with replies. set_zoom sets the zoom of the
 * attached view; open_url checks the address with check_link and, if allowed, launches it
 * asynchronously, answering the page only when the launch finishes. install_opener_bridge returns
 * the Bridge, which attach_bridge_view then gives its view; the Bridge lives as long as the signal
 * connection.
 */
#include "opener_bridge.hpp"

#include <memory>
#include <optional>
#include <string_view>

#include "identity.hpp"
#include "link_rule.hpp"

namespace quaymark::shell {

// State every message reads: the host check_link compares addresses with, and the view set_zoom
// acts on, null until attach_bridge_view and again once the view is finalised.
struct Bridge {
  std::string website_host;
  WebKitWebView* view = nullptr;  // a weak pointer: cleared when the view goes
};

namespace {

// Only a string property gives a value; a null or non-object holder, or a property of any other
// type, gives nullopt. The property reference is released on every path that takes one.
std::optional<std::string> string_property(JSCValue* object, const char* name) {
  if (!object || !jsc_value_is_object(object)) return std::nullopt;
  JSCValue* value = jsc_value_object_get_property(object, name);
  std::optional<std::string> text;
  if (jsc_value_is_string(value)) {
    char* raw = jsc_value_to_string(value);
    text = raw;
    g_free(raw);
  }
  g_object_unref(value);
  return text;
}

// Reads message.args.url; an args that is not an object yields nullopt through string_property.
std::optional<std::string> url_argument(JSCValue* message) {
  if (!message || !jsc_value_is_object(message)) return std::nullopt;
  JSCValue* args = jsc_value_object_get_property(message, "args");
  std::optional<std::string> url = string_property(args, "url");
  g_object_unref(args);
  return url;
}

void reply_error(WebKitScriptMessageReply* reply, const std::string& message) {
  webkit_script_message_reply_return_error_message(reply, message.c_str());
}

// A reply kept until the browser has started (or failed to).
struct PendingReply {
  WebKitScriptMessageReply* reply;
  JSCContext* context;  // the message's, for the answer value
};

// Takes back ownership of the PendingReply, answers undefined on success or the launcher's error
// message on failure, then drops the reply and context references taken in on_message.
void launched(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingReply> pending(static_cast<PendingReply*>(data));
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &error)) {
    JSCValue* nothing = jsc_value_new_undefined(pending->context);
    webkit_script_message_reply_return_value(pending->reply, nothing);
    g_object_unref(nothing);
  } else {
    reply_error(pending->reply, std::string("the browser could not be started: ") + error->message);
    g_error_free(error);
  }
  g_object_unref(pending->context);
  webkit_script_message_reply_unref(pending->reply);
}

// Only a JS number counts; a string such as "150" is not converted and gives nullopt.
std::optional<double> percent_argument(JSCValue* message) {
  if (!message || !jsc_value_is_object(message)) return std::nullopt;
  JSCValue* args = jsc_value_object_get_property(message, "args");
  std::optional<double> percent;
  if (args && jsc_value_is_object(args)) {
    JSCValue* value = jsc_value_object_get_property(args, "percent");
    if (jsc_value_is_number(value)) percent = jsc_value_to_double(value);
    g_object_unref(value);
  }
  g_object_unref(args);
  return percent;
}

void reply_done(JSCValue* message, WebKitScriptMessageReply* reply) {
  JSCValue* nothing = jsc_value_new_undefined(jsc_value_get_context(message));
  webkit_script_message_reply_return_value(reply, nothing);
  g_object_unref(nothing);
}

// The negated range test also refuses NaN, whose comparisons are all false. A valid 150 becomes
// zoom level 1.5.
void set_zoom(const Bridge& bridge, JSCValue* message, WebKitScriptMessageReply* reply) {
  const std::optional<double> percent = percent_argument(message);
  if (!percent || !(*percent >= kLeastZoomPercent && *percent <= kMostZoomPercent)) {
    reply_error(reply, "set_zoom needs {percent: 50 to 300}");
    return;
  }
  if (!bridge.view) {
    reply_error(reply, "no window to zoom");
    return;
  }
  webkit_web_view_set_zoom_level(bridge.view, *percent / 100);
  reply_done(message, reply);
}

// Every path returns TRUE, since each reply is answered here or, for an allowed open_url, later by
// launched. A message without a string cmd matches neither command and is refused as unknown.
gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  const Bridge& bridge = *static_cast<const Bridge*>(data);
  const std::string& website_host = bridge.website_host;
  const std::optional<std::string> command = string_property(message, "cmd");
  if (command == kSetZoomCommand) {
    set_zoom(bridge, message, reply);
    return TRUE;
  }
  if (command != kOpenUrlCommand) {
    reply_error(reply, "unknown command");
    return TRUE;
  }
  const std::optional<std::string> url = url_argument(message);
  if (!url) {
    reply_error(reply, "open_url needs {url: text}");
    return TRUE;
  }
  const LinkCheck check = check_link(*url, website_host);
  if (!check.allowed) {
    reply_error(reply, "refused: " + check.reason);
    return TRUE;
  }
  // The reply and the message's JS context are referenced so both outlive this handler until
  // launched releases them.
  auto pending = std::make_unique<PendingReply>(
      PendingReply{webkit_script_message_reply_ref(reply), JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))});
  g_app_info_launch_default_for_uri_async(url->c_str(), nullptr, nullptr, launched, pending.release());
  return TRUE;
}

}  // namespace

// The signal connection owns the Bridge: its destroy notify detaches the weak view pointer and
// deletes it, so the returned pointer is valid only while the connection lasts.
Bridge* install_opener_bridge(WebKitUserContentManager* manager, const std::string& website_host) {
  const std::string name(kBridgeName);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, name.c_str(), nullptr);
  auto bridge = std::make_unique<Bridge>(Bridge{website_host});
  Bridge* kept = bridge.get();
  g_signal_connect_data(
      manager, ("script-message-with-reply-received::" + name).c_str(), G_CALLBACK(on_message), bridge.release(),
      [](gpointer data, GClosure*) {
        auto* gone = static_cast<Bridge*>(data);
        if (gone->view) g_object_remove_weak_pointer(G_OBJECT(gone->view), reinterpret_cast<gpointer*>(&gone->view));
        delete gone;
      },
      GConnectFlags{});
  return kept;
}

void attach_bridge_view(Bridge* bridge, WebKitWebView* view) {
  bridge->view = view;
  // The weak pointer nulls bridge->view when the view is finalised, which set_zoom checks before
  // zooming.
  g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&bridge->view));
}

}  // namespace quaymark::shell
