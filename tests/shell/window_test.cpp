// The game's window under a virtual display: its settings, the brown
// background before the page, the link command and saves across restarts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app_context.hpp"
#include "asset_scheme.hpp"
#include "file_dialogs.hpp"
#include "identity.hpp"
#include "main_window.hpp"
#include "support.hpp"

namespace quaymark::shell::testing {
namespace {

AppContext test_context() {
  ContextAssembly assembly = assemble_context(embedded_assets(), QM_WEBSITE_HOST, window_icon_rgba());
  if (!assembly.context) ADD_FAILURE() << assembly.error;
  return *assembly.context;
}

void serve_embedded(WebKitURISchemeRequest* request) { answer_asset_request(request, embedded_assets()); }

// One open window with its own storage, closed after the test.
class GameWindow {
 public:
  explicit GameWindow(SchemeHandler handler = serve_embedded, const DataDirs* dirs = nullptr)
      : context_(test_context()) {
    const std::string home = make_temp_dir();
    WebKitWebContext* web_context =
        make_web_context(dirs ? *dirs : DataDirs{.data = home + "/data", .cache = home + "/cache"}, std::move(handler));
    apply_window_style();
    window_ = open_main_window(context_, web_context);
    g_object_unref(web_context);
    g_signal_connect(window_.view, "load-changed",
                     G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                       if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(data) = true;
                     }),
                     &loaded_);
    g_signal_connect(window_.window, "destroy",
                     G_CALLBACK(+[](GtkWidget*, gpointer data) { *static_cast<bool*>(data) = true; }), &destroyed_);
  }
  ~GameWindow() { close(); }

  void close() {
    if (destroyed_) return;
    gtk_window_close(GTK_WINDOW(window_.window));  // as the title bar's close button does
    wait_until([this] { return destroyed_; });
  }
  bool wait_loaded() {
    return wait_until([this] { return loaded_; });
  }
  // Loaded, and a frame drawn after that.
  bool wait_painted() {
    return wait_loaded() &&
           run_in_page(view(),
                       "await new Promise(r => requestAnimationFrame(() => setTimeout(r, 300))); return true;") ==
               "true";
  }
  // Loads the page again (after the test changed its storage or scripts).
  bool reload_painted() {
    loaded_ = false;
    webkit_web_view_reload(view());
    return wait_painted();
  }
  bool destroyed() const { return destroyed_; }
  bool wait_mapped() {
    return wait_until([this] { return gtk_widget_get_mapped(window_.window) != FALSE; });
  }
  GtkWindow* window() const { return GTK_WINDOW(window_.window); }
  WebKitWebView* view() const { return window_.view; }

 private:
  AppContext context_;
  MainWindow window_;
  bool loaded_ = false;
  bool destroyed_ = false;
};

TEST(MainWindow, OpensCentredWithItsTitleSizeIconAndFocus) {
  GameWindow game;
  ASSERT_TRUE(game.wait_mapped());
  ASSERT_TRUE(game.wait_painted());
  EXPECT_STREQ(gtk_window_get_title(game.window()), "Quaymark: Tidewrit");
  EXPECT_STREQ(webkit_web_view_get_uri(game.view()), "quaymark://app/game");

  // The page gets 1440 × 900; the title bar and border come on top, and the
  // whole frame sits in the middle of the 1920 × 1080 screen.
  EXPECT_EQ(gtk_widget_get_allocated_width(GTK_WIDGET(game.view())), 1440);
  EXPECT_EQ(gtk_widget_get_allocated_height(GTK_WIDGET(game.view())), 900);
  GdkWindow* frame = gtk_widget_get_window(GTK_WIDGET(game.window()));
  int x = 0, y = 0;
  gdk_window_get_origin(frame, &x, &y);
  EXPECT_EQ(x, (1920 - gdk_window_get_width(frame)) / 2);
  EXPECT_EQ(y, (1080 - gdk_window_get_height(frame)) / 2);

  GdkPixbuf* icon = gtk_window_get_icon(game.window());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(icon), 32);
  EXPECT_EQ(gdk_pixbuf_get_height(icon), 32);
  EXPECT_TRUE(gtk_widget_is_focus(GTK_WIDGET(game.view())));
  EXPECT_TRUE(gtk_window_get_resizable(game.window()));
  EXPECT_TRUE(gtk_window_get_decorated(game.window()));

  // The page is on the screen (whatever it shows, it is not all brown): keep a
  // picture of it to look at.
  const int left = x + gtk_widget_get_allocated_width(GTK_WIDGET(game.window())) / 2;
  EXPECT_TRUE(wait_until([left, y] {
    GdkPixbuf* now = screenshot();
    bool drawn = false;
    for (int row = y + 150; row < y + 850; row += 50) drawn = drawn || colour_at(now, left, row) != "#5a3519";
    g_object_unref(now);
    return drawn;
  })) << "the page never drew over the background";
  // Let it settle (fonts, pictures, the engine): wait for a picture of many
  // colours that stays the same for half a second, for ten seconds at most.
  GdkPixbuf* shot = screenshot();
  for (int wait = 0; wait < 20; ++wait) {
    pump_for(500);
    GdkPixbuf* later = screenshot();
    const bool same =
        memcmp(gdk_pixbuf_read_pixels(shot), gdk_pixbuf_read_pixels(later), gdk_pixbuf_get_byte_length(shot)) == 0;
    g_object_unref(shot);
    shot = later;
    std::set<std::string> colours;
    for (int row = y + 100; row < y + 900; row += 40) {
      for (int column = x + 20; column < x + 1440; column += 40) colours.insert(colour_at(shot, column, row));
    }
    if (same && colours.size() >= 8) break;
  }
  const std::string file = std::string(QM_SHOT_DIR) + "/window.png";
  gdk_pixbuf_save(shot, file.c_str(), "png", nullptr, nullptr);
  std::printf("screenshot: %s\n", file.c_str());
  g_object_unref(shot);
}

TEST(MainWindow, CannotBeMadeSmallerThan1024By680) {
  GameWindow game;
  ASSERT_TRUE(game.wait_mapped());
  GtkWidget* page = GTK_WIDGET(game.view());
  gtk_window_resize(game.window(), 600, 400);
  pump_for(300);
  EXPECT_EQ(gtk_widget_get_allocated_width(page), 1024);
  EXPECT_EQ(gtk_widget_get_allocated_height(page), 680);
  gtk_window_resize(game.window(), 1800, 1000);
  pump_for(300);
  EXPECT_EQ(gtk_widget_get_allocated_width(page), 1800) << "no largest size";
  EXPECT_EQ(gtk_widget_get_allocated_height(page), 1000);
}

TEST(MainWindow, ShowsBrownBeforeAndAroundThePage) {
  // Requests are held until the window has been seen without its page.
  std::vector<WebKitURISchemeRequest*> held;
  bool hold = true;
  GameWindow game([&held, &hold](WebKitURISchemeRequest* request) {
    if (hold) {
      held.push_back(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)));
    } else {
      serve_embedded(request);
    }
  });
  ASSERT_TRUE(game.wait_mapped());
  ASSERT_TRUE(wait_until([&held] { return !held.empty(); }));
  pump_for(500);
  GdkPixbuf* before = screenshot();
  int left = 0, top = 0;
  gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(game.window())), &left, &top);
  EXPECT_EQ(colour_at(before, left + 400, top + 20), "#5a3519") << "the title bar";
  EXPECT_EQ(colour_at(before, left + 300, top + 450), "#5a3519") << "the page's place";
  EXPECT_EQ(colour_at(before, left + 1400, top + 900), "#5a3519") << "the page's place";
  g_object_unref(before);

  hold = false;
  for (WebKitURISchemeRequest* request : held) {
    serve_embedded(request);
    g_object_unref(request);
  }
  EXPECT_TRUE(game.wait_painted());
}

TEST(MainWindow, OpensOnlyTheWebsiteInTheBrowser) {
  GameWindow game;
  ASSERT_TRUE(game.wait_painted());
  const std::string site = std::string("https://") + QM_WEBSITE_HOST;
  const std::string allowed = site + "/game-auth/0123456789abcdef01234567";
  const std::string answers = run_in_page(game.view(), R"(
    const bridge = window.webkit.messageHandlers.quaymark;
    const send = async (message) => {
      try { await bridge.postMessage(message); return 'opened'; } catch (error) { return String(error.message ?? error); }
    };
    const open = (url) => send({ cmd: 'plugin:opener|open_url', args: { url } });
    return [
      await open(')" + site + R"(.evil.example/'),
      await open('https://evil.example/'),
      await open(')" + site + R"(@evil.example/'),
      await open('http://)" + QM_WEBSITE_HOST + R"(/'),
      await open('file:///etc/passwd'),
      await open('/etc/passwd'),
      await open('javascript:alert(1)'),
      await send({ cmd: 'plugin:opener|open_url', args: { url: 42 } }),
      await send({ cmd: 'plugin:opener|open_url' }),
      await send({ cmd: 'plugin:opener|open_path', args: { path: '/etc/passwd' } }),
      await send('plugin:opener|open_url'),
      await open(')" + allowed + R"('),
    ];
  )");
  EXPECT_EQ(answers, R"(["refused: only the website's own pages may be opened",)"
                     R"("refused: only the website's own pages may be opened",)"
                     R"("refused: the address carries a user name",)"
                     R"("refused: only https addresses may be opened",)"
                     R"("refused: only https addresses may be opened",)"
                     R"("refused: only https addresses may be opened",)"
                     R"("refused: only https addresses may be opened",)"
                     R"("open_url needs {url: text}","open_url needs {url: text}","unknown command","unknown command",)"
                     R"("opened"])");
  // Only the website's page reached the browser, and the game stayed where it was.
  std::string opened;
  ASSERT_TRUE(wait_until([&opened] {
    std::ifstream log(browser_log());
    std::getline(log, opened);
    return !opened.empty();
  }));
  pump_for(300);
  std::ifstream log(browser_log());
  const std::string all{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
  EXPECT_EQ(all, allowed + "\n");
  EXPECT_STREQ(webkit_web_view_get_uri(game.view()), "quaymark://app/game");
}

TEST(MainWindow, DrawsThePageAtThePlayersInterfaceSize) {
  GameWindow game;
  ASSERT_TRUE(game.wait_painted());
  // The page's zoom keys go through the engine, which stores the size and has
  // the shell draw it: no CSS zoom of the page's own inside the window.
  const std::string keys = run_in_page(game.view(), R"(
    // The keys are heard once the title screen's runtime listens: after the frame that draws it.
    while (!document.querySelector('.zoom-setting')) await new Promise((r) => setTimeout(r, 50));
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 100)));
    const press = (key) => document.dispatchEvent(new KeyboardEvent('keydown', { key, ctrlKey: true, bubbles: true }));
    const sizes = [];
    for (const key of ['=', '=', '-', '0', '=']) {
      press(key);
      await new Promise((r) => setTimeout(r, 50));
      sizes.push(JSON.parse(localStorage.getItem('quaymark.zoom.v1')).percent);
    }
    return [sizes, document.documentElement.style.zoom];
  )");
  EXPECT_EQ(keys, R"([[110,125,110,100,110],""])");
  ASSERT_TRUE(wait_until([&game] { return webkit_web_view_get_zoom_level(game.view()) == 1.1; }));

  // Remembered: a new start draws at the stored size from the first screen.
  run_in_page(game.view(), R"(localStorage.setItem('quaymark.zoom.v1', '{"percent":200}'); return true;)");
  ASSERT_TRUE(game.reload_painted());
  EXPECT_TRUE(wait_until([&game] { return webkit_web_view_get_zoom_level(game.view()) == 2; }));

  const std::string refused = run_in_page(game.view(), R"(
    const bridge = window.webkit.messageHandlers.quaymark;
    const send = async (args) => {
      try { await bridge.postMessage({ cmd: 'window|set_zoom', args }); return 'set'; } catch (error) { return String(error.message ?? error); }
    };
    return [await send({ percent: 20 }), await send({ percent: '150' }), await send({}), await send({ percent: 150 })];
  )");
  EXPECT_EQ(refused, R"(["set_zoom needs {percent: 50 to 300}","set_zoom needs {percent: 50 to 300}",)"
                     R"("set_zoom needs {percent: 50 to 300}","set"])");
  EXPECT_EQ(webkit_web_view_get_zoom_level(game.view()), 1.5);
}

TEST(MainWindow, NeverLeavesTheGame) {
  GameWindow game;
  ASSERT_TRUE(game.wait_painted());
  for (const char* address : {"https://example.org/", "file:///etc/passwd", "about:blank"}) {
    const std::string where = run_in_page(game.view(), std::string("location.href = '") + address + R"(';
      await new Promise(r => setTimeout(r, 400));
      return location.href + ' ' + (window.open('https://example.org/') === null);)");
    EXPECT_EQ(where, "\"quaymark://app/game true\"") << address;
  }
}

TEST(MainWindow, ServesMediaTypesAndNotFoundToThePage) {
  GameWindow game;
  ASSERT_TRUE(game.wait_painted());
  // Sounds play through fetch and Web Audio, which needs an MP3 decoder.
  std::string sound;
  for (const AssetEntry& entry : embedded_assets().entries()) {
    if (entry.path.ends_with(".mp3")) sound = entry.path;
  }
  if (!sound.empty()) {
    EXPECT_EQ(run_in_page(game.view(), "const bytes = await (await fetch('" + sound + R"(')).arrayBuffer();
      const audio = await new AudioContext().decodeAudioData(bytes);
      return audio.duration > 0;)"),
              "true")
        << sound;
  }
  const std::string answers = run_in_page(game.view(), R"(
    const probe = async (path) => {
      const response = await fetch(path);
      return response.status + ' ' + response.headers.get('content-type');
    };
    return [await probe('/game/map/'), await probe('/favicon.ico'), await probe('/nowhere.png'),
            await probe('/assets/%2e%2e/%2e%2e/etc/passwd.png')];
  )");
  EXPECT_EQ(answers, R"(["200 text/html; charset=utf-8","200 image/x-icon",)"
                     R"("404 text/plain; charset=utf-8","404 text/plain; charset=utf-8"])");
}

// The file dialog of the given role on the screen now, or null.
GtkFileChooser* shown_dialog(const char* role) {
  GtkFileChooser* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* at = windows; at; at = at->next) {
    GtkWindow* window = GTK_WINDOW(at->data);
    if (g_strcmp0(gtk_window_get_role(window), role) == 0 && gtk_widget_get_mapped(GTK_WIDGET(window)))
      found = GTK_FILE_CHOOSER(window);
  }
  g_list_free(windows);
  return found;
}

// The file dialog of the given role, once it is on the screen.
GtkFileChooser* wait_for_dialog(const char* role) {
  GtkFileChooser* found = nullptr;
  wait_until([role, &found] { return (found = shown_dialog(role)) != nullptr; });
  return found;
}

// Whether the dialog names the file (its folder is read in the background).
bool chooser_at(GtkFileChooser* dialog, const std::string& path) {
  char* named = gtk_file_chooser_get_filename(dialog);
  const bool same = named && path == named;
  g_free(named);
  return same;
}

std::string file_text(const std::string& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The page hands over a file as a browser page does: a link to a blob with a name.
constexpr const char* kOfferFile = R"(
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob(['{"format":"kept"}'], { type: 'application/json' }));
  link.download = 'house-aurel-year-3.quaymark.json';
  document.body.append(link);
  link.click();
  link.remove();
  return true;)";

TEST(MainWindow, AsksWhereToSaveTheFilesThePageHandsOver) {
  GameWindow game;
  ASSERT_TRUE(game.wait_painted());
  const std::string folder = make_temp_dir();

  // Cancelled: nothing is written and the game stays where it was.
  ASSERT_EQ(run_in_page(game.view(), kOfferFile), "true");
  GtkFileChooser* dialog = wait_for_dialog(kSaveDialogRole);
  ASSERT_NE(dialog, nullptr) << "no save dialog";
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), game.window());
  char* offered = gtk_file_chooser_get_current_name(dialog);
  EXPECT_STREQ(offered, "house-aurel-year-3.quaymark.json");
  g_free(offered);
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  ASSERT_TRUE(wait_until([] { return shown_dialog(kSaveDialogRole) == nullptr; }, 3000));

  // Saved where the player chose.
  ASSERT_EQ(run_in_page(game.view(), kOfferFile), "true");
  dialog = wait_for_dialog(kSaveDialogRole);
  ASSERT_NE(dialog, nullptr) << "no save dialog the second time";
  const std::string kept = folder + "/kept.json";
  ASSERT_TRUE(gtk_file_chooser_set_current_folder(dialog, folder.c_str()));
  gtk_file_chooser_set_current_name(dialog, "kept.json");
  ASSERT_TRUE(wait_until([dialog, &kept] { return chooser_at(dialog, kept); }));
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  EXPECT_TRUE(wait_until([&kept] { return file_text(kept) == R"({"format":"kept"})"; })) << file_text(kept);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
      << "only the chosen file";
  EXPECT_STREQ(webkit_web_view_get_uri(game.view()), "quaymark://app/game");
}

TEST(MainWindow, OpensAFileThePlayerChoosesForThePage) {
  GameWindow game;
  ASSERT_TRUE(game.wait_painted());
  const std::string chosen = make_temp_dir() + "/voyage.quaymark.json";
  std::ofstream(chosen) << R"({"format":"brought"})";
  // The page asks for a file as the game's "Open" does (an input kept in the
  // page, so it outlives the dialog), and keeps what it read.
  const std::string ask = R"(
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    window.picked = 'waiting';
    input.addEventListener('change', async () => { window.picked = input.files.length ? await input.files[0].text() : 'none'; });
    input.addEventListener('cancel', () => { window.picked = 'cancelled'; });
    document.body.append(input);
    input.click();
    return true;)";
  const auto picked = [&game] { return run_in_page(game.view(), "return window.picked;"); };

  ASSERT_EQ(run_in_page(game.view(), ask), "true");
  GtkFileChooser* dialog = wait_for_dialog(kOpenDialogRole);
  ASSERT_NE(dialog, nullptr) << "no open dialog";
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  EXPECT_TRUE(wait_until([&picked] { return picked() == R"("cancelled")"; })) << picked();

  ASSERT_EQ(run_in_page(game.view(), ask), "true");
  dialog = wait_for_dialog(kOpenDialogRole);
  ASSERT_NE(dialog, nullptr) << "no open dialog the second time";
  ASSERT_TRUE(gtk_file_chooser_select_filename(dialog, chosen.c_str()));
  ASSERT_TRUE(wait_until([dialog, &chosen] { return chooser_at(dialog, chosen); }));
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  EXPECT_TRUE(wait_until([&picked] { return picked() == R"("{\"format\":\"brought\"}")"; })) << picked();
}

// The stand-in online service on a free loopback port, with a folder of its own.
class StandIn {
 public:
  StandIn() : data_(make_temp_dir()) {
    const std::string serve = std::string(QM_SOURCE_DIR) + "/tidelink/serve.py";
    const char* argv[] = {"python3",     serve.c_str(),     "--port", "0",    "--data",
                          data_.c_str(), "--password-cost", "4",      nullptr};
    int out = -1;
    if (!g_spawn_async_with_pipes(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                                  &pid_, nullptr, &out, nullptr, nullptr))
      return;
    std::unique_ptr<FILE, int (*)(FILE*)> lines(fdopen(out, "r"), fclose);
    char line[1024];
    while (api_.empty() && fgets(line, sizeof line, lines.get())) {
      // "Tidelink stand-in listening on http://127.0.0.1:PORT (project ID, data ...)"
      const std::string text = line;
      const std::size_t url = text.find("http://");
      const std::size_t project = text.find("(project ");
      if (url != std::string::npos && project != std::string::npos)
        api_ = text.substr(url, text.find(' ', url) - url) + "/v1/" + text.substr(project + 9, 24);
    }
  }
  ~StandIn() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& api() const { return api_; }
  // cloud_account.py's answer for this service.
  std::string account(const std::string& what, const std::string& token = "") const {
    const std::string command = "python3 " + std::string(QM_SOURCE_DIR) + "/tests/shell/cloud_account.py " + api_ +
                                " " + data_ + " " + what + " " + token;
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
    return output;
  }

 private:
  std::string data_;
  std::string api_;
  GPid pid_ = 0;
};

// The text of a JSON string field in `json` (enough for the tokens here).
std::string text_field(const std::string& json, const std::string& name) {
  const std::string key = "\"" + name + "\": \"";
  const std::size_t at = json.find(key);
  if (at == std::string::npos) return "";
  const std::size_t start = at + key.size();
  return json.substr(start, json.find('"', start) - start);
}

TEST(MainWindow, ClosingKeepsTheLastChangeInTheCloud) {
  StandIn service;
  ASSERT_FALSE(service.api().empty()) << "the stand-in service did not start";
  const std::string login = service.account("signup");
  const std::string refresh = text_field(login, "refreshToken");
  const std::string access = text_field(login, "accessToken");
  ASSERT_FALSE(refresh.empty()) << login;

  GameWindow game;
  ASSERT_TRUE(game.wait_painted());
  // The page reaches the stand-in where the built game would reach the service.
  const std::string redirect =
      "const real = window.fetch; window.fetch = (input, init) => real(String(input).replace("
      "/^https?:\\/\\/[^/]+(\\/[^?#]*)?\\/v1\\/[0-9a-f]{24}/, '" +
      service.api() + "'), init);";
  WebKitUserScript* script = webkit_user_script_new(redirect.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(game.view()), script);
  webkit_user_script_unref(script);
  ASSERT_EQ(run_in_page(game.view(), "localStorage.setItem('quaymark.session.v1', JSON.stringify({ refreshToken: '" +
                                         refresh + "' })); return true;"),
            "true");
  ASSERT_TRUE(game.reload_painted());

  // Signed in: a first change goes to the cloud within the save timer.
  const auto press = [&game](const char* key) {
    return run_in_page(game.view(), std::string("document.dispatchEvent(new KeyboardEvent('keydown', { key: '") + key +
                                        "' })); return true;");
  };
  // Pressed until the game takes it (the engine may still be loading).
  ASSERT_TRUE(wait_until(
      [&game, &press] {
        press("3");
        return run_in_page(game.view(), "return localStorage.getItem('quaymark.save.v2') !== null;") == "true";
      },
      30000));
  ASSERT_TRUE(wait_until(
      [&game] {
        return run_in_page(game.view(), "return localStorage.getItem('quaymark.cloud.v1') !== null;") == "true";
      },
      30000))
      << "no first cloud save";
  ASSERT_EQ(service.account("newest", access), "3\n");

  // The last change, then the window closes at once: well inside the minute
  // before the next timed save, so only closing can carry it.
  ASSERT_EQ(press("2"), "true");
  gtk_window_close(game.window());
  ASSERT_TRUE(wait_until([&game] { return !gtk_widget_get_visible(GTK_WIDGET(game.window())); }, 2000))
      << "hidden at once";
  const gint64 hidden = g_get_monotonic_time();
  ASSERT_TRUE(wait_until([&game] { return game.destroyed(); }, 10000));
  EXPECT_LE(g_get_monotonic_time() - hidden, 5'500'000) << "gone within five seconds";
  EXPECT_EQ(service.account("newest", access), "2\n") << "the closing save reached the service before the window went";
}

// The restart test runs the window twice in child processes of its own, each
// ending the way the player ends the game: closing the window.
TEST(MainWindow, SavesSurviveARestart) {
  const std::string home = make_temp_dir();
  const auto run_child = [&home](const char* mode) {
    const std::string command =
        std::filesystem::read_symlink("/proc/self/exe").string() + " --storage-child " + std::string(mode) + " " + home;
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
    return output;
  };
  EXPECT_EQ(run_child("write"), "written\n");
  EXPECT_TRUE(std::filesystem::exists(home + "/data/com.fernhollow.quaymark"))
      << "the storage lives under the user's data folder";
  EXPECT_EQ(run_child("read"), "read 100000 Year 14 · Spring\n");
}

}  // namespace

int storage_child(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string mode = argv[2];
  const std::string home = argv[3];
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  if (!gtk_init_check(nullptr, nullptr)) return 3;
  const DataDirs dirs = default_data_dirs();
  std::string answer;
  {
    GameWindow game(serve_embedded, &dirs);
    if (!game.wait_painted()) return 4;
    answer = run_in_page(game.view(), mode == "write" ? R"(
        localStorage.setItem('quaymark.save.v2', JSON.stringify({ note: 'Year 14 · Spring', pad: 'x'.repeat(100000) }));
        return 'written';)"
                                                      : R"(
        const save = JSON.parse(localStorage.getItem('quaymark.save.v2') ?? '{}');
        return 'read ' + (save.pad ?? '').length + ' ' + save.note;)");
  }
  std::printf("%s\n", answer.substr(1, answer.size() - 2).c_str());
  return 0;
}

}  // namespace quaymark::shell::testing
