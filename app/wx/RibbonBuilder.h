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
// The menu an element opens (its sub-items), or the recent files for the list; caller owns it.
// Its items carry the menu ids of RibbonMenuItemId, not the commands' own.
wxMenu* MakeRibbonMenu(const RibbonElement& e);
// wx takes menu ids only below 0x7fff (a failed check otherwise, shown in a box), and the
// commands' ids lie above: a menu item stands for such a command by an id of its own, the same
// one each time. The command of a menu id is that id itself for any other.
int RibbonMenuItemId(int iCommand);
int RibbonCommandOfMenuItem(int iMenuId);
// The element a button of the built ribbon stands for (the File page's as well).
const RibbonElement* FindBuiltElement(int iCommand);
// A ScreenTip as one text: the title, a blank line, the description.
wxString ScreenTipText(const RibbonElement& e);
