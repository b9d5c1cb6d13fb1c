#pragma once

namespace qm {

// Sine computed the same way on every platform (native and WebAssembly), so
// prices rounded from it never differ by a last bit between builds.
double portableSin(double x);

}  // namespace qm
