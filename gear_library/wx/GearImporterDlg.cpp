// The Gear Importer window over CGearImporter.
#include "gear_library/wx/GearImporterDlg.h"
#include "app/MainFrame.h"
#include "app/GlobalAccessors.h"

#include "app/wx/DataTip.h"
#include "foundation/FailureReport.h"
#include "gear_library/GearLibraryServices.h"
#include "gear_library/wx/GearDragSource.h"
#include "gear_library/wx/GearManagerDlg.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
enum
{
    ID_IMPORT_NOW = 3274,
    ID_IMPORT_HELP = 3271,
    // The same value serves as the button's id and as the result with which OnAskLater ends the
    // dialog.
    ID_ASK_LATER = IMPORTER_ASK_LATER,
    ID_SHOW_DETAILS = 3413,
    ID_DETAILS = 3076,
};
constexpr int kDefaultTipDelay = 500;
// The details' pictures: added gear, updated gear.
enum
{
    // These are positions in m_pIcons and must follow the order in which the constructor adds the
    // pictures.
    IMAGE_ADDED = 0,
    IMAGE_UPDATED = 1,
};
}

// Creates the controls of all stages at once and shows only those of the question. OnImportNow
// swaps in the progress controls, and Finish replaces Cancel with Close.
CGearImporterDlg::CGearImporterDlg(wxWindow* pParent, CMainFrame* /*pFrame*/)
    : wxDialog(pParent, wxID_ANY, "Gear Importer", wxDefaultPosition, wxDefaultSize, wxCAPTION)
{
    auto* pTop = new wxBoxSizer(wxVERTICAL);
    m_pItemIcon = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition, FromDIP(wxSize(32, 32)));
    pTop->Add(m_pItemIcon, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 10);
    m_pMessage = new wxStaticText(this, 3314, m_importer.m_sResultText, wxDefaultPosition, wxSize(320, -1),
                                  wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    pTop->Add(m_pMessage, 0, wxEXPAND | wxALL, 12);
    m_pProgress = new wxGauge(this, wxID_ANY, 1, wxDefaultPosition, wxSize(320, -1), wxGA_SMOOTH);
    pTop->Add(m_pProgress, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);

    auto* pCounts = new wxFlexGridSizer(2, 6, 12);
    m_pAddedLabel = new wxStaticText(this, 3436, "New gear added:");
    m_pAdded = new wxStaticText(this, 3321, "0");
    m_pUpdatedLabel = new wxStaticText(this, 3440, "Existing gear updated:");
    m_pUpdated = new wxStaticText(this, 3447, "0");
    pCounts->Add(m_pAddedLabel, 0, wxALIGN_RIGHT);
    pCounts->Add(m_pAdded, 0, wxALIGN_RIGHT);
    pCounts->Add(m_pUpdatedLabel, 0, wxALIGN_RIGHT);
    pCounts->Add(m_pUpdated, 0, wxALIGN_RIGHT);
    pTop->Add(pCounts, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 8);

    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    m_pImport = new wxButton(this, ID_IMPORT_NOW, "&Import Now");
    m_pHelp = new wxButton(this, ID_IMPORT_HELP, "&Help");
    m_pAskLater = new wxButton(this, ID_ASK_LATER, "&Ask Later");
    m_pDetails = new wxButton(this, ID_SHOW_DETAILS, "Show Details");
    m_pCancel = new wxButton(this, wxID_CANCEL, "Cancel");
    m_pClose = new wxButton(this, wxID_OK, "Close");
    for (wxButton* p : {m_pImport, m_pHelp, m_pAskLater, m_pDetails, m_pCancel, m_pClose})
        pButtons->Add(p, 0, wxLEFT | wxRIGHT, 3);
    pTop->Add(pButtons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);
    m_pList = new wxListCtrl(this, ID_DETAILS, wxDefaultPosition, wxSize(320, 160),
                             wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_THEME);
    // Room is left for a vertical scrollbar and the border, so the column does not cause a
    // horizontal scrollbar: with a scrollbar of 17 it is 299 wide.
    m_pList->AppendColumn(wxString(), wxLIST_FORMAT_LEFT,
                          320 - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) - 4);
    m_pIcons = std::make_unique<wxImageList>(16, 16, true);
    m_pIcons->Add(wxArtProvider::GetBitmap(wxART_PLUS, wxART_LIST, wxSize(16, 16)));
    m_pIcons->Add(wxArtProvider::GetBitmap(wxART_TICK_MARK, wxART_LIST, wxSize(16, 16)));
    // SetImageList does not take ownership, so the dialog keeps the pictures in m_pIcons.
    m_pList->SetImageList(m_pIcons.get(), wxIMAGE_LIST_SMALL);
    pTop->Add(m_pList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizer(pTop);
    m_pImport->SetDefault();

    // Hidden before Fit, so the window opens at the size of the question alone.
    for (wxWindow* p : std::initializer_list<wxWindow*>{m_pAddedLabel, m_pUpdatedLabel, m_pAdded, m_pUpdated,
                                                        m_pProgress, m_pDetails, m_pCancel, m_pClose, m_pList})
        p->Hide();
    Fit();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnImportNow(); }, ID_IMPORT_NOW);
    Bind(
        wxEVT_BUTTON, [](wxCommandEvent&) {
            if (CMainFrame* pFrame = GetMainFrame())
                pFrame->ShowHelp("importing.php");
        },
        ID_IMPORT_HELP);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAskLater(); }, ID_ASK_LATER);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowDetails(!m_bDetailsShown); }, ID_SHOW_DETAILS);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancelButton(); }, wxID_CANCEL);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
    // Esc comes as the Cancel command; the caption has no close box.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // The close request itself is refused where possible; OnCancelButton asks the importer and
        // ends the dialog only if it agrees.
        if (e.CanVeto())
            e.Veto();
        OnCancelButton();
    });
    // Resting on an entry says what happened to it, after a short pause, until the pointer moves on.
    wxWindow* pListMouse = GetListMouseWindow(m_pList);
    m_pTip = new TFXDataTip(pListMouse);
    m_pTip->GetModel().m_szSurround = CSize(4, 4);
    // This delay is static and shared by all data tips, which is why the destructor has to set it
    // back.
    CDataTipModel::s_nShowDelay = 100;
    pListMouse->Bind(wxEVT_MOTION, [this, pListMouse](wxMouseEvent& e) {
        e.Skip();
        CDataTipModel& tip = m_pTip->GetModel();
        const wxPoint ptCursor = wxGetMousePosition();
        // A tip on show stays while the pointer is within its surround; once it has left, the tip
        // is hidden and the entry now under the pointer is looked up.
        if (tip.m_bShown)
        {
            if (!tip.HasLeftSurround(CPoint(ptCursor.x, ptCursor.y)))
                return;
            m_pTip->HideTip();
        }
        int iFlags = 0;
        const long i = m_pList->HitTest(e.GetPosition(), iFlags);
        if (i < 0 || i >= m_pList->GetItemCount())
        {
            m_pTip->HideTip();
            return;
        }
        const wxString sName = m_pList->GetItemText(i);
        if (sName.empty())
            PostAssertion("ASSERT() failed.");
        // ShowCounts stores 1 as the item data of added gear and 0 for updated gear.
        tip.m_lines = {sName + (m_pList->GetItemData(i) ? " was added" : " was updated")};
        // Beside and below the pointer, kept inside the list for the lowest rows.
        const wxSize client = pListMouse->GetClientSize();
        const wxPoint pt = e.GetPosition() + wxPoint(16, wxSystemSettings::GetMetric(wxSYS_CURSOR_Y, pListMouse));
        // For a client width of 300 and the pointer at 290, the tip point would be 306 and is held
        // at 299.
        m_pTip->SetTipPoint(wxPoint(std::min(pt.x, client.x - 1), std::min(pt.y, client.y - 1)));
    });
    pListMouse->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
        if (!m_pTip->GetModel().m_bShown)
            m_pTip->HideTip();
        e.Skip();
    });
}

CGearImporterDlg::~CGearImporterDlg()
{
    // The delay belongs to the importer's tips; the others keep the usual one.
    CDataTipModel::s_nShowDelay = kDefaultTipDelay;
}

void CGearImporterDlg::OnImportNow()
{
    // The hidden button marks an import already begun, so a second command cannot start it again.
    if (!m_pImport->IsShown())
        return;
    m_pImport->Hide();
    m_pHelp->Hide();
    m_pAskLater->Hide();
    for (wxWindow* p : std::initializer_list<wxWindow*>{m_pAddedLabel, m_pUpdatedLabel, m_pAdded, m_pUpdated,
                                                        m_pProgress, m_pDetails, m_pCancel})
        p->Show();
    m_importer.BeginImport();
    // The range is at least 1, also when nothing is pending; ImportStep holds its values within
    // it.
    m_pProgress->SetRange(std::max(1, m_importer.GetPendingCount()));
    Layout();
    Fit();
    // Queued rather than called, so this handler returns and the event loop runs before the first
    // file is imported.
    CallAfter(&CGearImporterDlg::ImportStep);
}

// Handles one file for each call and queues itself again, until ImportNext returns false and
// Finish takes over.
void CGearImporterDlg::ImportStep()
{
    if (!m_importer.ImportNext())
    {
        Finish();
        return;
    }
    // The handled count is capped, as a gauge does not accept a value beyond its range.
    m_pProgress->SetValue(std::min(m_importer.GetHandledCount(), m_pProgress->GetRange()));
    ShowItemIcon(m_importer.GetCurrentIcon());
    m_pMessage->SetLabel(m_importer.m_sResultText);
    ShowCounts();
    // Drawn now, not at the next paint, so that a long import shows each item as it goes.
    Update();
    // The next file from the event loop: a Cancel or Esc in between is heard first.
    CallAfter(&CGearImporterDlg::ImportStep);
}

// Shows the picture stored in the bytes, scaled to the space of the control. Empty or unreadable
// data clears the picture, so the one of the previous item does not stay.
void CGearImporterDlg::ShowItemIcon(const std::vector<unsigned char>& vIcon)
{
    wxImage icon;
    if (!vIcon.empty())
    {
        // Keeps wxWidgets from reporting a picture it can't decode while the import is running.
        wxLogNull quiet;
        wxMemoryInputStream in(vIcon.data(), vIcon.size());
        if (!icon.LoadFile(in, wxBITMAP_TYPE_ANY))
            icon = wxImage();
    }
    const wxSize room = m_pItemIcon->GetSize();
    if (icon.IsOk() && icon.GetSize() != room)
        icon.Rescale(room.x, room.y, wxIMAGE_QUALITY_HIGH);
    m_pItemIcon->SetBitmap(icon.IsOk() ? wxBitmap(icon) : wxNullBitmap);
}

// Brings the numbers and the list up to date with the importer. m_nListed remembers how many
// details are in the list, so each call adds just the new ones: with 3 listed and 5 known, it adds
// numbers 3 and 4.
void CGearImporterDlg::ShowCounts()
{
    m_pAdded->SetLabel(wxString::Format("%d", m_importer.m_nAdded));
    m_pUpdated->SetLabel(wxString::Format("%d", m_importer.m_nUpdated));
    for (; m_nListed < m_importer.m_vDetails.size(); ++m_nListed)
    {
        const GearImportDetail& d = m_importer.m_vDetails[m_nListed];
        const long i = m_pList->InsertItem(m_pList->GetItemCount(), d.m_sName,
                                           d.m_iKind == 0 ? IMAGE_ADDED : IMAGE_UPDATED);
        // The tip reads this value. It runs opposite to the picture index, where added gear is 0.
        m_pList->SetItemData(i, d.m_iKind == 0 ? 1 : 0);
        // The newest entry is selected and scrolled into view, so the list follows the import.
        m_pList->SetItemState(i, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_pList->EnsureVisible(i);
    }
    if (!m_bDetailsShown && m_nListed > 0)
        ShowDetails(true);
}

void CGearImporterDlg::Finish()
{
    // Comes first, so that the counts, details and text shown below are those after the importer
    // has finished.
    m_importer.FinishImport();
    ShowCounts();
    ShowItemIcon({});
    m_pMessage->SetLabel(m_importer.m_sResultText);
    m_pCancel->Hide();
    m_pClose->Show();
    Layout();
    // On an error the dialog ends at once; RunGearImporter then calls the importer's
    // ShowResultAndAskForGearManager.
    if (!m_importer.m_sErrorTitle.empty())
    {
        EndModal(wxID_CANCEL);
        return;
    }
    // With nothing added or updated there is nothing to look at, so the dialog closes itself.
    // After a cancel, or with any result, it stays until Close is pressed.
    if (!m_importer.m_bCanceled && m_importer.m_nAdded == 0 && m_importer.m_nUpdated == 0)
        EndModal(wxID_OK);
}

void CGearImporterDlg::OnAskLater()
{
    m_importer.OnAskLater();
    EndModal(IMPORTER_ASK_LATER);
}

void CGearImporterDlg::OnCancelButton()
{
    // The importer decides: when OnCancel returns false the dialog stays open.
    if (m_importer.OnCancel())
        EndModal(wxID_CANCEL);
}

void CGearImporterDlg::ShowDetails(bool bShow)
{
    m_bDetailsShown = bShow;
    m_pList->Show(bShow);
    m_pDetails->SetLabel(bShow ? "Hide Details" : "Show Details");
    // Gives the list the keys, so that the arrows scroll through the details at once.
    if (bShow)
        m_pList->SetFocus();
    // A hidden list takes no room in the sizer, so the window grows or shrinks with it.
    Layout();
    Fit();
}

// Runs the whole import, from the check for waiting gear to the optional Gear Manager. Returns
// false without opening a window when there is nothing to import.
bool RunGearImporter(wxWindow* pParent, CMainFrame* pFrame)
{
    if (!CGearImporter::HasGearToImport())
        return false;
    bool bOpenManager = false;
    bool bChanged = false;
    {
        // The block destroys the importer window before the manager opens, which also restores the
        // usual tip delay. What is needed afterwards is therefore copied into the two flags.
        CGearImporterDlg dlg(pParent, pFrame);
        dlg.ShowModal();
        bOpenManager = dlg.GetImporter().ShowResultAndAskForGearManager();
        bChanged = dlg.GetImporter().m_bGearChanged;
    }
    if (bOpenManager)
    {
        CGearManagerDlg manager(pParent, pFrame);
        manager.RunModal();
    }
    // Tells only whether the importer changed gear; the manager's outcome is not part of it.
    return bChanged;
}
