// The ribbon's layout. Picture indexes refer to the small (16 x 16) and large (32 x 32) strips:
// the categories' strips, or the File menu's for the File menu. Labels and ScreenTips are read
// from the command rows.
#include "app/RibbonTable.h"

#include "app/CommandIds.h"
#include "app/CommandTable.h"

#include <algorithm>

namespace {

using K = RibbonKind;

// The command's row, which every command the ribbon shows has (the table test walks them).
const CommandRow& Row(int iCommand)
{
    // An empty row that lives as long as the program, so the returned reference stays valid for an
    // id without a row. Such an element then shows empty texts instead of failing.
    static const CommandRow kNone;
    const CommandRow* pRow = FindCommandRow(iCommand);
    return pRow ? *pRow : kNone;
}

// An element that is no command of its own (the Style, Help and File buttons): its texts here.
RibbonElement Plain(const wxString& sText, int iId, int iSmall, int iLarge, const wxString& sTitle,
                    const wxString& sDescription, K eKind)
{
    // Every field not set here keeps its default: no menu, no toggle, no width, no key tips of its
    // own. The wrappers below and the build functions fill those in afterwards.
    RibbonElement e;
    e.eKind = eKind;
    e.sText = sText;
    e.iCommand = iId;
    e.iSmallImage = iSmall;
    e.iLargeImage = iLarge;
    e.sTipTitle = sTitle;
    e.sTipDescription = sDescription;
    return e;
}

// A command's element: its label and ScreenTip from its row, its key tip and pictures here.
RibbonElement Button(int iId, const wxString& sKey, int iSmall, int iLarge, K eKind = K::Button)
{
    const CommandRow& row = Row(iId);
    // The key tip travels inside the text after a line break: a label "Cut" with key "x" becomes
    // "Cut\nx". An empty key still leaves the line break at the end, and GetKeyTip then answers
    // with an empty text.
    return Plain(row.sLabel + "\n" + sKey, iId, iSmall, iLarge, row.sTipTitle, row.sTip, eKind);
}

// The File menu's elements carry no line break where they have no key tip.
RibbonElement FileButton(int iId, int iPicture, K eKind = K::Button, const wxString& sKey = wxString())
{
    // One picture index serves both sizes, so a File menu picture needs the same position in the
    // small and the large strip.
    RibbonElement e = Button(iId, sKey, iPicture, iPicture, eKind);
    // Button has already added the line break, so the text is put back to the bare label. With a
    // key, as for Print, the "label\nkey" form stays.
    if (sKey.empty())
        e.sText = Row(iId).sLabel;
    return e;
}

// A menu item with its command's label; one that words its command otherwise in its place
// (the split button's "Panes on Sides") is written out as a RibbonMenuItem.
RibbonMenuItem Item(int iId, const wxString& sKey = wxString(), int iImage = -1, bool bShowDescription = false)
{
    // Without a key the label stands alone, with no line break at its end, which differs from what
    // Button does.
    const wxString& sLabel = Row(iId).sLabel;
    return {sKey.empty() ? sLabel : sLabel + "\n" + sKey, iId, iImage, bShowDescription};
}

// Takes the element by value and hands it back, so it can wrap a builder call inside a panel's
// list. It replaces the whole menu rather than adding to it.
RibbonElement WithMenu(RibbonElement e, std::vector<RibbonMenuItem> vMenu)
{
    e.vMenu = std::move(vMenu);
    return e;
}

// Marks the element as one that stays pressed while its command is on. Like WithMenu it works on a
// copy, so the calls can be nested in a list.
RibbonElement Toggle(RibbonElement e)
{
    e.bToggle = true;
    return e;
}

// Check boxes carry no picture, hence -1 for both strips.
RibbonElement Check(int iId, const wxString& sKey) { return Button(iId, sKey, -1, -1, K::CheckBox); }

// The element's menu stays empty here; the pictures belong to the drop-down and are no part of
// this table.
RibbonElement Gallery(int iId, const wxString& sKey, int iSmall, int iLarge)
{
    return Button(iId, sKey, iSmall, iLarge, K::Gallery);
}

// Builds the four categories in the order they are pushed. That order matters beyond the display:
// FindRibbonElement takes the first match, so where a command occurs twice the earlier place
// answers for it.
std::vector<RibbonCategory> BuildCategories()
{
    std::vector<RibbonCategory> v;

    // --- Home ---
    {
        RibbonCategory c{"&Home", {}};
        c.vPanels.push_back(
            {"Clipboard",
             1,
             {Button(ID_EDIT_PASTE, "v", 1, 0), Button(ID_EDIT_CUT, "x", 2, -1), Button(ID_EDIT_COPY, "c", 3, -1),
              WithMenu(Button(ID_COPY_IMAGE, "w", 4, -1, K::MenuButton),
                       {Item(ID_COPY_SMALL_IMAGE, "s", 5), Item(ID_COPY_MEDIUM_IMAGE, "m", 6),
                        Item(ID_COPY_LARGE_IMAGE, "l", 7)})}});
        c.vPanels.push_back(
            {"Editing",
             5,
             {Button(ID_EDIT_DELETE, "u", 10, -1), Button(ID_EDIT_UNDO, "", 11, -1), Button(ID_EDIT_REDO, "", 12, -1),
              WithMenu(Button(ID_SELECT_MENU, "e", 8, -1, K::MenuButton),
                       {Item(ID_EDIT_SELECT_ALL, "a", 8), Item(ID_EDIT_DESELECT_ALL, "d", 9)})}});
        // The last menu item repeats the button's own command, so the menu also offers what a
        // plain click does. GetAllRibbonCommands still lists that id once, because CollectCommand
        // drops repeats.
        RibbonElement disconnect = WithMenu(
            Button(ID_DISCONNECT_ALL, "", 15, 1, K::SplitButton),
            {Item(ID_DISCONNECT_GEAR, "g", 13), Item(ID_DISCONNECT_ROPES, "r", 14), Item(ID_DISCONNECT_ALL, "a", 15)});
        // The split button shows its picture alone; its menu names the command.
        disconnect.sText.clear();
        // Clearing the text removed the place where a key tip would be read from, so it is set by
        // itself: "i" for the button and "n" for its arrow.
        disconnect.sKeyTip = "i";
        disconnect.sMenuKeyTip = "n";
        c.vPanels.push_back({"Disconnect", 13, {disconnect}});
        c.vPanels.push_back({"Attributes",
                             16,
                             {Button(ID_FLOAT_SELECTED, "f", 18, -1), Button(ID_REVERSE_ROUTING, "r", 19, -1),
                              Button(ID_WRAP, "3", 20, -1), Button(ID_FLIP, "h", 17, -1), Button(ID_LOCK, "L", 21, -1),
                              Button(ID_UNLOCK_ALL, "U", 22, -1)}});
        // A filler that keeps its default command of -1, so CollectCommand passes over it. In the
        // Arrange list it stands between Bring Forward and Send to Back and holds one small
        // button's room; taking it out would shift the buttons after it.
        RibbonElement empty;
        empty.eKind = K::Empty;
        c.vPanels.push_back(
            {"Arrange",
             58,
             {Toggle(Button(ID_AUTO_ARRANGE, "aa", 58, 22, K::LargeButton)), Button(ID_BRING_TO_FRONT, "bf", 58, -1),
              Button(ID_BRING_FORWARD, "br", 59, -1), empty, Button(ID_SEND_TO_BACK, "sb", 61, -1),
              Button(ID_SEND_BACKWARD, "sr", 60, -1), Button(ID_PANE_SELECTION, "sp", 62, 23)}});
        // A default item has command 0, which marks a separator. The same one is copied into the
        // list twice, setting apart the horizontal alignments, the vertical ones and the
        // distribute commands.
        RibbonMenuItem sep;
        c.vPanels.push_back({"Align",
                             64,
                             {WithMenu(Button(ID_ALIGN_MENU, "y", 64, 25, K::MenuButton),
                                       {Item(ID_ALIGN_LEFT, "l", 64), Item(ID_ALIGN_CENTER, "c", 65),
                                        Item(ID_ALIGN_RIGHT, "r", 66), sep, Item(ID_ALIGN_TOP, "t", 67),
                                        Item(ID_ALIGN_MIDDLE, "m", 68), Item(ID_ALIGN_BOTTOM, "b", 69), sep,
                                        Item(ID_DISTRIBUTE_H, "h", 70), Item(ID_DISTRIBUTE_V, "v", 71)})}});
        v.push_back(std::move(c));
    }

    // --- Gear ---
    {
        RibbonCategory c{"&Gear", {}};
        c.vPanels.push_back({"Gear",
                             26,
                             {Gallery(ID_INSERT_ANCHORS, "a", 44, 8), Gallery(ID_INSERT_CONNECTORS, "c", 26, 9),
                              Gallery(ID_INSERT_DESCENDERS, "d", 45, 10), Gallery(ID_INSERT_FIRE, "v", 46, 11),
                              Gallery(ID_INSERT_KNOTS, "k", 47, 12), Gallery(ID_INSERT_LOADS, "l", 48, 13),
                              Gallery(ID_INSERT_PEOPLE, "e", 49, 14), Gallery(ID_INSERT_PULLEYS, "y", 50, 15),
                              Gallery(ID_INSERT_RATCHETS, "r", 51, 16), Gallery(ID_INSERT_OTHER, "o", 52, 17),
                              Gallery(ID_INSERT_ALL, "", 53, 18), Button(ID_INSERT_PICTURE, "p", 24, 20)}});
        c.vPanels.push_back(
            {"", 25, {Button(ID_GEAR_FINDER, "f", 25, 21, K::LargeButton), Button(ID_GEAR_REPORT, "t", 63, 24)}});
        c.vPanels.push_back({"More Gear",
                             26,
                             {Button(ID_GEAR_BUILDER, "b", 23, 19), Button(ID_CHECK_UPDATES, "u", 57, -1),
                              Button(ID_GEAR_MANAGER, "n", 54, -1)}});
        v.push_back(std::move(c));
    }

    // --- Forces ---
    {
        RibbonCategory c{"F&orces", {}};
        RibbonElement safety = Button(ID_SAFETY_FACTOR, "s", -1, -1, K::EditBox);
        safety.iWidth = 35;
        // The largest factor the box takes, as the box shows it.
        safety.sWidestValue = "100.0";
        c.vPanels.push_back(
            {"Safety Factors", 27, {safety, Check(ID_SAFETY_IN_TIPS, "t"), Check(ID_OVERLOAD_SYMBOLS, "o")}});
        c.vPanels.push_back({"Labels",
                             28,
                             {Toggle(Button(ID_LABELS_NONE, "n", 29, -1)), Toggle(Button(ID_LABELS_MAIN, "m", 30, -1)),
                              Toggle(Button(ID_LABELS_ALL, "a", 31, -1))}});
        RibbonElement units = Button(ID_FORCE_UNITS, "u", -1, -1, K::ComboBox);
        units.iWidth = 65;
        // These choices are written here because a command row supplies only the box's label and
        // ScreenTip.
        units.vChoices = {"Kilograms", "Kilonewtons", "Pounds"};
        c.vPanels.push_back({"Calculations",
                             32,
                             {Button(ID_CALCULATE_FORCES, "c", 32, 7), Check(ID_CONSIDER_ANGLES, "g"),
                              Check(ID_CONSIDER_FRICTION, "f"), units}});
        v.push_back(std::move(c));
    }

    // --- View ---
    {
        RibbonCategory c{"Vie&w", {}};
        // The first item has its own wording for the command that the button itself carries, so it
        // is spelled out instead of going through Item, which would take the row's label.
        RibbonElement reset = WithMenu(Button(ID_PANES_SIDES, "r", 33, 2, K::SplitButton),
                                       {{"Panes on Sides\nr", ID_PANES_SIDES, 33}, Item(ID_PANES_RIGHT, "g", 34)});
        // This wins over the "r" in the element's text, because GetKeyTip looks at sKeyTip first.
        // That leaves "r" for the arrow.
        reset.sKeyTip = "n";
        reset.sMenuKeyTip = "r";
        c.vPanels.push_back(
            {"Panes",
             33,
             {reset, Check(ID_PANE_FOLDERS, "o"), Check(ID_PANE_ICONS, "i"), Check(ID_PANE_PROPERTIES, "p"),
              Check(ID_VIEW_MESSAGE_BAR, "e"), Check(ID_PANE_SNIPPETS, "e"), Check(ID_VIEW_STATUS_BAR, "s")}});
        c.vPanels.push_back(
            {"Show/Hide",
             37,
             {Check(ID_SHOW_ROPE_ANGLES, "a"), Check(ID_SHOW_ROPE_BENDERS, "b"), Check(ID_SHOW_ROPE_LENGTHS, "l"),
              Check(ID_SHOW_GRID, "g"), Check(ID_SNAP_TO_GRID, "k")}});
        c.vPanels.push_back({"Zoom",
                             39,
                             {Button(ID_ZOOM_TO_FIT, "f", 40, 5, K::LargeButton),
                              Button(ID_ZOOM_TO_SELECTION, "f", 40, 6, K::LargeButton),
                              Button(ID_ZOOM_DIALOG, "p", 39, 4, K::LargeButton), Button(ID_ZOOM_IN, "+", 41, -1),
                              Button(ID_ZOOM_OUT, "-", 42, -1), Toggle(Button(ID_ZOOM_BOX, "z", 43, -1))}});
        v.push_back(std::move(c));
    }
    return v;
}

// Builds the File menu from top to bottom. Its picture indexes count in the File menu's own
// strips, so 5 here is a different picture from 5 in the categories.
std::vector<RibbonElement> BuildFileMenu()
{
    // One separator is made and copied into the list twice. Its command stays -1, which keeps it
    // out of the collected ids.
    RibbonElement separator;
    separator.eKind = K::Separator;
    // The second item carries the same command as the menu button itself. The first one,
    // ID_INSERT_PICTURE, also stands in the Gear category, and a search by id finds that place
    // first.
    RibbonElement insert =
        WithMenu(FileButton(ID_FILE_INSERT, 2, K::MenuButton),
                 {{"Insert &Picture\np", ID_INSERT_PICTURE, 3}, {"Insert Kelvane &File\nf", ID_FILE_INSERT, 2}});
    insert.sMenuHeading = "Insert a file onto the current workspace";
    RibbonElement saveAs =
        WithMenu(FileButton(ID_FILE_SAVE_AS, 5, K::MenuButton), {{"Save as &Kelvane File", ID_FILE_SAVE_AS, 5, true},
                                                                 Item(ID_SAVE_IMAGE, "", 5, true),
                                                                 Item(ID_SAVE_GEAR_REPORT, "", 5, true)});
    saveAs.sMenuHeading = "Save the document in a different format or location";
    // The one File menu element built with a key tip, so its text keeps the line break: "p"
    // belongs to the button and "w" to its arrow.
    RibbonElement print = WithMenu(FileButton(ID_FILE_PRINT, 6, K::MenuButton, "p"),
                                   {Item(ID_FILE_PRINT, "", 6, true), Item(ID_FILE_PRINT_SETUP, "", 7, true)});
    print.sMenuKeyTip = "w";
    print.sMenuHeading = "Preview and print the document";
    // A place for the list of documents, not a command: the id stays -1 and the label is given
    // here since there is no row to read it from.
    RibbonElement recent;
    recent.eKind = K::RecentFiles;
    recent.sText = "Recent Documents";
    recent.iWidth = 300;
    return {FileButton(ID_FILE_NEW, 0),
            FileButton(ID_FILE_OPEN, 1),
            insert,
            FileButton(ID_FILE_SAVE, 4),
            saveAs,
            separator,
            print,
            separator,
            FileButton(ID_FILE_CLOSE, 8),
            recent,
            FileButton(ID_OPTIONS, 9),
            FileButton(ID_APP_ABOUT, 10),
            FileButton(ID_APP_EXIT, 11)};
}

// Adds an id once, in the order first met. Zero (separators and the Help button) and -1 (elements
// without a command) are left out. The search is linear, which suits a list as short as the
// ribbon's.
void CollectCommand(std::vector<int>& v, int iCommand)
{
    if (iCommand > 0 && std::find(v.begin(), v.end(), iCommand) == v.end())
        v.push_back(iCommand);
}

// Takes the element before its menu. For the Disconnect button the result is ID_DISCONNECT_ALL,
// ID_DISCONNECT_GEAR, ID_DISCONNECT_ROPES; the menu's own ID_DISCONNECT_ALL is a repeat and is
// dropped.
void CollectElement(std::vector<int>& v, const RibbonElement& e)
{
    CollectCommand(v, e.iCommand);
    for (const RibbonMenuItem& m : e.vMenu)
        CollectCommand(v, m.iCommand);
}

// Sub-items found by command id answer as elements of their own, made once.
const std::vector<RibbonElement>& MenuItemsAsElements()
{
    // Filled on the first call and unchanged afterwards, so pointers into it that
    // FindRibbonElement hands out stay valid. The getters used inside must not lead back to this
    // function, since the static is still being initialised while they run.
    static const std::vector<RibbonElement> v = [] {
        std::vector<RibbonElement> out;
        auto add = [&out](const RibbonElement& e) {
            for (const RibbonMenuItem& m : e.vMenu)
                if (m.iCommand > 0)
                {
                    // Only the text, command, small picture and description are carried over. The
                    // kind stays Button, the large picture -1 and the ScreenTip title empty, even
                    // if the command has a fuller element elsewhere.
                    RibbonElement s;
                    s.sText = m.sText;
                    s.iCommand = m.iCommand;
                    s.iSmallImage = m.iImage;
                    s.sTipDescription = Row(m.iCommand).sTip;
                    out.push_back(s);
                }
        };
        // The same order as the search itself: categories, File menu, then the Style and Help
        // buttons. A command held by several menus thus answers with the wording of the first.
        for (const RibbonCategory& c : GetRibbonCategories())
            for (const RibbonPanel& p : c.vPanels)
                for (const RibbonElement& e : p.vElements)
                    add(e);
        for (const RibbonElement& e : GetRibbonFileMenu())
            add(e);
        add(GetRibbonStyleButton());
        add(GetRibbonHelpButton());
        return out;
    }();
    return v;
}

}

// "Paste\nv" gives "Paste"; a text without a line break comes back whole.
wxString RibbonTextLabel(const wxString& sText) { return sText.BeforeFirst('\n'); }

// "Paste\nv" gives "v". A text that ends in the line break and one that has none both give an
// empty key tip.
wxString RibbonTextKeyTip(const wxString& sText) { return sText.Find('\n') == wxNOT_FOUND ? wxString() : sText.AfterFirst('\n'); }

// "&Home" becomes "Home" and "F&orces" becomes "Forces", while a doubled "&&" stands for a real
// ampersand and leaves one "&". A lone "&" at the very end is dropped.
wxString StripAccelerators(const wxString& sLabel)
{
    wxString s;
    for (size_t i = 0; i < sLabel.length(); ++i)
    {
        if (sLabel[i] == '&')
        {
            // The length is tested before the next character is read, so a marker in last place
            // does not look past the end.
            if (i + 1 < sLabel.length() && sLabel[i + 1] == '&')
            {
                s += '&';
                // Steps over the second "&", which would otherwise be taken for the marker of the
                // character after it.
                ++i;
            }
            continue;
        }
        s += sLabel[i];
    }
    return s;
}

wxString RibbonElement::GetLabel() const { return RibbonTextLabel(sText); }

// An element whose own key tip is empty falls back to its text, so an empty sKeyTip cannot be used
// to hide a key tip the text contains.
wxString RibbonElement::GetKeyTip() const { return sKeyTip.empty() ? RibbonTextKeyTip(sText) : sKeyTip; }

// The table is built on the first call, not at program start, so the command rows are first read
// when somebody asks for the ribbon. Later calls return the same object, and references and
// pointers into it last until the program ends.
const std::vector<RibbonCategory>& GetRibbonCategories()
{
    static const std::vector<RibbonCategory> v = BuildCategories();
    return v;
}

const std::vector<RibbonElement>& GetRibbonFileMenu()
{
    static const std::vector<RibbonElement> v = BuildFileMenu();
    return v;
}

const RibbonElement& GetRibbonStyleButton()
{
    // The button has no command and no pictures, only a label. Its items take their labels from
    // the command rows, without key tips or pictures.
    static const RibbonElement e = WithMenu(Plain("Style", -1, -1, -1, "Modify Visual Style",
                                                  "Change the appearance of Kelvane by choosing a visual style",
                                                  K::MenuButton),
                                            {Item(ID_LOOK_LIGHT_BLUE), Item(ID_LOOK_COLORFUL), Item(ID_LOOK_WHITE),
                                             Item(ID_LOOK_DARK_GRAY), Item(ID_LOOK_BLACK)});
    return e;
}

const RibbonElement& GetRibbonHelpButton()
{
    // An empty label with the key tip "a". Its command is 0, which CollectCommand leaves out; the
    // bare {} in the list is a separator. Three items have their own wording for commands that
    // also stand elsewhere in the ribbon.
    static const RibbonElement e =
        WithMenu(Plain("\na", 0, 0, -1, "Help Menu", "Quickly access Help, tips, and Kelvane preferences.",
                       K::MenuButton),
                 {Item(ID_HELP_TOPIC),
                  Item(ID_HELP_SELECTED),
                  {},
                  {"&Check for Updates", ID_CHECK_UPDATES},
                  {"Kelvane &Options", ID_OPTIONS},
                  Item(ID_TIP_OF_DAY),
                  {"&About Kelvane", ID_APP_ABOUT}});
    return e;
}

const RibbonElement& GetRibbonFileButton()
{
    // An empty label with the key tip "f". Neither FindRibbonElement nor GetAllRibbonCommands
    // visits this element.
    static const RibbonElement e =
        Plain("\nf", -1, -1, -1, "File menu",
              "Click this to open, save, or print, as well as change Kelvane program options.", K::MenuButton);
    return e;
}

const std::vector<int>& GetQuickAccessCommands()
{
    // These ids all stand in the Home category or the File menu too, which is why
    // GetAllRibbonCommands need not add this list.
    static const std::vector<int> v = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_UNDO, ID_EDIT_REDO,
                                       ID_FILE_PRINT};
    return v;
}

// Searches full elements before menu items, so ID_DISCONNECT_ALL answers with the split button and
// ID_DISCONNECT_GEAR with an element made from its menu item. The result points into tables that
// live as long as the program; the caller must not delete it. The Style and Help buttons are not
// compared themselves, only their items.
const RibbonElement* FindRibbonElement(int iCommand)
{
    for (const RibbonCategory& c : GetRibbonCategories())
        for (const RibbonPanel& p : c.vPanels)
            for (const RibbonElement& e : p.vElements)
                if (e.iCommand == iCommand)
                    return &e;
    for (const RibbonElement& e : GetRibbonFileMenu())
        if (e.iCommand == iCommand)
            return &e;
    for (const RibbonElement& e : MenuItemsAsElements())
        if (e.iCommand == iCommand)
            return &e;
    return nullptr;
}

// Walks the places in the order FindRibbonElement favours, and each id keeps the position where it
// was first met. The caller gets its own copy of the list.
std::vector<int> GetAllRibbonCommands()
{
    std::vector<int> v;
    for (const RibbonCategory& c : GetRibbonCategories())
        for (const RibbonPanel& p : c.vPanels)
            for (const RibbonElement& e : p.vElements)
                CollectElement(v, e);
    for (const RibbonElement& e : GetRibbonFileMenu())
        CollectElement(v, e);
    CollectElement(v, GetRibbonStyleButton());
    CollectElement(v, GetRibbonHelpButton());
    return v;
}
