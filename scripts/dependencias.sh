#!/usr/bin/env bash
# Installs what building, running and testing Kiv needs (Debian 12 packages).
# Installs only what is missing; asks for sudo when not run as root.
set -euo pipefail
PACOTES=(build-essential cmake ninja-build ccache lld clang libclang-rt-dev pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libpq-dev
  qt6-translations-l10n libgtest-dev libgmock-dev adwaita-icon-theme
  poppler-utils postgresql postgresql-client)
FALTAM=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || FALTAM+=("$p")
done
[ ${#FALTAM[@]} -eq 0 ] && exit 0
SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${FALTAM[@]}" >/dev/null
