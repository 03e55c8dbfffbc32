#pragma once
// The application object's plain part: the debug log and the preferences file it holds for the
// program's whole life, the visual style in use, the version texts, opening a document with the
// revert question, and the environment tests the drawing layer's reports use. The wx application
// (app/wx) runs the start-up sequence over it.
#include "foundation/Here.h"
#include "foundation/Prefs.h"
#include "rendering/GraphicsEnvironment.h"

#include <wx/string.h>

#include <functional>

class CDebugLog;

class CToskerApp
{
public:
    CToskerApp();
    ~CToskerApp();
    CToskerApp(const CToskerApp&) = delete;
    CToskerApp& operator=(const CToskerApp&) = delete;

    CDebugLog& m_oDebugLog;
    CPrefs m_oPrefs;
    // The command id of the visual style in use.
    unsigned m_nAppLook;

    // "13.1 (Sep 30 2024)": the number and the build date; the stored "Version" holds it.
    static wxString GetVersionString();
    // The section the window and pane layout of this build is kept under.
    static wxString GetWorkspaceRegistryBase();
    // Whether the running version differs from the stored "Version"; with bNumberOnly only the
    // texts before their first blank are compared.
    static bool IsNewVersion(bool bNumberOnly);

    // Opens the file in the one document. When it is the open document's own path (case counts)
    // and the document is modified, first asks whether to revert to the saved file. False when
    // nothing was opened.
    bool OpenDocumentFile(const wxString& sPath);
    // The revert question's text for a document title (long titles shortened).
    static wxString GetRevertQuestion(const wxString& sTitle);

    // Reports a wait-cursor count that a long operation left different from the one it found.
    static void ConfirmWaitCursorCount(int iExpected, const CHere& here = CHere());

    // --- Environment tests -------------------------------------------------------------------
    // Kelvane runs natively, never under a Windows emulator: false, and nothing is shown.
    bool IsRunningWine() const;
    // Whether the machine's firmware names the virtual machine's maker, read from the DMI
    // vendor files in m_sDmiFolder.
    bool IsRunningParallels() const;
    // The folder of the DMI identity files; tests point it elsewhere.
    wxString m_sDmiFolder = "/sys/class/dmi/id";

    // The graphics-error marker file "ParallelsError.txt" in the gear folder.
    static wxString GetParallelsErrorFilePath();
    static bool ParallelsErrorFileExists();
    static void DeleteParallelsErrorFile();
    // Keeps a drawing failure's text in the marker file, which the next start-up looks for.
    void CreateParallelsErrorFile(const wxString& sText) const;
    // After a graphics error in the last run: offers to turn hardware drawing off.
    void OfferToDisableGraphicsHardware();

private:
    // The environment tests and the marker file, as the drawing layer's reports use them.
    CGraphicsEnvironment m_oGraphicsEnvironment;
};

// The one application object.
extern CToskerApp theApp;
// False while the gear catalogue fills or the Gear Builder works through files: the wait cursor
// then stays as it is. (Defined with the gear catalogue.)
extern bool g_bAllowSetCursor;
