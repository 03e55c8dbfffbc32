/*
 * Supplies record bytes that do not pass through the item's own writer, so that reading and
 * storing can both be checked against a separate statement of the layout. ToolRecordAt appends the
 * fields in file order, picks them by version, and calls AddLinkspotRecord for each linkspot. A
 * test changes a member of ToolRecordFields to get one odd value in an otherwise regular record.
 * The order of the appends is the layout: moving one shifts all that follows it.
 */
#pragma once
// The item's common record built by hand from its layout, at any version: the fields a version
// lacks are left out, retired fields are put in where old versions had them.
#include "items/RecordBytes.h"
#include "platform/Types.h"

#include <cstdint>

namespace kvtest {

// Many defaults differ from what a new item holds, such as width 150 against 100 or rotation
// anchor 1 against 0, so a field that the reader skips shows up in a comparison.
struct ToolRecordFields
{
    std::int32_t id = 1501;
    std::int32_t x = 100;
    std::int32_t y = 201;
    std::int32_t width = 150;
    std::int32_t selected = 0;
    std::int32_t hidden = 1;
    std::int32_t ignoreDrops = 1;
    std::int32_t knotColor = 12;        // red; old files stored it as 'R'
    std::int32_t knotImageColor = 1;    // dark blue; old files stored it as 'B'
    std::int32_t wrap = 1;
    std::int32_t locked = 0;
    std::int32_t height = 150;
    std::int32_t turns = 1;
    std::int32_t allowOpacity = 1;
    double opacity = 0.5;
    std::int32_t alwaysDisplayOpacity = 1;
    double defaultOpacity = 0.75;
    const char* keywords = "pulley";
    // Rope 1100 takes two slots and 1200 one; 0 marks an empty slot.
    std::int32_t slots[6] = {1100, 1100, 1200, 0, 0, 0};
    CPoint entry0{11, 20};
    CPoint exit0{30, 40};
    std::int32_t flipped = 1;
    double rotation = 30.0;
    double friction = 0.3;
    double weight = 50.0;
    double strength = 5000.0;
    std::int32_t defaultLabel = 0;
    CPoint labelPosition{7, 8};
    std::uint32_t textColor = 0xFFFFFF;
    std::int32_t textSize = 14;
    std::int32_t showUnits = 0;
    std::int32_t resizeLabel = 1;
    std::int32_t rotateLabel = 1;
    std::int32_t displayForces = 1;
    std::int32_t alignment = 2;
    std::int32_t keepAspect = 0;
    std::int32_t rotationAnchor = 1;
    std::int32_t sizingAnchor = 2;
    bool linkspot0 = true;   // defined, rigging gear, one link to 1300
    std::int32_t linkCount0 = 1;
    std::int32_t angle0 = 90;
    CPoint location0{12, 34};
    std::int32_t movement = 3;
    std::int32_t arrow = 0;
    // The value stored for an item that is not a puller, whatever force the item itself holds.
    double pullersMaxForce = 8896.443230521;
    double segmentAngle = 33.0;
    std::int32_t segmentFound = 1;
    std::int32_t swapSegment = 1;
    CPoint pullerContact{5, 6};
    double midlineForce = 77.0;
    std::int32_t routingSide = 1;
    std::int32_t defaultRotation = 45;
    std::uint32_t industries = 0x2;
    std::int32_t interlocked = 0;
    std::int32_t inFront = 0;
    std::uint32_t reverseRouting = 1;
    std::int32_t picture = 0;
};

// Codes other than 12 and 1 pass through unchanged, so only these two colours get their letter in
// an old record.
inline int OldRopeColorCode(int eColor) { return eColor == 12 ? 'R' : eColor == 1 ? 'B' : eColor; }

// One linkspot record: linkspot 0 of the fields, or an undefined one.
inline void AddLinkspotRecord(RecordBytes& b, double v, bool bFirst, const ToolRecordFields& f)
{
    // Linkspots after the first are written as undefined whatever the fields say.
    const bool bDefined = bFirst && f.linkspot0;
    const std::int32_t count = bDefined ? f.linkCount0 : 0;
    // From 12.06 on the linkspot's own values are written once, ahead of its links, and the
    // alignment limits are integers.
    if (v >= 12.06)
    {
        b.Int(bDefined).Int(bDefined ? 3 : 0).Int(bDefined).Int(bDefined ? f.angle0 : 0).Int(bDefined ? -20 : -15);
        b.Int(bDefined ? 25 : 15).Pt(bDefined ? f.location0.x : -1, bDefined ? f.location0.y : -1);
        b.Int(bDefined ? 2 : 1).Int(count);
        // Four link places are written whatever the count, the unused ones as zeros, so the record
        // keeps its length. With a count of 3 the IDs are 1300, 1301, 1302 and 0.
        for (int k = 0; k < 4; ++k)
            if (k < count)
                b.Int(1300 + k).Dbl(1.5).Dbl(-2.5);
            else
                b.Int(0).Dbl(0.0).Dbl(0.0);
        return;
    }
    b.Fill(16, 0);
    if (v == 1.11 || v == 1.12)
        b.Fill(16, 0);
    b.Int(bDefined ? 2 : 1).Int(count);
    for (int k = 0; k < 4; ++k)
    {
        b.Int(k < count ? 1300 + k : 0);
        if (v >= 3.02)
            b.Dbl(k < count ? 1.5 : 0.0);
        if (v >= 4.51)
            b.Dbl(k < count ? -2.5 : 0.0);
        // Before 6.6 a link ends here. Such a record names the linked item but does not say
        // whether the linkspot is defined.
        if (v < 6.6)
            continue;
        // In this older form the linkspot's own values are repeated with each of its four links,
        // and the alignment limits are doubles.
        b.Pt(20, 0).Pt(20, 20).Pt(0, 20).Pt(0, 0).Int(bDefined);
        if (v >= 10.32)
            b.Int(bDefined ? 3 : 0);
        b.Int(bDefined).Fill(8, 0).Dbl(bDefined ? -20.0 : -15.0).Dbl(bDefined ? 25.0 : 15.0).Fill(16, 0).Fill(48, 0);
    }
}

inline RecordBytes ToolRecordAt(double v, const ToolRecordFields& f = ToolRecordFields())
{
    RecordBytes b;
    b.Int(f.id).Int(f.x).Int(f.y);
    if (v >= 2.0)
        b.Int(f.width);
    b.Int(f.selected).Int(f.hidden);
    if (v >= 3.0)
    {
        b.Int(f.ignoreDrops);
        if (v < 11.54)
            b.Int(OldRopeColorCode(f.knotColor)).Int(OldRopeColorCode(f.knotImageColor));
        else
            b.Int(f.knotColor).Int(f.knotImageColor);
        b.Int(f.wrap).Int(f.locked).Int(f.height).Int(f.turns);
        // 11.52 itself still has the retired pair, though the next two fields already exist there.
        // A reader at 11.52 thus gets default opacity 0.75 but no opacity of its own; 11.53 gives
        // it 0.5 as well.
        if (v <= 11.52)
            b.Int(1).Dbl(0.9);   // the retired opacity pair
        else
            b.Int(f.allowOpacity).Dbl(f.opacity);
        if (v >= 11.52)
            b.Int(f.alwaysDisplayOpacity).Dbl(f.defaultOpacity);
        // Bytes other than zero, so that a reader taking them for a field would get a conspicuous
        // value.
        if (v < 12.07)
            b.Fill(8, 0x21);
        b.Str(f.keywords);
        if (v < 12.07)
            b.Str("old").Str("").Str("older");
    }
    for (int k = 0; k < 6; ++k)
    {
        b.Int(f.slots[k]);
        if (k == 0)
            b.Pt(f.entry0.x, f.entry0.y).Pt(f.exit0.x, f.exit0.y);
        else
            b.Pt(0, 0).Pt(0, 0);
    }
    b.Int(f.flipped);
    if (v < 2.0)
        b.Int(static_cast<std::int32_t>(f.rotation));
    else
        b.Dbl(f.rotation);
    // Strictly above 2.0: a 2.0 record has the width and the rotation as a double, but no friction
    // or weight.
    if (v > 2.0)
    {
        b.Dbl(f.friction).Dbl(f.weight);
        if (v >= 3.01)
            b.Dbl(f.strength);
        if (v >= 9.12)
        {
            b.Int(f.defaultLabel).Pt(f.labelPosition.x, f.labelPosition.y).UInt(f.textColor).Int(f.textSize);
            b.Int(f.showUnits).Int(f.resizeLabel).Int(f.rotateLabel).Int(f.displayForces);
            if (v >= 11.56)
                b.Int(f.alignment);
            b.Int(f.keepAspect).Int(f.rotationAnchor).Int(f.sizingAnchor);
            if (v < 12.07)
                b.Fill(16, 0x31);
        }
    }
    // The count of linkspots changes the length of the record, so reader and builder must switch
    // at the same version.
    const int iLinkspots = v >= 4.01 ? 12 : 4;
    for (int i = 0; i < iLinkspots; ++i)
        AddLinkspotRecord(b, v, i == 0, f);
    // Before 4.0 the record ends with the linkspots, and the puller, routing and industry fields
    // do not exist.
    if (v < 4.0)
        return b;
    b.Int(f.movement).Int(f.arrow).Dbl(f.pullersMaxForce);
    if (v >= 8.01)
        b.Dbl(f.segmentAngle).Int(f.segmentFound).Int(f.swapSegment).Pt(f.pullerContact.x, f.pullerContact.y);
    if (v >= 4.53)
    {
        for (int i = 0; i < 8; ++i)
            b.Dbl(0.0);
        b.Dbl(f.midlineForce).Int(1).Int(0).Fill(56, 0);
    }
    if (v >= 4.55)
        b.Int(f.routingSide).Int(f.defaultRotation);
    b.UInt(f.industries);
    // The place exists from 4.0 on, but holds a plain 0 before 6.61.
    b.Int(v >= 6.61 ? f.interlocked : 0);
    if (v >= 12.01)
        b.Int(f.inFront);
    b.UInt(f.reverseRouting).Int(f.picture);
    if (v < 12.07)
        b.Fill(20, 0x41);
    return b;
}

}
