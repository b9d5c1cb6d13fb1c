#!/usr/bin/env bash
# Builds the parts named on the command line (default: native wasm web).
#   native    engine library, quaymark-engine and the unit tests (build/)
#   sanitize  the same with address and undefined-behaviour sanitizers (build-sanitize/)
#   fuzz      the libFuzzer targets of tests/fuzz and the unit tests, built by clang
#             with the same sanitizers (build-fuzz/)
#   wasm      the WebAssembly engine module (build-wasm/)
#   web       the pages, bundled by Vite into dist/web (needs wasm)
#   shell     the desktop shell build/shell/quaymark with dist/web inside it (needs web)
#   package   the Debian package build/quaymark_<version>_<arch>.deb of the shell (needs web)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
export NODE_PATH=/usr/share/nodejs

for part in "${@:-native wasm web}"; do
  for p in $part; do
    case "$p" in
      native)
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build build -j"$jobs"
        ;;
      sanitize)
        cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_SHELL=OFF >/dev/null
        cmake --build build-sanitize -j"$jobs"
        ;;
      fuzz)
        # Optimised but with assertions on, so the JSON library's checks stay armed.
        CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
          -DQM_FUZZ=ON -DQM_SHELL=OFF >/dev/null
        cmake --build build-fuzz -j"$jobs"
        ;;
      wasm)
        [ -f build-wasm/CMakeCache.txt ] ||
          emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node >/dev/null
        cmake --build build-wasm -j"$jobs" --target quaymark_wasm
        ;;
      web)
        npx tsc -p web/tsconfig.json --noEmit
        npx vite build --config web/vite.config.ts --logLevel warn
        ;;
      shell)
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build build -j"$jobs" --target quaymark quaymark_shell_probe shell_rules_test shell_window_test
        ;;
      package)
        [ -f dist/web/index.html ] || { echo "build: package needs the web build (tools/build.sh wasm web package)" >&2; exit 2; }
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build build -j"$jobs" --target quaymark quaymark_shell_probe
        (cd build && cpack -G DEB)
        ;;
      *)
        echo "build: unknown part '$p'" >&2
        exit 2
        ;;
    esac
  done
done
