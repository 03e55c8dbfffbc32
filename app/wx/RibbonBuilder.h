#pragma once
// Builds the ribbon from the ribbon table onto a wxRibbonBar: a File page standing for the
// application button's menu, then the four categories. The ribbon has no key tips of its own;
// the table keeps them.
#include <wx/string.h>

#include <map>
#include <vector>

class wxChoice;
class wxMenu;
class wxRibbonBar;
class wxRibbonButtonBar;
class wxRibbonPage;
class wxTextCtrl;
class wxWindow;
struct RibbonElement;

struct CRibbonControls
{
    // Every command's button bar, for the enable and check state.
    std::map<int, wxRibbonButtonBar*> mButtons;
    std::vector<int> vToggles;
    std::vector<wxRibbonPage*> vPages;   // File, Home, Gear, Forces, View
    wxRibbonPage* pForcesCategory = nullptr;
    wxTextCtrl* pSafetyFactor = nullptr;
    wxChoice* pForceUnits = nullptr;
    std::map<int, wxWindow*> mControls;   // the edit and combo boxes by command
    std::vector<wxWindow*> vLabels;       // their labels, coloured with the look
};

// Adds the pages and realises the bar.
void BuildRibbon(wxRibbonBar* pBar, CRibbonControls& controls);
// The ids a ribbon menu's items carry and the commands they stand for. GTK menus take item ids up
// to SHRT_MAX only and the commands lie above it, so each item gets a small id of its own, and the
// picked id is turned back into its command before the command runs.
class CRibbonMenuIds
{
public:
    // The menu id for the command, made on first use.
    int Add(int iCommand);
    // The command of a menu id, or 0 when the id is none of these.
    int CommandOf(int iMenuId) const;
    // The menu id the command was given, or wxID_NONE.
    int MenuIdOf(int iCommand) const;
    const std::map<int, int>& GetCommands() const { return m_mCommands; }

private:
    std::map<int, int> m_mCommands;   // menu id -> command
};

// The menu an element opens (its sub-items), as check items with bCheckItems; caller owns it. Its
// items' ids are added to ids.
wxMenu* MakeRibbonMenu(const RibbonElement& e, CRibbonMenuIds& ids, bool bCheckItems = false);
// The element a button of the built ribbon stands for (the File page's as well).
const RibbonElement* FindBuiltElement(int iCommand);
// A ScreenTip as one text: the title, a blank line, the description.
wxString ScreenTipText(const RibbonElement& e);
