#pragma once
// The Text Properties dialog without its window: the length check on OK, where the window
// opens (the rectangle kept from the last accepted text, kept on screen), the question Escape
// asks about a changed text, and what the accepted text does to the item.
#include "platform/Types.h"

#include <wx/string.h>

class CMainFrame;
class CText;
class CToskerDoc;

class CTextPropertiesForm
{
public:
    static constexpr int MAX_TEXT = 1500;

    // The warning OK shows for the text, or empty when it may be accepted.
    static wxString CheckText(const wxString& sText);

    // The window's rectangle (left, top, right, bottom): the stored one kept within 90 % of the
    // screen and on it, or, with nothing stored, the template's made 100 pixels wider.
    static CRect PlaceWindow(const CRect& rectTemplate, int iScreenWidth, int iScreenHeight);
    // Stores the rectangle of the window whose text was accepted.
    static void StoreWindow(const CRect& rectWindow);

    // What closing with Escape, Cancel or the close box does.
    enum class CancelAction
    {
        Close,   // close as cancelled
        Stay,    // keep the dialog open
        Accept,  // do what OK does
    };
    // bModified: the user changed the text; asks "Save changes to text?" when so.
    static CancelAction OnCancel(bool bModified);
};

// Stores an accepted text in the item; an emptied text deletes it. One undo snapshot when
// something changed; true when it did.
bool ApplyTextProperties(CToskerDoc* pDoc, CMainFrame* pFrame, CText* pText, const wxString& sText);
