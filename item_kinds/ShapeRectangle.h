#pragma once
// A box annotation ("Shape (box)"), outlined inside its box and filled with its background, white
// included.
#include "item_kinds/Shape.h"

constexpr int SHAPE_RECTANGLE_TYPE_ID = 153;

class CShapeRectangle : public CShape
{
public:
    explicit CShapeRectangle(CGraphics* pGraphics = nullptr);

    void Draw() override;
};
