#pragma once
// The main frame's look at every key before the accelerators: keys that belong to a focused
// text box stay there, the workspace gets its direct keys (nudging, deleting, zooming, the zoom
// box, the edit shortcuts), and Alt+E, Alt+I, Alt+V or Alt+T followed by a letter runs the command
// the classic Edit, Insert, View or Tools menu had under that letter, with a tip while a sequence
// is started. Plain logic: the frame window turns its key events into CFrameKeyEvent and carries
// out what the site is asked.
#include <wx/string.h>

#include <vector>

class CToskerView;

// Key codes of CFrameKeyEvent::iKey for key-down events; letters and digits are their upper-case
// character codes, '=' and '-' the equals/plus and minus/underscore keys.
enum FrameKeyCode : int
{
    FK_BACK = 8,
    FK_TAB = 9,
    FK_RETURN = 13,
    FK_CONTROL = 17,
    FK_ESCAPE = 27,
    FK_SPACE = 32,
    FK_DELETE = 127,
    FK_LEFT = 0x1001,
    FK_UP,
    FK_RIGHT,
    FK_DOWN,
    FK_INSERT,
    FK_F5,
    FK_F9,
};

struct CFrameKeyEvent
{
    enum Kind
    {
        KEY_DOWN,   // iKey: an FK_ code, a letter or a digit
        CHAR,       // iKey: the typed character (Ctrl and Alt up)
        SYS_CHAR,   // iKey: the character typed with Alt
    };
    Kind kind = KEY_DOWN;
    int iKey = 0;
    bool bCtrl = false;
    bool bShift = false;
    bool bAlt = false;
};

// What the frame keys ask of the frame window.
class CFrameKeySite
{
public:
    virtual ~CFrameKeySite() = default;
    // Commands run after the key has been handled.
    virtual void PostViewCommand(int iCommand) = 0;
    virtual void PostFrameCommand(int iCommand) = 0;
    virtual void ShowKeySequenceTip(const wxString& sTitle, const wxString& sText) = 0;
    virtual void HideKeySequenceTip() = 0;
    // The workspace view, null while there is none.
    virtual CToskerView* GetView() = 0;
    virtual bool IsPrimaryButtonDown() = 0;
};

enum class FrameKeyResult
{
    NOT_CONSUMED,     // goes on to the accelerators and the focused window
    CONSUMED,         // handled here; nothing else sees it
    TO_TEXT_BOX,      // the focused control keeps it: no accelerator runs
};

class CFrameKeys
{
public:
    explicit CFrameKeys(CFrameKeySite& site) : m_site(site) {}

    FrameKeyResult PreTranslate(const CFrameKeyEvent& e, bool bFocusOnView);

    // Hides the tip and forgets the started sequence (a click in the view ends it too).
    void CancelKeySequence();
    // 'E', 'I', 'V' or 'T' while that sequence is started, else 0.
    int GetStartedSequence() const { return m_iSequence; }

    struct SequenceEntry
    {
        int iLetter;
        int iCommand;   // a command id, or one of the Insert actions below
        bool bToView;
    };
    // Alt+I's actions, which the frame runs as its Insert Picture and Insert File commands.
    enum : int
    {
        INSERT_PICTURE_COMMAND = 34214,
        INSERT_FILE_COMMAND = 34041,
    };
    // The table of a sequence ('E', 'I', 'V', 'T'); empty for any other letter.
    static const std::vector<SequenceEntry>& GetSequenceTable(int iSequence);
    // The view command of an edit shortcut on the workspace, 0 for none.
    static int GetViewShortcut(const CFrameKeyEvent& e);

private:
    void ShowKeySequenceTip(const wxString& sKeys);
    FrameKeyResult OnViewKeyDown(const CFrameKeyEvent& e);

    CFrameKeySite& m_site;
    int m_iSequence = 0;
};
