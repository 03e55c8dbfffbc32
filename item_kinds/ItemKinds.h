#pragma once
// The built-in item kinds in one table: what each kind is called and found by, its pictures, the
// command that inserts it, its help page, gear-pane sections, linking sound and picture size.
// The kinds' constructors take these from here; commands and panes can walk the same table.
// Gear items made from gear files take theirs from the file and are not listed.
#include <span>

class CTool;

struct CItemKind
{
    int iTypeID;   // also the resource of the kind's icon
    const char* pszName;
    const char* pszKeywords;
    int iMainImageID;     // -1: drawn, no picture
    int iInsertCommand;   // -1: not inserted by a command of its own
    const char* pszHelpPage;
    bool bHasHelpPage;   // whether the properties pane offers the page
    unsigned uGearCategories;
    int iSound;           // enumSound
    int iBitmapPercent;   // the picture's size as drawn at 100 %
};

std::span<const CItemKind> GetItemKinds();
// The kind of the type id, or null for one that is not in the table.
const CItemKind* FindItemKind(int iTypeID);
// The kind a command inserts, or null for a command that inserts no built-in kind.
const CItemKind* FindItemKindByInsertCommand(int iCommand);
// Gives the item every value of its kind's row; a type id not in the table is reported and
// changes nothing.
void ApplyItemKind(CTool& tool, int iTypeID);
