#!/usr/bin/env bash
# Sets up, builds and runs every test: the engine's unit tests natively and
# under sanitizers, the parity script's random games under sanitizers, then
# the node tests (assets, native/WebAssembly parity,
# the page in headless Chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
# The fuzz build (clang, address and undefined-behaviour sanitizers) is also
# the sanitized build the unit tests and the parity games run in.
tools/build.sh native fuzz wasm web shell package

echo "== engine unit tests"
ctest --test-dir build --output-on-failure -j2
echo "== engine unit tests under sanitizers (clang)"
ctest --test-dir build-fuzz --output-on-failure -j2

echo "== seeded random games and whole campaigns through the sanitized command-line engine"
QM_NATIVE_ENGINE=build-fuzz/api/quaymark-engine node --test tests/parity/

echo "== fuzz targets, a short run of each (tools/fuzz/long.sh for a long one)"
tools/fuzz/run.sh --seconds 25

echo "== the stand-in Tidelink service"
python3 -m unittest discover -s tidelink/tests -t tidelink

echo "== asset, parity and browser tests (one Chromium shared by every browser test)"
node tests/support/shared-browser.mjs node --test --test-concurrency=1 tests/node/ tests/parity/ tests/e2e/

echo "== desktop shell: the game's executable under its own Xvfb, and quaymark --serve"
node --test --test-concurrency=1 tests/shell/

echo "== the Debian package: installed by apt, started from its menu entry under Xvfb, removed"
node --test tests/package/
