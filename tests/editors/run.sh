#!/usr/bin/env bash
# Runs one check of the editor files against scopes.tsv:
#   run.sh textmate SOURCE_DIR   the TextMate grammar, with node
#   run.sh vim SOURCE_DIR        the Vim syntax file, with vim -es
# A check whose tool is missing is skipped (exit status 77), except under
# CI=true, where it fails. The npm packages are those of `npm ci` in
# tests/editors; without them they are installed from the lock file into a
# scratch directory.
set -euo pipefail
check=$1
source_dir=$(cd "$2" && pwd)
here=$source_dir/tests/editors

skip() {
  if [ "${CI:-}" = true ]; then
    echo "$1: CI must have it" >&2
    exit 1
  fi
  echo "SKIPPED: $1" >&2
  exit 77
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

case $check in
  textmate)
    command -v node >/dev/null 2>&1 || skip "node is not installed: the TextMate grammar is not checked"
    modules=$here/node_modules
    if [ ! -d "$modules/vscode-textmate" ]; then
      echo "no node_modules in tests/editors (npm ci there): installing the locked packages into $scratch"
      cp "$here/package.json" "$here/package-lock.json" "$scratch/"
      (cd "$scratch" && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
      modules=$scratch/node_modules
    fi
    MORV_EDITOR_MODULES=$modules node "$here/textmate_test.mjs"
    ;;
  vim)
    command -v vim >/dev/null 2>&1 || skip "vim is not installed: the Vim syntax file is not checked"
    status=0
    MORV_SOURCE_DIR=$source_dir MORV_RESULT=$scratch/result \
      vim -Nu NONE -i NONE -es -S "$here/vim_test.vim" </dev/null || status=$?
    if [ ! -f "$scratch/result" ]; then
      echo "vim ended with status $status before writing its result: an error in the syntax file or the test script" >&2
      exit 1
    fi
    cat "$scratch/result"
    tail -n 1 "$scratch/result" | grep -q ' 0 failed$'
    ;;
  *)
    echo "usage: run.sh textmate|vim SOURCE_DIR" >&2
    exit 2
    ;;
esac
