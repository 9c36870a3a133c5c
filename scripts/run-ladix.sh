#!/usr/bin/env bash
# Builds the program folder (the programs, link libraries and data; not the
# tests and benchmarks, which scripts/test.sh builds) and starts Ladix from
# it. Arguments go to Ladix.
# LADIX_JOBS limits the parallel build jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${LADIX_JOBS:-$(nproc)}" --target programs
if [ -x build/bin/Ladix ]; then
  exec build/bin/Ladix "$@"
fi
echo "The program folder is built in build/bin; the Ladix program itself is not built yet." >&2
