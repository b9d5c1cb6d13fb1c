#pragma once

namespace qm {

// base raised to a whole, non-negative power, correctly rounded in all but
// vanishingly rare cases and bit-identical on every platform: the product is
// carried in double-double arithmetic using only +, -, * and /.
double portablePowWhole(double base, double exponent);

}  // namespace qm
