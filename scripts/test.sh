#!/usr/bin/env bash
# Checks the C++ style first (it fails in seconds, the build takes minutes),
# then builds every deliverable and test with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test. Extra arguments go to ctest
# (for example -L unit).
# LADIX_JOBS limits the parallel build and test jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/check-format.sh
build=${LADIX_TEST_BUILD_DIR:-build-test}
jobs=${LADIX_JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLADIX_SANITIZE=ON -DLADIX_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
ctest --output-on-failure -j"$jobs" "$@"
