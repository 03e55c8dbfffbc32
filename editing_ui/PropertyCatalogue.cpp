#include "editing_ui/PropertyCatalogue.h"

#include "item_kinds/Rope.h"

#include <iterator>

const char* const ROPE_COLOR_MIXED_TEXT = "     ";

namespace {

// enumRopeColor of each list position, dark to light within a hue.
const int kRopeColorOfPosition[ROPE_COLOR_OPTION_COUNT - 1] = {0, 5, 6, 15, 3, 14, 1, 2, 4, 8, 7, 16, 11, 12, 9, 10, 13};

std::vector<wxString> YesNo() { return {"", "Yes", "No"}; }

std::vector<wxString> RopeColourOptions()
{
    std::vector<wxString> options;
    for (int eColor : kRopeColorOfPosition)
        options.push_back(CRope::GetRopeColor(eColor));
    options.push_back(ROPE_COLOR_MIXED_TEXT);
    return options;
}

std::vector<CPropertyDef> Build()
{
    using K = PropKind;
    const PropId top = PROP_COUNT;
    const wxString sSizing = " You can also drag the item's sizing handles.";
    const wxString sLine = " (For \"line\" shapes, this is the width of the line itself.)";
    return {
        {GROUP_APPEARANCE, top, K::Group, "Appearance", {}, "", ""},
        {PROP_SIZE, GROUP_APPEARANCE, K::Text, "Size", {}, "", "The size of the selected item." + sSizing},
        {PROP_HEIGHT, GROUP_APPEARANCE, K::Text, "Height", {}, "", "The height of the selected item." + sSizing},
        {PROP_WIDTH, GROUP_APPEARANCE, K::Text, "Width", {}, "", "The width of the selected item." + sSizing},
        {PROP_ROPE_SIZE, GROUP_APPEARANCE, K::Text, "Size (ERROR)", {}, "",
         "The size of the selected item in percent, mm, inches, etc."},
        {PROP_STEM_WIDTH, GROUP_APPEARANCE, K::List, "Stem Width", {"", "Narrow", "Medium", "Wide", "Widest"}, "",
         "The width of the arrow's \"stem.\""},
        {PROP_HEAD_LENGTH, GROUP_APPEARANCE, K::List, "Head Length", {"", "Short", "Medium", "Long", "Longest"}, "",
         "The length of the arrow's \"head.\""},
        {PROP_ARROW_STYLE, GROUP_APPEARANCE, K::List, "Arrow Style", {"", "Straight", "Tapered"}, "",
         "The style of the arrow, either straight or tapered.\""},
        {PROP_ROTATION, GROUP_APPEARANCE, K::Text, "Rotation", {}, "",
         "The rotation angle of the selected item. You can also drag the item's blue rotation handle."},
        {PROP_FLIPPED, GROUP_APPEARANCE, K::List, "Flipped", YesNo(), "",
         "Whether the selected item is flipped horizontally."},
        {PROP_REVERSE_ROPES, GROUP_APPEARANCE, K::List, "Reverse Ropes", YesNo(), "",
         "Whether the rope routing of the selected item is reversed."},
        {PROP_ROPE_COLOR, GROUP_APPEARANCE, K::RopeColour, "Color", RopeColourOptions(), "Black",
         "The color of the selected rope or webbing."},
        {PROP_LINE_WIDTH, GROUP_APPEARANCE, K::Text, "Line Width", {}, "",
         "The width of the border surrounding the selected item." + sLine},
        {PROP_LINE_COLOR, GROUP_APPEARANCE, K::Colour, "Line Color", {}, "",
         "The color of the border surrounding the selected item. (For \"line\" shapes, this is the color of the "
         "line itself.)"},
        {PROP_LINE_STYLE, GROUP_APPEARANCE, K::List, "Line Style", {"", "Dashed", "Dotted", "Solid"}, "",
         "The style of the line or border."},
        {PROP_FILL_COLOR, GROUP_APPEARANCE, K::Colour, "Fill Color", {}, "",
         "The color of the area inside the shape. Set this to white if you only want an outline."},
        {PROP_ARROWHEADS, GROUP_APPEARANCE, K::List, "Arrowheads", {"", "None", "Starting", "Ending", "Both"}, "",
         "The style of the line or border."},
        {PROP_OPACITY, GROUP_APPEARANCE, K::Text, "Opacity", {}, "",
         "The opacity (i.e., transparency) of the selected item."},

        {GROUP_FORCES, top, K::Group, "Forces", {}, "", ""},
        {PROP_WEIGHT, GROUP_FORCES, K::Text, "Weight", {}, "", "The weight of the selected item."},
        {PROP_STRENGTH, GROUP_FORCES, K::Text, "Strength", {}, "",
         "The strength of the selected item. This only affects overload symbols (which are enabled on the Forces "
         "toolbar)."},
        {PROP_FRICTION, GROUP_FORCES, K::Text, "Friction", {}, "",
         "The friction of the selected item. This is enabled when Consider Friction (on the Forces toolbar) has a "
         "checkmark."},
        {PROP_SHOW_FORCES, GROUP_FORCES, K::List, "Show Forces", {"", "Automatic", "Always", "Never"}, "Automatic",
         "Use this setting to override the \"Labels\" setting on the on the Forces toolbar."},

        {GROUP_PULL_RELEASE, top, K::Group, "Forces (Pull/Release)", {}, "", ""},
        {PROP_DIRECTION, GROUP_PULL_RELEASE, K::List, "Direction",
         {"", CTool::GetForcePullerMovement(PULLER_AUTOMATIC), CTool::GetForcePullerMovement(PULLER_PULLING),
          CTool::GetForcePullerMovement(PULLER_RELEASING), CTool::GetForcePullerMovement(PULLER_HOLDING)},
         CTool::GetForcePullerMovement(PULLER_AUTOMATIC),
         "Whether the item is pulling or releasing the rope, webbing, or chain."},
        {PROP_DISPLAY_ARROW, GROUP_PULL_RELEASE, K::List, "Display Arrow", YesNo(), "",
         "Whether the directional arrow should be displayed when pulling or releasing."},
        {PROP_SWITCH_SEGMENT, GROUP_PULL_RELEASE, K::List, "Switch Rope Segment", YesNo(), "",
         "Switch the rope segment that is being pulled or released to the other side of the puller."},
        {PROP_MAXIMUM_FORCE, GROUP_PULL_RELEASE, K::Text, "Maximum Force", {}, "",
         "The maximum force that this item can pull or release."},

        {GROUP_TEXT, top, K::Group, "Text", {}, "", ""},
        {PROP_TEXT, GROUP_TEXT, K::TextButton, "Text", {}, "",
         "Text that will be displayed on the screen. Type \"\\n\" to begin a new line in the text."},
        {PROP_FONT_SIZE, GROUP_TEXT, K::Text, "Font Size", {}, "", "The size of the text."},
        {PROP_FONT_WEIGHT, GROUP_TEXT, K::List, "Font weight", {"", "Normal", "Bold", "Extra Bold"}, "",
         "The weight (\"boldness\") of the font that is used to display the text."},
        {PROP_ALIGNMENT, GROUP_TEXT, K::List, "Alignment", {"", "Left", "Center", "Right"}, "",
         "The alignment of the text (i.e., left, center, or right)."},
        {PROP_TEXT_COLOR, GROUP_TEXT, K::Colour, "Text Color", {}, "", "The color of the text."},
        {PROP_BORDER_SIZE, GROUP_TEXT, K::Text, "Border Size", {}, "",
         "The size of the border surrounding the text. Set this to 0 if you don't want a border."},
        {PROP_BORDER_COLOR, GROUP_TEXT, K::Colour, "Border Color", {}, "",
         "The color of the text border. (This is disabled if the \"border size\" is set to 0 pixels.)"},
        {PROP_BACKGROUND_COLOR, GROUP_TEXT, K::Colour, "Background Color", {}, "",
         "The color of the area behind the text. Set this to white to hide the background."},

        {GROUP_INFORMATION, top, K::Group, "Information", {}, "", ""},
        {GROUP_FORCE_INFO, GROUP_INFORMATION, K::Group, "Force Info", {}, "", ""},
        {PROP_FORCE_UP, GROUP_FORCE_INFO, K::Info, "Force, Up", {}, "N/A",
         "The force that is pulling upward on this item."},
        {PROP_FORCE_DOWN, GROUP_FORCE_INFO, K::Info, "Force, Down", {}, "N/A",
         "The force that is pulling downward on this item."},
        {PROP_FORCE_LEFT, GROUP_FORCE_INFO, K::Info, "Force, Left", {}, "N/A",
         "The force that is pulling to the left on this item. This will always be \"N/A\" if the Consider Angles "
         "checkbox on the Forces toolbar is unselected."},
        {PROP_FORCE_RIGHT, GROUP_FORCE_INFO, K::Info, "Force, Right", {}, "N/A",
         "The force that is pulling to the right on this item. This will always be \"N/A\" if the Consider Angles "
         "checkbox on the Forces toolbar is unselected."},
        {PROP_FORCE_NET, GROUP_FORCE_INFO, K::Info, "Force, Net", {}, "N/A", "The net force on this item."},
        {PROP_SAFETY_FACTOR, GROUP_FORCE_INFO, K::Info, "Safety Factor", {}, "N/A", "This item's safety factor."},
        {GROUP_CONNECTION_INFO, GROUP_INFORMATION, K::Group, "Connection Info", {}, "", ""},
        {PROP_ROPE_CONNECTIONS, GROUP_CONNECTION_INFO, K::Info, "Rope Connections", {}, "",
         "Specifies the types of \"rope\" this gear can connect to."},
        {PROP_ROPE_COUNT, GROUP_CONNECTION_INFO, K::Info, "Rope Count", {}, "N/A",
         "The number of connections to chains, rope, and webbing."},
        {PROP_GEAR_CONNECTIONS, GROUP_CONNECTION_INFO, K::Info, "Gear Connections", {}, "",
         "Specifies the type of gear this item can connect to."},
        {PROP_GEAR_COUNT, GROUP_CONNECTION_INFO, K::Info, "Gear Count", {}, "N/A",
         "The number of connections to other pieces of gear. Displays as N/A if the selected item cannot link to "
         "other gear."},
        {GROUP_ROPE_INFO, GROUP_INFORMATION, K::Group, "Rope Info", {}, "", ""},
        {PROP_ROPE_ITEMS, GROUP_ROPE_INFO, K::Info, "Gear Count", {}, "0", "The number of rope segments (i.e., lengths)."},
        {PROP_SEGMENT_ANGLE, GROUP_ROPE_INFO, K::Info, "Segment Angle", {}, "0",
         "The angle of the most recently selected rope segment."},
    };
}

}

const std::vector<CPropertyDef>& GetPropertyCatalogue()
{
    static const std::vector<CPropertyDef> catalogue = Build();
    return catalogue;
}

const CPropertyDef& GetPropertyDef(PropId id)
{
    const std::vector<CPropertyDef>& c = GetPropertyCatalogue();
    return c[id >= 0 && id < PROP_COUNT ? id : 0];
}

int GetRopeColorOfPosition(int iPosition)
{
    return iPosition >= 0 && iPosition < static_cast<int>(std::size(kRopeColorOfPosition))
               ? kRopeColorOfPosition[iPosition]
               : -1;
}

int GetRopeColorPosition(const wxString& sText)
{
    const std::vector<wxString>& options = GetPropertyDef(PROP_ROPE_COLOR).m_options;
    for (std::size_t k = 0; k < options.size(); ++k)
        if (options[k] == sText)
            return static_cast<int>(k);
    return -1;
}
