#!/usr/bin/env bash
# test.sh: installs what is missing, builds, and runs every test.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" --for-tests

cd "$root"
ctest --preset default --parallel "$(nproc)"
