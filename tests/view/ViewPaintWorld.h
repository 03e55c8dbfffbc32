#pragma once
// A view that records each step of its paint passes (and still draws it) over a document built
// from a scene text with the starter gear, painting into an image surface as a window's paint
// hands over its context.
#include "items/ItemTestWorld.h"
#include "rendering/GraphicsTestCanvas.h"

#include "item_kinds/Rope.h"
#include "scene/SceneBuilder.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <string>
#include <utility>
#include <vector>

namespace kvtest {

// One step as the recording view saw it: the pass and the items' list places.
struct PaintStep
{
    enum Kind
    {
        ROPE_SEGMENTS,   // iLayer/iExcluded: the layers asked for; bLabels
        TOOL,
        LINKING_CHUNK,   // iIndex draws over iOther at linkspot iLinkspot
        SELECTION,
        BENDER,
    };
    Kind kind;
    int iIndex = -1;
    int iOther = -1;
    int iLinkspot = -1;
    int iLayer = 0;
    int iExcluded = 0;
    bool bLabels = false;
};

class RecordingPaintView : public CToskerView
{
public:
    std::vector<PaintStep> steps;
    // After this many items have drawn, the drawing layer reports a failure (0: never).
    int iFailAfterTools = 0;

protected:
    int IndexOf(const CTool* p) const
    {
        for (int i = 0; m_pDoc && i < m_pDoc->GetToolCount(); ++i)
            if (m_pDoc->GetTool(i) == p)
                return i;
        return -1;
    }
    void PaintRopeSegments(CRope* pRope, bool bLabels, int iOnlyLayer, int iExcludedLayer) override
    {
        PaintStep s{PaintStep::ROPE_SEGMENTS};
        s.iIndex = IndexOf(pRope);
        s.bLabels = bLabels;
        s.iLayer = iOnlyLayer;
        s.iExcluded = iExcludedLayer;
        steps.push_back(s);
        CToskerView::PaintRopeSegments(pRope, bLabels, iOnlyLayer, iExcludedLayer);
    }
    void PaintTool(CTool* pTool) override
    {
        PaintStep s{PaintStep::TOOL};
        s.iIndex = IndexOf(pTool);
        steps.push_back(s);
        CToskerView::PaintTool(pTool);
        if (iFailAfterTools > 0 && --iFailAfterTools == 0)
            m_oGraphics.m_iErrorStatus = GRAPHICS_ERROR_OUT_OF_MEMORY;
    }
    void PaintLinkingChunk(CTool* pTool, int iLinkspot, CTool* pOther) override
    {
        PaintStep s{PaintStep::LINKING_CHUNK};
        s.iIndex = IndexOf(pTool);
        s.iOther = IndexOf(pOther);
        s.iLinkspot = iLinkspot;
        steps.push_back(s);
        CToskerView::PaintLinkingChunk(pTool, iLinkspot, pOther);
    }
    void PaintSelection(CTool* pTool) override
    {
        PaintStep s{PaintStep::SELECTION};
        s.iIndex = IndexOf(pTool);
        steps.push_back(s);
        CToskerView::PaintSelection(pTool);
    }
    void PaintBenderHandle(CRope* pRope, CPoint ptBender, CPoint ptContact) override
    {
        PaintStep s{PaintStep::BENDER};
        s.iIndex = IndexOf(pRope);
        steps.push_back(s);
        CToskerView::PaintBenderHandle(pRope, ptBender, ptContact);
    }
};

// What the window does for the view, recorded.
class RecordingWindowSite : public CToskerView::CWindowSite
{
public:
    struct Bar
    {
        int iPosition = -1;
        int iPage = -1;
        int iRange = -1;
    };
    void InvalidateClient() override { ++nInvalidated; }
    void InvalidateArea(const CRect& r) override { areas.push_back(r); }
    void UpdateNow() override { ++nUpdatedNow; }
    void SetScrollBar(bool bVertical, int iPosition, int iPage, int iRange) override
    {
        (bVertical ? vertical : horizontal) = Bar{iPosition, iPage, iRange};
    }
    void PostCommand(int iCommand, bool bToFrame) override { posted.emplace_back(iCommand, bToFrame); }
    int nInvalidated = 0;
    int nUpdatedNow = 0;
    std::vector<CRect> areas;
    Bar horizontal;
    Bar vertical;
    std::vector<std::pair<int, bool>> posted;
};

// The frame, document and recording view of one test with an 800 x 600 client area, after the
// view's first initial update; the document is empty until a scene is built into it.
struct ViewPaintWorld : BasicItemWorld<CWorldFrame, RecordingPaintView>
{
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    ViewPaintWorld() : canvas(kWidth, kHeight)
    {
        frame.m_bSendErrorUsageInfo = 0;
        frame.m_bEnableSounds = 0;
        view.SetWindowSite(&site);
        view.m_oGraphics.Initialize(CRect(0, 0, kWidth, kHeight), false);
        view.m_oGraphics.SetWindowContext(canvas.Context());
    }
    ~ViewPaintWorld()
    {
        view.m_oGraphics.SetWindowContext(nullptr);
        view.SetWindowSite(nullptr);
        doc.DeleteAllTools();
    }

    // Builds the scene and shows it from the workspace's top-left corner at 100 %.
    CSceneBuilder& Build(const wxString& sScene)
    {
        EXPECT_TRUE(builder.BuildText(sScene)) << builder.GetError();
        doc.m_iZoomPercent = 100;
        doc.m_iScrollPositionX = 0;
        doc.m_iScrollPositionY = 0;
        view.OnInitialUpdate();
        return builder;
    }
    int IndexOf(const wxString& sName) const
    {
        const CTool* p = builder.Find(sName);
        for (int i = 0; i < doc.GetToolCount(); ++i)
            if (doc.GetTool(i) == p)
                return i;
        return -1;
    }
    // One paint, its steps recorded afresh.
    const std::vector<PaintStep>& Paint()
    {
        view.steps.clear();
        view.OnDraw();
        return view.steps;
    }

    CTestCanvas canvas;
    RecordingWindowSite site;
    CSceneBuilder builder{doc, {GetStarterGearFolder()}};
};

// A scene of tools/scenes by its file name.
inline wxString SceneText(const char* sName)
{
    wxFFile file(wxString(KV_SCENES_DIR) + "/" + sName, "rb");
    wxString sText;
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&sText)) << sName;
    return sText;
}

}
