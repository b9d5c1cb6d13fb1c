/*
 * Fills the twelve goods in GoodId order, which the rules rely on because a GoodId is an index
 * into this table.
 */
#include "catalogue/catalogue.hpp"

namespace qm {

// In every row the first flag is true exactly for the Luxury goods and the second exactly for the
// Material goods. In every row the first of the two closing numbers is higher than the second.
// Keep all three patterns when adding a good.
const std::array<Good, GOOD_COUNT> GOODS = {{
    {"silk", "Silk", "Sk", "Luxury · cloth", true, false, 1, "#B98BD9", 274, 260},
    {"iron", "Iron", "Fe", "Staple · metal", false, false, 2, "#9AA6B2", 78, 71},
    {"salt", "Salt", "Na", "Staple · preserve", false, false, 1, "#D9D4C7", 14, 11},
    {"spice", "Spice", "Sp", "Luxury · food", true, false, 1, "#E0913F", 112, 101},
    {"dyes", "Dyes", "Dy", "Luxury · craft", true, false, 1, "#D25A7A", 96, 84},
    {"wine", "Wine", "Wn", "Staple · drink", false, false, 2, "#A0435A", 58, 55},
    {"glass", "Glass", "Gl", "Luxury · craft", true, false, 1, "#6FC3D0", 120, 108},
    {"porcelain", "Porcelain", "Pc", "Luxury · fragile", true, false, 2, "#7FA7E0", 176, 160},
    {"grain", "Grain", "Gr", "Staple · food", false, false, 2, "#C9B26A", 24, 20},
    {"timber", "Timber", "Tb", "Material · building", false, true, 2, "#B58A5A", 18, 15},
    {"stone", "Stone", "St", "Material · building", false, true, 2, "#A9A396", 22, 18},
    {"bricks", "Bricks", "Br", "Material · building", false, true, 2, "#C9705A", 30, 26},
}};

}  // namespace qm
