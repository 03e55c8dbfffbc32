#include "app/wx/ComboBoxSeparator.h"

#include <wx/dc.h>

#include <algorithm>

namespace {
// Room above and below a row's text, so that rows do not touch.
constexpr int kRowPadding = 4;
}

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
    // The room for a line is below a row of the list; the closed box centres its text in itself.
    const bool bListRow = !(flags & wxODCB_PAINTING_CONTROL);
    const int iTextRoom = rect.height - (bListRow ? m_iExtraHeight : 0);
    dc.DrawText(GetString(static_cast<unsigned>(item)), rect.x + 3, rect.y + (iTextRoom - dc.GetCharHeight()) / 2);
    if (bListRow && HasSeparatorAfter(m_aSeparators, item, static_cast<int>(GetCount())))
    {
        dc.SetPen(wxPen(wxColour(64, 64, 64), 1));
        const int y = rect.GetBottom() - 2;
        dc.DrawLine(rect.x + 2, y, rect.GetRight() - 2, y);
    }
}

wxCoord CComboBoxSeparator::OnMeasureItem(size_t item) const
{
    // The base class answers -1 for "the list's default height", to which nothing can be added:
    // the row is measured from its text instead.
    const wxCoord iTextHeight =
        std::max(GetCharHeight(), item < GetCount() ? GetTextExtent(GetString(static_cast<unsigned>(item))).y : 0);
    return std::max(wxOwnerDrawnComboBox::OnMeasureItem(item), iTextHeight + FromDIP(kRowPadding)) + m_iExtraHeight;
}
