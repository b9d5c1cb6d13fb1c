#pragma once
// The ledger's and the end of the game's fixed numbers and texts.
#include <array>
#include <string_view>

namespace qm {

inline constexpr std::string_view PLAYER_HOUSE_ID = "aurel";
inline constexpr std::string_view PLAYER_HOUSE_NAME = "House Aurel";

// A rival's rank on the ledger follows its wealth.
inline constexpr double RIVAL_BURGHER_WEALTH = 55000;
inline constexpr double RIVAL_PATRICIAN_WEALTH = 85000;

inline constexpr std::array<std::string_view, 4> PLACE_NAMES = {"1st", "2nd", "3rd", "4th"};

// Days in a row with an empty treasury and nothing to sell before the house fails.
inline constexpr double BANKRUPTCY_DAYS = 10;

inline constexpr std::string_view EXILE_REASON =
    "Exile: your favour with the Jade Throne reached zero. The imperial ports are closed to House Aurel.";
inline constexpr std::string_view BANKRUPTCY_REASON =
    "Bankruptcy: the treasury stood empty for ten days with no cargo left to sell.";

}  // namespace qm
