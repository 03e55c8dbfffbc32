#pragma once
// A small tool window for long work: a line of text, a bar, an optional Cancel button, and the
// title with the current step in its caption ("Reading File (12 of 300)"). While it is modal the
// windows under it are disabled. The plain class holds every rule; the window layer installs a
// maker of the real window, and without one (tools, tests) every call only keeps its values.
#include <wx/string.h>

#include <memory>

class CProgressWnd
{
public:
    // What the window layer provides.
    class CSite
    {
    public:
        virtual ~CSite() = default;
        virtual void SetCaption(const wxString& sCaption) = 0;
        virtual void SetText(const wxString& sText) = 0;
        virtual void SetBar(int iPos, int iMax) = 0;
        virtual void Show(bool bShow) = 0;
        virtual bool IsShown() const = 0;
        // Disables the other windows and enables this one; undone when the site goes.
        virtual void MakeModal() = 0;
        // Lets waiting events through; true when the Cancel button or Escape was pressed.
        virtual bool Pump() = 0;
    };
    using SiteMaker = std::unique_ptr<CSite> (*)(const wxString& sTitle, bool bCancelButton);
    static void SetSiteMaker(SiteMaker pfnMaker);

    // Hidden, with a smooth bar and no Cancel button.
    explicit CProgressWnd(const wxString& sTitle);
    ~CProgressWnd();
    CProgressWnd(const CProgressWnd&) = delete;
    CProgressWnd& operator=(const CProgressWnd&) = delete;

    // Makes the window (with a Cancel button) if there is none, and disables the windows under it.
    bool StartModal();
    // The range is always 0 to iUpper.
    void SetRange(int iLower, int iUpper);
    // Shows a hidden window; the caption changes only when the position does.
    void SetPos(int iPos);
    void SetText(const wxString& sText);
    void Show();
    void Hide();
    // Lets waiting events through, watching Cancel and Escape; a confirmed Cancel sticks.
    void PumpMessages();
    bool Cancelled() const { return m_bCancelled; }

    bool HasWindow() const { return m_pSite != nullptr; }
    bool HasCancelButton() const { return m_bCancelButton; }
    const wxString& GetCaption() const { return m_sCaption; }
    int GetPos() const { return m_iLastPos; }
    int GetUpper() const { return m_iUpper; }
    bool IsModal() const { return m_bModal; }

private:
    void Create(bool bCancelButton);

    std::unique_ptr<CSite> m_pSite;
    wxString m_sTitle = "Progress";
    wxString m_sCaption;
    bool m_bCancelled = false;
    bool m_bModal = false;
    bool m_bCancelButton = false;
    int m_iLastPos = -1;
    int m_iUpper = 100;
};
