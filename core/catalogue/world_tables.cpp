/*
 * Fills the dump pool with its forty port and good pairs, with each port's goods together. A port
 * may appear with several goods, and a good may appear at several ports; G and P only shorten the
 * entries.
 */
#include "catalogue/world_tables.hpp"

namespace qm {

using G = GoodId;
using P = PortId;

// DUMP_POOL_SIZE fixes the array's length: one pair too many will not compile, and one too few
// would leave a value-initialised pair at the end.
const std::array<DumpPair, DUMP_POOL_SIZE> DUMP_POOL = {{
    {P::varenne, G::spice},   {P::varenne, G::porcelain}, {P::varenne, G::silk},    {P::kesh, G::glass},
    {P::kesh, G::dyes},       {P::ostrava, G::wine},      {P::ostrava, G::grain},   {P::saffron, G::salt},
    {P::saffron, G::glass},   {P::tirek, G::grain},       {P::tirek, G::salt},      {P::skarholm, G::wine},
    {P::skarholm, G::grain},  {P::skarholm, G::spice},    {P::skarholm, G::dyes},   {P::greywater, G::wine},
    {P::greywater, G::glass}, {P::greywater, G::silk},    {P::thornwick, G::dyes},  {P::thornwick, G::salt},
    {P::highcape, G::grain},  {P::highcape, G::wine},     {P::highcape, G::timber}, {P::highcape, G::porcelain},
    {P::pinehaven, G::salt},  {P::pinehaven, G::spice},   {P::marrow, G::wine},     {P::marrow, G::grain},
    {P::marrow, G::timber},   {P::jadeport, G::spice},    {P::jadeport, G::iron},   {P::jadeport, G::wine},
    {P::sarn, G::timber},     {P::sarn, G::glass},        {P::sarn, G::salt},       {P::qasr, G::wine},
    {P::qasr, G::timber},     {P::qasr, G::grain},        {P::ember, G::spice},     {P::ember, G::porcelain},
}};

}  // namespace qm
