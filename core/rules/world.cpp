// The world moving on its own: the happening at each port, shortages and gluts,
// and the rival houses. Every draw comes from the game's one generator in the
// order written here; reordering them changes every seeded game.
#include "rules/world.hpp"

#include "catalogue/catalogue.hpp"
#include "catalogue/market_tables.hpp"
#include "catalogue/texts.hpp"
#include "state/helpers.hpp"
#include "state/random.hpp"
#include "util/rounding.hpp"

namespace qm {

namespace {

constexpr double SHORTAGE_MULT = 1.4;
constexpr double GLUT_MULT = 0.7;
constexpr double SHIFT_DAYS = 10;    // how long a shortage or glut lasts
constexpr int SHIFT_GOODS = 9;       // the first nine goods; building materials never shift
constexpr double DUMP_CHANCE = 0.6;  // a rival dumps on this share of its steps
constexpr double DUMP_DEPTH = 0.8;   // a dump floods the market by a fifth

}  // namespace

CityActivity cityActivity(const GameState& state, PortId port) {
  const ActivityState* running = state.activity.find(port);
  if (!running || !(running->until > state.day)) return {};
  return {running->id, running->until - state.day};
}

void worldShift(GameState& state) {
  if (state.day < state.nextWorld) return;
  state.nextWorld = state.day + randomInt(state, 12, 22);
  PortId where = ALL_PORTS[static_cast<std::size_t>(randomInt(state, 0, PORT_COUNT - 1))];
  GoodId what = ALL_GOODS[static_cast<std::size_t>(randomInt(state, 0, SHIFT_GOODS - 1))];
  bool shortage = nextRandom(state) < 0.5;
  state.mods.push_back(PriceModifier{what, where, shortage ? SHORTAGE_MULT : GLUT_MULT, state.day + SHIFT_DAYS,
                                     shortage ? "Shortage" : "Glut"});
  std::string portName(port(where).name);
  std::string goodName = lowerCase(good(what).name);
  if (shortage)
    addLog(state, Tone::good, "Shortage: " + portName + " is paying 40% more for " + goodName + " for 10 days.");
  else
    addLog(state, Tone::bad, "Glut: " + goodName + " is 30% cheaper in " + portName + " for 10 days.");
}

void rivalStep(GameState& state) {
  for (std::size_t i = 0; i < RIVAL_HOUSES.size() && i < state.rivals.size(); ++i) {
    if (state.day < state.rivals[i].next) continue;
    const double growth = RIVAL_HOUSES[i].growth;
    RivalState& rival = state.rivals[i];
    rival.next = state.day + randomInt(state, 6, 12);
    rival.wealth = roundHalfUp(rival.wealth * (1 + growth * (0.4 + 1.2 * nextRandom(state))));
    rival.favour = clamp(rival.favour + randomInt(state, -2, 2), 20, 90);
    if (nextRandom(state) < DUMP_CHANCE) {
      const DumpPair& pair = DUMP_POOL[static_cast<std::size_t>(randomInt(state, 0, DUMP_POOL_SIZE - 1))];
      auto& depth = state.depth[depthKey(pair.port, pair.good)];
      depth = clamp(DUMP_DEPTH * depth.value_or(1), DEPTH_MIN, DEPTH_MAX);
      addLog(state, Tone::neutral,
             rival.name + " dumped " + lowerCase(good(pair.good).name) + " in " + std::string(port(pair.port).name) +
                 " — prices there have fallen.");
    }
  }
}

}  // namespace qm
