// CGraphics: geometric paths, their combination, and the clipping set that masks drawing.
#include "rendering/Graphics.h"

#include "foundation/FailureReport.h"

// The out path is replaced before the points are checked, so a caller passing no points still gets
// a path it can use, only an empty one. The figure is filled and closed.
void CGraphics::CreateGeometricPath(const CPoint* pPoints, int iCount, std::unique_ptr<CGeometricPath>* ppPath)
{
    if (PostMsg(ppPath != nullptr, "ppPath is null.", "ppPath is null.", 1, "", true))
        return;
    *ppPath = std::make_unique<CGeometricPath>();
    if (!pPoints || iCount <= 0)
        return;   // an empty path: it fills nothing
    CGeometricPath& path = **ppPath;
    // Starting at the last point lets the loop draw every edge, the closing one included: with 4
    // points it goes from 3 to 0, 1, 2 and back to 3.
    path.BeginFigure(pPoints[iCount - 1].x, pPoints[iCount - 1].y, true);
    for (int i = 0; i < iCount; ++i)
        path.AddLine(pPoints[i].x, pPoints[i].y);
    path.EndFigure(true);
}

// Neither input may be the path *ppPath already owns, because that one is released before the
// inputs are read. PostMsg returns true when its condition fails, hence the negated result at the
// end.
bool CGraphics::CombineGeometricPaths(const CGeometricPath* pGeometry1, const CGeometricPath* pGeometry2,
                                      std::unique_ptr<CGeometricPath>* ppPath, int enumMode)
{
    if (PostMsg(pGeometry1 != nullptr, "pGeometry1 is null.", "pGeometry1 is null.", 1, "", true))
        return false;
    if (PostMsg(pGeometry2 != nullptr, "pGeometry2 is null.", "pGeometry2 is null.", 1, "", true))
        return false;
    if (PostMsg(ppPath != nullptr, "ppPath is null.", "ppPath is null.", 1, "", true))
        return false;
    *ppPath = std::make_unique<CGeometricPath>();
    if (PostMsg(enumMode >= COMBINE_MODE_UNION && enumMode <= COMBINE_MODE_EXCLUDE, "Unhandled case (enumMode)",
                "An \"invalid case\" error occurred.", 0, "", true))
        return false;
    return !PostMsg(
        CGeometricPath::Combine(*pGeometry1, *pGeometry2, static_cast<enumCombineMode>(enumMode), ppPath->get()),
        "CombineWithGeometry() failed", "", 2, "", false);
}

// The order is BeginClipping, CombineClippingPath for each shape, ApplyClipping, the drawing, then
// EndClipping. Each step's result has its own slot, and the last filled slot is the current mask.
void CGraphics::BeginClipping()
{
    if (PostMsg(m_pClippingLayer == nullptr, "m_pClippingLayer is not null.", "m_pClippingLayer is not null.", 1, "",
                true))
        return;
    if (PostMsg(m_iClippingPathsAdded == 0, "m_iClippingPathsAdded is invalid", "", 2, "", false))
        return;
    // All four corners lie at 0,0, so a union with this start adds nothing to the other path.
    const CPoint origin[4] = {};
    CreateGeometricPath(origin, 4, &m_pClippingPaths[0]);   // a start without area
    m_iClippingPathsAdded = 1;
}

// Reads slot n - 1 and writes slot n. The highest n allowed is MAX_CLIPPING_PATHS - 2, which fills
// that slot and leaves the count at MAX_CLIPPING_PATHS - 1.
void CGraphics::CombineClippingPath(const CGeometricPath* pPath, int enumMode)
{
    if (PostMsg(pPath != nullptr, "pPath is null.", "pPath is null.", 1, "", true))
        return;
    const int n = m_iClippingPathsAdded;
    if (PostMsg(n >= 1 && n <= MAX_CLIPPING_PATHS - 2,
                "m_iClippingPathsAdded is out of range (1-MAX_CLIPPING_PATHS - 2).",
                "m_iClippingPathsAdded is out of range (1-MAX_CLIPPING_PATHS - 2).", 1, "", true))
        return;
    // The first path joined to the start, which has no area, is itself: the clip it gives covers
    // the same pixels as the union's outline would (cairo joins the same edges either way), and
    // each rope segment's clip begins so.
    if (n == 1 && enumMode == COMBINE_MODE_UNION && !m_pClippingPaths[0]->HasArea())
    {
        // The slot gets its own copy, so the caller's path stays the caller's.
        m_pClippingPaths[1] = std::make_unique<CGeometricPath>(*pPath);
        m_iClippingPathsAdded = 2;
        return;
    }
    // Exclusion cuts the new path out of what is there; the other modes are symmetric.
    if (enumMode == COMBINE_MODE_EXCLUDE)
        CombineGeometricPaths(m_pClippingPaths[n - 1].get(), pPath, &m_pClippingPaths[n], enumMode);
    else
        CombineGeometricPaths(pPath, m_pClippingPaths[n - 1].get(), &m_pClippingPaths[n], enumMode);
    m_iClippingPathsAdded = n + 1;
}

// Needs a drawing that has begun on a target with a context. Only the last slot is applied, since
// it already holds the result of every earlier step.
void CGraphics::ApplyClipping()
{
    if (PostMsg(m_iClippingPathsAdded > 0, "m_iClippingPathsAdded is invalid", "", 2, "", false))
        return;
    if (PostMsg(m_pClippingLayer == nullptr, "m_pClippingLayer is not null.", "m_pClippingLayer is not null.", 1, "",
                true))
        return;
    cairo_t* cr = DrawingContext();
    if (PostMsg(cr != nullptr, "CreateLayer() failed", "", 2, "", false))
        return;
    const CGeometricPath* mask = m_pClippingPaths[m_iClippingPathsAdded - 1].get();
    // The mask stays on the context (saved here, restored by EndClipping) for everything drawn
    // until then; a mask without area hides everything.
    cairo_save(cr);
    SetBaseTransform(cr);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (mask)
        mask->AppendTo(cr, true);
    // Cairo intersects this with any clip already set, so a mask can only narrow what the context
    // lets through.
    cairo_clip(cr);
    // Remembering the context tells EndClipping and EndDrawing that a save is still open on it.
    m_pClippingLayer = cr;
    // The cached extents were measured before this clip.
    m_bVisibleAreaKnown = false;
}

// Also valid without ApplyClipping: then there is no save to undo and only the slots are dropped.
void CGraphics::EndClipping()
{
    if (PostMsg(m_iClippingPathsAdded > 0, "m_iClippingPathsAdded is invalid", "", 2, "", false))
        return;
    if (m_pClippingLayer)
    {
        // After EndDrawing the save is already undone, so a restore is made only on the context
        // still being drawn on.
        if (m_pClippingLayer == m_pDrawingContext)
            cairo_restore(m_pClippingLayer);
        m_pClippingLayer = nullptr;
    }
    m_bVisibleAreaKnown = false;
    for (auto& slot : m_pClippingPaths)
        slot.reset();
    m_iClippingPathsAdded = 0;
    Flush("various");
}

// Gives left, top, right and bottom of the clip in drawing units, or null when there is no context
// or leaving out is switched off. The values are cached until the clip or the drawing changes.
const double* CGraphics::VisibleArea() const
{
    cairo_t* cr = DrawingContext();
    if (!cr || !m_bLeaveOutUnseen)
        return nullptr;
    if (!m_bVisibleAreaKnown)
    {
        // Cairo gives the extents in the current user space, so the base transform is set for the
        // question and the caller's own is put back.
        cairo_save(cr);
        SetBaseTransform(cr);
        double* a = m_adVisibleArea;
        cairo_clip_extents(cr, &a[0], &a[1], &a[2], &a[3]);
        cairo_restore(cr);
        m_bVisibleAreaKnown = true;
    }
    return m_adVisibleArea;
}

// An unknown area counts as visible, so nothing is left out by mistake. Touching edges count too:
// with a right edge at 100, a rectangle starting at 100 is visible and one starting at 101 is not.
bool CGraphics::IsAreaVisible(const CRect& r) const
{
    const double* a = VisibleArea();
    return !a || (r.right >= a[0] && r.left <= a[2] && r.bottom >= a[1] && r.top <= a[3]);
}

// Here an unknown area gives false, the opposite of IsAreaVisible, so a caller can't take it as
// proof that r covers everything shown.
bool CGraphics::IsVisibleAreaWithin(const CRect& r) const
{
    const double* a = VisibleArea();
    return a && a[0] >= r.left && a[1] >= r.top && a[2] <= r.right && a[3] <= r.bottom;
}
