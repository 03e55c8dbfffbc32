#pragma once
// The Gear Finder: a small window without a caption, moved by its background, with a search box,
// the list of matching gear, a close button and "More Gear...". Each letter typed in the
// workspace brings it up with that letter as the whole search; a match is dragged onto the
// workspace or inserted with a double-click or Enter. It hides when it loses the focus. The
// search and the chosen row are CGearFinder's; this window only shows them.
#include "gear_library/GearFinder.h"

#include <wx/dialog.h>

#include <memory>

class CGearDragSource;
class wxButton;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

class CGearFinderDlg : public wxDialog
{
public:
    CGearFinderDlg(wxWindow* pParent, CMainFrame* pFrame);
    ~CGearFinderDlg() override;

    // Centres the finder over its parent, shows it and starts a search with the letter (0: none).
    void Open(wchar_t chFirst);
    // Starts a new search with the character: the search box holds only it, the caret after it.
    void SetInitialChar(wchar_t ch);
    // Inserts the selected match and hides; without one only hides.
    void InsertAndClose();
    void Close();

    CGearFinder& GetFinder() { return m_oFinder; }
    wxTextCtrl* GetSearchBox() const { return m_pSearch; }
    wxListCtrl* GetList() const { return m_pList; }
    wxButton* GetMoreGearButton() const { return m_pMoreGear; }

private:
    void OnSearchChanged(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnListChar(wxKeyEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnMoreGear(wxCommandEvent& event);
    void ShowRows();
    void SelectRow(int iRow, bool bFocus);
    int GetListSelection() const;

    CMainFrame* m_pFrame;
    CGearFinder m_oFinder;
    wxTextCtrl* m_pSearch = nullptr;
    wxListCtrl* m_pList = nullptr;
    wxButton* m_pMoreGear = nullptr;
    std::unique_ptr<wxImageList> m_pImages;
    std::unique_ptr<CGearDragSource> m_pDragSource;
    wxPoint m_ptMoveOffset;
    bool m_bMoving = false;
    wxString m_sSavedHelpPage;
};
