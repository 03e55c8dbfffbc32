#pragma once
// The Gear Importer window: the question, then the import one pending file at a time from the
// event loop (so Cancel and Esc are heard between files and nothing sleeps), the counts, a
// progress bar and the list of added and updated gear, each entry with its picture and a tip that
// says what happened to it. The work is the plain CGearImporter's.
#include "gear_library/GearImporter.h"

#include <wx/dialog.h>

#include <memory>

class CMainFrame;
class TFXDataTip;
class wxButton;
class wxGauge;
class wxImageList;
class wxListCtrl;
class wxStaticBitmap;
class wxStaticText;

class CGearImporterDlg : public wxDialog
{
public:
    CGearImporterDlg(wxWindow* pParent, CMainFrame* pFrame);
    ~CGearImporterDlg() override;

    CGearImporter& GetImporter() { return m_importer; }
    wxListCtrl* GetDetailsList() const { return m_pList; }
    TFXDataTip* GetDetailsTip() const { return m_pTip; }
    // The icon of the gear being imported, drawn above the message while the import runs.
    wxStaticBitmap* GetItemIcon() const { return m_pItemIcon; }

    void OnImportNow();
    void OnAskLater();
    void OnCancelButton();
    void ShowDetails(bool bShow);

private:
    void ImportStep();
    void Finish();
    void ShowCounts();
    // Draws an item's icon bytes (none clears it); icons that do not decode draw nothing.
    void ShowItemIcon(const std::vector<unsigned char>& vIcon);

    CGearImporter m_importer;
    wxStaticBitmap* m_pItemIcon = nullptr;
    wxStaticText* m_pMessage = nullptr;
    wxStaticText* m_pAddedLabel = nullptr;
    wxStaticText* m_pUpdatedLabel = nullptr;
    wxStaticText* m_pAdded = nullptr;
    wxStaticText* m_pUpdated = nullptr;
    wxGauge* m_pProgress = nullptr;
    wxButton* m_pImport = nullptr;
    wxButton* m_pHelp = nullptr;
    wxButton* m_pAskLater = nullptr;
    wxButton* m_pDetails = nullptr;
    wxButton* m_pCancel = nullptr;
    wxButton* m_pClose = nullptr;
    wxListCtrl* m_pList = nullptr;
    std::unique_ptr<wxImageList> m_pIcons;
    TFXDataTip* m_pTip = nullptr;
    size_t m_nListed = 0;
    bool m_bDetailsShown = false;
};

// The start-up's gear import: shows the importer when pending gear waits, then the message it
// owes the user and, when it says so, the Gear Manager. True when the gear changed.
bool RunGearImporter(wxWindow* pParent, CMainFrame* pFrame);
