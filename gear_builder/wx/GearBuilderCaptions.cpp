/*
 * Turns a control id into the text shown on that control, from one constant table that needs
 * neither a form nor a window. The dialog asks for the text when it makes its controls and group
 * boxes. It asks again on each copy from form to windows, for labels and group boxes whose form
 * text is empty, so for those an entry here is a default that the form can replace. Check boxes,
 * radio buttons and ordinary buttons take theirs once, when they are made.
 */
#include "gear_builder/wx/GearBuilderCaptions.h"

#include "gear_builder/GearBuilderIds.h"

#include <unordered_map>

// The texts go to the toolkit as they stand, so an ampersand marks the access key rather than
// being shown: "&Save" answers to S and "Save &As" to A. A caption that should show a real
// ampersand has to double it. When adding an access key, look at the others on the dialog, since
// two controls with one letter compete for it.
wxString GetGearBuilderCaption(int iId)
{
    // The table is built on the first call and shared by the later ones, so a lookup costs one
    // hash search. It holds plain pointers to string literals, which live as long as the program.
    // Each id should stand here once: the map keeps a single entry for a repeated key and drops
    // the other without a word. The order of the rows and their page headings serve the reader;
    // the layout of the pages comes from the form.
    static const std::unordered_map<int, const char*> captions = {
        {IDC_GB_CLOSE, "Close"}, {IDC_GB_CLEAR_FILTER, "X"}, {IDC_GB_DELETE, "&Delete"}, {IDC_GB_NEW, "&New"},
        {IDC_GB_RENAME, "&Rename"}, {IDC_GB_SAVE, "&Save"}, {IDC_GB_SAVE_AS, "Save &As"}, {IDC_GB_FOLDER, "Folder..."},
        {IDC_GB_HELP, "Help"}, {IDC_GB_ZOOM, "Zoom..."}, {IDC_GB_INSTRUCTIONS, "Instructions are displayed here"},
        {IDC_GB_FILE_COUNT, "x of x"},
        // General
        {IDC_GB_NAME_LABEL, "Gear name:"}, {IDC_GB_SEARCH_TERMS_LABEL, "Additional search terms:"},
        {IDC_GB_CATEGORIES_GROUP, "Gear pane categories"}, {IDC_GB_CAT_ANCHORS, "Anchors"},
        {IDC_GB_CAT_CONNECTORS, "Connectors"}, {IDC_GB_CAT_DESCENDING, "Descending Devices"},
        {IDC_GB_CAT_FIREFIGHTING, "Firefighting"}, {IDC_GB_CAT_KNOTS, "Knots and Ropes"}, {IDC_GB_CAT_LOADS, "Loads"},
        {IDC_GB_CAT_PEOPLE, "People"}, {IDC_GB_CAT_PULLEYS, "Pulleys"}, {IDC_GB_CAT_RATCHETS, "Ratchets"},
        {IDC_GB_CAT_OTHER, "Other"},
        {IDC_GB_MIGHT_USE, "Show this item in the Gear Manager's \"might use\" list by default"},
        {IDC_GB_NOTES_LABEL, "Developer's notes"},
        // Graphics
        {IDC_GB_LOAD_MAIN_IMAGE, "Load main image..."}, {IDC_GB_LOAD_ICON, "Load icon image..."},
        {IDC_GB_SIZING_GROUP, "Gear sizing"}, {IDC_GB_REDUCE_LABEL, "Reduce image size by"},
        {IDC_GB_REDUCE_PERCENT, "percent"}, {IDC_GB_GRID, "Show measurement grid"},
        {IDC_GB_GEAR_HEIGHT_LABEL, "Gear height"}, {IDC_GB_INCHES, "Inches"}, {IDC_GB_CENTIMETERS, "Centimeters"},
        {IDC_GB_CALCULATE_REDUCTION, "Calculate reduction"}, {IDC_GB_MODIFYING_GROUP, "Gear modifying"},
        {IDC_GB_ROTATION_LABEL, "Default rotation"}, {IDC_GB_DEGREES, "degrees"},
        {IDC_GB_CAN_FLIP, "Can flip horizontally"}, {IDC_GB_CAN_ROTATE, "Can rotate"},
        {IDC_GB_CAN_RESIZE, "Can resize"}, {IDC_GB_KEEP_ASPECT, "Maintain aspect ratio when resizing"},
        {IDC_GB_OPACITY_GROUP, "Opacity"}, {IDC_GB_ALWAYS_OPACITY, "Always display the Opacity property"},
        {IDC_GB_OPACITY_LABEL, "Default opacity"}, {IDC_GB_OPACITY_PERCENT, "percent"},
        // Connections
        {IDC_GB_CONNECTS_TO_LABEL, "This gear connects to"}, {IDC_GB_ADD_CONNECTION, "Add Gear Connection"},
        {IDC_GB_DELETE_CONNECTION, "Delete Gear Connection"}, {IDC_GB_NEXT_CONNECTION, ">>"},
        {IDC_GB_CONNECTION_GROUP, "Gear connection's options"}, {IDC_GB_CONNECTION_OPENS, "This gear connection opens"},
        {IDC_GB_ALIGNMENT_LABEL, "Maximum out-of-alignment:"},
        {IDC_GB_MAX_LINKS_LABEL, "Maximum links to this gear connection:"},
        {IDC_GB_MIRROR_ANGLES, "Mirror allowable connection angles"}, {IDC_GB_DRAWING_GROUP, "Drawing options"},
        {IDC_GB_INTERLOCKED, "Show this item as interlocked with linked gear"},
        {IDC_GB_IN_FRONT, "Draw this item in front of linked gear"},
        {IDC_GB_BEHIND, "Draw this item behind linked gear"}, {IDC_GB_SOUND_LABEL, "Sound when gear connects:"},
        // Ropes
        {IDC_GB_ROPE_CONNECTIONS_GROUP, "Connections"}, {IDC_GB_TO_CHAIN, "Connects to chain"},
        {IDC_GB_TO_ROPE, "Connects to rope"}, {IDC_GB_TO_WEBBING, "Connects to webbing (tape)"},
        {IDC_GB_LAYERING_LABEL, "Rope connections are drawn with"}, {IDC_GB_ROPE_OPTIONS_GROUP, "Options"},
        {IDC_GB_WRAP3_PULL2, "Can wrap-3-pull-2"}, {IDC_GB_IGNORE_DROPS, "Ignore rope drops on whitespace"},
        {IDC_GB_END_ONLY, "Can only connect to the end of a rope"}, {IDC_GB_MAX_ROPES_LABEL, "Maximum ropes"},
        {IDC_GB_SHIFT_LABEL, "Shift multiple ropes"}, {IDC_GB_ROPE_SEGMENTS_GROUP, "Rope segments"},
        {IDC_GB_SEGMENT1, "Draw extra rope segment #1"}, {IDC_GB_SEGMENT1_IN_FRONT, "Draw segment #1 in front of gear"},
        {IDC_GB_SEGMENT2, "Draw extra rope segment #2"}, {IDC_GB_SEGMENT2_IN_FRONT, "Draw segment #2 in front of gear"},
        {IDC_GB_SEGMENT3, "Draw extra rope segment #3"}, {IDC_GB_SEGMENT3_IN_FRONT, "Draw segment #3 in front of gear"},
        {IDC_GB_SEGMENT4, "Draw extra rope segment #4"}, {IDC_GB_SEGMENT4_IN_FRONT, "Draw segment #4 in front of gear"},
        // Two lines: on one the caption is wider than the Ropes page's right-hand column.
        {IDC_GB_AUTO_SWITCH, "Auto-switch rope between top/bottom points\n(like a carabiner)"},
        {IDC_GB_REVERSE_ROUTING, "Reverse the default rope routing"},
        {IDC_GB_SAME_LOCATION, "Ropes enter and exit from the same location"},
        {IDC_GB_ROPES_RATCHET, "Is a ratchet device"}, {IDC_GB_REVERSE_RATCHET, "Reverse ratchet direction"},
        // Forces
        {IDC_GB_GENERAL_OPTIONS_GROUP, "General options"}, {IDC_GB_ROPE_FORCE_OPTIONS_GROUP, "Rope options"},
        {IDC_GB_VALUES_GROUP, "Values"}, {IDC_GB_ANCHOR, "Is an anchor"},
        {IDC_GB_DEFAULT_MIDLINE, "Use default tension midline"}, {IDC_GB_DESCENDING, "Is a descending device"},
        {IDC_GB_KNOT, "Is a knot"}, {IDC_GB_FORCES_RATCHET, "Is a ratchet device (see Ropes page)"},
        {IDC_GB_PULLER, "Can pull or release rope"}, {IDC_GB_FRICTION_LABEL, "Default friction:"},
        {IDC_GB_WEIGHT_LABEL, "Default weight:"}, {IDC_GB_STRENGTH_LABEL, "Default strength:"},
        {IDC_GB_PULLING_LABEL, "Default pulling:"}, {IDC_GB_FORCE_LABEL_GROUP, "Force label"},
        {IDC_GB_DEFAULT_LABEL, "Display the default force label"},
        {IDC_GB_CUSTOM_LABEL, "Display a custom force label"}, {IDC_GB_LABEL_ALIGNMENT_LABEL, "Text alignment:"},
        {IDC_GB_LABEL_SIZE_LABEL, "Text size:"}, {IDC_GB_LABEL_COLOR_LABEL, "Text color:"},
        {IDC_GB_LABEL_UNITS, "Show units (i.e., lb, kg, or kN)"}, {IDC_GB_LABEL_RESIZE, "Resize label with gear"},
        {IDC_GB_LABEL_ROTATE, "Rotate label with gear"}, {IDC_GB_CENTER_LABEL_H, "Center Label Horizontally"},
        {IDC_GB_CENTER_LABEL_V, "Center Label Vertically"},
        // Admin
        {IDC_GB_INDUSTRIES_GROUP, "Industries"}, {IDC_GB_IND_GENERAL, "General"},
        {IDC_GB_IND_FIREFIGHTING, "Firefighting"}, {IDC_GB_IND_INDUSTRIAL, "Industrial"},
        {IDC_GB_IND_ROPE_ACCESS, "Rope Access"}, {IDC_GB_IND_ROPE_RESCUE, "Rope Rescue"},
        {IDC_GB_IND_THEATRICAL, "Theatrical"}, {IDC_GB_IND_RESERVED4, "Reserved (4)"},
        {IDC_GB_IND_RESERVED6, "Reserved (6)"}, {IDC_GB_IND_RESERVED8, "Reserved (8)"},
        {IDC_GB_IND_RESERVED10, "Reserved (10)"}, {IDC_GB_IND_RESERVED11, "Reserved (11)"},
        {IDC_GB_IND_RESERVED12, "Reserved (12)"}, {IDC_GB_FILE_INFO_GROUP, "File information"},
        {IDC_GB_FILE_DATE, "File date:"}, {IDC_GB_FILE_VERSION, "File version:"}, {IDC_GB_HELP_URL_LABEL, "Help URL:"},
        {IDC_GB_DEFAULT_HELP_URL, "Default"}, {IDC_GB_OPEN_HELP_URL, "Open..."},
        {IDC_GB_PROCESS_FILES, "&Process Files ..."}, {IDC_GB_EXPORT_IMAGES, "&Export Image Files ..."},
    };
    // A missing id is an ordinary case, not an error: MakeControl asks for a caption before it
    // looks at the kind of control, so edit boxes and lists come through here too. The filter box,
    // for example, has no row, and find then returns end. Using at() instead would throw for it.
    const auto it = captions.find(iId);
    // The literals are read as UTF-8 whatever the user's locale, so a caption with an accent or a
    // typographic sign comes out the same everywhere, provided this source is stored as UTF-8. The
    // empty string lets callers pass the result straight to a window without a test.
    return it == captions.end() ? wxString() : wxString::FromUTF8(it->second);
}
