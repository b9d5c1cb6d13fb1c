#pragma once

namespace qm {

// Natural logarithm computed the same way on every platform (native and
// WebAssembly), within one ulp of the true value.
double portableLog(double x);

}  // namespace qm
