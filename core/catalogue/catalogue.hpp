/*
 * Declares the fixed world tables as extern constant arrays, along with typed accessors that index
 * them by catalogue id through idx. The rows hold only string views and numbers. Text look-ups
 * turn a saved or requested id string into a typed id, or into nothing. The ALL_* arrays list
 * every id in catalogue order so that callers can walk a table with range-for.
 */
#pragma once
// The fixed description of the world: read-only tables in catalogue order.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "catalogue/constants.hpp"
#include "catalogue/ids.hpp"

namespace qm {

struct GoodFactor {
  GoodId good;
  double factor;
};

// An ordered good -> factor list (port standing factors, happening effects).
struct FactorList {
  std::array<GoodFactor, 8> items{};
  std::size_t count = 0;
  constexpr const GoodFactor* begin() const { return items.data(); }
  constexpr const GoodFactor* end() const { return items.data() + count; }
  // A good that is not listed gives 1.0, so a list scales only the goods it names. For example, a
  // list holding only a grain factor of 1.2 gives 1.0 for salt.
  constexpr double factorOf(GoodId good) const {
    for (const auto& gf : *this)
      if (gf.good == good) return gf.factor;
    return 1.0;
  }
};

struct Good {
  std::string_view id, name, abbr, kind;
  bool luxury, material;
  int weight;
  std::string_view hue;
  int buy, sell;
};

struct Port {
  std::string_view id, name, region, ruler;
  double tariff;
  bool imperial;
  std::string_view riskLabel;
  double x, y;
  bool flip;
  double storm, pirates;
  FactorList mods;
  std::string_view note;
  double harbourX, harbourY;
};

struct Happening {
  std::string_view id, name, icon, note;
  FactorList fx;
};

struct ShipClass {
  std::string_view id, name;
  int hold;
  double speed;
  int crew, cost, value, gunPorts, bays, masts;
  double sturdy;
  std::string_view unlock;
};

struct ArmsItem {
  std::string_view id, name, unit;
  int price, lot;
  std::string_view note;
};

struct ArmsFactor {
  ArmsId item;
  double factor;
};

// Up to ARMS_COUNT items are sold, and only the first count entries are live.
struct Armourer {
  PortId port;
  std::string_view name;
  std::array<ArmsFactor, ARMS_COUNT> sells{};
  std::size_t count = 0;
  // Gives nothing when this armourer does not sell the item, which is not the same as a factor of
  // 1.
  constexpr std::optional<double> factorOf(ArmsId item) const {
    for (std::size_t i = 0; i < count; ++i)
      if (sells[i].item == item) return sells[i].factor;
    return std::nullopt;
  }
};

struct Building {
  std::string_view id, cat, name;
  int gold;
  // A building needs at most two materials, and only the first matCount entries are live.
  std::array<GoodFactor, 2> mats{};
  std::size_t matCount = 0;
  int max;
  std::string_view roof, wall, effect, desc;
};

struct FavourTierRow {
  int min;
  std::string_view name;
  double tariff;
  std::string_view note;
};

struct RivalHouse {
  std::string_view id, name;
  int wealth, favour;
  double growth;
};

struct Level {
  std::string_view id, name;
  double margin;
  std::string_view note;
};

extern const std::array<Good, GOOD_COUNT> GOODS;
extern const std::array<Port, PORT_COUNT> PORTS;
extern const std::array<Happening, HAPPENING_COUNT> HAPPENINGS;
extern const std::array<ShipClass, SHIP_CLASS_COUNT> SHIP_CLASSES;  // in SHIP_CLASS_ORDER
extern const std::array<std::string_view, 8> SHIP_NAMES;
extern const std::array<ArmsItem, ARMS_COUNT> ARMS;
extern const std::array<Armourer, 8> ARMOURERS;
extern const std::array<Building, BUILDING_COUNT> BUILDINGS;
extern const std::array<std::string_view, 3> RANKS;
// RANK_TAX and RANK_CONSUMPTION each have three entries, like RANKS.
extern const std::array<double, 3> RANK_TAX;
extern const std::array<FactorList, 3> RANK_CONSUMPTION;
extern const std::array<FavourTierRow, 4> FAVOUR_TIERS;
extern const std::array<RivalHouse, RIVAL_COUNT> RIVAL_HOUSES;
extern const std::array<Level, LEVEL_COUNT> LEVELS;
extern const std::array<std::string_view, 4> SEASONS;
extern const std::array<std::string_view, 4> SEASON_NOTES;

// Each accessor indexes its table with idx(id), so a table's order must match its id enum.
inline const Good& good(GoodId id) { return GOODS[idx(id)]; }
inline const Port& port(PortId id) { return PORTS[idx(id)]; }
inline const Happening& happening(HappeningId id) { return HAPPENINGS[idx(id)]; }
inline const ShipClass& shipClass(ShipClassId id) { return SHIP_CLASSES[idx(id)]; }
inline const ArmsItem& armsItem(ArmsId id) { return ARMS[idx(id)]; }
inline const Building& building(BuildingId id) { return BUILDINGS[idx(id)]; }
inline const Level& level(LevelId id) { return LEVELS[idx(id)]; }
const Armourer* armourerAt(PortId port);

// Text id look-ups; nothing when the text names no catalogue row.
std::optional<GoodId> goodById(std::string_view id);
std::optional<PortId> portById(std::string_view id);
std::optional<HappeningId> happeningById(std::string_view id);
std::optional<ShipClassId> shipClassById(std::string_view id);
std::optional<ArmsId> armsById(std::string_view id);
std::optional<BuildingId> buildingById(std::string_view id);
std::optional<LevelId> levelById(std::string_view id);

// Every id of a list, in catalogue order, for range-for walks.
template <class Id, std::size_t N>
constexpr std::array<Id, N> allIds() {
  // Id i is the cast of index i, so the ids must run from 0 to N-1 in catalogue order. For
  // example, N = 3 gives ids 0, 1 and 2.
  std::array<Id, N> ids{};
  for (std::size_t i = 0; i < N; ++i) ids[i] = static_cast<Id>(i);
  return ids;
}
// Built at compile time, so walking these costs no look-up.
inline constexpr auto ALL_GOODS = allIds<GoodId, GOOD_COUNT>();
inline constexpr auto ALL_PORTS = allIds<PortId, PORT_COUNT>();
inline constexpr auto ALL_BUILDINGS = allIds<BuildingId, BUILDING_COUNT>();
inline constexpr auto ALL_SHIP_CLASSES = allIds<ShipClassId, SHIP_CLASS_COUNT>();
inline constexpr auto ALL_ARMS = allIds<ArmsId, ARMS_COUNT>();

}  // namespace qm
