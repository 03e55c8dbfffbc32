#pragma once
// The ribbon's layout as data: categories, panels and elements naming their commands by id, with
// key tips, picture indexes and menus, the File menu, the Style and Help buttons and the
// quick-access commands. A command's label and ScreenTip come from its row (app/CommandTable.h);
// the layout keeps only what belongs to a place (a key tip, a menu item's own wording). The
// window side builds the ribbon from it, and the frame's key tips walk it.
#include <wx/string.h>

#include <vector>

enum class RibbonKind
{
    Button,        // a plain button
    LargeButton,   // always shows its large picture
    MenuButton,    // a click opens its menu
    SplitButton,   // a click runs its command, the arrow opens the menu
    Gallery,       // a drop-down of gear pictures, filled when the gear loads
    EditBox,
    CheckBox,
    ComboBox,
    Empty,         // the room of one small button, no command
    Separator,     // in menus
    RecentFiles,   // the File menu's list of recent documents
};

// One item of an element's menu. Text is "label\nkey tip" like an element's.
struct RibbonMenuItem
{
    wxString sText;
    int iCommand = 0;   // 0 for a separator
    int iImage = -1;
    bool bShowDescription = false;
};

struct RibbonElement
{
    RibbonKind eKind = RibbonKind::Button;
    // "label\nkey tip"; a text ending in the line break has no key tip. "&" stays in the label.
    wxString sText;
    int iCommand = -1;
    int iSmallImage = -1;
    int iLargeImage = -1;
    wxString sTipTitle;
    wxString sTipDescription;
    std::vector<RibbonMenuItem> vMenu;
    // Set where the element's key tip differs from its text's, and for the key tip of a split or
    // menu button's arrow.
    wxString sKeyTip;
    wxString sMenuKeyTip;
    wxString sMenuHeading;   // a heading label over a File-menu element's sub-items
    int iWidth = 0;          // edit and combo boxes, pixels at 96 dpi
    std::vector<wxString> vChoices;   // the combo box's items
    wxString sWidestValue;            // the widest value the edit box shows, shown whole
    // A button that stays pressed while its command is on (one of the label choices, the zoom
    // box).
    bool bToggle = false;

    wxString GetLabel() const;     // the text before the line break
    wxString GetKeyTip() const;    // sKeyTip when set, else the text after the line break
};

struct RibbonPanel
{
    wxString sName;   // empty for the unnamed panel
    int iIcon = -1;   // index in the small strip
    std::vector<RibbonElement> vElements;
};

struct RibbonCategory
{
    wxString sName;   // "&Home": the character after "&" is the category's key tip
    std::vector<RibbonPanel> vPanels;
};

// The four categories in order: Home, Gear, Forces and View.
const std::vector<RibbonCategory>& GetRibbonCategories();
// The File menu, in order.
const std::vector<RibbonElement>& GetRibbonFileMenu();
// The Style menu button and the Help menu button of the tab row, with their menus.
const RibbonElement& GetRibbonStyleButton();
const RibbonElement& GetRibbonHelpButton();
// The application button's texts.
const RibbonElement& GetRibbonFileButton();
// The quick-access commands, in order.
const std::vector<int>& GetQuickAccessCommands();

// The first element with this command id anywhere in the ribbon (categories, File menu, tab
// row, and the sub-items of menus as elements of their own), or null.
const RibbonElement* FindRibbonElement(int iCommand);
// Every command id the ribbon carries, sub-items included, each once.
std::vector<int> GetAllRibbonCommands();
// The label without its "&" markers.
wxString StripAccelerators(const wxString& sLabel);
// The text before and after the first line break.
wxString RibbonTextLabel(const wxString& sText);
wxString RibbonTextKeyTip(const wxString& sText);
