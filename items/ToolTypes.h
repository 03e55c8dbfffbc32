#pragma once
// Limits, kinds and flag sets that items, their documents and their panes share.

// The workspace is this many units square, y pointing down.
constexpr int WORKSPACE_SIZE = 3000;

constexpr int MAX_ROPES_PER_TOOL = 6;
// Places per rope; a rope takes at most MAX_TOOLS_ON_ROPE - 1 items, so the last stays free.
constexpr int MAX_TOOLS_ON_ROPE = 40;
constexpr int MAX_LINKSPOTS_PER_TOOL = 12;
constexpr int MAX_LINKS_PER_LINKSPOT = 4;
constexpr int MAX_ROPESEGS_PER_TOOL = 10;

constexpr int MIN_BITMAP_SIZE_PERCENTAGE = 5;
constexpr int MAX_BITMAP_SIZE_PERCENTAGE = 200;
constexpr int MIN_USER_SIZING_PERCENTAGE = 20;
constexpr int MAX_USER_SIZING_PERCENTAGE = 300;
// No image side may grow beyond this many pixels at its bitmap percentage.
constexpr int MAX_SCALED_IMAGE_PIXELS = 3000;

// Points of an item's unscaled picture (linkspots, rope points, midlines) beyond these are no
// picture's; files' values are kept within them so that scaling stays within an int.
constexpr int MAX_PIXEL_COORDINATE = 100000;
// Rope points in view coordinates (contact points and benders) beyond these are no view's at any
// zoom; a file holding one is refused, so that extents and lengths stay within an int.
constexpr int MAX_VIEW_COORDINATE = 1000000;

// Item positions beyond these are no workspace's: a file's are kept within them.
constexpr int MAX_STORED_POSITION = 10 * WORKSPACE_SIZE;

// Item IDs start above this value.
constexpr int FIRST_TOOL_ID_BASE = 1000;

// A rope point that an item kind has not placed.
constexpr int TOOL_POINT_UNSET = 0x7FFF;

// Strength limits in newtons; -1 means "no strength".
constexpr double NO_STRENGTH = -1.0;
constexpr double MIN_STRENGTH_NS = 44.482216152605;   // 10 lbf
constexpr double MAX_STRENGTH_NS = 100000.0;
// A puller's maximum pulling force in newtons: its default and the range it is kept in.
constexpr double DEFAULT_PULLERS_MAX_FORCE_NS = 8896.443230521;   // 2000 lbf
constexpr double MIN_PULLER_LOAD_NS = 444.82216152604997;         // 100 lbf
constexpr double MAX_PULLER_LOAD_NS = 44482.216152605;            // 10000 lbf
constexpr double NO_FRICTION = -1.0;

constexpr double DEFAULT_MINIMUM_OPACITY = 0.2;
constexpr double MAXIMUM_OPACITY = 1.0;

// Resources every item uses: the default 32 x 32 icon, and the type id of gear-file items,
// whose icon comes from their file.
constexpr int DEFAULT_ICON_RESOURCE_ID = 515;
constexpr int ADDIN_TYPE_ID = 335;

// Rope kinds; also the bits of the set of kinds an item accepts (m_iRopesTo).
enum RopeStyle
{
    ROPESTYLE_CHAIN = 4,
    ROPESTYLE_ROUND = 8,
    ROPESTYLE_WEBBING = 16,
    ROPESTYLE_HOSE = 32,
};

enum enumRopeColor
{
    ROPECOLOR_BLACK = 0,
    ROPECOLOR_DARK_BLUE = 1,
    ROPECOLOR_LIGHT_BLUE = 2,
    ROPECOLOR_BROWN = 3,
    ROPECOLOR_CYAN = 4,
    ROPECOLOR_DARK_GRAY = 5,
    ROPECOLOR_LIGHT_GRAY = 6,
    ROPECOLOR_GREEN = 7,
    ROPECOLOR_OLIVE = 8,
    ROPECOLOR_DARK_ORANGE = 9,
    ROPECOLOR_ORANGE = 10,
    ROPECOLOR_PURPLE = 11,
    ROPECOLOR_RED = 12,
    ROPECOLOR_SALMON = 13,
    ROPECOLOR_TAN = 14,
    ROPECOLOR_WHITE = 15,
    ROPECOLOR_YELLOW = 16,
    ROPECOLOR_COUNT = 17,
};

// Where and how ropes attach to an item (m_uiRopeAttribs).
enum : unsigned int
{
    RCA_NO_ROPES_ALLOWED = 0x1,
    RCA_FROM_REQUIRED = 0x2,
    RCA_TO_REQUIRED = 0x4,
    RCA_FROM_OR_TO_REQUIRED = 0x8,
    RCA_FROM_AND_OR_TO = 0x10,
    RCA_CENTERED = 0x20,
    RCA_SINGLE_POINT = 0x40,
    RCA_POINTS_VERTICAL = 0x80,
    RCA_POINTS_HORIZONTAL = 0x100,
    RCA_SHIFT_UP = 0x200,
    RCA_SHIFT_DOWN = 0x400,
    RCA_SHIFT_LEFT = 0x800,
    RCA_SHIFT_RIGHT = 0x1000,
    RCA_SHIFT_INWARD = 0x2000,
    RCA_AUTO_SWITCH_POINTS = 0x4000,
    RCA_END_OF_ROPE_ONLY = 0x8000,
};

// The rigging industries of an item (m_uiIndustries); an item always has at least one.
enum IndustryFlags : unsigned int
{
    INDUSTRY_FIREFIGHTING = 0x1,
    INDUSTRY_GENERAL = 0x2,
    INDUSTRY_THEATRICAL = 0x4,
    INDUSTRY_RESERVED_4 = 0x8,
    INDUSTRY_INDUSTRIAL = 0x10,
    INDUSTRY_RESERVED_6 = 0x20,
    INDUSTRY_ROPE_ACCESS = 0x40,
    INDUSTRY_RESERVED_8 = 0x80,
    INDUSTRY_ROPE_RESCUE = 0x100,
    INDUSTRY_RESERVED_10 = 0x200,
    INDUSTRY_RESERVED_11 = 0x400,
    INDUSTRY_RESERVED_12 = 0x800,
};

// The gear-pane sections an item is listed in (m_uiGearCategories).
enum GearCategoryFlags : unsigned int
{
    GEARCAT_ANCHORS = 0x1,
    GEARCAT_CONNECTORS = 0x2,
    GEARCAT_DESCENDING_DEVICES = 0x4,
    GEARCAT_KNOTS_AND_ROPES = 0x8,
    GEARCAT_LOADS = 0x10,
    GEARCAT_OTHER = 0x20,
    GEARCAT_PEOPLE = 0x40,
    GEARCAT_RATCHETS = 0x80,
    GEARCAT_PULLEYS = 0x100,
    GEARCAT_FIREFIGHTING = 0x200,
};

enum PullerMovement
{
    PULLER_AUTOMATIC = 1,
    PULLER_PULLING = 2,
    PULLER_RELEASING = 3,
    PULLER_HOLDING = 4,
};

enum RatchetKind
{
    RATCHET_NONE = 0,
    RATCHET_NORMAL = 1,
    RATCHET_REVERSED = 2,
};

// The sound an item makes when it links (m_enumConnectionSound).
enum enumSound
{
    SOUND_NONE = 0,
    SOUND_REFUSED = 1,
    SOUND_CHAIN = 2,
    SOUND_CLICK = 3,
    SOUND_HOSE = 4,
    SOUND_ROPE = 5,
    SOUND_IRON = 6,
};

// What a force query of an item sums (GetRopeForce, GetForceSum): the pulls in one of the four
// directions, or those of the links on one side of the item's midline.
enum enumForceDirection
{
    FORCE_UP = 0,
    FORCE_DOWN = 1,
    FORCE_LEFT = 2,
    FORCE_RIGHT = 3,
    FORCE_BELOW_MIDLINE = 4,
    FORCE_ABOVE_MIDLINE = 5,
};

// When an item's force label shows.
enum enumDisplayForces
{
    DISPLAY_FORCES_AUTOMATIC = 0,
    DISPLAY_FORCES_ALWAYS = 1,
    DISPLAY_FORCES_NEVER = 2,
};

// What the anchor of a size or rotation keeps in place.
enum enumAnchor
{
    ANCHOR_CENTER = 0,
    ANCHOR_OPPOSITE = 1,
    ANCHOR_LEFT = 2,
    ANCHOR_RIGHT = 3,
};
