/*
 * Wires a web view's downloads and file inputs to GTK file dialogs. A download is filtered when it
 * starts. An accepted one waits on decide-destination while a modal save dialog is open, and the
 * dialog's response either sets its destination or cancels it. A file input opens a modal open
 * dialog in the same way, and its response selects one file or cancels. Each handler keeps a
 * reference to the download or request until the dialog answers, then drops it and destroys the
 * dialog.
 */
#include "file_dialogs.hpp"

#include <string>
#include <string_view>

#include "page_files.hpp"

namespace quaymark::shell {
namespace {

constexpr std::string_view kFallbackName = "quaymark-file.json";

// Accept is the default response, so Enter confirms, and the dialog goes away with its parent
// window.
GtkWidget* file_dialog(GtkWindow* window, const char* title, GtkFileChooserAction action, const char* accept,
                       const char* role) {
  GtkWidget* dialog = gtk_file_chooser_dialog_new(title, window, action, "_Cancel", GTK_RESPONSE_CANCEL, accept,
                                                  GTK_RESPONSE_ACCEPT, nullptr);
  gtk_window_set_role(GTK_WINDOW(dialog), role);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  return dialog;
}

// The save dialog answers later: the download waits (holding its reference)
// until a place is chosen, and is cancelled when the player cancels.
void on_save_answer(GtkDialog* dialog, int response, gpointer data) {
  auto* download = static_cast<WebKitDownload*>(data);
  // Any response other than Accept, including closing the dialog, ends in cancelling.
  char* path = response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)) : nullptr;
  if (path) {
    // The dialog asked before replacing a file.
    webkit_download_set_allow_overwrite(download, TRUE);
    webkit_download_set_destination(download, path);
    g_free(path);
  } else {
    webkit_download_cancel(download);
  }
  g_object_unref(download);
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

gboolean on_decide_destination(WebKitDownload* download, const char* suggested, gpointer data) {
  auto* window = static_cast<GtkWindow*>(data);
  GtkWidget* dialog = file_dialog(window, "Save file", GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", kSaveDialogRole);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
  // The dialog starts in the user's documents folder when one is set.
  if (const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS))
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), documents);
  // The suggested name passes through safe_file_name, with kFallbackName used when none is
  // suggested.
  const std::string name = safe_file_name(suggested ? suggested : "", kFallbackName);
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), name.c_str());
  // The extra reference taken here is released in on_save_answer.
  g_signal_connect(dialog, "response", G_CALLBACK(on_save_answer), g_object_ref(download));
  gtk_widget_show(dialog);
  return TRUE;  // the destination comes when the dialog is answered
}

GtkWindow* window_of(WebKitWebView* view) { return GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))); }

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  auto* view = static_cast<WebKitWebView*>(data);
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  // Downloads from other views, or with addresses that neither game_file nor game_page accepts,
  // are cancelled before any dialog shows.
  if (webkit_download_get_web_view(download) != view || !uri || !(game_file(uri) || game_page(uri))) {
    webkit_download_cancel(download);
    return;
  }
  // The view's toplevel window is passed on as the parent of the save dialog.
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), window_of(view));
}

void on_open_answer(GtkDialog* dialog, int response, gpointer data) {
  auto* request = static_cast<WebKitFileChooserRequest*>(data);
  char* path = response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)) : nullptr;
  if (path) {
    // A NULL-terminated list holding the one chosen file.
    const char* files[] = {path, nullptr};
    webkit_file_chooser_request_select_files(request, files);
    g_free(path);
  } else {
    webkit_file_chooser_request_cancel(request);
  }
  g_object_unref(request);
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

gboolean on_run_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer) {
  GtkWidget* dialog = file_dialog(window_of(view), "Open file", GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", kOpenDialogRole);
  // The page's accept list (e.g. JSON) first, with every file as the other choice.
  if (GtkFileFilter* wanted = webkit_file_chooser_request_get_mime_types_filter(request)) {
    gtk_file_filter_set_name(wanted, "Game files");
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), wanted);
    GtkFileFilter* all = gtk_file_filter_new();
    gtk_file_filter_set_name(all, "All files");
    gtk_file_filter_add_pattern(all, "*");
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), all);
  }
  // As with saving, the request is kept until on_open_answer answers it.
  g_signal_connect(dialog, "response", G_CALLBACK(on_open_answer), g_object_ref(request));
  gtk_widget_show(dialog);
  return TRUE;
}

}  // namespace

void install_file_dialogs(WebKitWebView* view, WebKitWebContext* web_context) {
  // Connected for as long as the view lives.
  g_signal_connect_object(web_context, "download-started", G_CALLBACK(on_download_started), view, GConnectFlags{});
  // No user data is passed: the parent window is found from the view each time.
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(on_run_file_chooser), nullptr);
}

}  // namespace quaymark::shell
