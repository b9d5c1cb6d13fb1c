#include "util/portable_pow.hpp"

#include <cmath>

namespace qm {

namespace {

// A value held as an unevaluated sum hi + lo with |lo| below half an ulp of hi.
struct DoubleDouble {
  double hi = 0;
  double lo = 0;
};

// Dekker's split of a double into two halves of 26 bits each.
void split(double a, double& hi, double& lo) {
  double t = 134217729.0 * a;  // 2^27 + 1
  hi = t - (t - a);
  lo = a - hi;
}

// The exact product a * b as hi + lo, without a fused multiply-add.
DoubleDouble twoProduct(double a, double b) {
  double p = a * b;
  double ah = 0, al = 0, bh = 0, bl = 0;
  split(a, ah, al);
  split(b, bh, bl);
  double err = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
  return {p, err};
}

DoubleDouble multiply(DoubleDouble x, DoubleDouble y) {
  DoubleDouble p = twoProduct(x.hi, y.hi);
  double lo = p.lo + (x.hi * y.lo + x.lo * y.hi);
  double s = p.hi + lo;
  return {s, lo - (s - p.hi)};
}

// Dekker's split is exact only well inside the double range; beyond it the
// result is already 0 or infinite for any game purpose.
bool safe(double v) {
  double a = std::fabs(v);
  return a == 0 || (a > 1e-140 && a < 1e140);
}

}  // namespace

double portablePowWhole(double base, double exponent) {
  if (!(exponent >= 0)) return std::nan("");
  double n = std::floor(exponent);
  DoubleDouble result{1, 0};
  DoubleDouble square{base, 0};
  bool exact = safe(base);
  double plainResult = 1, plainSquare = base;  // used once values leave the safe range
  while (n > 0) {
    bool odd = std::fmod(n, 2) == 1;
    n = std::floor(n / 2);
    if (exact) {
      if (odd) result = multiply(result, square);
      if (n > 0) square = multiply(square, square);
      if (!safe(result.hi) || !safe(square.hi)) {
        exact = false;
        plainResult = result.hi + result.lo;
        plainSquare = square.hi + square.lo;
      }
    } else {
      if (odd) plainResult *= plainSquare;
      if (n > 0) plainSquare *= plainSquare;
      if (plainResult == 0 || std::isinf(plainResult)) break;
    }
  }
  return exact ? result.hi + result.lo : plainResult;
}

}  // namespace qm
