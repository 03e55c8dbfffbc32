// The ribbon's contents. Picture indexes refer to the small (16 x 16) and large (32 x 32) strips:
// the categories' strips, or the File menu's for the File menu.
#include "app/RibbonTable.h"

#include "app/CommandIds.h"

#include <algorithm>

namespace {

using K = RibbonKind;

const wxString kInsertTail = "\r\rYou can also insert gear by dragging it from the Gear Finder or a gear pane.";

RibbonElement Button(const wxString& sText, int iId, int iSmall, int iLarge, const wxString& sTitle,
                     const wxString& sDescription, K eKind = K::Button)
{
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

RibbonElement WithMenu(RibbonElement e, std::vector<RibbonMenuItem> vMenu)
{
    e.vMenu = std::move(vMenu);
    return e;
}

RibbonElement Toggle(RibbonElement e)
{
    e.bToggle = true;
    return e;
}

RibbonElement Check(const wxString& sText, int iId, const wxString& sTitle, const wxString& sDescription)
{
    return Button(sText, iId, -1, -1, sTitle, sDescription, K::CheckBox);
}

RibbonElement Gallery(const wxString& sText, int iId, int iSmall, int iLarge, const wxString& sTitle,
                      const wxString& sWhat)
{
    return Button(sText, iId, iSmall, iLarge, sTitle,
                  "Click this button to display a menu and then click on " + sWhat +
                      " to insert it in the center of the workspace." + kInsertTail,
                  K::Gallery);
}

std::vector<RibbonCategory> BuildCategories()
{
    std::vector<RibbonCategory> v;

    // --- Home ---
    {
        RibbonCategory c{"&Home", {}};
        c.vPanels.push_back(
            {"Clipboard",
             1,
             {Button("Paste\nv", ID_EDIT_PASTE, 1, 0, "Paste",
                     "Insert the gear that is stored on the clipboard onto the workspace."),
              Button("Cut\nx", ID_EDIT_CUT, 2, -1, "Cut", "Delete the selected gear and put it on the clipboard."),
              Button("Copy\nc", ID_EDIT_COPY, 3, -1, "Copy", "Copy the selected gear onto the clipboard."),
              WithMenu(Button("Copy Image\nw", ID_COPY_IMAGE, 4, -1, "Copy Image",
                              "Copy the workspace onto the clipboard as an image. You can then paste the image into "
                              "other programs, such as Microsoft PowerPoint or Word.",
                              K::MenuButton),
                       {{"Copy Small Image\ns", ID_COPY_SMALL_IMAGE, 5},
                        {"Copy Medium Image\nm", ID_COPY_MEDIUM_IMAGE, 6},
                        {"Copy Large Image\nl", ID_COPY_LARGE_IMAGE, 7}})}});
        c.vPanels.push_back(
            {"Editing",
             5,
             {Button("Delete\nu", ID_EDIT_DELETE, 10, -1, "Delete", "Delete the selected item."),
              Button("Undo\n", ID_EDIT_UNDO, 11, -1, "Undo", "Undo the last action."),
              Button("Redo\n", ID_EDIT_REDO, 12, -1, "Redo", "Redo the previously undone action."),
              WithMenu(Button("Select\ne", ID_SELECT_MENU, 8, -1, "Select All", "Select or deselect all gear.",
                              K::MenuButton),
                       {{"Select All\na", ID_EDIT_SELECT_ALL, 8}, {"Deselect All\nd", ID_EDIT_DESELECT_ALL, 9}})}});
        RibbonElement disconnect =
            WithMenu(Button("", ID_DISCONNECT_ALL, 15, 1, "Disconnect All",
                            "Disconnect all ropes and gear from the selected item.", K::SplitButton),
                     {{"Disconnect from Gear\ng", ID_DISCONNECT_GEAR, 13},
                      {"Disconnect from Rope(s)\nr", ID_DISCONNECT_ROPES, 14},
                      {"Disconnect from All\na", ID_DISCONNECT_ALL, 15}});
        disconnect.sKeyTip = "i";
        disconnect.sMenuKeyTip = "n";
        c.vPanels.push_back({"Disconnect", 13, {disconnect}});
        c.vPanels.push_back(
            {"Attributes",
             16,
             {Button("Float on Ropes\nf", ID_FLOAT_SELECTED, 18, -1, "Float",
                     "Float the selected gear on the rope.\r\rGear can only be floated if it is not linked to other "
                     "gear and the adjacent rope ends are anchored. You can float all floatable gear by first "
                     "selecting all of the gear."),
              Button("Reverse Rope Routing\nr", ID_REVERSE_ROUTING, 19, -1, "Reverse Rope Routing",
                     "Reverse the default rope entry and exit points."),
              Button("Wrap-3-pull-2\n3", ID_WRAP, 20, -1, "Wrap",
                     "Wrap the rope around this item.\r\rThis command is disabled if the selected gear does not "
                     "support the wrap-3-pull-2 command."),
              Button("Flip Horizontally\nh", ID_FLIP, 17, -1, "Flip", "Flip the selected gear horizontally."),
              Button("Lock Item\nL", ID_LOCK, 21, -1, "Lock Item",
                     "Lock the selected item(s). When an item is locked, it cannot be selected, moved, deleted, or "
                     "modified."),
              Button("Unlock All\nU", ID_UNLOCK_ALL, 22, -1, "Unlock All", "Unlock all locked items.")}});
        RibbonElement empty;
        empty.eKind = K::Empty;
        c.vPanels.push_back(
            {"Arrange",
             58,
             {Toggle(Button("Auto Arrange\naa", ID_AUTO_ARRANGE, 58, 22, "Auto Arrange Gear",
                            "Automatically determine the order that the gear is drawn.", K::LargeButton)),
              Button("Bring to &Front\nbf", ID_BRING_TO_FRONT, 58, -1, "Bring to Front",
                     "Move the selected gear to the front so it is drawn on top of other gear."),
              Button("Bring Fo&rward\nbr", ID_BRING_FORWARD, 59, -1, "Bring Forward",
                     "Move the selected gear forward so it is drawn on top of other gear."),
              empty,
              Button("Send to &Back\nsb", ID_SEND_TO_BACK, 61, -1, "Send to Back",
                     "Move the selected gear to the back so it is drawn behind other gear."),
              Button("Send Back&ward\nsr", ID_SEND_BACKWARD, 60, -1, "Send Backward",
                     "Move the selected item backward so it is drawn behind other gear."),
              Button("Selection Pane\nsp", ID_PANE_SELECTION, 62, 23, "Selection Pane",
                     "Show or hide the selection pane to select individual objects or to arrange the drawing "
                     "order.")}});
        RibbonMenuItem sep;
        c.vPanels.push_back(
            {"Align",
             64,
             {WithMenu(Button("Align\ny", ID_ALIGN_MENU, 64, 25, "Align",
                              "Align the edges of multiple selected objects.", K::MenuButton),
                       {{"Align Left\nl", ID_ALIGN_LEFT, 64},
                        {"Align Center\nc", ID_ALIGN_CENTER, 65},
                        {"Align Right\nr", ID_ALIGN_RIGHT, 66},
                        sep,
                        {"Align Top\nt", ID_ALIGN_TOP, 67},
                        {"Align Middle\nm", ID_ALIGN_MIDDLE, 68},
                        {"Align Bottom\nb", ID_ALIGN_BOTTOM, 69},
                        sep,
                        {"Distribute Horizontally\nh", ID_DISTRIBUTE_H, 70},
                        {"Distribute Vertically\nv", ID_DISTRIBUTE_V, 71}})}});
        v.push_back(std::move(c));
    }

    // --- Gear ---
    {
        RibbonCategory c{"&Gear", {}};
        c.vPanels.push_back(
            {"Gear",
             26,
             {Gallery("Anchors\na", ID_INSERT_ANCHORS, 44, 8, "Insert Anchors", "an anchor"),
              Gallery("Connectors\nc", ID_INSERT_CONNECTORS, 26, 9, "Insert Connectors", "a connector"),
              Gallery("Descenders\nd", ID_INSERT_DESCENDERS, 45, 10, "Insert Descending Devices", "a descending device"),
              Gallery("Fire\nv", ID_INSERT_FIRE, 46, 11, "Insert Firefighting Items", "a firefighting item"),
              Gallery("Knots and Ropes\nk", ID_INSERT_KNOTS, 47, 12, "Insert Knots and Ropes", "a knot or rope"),
              Gallery("Loads\nl", ID_INSERT_LOADS, 48, 13, "Insert Loads", "a load"),
              Gallery("People\ne", ID_INSERT_PEOPLE, 49, 14, "Insert People", "a person"),
              Gallery("Pulleys\ny", ID_INSERT_PULLEYS, 50, 15, "Insert Pulleys", "a pulley"),
              Gallery("Ratchets\nr", ID_INSERT_RATCHETS, 51, 16, "Insert Ratcheting Devices", "a ratcheting device"),
              Gallery("Other\no", ID_INSERT_OTHER, 52, 17, "Insert Other Gear", "an item"),
              Button("All\n", ID_INSERT_ALL, 53, 18, "Insert All Gear",
                     "Click this button to display a menu containing all of the gear (grouped by category), click "
                     "on an item to insert it in the center of the workspace." +
                         kInsertTail,
                     K::Gallery),
              Button("Insert Picture\np", ID_INSERT_PICTURE, 24, 20, "Insert Picture",
                     "Insert a picture from a file onto the workspace.")}});
        c.vPanels.push_back(
            {"",
             25,
             {Button("Gear Finder\nf", ID_GEAR_FINDER, 25, 21, "Gear Finder",
                     "Display the Gear Finder to search for gear and insert it onto the workspace.", K::LargeButton),
              Button("Gear Report\nt", ID_GEAR_REPORT, 63, 24, "Gear Report",
                     "View a list of items that are on the workspace.")}});
        c.vPanels.push_back(
            {"More Gear",
             26,
             {Button("Gear Builder\nb", ID_GEAR_BUILDER, 23, 19, "Gear Builder",
                     "Display the Gear Builder to create or modify gear."),
              Button("Check for Updates\nu", ID_CHECK_UPDATES, 57, -1, "Check for Updates",
                     "Check for updated gear or updates to the Kelvane application."),
              Button("Gear Manager\nn", ID_GEAR_MANAGER, 54, -1, "Gear Manager",
                     "Display the Gear Manager to select which gear is available (and to reduce clutter by hiding "
                     "gear you don't use).")}});
        v.push_back(std::move(c));
    }

    // --- Forces ---
    {
        RibbonCategory c{"F&orces", {}};
        RibbonElement safety = Button("Safety Factor:\ns", ID_SAFETY_FACTOR, -1, -1, "Safety Factor",
                                      "Specify the minimum safety factor. For example, enter \"10\" if the gear must "
                                      "be at least 10 times as strong as the load it carries.",
                                      K::EditBox);
        safety.iWidth = 35;
        // The largest factor the box takes, as the box shows it.
        safety.sWidestValue = "100.0";
        c.vPanels.push_back(
            {"Safety Factors",
             27,
             {safety,
              Check("Show in ScreenTips\nt", ID_SAFETY_IN_TIPS, "Show Safety Factors in ScreenTips",
                    "Display the gear safety factors in popup ScreenTips. (The safety factors will only be displayed "
                    "if the forces have been calculated.)"),
              Check("Overload Symbols\no", ID_OVERLOAD_SYMBOLS, "Show Force Overload Symbols",
                    "Display \"overload\" symbols next to gear based on the forces and safety factor. (The symbols "
                    "will only be displayed if the forces have been calculated.)")}});
        c.vPanels.push_back(
            {"Labels",
             28,
             {Toggle(Button("No Labels\nn", ID_LABELS_NONE, 29, -1, "No Force Labels", "Do not display force labels.")),
              Toggle(Button("Main Gear\nm", ID_LABELS_MAIN, 30, -1, "Main Force Labels",
                     "Display force labels next to anchors, ropes, and loads.")),
              Toggle(Button("All Gear\na", ID_LABELS_ALL, 31, -1, "All Force Labels",
                     "Display force labels next to all gear."))}});
        RibbonElement units = Button("Units:\nu", ID_FORCE_UNITS, -1, -1, "Force Calculation Units",
                                     "Select the units that you want used when forces are displayed.", K::ComboBox);
        units.iWidth = 65;
        units.vChoices = {"Kilograms", "Kilonewtons", "Pounds"};
        c.vPanels.push_back(
            {"Calculations",
             32,
             {Button("Calculate Forces\nc", ID_CALCULATE_FORCES, 32, 7, "Calculate Forces",
                     "Calculate the forces in this system."),
              Check("Consider Angles\ng", ID_CONSIDER_ANGLES, "Consider Force Angles",
                    "Consider angles (i.e., horizontal forces) when calculating forces."),
              Check("Consider Friction\nf", ID_CONSIDER_FRICTION, "Consider Friction",
                    "Consider the effect of friction when calculating forces."),
              units}});
        v.push_back(std::move(c));
    }

    // --- View ---
    {
        RibbonCategory c{"Vie&w", {}};
        RibbonElement reset = WithMenu(Button("Reset Panes\nr", ID_PANES_SIDES, 33, 2, "Reset Panes",
                                              "Reset the location of the gear and property panes.", K::SplitButton),
                                       {{"Panes on Sides\nr", ID_PANES_SIDES, 33},
                                        {"Panes on Right\ng", ID_PANES_RIGHT, 34}});
        reset.sKeyTip = "n";
        reset.sMenuKeyTip = "r";
        c.vPanels.push_back(
            {"Panes",
             33,
             {reset,
              Check("Gear Pane (folders)\no", ID_PANE_FOLDERS, "Show Gear Pane (folders)",
                    "Show or hide the gear pane (folder view)."),
              Check("Gear Pane (icons)\ni", ID_PANE_ICONS, "Show Gear Pane (icons)",
                    "Show or hide the gear pane (icon view)."),
              Check("Properties Pane\np", ID_PANE_PROPERTIES, "Show Properties Pane",
                    "Show or hide the properties pane."),
              Check("Message Bar\ne", ID_VIEW_MESSAGE_BAR, "Show Message Bar",
                    "Show or hide the message bar above the workspace.\r\rThe message bar provides instructions as "
                    "you interact with gear on the workspace."),
              Check("Snippets Pane\ne", ID_PANE_SNIPPETS, "Show Snippets Pane", "Show or hide the snippets pane."),
              Check("Status Bar\ns", ID_VIEW_STATUS_BAR, "Show Status Bar",
                    "Show or hide the status bar at the bottom of the Kelvane screen.\r\rImportant messages are "
                    "displayed on the left side of the status bar. You can right-click on the status bar for "
                    "additional configuration options.")}});
        c.vPanels.push_back(
            {"Show/Hide",
             37,
             {Check("Rope Angles\na", ID_SHOW_ROPE_ANGLES, "Show Rope Angles",
                    "Show or hide the angles where ropes change directions."),
              Check("Rope Benders\nb", ID_SHOW_ROPE_BENDERS, "Show Rope Benders",
                    "Show or hide the handles that used to bend (i.e., curve) ropes and hoses."),
              Check("Rope Lengths\nl", ID_SHOW_ROPE_LENGTHS, "Show Rope Lengths",
                    "Show or hide the length and dimensions of ropes.\r\rClicking this button also allows you to "
                    "specify the units that are used to measure lengths."),
              Check("Gridlines\ng", ID_SHOW_GRID, "Show Gridlines", "Show or hide the background grid."),
              Check("Snap to Grid\nk", ID_SNAP_TO_GRID, "Snap to Grid",
                    "When dragging gear, snap it to the background grid.\r\rThis command is disabled unless you "
                    "select the Gridlines checkbox.")}});
        c.vPanels.push_back(
            {"Zoom",
             39,
             {Button("Zoom to Fit\nf", ID_ZOOM_TO_FIT, 40, 5, "Zoom to Fit (Ctrl+0)",
                     "Zoom so the gear fills the workspace.", K::LargeButton),
              Button("Zoom to Selection\nf", ID_ZOOM_TO_SELECTION, 40, 6, "Zoom to Selection",
                     "Zoom so the selected gear fills the workspace.", K::LargeButton),
              Button("Zoom %\np", ID_ZOOM_DIALOG, 39, 4, "Zoom Dialog",
                     "Open the Zoom dialog to specify the zoom level of the workspace.", K::LargeButton),
              Button("Zoom In\n+", ID_ZOOM_IN, 41, -1, "Zoom In", "Enlarge all the items."),
              Button("Zoom Out\n-", ID_ZOOM_OUT, 42, -1, "Zoom Out", "Shrink all the items."),
              Toggle(Button("Zoom Box\nz", ID_ZOOM_BOX, 43, -1, "Zoom Box",
                     "Enlarge a rectangular area of the screen.\r\rAfter choosing this command, click and drag your "
                     "mouse on the workspace."))}});
        v.push_back(std::move(c));
    }
    return v;
}

std::vector<RibbonElement> BuildFileMenu()
{
    RibbonElement separator;
    separator.eKind = K::Separator;
    RibbonElement insert = WithMenu(Button("&Insert", ID_FILE_INSERT, 2, 2, "Insert",
                                           "Insert an existing document into the active document.", K::MenuButton),
                                    {{"Insert &Picture\np", ID_INSERT_PICTURE, 3}, {"Insert Kelvane &File\nf", ID_FILE_INSERT, 2}});
    insert.sMenuHeading = "Insert a file onto the current workspace";
    RibbonElement saveAs = WithMenu(Button("Save &As", ID_FILE_SAVE_AS, 5, 5, "Save As",
                                           "Save the document as a Kelvane file.", K::MenuButton),
                                    {{"Save as &Kelvane File", ID_FILE_SAVE_AS, 5, true},
                                     {"Save as &Image", ID_SAVE_IMAGE, 5, true},
                                     {"Save as &Gear Report", ID_SAVE_GEAR_REPORT, 5, true}});
    saveAs.sMenuHeading = "Save the document in a different format or location";
    RibbonElement print = WithMenu(Button("Print\np", ID_FILE_PRINT, 6, 6, "Print", "Print the active document.",
                                          K::MenuButton),
                                   {{"Print", ID_FILE_PRINT, 6, true}, {"Print Set&up", ID_FILE_PRINT_SETUP, 7, true}});
    print.sMenuKeyTip = "w";
    print.sMenuHeading = "Preview and print the document";
    RibbonElement recent;
    recent.eKind = K::RecentFiles;
    recent.sText = "Recent Documents";
    recent.iWidth = 300;
    return {Button("&New", ID_FILE_NEW, 0, 0, "New", "Create a new document."),
            Button("&Open", ID_FILE_OPEN, 1, 1, "Open", "Open an existing document."),
            insert,
            Button("&Save", ID_FILE_SAVE, 4, 4, "Save", "Save the active document."),
            saveAs,
            separator,
            print,
            separator,
            Button("&Close", ID_FILE_CLOSE, 8, 8, "Close", "Close the active document."),
            recent,
            Button("Kelvane Opt&ions", ID_OPTIONS, 9, 9, "Kelvane Options", "Change program options and preferences."),
            Button("About &Kelvane", ID_APP_ABOUT, 10, 10, "About Kelvane",
                   "Display program information, version number and copyright."),
            Button("E&xit", ID_APP_EXIT, 11, 11, "Exit", "Quit Kelvane (prompts to save document).")};
}

void CollectCommand(std::vector<int>& v, int iCommand)
{
    if (iCommand > 0 && std::find(v.begin(), v.end(), iCommand) == v.end())
        v.push_back(iCommand);
}

void CollectElement(std::vector<int>& v, const RibbonElement& e)
{
    CollectCommand(v, e.iCommand);
    for (const RibbonMenuItem& m : e.vMenu)
        CollectCommand(v, m.iCommand);
}

// The string table's descriptions of commands that stand in menus only.
wxString MenuCommandDescription(int iCommand)
{
    struct Prompt
    {
        int iCommand;
        const char* sText;
    };
    static const Prompt kPrompts[] = {
        {ID_COPY_SMALL_IMAGE, "Copy the workspace to the clipboard as a small image."},
        {ID_COPY_MEDIUM_IMAGE, "Copy the workspace to the clipboard as a medium-sized image."},
        {ID_COPY_LARGE_IMAGE, "Copy the workspace to the clipboard as a large image."},
        {ID_EDIT_SELECT_ALL, "Select all items."},
        {ID_EDIT_DESELECT_ALL, "Remove the selection from all items."},
        {ID_DISCONNECT_GEAR, "Disconnect the gear from the selected item."},
        {ID_DISCONNECT_ROPES, "Disconnect the rope from the selected item."},
        {ID_ALIGN_LEFT, "Align the left edges of the selected gear"},
        {ID_ALIGN_CENTER, "Align the horizontal centers of the selected gear"},
        {ID_ALIGN_RIGHT, "Align the right edges of the selected gear"},
        {ID_ALIGN_TOP, "Align the top edges of the selected gear"},
        {ID_ALIGN_MIDDLE, "Align the vertical middle of the selected gear"},
        {ID_ALIGN_BOTTOM, "Align the bottom edges of the selected gear"},
        {ID_DISTRIBUTE_H, "Evenly distribute the selected gear horizontally"},
        {ID_DISTRIBUTE_V, "Evenly distribute the selected gear vertically"},
        {ID_PANES_RIGHT, "Reset the gear and property panes so they are hidden on the right side of the screen."},
        {ID_SAVE_IMAGE, "Save the document as a bitmap, jpg, png, or tif image file."},
        {ID_SAVE_GEAR_REPORT, "Save a list of gear that can be opened in a spreadsheet program."},
        {ID_FILE_PRINT_SETUP, "Change the printer and printing options."},
    };
    for (const Prompt& p : kPrompts)
        if (p.iCommand == iCommand)
            return p.sText;
    return wxString();
}

// Sub-items found by command id answer as elements of their own, made once.
const std::vector<RibbonElement>& MenuItemsAsElements()
{
    static const std::vector<RibbonElement> v = [] {
        std::vector<RibbonElement> out;
        auto add = [&out](const RibbonElement& e) {
            for (const RibbonMenuItem& m : e.vMenu)
                if (m.iCommand > 0)
                {
                    RibbonElement s;
                    s.sText = m.sText;
                    s.iCommand = m.iCommand;
                    s.iSmallImage = m.iImage;
                    s.sTipDescription = MenuCommandDescription(m.iCommand);
                    out.push_back(s);
                }
        };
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

wxString RibbonTextLabel(const wxString& sText) { return sText.BeforeFirst('\n'); }

wxString RibbonTextKeyTip(const wxString& sText) { return sText.Find('\n') == wxNOT_FOUND ? wxString() : sText.AfterFirst('\n'); }

wxString StripAccelerators(const wxString& sLabel)
{
    wxString s;
    for (size_t i = 0; i < sLabel.length(); ++i)
    {
        if (sLabel[i] == '&')
        {
            if (i + 1 < sLabel.length() && sLabel[i + 1] == '&')
            {
                s += '&';
                ++i;
            }
            continue;
        }
        s += sLabel[i];
    }
    return s;
}

wxString RibbonElement::GetLabel() const { return RibbonTextLabel(sText); }

wxString RibbonElement::GetKeyTip() const { return sKeyTip.empty() ? RibbonTextKeyTip(sText) : sKeyTip; }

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
    static const RibbonElement e = WithMenu(Button("Style", -1, -1, -1, "Modify Visual Style",
                                                   "Change the appearance of Kelvane by choosing a visual style",
                                                   K::MenuButton),
                                            {{"&Light Blue", ID_LOOK_LIGHT_BLUE},
                                             {"&Colorful", ID_LOOK_COLORFUL},
                                             {"&White", ID_LOOK_WHITE},
                                             {"&Dark Gray", ID_LOOK_DARK_GRAY},
                                             {"&Black", ID_LOOK_BLACK}});
    return e;
}

const RibbonElement& GetRibbonHelpButton()
{
    static const RibbonElement e =
        WithMenu(Button("\na", 0, 0, -1, "Help Menu", "Quickly access Help, tips, and Kelvane preferences.",
                        K::MenuButton),
                 {{"Kelvane Help (F1)", ID_HELP_TOPIC},
                  {"Help on &Selected Item", ID_HELP_SELECTED},
                  {},
                  {"&Check for Updates", ID_CHECK_UPDATES},
                  {"Kelvane &Options", ID_OPTIONS},
                  {"&Tip of The Day", ID_TIP_OF_DAY},
                  {"&About Kelvane", ID_APP_ABOUT}});
    return e;
}

const RibbonElement& GetRibbonFileButton()
{
    static const RibbonElement e =
        Button("\nf", -1, -1, -1, "File menu",
               "Click this to open, save, or print, as well as change Kelvane program options.", K::MenuButton);
    return e;
}

const std::vector<int>& GetQuickAccessCommands()
{
    static const std::vector<int> v = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_UNDO, ID_EDIT_REDO,
                                       ID_FILE_PRINT};
    return v;
}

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
