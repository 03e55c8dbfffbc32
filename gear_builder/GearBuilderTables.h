#pragma once
// Which check box stands for which bit of the gear item's bit sets, in the order the builder
// reads them.
#include "gear_builder/GearBuilderIds.h"
#include "items/ToolTypes.h"

#include <vector>

struct CBitBox
{
    int m_iId;
    unsigned m_uBit;
};

// The gear-pane categories: Anchors, Connectors, Descending Devices, Firefighting, Knots and
// Ropes, Loads, People, Pulleys, Ratchets, Other.
inline const std::vector<CBitBox>& GetCategoryBoxes()
{
    static const std::vector<CBitBox> v = {
        {IDC_GB_CAT_ANCHORS, GEARCAT_ANCHORS},         {IDC_GB_CAT_CONNECTORS, GEARCAT_CONNECTORS},
        {IDC_GB_CAT_DESCENDING, GEARCAT_DESCENDING_DEVICES}, {IDC_GB_CAT_FIREFIGHTING, GEARCAT_FIREFIGHTING},
        {IDC_GB_CAT_KNOTS, GEARCAT_KNOTS_AND_ROPES},   {IDC_GB_CAT_LOADS, GEARCAT_LOADS},
        {IDC_GB_CAT_PEOPLE, GEARCAT_PEOPLE},           {IDC_GB_CAT_PULLEYS, GEARCAT_PULLEYS},
        {IDC_GB_CAT_RATCHETS, GEARCAT_RATCHETS},       {IDC_GB_CAT_OTHER, GEARCAT_OTHER},
    };
    return v;
}

// The rope kinds a gear item takes: chain, rope, webbing.
inline const std::vector<CBitBox>& GetRopeKindBoxes()
{
    static const std::vector<CBitBox> v = {
        {IDC_GB_TO_CHAIN, ROPESTYLE_CHAIN}, {IDC_GB_TO_ROPE, ROPESTYLE_ROUND}, {IDC_GB_TO_WEBBING, ROPESTYLE_WEBBING}};
    return v;
}

// The twelve industry boxes; the first six are the industries that count.
inline const std::vector<CBitBox>& GetIndustryBoxes()
{
    static const std::vector<CBitBox> v = {
        {IDC_GB_IND_GENERAL, INDUSTRY_GENERAL},       {IDC_GB_IND_FIREFIGHTING, INDUSTRY_FIREFIGHTING},
        {IDC_GB_IND_INDUSTRIAL, INDUSTRY_INDUSTRIAL}, {IDC_GB_IND_ROPE_ACCESS, INDUSTRY_ROPE_ACCESS},
        {IDC_GB_IND_ROPE_RESCUE, INDUSTRY_ROPE_RESCUE}, {IDC_GB_IND_THEATRICAL, INDUSTRY_THEATRICAL},
        {IDC_GB_IND_RESERVED4, INDUSTRY_RESERVED_4},  {IDC_GB_IND_RESERVED6, INDUSTRY_RESERVED_6},
        {IDC_GB_IND_RESERVED8, INDUSTRY_RESERVED_8},  {IDC_GB_IND_RESERVED10, INDUSTRY_RESERVED_10},
        {IDC_GB_IND_RESERVED11, INDUSTRY_RESERVED_11}, {IDC_GB_IND_RESERVED12, INDUSTRY_RESERVED_12},
    };
    return v;
}
constexpr int NAMED_INDUSTRY_BOXES = 6;

// The bits of the shift list's entries after "None": Up, Down, Left, Right, Inward.
constexpr unsigned kShiftBits[] = {RCA_SHIFT_UP, RCA_SHIFT_DOWN, RCA_SHIFT_LEFT, RCA_SHIFT_RIGHT, RCA_SHIFT_INWARD};

// The boxes of the extra rope segments #1 to #4.
struct CSegmentBoxes
{
    int m_iDraw;
    int m_iInFront;
};
constexpr int kExtraRopeSegments = 4;
constexpr CSegmentBoxes kSegmentBoxes[kExtraRopeSegments] = {
    {IDC_GB_SEGMENT1, IDC_GB_SEGMENT1_IN_FRONT},
    {IDC_GB_SEGMENT2, IDC_GB_SEGMENT2_IN_FRONT},
    {IDC_GB_SEGMENT3, IDC_GB_SEGMENT3_IN_FRONT},
    {IDC_GB_SEGMENT4, IDC_GB_SEGMENT4_IN_FRONT},
};
