#pragma once
// The properties pane's window: a toolbar of six commands over a property grid that holds every
// cell of the catalogue from the start. What it shows comes from its CPropertiesPaneModel;
// committed values and toolbar commands go back to it.
#include "editing_ui/PropertiesPaneModel.h"

#include <wx/panel.h>

#include <functional>
#include <map>
#include <vector>

class CMainFrame;
class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxPropertyGridManager;
class wxToolBar;
class wxKeyEvent;

class CPropertiesPaneWindow : public wxPanel, public CPropertiesPaneModel
{
public:
    CPropertiesPaneWindow(wxWindow* pParent, CMainFrame* pFrame);
    ~CPropertiesPaneWindow() override;

    wxPropertyGridManager* GetGridManager() const { return m_pManager; }
    wxPropertyGrid* GetGrid() const;
    wxToolBar* GetToolBar() const { return m_pToolBar; }
    // The grid row of a cell.
    wxPGProperty* GetProperty(PropId id) const { return m_properties[id]; }
    // The caption the pane shows ("Pulley Properties", "Shared Properties").
    const wxString& GetCaption() const { return m_sCaption; }

protected:
    void ShowView(const CPropertiesView& view) override;
    // The item's properties dialog, parented on the frame.
    void ShowPropertiesDialog() override;
    void ShowHelpPage(const wxString& sPage) override;

private:
    void BuildGrid();
    void OnGridChanged(wxPropertyGridEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void SetOrder(bool bAlphabetical);
    // Places the splitter where the longest shown name ends.
    void FitNameColumn();
    // The box below the grid with the current row's description.
    void ShowDescription(bool bShow);
    CPropertyEdit ReadEdit(PropId id) const;

    wxToolBar* m_pToolBar = nullptr;
    wxPropertyGridManager* m_pManager = nullptr;
    std::vector<wxPGProperty*> m_properties;
    std::map<const wxPGProperty*, PropId> m_ids;
    wxString m_sCaption;
    bool m_bSplitterDragged = false;
};
