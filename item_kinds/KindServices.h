#pragma once
// What the item model asks of the item kinds through its service tables: the rope questions,
// rope drawing and rope operations, and the rope colours that knots are recoloured to. A knot
// read from a file or a clipboard block before any rope needs them as much as a rope does, so
// they are installed once when the core starts, not by the first rope made. A table a test has
// installed is kept.
void InstallItemKindServices();
