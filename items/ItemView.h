#pragma once
// What items, the document and the force calculation see of the workspace view: its zoom and
// scroll, the drag under way, the flags it draws with, and the few things they ask it to do
// (draw a text, play a sound, float gear, relink the selection). Lower folders include this
// instead of the whole view, so they cannot reach its windows, commands or mouse handling.
#include "items/MouseActivity.h"
#include "items/Scaling.h"
#include "platform/Types.h"

#include <wx/string.h>

class CGraphics;
class CToskerDoc;

// Flags of CItemView::DrawTextV, combined with OR.
enum : int
{
    DTV_UPRIGHT = 0x01,      // an angle strictly between 90 and 270 is turned by 180
    DTV_TINY = 0x02,         // the zoomed size is raised to at least 8
    DTV_NO_SCALING = 0x04,   // the size does not follow the zoom
    DTV_TOP = 0x08,          // the location is on the text's top edge (the default)
    DTV_MIDDLE = 0x10,       // the location is at the text's vertical middle
};

class CItemView
{
public:
    CItemView() = default;
    virtual ~CItemView() = default;
    CItemView(const CItemView&) = delete;
    CItemView& operator=(const CItemView&) = delete;

    // The window's client rectangle, or the file target's size while rendering to a file.
    virtual void GetClientRect(CRect* pRect) const = 0;
    // The workspace point at the centre of the visible area, within 3000.
    virtual void GetVisibleCenter(CPoint* pPoint) const = 0;
    // The drawing layer items make their images in; it has no target until the window side
    // gives it one.
    virtual CGraphics* GetGraphics() = 0;
    virtual bool HasWindow() const = 0;

    // Plays the sound of a pair of enumSound values (0 for none) while "Enable Sounds" is on,
    // through the sound service: nothing plays while none is installed.
    virtual void PlayWave(int iSoundA, int iSoundB) = 0;
    // While "Enable Sounds" is on, the error sound.
    virtual void PlayErrorSound() = 0;

    // Draws one line of text in "Arial" at ptLocation (client pixels of pGraphics, null for the
    // view's own layer), or only measures it with bMeasureOnly. dFontSize is the size at 100 %
    // zoom; the DTV_ flags say how it scales and where the location lies on the text, iAlignment
    // (enumAlignment) which edge or middle. The out sizes may each be null.
    virtual void DrawTextV(CGraphics* pGraphics, wxString sText, CPoint ptLocation, double dFontSize,
                           int iFontWeight, double dAngle, COLORREF crColor, int iAlignment, int iFlags,
                           int* piWidth = nullptr, int* piHeight = nullptr, bool bMeasureOnly = false) = 0;
    // A rope length of iLength workspace units in feet and inches or metres, by the option
    // "Length Units" and the document's rope scaling, as precise as the zoom lets an inch show.
    virtual wxString GetLengthString(int iLength) const = 0;

    // Has the whole workspace painted again; asked during a paint, by an item that changed while
    // it was drawn, the new paint follows the one under way.
    virtual void Invalidate() = 0;

    // Floats the floatable gear on every rope (only selected gear with bSelectedOnly) until no
    // item moves more than 5 units in a pass, 20 seconds pass or the user cancels.
    virtual void FloatGearOnAllRopes(bool bSelectedOnly) = 0;

    // Removes every link of the selected items, on both sides; true when any went.
    virtual bool UnlinkSelectedTools() = 0;
    // Unlinks each selected item and links it wherever its linkspots now meet another item's,
    // with the sounds muted and one link sound when any item's links changed, then re-sorts the
    // drawing order while it is automatic; true when anything linked. A non-empty sOperation
    // ("Aligning", "Resizing") is shown with each item's name and, for several items, its count.
    // pbForceRelevant, when given, receives whether any relinked item takes part in the forces.
    // Arranging and the properties edits relink through this one walk, as a drop does.
    virtual bool RelinkSelectedTools(wxString sOperation, bool* pbForceRelevant) = 0;

    CScaling m_oScaling;
    CMouseActivity m_oMouseActivity;
    CToskerDoc* m_pDoc = nullptr;
    // Set while the view redraws only to read the colour of the pixel under the mouse.
    bool m_bDrawingWithoutRopes = false;
    bool m_bRenderingWorkspaceToFile = false;
    // An item index that swaps in the drawing order carry along with the item (-1 for none).
    int m_iCopyrightTextTool = -1;
};

// The main frame's active view; null when there is no frame or it has no view.
CItemView* GetActiveItemView();
// The frame's registration names the function that finds its active view (null for none).
using ActiveItemViewFinder = CItemView* (*)();
void SetActiveItemViewFinder(ActiveItemViewFinder pfnFinder);
