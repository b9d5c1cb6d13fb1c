#pragma once
// The markets where rival houses dump goods: every good a port pays well above
// the usual for (standing factor above 1.2), ports and goods in catalogue order.
#include <array>

#include "catalogue/ids.hpp"

namespace qm {

struct DumpPair {
  PortId port;
  GoodId good;
};

inline constexpr std::size_t DUMP_POOL_SIZE = 40;
extern const std::array<DumpPair, DUMP_POOL_SIZE> DUMP_POOL;

}  // namespace qm
