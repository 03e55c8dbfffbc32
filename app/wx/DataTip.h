#pragma once
// The data tip: a small popup of text lines that opens when the mouse has rested at a point of
// its owner (the workspace's item details, the gear importer's list). Any key, the mouse leaving
// the surround, a click on the tip or another tip hides it; a click also reaches the owner.
#include "app/DataTipModel.h"

#include <wx/popupwin.h>
#include <wx/timer.h>

class TFXDataTip : public wxPopupWindow
{
public:
    explicit TFXDataTip(wxWindow* pParent);
    ~TFXDataTip() override;

    CDataTipModel& GetModel() { return m_oModel; }
    // pt in the owner's client coordinates; arms the show timer.
    void SetTipPoint(const wxPoint& pt);
    void HideTip();
    // The tip on screen, if any.
    static TFXDataTip* GetShownTip();

private:
    void OnShowTimer();
    void OnPaint(wxPaintEvent& evt);
    void OnMouse(wxMouseEvent& evt);

    wxWindow* m_pParent;
    CDataTipModel m_oModel;
    wxTimer m_oShowTimer;
    wxTimer m_oHideTimer;
};
