#pragma once
// The document: the items in drawing order (index 0 drawn first), which it owns, the selection
// walk, and the settings items read while they are built, read and drawn.
#include <wx/string.h>

#include <vector>

class CTool;

// The most items a document holds.
constexpr int MAX_TOOL = 143;
constexpr double CURRENT_FILE_VERSION = 12.13;

class CToskerDoc
{
public:
    CToskerDoc();
    virtual ~CToskerDoc();
    CToskerDoc(const CToskerDoc&) = delete;
    CToskerDoc& operator=(const CToskerDoc&) = delete;

    // Empties the document and lets error reports be posted again.
    bool OnNewDocument();

    int GetToolCount() const { return static_cast<int>(vTools.size()); }
    // The item at iIndex, or null with a report.
    CTool* GetTool(int iIndex) const;
    // Takes ownership; returns the item's index, or -1 when refused (null item, full list).
    int AddTool(CTool* pTool, bool bPlace, const wxString& sCalledBy);
    // Deletes the item at iIndex and closes the gap.
    void DeleteTool(int iIndex, bool bRefreshSelectionPane);
    void DeleteAllTools();
    // Re-sorts the drawing order while it is automatic.
    void AutoSortTools(bool bForce, bool bRefreshSelectionPane, bool bSaveUndo);
    // An empty item of the kind registered for the type id, owned by the caller; null for none.
    CTool* CreateToolFromBitmapID(int iToolBitmapID);

    // The list place of the first item with the ID (only a selected one with bOnlySelected);
    // -1 when none, reported with bReport.
    int GetIndexFromID(int iID, bool bReport, bool bOnlySelected) const;
    // The first item with the ID, or null (always reported).
    CTool* GetToolFromID(int iID) const;
    // The list place of the next selected item after the selection cursor, moving the cursor;
    // -1 at the end.
    int GetNextSelectedIndex(bool bRopeDotGivesRope, bool bSkipRopes);
    int GetSelectedCount(bool bStopAtTwo, bool bSkipRopes) const;
    // Connected pullers not set to Holding.
    int GetPullerCount() const;

    const wxString& GetPathName() const { return m_sPathName; }
    void SetPathName(const wxString& sPath) { m_sPathName = sPath; }

    std::vector<CTool*> vTools;
    int m_iCurrentToolIndex = -1;
    bool m_bAutoArrange = true;
    double m_dFileVersionBeingRead = -1.0;
    double m_dFileVersion = CURRENT_FILE_VERSION;
    int m_iSnippetMode = 0;   // 0 a document, 1 a snippet, 2 a document inserted as a snippet
    int m_iCurrentSelectedIndex = -1;
    CTool* m_pToolRecentlySelected = nullptr;
    bool m_bForcesCalculated = false;
    int m_iZoomPercent = 100;
    int m_iScrollPositionX = 0;
    int m_iScrollPositionY = 0;

private:
    wxString m_sPathName;
};
