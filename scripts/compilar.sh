#!/usr/bin/env bash
# Configures and builds Kiv (ccache, Ninja): the normal build in ./build, or
# with --sanitizer the build with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer (-DKIV_SANITIZE=ON, Debug) in ./build-san.
# CMAKE_BUILD_PARALLEL_LEVEL, when set, bounds the parallel jobs (default: one
# a core).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --sanitizer ]; then
  PASTA=build-san
  OPCOES=(-DCMAKE_BUILD_TYPE=Debug -DKIV_SANITIZE=ON)
else
  PASTA=build
  OPCOES=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S . -B "$PASTA" -G Ninja "${OPCOES[@]}" >/dev/null
cmake --build "$PASTA" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
