// What a filter box does with Enter and Escape before the dialog sees them.
#include "gear_builder/GBuilderFilterEdit.h"

bool CGBuilderFilterEdit::PreTranslateKeyDown(Key eKey, const wxString& sText, bool* pbEmptyBox)
{
    if (pbEmptyBox)
        *pbEmptyBox = false;
    if (eKey == KEY_ENTER)
        return true;
    if (eKey == KEY_ESCAPE && !sText.empty())
    {
        if (pbEmptyBox)
            *pbEmptyBox = true;
        return true;
    }
    return false;
}
