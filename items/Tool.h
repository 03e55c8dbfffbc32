#pragma once
// CTool: the base of every workspace item. It holds what the document, the view, the solver and
// the panes need to know of an item without knowing its kind: identity and type id, the
// document, view and drawing layer it works with, its images and box, position, sizing,
// rotation and permissions, gear options, linkspots, attached ropes, force properties, the
// solver's working values and its force-label settings. Kinds derive from it and override the
// virtual operations.
//
// Every member takes its value from its declaration, so an item whose construction stops early
// (no view, document or drawing layer to work with) is still a whole item with the defaults.
#include "items/ForceDisplayTool.h"
#include "items/ForceLabel.h"
#include "items/ItemChanges.h"
#include "items/Linkspot.h"
#include "items/RopeSeg.h"
#include "items/RopeSegGroupInfo.h"
#include "items/ToolCallOptions.h"
#include "items/ToolTypes.h"
#include "platform/Types.h"
#include "rendering/Bitmap.h"
#include "rendering/Box.h"
#include "rendering/GPoint.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CGraphics;
class CRope;
class CRopeConnection;
class GSegment;
class CScaling;
class CItemDocument;
class CItemView;

class CTool
{
public:
    explicit CTool(CGraphics* pGraphics = nullptr);
    virtual ~CTool();
    CTool(const CTool&) = delete;
    CTool& operator=(const CTool&) = delete;

    // A plain item built with no drawing layer given; null when memory runs out.
    static CTool* CreateObject();

    // --- Virtual operations, in their slot order -----------------------------------------------

    // An empty hook drawing calls first.
    virtual void PreDraw(int iUnused);
    virtual void ReleaseMainImage();
    // Places the tension midline (and, in kinds with rope points, those) in scaled image pixels;
    // returns the midline's right x.
    virtual int UpdateMidlineAndRopePoints();
    // Recomputes m_box and the bounds that keep the item's centre on the workspace.
    virtual void UpdateMainImageBox();
    // The item's box in client pixels (bClient) or workspace units, at its place or relative to
    // it, as turned or as its axis-aligned bounding rectangle.
    virtual CBox* GetRotatedBox(CBox* pOut, BoxPlace place) const;
    virtual bool CreateMainImage();
    virtual bool CreateIconImage();
    virtual bool SetOpacity(double dOpacity);
    virtual bool GetAllowOpacity() const { return m_bAllowOpacity; }
    virtual bool GetAlwaysDisplayOpacityProperty() const { return m_bAlwaysDisplayOpacityProperty; }
    // The name; unless bAsTyped, lower case when it holds any lower-case letter.
    virtual wxString GetName(bool bAsTyped) const;

    virtual bool IsChain() const { return false; }
    virtual bool IsHose() const { return false; }
    virtual bool IsHoseDot() const { return false; }
    virtual bool IsRope() const { return false; }
    virtual bool IsRoundRope() const { return false; }
    virtual bool IsWebbing() const { return false; }
    virtual bool IsRopeDot() const { return false; }
    virtual bool IsShape() const { return false; }
    virtual bool IsBend() const { return false; }
    virtual bool IsRopeFamily() const { return false; }
    // The item as a rope when it is one of the rope kinds, else null: what a dynamic_cast to CRope
    // gives, without walking the class tree each time the solver's loops ask.
    virtual CRope* AsRopeItem() { return nullptr; }

    virtual bool CanSizeWidth() const;
    virtual bool CanSizeHeight() const;
    virtual bool CanSizeProportionally() const;
    // Whether the client point lies on the item.
    virtual bool HitTest(CPoint pt) const;
    // The selection handle of this item under the client point, 0 for none.
    virtual int GetHandleAtPoint(CPoint pt) const;
    // Selects or deselects, keeping the document's record of the item selected last; true when
    // the state changed. A locked item is never selected.
    virtual bool SetSelected(bool bSelect);
    virtual bool SetUserSizingPercentages(int iWidth, int iHeight);
    virtual int GetMinimumUserSizingPercentageWidth() const;
    virtual int GetMinimumUserSizingPercentageHeight() const;
    virtual int GetMaximumUserSizingPercentageWidth() const;
    virtual int GetMaximumUserSizingPercentageHeight() const;
    virtual bool SetRotation(int iDegrees);
    virtual bool CanRotate() const;
    virtual bool SetLocked(bool bLock);
    // Back to the state before a calculation; with bAll the puller's findings too.
    virtual void ResetForces(bool bAll);
    virtual bool IsText() const { return false; }
    virtual bool IsAddin() const { return false; }
    // The gear file a gear item was made from, without folder; empty for every other kind.
    virtual wxString GetGearFilename() const { return wxString(); }
    // Shows a knot in a rope colour; false when it already was and bForce is clear.
    virtual bool SetKnotColor(int eColor, bool bForce);

    // --- How the item tells of its changes (items/ItemChanges.h) -------------------------------

    // Gives the item a new change mark: a drawing made from the item as it was is out of date.
    // Every setter of what the item is drawn from marks it when the value changed.
    void MarkChanged() { m_uChangeMark = itemchanges::NextChangeMark(); }
    std::uint64_t GetChangeMark() const { return m_uChangeMark; }
    // Writes a field that has no setter of its own; true, and the item marked, when the value
    // changed.
    template <class T, class V>
    bool ChangeField(T& field, const V& value)
    {
        if (field == static_cast<T>(value))
            return false;
        field = static_cast<T>(value);
        MarkChanged();
        return true;
    }

    // --- Construction helpers and plain operations ---------------------------------------------

    // Gives the item the force properties of one that has none.
    void ClearForceProperties();
    bool CanHaveStrength() const;
    void SetBitmapReducedPercentage(int iBitmapSizePercentage);

    // Midline and rope points when asked, then the image box.
    void RefreshGeometry(bool bMidlineAndRopePoints);
    // Centres the item's bounding rectangle on the centre of the visible area.
    void CenterInView();
    int GetKnotColor() const;
    // A rope or knot colour code of an old file in today's colours.
    int ConvertOldRopeColor(int iCode) const;
    // Recolours the knot picture in the PNG file (which is deleted afterwards) from the shade
    // channel of eOldColor into eNewColor and replaces *ppImage by the result.
    static void ColorizeKnot(CGraphics* pGraphics, const wxString& sPngPath, std::unique_ptr<CBitmap>* ppImage,
                             int eNewColor, int eOldColor);

    // Handle tests on any box in client pixels.
    static int HitTestHandles(const CBox* pBox, CPoint pt, HandleSet handles);
    // Which rotation zone (-1..-4 outside the corners, -5 the stick rotator) holds pt; 0 none.
    static int GetHandleRegions(CPoint pt, const CBox* pBox, bool bStick);
    // Where the 9 x 11 lock badge of an item box goes: on its centre, pulled inside the window.
    CBox GetLockBadgeRect(const CBox* pBox) const;
    bool IsCtrlDragOfLinkedGear() const;
    // A point of the unscaled image (or, with bAlreadySized, of the sized image) in client pixels.
    GPoint GetScaledLinkspotPoint(CPoint ptImage, bool bAlreadySized) const;
    // Radius of the linkspot marks in pixels, 2 to 10.
    int GetLinkspotMarkSize() const;

    // The rope the item stands for: itself when it is a rope, the rope of a rope tail, else null.
    CTool* GetRopeOrDotsRope() const;
    // Not a rope, with no links and no ropes other than hoses.
    bool IsUnconnected() const;

    // The scaling every client-pixel answer uses: the view's once it is set up, else 100 % with
    // no scroll, so that items without a view still answer.
    const CScaling& GetScaling() const;
    // The document's zoom as a factor (1.0 without a document).
    double GetDocZoomFactor() const;

    // --- Members, in their declared order ------------------------------------------------------

    bool m_bSerializationError = false;
    CItemDocument* m_pDoc = nullptr;   // not owned
    CItemView* m_pView = nullptr;   // not owned
    CGraphics* m_pGraphics = nullptr;   // not owned
    int m_lID = FIRST_TOOL_ID_BASE + 1;
    int m_iInsertIDCmd = -1;
    std::unique_ptr<CBitmap> m_pD2dMainImage;
    int m_iBuiltInMainImageResourceID = -1;
    CBitmap m_bmpIcon;
    int m_iBuiltInIconImageResourceID = -1;   // also the item's type id
    CBox m_box;   // at the document's zoom, relative to m_ptPosition
    int m_iImageWidth = -1;
    int m_iImageHeight = -1;
    double m_dOpacity = 1.0;
    double m_dDefaultOpacity = 1.0;
    double m_dMinimumOpacity = DEFAULT_MINIMUM_OPACITY;
    bool m_bAllowOpacity = true;
    bool m_bAlwaysDisplayOpacityProperty = false;
    wxString m_sName;
    wxString m_sKeywords;
    int m_iSortClass = -1;
    bool m_bHideWhileDraggingBender = false;
    bool m_bShowInterlocked = true;
    bool m_bDrawInFrontOfLinkedGear = true;
    bool m_bHidden = false;
    CLinkspots m_oLinkspots;
    bool m_bTurnsToLinkedGear = false;
    int m_iRopesTo = 0;   // RopeStyle bits
    int m_alRopedTo[MAX_ROPES_PER_TOOL] = {};   // rope IDs, 0 = free
    bool m_bFirstRopeInFront = false;
    bool m_bSecondRopeInFront = false;
    bool m_bWebbingVertical = true;
    int m_iMaxRopesAllowed = 0;
    bool m_bCanWrap3Pull2 = false;
    bool m_bWrap3Pull2 = false;
    unsigned int m_uiRopeAttribs = RCA_NO_ROPES_ALLOWED;
    CPoint m_ptSingleRopePoint{TOOL_POINT_UNSET, TOOL_POINT_UNSET};
    CPoint m_ptVerticalRopePoint1{TOOL_POINT_UNSET, TOOL_POINT_UNSET};
    CPoint m_ptVerticalRopePoint2{TOOL_POINT_UNSET, TOOL_POINT_UNSET};
    CPoint m_ptHorizontalRopePoint1{TOOL_POINT_UNSET, TOOL_POINT_UNSET};
    CPoint m_ptHorizontalRopePoint2{TOOL_POINT_UNSET, TOOL_POINT_UNSET};
    GPoint m_agRopeEntryPoint[MAX_ROPES_PER_TOOL];
    GPoint m_agRopeExitPoint[MAX_ROPES_PER_TOOL];
    CRopeSeg m_aRopeSegs[MAX_ROPESEGS_PER_TOOL];
    bool m_bReverseRopeRouting = false;
    int m_iRopeRoutingSide = 0;
    int m_iBitmapReducedPercentage = 100;
    bool m_bSelected = false;
    bool m_bAllowSizing = true;
    bool m_bKeepAspectRatio = true;
    int m_iRotationAnchor = ANCHOR_CENTER;
    int m_iSizingAnchor = ANCHOR_CENTER;
    int m_iUserSizingPercentageWidth = 100;
    int m_iUserSizingPercentageHeight = 100;
    int m_iRotation = 0;
    bool m_bAllowRotation = true;
    int m_iSavedRotation = 0;
    int m_iDefaultRotation = 0;
    bool m_bLocked = false;
    bool m_bAllowFlipping = true;
    bool m_bFlipped = false;
    int m_enumConnectionSound = SOUND_NONE;
    double m_dWeight = 0.0;
    double m_dStrength = MAX_STRENGTH_NS;
    double m_dFriction = NO_FRICTION;
    double m_dMinimumFriction = NO_FRICTION;
    double m_dMaximumFriction = NO_FRICTION;
    CForceLabel m_oForceLabelSettings;
    CPoint m_ptMidlineLeft{0, 0};
    CPoint m_ptMidlineRight{0, 0};
    // Solver working values, as ResetForces leaves them.
    int m_iMoveDirection = 0;   // 'U', 'D' or 0
    double m_dMoveStep = 1.0;
    double m_dMoveMark = -1.0;
    bool m_bMoveFlag = false;
    bool m_bIsDescendingDevice = false;
    bool m_bIsPuller = false;
    int m_iPullerMovement = PULLER_AUTOMATIC;
    double m_dPullersMaxForce = DEFAULT_PULLERS_MAX_FORCE_NS;
    bool m_bDisplayForceDirectionArrow = true;
    bool m_bPullerSegmentFound = false;
    int m_iPullerLoadedSegmentNumber = -1;
    bool m_bPullerSwapSegment = false;
    bool m_bPullerSegmentPulling = false;   // the puller raises its segment's tension, not lets it go
    double m_dPullerSegmentAngle = -1.0;
    CPoint m_ptPullerContact{-1, -1};
    CForceDisplayTool m_oDisplayForces;
    bool m_bIgnoreRopeDropsOnWhitespace = false;
    bool m_bIsPicture = false;
    bool m_bListInGearReport = true;
    bool m_bAllowStickRotator = true;
    unsigned int m_uiGearCategories = 0;
    unsigned int m_uiIndustries = INDUSTRY_GENERAL;
    GPoint m_ptPosition;   // top-left of the turned image's bounding rectangle, workspace units
    GPoint m_ptSavedPosition;
    int m_iRatchetKind = RATCHET_NONE;
    bool m_bMightUseByDefault = true;
    wxString m_sHelpURL;
    bool m_bHasHelpURL = false;
    bool m_bIsAnchor = false;
    bool m_bIsKnot = false;
    int m_enumKnotImageColor = ROPECOLOR_GREEN;
    int m_enumKnotColor = ROPECOLOR_GREEN;

    // --- Record, sizing and setters, ropes, names and ID references ----------------------------

    // Stores the item's common record in the current layout, or loads it in the layout of the
    // version being read. A failure (a record cut short, a value out of its range, a write that
    // failed) is reported with error 1406 and answers false with m_bSerializationError set, so
    // that the reader refuses the data; a good record leaves m_bSerializationError as it was.
    virtual bool Serialize(CArchive& ar);

    // Handle drags, in client pixels: sizing by handle 1..8 and rotating by -1..-5, each about
    // the item's anchor.
    virtual void DragSizer(int iHandle, CPoint pt);
    virtual void DragRotator(int iHandle, CPoint pt);
    virtual bool IsDefaultSizeAndRotation() const;
    // Default rotation, unmirrored, 100 %, default opacity, about the item's centre.
    virtual void SetDefaultSizeAndRotation();
    virtual bool CanHaveWeight() const;
    int GetAverageSizingPercent() const;
    // Moves the item so that the anchor point of pOldBox (client pixels) stays where it was.
    void RepositionAfterSizingOrRotating(int iAnchor, const CBox* pOldBox, int iHandle);
    // Turns the bender points of the ropes at the item by dDegrees; FLIP_BENDERS mirrors them.
    void RotateRopeBenders(double dDegrees);
    static constexpr double FLIP_BENDERS = 1234.0;

    // Plain permission setters: they store the value; a locked item's call is recorded first.
    void SetAllowSizing(bool bAllow);
    void SetMaintainAspectRatio(bool bKeep);
    void SetAllowRotation(bool bAllow);
    void SetAllowFlipping(bool bAllow);
    void SetAlwaysDisplayOpacityProperty(bool bAlways);
    bool SetFlipped(bool bFlip);
    // Neither is drawn nor refreshes a pane: the edits that set them show the pane afresh.
    void SetStrength(double dNewtons);
    void SetFriction(double dFriction);
    // Puts the friction and its limits into the rules of the item's kind.
    void ClampFriction();

    // Rope slots. The k-th slot naming a rope stands for the k-th time the item is on it.
    // Attaches pRope at slot index; 1 when attached, 0 when refused (the user is told why).
    int AddRope(CRope* pRope, int index);
    // Takes the item off every rope it lists; 1 when any rope let it go.
    int DetachAllRopes();
    // The rope in a slot, or null. A slot that names an item that is not a rope is dropped.
    CRope* GetRope(int iRopeNumber);
    virtual int GetRopeDocIndex(int iRopeNumber) const;
    int GetRopeCount(bool bExcludeHoses) const;
    // The slot of the iOccurrence-th (from 1) slot naming the rope, or -1.
    int FindRopeSlot(int iOccurrence, int lRopeID) const;
    // The same; a miss is reported.
    int GetRopeIndexNumber(int lRopeID, int iAttachmentToThisRope) const;
    bool CanReverseRopeRouting() const;
    bool SetReverseRopeRouting(bool bReverse);

    // Names and hints.
    virtual void SetNameAndKeywords(const wxString& sName, const wxString& sKeywords);
    // The name without its parenthesised part, trimmed.
    virtual wxString GetShortName(bool bAsTyped) const;
    // What typically connects to the item, as a parenthesised phrase, or empty.
    virtual wxString GetTypicalConnectors() const;
    virtual wxString GetStatusBarTip() const;
    // At most the first MAX_KEYWORDS_LENGTH characters.
    void SetKeywords(const wxString& sKeywords);
    static constexpr int MAX_KEYWORDS_LENGTH = 200;
    // Appends the kinds of the attached ropes ("Ropes/Webbing") to sOut; returns it.
    wxString& GetRopeConnectionString(wxString& sOut);

    // ID references: rope slots and links.
    virtual int ReplaceToolID(int iOldID, int iNewID);
    // Drops every reference to an item that pDoc (null: the item's own) does not hold, or, with
    // bOnlySelected, holds unselected. The number removed.
    virtual int DeleteInvalidToolIDs(CItemDocument* pDoc, bool bOnlySelected, bool bReport);

    // --- Drawing, force labels and force texts -------------------------------------------------

    // Pictures of the program that items draw.
    static constexpr int IDB_FORCE_OVER_STRENGTH = 501;   // 63 x 63: the force reaches the strength
    static constexpr int IDB_FORCE_NEAR_STRENGTH = 504;   // 63 x 63: within the safety factor of it
    static constexpr int IDB_LOCK_BADGE = 517;            // 9 x 11
    static constexpr int IDB_ROTATE_HANDLE = 527;         // 30 x 30
    // A force that has no value yet; its label shows "?".
    static constexpr double NO_FORCE_VALUE = -32767.68;

    // The item with its rope pieces, the rope segments in front of it, its lock badge and,
    // after a calculation, its force label; all in client pixels of the view.
    virtual void Draw();
    // The main image at the item's place, size, rotation, mirror state and opacity.
    void DrawGearImage();
    // The rope-segment records whose in-front flag is bInFront, in pRope's style.
    void DrawRopeStub(CRope* pRope, bool bInFront);
    void DrawLockBadge();
    // The selection frame with the handles the item allows; notes the position and rotation a
    // multi-selection rotation starts from.
    void DrawSelection();
    static void DrawSelectionFrame(CGraphics* pGraphics, const CBox* pBox, HandleSet handles, COLORREF cr);
    // Marks the connection points while something is being dragged.
    void DrawLinkspots();
    // Paints again the part of this item's picture that lies over pOtherTool on the side of
    // linkspot iThisLinkspot, so that linked gear looks interlocked.
    void DrawImageLinkingChunk(int iThisLinkspot, CTool* pOtherTool);
    // How far a text item's selection frame stands outside its box (its border and background).
    virtual int GetTextFrameInflation() const { return 0; }

    // The safety badge under ptCentre and the force text at ptAnchor; ropes give their
    // segment's angle and length, items 0 and 0. pSettings may be null (the default look).
    void DrawForceLabel(CPoint ptAnchor, CPoint ptCentre, double dForce, const CForceLabel* pSettings, double dAngle,
                        int iLength);
    // What the label writes and how (CItemView::DrawTextV's size, colour, angle, alignment and
    // flags); an empty text writes nothing.
    struct CForceLabelLook
    {
        wxString m_sText;
        double m_dSize = 10;
        COLORREF m_crColor = 0;
        double m_dAngle = 0;
        int m_iAlignment = 0;
        int m_iFlags = 0;
    };
    CForceLabelLook GetForceLabelLook(double dForce, const CForceLabel* pSettings, double dAngle, int iLength) const;
    // Where the item's own label is anchored: beside the right edge of its bounding rectangle at
    // mid-height, or at the custom label's place on the picture.
    CPoint GetForceLabelAnchor() const;
    // The force in the display units, or empty when the item shows no forces.
    wxString FormatForceText(double dForce, bool bShowUnits) const;
    // The rounded safety factor (0 when it does not apply) and its text ("NA", "9.9", "100+").
    double GetSafetyFactorString(wxString* psText) const;
    // The up, down, left, right and net force texts of the properties pane ("N/A" where none).
    void GetForceStrings(wxString* psUpForce, wxString* psDownForce, wxString* psLeftForce, wxString* psRightForce,
                         wxString* psNetForce);
    // The force shown on the item's label; 0 until a calculation has set it.
    virtual double GetLabelForce() const;

    // Link and rope queries the drawing and the force texts use.
    // The linkspot's point in client pixels, rounded; (-1, -1) for a bad index.
    virtual CPoint GetLinkspotClientPoint(int iLinkspot) const;
    // The item linked at a slot, or null when the slot is empty.
    CTool* GetLinkedTool(int iLinkspot, int iLink) const;
    // Sums the pulls of the rope segments meeting the item: 0 up, 1 down, 2 left, 3 right; 4
    // and 5 write the parts on either side of the tension midline and return 0.
    double GetRopeForce(int iDirection, wxString* pDump, double* pdSumV, double* pdSumH);
    // The four sums of GetRopeForce (up, down, left, right) from one walk over the ropes; each is
    // the very value its own call would give.
    void GetRopeForces(double* pdUp, double* pdDown, double* pdLeft, double* pdRight);
    // Whether a client point lies on the clockwise side of the tension midline.
    bool IsPointBelowMidline(CPoint pt) const;

protected:
    // Reloads the properties pane of the main frame, when there is one: at once, or once when
    // the batch of changes open now ends.
    void RefreshPropertiesPane() const;
    // Loads m_bmpIcon from a bitmap resource; false when there is none or it does not decode.
    bool LoadIconFromResource(int iResourceID);

public:
    // --- Linking gear to gear, rope contact points and floating, force queries -----------------

    // Set only by the slack point kind: of the items dropped on a rope, only such an item is
    // taken into it.
    bool m_bInsertIntoRopeOnDrop = false;

    // Walks over linked gear carry one int per document item, indexed by the item's place in the
    // document's list; non-zero marks an item already placed (or visited) in this operation.
    using ToolMarks = std::vector<int>;

    // Looks for the first pair of linkspots, one on each item, that overlap, accept each other's
    // kind, open on one side (unless "Ignore Gear Opening") and lie in each other's alignment
    // window. Without bLink: whether there is one. With bLink: links the pair and moves this item,
    // with what hangs on it, onto pOther's linkspot. *pbCandidate is set (never cleared) once a
    // pair passes every test but the alignment.
    bool LinkIfPossible(CTool* pOther, bool bLink, int* pbCandidate, ToolMarks* pAlreadyRepositionedList);
    // Removes this item's links to iToolID (0: to every item) on both sides; the items still
    // linked stay on their linkspots. True when a link went.
    bool Unlink(int iToolID, UnlinkOptions options, ToolMarks* pAlreadyRepositionedList);
    // Moves (and where so marked, turns) the unmarked items linked at one linkspot onto it, then
    // what is linked to those, marking each.
    void RepositionLinkedTools(int iThisToolsLinkSpot, ToolMarks* pAlreadyRepositionedList);
    // Whether the item linked at that slot has pItem's rotation and mirroring.
    bool IsIdenticalLink(const CTool* pItem, int iThisToolsLinkSpot, int iLink) const;
    // Such links at the linkspot, counted up to the one naming iStopID (0: all); -1 for a bad index.
    int CountIdenticalLinks(const CTool* pItem, int iThisToolsLinkSpot, int iStopID) const;
    // Walks the linked group: counts its locked members (mode 0 with a counter, no move) or moves
    // every other member by (dx, dy), unlocking them (mode 2). Rope tails next to a member move too.
    // pPlaces, when given, gets the list place of every member the walk marks, in the walk's order.
    void RecurseLinkedTools(double dx, double dy, ToolMarks* pVisited, int iMode, int* piLockedCount,
                            std::vector<int>* pPlaces = nullptr);
    // Whether the item is an anchor or hangs from one through links (ropes carry no anchoring).
    bool IsAnchored(ToolMarks* pVisited) const;
    // Marks this item and every item reachable through links; locked ones only with bIncludeLocked.
    void FindLinkedTools(ToolMarks* pVisited, bool bIncludeLocked) const;
    // A dropped item that goes into ropes, dropped on a segment of *ppTool, is taken in there.
    // True when the case was this item's to handle.
    bool RopeConnectIfPossible(CTool** ppTool);
    // Turns the item to dAngle about its first linkspot.
    void RotateAboutLinkspot(double dAngle);
    CLinkspot* GetLinkspot(int iLinkspotLocation);
    // The 48 link IDs, linkspot by linkspot and slot by slot, empty slots included.
    static constexpr int LINKSPOT_CHECKSUM_SIZE = MAX_LINKSPOTS_PER_TOOL * MAX_LINKS_PER_LINKSPOT;
    void GetLinkspotChecksumArray(int (&aiLinks)[LINKSPOT_CHECKSUM_SIZE]) const;

    // Where the rope in slot iRopeNumber enters and leaves the item, between the items lFrom and
    // lTo (-1 at the rope's ends), in view coordinates; the bender points keep their offsets.
    virtual void GetScaledRopeContactPoints(int iRopeNumber, int lFrom, int lTo, CRopeConnection* pConn);
    // The same on the connection's two handles and marker point.
    void PlaceRopeContactPoints(int iRopeNumber, int lFrom, int lTo, GSegment* pIn, GSegment* pOut, GPoint* pMarker);
    // Picks the side of a two-point item that gives the rope the shorter path (with bAutoSwitch:
    // the one point of the two), or applies the stored choice while forces are calculated or shown.
    void SetRopeRoutingSide(GPoint* pPrev, GPoint* pIn, GPoint* pNext, GPoint* pOut, bool bAutoSwitch);
    // The neighbour's exit point (bNext false) or entry point on the rope in our slot iOurRopeIndex;
    // false (reported, *pt at (0, 0)) when it cannot be told.
    bool GetAdjacentRopeContactPoint(int iAdjacentToolsDocIndex, int iOurRopeIndex, bool bNext, GPoint* pt);
    // The two points, iWidth apart across ptCentre, where webbing leaves the item.
    void GetRopeExitPoints(int iWidth, CPoint ptCentre, CPoint* p1, CPoint* p2) const;
    // Not an anchor, not locked, no links, no weight, on one rope (end-only gear: two).
    bool IsFloatable() const;
    // The neighbours' contact points on either side of a floating item; false (reported) when
    // they cannot be told.
    bool GetAdjacentRopeContactPointsToFloat(GPoint* pt0, GPoint* pt1, int* pbFirstStartsHere, int* pbSecondStartsHere);
    // Puts the item on the line from p0 to p1, at its share of the way (at least 3 %).
    void MoveToBalancePoint(CPoint p0, CPoint p1);
    // Slides the item along its rope onto the straight line between its neighbours; the distance
    // moved in whole units (0 when it cannot float, 1 after a failed check).
    int Float();

    // Force queries of the solver and the labels. Directions: 0 up, 1 down, 2 left, 3 right, 4
    // and 5 the two sides of the tension midline.
    virtual void ApplyLinkForceTolerance(double dTolerance);
    // Whether some link pushes or carries nothing rather than pulling the item to its partner.
    bool HasUnbalancedLinks() const;
    // Sums the link forces in one direction; 4 and 5 write the two sums and return 0.
    double GetForceSum(int iDirection, double* pdSumV, double* pdSumH) const;
    // The rope segments meeting the item that carry load, split into up and down.
    int GetRopeSegmentCount(int* piUp, int* piDown);
    // The rope segments through which the item's linked group hangs (or with bInternal, those of
    // this item that stay inside the group); the number of records filled, -1 on a missing item.
    // The record after the last filled one is left empty; those beyond it are not touched. pGroup,
    // when given, is the group as FindLinkedTools(..., true) marks it from this item, which a
    // caller that already walked it passes instead of a second walk; pPlaces, with pGroup, the
    // places it marks in ascending order, so that the whole list need not be scanned for them.
    int GetRopeSegmentGroupCount(RopeSegGroupInfo (&aInfo)[MAX_ROPE_SEG_GROUP_INFO], bool bInternal,
                                 const ToolMarks* pGroup = nullptr, const std::vector<int>* pPlaces = nullptr);
    bool StoreRopeSegmentGroupInfo(int iIndex, CTool* pTool, CRope* pRope, bool bBefore, int iOccurrence,
                                   RopeSegGroupInfo (&aInfo)[MAX_ROPE_SEG_GROUP_INFO], const ToolMarks& marks,
                                   bool bInternal);
    // Degrees from this item's centre to the linked item's; the offsets into pdx and pdy.
    double GetAngleToLinkedTool(int iLinkspot, int iLink, int* pdx, int* pdy) const;
    // True when the value was refused (outside 100 to 10000 lbf).
    bool SetMaxPullersForce(double dPullersMaxForce);
    // The segment a pulling item acts on, whether the item pulls it (raises its tension; false
    // when it lets the segment go), its angle and (pPoint may be null) the contact point; false
    // when none was found.
    bool GetPullerSegmentInfo(int* piSegment, bool* pbPulling, double* pdAngle, CPoint* pPoint);
    // 1.0 when the ratchet locks between the two segments, else its friction (0 while friction
    // is off).
    double GetRatchetFriction(CRope* pRope, int iSegA, int iSegB);
    static wxString GetForcePullerMovement(int iPullerMovement);
    static int GetForcePullerMovement(const wxString& sPullerMovement);

private:
    struct RopeForceSums
    {
        double dUp = 0;
        double dDown = 0;
        double dLeft = 0;
        double dRight = 0;
        double dSideV = 0;
        double dSideH = 0;
    };
    bool SumRopeForces(int iDirection, wxString* pDump, RopeForceSums* pSums);
    // StoreRopeSegmentGroupInfo for the item's place on the rope, already found.
    bool StoreRopeSegmentAtPlace(int iIndex, CTool* pTool, CRope* pRope, bool bBefore, int iPlace, int iPlaces,
                                 RopeSegGroupInfo (&aInfo)[MAX_ROPE_SEG_GROUP_INFO], const ToolMarks& marks,
                                 bool bInternal);

    // Where GetScaledLinkspotPoint turns points about and where the turned box's corner lies,
    // worked out from the box's size and the rotation: the force calculation asks for contact
    // points thousands of times while neither changes, so they are kept with the figures they
    // came from and worked out again only when those differ.
    struct LinkspotFrame
    {
        bool bValid = false;
        std::uint64_t uWidth = 0;    // the bits of the width and height
        std::uint64_t uHeight = 0;
        int iRotation = 0;
        double dCentreX = 0;
        double dCentreY = 0;
        double dTurnedCentreX = 0;
        double dTurnedCentreY = 0;
    };
    const LinkspotFrame& GetLinkspotFrame(double w, double h) const;
    mutable LinkspotFrame m_oLinkspotFrame;
    // Handed out afresh at each change, never twice, so an item made in the place of another
    // (an undo reads the items anew) never carries the mark of the one before.
    std::uint64_t m_uChangeMark = itemchanges::NextChangeMark();
};

// The centre of the four corners' bounding rectangle, unbounded.
GPoint GetBoxCenter(const GPoint& p1, const GPoint& p2, const GPoint& p3, const GPoint& p4);
// pt turned clockwise on the screen about the centre, unrounded and unbounded; pt itself, with
// its own bounds, for 0.
GPoint RotateGPoint(const GPoint& pt, const GPoint& ptCentre, double dDegrees);
