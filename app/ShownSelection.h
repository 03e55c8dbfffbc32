#pragma once
// The items of a document as a pane shows them: which are there, in which order, which are
// selected and which locked. The frame keeps the one each pane last showed and compares it with
// the document after every batch of events, so that a change of the selection or of what is
// selected reaches both panes whichever click, key, command or undo made it.
#include <vector>

class CTool;
class CToskerDoc;

class CShownSelection
{
public:
    // The document's items now; empty for none.
    static CShownSelection Of(const CToskerDoc* pDoc);
    bool operator==(const CShownSelection&) const = default;

private:
    struct CItem
    {
        const CTool* pTool = nullptr;
        int iID = 0;
        bool bSelected = false;
        bool bLocked = false;
        bool operator==(const CItem&) const = default;
    };
    const CToskerDoc* m_pDoc = nullptr;
    unsigned m_uItemTurnover = 0;
    std::vector<CItem> m_vItems;
};
