/*
 * Checks that the document makes the right kind of item from a type ID and that each kind survives
 * being stored and read back. The round trip follows the stored form: the type ID comes first and
 * decides which object to create, and that object then reads the rest of its own record. Other
 * tests cover IDs that make nothing and the numbering of items per document.
 */
#include "document/DocTestWorld.h"

#include "document/ToolFactory.h"
#include "item_kinds/Addin.h"
#include "item_kinds/Rope.h"
#include "item_kinds/Text.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <string>

#include <cstdint>
#include <vector>

using kvtest::DocTestWorld;

namespace {

// The type id and the record, as documents, snippets, snapshots and the clipboard store items.
std::vector<std::uint8_t> WriteItem(CTool& tool)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // Cast to 32 bits so that the ID takes exactly the four bytes that ReadInt32 takes back.
    ar << static_cast<std::int32_t>(tool.m_iBuiltInIconImageResourceID);
    EXPECT_TRUE(tool.Serialize(ar));
    // Closing writes out what the archive still buffers; bytes taken before that could be
    // incomplete.
    ar.Close();
    return file.GetBytes();
}

TEST(ToolFactory, EveryKindMadeFromItsTypeIDRoundTrips)
{
    int n = 0;
    const ToolKind* pKinds = GetToolKinds(&n);
    ASSERT_GT(n, 0);
    for (int k = 0; k < n; ++k)
    {
        DocTestWorld w;
        w.Add();   // the new items take IDs above it
        // Starts as true so that the check below proves the call sets it.
        bool bOld = true;
        std::unique_ptr<CTool> p = w.doc.CreateToolFromBitmapID(pKinds[k].iTypeID, &bOld);
        ASSERT_NE(p, nullptr) << pKinds[k].sClassName;
        EXPECT_FALSE(bOld);
        // An id a kind took over from an older one makes the kind with its own id.
        int iExpectedID = pKinds[k].iTypeID;
        // The table may list a class under several IDs. The first entry with the same class name
        // gives the expected ID, so a class's own ID has to stand before those it took over.
        for (int j = 0; j < n; ++j)
            if (std::string(pKinds[j].sClassName) == pKinds[k].sClassName)
            {
                iExpectedID = pKinds[j].iTypeID;
                break;
            }
        EXPECT_EQ(p->m_iBuiltInIconImageResourceID, iExpectedID);
        EXPECT_EQ(p->m_pDoc, &w.doc);
        // The item added above has 1001, so the next number is 1002.
        EXPECT_EQ(p->m_lID, 1002);
        p->m_ptPosition.Set(321, 654);
        p->m_alRopedTo[0] = 0;
        if (auto* pRope = dynamic_cast<CRope*>(p.get()))
        {
            // The rope is tied to an item that is in the document, so the connection can be found
            // again when the record is read.
            pRope->m_aRopeConnection[pRope->m_iToolsOnRope++].AddTool(w.doc.GetTool(0));
            pRope->m_aRopeConnection[0].m_dTension = 12.0;
            pRope->m_enumRopeColor = ROPECOLOR_PURPLE;
        }
        // A gear item is stored only with its picture and icon.
        if (auto* pGear = dynamic_cast<CAddin*>(p.get()))
        {
            pGear->SetMainImageData(kvtest::EncodeImage(kvtest::MakeImage(8, 8, 1, 2, 3), wxBITMAP_TYPE_PNG), 3);
            pGear->SetIconData(kvtest::EncodeImage(kvtest::MakeImage(4, 4, 1, 2, 3), wxBITMAP_TYPE_PNG));
        }
        // A text of white space reads back as "Empty Text".
        if (auto* pText = dynamic_cast<CText*>(p.get()))
            pText->SetText("Label");
        const std::vector<std::uint8_t> bytes = WriteItem(*p);

        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &w.doc;
        // Serialize reads by this version, so it must be set before the item is read; it is put
        // back to -1 afterwards.
        w.doc.m_dFileVersionBeingRead = CURRENT_FILE_VERSION;
        std::unique_ptr<CTool> pRead = w.doc.CreateToolFromBitmapID(ar.ReadInt32(), &bOld);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(typeid(*pRead), typeid(*p));
        EXPECT_TRUE(pRead->Serialize(ar)) << pKinds[k].sClassName;
        // Bytes left over would be taken for the start of the next item in a real file.
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
        w.doc.m_dFileVersionBeingRead = -1;
        EXPECT_EQ(pRead->m_lID, p->m_lID);
        EXPECT_EQ(pRead->m_ptPosition.GetPoint(), CPoint(321, 654));
        // Storing the copy again and comparing all bytes also covers the stored fields that are
        // not checked one by one.
        EXPECT_EQ(WriteItem(*pRead), bytes) << pKinds[k].sClassName;
        EXPECT_TRUE(w.messages.shown.empty()) << pKinds[k].sClassName;
    }
}

TEST(ToolFactory, RetiredAndUnknownIDsMakeNothing)
{
    struct Case
    {
        int iTypeID;
        bool bOldGear;
    };
    const Case cases[] = {
        {154, true}, {343, true}, {224, true}, {278, false}, {545, false}, {-1, false}, {0, false},
    };
    for (const Case& c : cases)
    {
        DocTestWorld w;
        // Starts as the opposite of the expected value, so a call that left it alone would fail.
        bool bOld = !c.bOldGear;
        EXPECT_EQ(w.doc.CreateToolFromBitmapID(c.iTypeID, &bOld), nullptr);
        EXPECT_EQ(bOld, c.bOldGear) << c.iTypeID;
        // Old gear is the reader's to explain; an unknown id is an error here.
        EXPECT_EQ(w.Shown(wxString::Format("Error creating gear (ID=%d).", c.iTypeID)), !c.bOldGear) << c.iTypeID;
    }
    int iRetired = 0;
    // Each true adds one, so the sum is the number of retired IDs from -10 to 999; adding or
    // dropping one in that range means changing the total below.
    for (int id = -10; id < 1000; ++id)
        iRetired += IsRetiredToolTypeID(id);
    EXPECT_EQ(iRetired, 33);
}

TEST(ToolFactory, ItemsAreMadeForTheDocumentThatAsks)
{
    DocTestWorld w;
    // A high ID in the first document: if numbering were shared, the item made for the other one
    // would not get 1001.
    w.Add()->m_lID = 3000;
    CToskerDoc other;
    bool bOld = true;
    std::unique_ptr<CTool> p = other.CreateToolFromBitmapID(ROPE_TYPE_ID, &bOld);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_pDoc, &other);
    EXPECT_EQ(p->m_lID, 1001);   // numbered for the document that asked
    EXPECT_EQ(other.AddTool(p, false), 0);
    // AddTool takes the item over and leaves the caller's pointer null; the 0 it returned is the
    // item's index.
    EXPECT_EQ(p, nullptr);
    // The flag pointer may be null. Numbering goes on after the item just added, giving 1002.
    EXPECT_EQ(other.CreateToolFromBitmapID(ROPE_TYPE_ID, nullptr)->m_lID, 1002);
}

}
