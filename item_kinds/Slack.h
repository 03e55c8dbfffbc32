#pragma once
// The slack point: inserted like gear and, dropped on a rope segment, put into that rope, where
// it counts as an anchor for the force calculation.
#include "items/Tool.h"

class CArchive;

constexpr int SLACK_TYPE_ID = 345;

class CSlack : public CTool
{
public:
    explicit CSlack(CGraphics* pGraphics = nullptr);

    bool Serialize(CArchive& ar) override;
    bool CanRotate() const override;
    bool CanHaveWeight() const override { return false; }
    // Only while ShouldDraw says so.
    void Draw() override;

    // Whether drawing shows the slack point now: always while something is selected, while it is
    // locked, while it lies loose on the screen, or while it shows a force.
    bool ShouldDraw() const;
};
