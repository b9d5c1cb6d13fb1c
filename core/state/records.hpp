/*
 * Plain records that make up a game, each comparable with a defaulted ==, plus IdMap, the
 * fixed-slot table used wherever the state is keyed by a catalogue id. Text-id arrays sit beside
 * their enums, and the save reader maps a name to an enum by its index in that array, so the two
 * must stay in the same order. Optional fields use std::optional when null and absent mean the
 * same thing, and Presence when the save must tell them apart.
 */
#pragma once
// The nested records of a game. Every number is a double, as in the save;
// rules keep amounts of gold and counts whole.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ids.hpp"
#include "state/shared_text.hpp"

namespace qm {

// A map keyed by a catalogue id, held as a fixed table so copying a game is
// cheap; iteration is always in catalogue order.
template <class Id, class T, std::size_t N>
struct IdMap {
  // There is one slot per catalogue id, indexed by idx(id). An empty optional means no entry.
  std::array<std::optional<T>, N> slots{};

  bool has(Id id) const { return slots[idx(id)].has_value(); }
  T* find(Id id) { return slots[idx(id)] ? &*slots[idx(id)] : nullptr; }
  const T* find(Id id) const { return slots[idx(id)] ? &*slots[idx(id)] : nullptr; }
  // Reading through [] creates a default entry, so use find or has to test for an entry without
  // adding one.
  T& operator[](Id id) {
    auto& slot = slots[idx(id)];
    if (!slot) slot.emplace();
    return *slot;
  }
  void erase(Id id) { slots[idx(id)].reset(); }
  // The check is linear over all N slots.
  bool empty() const {
    for (const auto& s : slots)
      if (s) return false;
    return true;
  }
  bool operator==(const IdMap&) const = default;
};

// A held quantity, its average unit cost and, optionally, the port it was bought at. The save
// reader refuses lots whose qty is not above 0.
struct CargoLot {
  double qty = 0;
  double avg = 0;
  std::optional<PortId> at;
  bool operator==(const CargoLot&) const = default;
};
using CargoMap = IdMap<GoodId, CargoLot, GOOD_COUNT>;

enum class HazardKind : std::uint8_t { storm, pirates, fire, wreck };
// The index of each name equals the enum value, as the reader relies on when casting.
inline constexpr std::array<const char*, 4> HAZARD_KIND_IDS = {"storm", "pirates", "fire", "wreck"};

struct Hazard {
  HazardKind kind = HazardKind::storm;
  double day = 0;
  bool operator==(const Hazard&) const = default;
};

struct Voyage {
  PortId from = PortId::lumeth;
  PortId to = PortId::lumeth;
  double depart = 0;
  double arrive = 0;
  std::optional<Hazard> hazard;
  bool seize = false;
  bool operator==(const Voyage&) const = default;
};

struct Route {
  GoodId good = GoodId::silk;
  PortId buyAt = PortId::lumeth;
  PortId sellAt = PortId::lumeth;
  bool operator==(const Route&) const = default;
};

struct ShipArms {
  double swords = 0, cannon = 0, powder = 0;
  // Anything other than swords or cannon maps to powder.
  double& of(ArmsId id) { return id == ArmsId::swords ? swords : id == ArmsId::cannon ? cannon : powder; }
  double of(ArmsId id) const { return id == ArmsId::swords ? swords : id == ArmsId::cannon ? cannon : powder; }
  bool operator==(const ShipArms&) const = default;
};

struct Policy {
  double cover = 0;
  double insured = 0;
  double left = 0;
  double premium = 0;
  double until = 0;
  double next = 0;
  PortId port = PortId::lumeth;
  bool operator==(const Policy&) const = default;
};

// A field that may be missing from the save, null, or hold a value.
template <class T>
struct Presence {
  // The field is absent when present is false, null when present is true with no value, and set
  // when both hold.
  bool present = false;
  std::optional<T> value;
  bool operator==(const Presence&) const = default;
};

struct Ship {
  std::string id;
  ShipClassId type = ShipClassId::cog;
  std::string name;
  PortId port = PortId::lumeth;
  std::optional<Voyage> voyage;
  double contraband = 0;
  std::optional<Route> route;
  // 0 means the ship is not lent. shipLent and shipAvailable test this field against 0.
  double lentUntil = 0;
  ShipArms arms;
  CargoMap cargo;
  // The reader sets present whenever the key exists, even when its value is null.
  Presence<Policy> policy;  // absent on a ship never insured
  // This is set only when the save carries freeUsed.
  std::optional<double> freeUsed;
  bool operator==(const Ship&) const = default;
};

struct Dock {
  double cap = 0;
  CargoMap cargo;
  bool operator==(const Dock&) const = default;
};

struct House {
  // The save reader accepts rank only as 0, 1 or 2.
  double rank = 0, met = 0, sat = 0;
  bool operator==(const House&) const = default;
};

struct PriceModifier {
  GoodId good = GoodId::silk;
  std::optional<PortId> port;  // nothing means every port
  double mult = 1;
  double until = 0;
  std::string label;
  bool operator==(const PriceModifier&) const = default;
};

struct ActivityState {
  HappeningId id = HappeningId::quiet;
  // refreshHappenings replaces the happening once day reaches until.
  double until = 0;
  bool operator==(const ActivityState&) const = default;
};

struct RivalState {
  std::string id;
  std::string name;
  // next is the day of this rival's next turn. A new game sets it to 36 + 3 times the rival's
  // index.
  double wealth = 0, favour = 0, next = 0;
  bool operator==(const RivalState&) const = default;
};

enum class Tone : std::uint8_t { good, bad, neutral };
inline constexpr std::array<const char*, 3> TONE_IDS = {"good", "bad", "neutral"};

struct LogEntry {
  double id = 0;
  double day = 0;
  Tone tone = Tone::neutral;
  SharedText text;
  std::optional<bool> alert;  // absent counts as false
  bool isAlert() const { return alert.value_or(false); }
  bool operator==(const LogEntry&) const = default;
};

enum class SeaEventKind : std::uint8_t { storm, pirates, notice };
inline constexpr std::array<const char*, 3> SEA_EVENT_KIND_IDS = {"storm", "pirates", "notice"};

// One record serves three kinds. Only the fields listed for its kind are read from a save, and the
// rest keep their defaults.
struct SeaEvent {
  SeaEventKind kind = SeaEventKind::notice;
  // storm and pirates
  std::string shipId;
  double loss = 0;
  double delay = 0;                    // storm
  double toll = 0, win = 0, guns = 0;  // pirates
  // notice
  std::string title, body;
  // scene and sunk are read only for a notice, and only when the save carries them.
  std::optional<HazardKind> scene;
  std::optional<bool> sunk;
  bool operator==(const SeaEvent&) const = default;
};

struct Scene {
  double id = 0;
  HazardKind kind = HazardKind::storm;
  std::string shipId;
  std::string name;
  double x = 0, y = 0;
  double day = 0;
  bool sunk = false;
  bool operator==(const Scene&) const = default;
};

struct Claim {
  double id = 0;
  std::string ship;
  HazardKind kind = HazardKind::storm;
  double day = 0;
  double loss = 0;
  double pay = 0;
  bool operator==(const Claim&) const = default;
};

struct Loan {
  double id = 0;
  PortId port = PortId::lumeth;
  double owed = 0;
  double rate = 0;
  double due = 0;
  double next = 0;
  bool operator==(const Loan&) const = default;
};

struct Contract {
  double id = 0;
  std::string title;
  GoodId good = GoodId::silk;
  double qty = 0;
  PortId port = PortId::lumeth;
  double deadline = 0;
  double pay = 0;
  double favour = 0;
  double fail = 0;
  bool operator==(const Contract&) const = default;
};

struct PendingDecree {
  // The reader refuses an id that decreeById does not know.
  std::string id;
  double arrived = 0;
  bool seen = false;
  bool operator==(const PendingDecree&) const = default;
};

struct DecreeAnswer {
  std::string id;
  std::string choice;
  double day = 0;
  bool forced = false;
  bool operator==(const DecreeAnswer&) const = default;
};

struct DecreeFlags {
  double smuggle = 0, saltTax = 0, charter = 0;
  bool operator==(const DecreeFlags&) const = default;
};

struct GuidanceFlags {
  // soldSilk also marks a voyage as begun in voyageBegun.
  bool soldSilk = false, sailed = false, soldSpice = false, decree = false;
  bool operator==(const GuidanceFlags&) const = default;
};

}  // namespace qm
