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

// Flags of CToskerView::DrawTextV, combined with OR.
enum : int
{
    DTV_UPRIGHT = 0x01,      // an angle strictly between 90 and 270 is turned by 180
    DTV_TINY = 0x02,         // the zoomed size is raised to at least 8
    DTV_NO_SCALING = 0x04,   // the size does not follow the zoom
    DTV_TOP = 0x08,          // the location is on the text's top edge (the default)
    DTV_MIDDLE = 0x10,       // the location is at the text's vertical middle
};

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

    // Plays the sound of a pair of enumSound values while "Enable Sounds" is on; nothing while
    // there is no window.
    virtual void PlayWave(int iSoundA, int iSoundB);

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

    // --- Text and length drawing -------------------------------------------------------------

    // Draws one line of text in "Arial" at ptLocation (client pixels of pGraphics, null for the
    // view's own layer), or only measures it with bMeasureOnly. dFontSize is the size at 100 %
    // zoom; the DTV_ flags say how it scales and where the location lies on the text, iAlignment
    // (enumAlignment) which edge or middle. The out sizes may each be null.
    void DrawTextV(CGraphics* pGraphics, wxString sText, CPoint ptLocation, double dFontSize, int iFontWeight,
                   double dAngle, COLORREF crColor, int iAlignment, int iFlags, int* piWidth = nullptr,
                   int* piHeight = nullptr, bool bMeasureOnly = false);
    // A rope length of iLength workspace units in feet and inches or metres, by the option
    // "Length Units" and the document's rope scaling, as precise as the zoom lets an inch show.
    wxString GetLengthString(int iLength) const;
    // The horizontal dots per inch of the frame window's screen; the window side sets it. Texts
    // are laid out at 96.
    int m_iFrameDpiX = 96;

private:
    bool m_bHasWindow = false;
    CSize m_sizeClient;
};
