#pragma once
// What the opener of a document file (File > Open, the insert of a snippet or of a document)
// tells the user about the read, in one box where the read met several things.
#include "document/DocumentRead.h"
#include "platform/MessageFacade.h"

#include <wx/string.h>

#include <utility>
#include <vector>

// While a document is read, the reports its records raise wait: a damaged file is then told in
// one box of the user's words, and a whole one shows them as before. Questions go through.
class CReadReportHold : public CMessageSink
{
public:
    CReadReportHold() : m_pPrevious(GetMessageSink()) { SetMessageSink(this); }
    ~CReadReportHold() override { SetMessageSink(m_pPrevious); }
    CReadReportHold(const CReadReportHold&) = delete;
    CReadReportHold& operator=(const CReadReportHold&) = delete;

    int ShowMessage(const wxString& text, const wxString& caption, unsigned style) override
    {
        if ((style & MB_TYPEMASK) != MB_OK)
            return Pass(text, caption, style);
        m_vHeld.push_back({text, caption, style});
        return IDOK;
    }
    void Beep(int frequencyHz, int durationMs) override
    {
        if (m_pPrevious)
            m_pPrevious->Beep(frequencyHz, durationMs);
    }
    void ShowWaitCursor(bool show) override
    {
        if (m_pPrevious)
            m_pPrevious->ShowWaitCursor(show);
    }
    bool IsKeyDown(KvKey key) override { return m_pPrevious && m_pPrevious->IsKeyDown(key); }

    // Ends the hold: the reports held so far go on to the program's boxes, or are handed back.
    void Release()
    {
        SetMessageSink(m_pPrevious);
        for (const Held& h : std::exchange(m_vHeld, {}))
            Pass(h.sText, h.sCaption, h.uStyle);
    }
    wxString TakeTexts()
    {
        SetMessageSink(m_pPrevious);
        wxString s;
        for (const Held& h : std::exchange(m_vHeld, {}))
            s += (s.empty() ? "" : "\n") + h.sText;
        return s;
    }

private:
    struct Held
    {
        wxString sText;
        wxString sCaption;
        unsigned uStyle;
    };
    int Pass(const wxString& text, const wxString& caption, unsigned style)
    {
        CMessageSink* pThis = GetMessageSink();
        SetMessageSink(m_pPrevious);
        const int iAnswer = KvMessageBox(text, style, caption);
        SetMessageSink(pThis);
        return iAnswer;
    }
    CMessageSink* m_pPrevious;
    std::vector<Held> m_vHeld;
};

// One box for a file that could not be read: the file, in the user's words; what the reader met
// goes to the debug log and below the box's words. An open names the file by its name, an
// insert by its path (a snippet lies in the gear folder, where the user does not look).
void ShowDamagedDocument(const wxString& sPath, const CDocumentRead& read, const wxString& sHeld, bool bInserting);

// The box for a file that holds gear this version no longer has.
void ShowOldGearUnavailable(const wxString& sPath);
