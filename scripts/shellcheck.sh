#!/usr/bin/env bash
# Runs shellcheck over every shell script of the repository (the files git knows whose first line
# runs sh or bash) and the bash completion; any finding fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" @tidy
cd "$root"
scripts=(completion/teshcfg)
while IFS= read -r -d '' file; do
  [ -f "$file" ] && head -n1 -- "$file" | grep -qE '^#!.*[/ ](ba)?sh$' && scripts+=("$file")
done < <(git ls-files -z)
shellcheck -- "${scripts[@]}"
echo "shellcheck: clean (${#scripts[@]} files)"
