/*
 * Turns text ids from the JSON boundary back into catalogue ids, and finds a port's armourer.
 */
#include "catalogue/catalogue.hpp"

namespace qm {

namespace {
// Returns the row's position cast to the id type, so the result is right only while each table
// keeps its enum's order. An unknown text gives nullopt.
template <class Id, class Table>
std::optional<Id> findId(const Table& table, std::string_view id) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].id == id) return static_cast<Id>(i);
  return std::nullopt;
}
}  // namespace

std::optional<GoodId> goodById(std::string_view id) { return findId<GoodId>(GOODS, id); }
std::optional<PortId> portById(std::string_view id) { return findId<PortId>(PORTS, id); }
std::optional<HappeningId> happeningById(std::string_view id) { return findId<HappeningId>(HAPPENINGS, id); }
std::optional<ShipClassId> shipClassById(std::string_view id) { return findId<ShipClassId>(SHIP_CLASSES, id); }
std::optional<ArmsId> armsById(std::string_view id) { return findId<ArmsId>(ARMS, id); }
std::optional<BuildingId> buildingById(std::string_view id) { return findId<BuildingId>(BUILDINGS, id); }
std::optional<LevelId> levelById(std::string_view id) { return findId<LevelId>(LEVELS, id); }

// Eight of the sixteen ports have an armourer; the rest give nullptr.
const Armourer* armourerAt(PortId port) {
  for (const auto& a : ARMOURERS)
    if (a.port == port) return &a;
  return nullptr;
}

}  // namespace qm
