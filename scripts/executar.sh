#!/usr/bin/env bash
# Installs the dependencies, builds and starts Kiv on the embedded database
# (a SQLite file in the user's data folder, created on first start).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh
scripts/compilar.sh
exec build/bin/nKiv "$@"
