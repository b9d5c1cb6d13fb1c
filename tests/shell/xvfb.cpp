// The window tests' main: starts its own Xvfb (unless only listing tests),
// points the system's "default browser" at a recorder, and runs the tests.
// Also the child process of the restart test (see window_test.cpp).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support.hpp"

namespace quaymark::shell::testing {

int storage_child(int argc, char** argv);  // window_test.cpp

namespace {

pid_t xvfb_pid = -1;

void stop_xvfb() {
  if (xvfb_pid > 0) {
    kill(xvfb_pid, SIGTERM);
    waitpid(xvfb_pid, nullptr, 0);
    xvfb_pid = -1;
  }
}

// Starts Xvfb on a display number of its own choosing and sets DISPLAY.
bool start_xvfb() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  xvfb_pid = fork();
  if (xvfb_pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return false;
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

// The system browser, as far as the shell can tell: a program that writes the
// address it was given to a log.
void install_fake_browser(const std::string& home) {
  const std::string log = home + "/opened.txt";
  const std::string program = home + "/browser.sh";
  std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " << log << "\n";
  chmod(program.c_str(), 0755);
  g_mkdir_with_parents((home + "/share/applications").c_str(), 0700);
  g_mkdir_with_parents((home + "/config").c_str(), 0700);
  std::ofstream(home + "/share/applications/quaymark-test-browser.desktop")
      << "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" << program
      << " %u\nMimeType=x-scheme-handler/https;x-scheme-handler/http;\nNoDisplay=true\n";
  std::ofstream(home + "/config/mimeapps.list")
      << "[Default Applications]\nx-scheme-handler/https=quaymark-test-browser.desktop\n"
      << "x-scheme-handler/http=quaymark-test-browser.desktop\n";
  setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  // The file dialogs keep their settings in memory, not in the user's dconf.
  setenv("GSETTINGS_BACKEND", "memory", 1);
}

std::string browser_home;

class DisplayEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    browser_home = make_temp_dir();
    install_fake_browser(browser_home);
    if (getenv("QM_TEST_USE_DISPLAY") == nullptr) {
      ASSERT_TRUE(start_xvfb()) << "Xvfb could not be started";
    }
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display";
  }
  void TearDown() override { stop_xvfb(); }
};

}  // namespace

const std::string& browser_log() {
  static const std::string log = browser_home + "/opened.txt";
  return log;
}

}  // namespace quaymark::shell::testing

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--storage-child") {
    return quaymark::shell::testing::storage_child(argc, argv);
  }
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new quaymark::shell::testing::DisplayEnvironment);
  const int status = RUN_ALL_TESTS();
  quaymark::shell::testing::stop_xvfb();
  return status;
}
