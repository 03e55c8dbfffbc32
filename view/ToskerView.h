#pragma once
// The workspace view's plain part: its zoom and scroll, drag state and the flags the rest of the
// program reads while it draws. The workspace window (view/wx) shows one, tells it its client
// size and forwards paint, mouse and keys to it; with no window, operations that need one do
// nothing.
#include "items/ItemView.h"
#include "items/MouseActivity.h"
#include "items/Scaling.h"
#include "platform/Types.h"
#include "rendering/DrawingLayer.h"
#include "rendering/Graphics.h"
#include "view/ViewMouseWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class CDataTip;
class CImageClipboard;
class CImageFileChooser;
class CPrintCanvas;
class CRope;
class CText;
class CViewPrinter;
struct CPrintChoice;
struct CPrintPageGeometry;
struct CRenderedImageSize;
class CTool;
class CToskerDoc;

class wxImage;

class CToskerView : public CItemView
{
public:
    CToskerView() = default;
    ~CToskerView() override = default;
    CToskerView(const CToskerView&) = delete;
    CToskerView& operator=(const CToskerView&) = delete;

    // What items ask of the view (items/ItemView.h).
    void GetClientRect(CRect* pRect) const override;
    void GetVisibleCenter(CPoint* pPoint) const override;
    CGraphics* GetGraphics() override { return &m_oGraphics; }
    bool HasWindow() const override { return m_bHasWindow; }

    // The window side sets these when it is created, resized and destroyed.
    void SetWindowState(bool bHasWindow, CSize sizeClient);

    void PlayWave(int iSoundA, int iSoundB) override;

    CGraphics m_oGraphics;
    bool m_bInitialized = false;
    int m_iRenderingToFileWidth = -1;
    int m_iRenderingToFileHeight = -1;

    // --- Text and length drawing -------------------------------------------------------------

    // The defaults are CItemView's: calls through either type draw alike.
    void DrawTextV(CGraphics* pGraphics, wxString sText, CPoint ptLocation, double dFontSize, int iFontWeight,
                   double dAngle, COLORREF crColor, int iAlignment, int iFlags, int* piWidth = nullptr,
                   int* piHeight = nullptr, bool bMeasureOnly = false) override;
    wxString GetLengthString(int iLength) const override;
    // The horizontal dots per inch of the frame window's screen; the window side sets it. Texts
    // are laid out at 96.
    int m_iFrameDpiX = 96;

private:
    bool m_bHasWindow = false;
    CSize m_sizeClient;

    // --- Window, paint, zoom, scroll and sounds ----------------------------------------------
public:
    // What the view asks of the window that shows it. The workspace window installs itself;
    // with none installed these requests go nowhere, and a posted command runs at once.
    class CWindowSite
    {
    public:
        virtual ~CWindowSite() = default;
        // The whole client area is to be painted again.
        virtual void InvalidateClient() = 0;
        // Only this part of the client area (client pixels) is to be painted again.
        virtual void InvalidateArea(const CRect& rClient) = 0;
        // Paints what is invalid now, before returning.
        virtual void UpdateNow() = 0;
        // One scroll bar over 0..iRange; disabled rather than hidden when the page covers it.
        virtual void SetScrollBar(bool bVertical, int iPosition, int iPage, int iRange) = 0;
        // Runs the command once the event that chose it is over: the view's own with OnCommand,
        // the frame's (bToFrame) through the frame. When the window goes first, its queued
        // commands go with it.
        virtual void PostCommand(int iCommand, bool bToFrame) = 0;
    };
    void SetWindowSite(CWindowSite* pSite) { m_pWindowSite = pSite; }
    CWindowSite* GetWindowSite() const { return m_pWindowSite; }

    // Runs on each new or opened document: takes the document the first time (a frame must exist),
    // applies the document's zoom and scroll (centring an empty workspace) and sets the bars.
    void OnInitialUpdate();
    // The whole workspace drawn again on the drawing layer's current target (the window's
    // context during a paint, or the file). Nothing before the first initial update. Reports
    // raised meanwhile wait for ShowDeferredReports.
    void OnDraw();
    // The passes of OnDraw.
    void DrawBackground();
    void DrawGridlines();
    // The rounds in which ropes that meet ropes settle their contact points, before any drawing.
    void SettleRopeContactPoints();
    // The items' passes up to the ropes in front of all gear; false when a pass stopped the
    // paint (the passes after it are left out).
    bool DrawGear();
    // What the paint draws over all items: selection frames and linkspots, then rope labels.
    void DrawGearMarks();
    void DrawMultiSelectionFrame();
    void DrawBenders();
    void DrawSelectOrZoomBox();
    // Makes the drawing layer's window target when there is none and shows the splash.
    void InitializeGraphics();
    // Every item makes its main image again, in list order.
    void RecreateToolImages();
    // The part of the client area the workspace covers, in client pixels.
    CRect GetWorkspaceClientRect() const;
    // Invalidates the client area, then takes an undo snapshot or only sets the document's flags.
    void RedrawWorkspace(bool bSaveUndo, bool bClearForces, bool bSetModified);
    // Asks the window to paint the whole client area again, or to paint it at once.
    void Invalidate() override;
    void UpdateWindowNow();
    // Asks for a paint in which only what is drawn over the items changed (the rubber band): it
    // begins from the items as the last paint drew them (view/ToskerViewPaintLayer.cpp), as a
    // paint nobody asked for does. Invalidate and UpdateWindowNow draw everything.
    void InvalidateOverlay();
    // The next paint draws everything.
    void DropPaintLayer();
    // Off, every paint draws everything (tests compare the two).
    bool m_bKeepPaintLayer = true;
    // Whether the last paint left a layer to begin from.
    bool HasPaintLayer() const { return !m_oPaintLayer.IsEmpty(); }

    // Sets both scroll bars from the document and applies its scroll position to the scaling.
    void UpdateScrollBars();
    // A scroll code (SB_*) on the horizontal or vertical bar; iPosition is read for the thumb
    // codes. Marks the document modified: the position is stored in it.
    void OnHScroll(int iScrollCode, int iPosition);
    void OnVScroll(int iScrollCode, int iPosition);
    // A turn of the wheel by iDelta (120 a notch, positive away from the user) at a client point:
    // with Ctrl one zoom step about that point, else a scroll (sideways with Shift).
    void OnMouseWheel(bool bCtrl, bool bShift, int iDelta, CPoint ptClient);
    // A tilt of the wheel, positive to the right.
    void OnMouseHWheel(int iDelta);

    // Shows the reports that a paint held back, in the order they were raised, one box at a
    // time; a call from inside one of those boxes (its loop paints and idles) leaves the rest to
    // the call already showing them.
    void ShowDeferredReports();
    bool HasDeferredReports() const { return !m_vDeferredReports.empty(); }

    // The WAVE resource of an enumSound value; -1, reported, for any other value.
    int GetWaveResourceFromEnum(int enumSound);
    void PlayErrorSound() override;

    // The image being rendered to a file keeps transparent pixels where nothing is drawn.
    bool m_bTransparentBackground = false;

protected:
    // One step of a pass, for one item: the passes of DrawGear and DrawBenders call nothing else
    // to draw, so that a test can watch the order.
    virtual void PaintRopeSegments(CRope* pRope, bool bLabels, int iOnlyLayer, int iExcludedLayer);
    virtual void PaintTool(CTool* pTool);
    virtual void PaintLinkingChunk(CTool* pTool, int iLinkspot, CTool* pOther);
    virtual void PaintSelection(CTool* pTool);
    virtual void PaintBenderHandle(CRope* pRope, CPoint ptBender, CPoint ptContact);
    // Hands a WAVE resource id (or -1 / 65535, which name none) to the sound service.
    virtual void PlayWaveResource(int iResourceID);

private:
    // The step of OnHScroll and OnVScroll on one of the document's positions.
    void Scroll(bool bVertical, int iScrollCode, int iPosition);

    CWindowSite* m_pWindowSite = nullptr;
    bool m_bPainting = false;
    // The background, grid and items as the last paint drew them, with the key of what they
    // were drawn from.
    CDrawingLayer m_oPaintLayer;
    std::uint64_t m_uPaintLayerKey = 0;
    // Without the places of the items a drag moves (m_vMovingItems) while it runs: what moves
    // is drawn again in its own area.
    std::uint64_t ReadPaintLayerKey() const;
    // Where the next paint draws the items again over the kept layer (client pixels): the
    // areas the moving items left and entered since the last paint.
    CRect m_rLayerRepaint;
    // DrawBackground, DrawGridlines and DrawGear, or a copy of the kept layer while it still
    // stands; false as DrawGear.
    bool DrawItemsLayer();
    // The items' passes into the open layer, which is kept under the key when they all drew.
    bool DrawItemsIntoLayer(std::uint64_t uKey);
    struct CDeferredReport
    {
        wxString sText;
        wxString sCaption;
        unsigned uStyle = 0;
    };
    std::vector<CDeferredReport> m_vDeferredReports;
    // A report a paint raises comes again at every paint: each is shown once per document.
    std::set<wxString> m_setPaintReportsSeen;
    bool m_bShowingDeferredReports = false;
    friend class CPaintReportDeferral;

public:
    // --- Mouse -------------------------------------------------------------------------------
    // Hit testing, starting drags, the drag steps, ending drags, and linking on drop. The window
    // forwards the button and motion events with the client point and the button flags (MK_*);
    // the held keys are read through the key-state helpers, which answer Shift, Ctrl and Alt
    // from the flags while a move that carries MK_KEYS_GIVEN is handled (see CEventKeyStates).
    enum : unsigned
    {
        MK_LBUTTON = 0x1,
        MK_RBUTTON = 0x2,
        MK_SHIFT = 0x4,
        MK_CONTROL = 0x8,
        MK_ALT = 0x10,
        // The Shift, Ctrl and Alt bits say which of those keys were down when the event came.
        MK_KEYS_GIVEN = 0x20,
    };

    // What HitTest gives besides an item's index.
    enum : int
    {
        HIT_NOTHING = -1,           // nothing there, or the item choice was cancelled
        HIT_MULTI_ROTATOR = -100,   // a rotation zone or the knob of the multi-selection frame
    };
    static_assert(HIT_MULTI_ROTATOR < HIT_NOTHING, "no hit code is an item index");
    // The item under the client point: its index, HIT_NOTHING for nothing or a cancelled choice,
    // HIT_MULTI_ROTATOR for a rotation zone or the knob of the multi-selection frame. With bShowMenu an ambiguous
    // point asks through the item-choice menu; pRopeFilter lists only gear that takes that rope.
    int HitTest(CPoint point, int iExcludeIndex, bool bShowMenu, bool* pbMenuShown, bool bRecordRopeSegment,
                bool* pbAmbiguous, CRope* pRopeFilter);
    // The first locked item whose lock badge holds the point, -1 for none.
    int HitTestLockIcons(CPoint point);

    void OnLButtonDown(unsigned nFlags, CPoint point);
    void OnLButtonUp(unsigned nFlags, CPoint point);
    void OnLButtonDblClk(unsigned nFlags, CPoint point);
    void OnMouseMove(unsigned nFlags, CPoint point);
    // The window lost the mouse while a drag ran: the drag ends as cancelled, unless it is
    // ending already (a box the drop shows took the mouse), when the drop goes on.
    void OnMouseCaptureLost();

    // Takes a new item that is not yet in the document and has it follow the mouse. True when
    // the document took it; false when refused, and the item stays the caller's.
    bool StartDraggingNewTool(CTool* pTool);
    // The first step of a rope drag pulls a new rope tail out of the grabbed segment: the tail,
    // or the rope itself when refused, or null on an internal failure.
    CTool* StartDraggingExistingRope(CRope* pRope, CPoint point);
    bool StartDraggingMultiSelRotator(int iHandle);
    void StartSelectBox(CPoint point);
    void StartDraggingWorkspace(CPoint point);
    // At the point, or at the pointer for null.
    void StartZoomBox(const CPoint* pPoint);
    void SetHandleCursor(const CBox& box, CPoint point, int iHandle);

    void MouseMoveDraggingGear(CTool* pTool, CPoint point);
    void ConstrainToolDragging(CTool* pTool, CPoint point);
    // The mouse point that puts the item's position on the 10-unit grid.
    CPoint SnapToGrid(CTool* pTool, CPoint point);
    void MouseMoveDraggingSizer(CTool* pTool, CPoint point);
    void MouseMoveDraggingRotator(CTool* pTool, CPoint point);
    void MouseMoveDraggingMultirotator(unsigned nFlags, CPoint point);
    void RotateMultiSelTool(CTool* pTool, CPoint ptCenter, double dAngle);
    void MouseMoveDraggingBender(CRope* pRope, CPoint point);
    void MouseMoveDraggingSelectBox(unsigned nFlags, CPoint point);
    void MouseMoveDraggingWorkspace(unsigned nFlags, CPoint point);
    // Moves the selection by workspace units, clamped (the clamped move is written back); false
    // when nothing moved.
    bool MoveSelectedTools(double* pdx, double* pdy);
    // The Properties pane follows a drag a few times a second and once more at its end.
    void RefreshPropertiesPaneInDrag();

    // A step of an item or bender drag paints only what it moved (view/ViewDragRepaint.cpp):
    // the items it moves, the ropes on them and the items on those ropes are drawn again
    // inside the area their drawing left and the area it covers now, over the kept layer, in
    // the paint's own order; everything else stays as the last paint drew it. A step that
    // changed anything else (the first, which clears the forces, or one that moved other
    // items) paints everything.
    // The step's move asks for its paint here: at the end of a step when one runs, else at once.
    void InvalidateMove();
    // What the step moved, drawn again where it was and where it is now.
    void InvalidateDragStep();
    // The items a step of the drag under way moves: the dragged items (or the bent rope) and
    // the ropes on them, in the document's order; empty while no item or bender is dragged.
    std::vector<const CTool*> GetMovingItems() const;
    // The client area the drawing of the moving items, the items on their ropes and their
    // marks covers now; the whole client area when it cannot be measured.
    CRect MeasureMovingDrawing(const std::vector<const CTool*>& vMoving);
    // The drag under way repaints by areas: the moving items and the area their drawing covered
    // at the last paint.
    std::vector<const CTool*> m_vMovingItems;
    CRect m_rMovingDrawn;
    // The moving items and the items on their ropes: drawn again at every step wherever it is.
    std::vector<const CTool*> m_vRedrawnItems;
    // Where each of the other items' drawing lies (client pixels), measured once while the layer
    // stands under the key: a paint of an area leaves out the items wholly outside it.
    std::vector<std::pair<const CTool*, CRect>> m_vStillAreas;
    std::uint64_t m_uStillAreasKey = 0;
    bool m_bStillAreasKnown = false;
    void MeasureStillItems();
    // While a paint draws only an area again: the area.
    CRect m_rAreaBeingDrawn;
    // Whether the paint of an area leaves the item out: it is still and its drawing lies wholly
    // outside the area.
    bool IsLeftOutOfArea(const CTool* pTool) const;
    // Set while OnMouseMove runs a drag step; InvalidateMove marks the move for its end.
    bool m_bInDragStep = false;
    bool m_bDragStepMoved = false;
    // The connection repair of the drag under way has run, when the document's list had this
    // turnover: a step repeats it only once an item came or went.
    bool m_bDragRepaired = false;
    unsigned m_uRepairedTurnover = 0;
    // Clamps a move of the selection against the visible area and the workspace and marks the
    // items it carries; false when none is carried or no movement remains.
    bool ClampSelectionMove(double* pdx, double* pdy, std::vector<int>* pMarks);
    void SetToolPosition(CTool* pTool, double x, double y);

    // Ends whatever drag is under way; bCancel when the user abandoned it.
    void EndDragging(bool bCancel);
    bool EndDraggingMultiSelRotator();
    bool EndDraggingSizeOrRotateHandle(bool* pbClearForces);
    bool EndDraggingBender();
    bool EndDraggingSelectBox(bool bCancel);
    bool EndDraggingZoomBox(bool bCancel);

    // Links one item to every item it can link to; true when it linked to any.
    bool LinkToOtherTools(int iIndex);
    bool RelinkSelectedTools(wxString sOperation, bool* pbForceRelevant) override;
    bool UnlinkSelectedTools() override;
    // Attaches a dropped item to the ropes it lies on; true when it was attached to any.
    bool ConnectToRopes(int iIndex);

    // The workspace window, or a test's recorder; null while there is none.
    CViewMouseWindow* m_pMouseWindow = nullptr;
    // The item-choice menu is showing.
    bool m_bAmbiguityMenuDisplayed = false;
    // Set when the item being dragged in has been over the workspace.
    bool m_bNewToolReachedWorkspace = false;

private:
    // Shows the cursor and hint that the drag record chose for the state and item.
    void ShowCursorAndMessage(int iState, const CTool* pTool);
    void ShowCursor(int iCursor);
    void ShowHint(const wxString& sText);
    // Whether the client point lies on a coloured part of the item's picture (a white or clear
    // pixel is whitespace).
    bool IsPointOnPicture(const CTool* pTool, CPoint point) const;
    // The hit test's steps: the unlocked items under the point (or the index of one that wins at
    // once, a handle or a bender), the preferences among several, and the item-choice menu.
    int CollectHitCandidates(CPoint point, int iExcludeIndex, int nSelected, std::vector<int>* pCandidates,
                             bool* pbAllSelected) const;
    int ChooseAmongHits(const std::vector<int>& candidates, bool bAllSelected, CPoint point, bool bShowMenu,
                        bool* pbMenuShown, bool* pbAmbiguous, CRope* pRopeFilter);
    int AskWhichItem(const std::vector<int>& candidates, CPoint point, bool* pbMenuShown, CRope* pRopeFilter);
    // The row of the press table after the hit test.
    void PressOnItem(CTool* pTool, int iHit, int iHandle, CPoint point, bool bMenuShown);
    // The press table's steps: what the press changes of the selection, with the drag of a
    // handle, bender or multi-selection it starts (the item a move of the pressed item may drag
    // comes back, null for none), and that move's start.
    CTool* SelectOnPress(CTool* pTool, int iHit, int iHandle, CPoint point, bool* pbRedraw);
    void PressOnBlankWorkspace(CPoint point, bool* pbRedraw);
    void PressOnRope(CRope* pRope, CPoint point);
    // True when the press turns the selection (the multi-selection frame to draw anew).
    bool PressOnHandle(CTool* pTool, int iHandle, CPoint point);
    // Ctrl on a rotator turns the gear linked to the selected item with it; false when it is
    // alone.
    bool StartTurningLinkedGear(CPoint point);
    void StartDraggingPressedItem(CTool* pTool, CPoint point);
    void HoverFeedback(CPoint point, int iHit, bool bAmbiguous);
    // The drop of an item drag; false when the common ending is not to run. A new text is put
    // down and handed back in *ppNewText to ask for its words once the drag is over.
    bool DropItem(bool bCancel, bool* pbRedraw, bool* pbModified, bool* pbClearForces, CText** ppNewText);
    // A box is about to take the mouse: the drag under way ends as a drop and the window lets go
    // of the mouse first, so that nothing ends the drag, or deletes its item, from under the box.
    void FinishDragBeforeBox();
    // The new text put down asks for its words; false when it was taken back, the document
    // then as it was before the text came (nothing to undo, modified as it was).
    bool AskForNewTextWords(CText* pText);
    bool DropRopeDot(CTool* pDot, bool bCancel, bool* pbRedraw, bool* pbModified);
    void AddNewRopeDots(CRope* pRope, GPoint ptDrop);
    void DeleteNewTool(CTool* pTool);
    // EndDragging is running (a box of the drop may be up).
    bool m_bEndingDrag = false;
    bool m_bPropertiesPaneDue = false;
    std::uint64_t m_ullPropertiesPaneShownAt = 0;
    // Whether the document was modified when the new item being dragged in was taken.
    bool m_bModifiedBeforeNewTool = false;
    GPoint GetNewToolDropPoint() const;

    // --- Images and printing -----------------------------------------------------------------
public:
    // The size commands of the workspace images: how many image pixels one workspace unit gets.
    enum : int
    {
        ID_COPY_IMAGE_LARGE = 34007,    // 800 %
        ID_COPY_IMAGE_MEDIUM = 34010,   // 100 %
        ID_COPY_IMAGE_SMALL = 34011,    // 50 %
        ID_SAVE_AS_IMAGE = 34043,
        ID_FILE_PRINT = 57607,
    };
    // Whether the image and print commands may run: the document holds items and no new item
    // or selection is being dragged.
    bool CanMakeWorkspaceImage() const;
    // The whole drawing (with the notice beside it) rendered into *pImage at the size command's
    // zoom within the size caps, as its PNG file would read; false after a report when no image
    // was made, a graphics error included. The document is the same afterwards: items,
    // selection, zoom, scroll position, ropes and modified flag. fnSized (when given) hears the
    // picture's size once it is settled, before anything is drawn.
    bool RenderWorkspaceToImage(int iSize, wxString sDoingWhat, wxImage* pImage,
                                const std::function<void(int iWidth, int iHeight)>& fnSized = {});
    // The commands 34011, 34010 and 34007: the image on the clipboard as a picture.
    void CopyImageToClipboard(int iSize);
    // The command 34043: asks for a file and saves the image there (bmp, jpg, png, tif).
    void OnFileSaveAsImageFile();
    // The command 57607: the quality and size dialog, then the printing system's dialog, then
    // one page.
    void OnFilePrint();
    // One page of a print job: the image at the choice's quality stretched, centred, over the
    // choice's fraction of the page. False (after a report) when nothing was drawn.
    bool PrintPage(const CPrintChoice& choice, const CPrintPageGeometry& page, CPrintCanvas& canvas);

    // The services the window side installs (view/ImageServices.h); with none the commands
    // report that they cannot run.
    CImageClipboard* m_pImageClipboard = nullptr;
    CImageFileChooser* m_pImageFileChooser = nullptr;
    CViewPrinter* m_pViewPrinter = nullptr;

    // The hover data tip: its lines for an item under the pointer, then the tip's show timer.
    void DisplayDataTip(CTool* pTool, CPoint pt);
    // The tip's rules; the workspace window gives it a window.
    CDataTip& GetDataTip();

private:
    // The notice text drawn beside the drawing while an image is rendered; never in the document.
    std::unique_ptr<CText> MakeCopyrightNotice();
    // The rendering's drawing: the document moved to the image's zoom and scroll, painted into
    // an image of that size and put back; false (with the graphics error, if any) when no whole
    // picture came of it.
    bool DrawWorkspaceIntoImage(const CRenderedImageSize& size, const CRect& rExtent, CText* pNotice, wxImage* pImage,
                                int* piGraphicsError);
    // The notice being drawn during a rendering, null otherwise.
    CText* m_pRenderingNotice = nullptr;
    std::shared_ptr<CDataTip> m_pDataTip;

    // --- Keys and commands ---
public:
    // Key codes of OnKeyDown and OnKeyUp beyond characters.
    enum : int
    {
        VK_SHIFT_KEY = 0x10,
        VK_CONTROL_KEY = 0x11,
        VK_SPACE_KEY = 0x20,
    };
    // A key going down or up: the hover feedback follows the modifier keys at once.
    void OnKeyDown(int iKeyCode);
    void OnKeyUp(int iKeyCode);
    // A typed character (codes above 255 are ignored): Escape, Enter, Tab, digits and letters.
    void OnChar(int nChar);
    // Ends any drag and opens the Gear Finder with the typed character (0 for none).
    void StartGearSearch(int ch);

    // A right click: selects what lies under the point; the release shows the context menu and
    // hands the chosen command on.
    void OnRButtonDown(unsigned nFlags, CPoint point);
    void OnRButtonUp(unsigned nFlags, CPoint point);
    // Set while the context menu is showing: a second right click waits for it.
    bool m_bContextMenuShowing = false;

    // The view's commands: whether one may run now (and, for the check-box ones, whether it shows
    // checked), and running it. OnCommand answers false for an id that is not the view's or that
    // may not run now.
    bool IsCommandEnabled(int iCommand, bool* pbChecked = nullptr);
    bool OnCommand(int iCommand);
    // Whether the view handles the command id.
    static bool IsViewCommand(int iCommand);
    // Hands a command on to run after the current event: to the view for its own commands
    // (editing, ropes, image copies, printing), else to the main frame (align, order, rope
    // options, zoom). The window site posts it; without one, it runs at once.
    void PostCommand(int iCommand);
    // Ctrl+Space: the next press draws a zoom box.
    void ArmZoomBox();

    // Edit commands.
    void OnEditSelectAll();
    void OnEditDeselectAll();
    void OnEditLock();
    void OnEditUnlockAll();
    void OnEditDelete();
    void OnEditNudge(int dx, int dy);
    void OnEditDefaultsizeandrotation();
    void OnEditFlip();
    void OnProperties();
    void OnHelp();
    void OnEditUndo();
    void OnEditRedo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    // Brings the view in line with a document just reloaded from an undo snapshot.
    void RefreshAfterUndoRedo();
    // Undo was off until a new or opened document: it is on again.
    void ReEnableUndo();

    // Rope and float commands.
    void OnEditDisconnectFromRope();
    void OnEditDisconnectAllFromRope();
    void OnEditDisconnectFromGear();
    void OnEditDisconnectFromAll();
    void OnEditReverseRopeRouting();
    void OnEditWrap3Pull2();
    void OnEditStraightenallsections();
    void OnEditStraightenthissection();
    void FloatGearOnAllRopes(bool bSelectedOnly) override;
    bool CanRopeFloatTools(bool bSelectedOnly, CRope* pRope);
    bool SelectedToolsHaveRopes(bool bSkipHoses);
    bool SelectedToolsHaveLinks();
    bool SelectedRopesHaveGear();
    // The time limit of one float in milliseconds; tests shorten it.
    long long m_llFloatTimeLimitMs = 20000;
    // Space is held: the window follows it from key events (the system's key state is
    // reliable only for modifiers).
    bool m_bSpaceDown = false;

private:
    // The hover feedback at the pointer, as if the mouse had moved.
    void RefreshHoverAtPointer();
    bool IsItemBeingDragged() const;
    bool DeleteSelection();
    bool DisconnectFromGear();
    bool DisconnectFromRopes();

    // --- Inserting pictures, documents and snippets (view/ViewInsert.cpp) ---
public:
    // The drop of a snippet placeholder dragged in from the Snippets pane: the placeholder goes
    // and the snippet's items are inserted where it lay. False when the item dragged is no
    // placeholder.
    bool EndDraggingSnippet(bool bCancel);
    // Saves the selection as a snippet (the document asks for the name), has the Snippets pane
    // list it and takes the focus back; the path saved, empty when cancelled.
    wxString SaveSelectionAsSnippet();
    // Inserts the document file the chooser gives (empty: cancelled); the chooser opens in the
    // folder used last.
    void OnFileInsert();
    // Inserts a picture item for each image file the chooser gives.
    void InsertPicture();
    // Inserts the image files as pictures, in order (view/ViewInsertPicture.cpp); the number added.
    int InsertPictureFiles(const std::vector<wxString>& vFiles);
};

// Scroll codes of OnHScroll and OnVScroll.
enum : int
{
    SB_LINEUP = 0,
    SB_LINELEFT = 0,
    SB_LINEDOWN = 1,
    SB_LINERIGHT = 1,
    SB_PAGEUP = 2,
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_LEFT = 6,
    SB_BOTTOM = 7,
    SB_RIGHT = 7,
    SB_ENDSCROLL = 8,
};

// The WAVE resources of the sounds.
enum : int
{
    IDW_CLICK = 2017,
    IDW_CHAIN = 2020,
    IDW_REFUSED = 2021,
    IDW_HOSE = 2022,
    IDW_ERROR = 2023,
    IDW_IRON = 2024,
    IDW_ROPE = 2025,
    IDW_NONE = 65535,   // names no resource: the default sound plays
};
