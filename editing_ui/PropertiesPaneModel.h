#pragma once
// The properties pane without its window: the view of the selection it shows, the edits it
// applies, its toolbar's commands and enable rules, and which keys it hands to the workspace.
// The pane's window owns one, copies its view into the grid after every update and turns grid
// and toolbar events into calls on it. The frame reaches it as its properties pane.
#include "app/MainFrame.h"
#include "editing_ui/PropertiesView.h"
#include "editing_ui/PropertyEdits.h"

#include <functional>

class CToskerDoc;

// The pane's toolbar commands.
enum PropertiesPaneCommand : int
{
    ID_PROPS_CATEGORIZED = 34151,
    ID_PROPS_ALPHABETICAL = 34148,
    ID_PROPS_DEFAULT_SIZE = 34149,
    ID_PROPS_DIALOG = 34150,
    ID_PROPS_LOCK = 34025,
    ID_PROPS_HELP = 34147,
};
// The view's Help command.
constexpr int ID_VIEW_HELP = 57670;

// What the pane does with a key pressed while it has the focus.
enum class PaneKeyAction
{
    Keep,        // the pane handles it
    FocusView,   // Escape: the focus goes back to the workspace
    PassToView,  // F2..F12, and any key with Alt down: the workspace's own key
};
// wxWidgets key codes are not known here: bEscape, iFunctionKey (1..24, 0 for none) and bAlt
// describe the key.
PaneKeyAction ClassifyPaneKey(bool bEscape, int iFunctionKey, bool bAlt);

class CPropertiesPaneModel : public CMainFrame::CPropertiesPaneLink
{
public:
    // Registers itself as pFrame's properties pane (pFrame may be null).
    explicit CPropertiesPaneModel(CMainFrame* pFrame);
    ~CPropertiesPaneModel() override;
    CPropertiesPaneModel(const CPropertiesPaneModel&) = delete;
    CPropertiesPaneModel& operator=(const CPropertiesPaneModel&) = delete;

    // Computes the view for pDoc's selection and hands it to ShowView; nothing while the frame
    // has no view or a force calculation runs.
    void UpdateProperties(CToskerDoc* pDoc) override;
    // Applies a committed value to every selected item with one undo snapshot.
    void OnPropertyChanged(const CPropertyEdit& edit);

    // Toolbar.
    bool IsCommandEnabled(int iCommand) const;
    void OnCommand(int iCommand);
    void OnToolbarDefault();
    void OnToolbarLock();
    void OnToolbarHelp();
    bool m_bAlphabetical = false;   // the grid's order, kept by the window

    const CPropertiesView& GetView() const { return m_view; }
    CToskerDoc* GetDocument() const { return m_pDoc; }
    CMainFrame* GetFrame() const { return m_pFrame; }

    // Hooks the window (or a test) fills. The ones left empty do nothing.
    // Names every std::function hook of the class, whether it is set, and whether it is a
    // stand-in for tests (unset, the real thing runs): a check of the program's wiring reads the
    // hooks from here, so it cannot drift from the declarations.
    void ForEachHook(const std::function<void(const char* sName, bool bSet, bool bStandIn)>& fn) const;
    std::function<void(bool bAlphabetical)> m_fnSetOrder;
    // Runs the force calculation on the document; the plain one runs the solver as the
    // frame's command does and refreshes the pane.
    std::function<void(CToskerDoc& doc)> m_fnCalculateForces;

protected:
    // What the pane asks of its window: the window copies the view into its grid, opens the
    // properties dialog of the one selected item, and opens a help page through the frame's help.
    virtual void ShowView(const CPropertiesView& view) = 0;
    virtual void ShowPropertiesDialog() = 0;
    virtual void ShowHelpPage(const wxString& sPage) = 0;

private:
    CToskerDoc* CurrentDoc() const;
    int CountSelectedFlags() const;
    void Relink(const wxString& sOperation, bool* pbForceLinkChanged);

    CMainFrame* m_pFrame;
    CToskerDoc* m_pDoc = nullptr;
    CPropertiesView m_view;
};

// The plain force calculation of the pane: the solver on the document with the frame's
// calculating flag set meanwhile, then a refresh of the pane.
void RunPaneForceCalculation(CToskerDoc& doc, CMainFrame* pFrame);
