#pragma once
// The whole game as one plain value. Copying it copies the game; nothing is
// shared between two states.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/records.hpp"
#include "state/shared_list.hpp"
#include "state/shared_value.hpp"

namespace qm {

enum class GameMode : std::uint8_t { normal, relaxed };
enum class GameStatus : std::uint8_t { playing, won, lost, ended };
inline constexpr std::array<const char*, 4> STATUS_IDS = {"playing", "won", "lost", "ended"};

inline constexpr std::size_t DEPTH_KEYS = PORT_COUNT * GOOD_COUNT;

struct GameState {
  std::int32_t seed = 0;
  GameMode mode = GameMode::normal;
  LevelId level = LevelId::merchant;
  bool online = false;
  GameStatus status = GameStatus::playing;
  std::string lossReason;
  bool endless = false;
  double gold = 0;
  double favour = 0;
  double day = 0;
  double speed = 0;
  double resume = 1;
  std::optional<PortId> home;
  PortId view = PortId::lumeth;
  std::string shipId;
  std::vector<Ship> ships;
  CargoMap kontor;
  IdMap<BuildingId, double, BUILDING_COUNT> built;
  SharedValue<IdMap<PortId, Dock, PORT_COUNT>> docks;  // bought rarely, traded in seldom
  std::vector<House> houses;
  IdMap<GoodId, double, GOOD_COUNT> debt;
  double purse = 0;
  // Market depth by port, then good; an empty slot means 1.
  std::array<std::optional<double>, DEPTH_KEYS> depth{};
  std::vector<PriceModifier> mods;
  double step = 0;
  DecreeFlags flags;
  std::optional<PendingDecree> decree;
  double nextDecree = 0;
  double decreeCount = 0;
  SharedList<DecreeAnswer> history;  // newest first; grows all game, rarely written
  std::vector<Contract> contracts;
  double nextContract = 0;
  std::vector<SeaEvent> events;
  std::vector<Claim> claims;
  std::vector<Scene> scenes;
  std::vector<Loan> loans;
  std::vector<RivalState> rivals;
  double nextWorld = 0;
  double debtDays = 0;
  IdMap<PortId, ActivityState, PORT_COUNT> activity;
  SharedList<LogEntry> log;  // newest first, at most 40
  double logId = 0;
  GuidanceFlags tut;

  bool operator==(const GameState&) const = default;
};

inline std::size_t depthKey(PortId port, GoodId good) { return idx(port) * GOOD_COUNT + idx(good); }

}  // namespace qm
