#pragma once
// What items see of the document that holds them: the item list in drawing order and its ID
// look-ups, the stored flags items read and set, and the few document operations they call
// (virtual here, done by the document). The document class derives from this one; the list is
// its own, so items, tests and tools walk it through GetTool, GetToolCount and GetTools and
// change it only through the document's operations.
#include "foundation/FailureReport.h"
#include "items/ToolCallOptions.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class CTool;
class CToskerDoc;

// The most items a document holds.
constexpr int MAX_TOOL = 143;
constexpr double CURRENT_FILE_VERSION = 12.13;

// IDs below this are never handed out; renumbering starts here.
constexpr int LOWEST_TOOL_ID = 1000;
// The largest ID a stored item may carry: a new item takes one more than the largest in the
// document, so a whole document of new items still fits in an int above it.
constexpr int MAX_TOOL_ID = 2147483647 - MAX_TOOL - 1;

class CItemDocument
{
public:
    CItemDocument() { vTools.reserve(MAX_TOOL); }
    virtual ~CItemDocument() = default;
    CItemDocument(const CItemDocument&) = delete;
    CItemDocument& operator=(const CItemDocument&) = delete;

    // --- The item list ---------------------------------------------------------------------

    int GetToolCount() const { return static_cast<int>(vTools.size()); }
    // The item at iIndex, or null with a report. Inline: the solver's loops ask for items by place
    // many times in every round.
    CTool* GetTool(int iIndex) const
    {
        if (iIndex >= 0 && iIndex < GetToolCount() && vTools[static_cast<std::size_t>(iIndex)]) [[likely]]
            return vTools[static_cast<std::size_t>(iIndex)];
        return ReportInvalidIndex(iIndex);
    }
    // The whole list, for walking it; never a null entry.
    const std::vector<CTool*>& GetTools() const { return vTools; }
    bool IsFull() const { return GetToolCount() >= MAX_TOOL; }
    bool IsEmpty() const { return vTools.empty(); }
    // Counts the items added to the list or taken out of it (Undo and Open replace every one), so
    // that a pane can tell its items went even where a new item took an old one's address and ID.
    unsigned GetItemTurnover() const { return m_uItemTurnover; }

    // The list place of the first item with the ID (only a selected one with bOnlySelected);
    // -1 when none, reported with bReport.
    int GetIndexFromID(int iID, bool bReport, bool bOnlySelected) const;
    // The first item with the ID, or null (always reported).
    CTool* GetToolFromID(int iID) const;

    // Whether the item takes part in the force calculation.
    static bool IsForceRelevantTool(const CTool* pTool);
    // Stores the flag and answers the one it replaces.
    bool SetAutoArrange(bool bAutoArrange);

    // --- Document operations items call --------------------------------------------------

    // Stores the flag and does nothing else.
    virtual void SetModifiedFlag(bool bModified = true) = 0;
    virtual const wxString& GetPathName() const = 0;
    // Connected pullers not set to Holding.
    virtual int GetPullerCount() const = 0;
    // The list place of the next selected item after the selection cursor, moving the cursor;
    // -1 at the end.
    virtual int GetNextSelectedIndex(bool bRopeDotGivesRope, bool bSkipRopes) = 0;
    virtual int GetSelectedCount(bool bStopAtTwo, bool bSkipRopes) const = 0;
    // Drawing order; answers whether the order of IDs changed.
    virtual bool AutoSortTools(SortOptions options) = 0;

    // Takes ownership and returns the item's index; -1 when refused (null item, full list), in
    // which case the item stays the caller's. With bPlace a picture goes behind everything but
    // the pictures before it and a rope behind everything but pictures and ropes. A report names
    // the calling function.
    virtual int AddTool(CTool* pTool, bool bPlace, const CHere& here = CHere()) = 0;
    // The same for an item held by a unique_ptr: it is released only when the document took it,
    // so a refused item is still deleted by its holder.
    template <class T>
    int AddTool(std::unique_ptr<T>& pTool, bool bPlace, const CHere& here = CHere())
    {
        const int iIndex = AddTool(static_cast<CTool*>(pTool.get()), bPlace, here);
        if (iIndex >= 0)
            pTool.release();
        return iIndex;
    }
    // Deletes the item at iIndex and closes the gap. The item is not detached from ropes or
    // links here; callers detach it first.
    virtual void DeleteTool(int iIndex, bool bRefreshSelectionPane) = 0;

    // Lends items of another document to this one for the life of the scope: they stand at the
    // end of this list while it lasts and leave it, undeleted, when it ends, however it ends. The
    // lender keeps owning them; the scope ends before the borrowing document does.
    class CLentTools
    {
    public:
        CLentTools(CItemDocument& borrower, const std::vector<CTool*>& items);
        ~CLentTools();
        CLentTools(const CLentTools&) = delete;
        CLentTools& operator=(const CLentTools&) = delete;

    private:
        CItemDocument& m_borrower;
        std::vector<CTool*> m_vLent;
    };

    // For the life of the scope, ID look-ups go through an index of the list taken when it
    // began, so that a calculation's many look-ups need not walk the list. Each answer is checked
    // against the list itself and the list is walked when it no longer fits, so an item added,
    // moved or removed meanwhile is still found where it is. For code that does not renumber
    // items nor give two items one ID while it lasts; scopes do not nest.
    class CIdIndexScope
    {
    public:
        explicit CIdIndexScope(const CItemDocument& doc);
        ~CIdIndexScope();
        CIdIndexScope(const CIdIndexScope&) = delete;
        CIdIndexScope& operator=(const CIdIndexScope&) = delete;

    private:
        const CItemDocument& m_doc;
        bool m_bInstalled = false;
    };

    // --- Stored flags items read and set -----------------------------------------------------

    bool m_bAutoArrange = true;
    double m_dFileVersionBeingRead = -1.0;
    int m_iSnippetMode = 0;   // 0 a document, 1 a snippet, 2 a document inserted as a snippet
    int m_iCurrentSelectedIndex = -1;
    CTool* m_pToolRecentlySelected = nullptr;   // not owned
    bool m_bForcesCalculated = false;
    int m_iZoomPercent = 100;

private:
    // The document's own code changes the list; everyone else reads it.
    friend class CToskerDoc;
    std::vector<CTool*> vTools;   // owned by the document; never a null entry, at most MAX_TOOL
    unsigned m_uItemTurnover = 0;
    // ID and list place of the first item with it, by ID; filled only while a CIdIndexScope lasts.
    mutable std::vector<std::pair<int, int>> m_vIdIndex;
    // The same as a table of list places (-1 none) by ID minus m_iIdPlacesBase, when the IDs lie
    // close enough together; else empty.
    mutable std::vector<int> m_vIdPlaces;
    mutable int m_iIdPlacesBase = 0;
    mutable bool m_bIdIndexInForce = false;
    // The list place the index gives for the ID when the list still holds it there, else -1.
    int IndexedPlace(int iID) const;
    // Null, with the report of a place outside the list.
    CTool* ReportInvalidIndex(int iIndex) const;
};

// The item side of the document object (null for null), for callers that hold the document
// through the frame's or view's pointers. The document class derives from this one above the
// item model, so it names the conversion itself as each document is made (document/ToskerDoc.cpp):
// a non-null document pointer always finds it.
CItemDocument* ItemDocumentOf(CToskerDoc* pDoc);
const CItemDocument* ItemDocumentOf(const CToskerDoc* pDoc);
using ItemDocumentConverter = CItemDocument* (*)(CToskerDoc* pDoc);
void SetItemDocumentConverter(ItemDocumentConverter pfnConverter);
