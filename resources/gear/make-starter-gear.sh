#!/bin/sh
# Draws the pictures of the shipped gear set and makes its gear files from their descriptions.
# Usage: resources/gear/make-starter-gear.sh PATH/TO/kvtool
set -eu
kvtool=$1
here=$(cd "$(dirname "$0")" && pwd)
make() {   # picture name, shipped file name
    "$kvtool" drawgear "$1" "$here/src/$1.png"
    "$kvtool" makegear "$here/src/$1.txt" "$here/src/$1.png" "$here/QPX-$2.kqd"
}
make_set() {   # the same for the pictures of the rest of the set
    "$kvtool" drawgearset "$1" "$here/src/$1.png"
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
make_set anchorsling Anchor-Sling
make_set riggingplate Rigging-Plate
make_set alucarabiner Aluminum-Carabiner
make_set fig8descender Figure-Eight-Descender
make_set nozzle Fire-Hose-Nozzle
make_set hoseroller Hose-Roller
make_set firefighter Firefighter
make_set bowline Bowline
make_set litter Rescue-Litter
make_set log Log
make_set largepulley Large-Pulley
make_set ascender Handled-Ascender
make_set pcp Progress-Capture-Pulley
make_set hand Hand
