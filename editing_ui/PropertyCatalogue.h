#pragma once
// Every group and property the properties pane can ever show, in display order, one row each:
// how its cell looks (label, options, description), which selected items show it, how its value
// is read from an item and how a committed value is applied to one (PropertyCatalogue.cpp). A
// cell is known by its PropId, never by its label: the pane renames a few cells for some
// selections, and two cells share the label "Gear Count".
#include "platform/Types.h"

#include <wx/string.h>

#include <vector>

struct CPropertyItem;
struct CPropertyCell;
struct CPropertyTarget;
struct CSelectionFacts;

// The rows stand in this order: PropertyCatalogue.cpp fails to compile when row k is not PropId k.
enum PropId : int
{
    GROUP_APPEARANCE,
    PROP_SIZE,
    PROP_HEIGHT,
    PROP_WIDTH,
    PROP_ROPE_SIZE,
    PROP_STEM_WIDTH,
    PROP_HEAD_LENGTH,
    PROP_ARROW_STYLE,
    PROP_ROTATION,
    PROP_FLIPPED,
    PROP_REVERSE_ROPES,
    PROP_ROPE_COLOR,
    PROP_LINE_WIDTH,
    PROP_LINE_COLOR,
    PROP_LINE_STYLE,
    PROP_FILL_COLOR,
    PROP_ARROWHEADS,
    PROP_OPACITY,
    GROUP_FORCES,
    PROP_WEIGHT,
    PROP_STRENGTH,
    PROP_FRICTION,
    PROP_SHOW_FORCES,
    GROUP_PULL_RELEASE,
    PROP_DIRECTION,
    PROP_DISPLAY_ARROW,
    PROP_SWITCH_SEGMENT,
    PROP_MAXIMUM_FORCE,
    GROUP_TEXT,
    PROP_TEXT,
    PROP_FONT_SIZE,
    PROP_FONT_WEIGHT,
    PROP_ALIGNMENT,
    PROP_TEXT_COLOR,
    PROP_BORDER_SIZE,
    PROP_BORDER_COLOR,
    PROP_BACKGROUND_COLOR,
    GROUP_INFORMATION,
    GROUP_FORCE_INFO,
    PROP_FORCE_UP,
    PROP_FORCE_DOWN,
    PROP_FORCE_LEFT,
    PROP_FORCE_RIGHT,
    PROP_FORCE_NET,
    PROP_SAFETY_FACTOR,
    GROUP_CONNECTION_INFO,
    PROP_ROPE_CONNECTIONS,
    PROP_ROPE_COUNT,
    PROP_GEAR_CONNECTIONS,
    PROP_GEAR_COUNT,
    GROUP_ROPE_INFO,
    PROP_ROPE_ITEMS,
    PROP_SEGMENT_ANGLE,
    PROP_COUNT
};

enum class PropKind
{
    Group,        // a top-level group or a sub-group of "Information"
    Text,         // typed text; numbers are read from it when committed
    List,         // one of its options, no typing
    Colour,       // an RGB colour with a palette
    RopeColour,   // a position in the rope colour list, shown as swatches
    TextButton,   // typed text with a button that opens the text dialog
    Info,         // read-only
};

// One row as PropertyCatalogue.cpp writes it. A group row is listed when its rule holds for every
// selected item, and whenever one of its rows is listed. An editable row is listed when its rule
// holds for every selected item and its selection rule for them all; its value is the one they
// share, and a committed value is applied to each of them. The Information group's rows follow
// their sub-groups, for one item alone, and get their values from UpdateInformationGroup.
struct CPropertyRow
{
    PropId m_id;
    PropId m_parent;   // the group holding it; PROP_COUNT for a top-level group
    PropKind m_kind;
    const char* m_pszLabel;
    std::vector<wxString> (*m_fnOptions)() = nullptr;   // list and rope colour cells: the empty option first
    const char* m_pszInitial = "";                        // text and list cells
    const char* m_pszDescription = "";

    // Which items show it.
    bool (*m_fnShows)(const CPropertyItem& item) = nullptr;
    // What the selection as a whole must also be (none: nothing more).
    bool (*m_fnAlso)(const CSelectionFacts& selection) = nullptr;
    // Editable only while this holds for every item the row is listed for (none: always).
    bool (*m_fnEnabled)(const CPropertyItem& item) = nullptr;
    // The label, description or swatches the selection gives the cell, whether it is listed or not.
    void (*m_fnDress)(CPropertyCell& cell, const CSelectionFacts& selection) = nullptr;

    // The item's value: colour cells read a colour, the other editable cells a text.
    wxString (*m_fnRead)(const CPropertyItem& item) = nullptr;
    COLORREF (*m_fnReadColour)(const CPropertyItem& item) = nullptr;
    // The committed value into one item, as far as the item's kind takes it.
    void (*m_fnApply)(CPropertyTarget& target) = nullptr;
    // The operation the relink names when the edit reshaped an item.
    const char* m_pszRelinkOperation = nullptr;
};

// The row's texts as the grid takes them, with the row itself.
struct CPropertyDef
{
    PropId m_id;
    PropId m_parent;   // the group holding it; PROP_COUNT for a top-level group
    PropKind m_kind;
    wxString m_sLabel;
    std::vector<wxString> m_options;   // list cells: the empty option first
    wxString m_sInitial;               // text and list cells
    wxString m_sDescription;
    const CPropertyRow* m_pRow;
};

// The whole catalogue, indexed by PropId.
const std::vector<CPropertyDef>& GetPropertyCatalogue();
const CPropertyDef& GetPropertyDef(PropId id);
const CPropertyRow& GetPropertyRow(PropId id);
// The Information group, its sub-groups and their cells.
bool IsInInformationGroup(PropId id);
inline bool IsGroup(PropId id) { return GetPropertyDef(id).m_kind == PropKind::Group; }

// The rope colour cell's options: position to enumRopeColor (-1 for the last, five-space option
// that stands for ropes of different colours).
constexpr int ROPE_COLOR_OPTION_COUNT = 18;
constexpr int ROPE_COLOR_MIXED_POSITION = 17;
extern const char* const ROPE_COLOR_MIXED_TEXT;   // five spaces
int GetRopeColorOfPosition(int iPosition);
// The position whose colour text is sText; -1 when none is.
int GetRopeColorPosition(const wxString& sText);

// The swatch strips of the rope colour cell.
constexpr int IDB_ROPE_COLOR_STRIP = 525;
constexpr int IDB_WEBBING_COLOR_STRIP = 526;

// The string resource of the pane's caption.
constexpr unsigned IDS_PROPERTIES = 2504;
