#!/bin/sh
# run_case.sh STATUS [CHECK...] -- COMMAND [ARGUMENT...]
# Runs COMMAND and fails unless it exits with STATUS and its standard error passes every
# CHECK: TEXT (holds TEXT), !TEXT (does not hold TEXT), LINES<=N (at most N lines).
status=$1
shift
checks=$(mktemp)
err=$(mktemp)
trap 'rm -f "$checks" "$err"' EXIT
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
  printf '%s\n' "$1" >>"$checks"
  shift
done
shift
"$@" 2>"$err" >/dev/null
actual=$?
failed=0
if [ "$actual" -ne "$status" ]; then
  echo "exit status $actual, expected $status"
  failed=1
fi
while IFS= read -r check; do
  case $check in
    'LINES<='*)
      lines=$(wc -l <"$err")
      if [ "$lines" -gt "${check#LINES<=}" ]; then echo "$lines lines, expected $check"; failed=1; fi ;;
    '!'*)
      if grep -qF -- "${check#!}" "$err"; then echo "holds: ${check#!}"; failed=1; fi ;;
    *)
      if ! grep -qF -- "$check" "$err"; then echo "lacks: $check"; failed=1; fi ;;
  esac
done <"$checks"
if [ "$failed" -ne 0 ]; then
  echo "--- standard error of: $*"
  cat "$err"
fi
exit "$failed"
