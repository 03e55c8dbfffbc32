#!/bin/sh
# Builds every scene, reads and saves it again, and compares the bytes with bytes.sha256.
# Usage: check-bytes.sh KVTOOL [SCENES-FOLDER]
set -eu
kvtool=$1
scenes=${2:-$(dirname "$0")}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
grep -v '^#' "$scenes/bytes.sha256" | while read -r sum name step; do
    if [ "$step" = built ]; then
        "$kvtool" build "$scenes/$name.txt" "$out/$name.tqf" >/dev/null
        file=$out/$name.tqf
    else
        "$kvtool" resave "$out/$name.tqf" "$out/$name.resaved.tqf" >/dev/null
        file=$out/$name.resaved.tqf
    fi
    got=$(sha256sum < "$file" | cut -d' ' -f1)
    if [ "$got" != "$sum" ]; then
        echo "$name ($step): bytes differ: $got, expected $sum"
        exit 1
    fi
    echo "$name ($step): same bytes"
done || status=1
exit $status
