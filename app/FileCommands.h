#pragma once
// New, Open, Save, Save As and Close over the document's own operations. The file dialogs stand
// behind a small interface: the window side shows wxFileDialog, tests answer from a script.
#include <wx/string.h>

class CToskerDoc;
class CMainFrame;

class CFileChooser
{
public:
    virtual ~CFileChooser() = default;
    // The chosen path, or empty when cancelled. sFolder is where the dialog starts.
    virtual wxString ChooseOpenPath(const wxString& sFolder) = 0;
    virtual wxString ChooseSavePath(const wxString& sFolder, const wxString& sFileName) = 0;
};

// The filter of Kelvane documents, as the file dialogs show it.
extern const char* const kDocumentFileFilter;

class CFileCommands
{
public:
    CFileCommands(CMainFrame& frame, CFileChooser& chooser) : m_frame(frame), m_chooser(chooser) {}

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

    // The path the document's save question uses for an untitled document.
    wxString ChooseSavePath();

private:
    CToskerDoc* Doc() const;

    CMainFrame& m_frame;
    CFileChooser& m_chooser;
};

// The frame's title: the document's file name, or "Untitled", then " - Kelvane".
wxString GetFrameTitle(const CToskerDoc* pDoc);
