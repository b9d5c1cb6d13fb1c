#pragma once
// The terms of the banks, the insurers' covers and promotions, dock lot
// prices and the words for each hazard in the insurer's texts.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "catalogue/ids.hpp"
#include "state/records.hpp"

namespace qm {

struct BankTerms {
  double rate = 0;   // interest every 30 days
  double share = 0;  // share of the valuation lent
};

// A bank's terms are row (BANK_STRIDE x port index) mod 5 of this table.
inline constexpr std::size_t BANK_STRIDE = 3;
extern const std::array<BankTerms, 5> BANK_TERMS;

struct Cover {
  int id;       // the multiple of the ship class's cost insured
  double rate;  // premium every 30 days, as a share of the class's cost
};
extern const std::array<Cover, 4> COVERS;
const Cover* coverById(double id);

// An insurer's promotion: r = (7 x port index + 3 x period) mod 5, the period
// being floor(day / 60). r = 0 is the free first month; otherwise
// OFFER_BASE + OFFER_STEP x r is taken off every premium.
inline constexpr std::size_t OFFER_PORT_STRIDE = 7;
inline constexpr std::size_t OFFER_PERIOD_STRIDE = 3;
inline constexpr double OFFER_PERIOD_DAYS = 60;
inline constexpr double OFFER_BASE = 0.05;
inline constexpr double OFFER_STEP = 0.05;

// A lot of dock storage costs DOCK_LOT_BASE + ((5 x port index) mod 9) x 60.
inline constexpr double DOCK_LOT_BASE = 380;
inline constexpr std::size_t DOCK_LOT_STRIDE = 5;
inline constexpr std::size_t DOCK_LOT_SPREAD = 9;
inline constexpr double DOCK_LOT_STEP = 60;

extern const std::array<std::string_view, 4> HAZARD_NAMES;  // by HazardKind
inline std::string_view hazardName(HazardKind kind) { return HAZARD_NAMES[static_cast<std::size_t>(kind)]; }

}  // namespace qm
