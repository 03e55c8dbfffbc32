#pragma once
// The rope tail: the marker at each free end of a rope (and where a new tail was pulled out of a
// segment). Dragging it moves the rope's end; dropping it on gear joins the rope to the gear.
// It takes no weight or strength and is shown only while something is selected or it is locked.
#include "items/Tool.h"

class CArchive;
class CRope;

constexpr int ROPE_DOT_TYPE_ID = 151;

class CRopeDot : public CTool
{
public:
    explicit CRopeDot(CGraphics* pGraphics = nullptr);

    // The item's common record and nothing more; tails of files before 10.1 sat 3.3 units
    // higher and further left.
    bool Serialize(CArchive& ar) override;
    // "Rope (green) tail"; on a hose, the hose's name alone; empty without a rope.
    wxString GetName(bool bAsWritten) const override;
    wxString GetTypicalConnectors() const override;
    wxString GetStatusBarTip() const override;
    bool IsRopeDot() const override { return true; }
    // Only while ShouldDraw says so.
    void Draw() override;
    bool IsDefaultSizeAndRotation() const override;
    bool SetSelected(bool bSelect) override { return CTool::SetSelected(bSelect); }
    bool CanRotate() const override;
    // Locks or unlocks the rope, which takes all its tails with it.
    bool SetLocked(bool bLock) override;
    bool CanHaveWeight() const override { return false; }

    // Whether the tail is the first or the last item of its rope.
    bool IsOnEndOfRope() const;
    // Whether drawing shows the tail now: only with a rope, with the same lock as the rope,
    // while something is selected or it is locked, and never into an image file.
    bool ShouldDraw() const;

    // The first rope the item lists, or null.
    static CRope* GetItemsRope(const CTool& tool);
    // The record shared by rope tails, hose connectors and slack points.
    static bool SerializeMarkerRecord(CTool& tool, CArchive& ar);
    // Markers of files before 10.1 were stored 3.3 units up and to the left of where they showed.
    static void MoveMarkerReadFromVersion(CTool& tool, double dVersion);
    // Rotation shared with slack points: on webbing while unlocked, else only with a selection
    // of two or more items.
    static bool CanMarkerRotate(const CTool& tool);
};
