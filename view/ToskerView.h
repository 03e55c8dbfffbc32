#pragma once
// The workspace view's plain part: its zoom and scroll, drag state and the flags the rest of the
// program reads while it draws. The workspace window (view/wx) owns one, tells it its client
// size and forwards paint, mouse and keys to it; with no window, operations that need one do
// nothing.
#include "platform/Types.h"
#include "rendering/Graphics.h"
#include "view/MouseActivity.h"
#include "view/Scaling.h"

class CMainFrame;
class CToskerDoc;

class CToskerView
{
public:
    CToskerView() = default;
    virtual ~CToskerView() = default;
    CToskerView(const CToskerView&) = delete;
    CToskerView& operator=(const CToskerView&) = delete;

    // The window's client rectangle, or the file target's size while rendering to a file.
    void GetClientRect(CRect* pRect) const;
    // The workspace point at the centre of the visible area, within 3000.
    void GetVisibleCenter(CPoint* pPoint) const;

    // The drawing layer items make their images in; it has no target until the window side
    // gives it one.
    CGraphics* GetGraphics() { return &m_oGraphics; }
    bool HasWindow() const { return m_bHasWindow; }

    // The window side sets these when it is created, resized and destroyed.
    void SetWindowState(bool bHasWindow, CSize sizeClient);

    CGraphics m_oGraphics;
    CScaling m_oScaling;
    CMainFrame* m_pFrame = nullptr;   // taken from the main frame on first use
    bool m_bInitialized = false;
    // Set while the view redraws only to read the colour of the pixel under the mouse.
    bool m_bDrawingWithoutRopes = false;
    CToskerDoc* m_pDoc = nullptr;
    int m_iCopyrightTextTool = -1;
    bool m_bRenderingWorkspaceToFile = false;
    int m_iRenderingToFileWidth = -1;
    int m_iRenderingToFileHeight = -1;
    CMouseActivity m_oMouseActivity;

private:
    bool m_bHasWindow = false;
    CSize m_sizeClient;
};
