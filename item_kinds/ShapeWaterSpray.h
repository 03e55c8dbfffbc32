#pragma once
// A translucent fan of water from a nozzle at the middle of the item's left edge, where a fire
// hose links; when the spray is too short for its height it becomes a half disc.
#include "item_kinds/Shape.h"

constexpr int SHAPE_WATER_SPRAY_TYPE_ID = 157;
// RGB(135, 206, 250).
constexpr int WATER_SPRAY_COLOR = 0xFACE87;

class CShapeWaterSpray : public CShape
{
public:
    explicit CShapeWaterSpray(CGraphics* pGraphics = nullptr);

    // Places the nozzle's linkspot at the middle of the left edge of the shape box.
    int UpdateMidlineAndRopePoints() override;
    // Remembers the opacity for the next spray.
    bool SetOpacity(double dOpacity) override;
    void Draw() override;
    int GetMinimumHeightPixels() const override { return 30; }

    // Draws the spray into four client corners, top-left first.
    void DrawSpray(const CBox& box);
};
