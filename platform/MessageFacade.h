#pragma once
// Every message box, question, beep, wait cursor and key-state query goes through here, so the
// program's logic runs the same with real dialogs, in a tool with no display, or in a test that
// answers from a script.
#include <wx/string.h>

#include <deque>
#include <vector>

// Button sets and icons (combine one of each), and the answers.
enum : unsigned
{
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = MB_ICONERROR,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = MB_ICONWARNING,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};
enum : int
{
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// Keys the program asks about.
enum class KvKey
{
    Shift,
    Control,
    Alt,
    Space,
    Escape,
};

class CMessageSink
{
public:
    virtual ~CMessageSink() = default;
    // Shows text with a caption and a button set; answers with one of the ID* values.
    virtual int ShowMessage(const wxString& text, const wxString& caption, unsigned style) = 0;
    virtual void Beep(int frequencyHz, int durationMs) = 0;
    virtual void ShowWaitCursor(bool show) = 0;
    virtual bool IsKeyDown(KvKey key) = 0;
};

// With no sink installed, messages go to standard error and questions take their safest answer
// (Cancel, else No, else OK): nothing is shown and nothing destructive is chosen.
void SetMessageSink(CMessageSink* pSink);
CMessageSink* GetMessageSink();

int KvMessageBox(const wxString& text, unsigned style = MB_OK, const wxString& caption = wxString());
void KvBeep(int frequencyHz, int durationMs);
bool KvIsKeyDown(KvKey key);

// The answer given when nobody can be asked.
int SafestAnswer(unsigned style);

// A counted wait cursor: shown while the count is above zero.
void BeginWaitCursor();
void EndWaitCursor();
int GetWaitCursorCount();

// The wait cursor (when bShow) for the life of the scope, however the scope ends.
class CScopedWaitCursor
{
public:
    explicit CScopedWaitCursor(bool bShow = true) : m_bShown(bShow)
    {
        if (m_bShown)
            BeginWaitCursor();
    }
    ~CScopedWaitCursor()
    {
        if (m_bShown)
            EndWaitCursor();
    }
    CScopedWaitCursor(const CScopedWaitCursor&) = delete;
    CScopedWaitCursor& operator=(const CScopedWaitCursor&) = delete;

private:
    bool m_bShown;
};

// Answers from a script and keeps everything shown; tests install one with CScopedMessageRecorder.
class CMessageRecorder : public CMessageSink
{
public:
    struct Shown
    {
        wxString text;
        wxString caption;
        unsigned style = 0;
        int answer = 0;
    };
    struct Beeped
    {
        int frequencyHz = 0;
        int durationMs = 0;
    };

    std::vector<Shown> shown;
    std::vector<Beeped> beeps;
    std::deque<int> answers;        // taken in order; when empty, SafestAnswer
    std::vector<KvKey> keysDown;    // keys reported as held
    int waitCursorShows = 0;        // times the count rose from 0
    int waitCursorHides = 0;        // times it fell back to 0

    int ShowMessage(const wxString& text, const wxString& caption, unsigned style) override;
    void Beep(int frequencyHz, int durationMs) override;
    void ShowWaitCursor(bool show) override;
    bool IsKeyDown(KvKey key) override;

    // The text of the last message, or empty when none was shown.
    wxString LastText() const;
};

class CScopedMessageRecorder : public CMessageRecorder
{
public:
    CScopedMessageRecorder();
    ~CScopedMessageRecorder() override;
    CScopedMessageRecorder(const CScopedMessageRecorder&) = delete;
    CScopedMessageRecorder& operator=(const CScopedMessageRecorder&) = delete;

private:
    CMessageSink* m_pPrevious;
};
