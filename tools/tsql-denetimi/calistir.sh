#!/usr/bin/env bash
# The parse check of the server scripts: installs the pinned T-SQL parser (package-lock.json)
# into a folder of the build, once per lock file, and runs denetle.js over every script.
# Usage: calistir.sh BUILD_FOLDER SCRIPT_FOLDER. Exit 77 (skipped) when node or npm is missing or
# the npm registry cannot be reached; a script the parser refuses fails the test.
set -uo pipefail
BURASI="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
HEDEF="$1"
BETIKLER="$2"

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "ATLANDI: node ya da npm yok; T-SQL ayrıştırma denetimi yapılmadı."
  exit 77
fi
mkdir -p "$HEDEF"
if ! cmp -s "$BURASI/package-lock.json" "$HEDEF/package-lock.json" || [ ! -d "$HEDEF/node_modules/node-sql-parser" ]; then
  if ! npm ping --loglevel=silent >/dev/null 2>&1; then
    echo "ATLANDI: npm kayıt deposuna ulaşılamıyor; T-SQL ayrıştırma denetimi yapılmadı."
    exit 77
  fi
  cp "$BURASI/package.json" "$BURASI/package-lock.json" "$HEDEF/"
  if ! (cd "$HEDEF" && npm ci --no-audit --no-fund --loglevel=error); then
    # Left without the lock copy, so the next run installs again.
    rm -f "$HEDEF/package-lock.json"
    echo "HATA: ayrıştırıcı kurulamadı (npm ci)."
    exit 1
  fi
fi
NODE_PATH="$HEDEF/node_modules" exec node "$BURASI/denetle.js" "$BETIKLER"/*.sql
