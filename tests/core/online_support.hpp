#pragma once
// A scripted host for the online session: it keeps the requests the session
// asks for, answers them as the test says, moves the clock by hand and holds
// the game the runtime would hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/payloads.hpp"
#include "online/session.hpp"
#include "state/new_game.hpp"

namespace qm::online::testing {

inline constexpr const char* ACCOUNT = "a1";

inline Json tokens(const std::string& access, const std::string& refresh, double expiresIn = 900) {
  return Json{{"accessToken", access}, {"refreshToken", refresh}, {"expiresIn", expiresIn}};
}

inline Json me(const std::string& id = ACCOUNT, const std::string& name = "House Ada") {
  return Json{{"user", {{"id", id}, {"email", "ada@example.com"}, {"displayName", name}}}};
}

struct Host {
  GameState game = newGame({});
  bool initial = true;
  double now = 1'700'000'000'000;
  Session session{builtInAddresses(),
                  GameSource{[this]() -> const GameState& { return game; }, [this] { return initial; }}};
  std::vector<Json> open;     // requests sent and not answered yet
  std::vector<Json> effects;  // everything else, in order

  void collect() {
    for (Json& effect : session.takeEffects()) {
      if (effect["type"] == "request")
        open.push_back(std::move(effect));
      else
        effects.push_back(std::move(effect));
    }
  }
  void at(double ms) {
    now = ms;
    session.setNow(now);
  }
  void later(double ms) { at(now + ms); }

  // Starts with the given refresh token stored (none when empty); the config
  // read stays open.
  void startRaw(const std::string& storedRefresh = "", Json extra = Json::object()) {
    session.setNow(now);
    if (!storedRefresh.empty()) extra[SESSION_KEY] = Json{{"refreshToken", storedRefresh}}.dump();
    session.start(extra);
    collect();
  }
  // The same with the config read answered.
  void start(const std::string& storedRefresh = "", Json extra = Json::object()) {
    startRaw(storedRefresh, std::move(extra));
    answer("/auth/config", 200, Json{{"passwordMinLength", 8}});
  }

  // The path of a request after the project ("/auth/me").
  static std::string pathOf(const Json& request) {
    std::string url = request["url"];
    std::string marker = "/v1/" + builtInAddresses().project;
    return url.substr(url.find(marker) + marker.size());
  }
  std::vector<std::string> openPaths() const {
    std::vector<std::string> paths;
    for (const Json& r : open) paths.push_back(pathOf(r));
    return paths;
  }
  // Takes the first open request for `path`; fails the test when there is none.
  Json take(const std::string& path) {
    for (auto it = open.begin(); it != open.end(); ++it) {
      if (pathOf(*it) == path) {
        Json request = *it;
        open.erase(it);
        return request;
      }
    }
    ADD_FAILURE() << "no open request for " << path;
    return Json{{"id", -1}, {"url", ""}, {"headers", Json::object()}};
  }
  void reply(const Json& request, int status, const Json& body = nullptr) {
    session.setNow(now);
    Answer answer{true, status, body};
    session.answer(request["id"].get<int>(), answer);
    collect();
  }
  void answer(const std::string& path, int status, const Json& body = nullptr) { reply(take(path), status, body); }
  void unreachable(const std::string& path) {
    session.setNow(now);
    session.answer(take(path)["id"].get<int>(), Answer{});
    collect();
  }

  // Effects of one type, taken out of the list.
  std::vector<Json> taken(const std::string& type) {
    std::vector<Json> found, rest;
    for (Json& e : effects) (e["type"] == type ? found : rest).push_back(std::move(e));
    effects = std::move(rest);
    return found;
  }
  Json settled(int op) {
    for (auto it = effects.begin(); it != effects.end(); ++it) {
      if ((*it)["type"] == "settle" && (*it)["op"] == op) {
        Json found = *it;
        effects.erase(it);
        return found;
      }
    }
    return nullptr;
  }
  Json view() const { return session.view(); }
  std::string phase() const { return session.view()["cloud"]["phase"]; }

  // Signs in with a password (no authenticator) and answers the check on
  // sign-in with `saves` as the account's listed cloud saves.
  void signIn(const Json& saves = Json::array()) {
    session.setNow(now);
    int op = session.signIn("ada@example.com", "secret words");
    collect();
    answer("/auth/login", 200, tokens("a1-token", "r1"));
    answer("/auth/me", 200, me());
    EXPECT_EQ(settled(op)["value"], nullptr);
    answer("/actions/loadGame", 200, saves);
  }

  // A change to the game the runtime holds, as any accepted action makes.
  void play() {
    initial = false;
    game.gold += 10;
  }
};

// A cloud save as the service lists it.
inline Json savedDocument(const std::string& id, double version, const GameState& state, double savedAt,
                          const std::string& owner = ACCOUNT) {
  return Json{{"id", id},
              {"version", version},
              {"ownerId", owner},
              {"data", savePayload(state, roundedWealth(state), savedAt)}};
}

}  // namespace qm::online::testing
