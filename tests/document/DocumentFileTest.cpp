/*
 * Checks the reading and writing of whole documents, mostly through archives in memory. Bytes come
 * from two sources: the fixture's document, saved and then read whole, cut short or altered, and
 * headers built field by field for a chosen version. ReadFromArchive reads and shows its own
 * messages, while ReadArchive returns the result with its reasons and leaves the boxes to
 * ShowDocumentRead. Both are called after the document's serializing description has been set.
 * Tests of refusals also compare the target document with its state before the read, which must
 * not have changed.
 */
#include "item_kinds/GearFileTestWorld.h"

#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/ShapeEllipse.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/ShapeRectangle.h"
#include "item_kinds/ShapeWaterSpray.h"
#include "item_kinds/Slack.h"
#include "item_kinds/Text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kvtest;

namespace {

// A failed save is reported from inside the callback, and the bytes written so far are still
// returned.
Bytes DocBytes(CToskerDoc& doc)
{
    return Stored([&](CArchive& ar) {
        doc.sSerializingDescription = "Saving";
        EXPECT_TRUE(doc.Serialize(ar));
    });
}

// Goes through the reader that shows its own messages, so after a false result the reason is
// waiting in TakeShown.
bool ReadInto(CToskerDoc& doc, const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    doc.sSerializingDescription = "Loading";
    return doc.ReadFromArchive(ar);
}

// The header of a document of version v with no items unless the count says otherwise.
struct HeaderFields
{
    // The defaults differ from what the fixture sets, such as zoom 150 against 125 and rope
    // scaling 50 against 40, so a check can tell a value read from one kept. Some tests fill these
    // fields by position, so their order matters.
    const char* header = RIGHTS_NOTICE;
    std::int32_t autoArrange = 0;
    std::int32_t zoom = 150;
    std::int32_t scrollX = 40;
    std::int32_t scrollY = 60;
    std::int32_t forces = 1;
    std::int32_t recent = 0;
    std::int32_t ropeScaling = 50;
    std::int32_t count = 0;
};

// Writes the fields in the order the reader takes them, since the format has no names or tags to
// find them by. Items are not written: a caller that sets a count appends the records itself, or
// leaves them out to make a file that ends too early.
RecordBytes DocumentAt(double v, const HeaderFields& h = HeaderFields())
{
    RecordBytes b;
    b.Dbl(v).Str(h.header).Int(h.autoArrange).Int(h.zoom).Int(h.scrollX).Int(h.scrollY);
    // Three layouts come out of the two gates. Version 2.5 goes from the scroll position straight
    // to the count, 12.03 has the three settings and the older block of one int, three doubles and
    // three strings, and 12.13 has the settings without that block.
    if (v >= 3.0)
    {
        b.Int(h.forces).Int(h.recent).Int(h.ropeScaling);
        if (v < 12.07)
            b.Int(0).Dbl(0).Dbl(0).Dbl(0).Str("").Str("").Str("");
    }
    b.Int(h.count);
    return b;
}

// The tests count on the order in which the items are added: the gear is at index 1, the rope at
// index 3, and there are 11 items in all.
struct DocumentFileTest : ::testing::Test, DocTestWorld
{
    DocumentFileTest()
    {
        pT1 = Add<CRopeDot>();
        auto gear = MakeGear();
        // The raw pointer stays good after the local one goes, because the document holds the gear
        // from AddTool on.
        pGear = gear.get();
        doc.AddTool(gear, false);
        pT2 = Add<CRopeDot>();
        pRope = Add<CRope>();
        // The rope is joined to items that already have IDs, as each side of the connection
        // records the other: the rope its places, the items the rope's ID.
        Attach(pRope, {pT1, pGear, pT2});
        pSlack = Add<CSlack>();
        // One of every other kind, after the rope system.
        Add<CText>()->SetText("Haul \"here\"");
        Add<CArrow>();
        Add<CShapeRectangle>();
        Add<CShapeEllipse>();
        Add<CShapeLine>();
        Add<CShapeWaterSpray>();
        doc.m_iZoomPercent = 125;
        doc.m_iScrollPositionX = 300;
        doc.m_iRopeScaling = 40;
        doc.m_bAutoArrange = false;
    }
    // Empties the list as it returns it, so a second call gives only what was shown since. After
    // an assertion's << it runs only when that assertion fails, so a passing check leaves the
    // messages in place.
    wxString TakeShown()
    {
        wxString s;
        for (const auto& m : messages.shown)
            s += m.text + "\n";
        messages.shown.clear();
        return s;
    }
    // IDs are compared as an ordered list, so an item lost, added or moved shows up.
    std::vector<int> IDs(const CToskerDoc& d) const
    {
        std::vector<int> v;
        for (const CTool* p : d.GetTools())
            v.push_back(p->m_lID);
        return v;
    }

    CTool* pT1 = nullptr;
    CAddin* pGear = nullptr;
    CTool* pT2 = nullptr;
    CRope* pRope = nullptr;
    CTool* pSlack = nullptr;
};

TEST_F(DocumentFileTest, WriteReadWriteGivesTheSameBytes)
{
    // Equal bytes from the second save show that nothing the format stores was lost or changed on
    // the way through another document. The checks in between tell which part went wrong when the
    // bytes differ.
    const Bytes first = DocBytes(doc);
    CToskerDoc other;
    ASSERT_TRUE(ReadInto(other, first)) << TakeShown();
    EXPECT_EQ(IDs(other), IDs(doc));
    EXPECT_EQ(other.m_iZoomPercent, 125);
    EXPECT_EQ(other.m_iScrollPositionX, 300);
    EXPECT_EQ(other.m_iRopeScaling, 40);
    EXPECT_FALSE(other.m_bAutoArrange);
    EXPECT_DOUBLE_EQ(other.m_dFileVersion, 12.13);
    // Items must point at the document they were read into, not at the one they were saved from.
    for (const CTool* p : other.GetTools())
        EXPECT_EQ(p->m_pDoc, &other);
    auto* pRead = dynamic_cast<CRope*>(other.GetTool(3));
    ASSERT_NE(pRead, nullptr);
    ASSERT_EQ(pRead->m_iToolsOnRope, 3);
    // The place on the rope must lead to the gear in the new document. A pointer into the old one
    // would fail here, though the IDs are the same.
    EXPECT_EQ(pRead->m_aRopeConnection[1].m_pTool, other.GetTool(1));
    EXPECT_TRUE(other.GetTool(1)->IsAddin());
    // Dereferencing makes typeid give the type of the object itself, so a rectangle read back as
    // an ellipse would be caught.
    for (int i = 0; i < doc.GetToolCount(); ++i)
        EXPECT_EQ(typeid(*other.GetTool(i)), typeid(*doc.GetTool(i))) << i;
    EXPECT_EQ(DocBytes(other), first);
}

// A null change keeps the default header; a null check asks only that the read succeeds.
struct GateCase
{
    double version;
    std::function<void(HeaderFields&)> change;
    std::function<void(const CToskerDoc&)> check;
};

TEST_F(DocumentFileTest, OlderHeadersAreReadThroughTheirGates)
{
    // Pairs of cases sit on either side of a limit. Stored rope scalings of 0 and 101 both become
    // 1, and a zoom of 100000 is cut to 800. The header stores 0 for auto arrange, yet 9.10 reads
    // it as true and 9.11 as false. In the same way 8.01 gets a scaling of 1 although 50 is
    // stored, and 4.52 has its forces marked as not calculated although 1 is stored.
    const GateCase cases[] = {
        {12.13, nullptr,
         [](const CToskerDoc& d) {
             EXPECT_EQ(d.m_iZoomPercent, 150);
             EXPECT_EQ(d.m_iRopeScaling, 50);
             EXPECT_TRUE(d.m_bForcesCalculated);
         }},
        {12.13, [](HeaderFields& h) { h.ropeScaling = 0; }, [](const CToskerDoc& d) { EXPECT_EQ(d.m_iRopeScaling, 1); }},
        {12.13, [](HeaderFields& h) { h.ropeScaling = 101; }, [](const CToskerDoc& d) { EXPECT_EQ(d.m_iRopeScaling, 1); }},
        {12.13, [](HeaderFields& h) { h.header = "Made. (C) Quoril Inc. All rights reserved. 2026"; }, nullptr},
        {12.13, [](HeaderFields& h) { h.zoom = 100000; }, [](const CToskerDoc& d) { EXPECT_EQ(d.m_iZoomPercent, 800); }},
        {12.03, nullptr, [](const CToskerDoc& d) { EXPECT_DOUBLE_EQ(d.m_dFileVersion, 12.03); }},
        {9.10, nullptr, [](const CToskerDoc& d) { EXPECT_TRUE(d.m_bAutoArrange); }},
        {9.11, nullptr, [](const CToskerDoc& d) { EXPECT_FALSE(d.m_bAutoArrange); }},
        {8.01, nullptr, [](const CToskerDoc& d) { EXPECT_EQ(d.m_iRopeScaling, 1); }},
        {4.52, nullptr, [](const CToskerDoc& d) { EXPECT_FALSE(d.m_bForcesCalculated); }},
        {2.5, nullptr,
         [](const CToskerDoc& d) {
             EXPECT_EQ(d.m_iRopeScaling, 40);   // not stored: kept from the document read into
             EXPECT_EQ(d.m_iScrollPositionY, 60);
         }},
        {1.11, nullptr, [](const CToskerDoc& d) { EXPECT_TRUE(d.IsEmpty()); }},
    };
    for (const GateCase& c : cases)
    {
        SCOPED_TRACE(c.version);
        HeaderFields h;
        if (c.change)
            c.change(h);
        CToskerDoc other;
        // Set to a value that is neither the header's 50 nor the fallback of 1, so the 2.5 case
        // can show that the field was left alone.
        other.m_iRopeScaling = 40;
        ASSERT_TRUE(ReadInto(other, DocumentAt(c.version, h).bytes())) << TakeShown();
        if (c.check)
            c.check(other);
    }
}

struct RefusalCase
{
    const char* expected;
    double version;
    std::function<void(HeaderFields&)> change;
};

TEST_F(DocumentFileTest, RefusedFilesLeaveTheDocumentAsItWas)
{
    // The two counts test different stops: 144 is refused as too many, while 143 is within the
    // limit and fails because no items follow. A 1.11 file is refused here for its one item;
    // without items it reads as an empty document.
    const RefusalCase cases[] = {
        {"newer version of Kelvane (file version 12.14)", 12.14, nullptr},
        {"Aborted because invalid version", 1.10, nullptr},
        {"Aborted because missing copyright in header", 12.13, [](HeaderFields& h) { h.header = "Someone else"; }},
        {"Aborted because more than MAX_TOOL (144)", 12.13, [](HeaderFields& h) { h.count = 144; }},
        {"Version 1.0a files are no longer supported.", 1.11, [](HeaderFields& h) { h.count = 1; }},
        {"ends before all of", 12.13, [](HeaderFields& h) { h.count = 143; }},
    };
    // One document takes all the refused reads in turn, so a change made by an earlier case would
    // still be seen by the later ones.
    const std::vector<int> before = IDs(doc);
    doc.SetPathName("/somewhere/open.tqf");
    for (const RefusalCase& c : cases)
    {
        SCOPED_TRACE(c.expected);
        HeaderFields h;
        if (c.change)
            c.change(h);
        EXPECT_FALSE(ReadInto(doc, DocumentAt(c.version, h).bytes()));
        EXPECT_TRUE(TakeShown().Contains(c.expected));
        EXPECT_EQ(IDs(doc), before);
        // The refused headers carry a zoom of 150, so 125 shows that their fields did not reach
        // the document.
        EXPECT_EQ(doc.m_iZoomPercent, 125);
        EXPECT_EQ(doc.GetPathName(), "/somewhere/open.tqf");
    }
}

TEST_F(DocumentFileTest, TheNewerVersionBoxSaysWhereToUpgradeOrThatNoAddressIsSet)
{
    EXPECT_FALSE(ReadInto(doc, DocumentAt(12.14).bytes()));
    wxString s = TakeShown();
    EXPECT_TRUE(s.Contains("No download address is configured")) << s;
    EXPECT_FALSE(s.Contains("visit")) << s;

    // The host is set between two reads of the same bytes, so the second message shows that the
    // setting is looked up for each box and not kept from the first.
    GetSettings().SetString("Settings", "Web Service Host", "updates.example.org");
    EXPECT_FALSE(ReadInto(doc, DocumentAt(12.14).bytes()));
    s = TakeShown();
    EXPECT_TRUE(s.Contains("Please visit https://updates.example.org/redirect?task=upgrade to upgrade")) << s;
}

// A read that fails is thrown away: its half-read items are never repaired, so no box apologises
// for a repair of a document that was never loaded.
TEST_F(DocumentFileTest, AFailedReadIsNotRepaired)
{
    const Bytes whole = DocBytes(doc);
    // The last length lacks a single byte: even a file that is whole but for its end must be
    // refused.
    for (std::size_t n : {whole.size() / 3, whole.size() / 2, whole.size() - 1})
    {
        SCOPED_TRACE(n);
        CToskerDoc other;
        EXPECT_FALSE(ReadInto(other, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n))));
        const wxString s = TakeShown();
        EXPECT_TRUE(s.Contains("Error parsing the file.")) << s;
        EXPECT_FALSE(s.Contains("apologies")) << s;
    }
}

TEST_F(DocumentFileTest, UnknownAndRetiredTypes)
{
    // By position these are zoom 100, scroll 0 and 0, forces 0, no recent item, rope scaling 1 and
    // a count of 1. The number added next is the type the reader expects ahead of each item.
    RecordBytes unknown = DocumentAt(12.13, HeaderFields{RIGHTS_NOTICE, 0, 100, 0, 0, 0, 0, 1, 1});
    unknown.Int(9999);
    EXPECT_FALSE(ReadInto(doc, unknown.bytes()));
    EXPECT_TRUE(TakeShown().Contains("Aborted because unable to create item from bitmap ID (9999)"));

    RecordBytes retired = DocumentAt(12.13, HeaderFields{RIGHTS_NOTICE, 0, 100, 0, 0, 0, 0, 1, 1});
    retired.Int(154);
    CToskerDoc other;
    EXPECT_FALSE(ReadInto(other, retired.bytes()));
    // A retired type is refused like an unknown one, but it also leaves a mark on the document
    // that was read into.
    EXPECT_TRUE(other.m_bOldGearUnavailable);
    EXPECT_EQ(doc.GetToolCount(), 11);
}

TEST_F(DocumentFileTest, EveryCutAndDamagedByteIsHandled)
{
    const Bytes whole = DocBytes(doc);
    const std::vector<int> before = IDs(doc);
    // The step depends on where the loop stands: 5 bytes while below 1500, so 1495 leads to 1500,
    // then 401, so 1901 comes next. The start of the file is tried closely and the rest by
    // samples.
    for (std::size_t n = 0; n < whole.size(); n += (n < 1500 ? 5 : 401))
    {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        // A cut is always shorter than the whole, so no length may be accepted, and the open
        // document must come through each attempt with the same items.
        EXPECT_FALSE(ReadInto(doc, cut)) << n;
        EXPECT_EQ(IDs(doc), before) << n;
        messages.shown.clear();
    }
    for (std::size_t n = 0; n < whole.size(); n += (n < 1500 ? 9 : 503))
    {
        Bytes damaged = whole;
        // XOR with a value other than zero always changes the byte, so no round reads an undamaged
        // file by chance.
        damaged[n] ^= 0xA5;
        CToskerDoc other;
        ReadInto(other, damaged);   // either refused or read; never a crash
        // The damaged bytes went into another document; this one must not be touched by that read.
        EXPECT_EQ(IDs(doc), before) << n;
        messages.shown.clear();
    }
}

TEST_F(DocumentFileTest, FileReadsDeselectSnapshotsKeepTheSelection)
{
    // Selected before the save, so that the selection is part of the bytes.
    pGear->SetSelected(true);
    const Bytes bytes = DocBytes(doc);
    CToskerDoc other;
    ASSERT_TRUE(ReadInto(other, bytes));
    EXPECT_TRUE(other.GetTool(1)->m_bSelected);   // memory: an undo snapshot keeps it
    // The recent selection must be the copy in the new document, not the gear that was selected in
    // the old one.
    EXPECT_EQ(other.m_pToolRecentlySelected, other.GetTool(1));
}

// The items a snippet reads are selected as they are read, in a document no pane shows yet: the
// panes are shown afresh once the snippet is in, not for each item.
TEST_F(DocumentFileTest, ASnippetSelectsWhatItReadsWithoutAskingThePanes)
{
    const Bytes bytes = DocBytes(doc);
    CountingSelectionPane pane;
    // The pane is a local while the frame belongs to the fixture, so the pointer is cleared at the
    // end, before the pane goes.
    frame.m_pSelectionPane = &pane;
    // Building the fixture may have made requests of its own; clearing them lets the counts below
    // speak for this read alone.
    requests.calls.clear();
    CToskerDoc part;
    // Set before the read, as it is during the read that the items get selected. None of them was
    // selected in the document the bytes came from.
    part.m_iSnippetMode = 1;
    ASSERT_TRUE(ReadInto(part, bytes)) << TakeShown();
    ASSERT_EQ(part.GetToolCount(), doc.GetToolCount());
    for (const CTool* p : part.GetTools())
        EXPECT_TRUE(p->m_bSelected);
    EXPECT_EQ(requests.Count("RefreshPropertiesPane"), 0);
    EXPECT_EQ(pane.m_iUpdates, 0);
    frame.m_pSelectionPane = nullptr;
}

TEST_F(DocumentFileTest, OldGearInOldDocumentsIsConvertedAndCounted)
{
    GearFields g;
    g.format = GEAR_IMAGE_BMP;
    g.image = EncodeImage(MakeImage(20, 30, 0, 200, 0), wxBITMAP_TYPE_BMP);
    g.sound = 0;
    g.tool.id = 1500;
    HeaderFields h;
    h.count = 1;
    // The same number as the gear's ID above, so the recent selection can be resolved to the item
    // read.
    h.recent = 1500;
    RecordBytes b = DocumentAt(10.0, h);
    // A type number goes ahead of the record, and both header and record are of version 10.0. The
    // BMP picture comes back as PNG, and the conversion raises the old gear count to 1.
    b.Int(ADDIN_TYPE_ID).Add(GearRecordAt(10.0, g));
    CToskerDoc other;
    ASSERT_TRUE(ReadInto(other, b.bytes())) << TakeShown();
    ASSERT_EQ(other.GetToolCount(), 1);
    auto* pRead = dynamic_cast<CAddin*>(other.GetTool(0));
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_enumMainImageFileFormat, GEAR_IMAGE_PNG);
    EXPECT_EQ(other.m_iOldGearCount, 1);
    EXPECT_EQ(other.m_pToolRecentlySelected, pRead);
    EXPECT_DOUBLE_EQ(other.m_dFileVersion, 10.0);

    // A recently selected item that is not there is reported, and the rest is kept.
    HeaderFields missing;
    // The header has no items, so no item can have this ID.
    missing.recent = 4242;
    CToskerDoc third;
    EXPECT_TRUE(ReadInto(third, DocumentAt(12.13, missing).bytes()));
    EXPECT_TRUE(TakeShown().Contains("m_pToolRecentlySelected is null."));
    EXPECT_EQ(third.m_pToolRecentlySelected, nullptr);
}

TEST_F(DocumentFileTest, SnippetsSelectWhatTheyReadAndDropOutsideReferences)
{
    pT2->SetSelected(true);
    pGear->SetSelected(true);
    // A snippet of the gear and one tail: their references to the rope go.
    CToskerDoc part;
    // The count of 2 has to match the items appended in the loop below.
    RecordBytes b = DocumentAt(12.13, HeaderFields{RIGHTS_NOTICE, 1, 100, 0, 0, 0, 0, 1, 2});
    // The cast gives both list entries the type CTool*; with two different pointer types the list
    // would not compile.
    for (CTool* p : {static_cast<CTool*>(pGear), pT2})
    {
        // Each item is stored as in a document: its icon's resource number as a 32-bit type
        // number, then its own record. The rope is left out, so the rope ID that both items carry
        // in their first slot has nothing to refer to.
        const Bytes item = Stored([&](CArchive& ar) {
            ar << static_cast<std::int32_t>(p->m_iBuiltInIconImageResourceID);
            p->Serialize(ar);
        });
        b.Raw(item.data(), item.size());
    }
    part.m_iSnippetMode = 1;
    ASSERT_TRUE(ReadInto(part, b.bytes())) << TakeShown();
    ASSERT_EQ(part.GetToolCount(), 2);
    for (const CTool* p : part.GetTools())
    {
        EXPECT_TRUE(p->m_bSelected);
        EXPECT_EQ(p->m_alRopedTo[0], 0);   // the rope is not in the snippet
    }
}

// The reader opens no box: it says why it stopped, and its caller shows that in the words and the
// mode the program has for it.
TEST_F(DocumentFileTest, TheReaderSaysWhyItStoppedAndItsCallerShowsIt)
{
    struct Case
    {
        DocumentReadStop stop;
        const char* text;     // in the reason and in the message shown
        unsigned style;       // of the box shown; MB_ICONERROR for a failure report
        double version;
        std::function<void(HeaderFields&)> change;
    };
    const Case cases[] = {
        {DocumentReadStop::NewerVersion, "newer version of Kelvane (file version 12.14)", MB_OK | MB_ICONINFORMATION,
         12.14, nullptr},
        {DocumentReadStop::NoLongerSupported, "Version 1.0a files are no longer supported.", MB_OK, 1.11,
         [](HeaderFields& h) { h.count = 1; }},
        {DocumentReadStop::Damaged, "Aborted because invalid version", MB_ICONERROR, 1.10, nullptr},
        {DocumentReadStop::Damaged, "Aborted because more than MAX_TOOL (144)", MB_ICONERROR, 12.13,
         [](HeaderFields& h) { h.count = 144; }},
        {DocumentReadStop::Damaged, "ends before all of", MB_ICONERROR, 12.13, [](HeaderFields& h) { h.count = 143; }},
    };
    const std::vector<int> before = IDs(doc);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        HeaderFields h;
        if (c.change)
            c.change(h);
        const Bytes bytes = DocumentAt(c.version, h).bytes();
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        doc.sSerializingDescription = "Loading";
        // Unlike ReadInto, this keeps the result. The reason must already hold the text while the
        // message list is still empty.
        const CDocumentRead read = doc.ReadArchive(ar);
        EXPECT_FALSE(read.IsWhole());
        EXPECT_EQ(read.reason.eStop, c.stop);
        EXPECT_TRUE(read.reason.sText.Contains(c.text)) << read.reason.sText;
        EXPECT_TRUE(messages.shown.empty()) << TakeShown();
        EXPECT_EQ(IDs(doc), before);

        ShowDocumentRead(read);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.Contains(c.text)) << messages.shown[0].text;
        // Only a damaged file gets the general opening line; the other two stops are shown in
        // their own words.
        if (c.stop == DocumentReadStop::Damaged)
        {
            EXPECT_TRUE(messages.shown[0].text.StartsWith("Error parsing the file.")) << messages.shown[0].text;
        }
        // The mask keeps the button and icon bits and drops other flags. MB_OK is 0, so
        // MB_ICONERROR alone stands for an error box with an OK button.
        EXPECT_EQ(messages.shown[0].style & (MB_TYPEMASK | MB_ICONMASK), c.style) << messages.shown[0].style;
        messages.shown.clear();
    }
}

TEST_F(DocumentFileTest, AGearFileOpenedAsADocumentIsRefusedByItsExtension)
{
    // The bytes are those of a good document, so the extension is the one thing that can cause the
    // refusal.
    const Bytes bytes = DocBytes(doc);
    const std::string sPath = dir.File("Pulley.kqd");
    WriteFileBytes(sPath, std::string(bytes.begin(), bytes.end()));
    // A file on disk is used because the name matters here, and a memory file made from bytes is
    // given none.
    CFile file;
    ASSERT_TRUE(file.Open(wxString::FromUTF8(sPath), CFile::modeRead, nullptr));
    CArchive ar(&file, CArchive::load);
    CToskerDoc other;
    other.sSerializingDescription = "Loading";
    const CDocumentRead read = other.ReadArchive(ar);
    EXPECT_EQ(read.reason.eStop, DocumentReadStop::WrongFileType);
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_TRUE(messages.shown.empty());

    ShowDocumentRead(read);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Kelvane files must have the *.tqf file extension. You are attempting to open "
                                      "a gear file (*.kqd).\n\nClick the Help button to learn about Kelvane files.");
    EXPECT_EQ(messages.shown[0].caption, "Invalid File Type");
    EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONERROR);
}

// A whole read whose repair removed connections keeps the apology for its caller.
TEST_F(DocumentFileTest, ARepairWhileReadingIsANoteTheCallerShows)
{
    // The ID is changed on the rope's side alone, and no item has 4321. The save writes it as it
    // stands, which leaves the reader a connection to remove.
    pRope->m_aRopeConnection[1].m_lToolID = 4321;   // the middle place names an item the file lacks
    const Bytes bytes = DocBytes(doc);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CToskerDoc other;
    other.sSerializingDescription = "Loading";
    const CDocumentRead read = other.ReadArchive(ar);
    // A repair does not make the read a failure: the document counts as whole, and the lost
    // connections are told in a note.
    ASSERT_TRUE(read.IsWhole());
    ASSERT_EQ(read.vNotes.size(), 1u);
    EXPECT_EQ(read.vNotes[0].eKind, CDocumentReadNote::Kind::ConnectionsRepaired);
    EXPECT_GT(read.vNotes[0].nRopeConnections, 0);
    EXPECT_TRUE(messages.shown.empty()) << TakeShown();

    ShowDocumentRead(read);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.StartsWith("Our apologies! An internal error occurred in Kelvane."));
    EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONWARNING);
}

// A gear record of a newer version stops the document; both reasons come to the caller, the gear
// record's first.
TEST_F(DocumentFileTest, AGearRecordsReasonComesBeforeTheDocumentsOwn)
{
    HeaderFields h;
    h.count = 1;
    RecordBytes b = DocumentAt(12.13, h);
    // The document is of version 12.13 but the gear record inside it is of 12.14, so it is the
    // record that stops the read.
    b.Int(ADDIN_TYPE_ID).Add(GearRecordAt(12.14));
    const Bytes bytes = b.bytes();
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CToskerDoc other;
    other.sSerializingDescription = "Loading";
    const CDocumentRead read = other.ReadArchive(ar);
    EXPECT_EQ(read.gearReason.eStop, GearReadStop::NewerVersion);
    // To the document the newer record is plain damage; the gear reason beside it tells the user
    // what was really the matter.
    EXPECT_EQ(read.reason.eStop, DocumentReadStop::Damaged);
    EXPECT_TRUE(messages.shown.empty()) << TakeShown();

    ShowDocumentRead(read);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.Contains("was created with a newer version of Kelvane (v12.14)"))
        << messages.shown[0].text;
    EXPECT_TRUE(messages.shown[1].text.StartsWith("Error parsing the file.")) << messages.shown[1].text;
}

// The time so far is scaled up to the full count. With 5 of 10 done, 1000 projects to 2000 and is
// not slow, while 1001 projects to 2002 and is. With nothing done there is nothing to scale, so
// even 5000 gives false, and a total of 0 is not slow either.
TEST(DocumentFileSlowness, ProjectsTheTimeOfTheWholeLoop)
{
    EXPECT_FALSE(IsSlowProcess(0, 10, 5000));
    EXPECT_FALSE(IsSlowProcess(5, 10, 1000));
    EXPECT_TRUE(IsSlowProcess(5, 10, 1001));
    EXPECT_FALSE(IsSlowProcess(5, 0, 1001));
}

}
