#pragma once
// A chain: a rope kind whose segments are drawn as rows of links from two pictures, one link seen
// from the front and one from the side. Its record is exactly the rope's.
#include "item_kinds/Rope.h"

constexpr int CHAIN_TYPE_ID = 182;

class CChain : public CRope
{
public:
    explicit CChain(CGraphics* pGraphics = nullptr);

    // The link pictures, both 125 x 200: their width runs across the chain, their height along it.
    static constexpr int IDB_CHAIN_LINK_FRONT = 532;
    static constexpr int IDB_CHAIN_LINK_SIDE = 534;

    bool IsChain() const override { return true; }
    bool IsRoundRope() const override { return false; }
    wxString GetSizePercentSettingName() const override;
    // Also turns a chain end at either end of the chain to point along it, its gear connection
    // kept in place.
    void CalculateConnectionPoints() override;

    // Draws one straight chain segment between two contact points (client pixels), or, with a
    // hit point, only tells in *pHit whether the point lies on it.
    void DrawChainLine(CPoint ptFrom, CPoint ptTo, const CPoint* pHitPoint = nullptr, bool* pHit = nullptr);
    // Turns a link picture's pixel size into the drawn link size at the zoom and the chain's size;
    // never below 2.
    void GetDesiredChainSize(int* pWidth, int* pHeight) const;

    // Where the links of a segment go, without drawing them.
    struct CLinkLayout
    {
        int m_iPitch = 0;   // along the chain
        int m_iCount = 0;   // the last link's index: links 0..m_iCount are drawn
        double m_dStep = 0;
        CPoint m_ptStart;   // the first link box's corner before turning
        double m_dAngle = 0;
    };
    static CLinkLayout LayOutLinks(CPoint ptFrom, CPoint ptTo, int iLinkWidth, int iLinkLength);
    // Link j's box (corners before turning: Q to Q + (width, pitch)) and the centre it turns about.
    static CBox GetLinkBox(const CLinkLayout& layout, int iLinkWidth, int j, CPoint* pCenter);
};
