#!/usr/bin/env bash
# Runs scripts/check-layers.sh on the small tree in tests/fixtures/layers/, where every rule is
# broken once beside includes that keep to it (relative, library, <...> and same-folder ones):
# the check must fail and name exactly the broken lines of expected.txt.
set -uo pipefail
cd "$(dirname "$0")/.."
FIXTURE=tests/fixtures/layers
out=$(bash scripts/check-layers.sh "$PWD/$FIXTURE" 2>&1)
rc=$?
if [ "$rc" -ne 1 ]; then
    echo "check-layers-test: expected exit code 1 on the broken tree, got $rc" >&2
    echo "$out" >&2
    exit 1
fi
if ! diff -u "$FIXTURE/expected.txt" <(echo "$out" | grep -v '^check-layers:'); then
    echo "check-layers-test: the reported lines differ from $FIXTURE/expected.txt" >&2
    exit 1
fi
echo "check-layers-test: every broken rule of the fixture tree is reported"
