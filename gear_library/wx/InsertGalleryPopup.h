#pragma once
// The drop-down palette of an Insert gallery: the gallery's groups under their titles, eight
// 32 x 32 pictures to a row, each with the item's name as its tooltip. A click inserts that item
// at the middle of the visible workspace (InsertFromGallery, gear_library/FrameInsertGalleries.h).
#include <wx/popupwin.h>
#include <wx/scrolwin.h>

#include <vector>

class CMainFrame;
class CZVRibbonGallery;

class CInsertGalleryPopup : public wxPopupTransientWindow
{
public:
    CInsertGalleryPopup(wxWindow* pParent, CMainFrame* pFrame, const CZVRibbonGallery& gallery);

    // The screen rectangle of an item's picture, for tests; empty for no such item.
    wxRect GetItemScreenRect(int iItem) const;
    // The item under a point of the palette, or -1.
    int HitTest(wxPoint ptPalette) const;
    // Set while a palette is open, null otherwise.
    static CInsertGalleryPopup* GetOpenPopup() { return s_pOpen; }

protected:
    void OnDismiss() override;

private:
    struct Cell
    {
        wxRect rc;
        int iItem;
    };
    struct Title
    {
        wxRect rc;
        wxString sText;
    };
    void Finish();
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnClick(wxMouseEvent& event);

    CMainFrame* m_pFrame;
    int m_nID;
    std::vector<wxBitmap> m_vPictures;
    std::vector<wxString> m_vTips;
    std::vector<Cell> m_vCells;
    std::vector<Title> m_vTitles;
    wxScrolledCanvas* m_pCanvas = nullptr;
    int m_iHot = -1;
    static CInsertGalleryPopup* s_pOpen;
};
