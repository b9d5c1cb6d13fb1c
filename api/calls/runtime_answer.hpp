#pragma once
// How the runtime's answers are written for the page, shared by the calls
// that feed the runtime (runtime.*, voyages.*).
#include <optional>
#include <string>
#include <string_view>

#include "api/engine.hpp"
#include "runtime/runtime.hpp"

namespace qm {

// Where the game's save goes: into the answer, or aside (Engine::aside) so a
// host that can read it there is spared escaping and unescaping the game.
struct SaveOut {
  Engine* aside = nullptr;
};
// {saveAside: true}: the host reads the game's save from Engine::aside.
SaveOut saveOut(Engine& engine, Params& p);

// {"changed":…,"hour":…,["state"|"patch":…,]"effects":[…]<extra>}
std::string answerText(Runtime& runtime, RuntimeAnswer answer, SaveOut save, bool wholeGame = false,
                       std::string_view extra = {});
// {"effects":[…]}
std::string effectsText(RuntimeAnswer answer);

// A stored text, or nothing for null or absent.
std::optional<std::string> storedText(const Json* storage, std::string_view key);
std::optional<bool> flag(Params& p, std::string_view key);

}  // namespace qm
