#pragma once
// A combo box whose drop-down list draws a line after chosen items (the Gear Manager's industry
// box).
#include <wx/odcombo.h>

#include <vector>

class CComboBoxSeparator : public wxOwnerDrawnComboBox
{
public:
    CComboBoxSeparator(wxWindow* pParent, wxWindowID id);

    // A line after the item added last; a negative index counts from the end.
    void AddSeparator();
    // Whether a line is drawn after item i of n: never after the last item.
    static bool HasSeparatorAfter(const std::vector<int>& vSeparators, int i, int n);
    const std::vector<int>& GetSeparators() const { return m_aSeparators; }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    std::vector<int> m_aSeparators;
    int m_iExtraHeight = 0;
};
