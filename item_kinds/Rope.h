#pragma once
// A rope item: one workspace item that stands for a whole rope, chain, webbing strap or fire
// hose, holding the items it passes in order, joined by segments. Chains, hoses and webbing
// derive from it. Segment i joins the places i and i + 1; its tension, layer and display forces
// are kept with place i. Contact and bender points are view coordinates.
#include "foundation/Here.h"
#include "item_kinds/RopeConnection.h"
#include "items/Tool.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>

class CArchive;
class CItemDocument;

// The unit of a rope's diameter text.
enum DiameterUnits
{
    DIAMETER_UNITS_MM = 1,
    DIAMETER_UNITS_CM = 2,
    DIAMETER_UNITS_INCH = 3,
    DIAMETER_UNITS_PERCENT = 4,
};

constexpr int ROPE_TYPE_ID = 179;

class CRope : public CTool
{
public:
    explicit CRope(CGraphics* pGraphics = nullptr);
    ~CRope() override;

    // --- Overrides of the item ---------------------------------------------------------------

    // The item's common record, then the rope's places, kind, colour and diameter unit.
    bool Serialize(CArchive& ar) override;
    // The name with the colour in parentheses, "Rope (green)"; chains carry no colour.
    wxString GetName(bool bAsIs) const override;
    wxString GetTypicalConnectors() const override;
    wxString GetStatusBarTip() const override;
    bool IsRope() const override { return true; }
    bool IsRoundRope() const override;
    bool IsRopeFamily() const override { return true; }
    CRope* AsRopeItem() override { return this; }
    // A rope has no sizing or rotation handles.
    int GetHandleAtPoint(CPoint) const override { return HANDLE_NONE; }
    // Remembers the width for the next rope of the kind, then sizes as any item does.
    bool SetUserSizingPercentages(int iWidthPercent, int iHeightPercent) override;
    int GetMaximumUserSizingPercentageWidth() const override { return MAX_USER_SIZING_PERCENTAGE; }
    int GetMaximumUserSizingPercentageHeight() const override { return MAX_USER_SIZING_PERCENTAGE; }
    bool CanHaveWeight() const override { return false; }
    // Locks or unlocks the rope together with its rope tails; true when any lock changed.
    bool SetLocked(bool bLock) override;
    // The places naming lOldID name lNewID; the number changed.
    int ReplaceToolID(int lOldID, int lNewID) override;
    // Re-resolves every place's item from its ID in pDoc (null: the rope's own document) and
    // takes off the rope every place whose item is missing (or, with bSelectedOnly, not
    // selected); the number taken off.
    int DeleteInvalidToolIDs(CItemDocument* pDoc, bool bSelectedOnly, bool bReport) override;

    // --- Operations the rope kinds add, in their order -----------------------------------------

    // The rope's own force results and those of every place back to 0.
    virtual void ResetRopeForces();
    virtual void ClampNegativeTensions();
    // Stretches each bender's distance from its contact point by dRatio (the zoom changed).
    virtual void ScaleBenders(double dRatio);
    // The keys under "Settings" in which the kind remembers its last size, unit and colour.
    virtual wxString GetSizePercentSettingName() const;
    virtual wxString GetDiameterUnitsSettingName() const;
    // The kind's diameter in millimetres at 100 %.
    virtual double GetNominalDiameter() const;
    // Reads a typed diameter ("11 mm", "1.1cm", "0.4\"", "100%", or a bare number in the current
    // unit) and sizes the rope to it; false when refused or unchanged.
    virtual bool SetSizePercentFromDiameter(const wxString& sText);
    virtual wxString GetColorSettingName() const;

    // --- Names, colours and diameter ---------------------------------------------------------

    // "a rope (green)"; webbing goes without the article.
    wxString GetNameWithArticle() const;
    // The colour's text, "Unknown" (reported) for a value that is no colour.
    static wxString GetRopeColor(int eColor);
    // The colour of an exact, case-sensitive colour text; Green (reported) for any other text.
    static int GetRopeColor(const wxString& sColor);
    // The colour at a shade from its dark (0) to its light (1) value; each channel is also given
    // back when asked. Black, reported, for a value that is no colour.
    static COLORREF ExtractRopeColors(int eColor, double dShade, int* piRed, int* piGreen, int* piBlue);
    // Sets the colour, recolours the knots on the rope and remembers it for the next rope.
    void SetRopeColor(int eColor);
    // Every knot on the rope takes the rope's colour.
    void ChangeKnotColors();
    // The rope's size as a diameter in m_enumLastDiameterUnits.
    wxString GetDiameterStringFromSizePercent();

    // The part of the record after the item's common record.
    void SerializeRopeTail(CArchive& ar);

    // --- Taking items off the rope ------------------------------------------------------------

    // Takes every occurrence of the item off the rope (gear at an end leaves a new rope tail in
    // its place) and the rope off the item; nonzero when the ID stood on the rope.
    int DetachToolFromRope(int lToolID, bool bSelectedOnly, bool bReport);
    // Puts a new rope tail in the end place iToolOnRopeIndex held by the end-only gear at
    // document index iToolIndex (negative: the item is missing).
    void DetachEndOnlyGearFromRope(int iToolIndex, int iToolOnRopeIndex);
    // Removes an item standing twice in a row; the number of doubles whose item listed the rope.
    int RemoveDuplicates();
    // The item at a place, null with a report.
    CTool* GetToolOnSegmentEnd(int iPlace) const;

    // --- Putting items on the rope, cleaning it, and its geometry -----------------------------

    // Inserts the item at place iIndex (-1: after the last). With bReserveSlot the rope keeps
    // one more place free; bShowMessage tells the user when the rope is full. True when taken in.
    bool AddToolToRope(CTool* pTool, int iIndex, bool bReserveSlot, bool bShowMessage);
    // Detaches every item that is not a rope tail and packs the tails; the number detached.
    int DisconnectAllToolsFromRope();
    // Deletes the rope tails in the middle of the rope (with bIncludeEnds, all of them) from the
    // document; the number deleted.
    int DeleteDotsOnRope(bool bIncludeEnds);
    // Deletes every slack point on the rope from the document; the number deleted.
    int DeleteSlackPointsOnRope();
    // Floats the gear on the rope (only selected gear with bSelectedOnly) to its balance points;
    // the largest distance moved, whole units. *pbCanceled tells whether the user stopped it.
    int FloatTools(bool bSelectedOnly, bool* pbCanceled);
    // The nearest item before (bBefore) or after the first place of lToolID, or null.
    CTool* GetAdjacentTool(int lToolID, bool bBefore);

    // Asks every item on the rope where the rope meets it (view coordinates).
    virtual void CalculateConnectionPoints();
    // Degrees (0 up, clockwise) from the segment's start to its end, or back with bFromStart
    // false. Benders do not count.
    double GetSegmentAngle(int iSegment, bool bFromStart) const;
    // The four corners of the straight segment drawn at the rope's width.
    void GetSegmentOutline(CPoint (&aCorners)[4], int iSegment) const;
    // Whether an end segment carries no load; bRequireGrip asks for a gripping item behind it.
    bool IsRopeSegmentDeadTail(int iSegment, bool bRequireGrip);
    double GetSegmentTension(int iSegment) const;
    // Tensions below dTolerance (either sign) become 0.
    void ApplyLinkForceTolerance(double dTolerance) override;
    // The tension of the selected segment, 0 without one.
    double GetLabelForce() const override;
    // The drawing width for the rope's size, workspace units.
    double GetUsersizedRopeWidth() const;
    // Lines the other bender at the same item up with the dragged bender iBender, so the curve
    // passes smoothly through the item.
    void MatchBender(int iBender, bool bSameLength);
    // Bender 2i is the out-side bender of place i, 2i + 1 the in-side bender of place i + 1.
    GPoint* GetBenderPoint(int iBender);
    // The bender under a client point, -1 for none (locked ropes and kinds without benders).
    int HitTestBender(CPoint pt) const;
    bool IsSegmentBent(int iSegment) const;
    bool HasBentSegments() const;
    void StraightenSegment(int iSegment);
    // The segment's pull at one end split into up, down, left and right; the working appended
    // to pText when given.
    void ReportSegmentForces(int iSegment, bool bFromStart, double* pUp, double* pDown, double* pLeft, double* pRight,
                             wxString* pText);

    // --- Drawing and hit-testing the segments --------------------------------------------------

    // All segments but those behind all gear; while the rope is being dragged in, its picture.
    void Draw() override;
    // Whether a segment lies under the client point.
    bool HitTest(CPoint pt) const override;
    // The number (from 1) of the first segment under the client point, 0 for none; the contact
    // points are recomputed first.
    int HitTestSegments(CPoint pt);
    // Segments iLastSeg down to iFirstSeg (numbered from 1) layer by layer, or their labels, or
    // only whether pPointTest lies on one of them (*pbHit). iOnlyDrawThisLayer is 0 or 4,
    // iDontDrawThisLayer 0 or -3; a clipping box goes with neither labels nor a point test.
    void DrawSegments(int iFirstSeg, int iLastSeg, bool bDrawLabels, const CBox* pClippingBox,
                      int iOnlyDrawThisLayer, int iDontDrawThisLayer, const CPoint* pPointTest = nullptr,
                      bool* pbHit = nullptr);
    // DrawSegments' steps: its arguments checked (false when there is nothing to draw), the two
    // items of segment s checked, one segment drawn inside its clip or tested against the point
    // (true on a hit), and the labels of one segment.
    bool AreSegmentsToDrawSound(int iFirstSeg, int iLastSeg, bool bDrawLabels, const CBox* pClippingBox,
                                int iOnlyDrawThisLayer, int iDontDrawThisLayer, const CPoint* pPointTest);
    bool AreSegmentEndsSound(int s);
    bool DrawOrHitSegment(int s, CPoint from, CPoint fromBender, CPoint toBender, CPoint to, const CBox* pClippingBox,
                          const CPoint* pPointTest);
    void DrawSegmentLabels(int s, CPoint from, CPoint fromBender, CPoint toBender, CPoint to, bool bForces,
                           bool bLengths, double z);
    // One segment in the rope's style.
    void DrawSegment(CPoint ptFrom, CPoint ptFromBender, CPoint ptTo, CPoint ptToBender, CTool* pToolFrom,
                     CTool* pToolTo, bool bRoundCaps, const CPoint* pPointTest = nullptr, bool* pbHit = nullptr);
    // The shaded strokes of a round rope or hose segment, widest and darkest first.
    void DrawRopeSegment(CPoint ptFrom, CPoint ptFromBender, CPoint ptTo, CPoint ptToBender, bool bRoundCaps,
                         const CPoint* pPointTest = nullptr, bool* pbHit = nullptr);
    // The flat band of a webbing segment between the two items' exit edges.
    void DrawWebbingSegment(CPoint ptFrom, CPoint ptTo, CTool* pToolFrom, CTool* pToolTo,
                            const CPoint* pPointTest = nullptr, bool* pbHit = nullptr);
    // For each place of the item, last to first, the segment arriving at it (bInSide) or leaving
    // it, clipped to the box.
    void DrawSegmentsAtTool(int lToolID, bool bInSide, const CBox* pClippingBox);
    // Every segment that starts or ends exactly at the point, clipped to the box.
    void DrawSegmentsAtPoint(const GPoint& pt, const CBox* pClippingBox);
    // A shaded disc of the rope's width.
    void DrawRoundJoint(CPoint pt);
    // The handle of one bender: a dashed line from its contact point and a small square.
    void DrawBenderHandle(CPoint ptBender, CPoint ptContact);
    // How a round rope or hose segment (from 1) ends at one side: 1 its overlap with the
    // neighbouring segment is cut away, 2 a round joint, 3 a plain end, 0 a failed check.
    int GetSegmentConnectionStyle(int iSegment, bool bStart);
    // Adds to the clip being built the triangle of the segment that overlaps its neighbour.
    void ClipSegmentJoint(bool bStart, int iSegment);
    // The angle, 0..180 degrees, between the two segments meeting at place iConnection, or -1
    // when there is none to show; where its label and arc go. Each out pointer may be null.
    double GetRopeConnectionAngle(int iConnection, CPoint* pptLabel, double* pdLabelAngle, CPoint* pptArcStart,
                                  CPoint* pptArcEnd, CPoint* pptCenter, int* piRadius);
    // The arc and text of that angle, while rope angles are shown.
    void DrawRopeConnectionAngle(int iConnection);
    // The horizontal and vertical runs of a straight segment, with their lengths.
    void DrawDimensions(CPoint ptFrom, CPoint ptTo);
    // The arrows of the pulling items on the rope, each on the segment it pulls.
    void DrawPullerArrows();
    // Where a pulling item's arrow goes: its centre and its unturned box about the centre, given
    // the contact point on the pulled segment, the pulling angle, whether the item pulls the
    // segment (rather than releasing it), the zoom factor and the item's width percentage.
    static void GetPullerArrowPlacement(CPoint ptContact, double dAngle, bool bPulling, double dZoom,
                                        int iWidthPercent, CPoint* pptCenter, CRect* pBox);
    // The four points of segment s (from 1): from, from bender, to bender, to.
    void GetSegmentPoints(int iSeg, CPoint* pFrom, CPoint* pFromBender, CPoint* pToBender, CPoint* pTo) const;

    // --- Members, in their declared order ----------------------------------------------------

    int m_iSelectedSegment = -1;   // segment index, -1 none; not stored
    int m_enumLastDiameterUnits = DIAMETER_UNITS_PERCENT;
    int m_enumRopeColor = ROPECOLOR_GREEN;
    int m_iToolsOnRope = 0;
    CRopeConnection m_aRopeConnection[MAX_TOOLS_ON_ROPE];
    int m_iRopeStyle = ROPESTYLE_ROUND;

private:
    // A segment's direction seen from one end, kept for the exact coordinates it was taken from
    // (a calculation asks for it many times between moves), and the sine and cosine its force
    // split last used, kept for the exact angle and mode. A different bit computes afresh.
    struct SegmentDirection
    {
        std::uint64_t aPoints[4] = {};
        double dAngle = 0.0;
        bool bAngle = false;
        std::uint64_t uSplitAngle = 0;
        bool bSplitHorizontal = false;
        double dSplitSin = 0.0;
        double dSplitCos = 0.0;
        bool bSplit = false;
    };
    mutable SegmentDirection m_aDirections[MAX_TOOLS_ON_ROPE][2];
    // The sine and cosine that split that end's pull at dAngle into its vertical and horizontal
    // parts.
    void GetSplitSinCos(int iSegment, bool bFromStart, double dAngle, bool bHorizontal, double* pdSin,
                        double* pdCos) const;

    // Closes the gap of place iPlace; the freed last place is reset.
    void RemovePlace(int iPlace);
    // Deletes from the document every item on the rope that fnDelete picks (given the item and
    // whether it stands at an end), unlinking it from other gear first when bUnlink is set;
    // the number deleted.
    int DeletePlacesWhere(const char* sNullText, const std::function<bool(const CTool&, bool bEnd)>& fnDelete,
                          bool bUnlink, const CHere& here = CHere());
    // Removes from the item's rope slots this rope and ropes the document no longer holds; a
    // knot gets back its own colour.
    void ForgetRopeOnItem(CTool* pTool);
    // The pair of link sounds for an item coming off the rope.
    void PlayDetachSound(const CTool* pTool) const;
};
