#pragma once
// Catalogue ids. Every list in the catalogue has a fixed order that the rules
// depend on, so ids are indices into those lists; their text forms live in the
// tables themselves and are used only at the JSON boundary.
#include <cstddef>
#include <cstdint>

namespace qm {

enum class GoodId : std::uint8_t {
  silk,
  iron,
  salt,
  spice,
  dyes,
  wine,
  glass,
  porcelain,
  grain,
  timber,
  stone,
  bricks
};
enum class PortId : std::uint8_t {
  varenne,
  lumeth,
  kesh,
  ostrava,
  saffron,
  tirek,
  skarholm,
  greywater,
  thornwick,
  highcape,
  pinehaven,
  marrow,
  jadeport,
  sarn,
  qasr,
  ember
};
enum class HappeningId : std::uint8_t {
  quiet,
  festival,
  building,
  harvest,
  dearth,
  muster,
  wedding,
  fair,
  fishing,
  quarantine,
  caravan,
  shipyard
};
enum class ShipClassId : std::uint8_t { cog, hulk, caravel, carrack };
enum class ArmsId : std::uint8_t { swords, cannon, powder };
enum class BuildingId : std::uint8_t { market, kontor, shop, crane, house, windmill, chapel, cathedral };
enum class LevelId : std::uint8_t { apprentice, merchant, master };

inline constexpr std::size_t GOOD_COUNT = 12;
inline constexpr std::size_t PORT_COUNT = 16;
inline constexpr std::size_t HAPPENING_COUNT = 12;
inline constexpr std::size_t SHIP_CLASS_COUNT = 4;
inline constexpr std::size_t ARMS_COUNT = 3;
inline constexpr std::size_t BUILDING_COUNT = 8;
inline constexpr std::size_t LEVEL_COUNT = 3;
inline constexpr std::size_t RIVAL_COUNT = 3;

template <class Id>
constexpr std::size_t idx(Id id) {
  return static_cast<std::size_t>(id);
}

}  // namespace qm
