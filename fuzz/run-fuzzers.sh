#!/bin/sh
# Runs every fuzz target for SECONDS each, from the seeds the seed maker writes and the corpus
# earlier runs kept. Inputs that crash, leak or hang are kept in BUILD/fuzz-findings/TARGET/;
# each becomes a fixture of the damaged-file tests once it is mended.
# Usage: fuzz/run-fuzzers.sh BUILD SECONDS [TARGET...]
set -u
build=$(cd "$1" && pwd) || exit 1
seconds=$2
shift 2
targets=${*:-document gearfile snippet clipboard prefs image}
seeds=$build/fuzz-seeds
rm -rf "$seeds"
"$build/fuzz/kelvane_fuzz_seeds" "$seeds" || exit 1
status=0
for t in $targets; do
    corpus=$build/fuzz-corpus/$t
    findings=$build/fuzz-findings/$t
    mkdir -p "$corpus" "$findings"
    echo "== fuzz_$t for ${seconds}s"
    # Each target runs in a folder of its own, where libFuzzer leaves its own files.
    (cd "$findings" && "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 \
        -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "$seeds/$t") || status=1
done
if [ $status -ne 0 ]; then
    echo "fuzz: findings are in $build/fuzz-findings/" >&2
fi
exit $status
