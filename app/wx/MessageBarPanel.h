#pragma once
// The message bar above the workspace: a tip picture, one line of text and a Help button that
// shows only while the text has a help page.
#include <wx/panel.h>

class wxButton;
class wxStaticBitmap;
class wxStaticText;

class CMessageBarPanel : public wxPanel
{
public:
    explicit CMessageBarPanel(wxWindow* pParent);

    void SetText(const wxString& sText, bool bHelpButton);
    wxString GetText() const;
    bool IsHelpButtonShown() const;
    // The bar's own colours; the looks reset them.
    void SetColours(const wxColour& crText, const wxColour& crBackground);
    // The text, its button and the colours of a held text (black on yellow) or the bar's own.
    void ShowState(const wxString& sText, bool bHelpButton, bool bHoldColours);
    bool HasHoldColours() const { return m_bHoldColours; }

private:
    wxStaticBitmap* m_pIcon = nullptr;
    wxStaticText* m_pText = nullptr;
    wxButton* m_pHelp = nullptr;
    wxColour m_crText;
    wxColour m_crBackground;
    bool m_bHoldColours = false;
};
