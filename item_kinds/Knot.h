#pragma once
// Knots: small pictured items that sit on ropes. The kinds built in are bends, which join the
// ends of two ropes (or two pieces of webbing or chain) into one line: end-only gear that holds
// at most two ropes, each meeting the bend at one of its two rope points.
#include "items/Tool.h"

class CArchive;
class CRopeConnection;

constexpr int KNOT_8_BEND_TYPE_ID = 248;
constexpr int KNOT_8_BEND_OLD_TYPE_ID = 250;   // read as the same kind
constexpr int KNOT_WATER_TYPE_ID = 253;
constexpr int KNOT_FISHERMANS_TYPE_ID = 267;
constexpr int ROPE_JOINER_TYPE_ID = 369;

// What every knot shares.
class CKnot : public CTool
{
public:
    explicit CKnot(CGraphics* pGraphics = nullptr);

    // The item's common record; files from 2.0 to before 12.07 carry one more int, skipped. A
    // knot read in a colour other than its picture's is recoloured.
    bool Serialize(CArchive& ar) override;
    wxString GetStatusBarTip() const override { return wxString(); }
};

// What every bend shares: end-only, two ropes, and its own contact points.
class CKnotBend : public CKnot
{
public:
    explicit CKnotBend(CGraphics* pGraphics = nullptr);

    wxString GetStatusBarTip() const override;
    bool IsBend() const override { return true; }
    // Fills the connection's in-side and out-side contact points for the rope in the bend's rope
    // slot iRopeNumber: one rope goes to the rope point nearer its neighbour, two ropes get one
    // rope point each, on their own side. The benders keep their offsets.
    void GetScaledRopeContactPoints(int iRopeNumber, int lFrom, int lTo, CRopeConnection* pConnection) override;

protected:
    // Sets the two rope points from fractions of the scaled picture.
    void SetRopePointsFromFractions(double dAx, double dAy, double dBx, double dBy);
};

class CKnot8Bend : public CKnotBend
{
public:
    explicit CKnot8Bend(CGraphics* pGraphics = nullptr);
    int UpdateMidlineAndRopePoints() override;
};

class CKnotFishermans : public CKnotBend
{
public:
    explicit CKnotFishermans(CGraphics* pGraphics = nullptr);
    int UpdateMidlineAndRopePoints() override;
};

class CKnotWater : public CKnotBend
{
public:
    explicit CKnotWater(CGraphics* pGraphics = nullptr);
    int UpdateMidlineAndRopePoints() override;
    // Files before 4.01 drew it from a dark blue picture whatever they stored.
    bool Serialize(CArchive& ar) override;
};

// A bend that is no knot: a marker where two ropes are joined, with no strength or weight.
class CRopeJoiner : public CKnotBend
{
public:
    explicit CRopeJoiner(CGraphics* pGraphics = nullptr);
    int UpdateMidlineAndRopePoints() override;
    // While it joins two ropes it shows only with something selected or when locked, and never
    // in an image file.
    void Draw() override;
    // Whether drawing shows the joiner now.
    bool ShouldDraw() const;
    bool CanRotate() const override;
    bool CanHaveWeight() const override { return false; }
};
