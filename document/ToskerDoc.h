#pragma once
// The document: the items in drawing order (index 0 drawn first), which it owns, their IDs, the
// selection walk, and the settings a file stores with them. Items enter only through AddTool and
// leave only through DeleteTool and DeleteAllTools.
#include "document/DocumentRead.h"
#include "document/ExtentOptions.h"
#include "document/SelectedCountOptions.h"
#include "document/UndoStore.h"
#include "foundation/FailureReport.h"
#include "items/ItemDocument.h"
#include "platform/Types.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class CArchive;
class CFrameRequests;
class CTool;

// The item list, its ID look-ups and the flags items use are CItemDocument's.
class CToskerDoc : public CItemDocument
{
public:
    CToskerDoc();
    ~CToskerDoc() override;
    CToskerDoc(const CToskerDoc&) = delete;
    CToskerDoc& operator=(const CToskerDoc&) = delete;

    // Empties the document and lets error reports be posted again.
    virtual bool OnNewDocument();

    virtual bool IsModified() const { return m_bModified; }
    // Stores the flag and does nothing else.
    void SetModifiedFlag(bool bModified = true) override { m_bModified = bModified; }

    // --- The item list ---------------------------------------------------------------------

    // Starts the walk at the first item (null, with an assertion, on an empty list).
    CTool* GetFirstTool();
    // The next item of the walk, null once it has passed the last.
    CTool* GetNextTool()
    {
        ++m_iCurrentToolIndex;
        return m_iCurrentToolIndex >= 0 && m_iCurrentToolIndex < GetToolCount() ? vTools[m_iCurrentToolIndex]
                                                                                 : nullptr;
    }

    // Adding and deleting items (see CItemDocument).
    using CItemDocument::AddTool;
    int AddTool(CTool* pTool, bool bPlace, const CHere& here = CHere()) override;
    void DeleteTool(int iIndex, bool bRefreshSelectionPane) override;
    void DeleteAllTools();
    // Exchanges two list places; the view's notice text follows.
    void SwapTools(int iIndex1, int iIndex2);
    // Takes the item out at iFrom and puts it so that it ends at iTo.
    void MoveTool(int iFrom, int iTo);

    // --- Counting and finding ----------------------------------------------------------------

    // Items, rope tails only with bIncludeRopeDots, force-relevant ones only with bOnlyForceItems.
    int CountTools(bool bIncludeRopeDots, bool bOnlyForceItems) const;
    // Ropes of every kind; bSkipHoses leaves hoses out, bOnlyBenderRopes counts only unlocked
    // round ropes and hoses (the kinds that show benders).
    int CountRopes(bool bSkipHoses, bool bOnlyBenderRopes) const;
    int GetPullerCount() const override;
    // The one such puller; null with a report unless there is exactly one.
    CTool* GetFirstPuller() const;
    // The next unlocked item's index stepping from iIndex (wrapping round), never iIndex itself;
    // -1 when there is none.
    int GetNextUnlockedIndex(int iIndex, bool bForward) const;

    // --- IDs ---------------------------------------------------------------------------------

    // The lowest ID from 1000 upward that no item uses.
    int GetLowestUnusedToolID() const;
    // While the automatic order is on, gives items the lowest free IDs from 1000 upward, oldest
    // first, and has every item follow in its references.
    void RenumberToolIDs();
    // True when every item's ID lies in 1..MAX_TOOL_ID and no two items share one; otherwise
    // *pProblem (when given) says which ID is wrong. A document read from outside is refused
    // when this fails, since references could not tell the items apart.
    bool AreToolIDsValid(wxString* pProblem) const;

    // --- Selection ---------------------------------------------------------------------------

    int GetNextSelectedIndex(bool bRopeDotGivesRope, bool bSkipRopes) override;
    int GetSelectedCount(bool bStopAtTwo, bool bSkipRopes) const override;

    // --- Factory and order -------------------------------------------------------------------

    // An empty item of the kind of the type id, made for this document and owned by the caller.
    // Null for a retired id (*pbOldGear true, nothing reported) and for an unknown one (reported).
    std::unique_ptr<CTool> CreateToolFromBitmapID(int iToolBitmapID, bool* pbOldGear);

    // --- Document files: reading, writing, new, open, save and close -------------------------
    // (DocumentFile.cpp, DocumentOpenSave.cpp)

    // Writes the whole document at CURRENT_FILE_VERSION, or reads one into this document, which
    // is emptied first, and shows what the read says; false after a report. Undo snapshots and
    // the clipboard use the same form over a memory file.
    virtual bool Serialize(CArchive& ar);
    // Reads a whole document into this one, which is emptied first, in its steps: the file type,
    // the header, the item records and the tidying and repair of a whole read. Shows nothing:
    // the answer says why it stopped or what the caller has to tell.
    CDocumentRead ReadDocument(CArchive& ar);
    // The ID the file records as selected last: the user's choice, else the one the file read named.
    int RecentlySelectedIDToWrite() const;
    // Reads into a fresh document and takes its items and settings only when the whole read
    // succeeded; otherwise this document is left exactly as it was. Shows nothing.
    CDocumentRead ReadArchive(CArchive& ar);
    // ReadArchive, then ShowDocumentRead of what it says; true when the whole document was read.
    bool ReadFromArchive(CArchive& ar);
    // Takes over the items and stored settings of another document, which is left empty.
    void TakeContentsOf(CToskerDoc& other);
    // The connection repair run after a read (RepairInvalidConnectionsAndIDs); the number of
    // fixes, with a note of them for the reader's caller. A repair of rope places marks the read
    // document as changed.
    int RepairConnectionsAfterRead(std::vector<CDocumentReadNote>& vNotes);

    // Opens the .tqf file at sPath; the open document stays as it was unless the whole file read.
    virtual bool OnOpenDocument(const wxString& sPath);
    // Saves to sPath (asking before an older file is upgraded); the old file stays whole when
    // anything fails.
    virtual bool OnSaveDocument(const wxString& sPath);
    // Save As to the path the file dialog chose; an empty path stands for a cancelled dialog.
    bool OnFileSaveAs(const wxString& sChosenPath);
    // Asks whether to save a modified document: true to go on (saved or not), false to cancel.
    // The shell gives the path chooser used for an untitled document.
    virtual bool SaveModified();
    // Ends a document whose read failed: a new, empty, untitled document takes its place.
    virtual void OnCloseDocument();
    // The shell's Save As file dialog: the chosen path, empty when cancelled. Unset, an untitled
    // document cannot be saved from SaveModified.
    std::function<wxString()> m_fnChooseSavePath;

    // === Selection, extents, drawing order, arranging, undo, clipboard and snippets ==========

    // Selection walk and counts. GetFirstSelectedTool restarts the cursor.
    CTool* GetFirstSelectedTool(bool bRopeDotGivesRope, bool bSkipRopes);
    CTool* GetNextSelectedTool(bool bRopeDotGivesRope, bool bSkipRopes);
    int GetSelectedCount(SelectedCountOptions options) const;
    bool IsOneSelected() const;
    bool IsMultipleSelected(bool bSkipRopes) const;

    // Selection commands; SelectAllTools answers whether any item changed.
    bool SelectAllTools(bool bSelect, bool bRefresh);
    bool DeselectAllTools(bool bRefresh) { return SelectAllTools(false, bRefresh); }
    void LockSelectedTools();
    // Selected ropes and rope tails take their rope and both its end tails along.
    void SelectWholeRopes();
    // Grows the selection to every unlocked item reachable through links.
    void SelectLinkedGear();
    // Ropes follow their selected end tails and tails their selected ropes; with bSelectAllEnds
    // ropes between selected gear join too, with both their end items. True when any item joined.
    bool CompleteRopeSelection(bool bSelectAllEnds);

    // The rectangle round all (or the selected) items; false when it is empty. pIncluded, when
    // given, receives one flag per list place for the items taken in.
    bool GetRectExtremes(CRect* pRect, ExtentOptions options, std::vector<int>* pIncluded);
    // Whether a rectangle in client pixels touches any item that is not a rope.
    bool IsAnyGearInScreenRect(CRect* pRectScreen) const;
    // Whether every selected item that is not a rope lies on an unselected identical twin.
    bool AllSelectedGearOverlaps();
    // Moves the selected items that are not ropes; false at the first one that leaves the
    // workspace (it and those before it stay moved).
    bool MoveSelectedTools(int dx, int dy);

    // Drawing order. AutoSortTools answers whether the order of IDs changed.
    bool AutoSortTools(SortOptions options) override;
    void BringToFront();
    void SendToBack();
    void BringForward(bool bJumpOverDots);
    void SendBackward(bool bJumpOverDots);
    // Moves the item at p over the adjacent dot-like items in iDirection (+1 front, -1 back);
    // the number of places moved.
    int OrderJumpOverDots(int p, int iDirection);
    // The class the automatic order gives an item.
    static int GetDrawingOrderClass(const CTool* pTool);

    // Align and distribute the selected items that are not ropes.
    void AlignLeft();
    void AlignCenters();
    void AlignRight();
    void AlignTop();
    void AlignMiddle();
    void AlignBottom();
    void DistributeHorizontally();
    void DistributeVertically();

    // Records an undoable change: a snapshot while undo is on.
    void SaveUndoInfo(bool bClearForces, bool bSetModified);
    // Records a change of the selection alone. It changes nothing the user would save or take
    // back on its own: the document is not marked modified and Undo gets no step; the current
    // state takes the selection, so that undoing the next change comes back to it.
    void SaveSelectionInUndoInfo();
    // A created or opened document starts a fresh history with its base snapshot.
    void StartUndoHistory();
    CUndoStore m_UndoStore;

    // Copies the selection (ropes completed) in the clipboard format to the installed
    // clipboard; the smallest position of the copied items that are not ropes, (-1, -1) for none.
    CPoint CopySelectedGearToClipboard();
    // The copy's block, for the clipboard or a snippet; empty when nothing is selected. *pbFailed
    // is set when an item could not be written.
    std::vector<unsigned char> BuildClipboardBlock(bool* pbFailed);
    // The zoom factor the block records; 0 takes the view's.
    double m_dClipboardZoom = 0.0;
    // Pastes the block on the installed clipboard at pt (top-left of the pasted items), or at the
    // centre of the visible area for (-1, -1).
    void PasteFromClipboard(CPoint pt, const CHere& here = CHere());
    // The same for a block in hand. All or nothing: false, with the document unchanged, when the
    // block is refused.
    bool PasteBlock(const std::vector<unsigned char>& block, CPoint pt, const CHere& here = CHere());

    // Saves the selection as a snippet; the path written, empty when cancelled or failed.
    wxString SaveSnippetFile(const wxString& sPath);
    // Inserts the items of a snippet or document file at pt, or the visible centre for (-1, -1).
    void LoadSnippetFile(const wxString& sPath, CPoint pt);

    const wxString& GetPathName() const override { return m_sPathName; }
    void SetPathName(const wxString& sPath) { m_sPathName = sPath; }

    // --- Connection repair -------------------------------------------------------------------
    // Removes the rope places, rope slots and links that name items the document does not hold,
    // and ropes that can no longer stand, and warns the user once when anything went; the
    // number removed. Runs after edits, never while painting; nothing is done while a new item
    // is being dragged in.
    int DeleteInvalidConnectionsAndIDs();
    // The same without the warning: the gear and rope connections removed in *pnGear and *pnRope.
    int RepairInvalidConnectionsAndIDs(int* pnGear, int* pnRope);
    // The rope part of that: places removed from ropes plus ropes deleted.
    int DeleteInvalidRopeConnections();
    // The warning that the repair removed connections.
    static void DisplayFixAttemptedMessage(int nGearConnections, int nRopeConnections);

    // --- Members -----------------------------------------------------------------------------

    int m_iCurrentToolIndex = -1;
    double m_dFileVersion = CURRENT_FILE_VERSION;
    const double m_dFileVersionToSave = CURRENT_FILE_VERSION;
    wxString sSerializingDescription;
    int m_iOldGearCount = 0;
    bool m_bOldGearUnavailable = false;
    bool m_bModifiedAfterLoad = false;
    // The item the file read last named as selected last. A file opens with no item as the
    // recently selected one (no command acts on an item the user did not choose), yet while the
    // user has chosen none it is written back, so that a document saved unchanged keeps its bytes.
    int m_lRecentlySelectedIDAsRead = 0;
    int m_iRopeScaling = 1;   // 1..100
    int m_iScrollPositionX = 0;
    int m_iScrollPositionY = 0;
    bool m_bOfferToDisableUndo = false;

private:
    // Refreshes the Selection pane (when asked and present) and the properties pane.
    static void RefreshPanes(bool bSelectionPane);

    // The file form's steps (DocumentFile.cpp).
    struct ReadState;
    bool WriteDocument(CArchive& ar);
    CDocumentReadReason ReadHeader(CArchive& ar, ReadState& s);
    CDocumentReadReason ReadRecords(CArchive& ar, ReadState& s);
    void TidyAfterRead(ReadState& s, CDocumentRead& read);
    void CheckSerializingDescription(bool bLoading);
    void StartFileProgress(CFrameRequests* pFrame);
    void StepFileProgress(CFrameRequests* pFrame, int iDone, int iTotal);
    void ShowFileItemText(CFrameRequests* pFrame, int k, int n);
    // A wait cursor left over is reported as the calling function's.
    void EndFileProgress(CFrameRequests* pFrame, bool bSlow, int iWaitCount, const CHere& here = CHere());

    bool m_bModified = false;
    wxString m_sPathName;
};

// Whether a loop that has done iDone of iTotal steps in iElapsedMs is on its way to taking more
// than two seconds.
bool IsSlowProcess(int iDone, int iTotal, int iElapsedMs);
