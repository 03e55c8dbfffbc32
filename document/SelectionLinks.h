#pragma once
// Unlinking and relinking the selected items before and after arranging or a properties edit
// moves them: the document's way to the view's one relink (CItemView, items/ItemView.h), the walk
// a drop uses, with its progress texts, its one link sound and its reposition of each item.
#include <wx/string.h>

class CToskerDoc;

// Removes every link of the selected items; whether anything was unlinked.
bool UnlinkSelectedTools(CToskerDoc& doc);
// Links the selected items again wherever their linkspots meet (CItemView::RelinkSelectedTools);
// whether anything linked. Without a view showing the document nothing is unlinked or relinked:
// linking happens where the items are placed and drawn.
bool RelinkSelectedTools(CToskerDoc& doc, const wxString& sOperation, bool* pbForceRelevant = nullptr);
