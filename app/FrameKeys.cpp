/*
 * Turns key events into commands posted to the view or the frame, and works the view's zoom box
 * directly. PreTranslate is the entry: key-down events go to OnViewKeyDown, a system character can
 * start a key sequence, and the next plain character completes or ends it. Between those events
 * m_iSequence holds the sequence's upper-case letter, or 0 for none, and the tip is shown and
 * hidden along with it.
 */
#include "app/FrameKeys.h"

#include "items/MouseActivity.h"
#include "view/ToskerView.h"
#include "view/ViewCommandIds.h"

namespace {
// Changes only a to z, whatever the locale; other codes pass through as they are.
int Upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// An empty name means that the letter starts no sequence. A new sequence therefore needs a name
// here as well as a table in GetSequenceTable.
wxString SequenceName(int iSequence)
{
    switch (iSequence)
    {
    case 'E': return "Alt+E (Edit)";
    case 'I': return "Alt+I (Insert)";
    case 'V': return "Alt+V (View)";
    case 'T': return "Alt+T (Tools)";
    default: return wxString();
    }
}
}

// The letters must be upper case, because PreTranslate converts the typed character before
// comparing. The last value of an entry chooses the receiver: true for the view, false for the
// frame.
const std::vector<CFrameKeys::SequenceEntry>& CFrameKeys::GetSequenceTable(int iSequence)
{
    static const std::vector<SequenceEntry> edit = {
        {'U', VCMD_UNDO, true},          {'R', VCMD_REDO, true},   {'T', VCMD_CUT, true},
        {'C', VCMD_COPY, true},          {'P', VCMD_PASTE, true},  {'D', VCMD_DELETE, true},
        {'L', VCMD_SELECT_ALL, true},    {'W', VCMD_WRAP, true},   {'S', VCMD_DEFAULT_SIZE, true},
        {'G', VCMD_FLIP, true},
    };
    static const std::vector<SequenceEntry> insert = {
        {'P', INSERT_PICTURE_COMMAND, false},
        {'F', INSERT_FILE_COMMAND, false},
    };
    static const std::vector<SequenceEntry> view = {
        {'S', VCMD_VIEW_STATUS_BAR, false}, {'A', VCMD_SHOW_ROPE_ANGLES, false}, {'B', VCMD_SHOW_ROPE_BENDERS, false},
        {'I', VCMD_ZOOM_IN, false},         {'O', VCMD_ZOOM_OUT, false},         {'F', VCMD_ZOOM_TO_FIT, false},
    };
    static const std::vector<SequenceEntry> tools = {
        {'A', VCMD_GEAR_BUILDER, false},
        {'C', VCMD_CALCULATE_FORCES, false},
        {'O', VCMD_OPTIONS, false},
    };
    // Static like the others, so that the returned reference stays valid for an unknown sequence
    // too.
    static const std::vector<SequenceEntry> none;
    switch (iSequence)
    {
    case 'E': return edit;
    case 'I': return insert;
    case 'V': return view;
    case 'T': return tools;
    default: return none;
    }
}

int CFrameKeys::GetViewShortcut(const CFrameKeyEvent& e)
{
    if (e.kind != CFrameKeyEvent::KEY_DOWN)
        return 0;
    enum : unsigned
    {
        NONE = 0,
        CTRL = 1,
        SHIFT = 2,
        ALT = 4,
    };
    struct Shortcut
    {
        unsigned uModifiers;
        int iKey;
        int iCommand;
    };
    static const Shortcut kShortcuts[] = {
        {CTRL, 'A', VCMD_SELECT_ALL},   {CTRL, 'U', VCMD_DESELECT_ALL}, {NONE, FK_DELETE, VCMD_DELETE},
        {CTRL, 'Z', VCMD_UNDO},         {ALT, FK_BACK, VCMD_UNDO},      {CTRL, 'Y', VCMD_REDO},
        {CTRL | SHIFT, 'Z', VCMD_REDO}, {CTRL, 'X', VCMD_CUT},          {SHIFT, FK_DELETE, VCMD_CUT},
        {CTRL, 'C', VCMD_COPY},         {CTRL, FK_INSERT, VCMD_COPY},   {CTRL, 'V', VCMD_PASTE},
        {SHIFT, FK_INSERT, VCMD_PASTE}, {NONE, FK_F9, VCMD_FLOAT_ALL},
    };
    // The held modifiers must match a row exactly. Ctrl+Shift+Z gives 1 | 2 = 3 and finds only the
    // redo row, while Ctrl+Alt+C gives 5 and finds nothing.
    const unsigned uHeld = (e.bCtrl ? CTRL : NONE) | (e.bShift ? SHIFT : NONE) | (e.bAlt ? ALT : NONE);
    for (const Shortcut& s : kShortcuts)
        if (s.iKey == Upper(e.iKey) && s.uModifiers == uHeld)
            return s.iCommand;
    return 0;
}

void CFrameKeys::ShowKeySequenceTip(const wxString& sKeys)
{
    m_site.ShowKeySequenceTip(wxString::Format("Kelvane access key: %s", sKeys),
                              "\nContinue typing the menu key sequence\nor press Escape to cancel.");
}

void CFrameKeys::CancelKeySequence()
{
    // PreTranslate calls this for each character, so the site is asked to hide the tip only when a
    // sequence is running.
    if (m_iSequence != 0)
        m_site.HideKeySequenceTip();
    m_iSequence = 0;
}

// Cases that break go on to the shortcut table at the end, while those that return skip it. F5
// posts its zoom command and, having no row in that table, is still reported as not consumed.
FrameKeyResult CFrameKeys::OnViewKeyDown(const CFrameKeyEvent& e)
{
    CToskerView* pView = m_site.GetView();
    const int iState = pView ? pView->m_oMouseActivity.m_enumDraggingState : DRAGGING_NONE;
    switch (e.iKey)
    {
    // Covers Space pressed while Ctrl is already held; the FK_CONTROL case covers the opposite
    // order.
    case FK_SPACE:
        if (pView && iState == DRAGGING_NONE && e.bCtrl)
            pView->ArmZoomBox();
        return FrameKeyResult::NOT_CONSUMED;
    case FK_CONTROL:
        if (pView && pView->m_bSpaceDown)
        {
            if (iState == DRAGGING_WORKSPACE)
                pView->EndDragging(true);
            // Asks the view again, because iState was read before EndDragging could change the
            // state.
            if (pView->m_oMouseActivity.IsDraggingState(DRAGGING_NONE))
            {
                // With the button already down there is no press left to wait for, so the box
                // starts at once instead of being armed.
                if (m_site.IsPrimaryButtonDown())
                    pView->StartZoomBox(nullptr);
                else
                    pView->ArmZoomBox();
            }
        }
        return FrameKeyResult::NOT_CONSUMED;
    // Backspace and the arrows are the view's commands and stop here: the toolkit would
    // otherwise move the keyboard focus with the arrows.
    case FK_BACK:
        // Alt+Backspace goes on to the shortcut table, where it means undo.
        if (e.bAlt)
            break;
        m_site.PostViewCommand(VCMD_DELETE);
        return FrameKeyResult::CONSUMED;
    case FK_LEFT: m_site.PostViewCommand(VCMD_NUDGE_LEFT); return FrameKeyResult::CONSUMED;
    case FK_RIGHT: m_site.PostViewCommand(VCMD_NUDGE_RIGHT); return FrameKeyResult::CONSUMED;
    case FK_UP: m_site.PostViewCommand(VCMD_NUDGE_UP); return FrameKeyResult::CONSUMED;
    case FK_DOWN: m_site.PostViewCommand(VCMD_NUDGE_DOWN); return FrameKeyResult::CONSUMED;
    case FK_F5: m_site.PostFrameCommand(e.bCtrl ? VCMD_ZOOM_TO_SELECTION : VCMD_ZOOM_TO_FIT); break;
    case '0':
        if (e.bCtrl)
            m_site.PostFrameCommand(VCMD_ZOOM_TO_FIT);
        break;
    case '=':
    case '+':
        if (e.bCtrl)
            m_site.PostFrameCommand(VCMD_ZOOM_IN);
        break;
    case '-':
    case '_':
        if (e.bCtrl)
            m_site.PostFrameCommand(VCMD_ZOOM_OUT);
        break;
    default: break;
    }
    // The edit shortcuts run the view's own commands, so that the frame's accelerators for
    // them do not run as well.
    if (const int iCommand = GetViewShortcut(e))
    {
        m_site.PostViewCommand(iCommand);
        return FrameKeyResult::CONSUMED;
    }
    return FrameKeyResult::NOT_CONSUMED;
}

FrameKeyResult CFrameKeys::PreTranslate(const CFrameKeyEvent& e, bool bFocusOnView)
{
    if (!bFocusOnView)
    {
        // Delete and Ctrl+A are also gear commands, so here they are directed to the text box that
        // is being edited. Shift does not matter for Delete, but Ctrl+A must come without Shift or
        // Alt.
        if (e.kind == CFrameKeyEvent::KEY_DOWN &&
            ((e.iKey == FK_DELETE && !e.bCtrl && !e.bAlt) || (Upper(e.iKey) == 'A' && e.bCtrl && !e.bAlt && !e.bShift)))
            return FrameKeyResult::TO_TEXT_BOX;
        return FrameKeyResult::NOT_CONSUMED;
    }
    switch (e.kind)
    {
    case CFrameKeyEvent::KEY_DOWN: return OnViewKeyDown(e);
    case CFrameKeyEvent::SYS_CHAR:
    {
        // Ends a running sequence first, so Alt+E followed by Alt+V leaves only V active, and a
        // letter without a sequence just cancels.
        CancelKeySequence();
        const int c = Upper(e.iKey);
        const wxString sName = SequenceName(c);
        if (sName.empty())
            return FrameKeyResult::NOT_CONSUMED;
        m_iSequence = c;
        ShowKeySequenceTip(sName);
        return FrameKeyResult::CONSUMED;
    }
    case CFrameKeyEvent::CHAR:
    {
        FrameKeyResult result = FrameKeyResult::NOT_CONSUMED;
        const int c = Upper(e.iKey);
        // After Alt+E, typing c finds 'C' in the edit table and posts VCMD_COPY to the view. The
        // plain zoom characters below work only outside a sequence.
        if (m_iSequence != 0)
        {
            // A letter outside the table ends the sequence and does nothing else: it was typed
            // as part of the sequence, not as a search for gear.
            result = FrameKeyResult::CONSUMED;
            for (const SequenceEntry& s : GetSequenceTable(m_iSequence))
                if (s.iLetter == c)
                {
                    if (s.bToView)
                        m_site.PostViewCommand(s.iCommand);
                    else
                        m_site.PostFrameCommand(s.iCommand);
                    break;
                }
        }
        else if (c == '+' || c == '=')
            m_site.PostFrameCommand(VCMD_ZOOM_IN);
        else if (c == '-' || c == '_')
            m_site.PostFrameCommand(VCMD_ZOOM_OUT);
        // A sequence takes a single letter, found or not. This must come after the lookup, since
        // it resets m_iSequence.
        CancelKeySequence();
        return result;
    }
    }
    return FrameKeyResult::NOT_CONSUMED;
}
