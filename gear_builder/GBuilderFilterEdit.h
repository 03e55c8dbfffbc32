#pragma once
// The keys of a filter box (the Gear Builder's and the Gear Manager's): Enter does nothing, so
// it neither presses a button nor closes the dialog; Escape empties a box that holds text; Escape
// in an empty box goes on to the dialog, which closes.
#include <wx/string.h>

class CGBuilderFilterEdit
{
public:
    enum Key
    {
        KEY_ENTER,
        KEY_ESCAPE,
        KEY_OTHER,
    };
    // True when the key is handled here; *pbEmptyBox is set when the box is to be emptied.
    static bool PreTranslateKeyDown(Key eKey, const wxString& sText, bool* pbEmptyBox);
};
