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

namespace {

constexpr int kLarge = 32;
constexpr int kSmall = 16;
// Below the recent files' ids (wxID_FILE1 on), which the File page's list carries as they are.
constexpr int kFirstMenuId = 1000;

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
    default: break;
    }
    pBar->AddButton(e.iCommand, sLabel, large, small, wxNullBitmap, wxNullBitmap, eKind, sTip);
    if (e.eKind == RibbonKind::LargeButton || e.eKind == RibbonKind::Gallery || e.iLargeImage >= 0)
        pBar->SetButtonMinSizeClass(e.iCommand, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
    // A button without a label keeps the room of its panel's name, which would be cut off.
    if (sLabel.empty())
        pBar->SetButtonTextMinWidth(e.iCommand, sPanel);
    controls.mButtons[e.iCommand] = pBar;
    if (e.eKind == RibbonKind::CheckBox)
        controls.vToggles.push_back(e.iCommand);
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

int CRibbonMenuIds::Add(int iCommand)
{
    const int iExisting = MenuIdOf(iCommand);
    if (iExisting != wxID_NONE)
        return iExisting;
    const int iId = kFirstMenuId + static_cast<int>(m_mCommands.size());
    m_mCommands[iId] = iCommand;
    return iId;
}

int CRibbonMenuIds::CommandOf(int iMenuId) const
{
    const auto it = m_mCommands.find(iMenuId);
    return it == m_mCommands.end() ? 0 : it->second;
}

int CRibbonMenuIds::MenuIdOf(int iCommand) const
{
    for (const auto& [iId, iItemCommand] : m_mCommands)
        if (iItemCommand == iCommand)
            return iId;
    return wxID_NONE;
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
        // GTK makes the item's kind when it joins the menu: the picture and check box come first.
        auto* pItem = new wxMenuItem(pMenu, ids.Add(m.iCommand), sLabel, wxString(),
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
