// The classic fdlibm logarithm: split x into 2^k * (1 + f), then a minimax
// polynomial in s = f / (2 + f). Only +, -, * and / on doubles are used, which
// IEEE 754 rounds identically everywhere (given -ffp-contract=off).
#include "util/portable_log.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace qm {

namespace {

constexpr double LN2_HI = 6.93147180369123816490e-01;
constexpr double LN2_LO = 1.90821492927058770002e-10;
constexpr double TWO54 = 1.80143985094819840000e+16;
constexpr double LG1 = 6.666666666666735130e-01;
constexpr double LG2 = 3.999999999940941908e-01;
constexpr double LG3 = 2.857142874366239149e-01;
constexpr double LG4 = 2.222219843214978396e-01;
constexpr double LG5 = 1.818357216161805012e-01;
constexpr double LG6 = 1.531383769920937332e-01;
constexpr double LG7 = 1.479819860511658591e-01;

std::int32_t highWord(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
}

std::uint32_t lowWord(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return static_cast<std::uint32_t>(bits);
}

double withHighWord(double x, std::int32_t high) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | (bits & 0xffffffffULL);
  std::memcpy(&x, &bits, sizeof bits);
  return x;
}

}  // namespace

double portableLog(double x) {
  std::int32_t hx = highWord(x);
  std::uint32_t lx = lowWord(x);
  int k = 0;
  if (hx < 0x00100000) {  // below the smallest normal, zero or negative
    if (((hx & 0x7fffffff) | static_cast<std::int32_t>(lx)) == 0) return -std::numeric_limits<double>::infinity();
    if (hx < 0) return std::numeric_limits<double>::quiet_NaN();
    k -= 54;
    x *= TWO54;  // scale a subnormal up
    hx = highWord(x);
  }
  if (hx >= 0x7ff00000) return x + x;  // infinity or NaN
  k += (hx >> 20) - 1023;
  hx &= 0x000fffff;
  std::int32_t i = (hx + 0x95f64) & 0x100000;
  x = withHighWord(x, hx | (i ^ 0x3ff00000));  // normalise x or x/2 into [sqrt(2)/2, sqrt(2))
  k += i >> 20;
  double f = x - 1.0;
  double dk = static_cast<double>(k);
  if ((0x000fffff & (2 + hx)) < 3) {  // |f| < 2^-20
    if (f == 0) return k == 0 ? 0.0 : dk * LN2_HI + dk * LN2_LO;
    double r = f * f * (0.5 - 0.33333333333333333 * f);
    return k == 0 ? f - r : dk * LN2_HI - ((r - dk * LN2_LO) - f);
  }
  double s = f / (2.0 + f);
  double z = s * s;
  i = hx - 0x6147a;
  double w = z * z;
  std::int32_t j = 0x6b851 - hx;
  double t1 = w * (LG2 + w * (LG4 + w * LG6));
  double t2 = z * (LG1 + w * (LG3 + w * (LG5 + w * LG7)));
  i |= j;
  double r = t2 + t1;
  if (i > 0) {
    double hfsq = 0.5 * f * f;
    return k == 0 ? f - (hfsq - s * (hfsq + r)) : dk * LN2_HI - ((hfsq - (s * (hfsq + r) + dk * LN2_LO)) - f);
  }
  return k == 0 ? f - s * (f - r) : dk * LN2_HI - ((s * (f - r) - dk * LN2_LO) - f);
}

}  // namespace qm
