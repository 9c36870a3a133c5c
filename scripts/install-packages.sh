#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (.ci/packages.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
$SUDO apt-get update -qq
# shellcheck disable=SC2046 # one package name per line
$SUDO apt-get install -y -qq --no-install-recommends $(grep -v '^#' .ci/packages.txt) >/dev/null
