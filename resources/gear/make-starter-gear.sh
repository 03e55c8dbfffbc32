#!/bin/sh
# Draws the starter gear pictures and makes the shipped gear files from their descriptions.
# Usage: resources/gear/make-starter-gear.sh PATH/TO/kvtool
set -eu
kvtool=$1
here=$(cd "$(dirname "$0")" && pwd)
make() {   # picture name, shipped file name
    "$kvtool" drawgear "$1" "$here/src/$1.png"
    "$kvtool" makegear "$here/src/$1.txt" "$here/src/$1.png" "$here/QPX-$2.kqd"
}
make anchor Anchor
make carabiner Carabiner
make pulley Pulley
make load Load
make person Person
make descender Descender
make ropegrab Rope-Grab
make puller Hand-Winch
make knot Figure-Eight-Loop
