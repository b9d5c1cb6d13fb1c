/*
 * Fills the bank, cover and hazard tables. coverById matches the insured multiple exactly, so only
 * 1, 2, 3 or 5 finds a cover; anything else gives nullptr.
 */
#include "catalogue/finance_tables.hpp"

namespace qm {

const std::array<BankTerms, 5> BANK_TERMS = {{
    {0.03, 0.3},
    {0.04, 0.35},
    {0.05, 0.4},
    {0.06, 0.5},
    {0.08, 0.6},
}};

const std::array<Cover, 4> COVERS = {{{1, 0.02}, {2, 0.045}, {3, 0.075}, {5, 0.14}}};

const Cover* coverById(double id) {
  for (const Cover& c : COVERS)
    if (c.id == id) return &c;
  return nullptr;
}

const std::array<std::string_view, 4> HAZARD_NAMES = {"thunderstorm", "pirate attack", "deck fire", "shipwreck"};

}  // namespace qm
