#!/usr/bin/env bash
# Configures and builds Kiv (ccache, Ninja): the normal build in ./build, or
# with --sanitizer the build with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer (-DKIV_SANITIZE=ON, Debug, with Clang) in
# ./build-san.
# CMAKE_BUILD_PARALLEL_LEVEL, when set, bounds the parallel jobs (default: one
# a core).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --sanitizer ]; then
  PASTA=build-san
  OPCOES=(-DCMAKE_BUILD_TYPE=Debug -DKIV_SANITIZE=ON)
  # With Clang when the machine has it (scripts/dependencias.sh installs it).
  # GCC's AddressSanitizer also instruments the data of its own
  # undefined-behaviour checks: its libraries carry 2.5 times the relocations
  # and 4 times the writable data, which every program start then copies
  # page by page, and one of its batches takes 1.5 times as long to compile.
  if command -v clang >/dev/null && command -v clang++ >/dev/null; then
    OPCOES+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    # A folder configured with another compiler starts afresh.
    if [ -f "$PASTA/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$PASTA/CMakeCache.txt"; then
      rm -rf "$PASTA/CMakeCache.txt" "$PASTA/CMakeFiles"
    fi
  fi
else
  PASTA=build
  OPCOES=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S . -B "$PASTA" -G Ninja "${OPCOES[@]}" >/dev/null
cmake --build "$PASTA" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
