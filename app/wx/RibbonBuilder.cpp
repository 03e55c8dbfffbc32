#include "app/wx/RibbonBuilder.h"

#include "app/CommandIds.h"
#include "app/RibbonTable.h"
#include "app/wx/RibbonPictures.h"

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <cstring>

namespace {

constexpr int kLarge = 32;
constexpr int kSmall = 16;

bool IsButtonLike(RibbonKind k)
{
    return k == RibbonKind::Button || k == RibbonKind::LargeButton || k == RibbonKind::MenuButton ||
           k == RibbonKind::SplitButton || k == RibbonKind::Gallery || k == RibbonKind::CheckBox;
}

void AddButton(wxRibbonButtonBar* pBar, const RibbonElement& e, const wxString& sPanel, CRibbonControls& controls)
{
    const wxString sLabel = StripAccelerators(e.GetLabel());
    // A button without a label is pictured by its ScreenTip's title.
    const wxString sPictured = sLabel.empty() ? e.sTipTitle : sLabel;
    const wxBitmap large = GetRibbonPicture(e.iCommand, sPictured, kLarge);
    const wxBitmap small = GetRibbonPicture(e.iCommand, sPictured, kSmall);
    const wxString sTip = ScreenTipText(e);
    wxRibbonButtonKind eKind = wxRIBBON_BUTTON_NORMAL;
    switch (e.eKind)
    {
    case RibbonKind::MenuButton:
    case RibbonKind::Gallery: eKind = wxRIBBON_BUTTON_DROPDOWN; break;
    case RibbonKind::SplitButton: eKind = wxRIBBON_BUTTON_HYBRID; break;
    case RibbonKind::CheckBox: eKind = wxRIBBON_BUTTON_TOGGLE; break;
    default:
        if (e.bToggle)
            eKind = wxRIBBON_BUTTON_TOGGLE;
        break;
    }
    pBar->AddButton(e.iCommand, sLabel, large, small, wxNullBitmap, wxNullBitmap, eKind, sTip);
    if (e.eKind == RibbonKind::LargeButton || e.eKind == RibbonKind::Gallery || e.iLargeImage >= 0)
        pBar->SetButtonMinSizeClass(e.iCommand, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
    // A button without a label keeps the room of its panel's name, which would be cut off.
    if (sLabel.empty())
        pBar->SetButtonTextMinWidth(e.iCommand, sPanel);
    controls.mButtons[e.iCommand] = pBar;
    if (e.eKind == RibbonKind::CheckBox || e.bToggle)
        controls.vToggles.push_back(e.iCommand);
}

// The room of one small button with nothing in it, so that the buttons after it start a new
// column as the panel was drawn.
void AddEmptySlot(wxRibbonButtonBar* pBar)
{
    wxImage blank(kSmall, kSmall);
    blank.InitAlpha();
    memset(blank.GetAlpha(), 0, static_cast<size_t>(kSmall * kSmall));
    const int iId = wxWindow::NewControlId();
    pBar->AddButton(iId, wxString(), wxBitmap(blank), wxString());
    pBar->SetButtonMaxSizeClass(iId, wxRIBBON_BUTTONBAR_BUTTON_SMALL);
    pBar->EnableButton(iId, false);
}

// The description a menu item carries: its command's ScreenTip text where the ribbon has one.
wxString MenuItemDescription(int iCommand)
{
    const RibbonElement* e = FindRibbonElement(iCommand);
    wxString s = e ? e->sTipDescription : wxString();
    s.Replace("\r\r", " ");
    s.Replace("\r", " ");
    return s;
}

// An edit or combo box with its label, straight on the panel so that the panel's art shows
// behind the label.
wxSizer* AddControl(wxWindow* pParent, const RibbonElement& e, CRibbonControls& controls)
{
    auto* pSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* pLabel = new wxStaticText(pParent, wxID_ANY, StripAccelerators(e.GetLabel()));
    pSizer->Add(pLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    controls.vLabels.push_back(pLabel);
    wxWindow* pControl = nullptr;
    if (e.eKind == RibbonKind::EditBox)
    {
        auto* pEdit = new wxTextCtrl(pParent, wxID_ANY, wxString(), wxDefaultPosition,
                                     wxSize(pParent->FromDIP(e.iWidth + 15), -1), wxTE_PROCESS_ENTER);
        // The theme's frame and padding around the text come on top of the table's width. Before
        // the box is on the screen the toolkit counts only part of the theme's padding: a margin
        // stands in for the rest.
        if (!e.sWidestValue.empty())
        {
            const int iWhole = pEdit->GetSizeFromTextSize(pEdit->GetTextExtent(e.sWidestValue)).x + pParent->FromDIP(10);
            if (iWhole > pEdit->GetSize().x)
                pEdit->SetInitialSize(wxSize(iWhole, -1));
        }
        controls.pSafetyFactor = pEdit;
        pControl = pEdit;
    }
    else
    {
        wxArrayString choices;
        for (const wxString& s : e.vChoices)
            choices.Add(s);
        auto* pChoice = new wxChoice(pParent, wxID_ANY, wxDefaultPosition,
                                     wxSize(pParent->FromDIP(e.iWidth + 45), -1), choices);
        // The box is at least as wide as its longest item with the theme's arrow and padding.
        const wxSize whole = pChoice->GetBestSize();
        if (whole.x > pChoice->GetSize().x)
            pChoice->SetInitialSize(wxSize(whole.x, -1));
        controls.pForceUnits = pChoice;
        pControl = pChoice;
    }
    const wxString sTip = ScreenTipText(e);
    pControl->SetToolTip(sTip);
    pLabel->SetToolTip(sTip);
    pSizer->Add(pControl, 0, wxALIGN_CENTER_VERTICAL);
    controls.mControls[e.iCommand] = pControl;
    return pSizer;
}

void AddPanel(wxRibbonPage* pPage, const RibbonPanel& p, CRibbonControls& controls)
{
    const wxBitmap icon = p.vElements.empty() ? wxNullBitmap
                                              : GetRibbonPicture(p.vElements.front().iCommand, p.sName, kSmall);
    auto* pPanel = new wxRibbonPanel(pPage, wxID_ANY, p.sName, icon, wxDefaultPosition, wxDefaultSize,
                                     wxRIBBON_PANEL_DEFAULT_STYLE);
    bool bHasControls = false;
    for (const RibbonElement& e : p.vElements)
        bHasControls |= e.eKind == RibbonKind::EditBox || e.eKind == RibbonKind::ComboBox;

    wxBoxSizer* pRow = bHasControls ? new wxBoxSizer(wxHORIZONTAL) : nullptr;
    wxBoxSizer* pColumn = nullptr;
    wxRibbonButtonBar* pBar = nullptr;
    for (const RibbonElement& e : p.vElements)
    {
        if (e.eKind == RibbonKind::Empty && pBar)
        {
            AddEmptySlot(pBar);
            continue;
        }
        if (IsButtonLike(e.eKind))
        {
            if (!pBar)
            {
                pBar = new wxRibbonButtonBar(pPanel);
                if (pRow)
                    pRow->Add(pBar, 0, wxEXPAND);
            }
            AddButton(pBar, e, p.sName, controls);
        }
        else if (e.eKind == RibbonKind::EditBox || e.eKind == RibbonKind::ComboBox)
        {
            // The boxes stand in a column of their own beside the buttons.
            if (!pColumn)
            {
                pColumn = new wxBoxSizer(wxVERTICAL);
                pRow->Add(pColumn, 0, wxALIGN_TOP | wxALL, 3);
            }
            pColumn->Add(AddControl(pPanel, e, controls), 0, wxBOTTOM, 3);
            pBar = nullptr;
        }
    }
    if (pRow)
        pPanel->SetSizer(pRow);
}

// The File page: the application button's menu laid out as panels.
RibbonCategory FilePage()
{
    RibbonCategory c{"File", {}};
    RibbonPanel document{"Document", -1, {}};
    RibbonPanel program{"Program", -1, {}};
    bool bProgram = false;
    for (const RibbonElement& e : GetRibbonFileMenu())
    {
        if (e.eKind == RibbonKind::Separator)
            continue;
        if (e.eKind == RibbonKind::RecentFiles)
        {
            RibbonElement recent = e;
            recent.eKind = RibbonKind::MenuButton;
            recent.iCommand = wxID_FILE;
            recent.sTipTitle = e.sText;
            recent.sTipDescription = "Open one of the documents used last.";
            recent.iLargeImage = 0;
            program.vElements.push_back(recent);
            bProgram = true;
            continue;
        }
        RibbonElement big = e;
        big.eKind = e.eKind == RibbonKind::Button ? RibbonKind::LargeButton : e.eKind;
        (bProgram ? program : document).vElements.push_back(big);
    }
    c.vPanels = {document, program};
    return c;
}

}

wxString ScreenTipText(const RibbonElement& e)
{
    wxString sDescription = e.sTipDescription;
    sDescription.Replace("\r", "\n");
    return e.sTipTitle.empty() ? sDescription : e.sTipTitle + "\n\n" + sDescription;
}

const RibbonElement* FindBuiltElement(int iCommand)
{
    static const RibbonCategory file = FilePage();
    for (const RibbonPanel& p : file.vPanels)
        for (const RibbonElement& e : p.vElements)
            if (e.iCommand == iCommand)
                return &e;
    return FindRibbonElement(iCommand);
}

wxMenu* MakeRibbonMenu(const RibbonElement& e, CRibbonMenuIds& ids, bool bCheckItems)
{
    auto* pMenu = new wxMenu;
    if (!e.sMenuHeading.empty())
    {
        pMenu->Append(wxID_ANY, e.sMenuHeading)->Enable(false);
        pMenu->AppendSeparator();
    }
    for (const RibbonMenuItem& m : e.vMenu)
    {
        if (m.iCommand == 0)
        {
            pMenu->AppendSeparator();
            continue;
        }
        wxString sLabel = RibbonTextLabel(m.sText);
        const wxString sKey = RibbonTextKeyTip(m.sText);
        // The key tip becomes the menu's own access key where the label has none.
        if (!sKey.empty() && !sLabel.Contains("&"))
        {
            const int i = sLabel.Lower().Find(sKey.Lower());
            if (i != wxNOT_FOUND)
                sLabel.insert(static_cast<size_t>(i), "&");
        }
        // Every item carries its description as its help, which the status bar shows while the
        // item is highlighted (a GTK menu item has no room for a second line under its label).
        const wxString sDescription = MenuItemDescription(m.iCommand);
        // GTK makes the item's kind when it joins the menu: the picture and check box come first.
        auto* pItem = new wxMenuItem(pMenu, ids.Add(m.iCommand), sLabel, sDescription,
                                     bCheckItems ? wxITEM_CHECK : wxITEM_NORMAL);
        if (m.iImage >= 0 && !bCheckItems)
            pItem->SetBitmap(GetRibbonPicture(m.iCommand, RibbonTextLabel(m.sText), kSmall));
        pMenu->Append(pItem);
    }
    if (e.eKind == RibbonKind::Gallery)
        pMenu->Append(wxID_ANY, "No gear is loaded yet")->Enable(false);
    return pMenu;
}

void BuildRibbon(wxRibbonBar* pBar, CRibbonControls& controls)
{
    // ScreenTips stay up for 30 seconds where the toolkit times them (GTK keeps a tip up while
    // the pointer rests on its control).
    wxToolTip::SetAutoPop(30000);
    std::vector<RibbonCategory> pages = {FilePage()};
    for (const RibbonCategory& c : GetRibbonCategories())
        pages.push_back(c);
    for (const RibbonCategory& c : pages)
    {
        auto* pPage = new wxRibbonPage(pBar, wxID_ANY, StripAccelerators(c.sName));
        controls.vPages.push_back(pPage);
        if (c.sName == "F&orces")
            controls.pForcesCategory = pPage;
        for (const RibbonPanel& p : c.vPanels)
            AddPanel(pPage, p, controls);
    }
    pBar->Realize();
    if (controls.vPages.size() > 1)
        pBar->SetActivePage(controls.vPages[1]);
}
