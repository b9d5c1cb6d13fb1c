// A small fdlibm-style sine: argument reduction by pi/2 in three parts, then
// the classic minimax kernels. Only +, -, * and / on doubles are used, which
// IEEE 754 rounds identically everywhere (given -ffp-contract=off).
#include "util/portable_sine.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace qm {

namespace {

constexpr double S1 = -1.66666666666666324348e-01;
constexpr double S2 = 8.33333333332248946124e-03;
constexpr double S3 = -1.98412698298579493134e-04;
constexpr double S4 = 2.75573137070700676789e-06;
constexpr double S5 = -2.50507602534068634195e-08;
constexpr double S6 = 1.58969099521155010221e-10;

constexpr double C1 = 4.16666666666666019037e-02;
constexpr double C2 = -1.38888888888741095749e-03;
constexpr double C3 = 2.48015872894767294178e-05;
constexpr double C4 = -2.75573143513906633035e-07;
constexpr double C5 = 2.08757232129817482790e-09;
constexpr double C6 = -1.13596475577881948265e-11;

constexpr double INV_PIO2 = 6.36619772367581382433e-01;
constexpr double PIO2_1 = 1.57079632673412561417e+00;
constexpr double PIO2_1T = 6.07710050650619224932e-11;
constexpr double PIO2_2 = 6.07710050630396597660e-11;
constexpr double PIO2_2T = 2.02226624879595063154e-21;
constexpr double PIO2_3 = 2.02226624871116645580e-21;
constexpr double PIO2_3T = 8.47842766036889956997e-32;

double kernelSin(double x, double y) {
  double z = x * x;
  double v = z * x;
  double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

double kernelCos(double x, double y) {
  double z = x * x;
  double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
  double hz = 0.5 * z;
  double w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + (z * r - x * y));
}

std::uint32_t highWord(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return static_cast<std::uint32_t>(bits >> 32);
}

// Reduces x to y0 + y1 in [-pi/4, pi/4] and returns the quadrant. Exact for
// |x| below about 2^20 * pi/2, far beyond any argument the game uses.
int reduce(double x, double& y0, double& y1) {
  double fn = std::floor(x * INV_PIO2 + 0.5);
  int n = static_cast<int>(static_cast<long long>(fn) & 3);
  double r = x - fn * PIO2_1;
  double w = fn * PIO2_1T;
  std::uint32_t j = (highWord(x) >> 20) & 0x7ff;
  y0 = r - w;
  std::uint32_t i = j - ((highWord(y0) >> 20) & 0x7ff);
  if (i > 16) {
    double t = r;
    w = fn * PIO2_2;
    r = t - w;
    w = fn * PIO2_2T - ((t - r) - w);
    y0 = r - w;
    i = j - ((highWord(y0) >> 20) & 0x7ff);
    if (i > 49) {
      t = r;
      w = fn * PIO2_3;
      r = t - w;
      w = fn * PIO2_3T - ((t - r) - w);
      y0 = r - w;
    }
  }
  y1 = (r - y0) - w;
  return n;
}

}  // namespace

double portableSin(double x) {
  if (!std::isfinite(x)) return x - x;  // NaN for infinities and NaN
  double ax = std::fabs(x);
  if (ax < 1e-9) return x;
  if (ax <= 0.7853981633974483) return kernelSin(x, 0.0);
  if (ax > 1e15) return 0.0;  // beyond any game value; keep it defined
  double y0 = 0, y1 = 0;
  switch (reduce(x, y0, y1)) {
    case 0:
      return kernelSin(y0, y1);
    case 1:
      return kernelCos(y0, y1);
    case 2:
      return -kernelSin(y0, y1);
    default:
      return -kernelCos(y0, y1);
  }
}

}  // namespace qm
