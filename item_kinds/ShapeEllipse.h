#pragma once
// An ellipse annotation, outlined inside its box and filled with its background.
#include "item_kinds/Shape.h"

constexpr int SHAPE_ELLIPSE_TYPE_ID = 211;

class CShapeEllipse : public CShape
{
public:
    explicit CShapeEllipse(CGraphics* pGraphics = nullptr);

    void Draw() override;
};
