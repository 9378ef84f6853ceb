#!/usr/bin/env bash
# Throughput of a generated scanner on a large C-like input (identifiers,
# keywords, numbers, operators, blanks), each token counted by a main of its
# own so that printing does not dominate; beside it the same token set through
# flex when flex is installed.
# Usage: bench/scanner_bench.sh [BUILD_DIR] [MEGABYTES]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
megabytes=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat > bench.l <<'SPEC'
#include <stdio.h>
%%
ident [A-Za-z_][A-Za-z0-9_]*
number [0-9]+
blank [ \t\n]+
%%
int return "INT";
while return "WHILE";
return return "RETURN";
{ident} return "IDENT";
{number} return "NUMBER";
== return "EQ";
= return "ASSIGN";
+ return "PLUS";
; return "SEMI";
( return "LPAREN";
) return "RPAREN";
{blank}
%%
int main(void)
{
    long count = 0;
    while (LEXER() != 0) count++;
    printf("%ld tokens\n", count);
    return 0;
}
SPEC

cat > bench.fl <<'SPEC'
%option noyywrap nounput noinput
%%
int|while|return|[A-Za-z_][A-Za-z0-9_]*|[0-9]+|==|=|\+|;|\(|\)  return 1;
[ \t\n]+ ;
%%
int main(void)
{
    long count = 0;
    while (yylex() != 0) count++;
    printf("%ld tokens\n", count);
    return 0;
}
SPEC

awk -v mb="$megabytes" 'BEGIN {
  line = "int counter_42 = value + 17; while (x == y) return result_total + 12345;\n";
  n = int(mb * 1048576 / length(line));
  for (i = 0; i < n; i++) printf "%s", line;
}' > input.txt
echo "input: $(wc -c < input.txt) bytes"

time_run() {
  local start end
  start=$(date +%s.%N)
  "$@" < input.txt
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" -v s="$(wc -c < input.txt)" \
    'BEGIN { printf "  %.3f s, %.0f MB/s\n", b - a, s / 1048576 / (b - a) }'
}

"$build/morv" bench.l lexer.c -c -n
cc -std=c99 -O2 -o morv_scanner lexer.c
echo "morv scanner:"
time_run ./morv_scanner

if command -v flex > /dev/null; then
  flex -o flex_scanner.c bench.fl
  cc -O2 -o flex_scanner flex_scanner.c
  echo "flex scanner:"
  time_run ./flex_scanner
  flex -F -o flex_fast.c bench.fl
  cc -O2 -o flex_fast flex_fast.c
  echo "flex -F scanner:"
  time_run ./flex_fast
else
  echo "flex not installed: no comparison"
fi
