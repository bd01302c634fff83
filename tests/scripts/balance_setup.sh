# The shared start of the tests of tools/balance with the real game, sourced with the source
# folder and the game's executable as $1 and $2: skips (exit 77) without numpy and matplotlib,
# which the report needs, and gives a scratch folder `work` removed at the end and `fail`.
source_dir="$1"
hole="$2"
/usr/bin/python3 -c 'import numpy, matplotlib' 2>/dev/null || { echo "numpy or matplotlib missing: skipped"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
