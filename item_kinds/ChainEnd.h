#pragma once
// The chain end: small end-only gear for chains. It takes one chain at an end, turns with the
// chain's end segment, keeps the chain's size, and links to other gear by its one connection.
// Its record is the item's common record alone.
#include "items/Tool.h"

constexpr int CHAIN_END_TYPE_ID = 373;

class CChainEnd : public CTool
{
public:
    explicit CChainEnd(CGraphics* pGraphics = nullptr);

    // The point the chain meets, in pixels of the reduced picture at the item's size.
    int UpdateMidlineAndRopePoints() override;
    // Keeps the rotation permission and the size in step with the chain, then draws as any item.
    void Draw() override;
    // Sizes the chain end and the one chain it holds together.
    bool SetUserSizingPercentages(int iWidth, int iHeight) override;

    // What Draw does before drawing: rotation only off a chain, the chain's size on one (and the
    // workspace painted again when the size changed).
    void FollowChain();
};
