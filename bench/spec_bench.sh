#!/usr/bin/env bash
# Times whole generations of the built morv on a made-up specification:
# N keyword rules (default 5000) beside identifier, number and white space.
# Usage: bench/spec_bench.sh [BUILD_DIR] [N]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
count=${2:-5000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
{
  echo "%%"
  echo "letter [A-Za-z_]"
  echo "digit [0-9]"
  echo "ident {letter}({letter}|{digit})*"
  echo "number {digit}+"
  echo "white [\\ \\t\\n]+"
  echo "%%"
  awk -v n="$count" 'BEGIN {
    srand(7);
    for (i = 0; i < n; i++) {
      w = "";
      len = 3 + int(rand() * 8);
      for (j = 0; j < len; j++) w = w sprintf("%c", 97 + int(rand() * 26));
      printf "%s%d return \"kw\";\n", w, i;
    }
  }'
  echo '{ident} return "id";'
  echo '{number} return "num";'
  echo '{white} ;'
  echo "%%"
} > keywords.l
echo "rules: $((count + 3))"
start=$(date +%s.%N)
"$build/morv" keywords.l lexer.c
end=$(date +%s.%N)
awk -v a="$start" -v b="$end" 'BEGIN { printf "generation: %.2f s\n", b - a }'
grep -m1 TOTAL_DFA lexer.c
wc -c lexer.c
