#pragma once
// The view's choosers and dialogs, and the pane it has reload: the properties of the selection,
// the words of a new text, the print options, the insert file and pictures, the Snippets pane's
// list. Every method is a request with no default: the program answers each with its windows
// (app/main/ProgramViewRequests.h), and a process without windows installs CHeadlessViewDialogs
// (view/HeadlessViewRequests.h). A process that asks before installing one is wired wrongly and
// stops with a message.
#include <wx/string.h>

#include <vector>

class CText;

// The answer of the box that asks a new text's words.
enum class TextWordsAnswer
{
    Given,       // OK, with the words typed
    Cancelled,   // the text is taken back
    NoBox,       // nothing to ask with (no windows): the text stays as it was made
};

class CViewDialogs
{
public:
    virtual ~CViewDialogs() = default;

    // The properties dialog of the selection (a double click, the Properties command).
    virtual void ShowProperties() = 0;
    // The words of a new text item just put down, asked in its Text Properties box.
    virtual TextWordsAnswer AskTextWords(const CText& text, wxString* pWords) = 0;
    // The print quality and size dialog, which stores the choice: false when cancelled.
    virtual bool AskPrintOptions() = 0;
    // The document file to insert, the chooser opening in sFolder; empty when cancelled.
    virtual wxString ChooseInsertFile(const wxString& sFolder) = 0;
    // The image files to insert as pictures; none when cancelled.
    virtual std::vector<wxString> ChoosePictureFiles(const wxString& sFolder) = 0;
    // The Snippets pane lists its folder again and selects sPath (empty: none).
    virtual void ReloadSnippets(const wxString& sPath) = 0;
};

// The installed dialogs; a process that installed none stops here with a message.
CViewDialogs& GetViewDialogs();
// The installed dialogs, null when none are.
CViewDialogs* FindViewDialogs();
// Installs pDialogs (null removes them) and answers the ones installed before.
CViewDialogs* SetViewDialogs(CViewDialogs* pDialogs);
