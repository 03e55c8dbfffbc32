/*
 * Holds the fixed values of the built-in kinds and hands them out by type id or by insert command.
 * Both searches walk the table from the top and return a pointer into it, or null. Constructors of
 * the kinds go through ApplyItemKind, which copies one row into the item. The table is constant
 * and lives as long as the program, so the pointers stay valid and are not to be freed.
 */
#include "item_kinds/ItemKinds.h"

#include "foundation/FailureReport.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/Chain.h"
#include "item_kinds/ChainEnd.h"
#include "item_kinds/Hose.h"
#include "item_kinds/HoseDot.h"
#include "item_kinds/Knot.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/ShapeEllipse.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/ShapeRectangle.h"
#include "item_kinds/ShapeWaterSpray.h"
#include "item_kinds/Slack.h"
#include "item_kinds/Text.h"
#include "item_kinds/Webbing.h"
#include "items/Tool.h"

#include <algorithm>

namespace {

// Rope tails and slack points share the marker picture.
constexpr int MARKER_MAIN_IMAGE_ID = 542;
constexpr unsigned ROPES = GEARCAT_KNOTS_AND_ROPES;

// Values are matched to the fields of CItemKind by position alone. A row cut short would still
// compile, with its last fields zero, for instance a picture size of 0 percent. Type ids and
// insert commands other than -1 must be unique, since a search stops at the first match and would
// never reach a later row. Kinds with picture -1 are drawn by code.
constexpr CItemKind kKinds[] = {
//   type id                    name                       keywords            picture  insert  help page            shown  sections             sound        size %
    {ROPE_TYPE_ID,              "Rope",                    "cable cord",       544,     34132, "rope.php",           false, ROPES,               SOUND_ROPE,  50},
    {WEBBING_TYPE_ID,           "Webbing",                 "tape",             547,     34140, "webbing.php",        false, ROPES,               SOUND_ROPE,  60},
    {CHAIN_TYPE_ID,             "Chain (flexible)",        "",                 533,     34121, "chain.php",          true,  ROPES,               SOUND_CHAIN, 60},
    {HOSE_TYPE_ID,              "Hose",                    "fire",             536,     34124, "fire_hose.php",      true,  GEARCAT_FIREFIGHTING, SOUND_ROPE, 60},
    {ROPE_DOT_TYPE_ID,          "Rope Tail",               "",                 MARKER_MAIN_IMAGE_ID, -1, "rope.php", false, 0,                  SOUND_NONE,  25},
    {HOSE_DOT_TYPE_ID,          "Hose Connector",          "",                 535,     -1,    "fire_hose.php",      true,  0,                   SOUND_HOSE,  24},
    {CHAIN_END_TYPE_ID,         "Chain (end)",             "",                 531,     34122, "chain.php",          true,  ROPES,               SOUND_CLICK, 30},
    {SLACK_TYPE_ID,             "Slack Point",             "",                 MARKER_MAIN_IMAGE_ID, 34134, "slack_points.php", true, ROPES,     SOUND_NONE,  25},
    {KNOT_8_BEND_TYPE_ID,       "Knot (F8 bend)",          "figure 8 eight",   537,     34125, "gear_knots.php",     false, ROPES,               SOUND_ROPE,  35},
    {KNOT_FISHERMANS_TYPE_ID,   "Knot (Fisherman's bend)", "bend",             540,     34126, "gear_knots.php",     false, ROPES,               SOUND_ROPE,  45},
    {KNOT_WATER_TYPE_ID,        "Knot (water)",            "bend ring",        541,     34127, "gear_knots.php",     false, ROPES,               SOUND_ROPE,  25},
    {ROPE_JOINER_TYPE_ID,       "Rope Joiner",             "bend",             543,     34133, "rope_joiners.php",   true,  ROPES,               SOUND_ROPE,  45},
    {SHAPE_ELLIPSE_TYPE_ID,     "Shape (ellipse)",         "circle",           -1,      34123, "gear_shapes.php",    true,  GEARCAT_OTHER,       SOUND_NONE,  100},
    {SHAPE_RECTANGLE_TYPE_ID,   "Shape (box)",             "rectangle square", -1,      34131, "gear_shapes.php",    true,  GEARCAT_OTHER,       SOUND_NONE,  100},
    {SHAPE_LINE_TYPE_ID,        "Shape (line)",            "arrow",            -1,      34130, "gear_shapes.php",    true,  GEARCAT_OTHER,       SOUND_NONE,  100},
    {SHAPE_WATER_SPRAY_TYPE_ID, "Water Spray",             "fire",             -1,      34137, "fire_spray.php",     true,  GEARCAT_FIREFIGHTING, SOUND_NONE, 100},
    {ARROW_TYPE_ID,             "Arrow (customizable)",    "",                 -1,      34120, "gear_arrows.php",    true,  GEARCAT_OTHER,       SOUND_NONE,  100},
    {TEXT_TYPE_ID,              "Text",                    "",                 -1,      34136, "text.php",           true,  GEARCAT_OTHER,       SOUND_NONE,  100},
};

}

// The view covers the whole table in row order and owns nothing.
std::span<const CItemKind> GetItemKinds() { return kKinds; }

const CItemKind* FindItemKind(int iTypeID)
{
    const auto it = std::find_if(std::begin(kKinds), std::end(kKinds),
                                 [iTypeID](const CItemKind& k) { return k.iTypeID == iTypeID; });
    return it == std::end(kKinds) ? nullptr : &*it;
}

const CItemKind* FindItemKindByInsertCommand(int iCommand)
{
    // Rows without a command hold -1. Without this test a search for -1 would find the first such
    // row, the rope tail, and report it as insertable.
    if (iCommand < 0)
        return nullptr;
    const auto it = std::find_if(std::begin(kKinds), std::end(kKinds),
                                 [iCommand](const CItemKind& k) { return k.iInsertCommand == iCommand; });
    return it == std::end(kKinds) ? nullptr : &*it;
}

// Overwrites what base constructors have set: the general bend constructor gives the keyword
// "bend", and the water knot's row replaces it with "bend ring". A constructor that wants a value
// different from its row must therefore set it after this call.
void ApplyItemKind(CTool& tool, int iTypeID)
{
    const CItemKind* pKind = FindItemKind(iTypeID);
    // PostMsg returns true when its condition is false, so this return is the path for an unknown
    // type id. It comes before the first assignment, which leaves the item as it was.
    if (PostMsg(
            pKind != nullptr, [&] { return wxString::Format("No item kind has the type id %d.", iTypeID); }, "",
            POSTMSG_BETA, "", false))
        return;
    // The icon has no column of its own because its resource number equals the type id.
    tool.m_iBuiltInIconImageResourceID = pKind->iTypeID;
    tool.m_sName = wxString::FromUTF8(pKind->pszName);
    tool.SetKeywords(wxString::FromUTF8(pKind->pszKeywords));
    tool.m_iBuiltInMainImageResourceID = pKind->iMainImageID;
    tool.m_iInsertIDCmd = pKind->iInsertCommand;
    tool.m_sHelpURL = pKind->pszHelpPage;
    // Page and flag are independent: the Rope row names "rope.php" but has the flag off, so the
    // item knows its page while the properties pane does not offer it.
    tool.m_bHasHelpURL = pKind->bHasHelpPage;
    tool.m_uiGearCategories = pKind->uGearCategories;
    tool.m_enumConnectionSound = pKind->iSound;
    // This percentage scales the picture before the user's own sizing. A hose picture at 60
    // percent with a user size of 100 is drawn at 60 percent of its pixels.
    tool.SetBitmapReducedPercentage(pKind->iBitmapPercent);
}
