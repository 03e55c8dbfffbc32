#pragma once
// The two paints a test of the view's kept drawing of the workspace compares: the paint as the
// view gives it (beginning from what it kept) and the same paint drawing everything. A world
// takes them by deriving from KeptPaints<itself>; it has a view, Paint() and Pixels().
namespace kvtest {

template <class World>
struct KeptPaints
{
    auto PaintKept()
    {
        World& w = static_cast<World&>(*this);
        w.Paint();
        return w.Pixels();
    }
    auto PaintEverything()
    {
        World& w = static_cast<World&>(*this);
        w.view.m_bKeepPaintLayer = false;
        w.Paint();
        w.view.m_bKeepPaintLayer = true;
        return w.Pixels();
    }
};

}
