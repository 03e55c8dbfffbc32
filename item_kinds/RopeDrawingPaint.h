#pragma once
// The document's items drawn the way the workspace paints them, on the view's drawing layer
// inside a drawing the caller has begun: ropes first in every layer, then every item in drawing
// order (a rope over what comes before it), then the rope segments in front of all gear, then
// the rope labels. The contact points are recomputed first.
class CItemDocument;
class CRect;

void PaintDocumentItems(CItemDocument* pDoc);
// The client rectangle that holds every item and rope point at the view's current scaling.
CRect GetDocumentItemsExtent(CItemDocument* pDoc);
