#pragma once
// The gear importer's plain part. An update leaves new and changed shipped gear as pending files
// ("_QPX-" and the rest R of the shipped name "QPX-" R). After the user chose Import Now, the file
// commands run, then each pending file replaces its shipped namesake by one rename, an undated old
// copy (R alone, as older versions kept it) goes to the day's backup folder, and the added and
// updated gear is counted, listed and written to "Gear Importer.log". The import runs one file a
// step, so that the dialog stays live between files and a cancel leaves the rest pending.
#include "gear_library/FileCommands.h"

#include <wx/string.h>

#include <vector>

constexpr const char* GEAR_IMPORTER_LOG_NAME = "Gear Importer.log";

// The importer's result codes beside OK and Cancel.
enum
{
    IMPORTER_ASK_LATER = 3280,
};

struct GearImportDetail
{
    wxString m_sName;
    int m_iKind = 0;   // 0 added, 1 updated
};

class CGearImporter
{
public:
    CGearImporter();
    virtual ~CGearImporter();
    CGearImporter(const CGearImporter&) = delete;
    CGearImporter& operator=(const CGearImporter&) = delete;

    // A pending "_QPX-*.kqd" file exists in the gear folder.
    static bool HasGearToImport();
    // The pending files, in name order.
    static std::vector<wxString> GetPendingFiles();

    // Import Now: file commands, the list of pending files, the log's head. Nothing happens when
    // the import has begun already.
    void BeginImport();
    // Handles the next pending file; false when there is none left, the import was cancelled or a
    // file error ended it (then call FinishImport).
    bool ImportNext();
    // The log written, the result text, the flags for the caller.
    void FinishImport();
    // Runs the whole import at once (tools and tests).
    void ImportAll();

    // The Cancel button and Esc: true when the dialog is to close; otherwise asks the user, whose
    // Yes cancels the running import at the next file.
    bool OnCancel();
    // Ask Later: the message for the caller.
    void OnAskLater();

    // After the dialog: shows the message the caller owes the user and says whether the Gear
    // Manager is to open now (the category box then opens on "All Gear").
    bool ShowResultAndAskForGearManager();

    bool IsImporting() const { return m_bBegun && !m_bFinished; }
    bool HasBegun() const { return m_bBegun; }
    bool IsFinished() const { return m_bFinished; }
    int GetPendingCount() const { return static_cast<int>(m_vPending.size()); }
    int GetHandledCount() const { return static_cast<int>(m_iNext); }
    const wxString& GetCurrentName() const { return m_sCurrentName; }
    const wxString& GetCurrentFile() const { return m_sCurrentFile; }
    // The icon bytes of the gear the last step handled (empty when it had none or did not read).
    const std::vector<unsigned char>& GetCurrentIcon() const { return m_vCurrentIcon; }

    // Texts of the log table.
    static wxString GetLogHeadLine(bool bBegin);

    bool m_bGearChanged = false;
    bool m_bOpenGearManager = false;
    bool m_bCanceled = false;
    bool m_bCompleted = false;
    wxString m_sMessage;
    wxString m_sMessageHelpURL;
    wxString m_sFileCommandsLog;
    wxString m_sResultText;   // the message line: the question, the item, the result
    int m_nAdded = 0;
    int m_nUpdated = 0;
    int m_nAddedNotUsedByDefault = 0;
    std::vector<GearImportDetail> m_vDetails;
    // A file error that ended the import: the error box's title and text.
    wxString m_sErrorTitle;
    wxString m_sErrorText;

private:
    bool FileError(const wxString& sVerb, const wxString& sPath);
    void AddLogLine(const wxString& s);

    bool m_bBegun = false;
    bool m_bFinished = false;
    bool m_bShippedBefore = false;
    bool m_bUpdateOldAddins = true;
    std::vector<wxString> m_vPending;
    size_t m_iNext = 0;
    wxString m_sLog;
    wxString m_sCurrentName;
    wxString m_sCurrentFile;
    std::vector<unsigned char> m_vCurrentIcon;
    wxString m_sSavedHelpURL;
};
