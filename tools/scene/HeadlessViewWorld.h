#pragma once
// A document and a view with no window and no main frame: what the tests of the folders up to the
// view build their systems in. What those folders reach of a frame is registered below it (its
// options, the active document and view, the active item view), so a headless frame stands in for
// it here and links nothing above the view. The frame requests are the world's own kind: the
// headless ones, or a test's recorder. tools/scene/HeadlessWorld.h makes the same world over the
// program's plain frame, for kvtool and the benchmarks.
#include "foundation/FrameOptions.h"
#include "items/FrameRequests.h"
#include "items/HeadlessFrameRequests.h"
#include "items/ItemView.h"
#include "document/ToskerDoc.h"
#include "view/ActiveView.h"
#include "view/ToskerView.h"

// The options a frame keeps, and the document and view it shows; nothing of its windows.
class CHeadlessFrame : public CFrameOptions, public CActiveViewSource
{
public:
    CToskerDoc* GetActiveDocument() const override { return m_pActiveDocument; }
    CToskerView* GetActiveView() const override { return m_pActiveView; }
    void SetActiveDocument(CToskerDoc* pDoc) { m_pActiveDocument = pDoc; }
    void SetActiveView(CToskerView* pView) { m_pActiveView = pView; }

    // Nonzero while the force calculation runs.
    int m_bCalculatingForces = 0;
    bool IsCalculatingForces() const { return m_bCalculatingForces != 0; }
    void SetCalculatingForces(bool bCalculating) { m_bCalculatingForces = bCalculating ? 1 : 0; }

private:
    CToskerDoc* m_pActiveDocument = nullptr;
    CToskerView* m_pActiveView = nullptr;
};

// Registers a headless frame (null for none) where the folders below the frame find one, for the
// object's life; the one registered before comes back after.
class CScopedHeadlessFrame
{
public:
    explicit CScopedHeadlessFrame(CHeadlessFrame* pFrame) : m_pPrevious(s_pRegistered) { Register(pFrame); }
    ~CScopedHeadlessFrame() { Register(m_pPrevious); }
    CScopedHeadlessFrame(const CScopedHeadlessFrame&) = delete;
    CScopedHeadlessFrame& operator=(const CScopedHeadlessFrame&) = delete;

private:
    static CItemView* FindActiveItemView() { return GetView(); }
    static void Register(CHeadlessFrame* pFrame)
    {
        s_pRegistered = pFrame;
        SetFrameOptions(pFrame);
        SetActiveViewSource(pFrame);
        SetActiveItemViewFinder(pFrame ? &FindActiveItemView : nullptr);
    }

    inline static CHeadlessFrame* s_pRegistered = nullptr;
    CHeadlessFrame* m_pPrevious;
};

// The view shows the document at 100 % from the workspace's corner; the frame and the frame
// requests over the world's document and view are installed for the world's life. Tests that
// watch the frame's requests or the view pass their own kinds; FrameScope registers the frame.
template <class Frame = CHeadlessFrame, class View = CToskerView, class Requests = CHeadlessFrameRequests,
          class FrameScope = CScopedHeadlessFrame>
struct CHeadlessViewWorld
{
    CHeadlessViewWorld() : scope(&frame), requestsScope(&requests)
    {
        frame.SetActiveDocument(&doc);
        frame.SetActiveView(&view);
        requests.SetActiveDocument(&doc);
        requests.SetActiveView(&view);
        view.m_pDoc = &doc;
        view.m_oScaling.m_dZoomScaling = 1.0;
        view.m_oScaling.m_iScrolledOffset_X = 0;
        view.m_oScaling.m_iScrolledOffset_Y = 0;
    }
    CHeadlessViewWorld(const CHeadlessViewWorld&) = delete;
    CHeadlessViewWorld& operator=(const CHeadlessViewWorld&) = delete;

    Frame frame;
    FrameScope scope;
    Requests requests;
    CScopedFrameRequests requestsScope;
    View view;
    CToskerDoc doc;   // destroyed first: it owns the items, which look at the view
};
