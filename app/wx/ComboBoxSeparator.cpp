#include "app/wx/ComboBoxSeparator.h"

#include <wx/dc.h>

CComboBoxSeparator::CComboBoxSeparator(wxWindow* pParent, wxWindowID id)
    : wxOwnerDrawnComboBox(pParent, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY)
{
}

void CComboBoxSeparator::AddSeparator()
{
    if (m_aSeparators.empty())
        m_iExtraHeight = 3;
    m_aSeparators.push_back(static_cast<int>(GetCount()) - 1);
}

bool CComboBoxSeparator::HasSeparatorAfter(const std::vector<int>& vSeparators, int i, int n)
{
    for (int s : vSeparators)
    {
        const int k = s < 0 ? s + n - 1 : s;
        if (k == i && k < n - 1)
            return true;
    }
    return false;
}

void CComboBoxSeparator::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    if (item == wxNOT_FOUND)
        return;
    dc.DrawText(GetString(static_cast<unsigned>(item)), rect.x + 3, rect.y + (rect.height - m_iExtraHeight - dc.GetCharHeight()) / 2);
    if (!(flags & wxODCB_PAINTING_CONTROL) && HasSeparatorAfter(m_aSeparators, item, static_cast<int>(GetCount())))
    {
        dc.SetPen(wxPen(wxColour(64, 64, 64), 1));
        const int y = rect.GetBottom() - 2;
        dc.DrawLine(rect.x + 2, y, rect.GetRight() - 2, y);
    }
}

wxCoord CComboBoxSeparator::OnMeasureItem(size_t item) const
{
    return wxOwnerDrawnComboBox::OnMeasureItem(item) + m_iExtraHeight;
}
