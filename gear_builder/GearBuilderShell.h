#pragma once
// The Gear Builder as the dialog runs it, without its window: opening (the file list, the filter,
// grid and zoom settings, the last file and tab), the zoom menu and Auto Zoom, the file commands
// New, Open, Save, Save As, Rename and Delete with their questions, the keys of the dialog, the
// close flow and the settings it writes, and the preview. The dialog window shows what the form
// holds and hands every click, key and mouse event here.
#include "gear_builder/GearBuilder.h"
#include "gear_builder/GearBuilderWindow.h"
#include "gear_builder/GearPreview.h"

#include <functional>

class CGBuilderFilenameDlg;
class CPrefs;
class CRopeSeg;
class CToskerDoc;

// The choices of the Process Files command.
struct CProcessFilesOptions
{
    bool m_bCheckDuplicates = false;
    bool m_bRename = false;
    bool m_bResave = false;
    bool m_bValidate = false;
    bool m_bValidateHelpURLs = false;
    bool m_bOpenHelpURLs = false;
};

// One entry of the zoom menu.
struct CZoomMenuItem
{
    int m_iCommand = 0;   // 0: a separator
    wxString m_sText;
    int m_iValue = 0;     // a percentage, -1 Auto Zoom, -2 Show Actual Size
};

enum : int
{
    ID_GB_ZOOM_ACTUAL_SIZE = 34077,
    ID_GB_ZOOM_AUTO = 34080,
};

class CGearBuilderShell : public CGearBuilder
{
public:
    // window: the dialog that shows the builder, asked for files, choices and Help. pDoc: the
    // document whose zoom the preview borrows while the builder is open (null: none).
    CGearBuilderShell(CGearBuilderWindow& window, CToskerDoc* pDoc, wxString* pCurrentHelpPage = nullptr);
    ~CGearBuilderShell() override;

    CGearPreview& Preview() { return m_preview; }

    // Runs after each save, rename and delete that changed the gear folder.
    std::function<void()> m_afterSave;
    // The preferences file the file commands keep in step (null: none is kept).
    CPrefs* m_pPrefs = nullptr;

    // --- Opening, zoom and closing ----------------------------------------------------------

    // Everything the dialog does when it opens, after its preview rectangle is set; true when
    // the gear folder held more files than the list takes (the window then shows the message
    // of DisplayMaxFilesMessage with "Only the first 790 items will be displayed.").
    bool OnInitDialog();
    std::vector<CZoomMenuItem> GetZoomMenu(double dScreenScale) const;
    // The command of the item checked for m_iZoomMenuValue (0 with a report when none fits).
    int GetCheckedZoomCommand();
    void SetDocZooming(int iZooming);
    // Close, Escape, Enter and the close box: true when the dialog ends.
    bool OnClose();
    // A stored "GearBuilderLastZoom" brought into the menu's values.
    static int NormalizeStoredZoom(int iStored);
    int m_iSavedDocZoomPercent = 100;

    // --- File commands ------------------------------------------------------------------------

    void OnFileOpen(const wxString& sName) override;
    // Asks to save unsaved changes; false when a save was chosen and failed.
    bool SaveChangesPromptResult();
    bool OnFileSaveOK(bool bWarnShipped);
    void OnSaveButton();
    bool OnSaveAsButton();
    void OnNewButton();
    void OnDeleteButton();
    void OnRenameButton();
    void DeleteGearFile(const wxString& sName);
    bool ConfirmReplaceFile(const wxString& sName);

    // --- Gear connections -----------------------------------------------------------------------

    // Keeps defined connections on the image, resets the others and closes the gaps.
    void FixGearConnections();
    void OnAddGearConnectionButton();
    void OnGearDeleteButton();
    void OnNextGearConnectionButton();
    void OnGearOpensCheck();
    void OnGearAngleChange();
    void OnGearMaxLinksChange();
    void OnSelchangeConnectsToCombo();
    void OnSelchangeGearSoundCombo();
    // The window calls this for the controls above; true when iId was one of them.
    bool OnConnectionControl(int iId);

    // --- Rope, force and label controls (Ropes and Forces tabs) ------------------------------

    // The check boxes, lists and buttons of those tabs whose change does more than mark the gear
    // modified; true when iId was one of them (the form already holds the new state).
    bool OnRopeForceControl(int iId);
    void ResetForceLabel(CAddin& tool);
    void ReadForceLabelLook(CAddin& tool);
    bool OnRopeSegmentBox(CAddin& tool, int iId);
    void SetDefaultRopeSegmentPoints(CRopeSeg& seg, int n);

    // --- Admin tab ------------------------------------------------------------------------------

    void OnDefaultHelpURLButton();
    void OnOpenHelpURLButton();
    // Set when Process Files renamed files: the window then ends with OK at once.
    bool m_bEndRequested = false;
    void OnAdminProcessFilesButton();
    // The pass over the shipped gear files; the number of files handled.
    int ProcessFiles(const CProcessFilesOptions& options);
    // Writes the main image and the icon of the gear under edit beside the gear files.
    void OnExportImageFilesButton();

    // --- Images and size (Graphics tab) --------------------------------------------------------

    // The picture chosen, refused for jpg, with its folder remembered; empty when none.
    wxString OpenBitmapDialog();
    void OnLoadMainImageButton();
    // Loads a bmp or png main image with its checks; true when the item has it.
    bool LoadMainImage(const wxString& sPath);
    void OnLoadIconImageButton();
    void CreateIconFromMainImageFile(const wxString& sPath);
    void SetIconFromFile(const wxString& sPath);
    void OnGridOptionChanged();
    void UpdateGearHeightText();
    void OnCalculateReductionButton();
    void SetReductionText(int iScale);

    // --- Keys and typing ----------------------------------------------------------------------

    // A key pressed anywhere in the dialog (wx key codes) with the control that has the focus:
    // true when handled here.
    bool OnKeyDown(int iKeyCode, bool bCtrl, int iFocusControl);
    // The user typed into an edit box; a bad reduction is refused here, with its message.
    void OnUserTyped(int iId, const wxString& sText);

protected:
    void SaveChangesPrompt() override { SaveChangesPromptResult(); }
    void DrawWindow() override { m_preview.m_bNeedsRedraw = true; }

private:
    enum class NameCommand
    {
        New,
        SaveAs,
        Rename,
    };
    CGearBuilderWindow& m_window;
    CToskerDoc* m_pDoc;
    CGearPreview m_preview;

    bool IsAdmin() const;
    void SelectListEntry(const wxString& sName);
    // The file-name dialog and the tests on the name typed; false on Cancel. *pbReplacing tells
    // that the user agreed to replace an existing file of that name.
    bool AskGearFileName(NameCommand eCommand, const wxString& sStart, const wxString& sOld, wxString* psName,
                         bool* pbReplacing);
    void ResetAllEditState();
    void NotifySaved();
};
