#pragma once
// The two sides of every connection agree: a rope lists an item as often as the item's rope
// slots name the rope, and a link from one item to another is held by the other as well. A
// damaged file, or a repair of an older version that mended one side only, can break that; the
// repair below mends it, and the force calculation refuses a document that does not agree.
#include <wx/string.h>

class CToskerDoc;

// Mends the rope slots: a slot lost (cleared, or naming an item that is no rope) is pointed back
// at the rope that lists the item while the item has room for it, else the item leaves the rope;
// slots naming a rope more often than it lists the item go. The number of item-rope pairs mended;
// *pbDetached tells whether an item left a rope.
int AgreeRopeSlots(CToskerDoc& doc, bool* pbDetached);
// Drops each link whose partner holds no link back; the number dropped.
int DropHalfLinks(CToskerDoc& doc);
// Whether both sides of every connection agree; when not, *psWhat names the first that does not.
bool ConnectionsAgree(const CToskerDoc& doc, wxString* psWhat);
