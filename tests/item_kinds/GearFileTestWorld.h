/*
 * Turns plain values into the bytes of a gear record and moves gear items between memory and
 * bytes. GearFields holds the values, GearRecordAt lays them out as a given version has them, and
 * GearFromBytes loads the result into a new item; MakeGear and GearBytes take the other way, from
 * an item through its own writer. The layout is spelled out here apart from CAddin, so a change to
 * the stored order or to a version limit has to be made in both places.
 */
#pragma once
// Gear records built by hand at any version, and gear items with real pictures, for the gear-file
// and document tests.
#include "document/DocTestWorld.h"
#include "items/ToolRecordBytes.h"

#include "item_kinds/Addin.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvtest {

using Bytes = std::vector<std::uint8_t>;

inline std::vector<unsigned char> PngBytes(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    return EncodeImage(MakeImage(w, h, r, g, b), wxBITMAP_TYPE_PNG);
}

// The defaults form a record that reads without error at 12.13, so a test sets only what it is
// about.
struct GearFields
{
    const char* notes = "made by hand";
    ToolRecordFields tool;
    const char* name = "Test Pulley";
    std::uint32_t categories = GEARCAT_CONNECTORS;
    std::int32_t puller = 0;
    std::int32_t sound = SOUND_CLICK;
    std::int32_t ropesTo = ROPESTYLE_ROUND;
    std::uint32_t attribs = RCA_FROM_REQUIRED | RCA_TO_REQUIRED | RCA_POINTS_VERTICAL;
    std::int32_t maxRopes = 2;
    CPoint rope1{10, 5};
    CPoint rope2{10, 25};
    std::int32_t layer1 = 1;
    std::int32_t layer2 = 0;
    std::int32_t anchor = 0;
    double friction = 0.3;
    double minFriction = 0.1;
    double maxFriction = 0.9;
    std::int32_t ratchet = 0;   // the ratchet kind, or the old pair (1,0) / (0,1) / (1,1) as 1, 2, 3
    const char* help = "pulley.php";
    std::int32_t format = GEAR_IMAGE_PNG;
    std::int32_t knot = 0;
    CPoint midline1{0, 15};
    CPoint midline2{20, 15};
    double date = 20261219.0;
    std::vector<unsigned char> image = PngBytes(20, 30, 200, 0, 0);
    std::vector<unsigned char> icon = PngBytes(32, 32, 0, 0, 200);
};

// The fields carry no names or tags, so their order and sizes are all the reader has to go by: one
// wrong field shifts everything behind it. The limits are compared exactly, so 12.08 already
// includes what begins at 12.08.
inline RecordBytes GearRecordAt(double v, const GearFields& g = GearFields())
{
    RecordBytes b;
    b.Dbl(v).Str(RIGHTS_NOTICE);
    if (v >= 12.02)
        b.Str(g.notes);
    b.Add(ToolRecordAt(v, g.tool));
    b.Str(g.name).UInt(g.categories).Int(1).Int(1).Int(1).Int(100);
    if (v < 12.07)
        b.Fill(16, 0);
    b.Int(g.puller);
    // From 4.54 on each part takes 44 bytes (two ints, two doubles, one int, four ints), together
    // the same 88 that are filled with zeros from 6.6 on.
    if (v < 6.6)
        for (int part = 0; part < 2; ++part)
        {
            b.Int(1).Int(1).Dbl(-20.0).Dbl(20.0);
            if (v >= 4.54)
                b.Int(1);
            b.Int(0).Int(0).Int(10).Int(10);
        }
    else if (v < 12.07)
        b.Fill(88, 0);
    b.Int(g.sound);
    if (v >= 6.63)
        b.Int(g.ropesTo).Int(0);
    else
        b.Int((g.ropesTo & ROPESTYLE_ROUND) ? 1 : 0).Int((g.ropesTo & ROPESTYLE_WEBBING) ? 1 : 0);
    b.Int(0).UInt(g.attribs).Int(1).Int(g.maxRopes).Pt(g.rope1.x, g.rope1.y).Pt(g.rope2.x, g.rope2.y);
    b.Int(g.layer1).Int(g.layer2).Int(g.anchor).Int(0).Dbl(g.friction).Dbl(g.minFriction).Dbl(g.maxFriction);
    // From 11.55 on the kind is stored as it is. From 4.56 on it is split into two numbers, so 2
    // becomes 0 and 1; before that nothing is written.
    if (v >= 11.55)
        b.Int(g.ratchet);
    else if (v >= 4.56)
        b.Int(g.ratchet & 1).Int((g.ratchet & 2) ? 1 : 0);
    if (v < 12.07)
        b.Fill(20, 0);
    b.Int(1);
    if (v >= 12.08)
        b.Str(g.help).Int(1);
    // Only the first of the ten is marked with 1. The points differ by index, for instance (3, 6)
    // and (9, 12) for index 3.
    for (int i = 0; i < 10; ++i)
        b.Int(i == 0).Int(1).Fill(32, 0xFF).Pt(i, 2 * i).Pt(3 * i, 4 * i);
    b.Int(g.format).Int(g.knot);
    if (v < 12.07)
        b.Fill(8, 0);
    if (v >= 4.57)
        b.Pt(g.midline1.x, g.midline1.y).Pt(g.midline2.x, g.midline2.y);
    else
        b.Fill(16, 0);
    b.Pt(1, 2).Pt(3, 4);
    if (v < 12.07)
    {
        b.Fill(8, 0);
        for (int i = 0; i < 5; ++i)
            b.Str("");
        b.Fill(8 + 16, 0);
    }
    b.Dbl(g.date);
    if (v < 12.07)
        b.Fill(8 + 64 + 200, 0);
    // The size is taken from the data, so an oversized picture in a test is really there in full
    // and is not refused for missing bytes.
    b.UInt(static_cast<std::uint32_t>(g.image.size())).Raw(g.image.data(), g.image.size());
    b.UInt(static_cast<std::uint32_t>(g.icon.size())).Raw(g.icon.data(), g.icon.size());
    return b;
}

// The gear record of an item, as its writer stores it.
inline Bytes GearBytes(CAddin& gear)
{
    // The result of Serialize is dropped; tests recognise a refused write by the empty bytes.
    return Stored([&](CArchive& ar) { gear.Serialize(ar); });
}

// A new gear item read from the bytes (not added to the document); its result in *pbOk.
inline std::unique_ptr<CAddin> GearFromBytes(const Bytes& bytes, bool* pbOk = nullptr, const wxString& sFileName = "")
{
    auto p = std::make_unique<CAddin>();
    // Must be set before reading, as the reports and the handling of old BMP pictures depend on
    // it.
    p->m_sFileName = sFileName;
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    const bool bOk = p->Serialize(ar);
    if (pbOk)
        *pbOk = bOk;
    // The item is returned even when reading failed, so that tests can look at its error flag.
    return p;
}

// A gear item with a picture and an icon, ropes through two points above one another.
inline std::unique_ptr<CAddin> MakeGear(const wxString& sName = "Test Pulley")
{
    auto p = std::make_unique<CAddin>();
    p->SetNameAndKeywords(sName, "wheel block");
    p->SetMainImageData(PngBytes(20, 30, 200, 0, 0), GEAR_IMAGE_PNG);
    p->SetIconData(PngBytes(32, 32, 0, 0, 200));
    p->m_iRopesTo = ROPESTYLE_ROUND;
    p->m_uiRopeAttribs = RCA_FROM_REQUIRED | RCA_TO_REQUIRED | RCA_POINTS_VERTICAL;
    p->m_iMaxRopesAllowed = 2;
    p->m_ptRopePoint1 = CPoint(10, 2);
    p->m_ptRopePoint2 = CPoint(10, 28);
    p->m_ptMidlineStart = CPoint(0, 15);
    p->m_ptMidlineEnd = CPoint(20, 15);
    // Lies between the two limits below, so reading has no cause to change it and a round trip
    // gives 0.5 again.
    p->m_dFriction = 0.5;
    p->m_dMinimumFriction = 0.1;
    p->m_dMaximumFriction = 0.9;
    p->m_dStrength = 20000.0;
    p->m_uiGearCategories = GEARCAT_PULLEYS;
    p->m_dFileDate = 20261219.0;
    p->m_sDeveloperNotes = "notes";
    p->CreateMainImage();
    p->CreateIconImage();
    return p;
}

}
