// The files built into the program: every one reads as what it is, and every picture, cursor
// and sound the program asks for by id is among them.
#include "app/SplashScreen.h"
#include "gear_builder/GearPreview.h"
#include "item_kinds/Addin.h"
#include "item_kinds/ItemKinds.h"
#include "items/Tool.h"
#include "items/ToolTypes.h"
#include "platform/ResourceTable.h"
#include "platform/Resources.h"
#include "rendering/ImageFileCodec.h"
#include "view/ToskerView.h"
#include "view/ViewCursors.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>
#include <vector>

namespace {

// The length is compared first because the sizes are unsigned: for a string shorter than the
// ending, the subtraction would wrap and compare would throw.
bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A picture resource as the program reads it, or an empty image.
wxImage Picture(unsigned nID)
{
    // An id that is not built in gives no bytes here, so the decoder is not called and the image
    // stays in its default, not-Ok state.
    const auto bytes = GetResourceBytes(nID);
    wxImage image;
    if (!bytes.empty())
        DecodeImageBytes(bytes.data(), bytes.size(), &image);
    // The decoder's result is not passed on. Callers tell a missing or undecodable picture by
    // IsOk() alone.
    return image;
}

TEST(ProgramResources, EveryEmbeddedFileReadsAsWhatItIs)
{
    // Without this check an empty table would let the loop run zero times and the test pass.
    ASSERT_GT(kv::kEmbeddedResourceCount, 0u);
    for (std::size_t i = 0; i < kv::kEmbeddedResourceCount; ++i)
    {
        const kv::EmbeddedResource& r = kv::kEmbeddedResources[i];
        const std::string sPath = r.path;
        SCOPED_TRACE(std::to_string(r.id) + " " + sPath);
        // An empty file ends the whole test, since the header checks below need bytes to look at.
        ASSERT_GT(r.size, 0u);
        // Twelve bytes hold the start of a WAV file: "RIFF" at 0, a four-byte length at 4 and
        // "WAVE" at 8. The minimum keeps a shorter file from being read past its end.
        const std::string sHead(reinterpret_cast<const char*>(r.data), std::min<std::size_t>(r.size, 12));
        // The path's ending picks the check, and case matters. A file with an ending not named
        // here is only required to be non-empty.
        if (EndsWith(sPath, ".png") || EndsWith(sPath, ".bmp"))
        {
            wxImage image;
            EXPECT_EQ(DecodeImageBytes(r.data, r.size, &image), ImageDecodeResult::Ok);
            EXPECT_TRUE(image.IsOk());
        }
        else if (EndsWith(sPath, ".wav"))
            EXPECT_TRUE(sHead.rfind("RIFF", 0) == 0 && sHead.substr(8, 4) == "WAVE");
        else if (EndsWith(sPath, ".kqd"))
            EXPECT_GT(r.size, 100u);
    }
}

TEST(ProgramResources, EveryPictureAndSoundTheProgramAsksForByIdIsBuiltIn)
{
    // One picture to look up, with a description that appears in the failure trace. Several
    // entries may share a description, so the trace prints the id too.
    struct Wanted
    {
        unsigned nID;
        const char* pszWhat;
        int iSide;   // the picture's width and height, 0 for any
    };
    std::vector<Wanted> wanted = {
        {DEFAULT_ICON_RESOURCE_ID, "the default item icon", 32},
        {PICTURE_ICON_RESOURCE_ID, "the picture icon", 32},
        {CTool::IDB_FORCE_OVER_STRENGTH, "a safety badge", 0},
        {CTool::IDB_FORCE_NEAR_STRENGTH, "a safety badge", 0},
        {CTool::IDB_LOCK_BADGE, "the lock badge", 0},
        {CTool::IDB_ROTATE_HANDLE, "the rotation handle", 0},
        {IDB_GB_PREVIEW_BACKGROUND, "the Gear Builder's checkerboard", 0},
        {IDB_GB_ROTATOR_SELECTED, "a Gear Builder rotation handle", 0},
        {IDB_GB_ROTATOR, "a Gear Builder rotation handle", 0},
        {IDB_GB_RATCHET_CHEVRON, "the ratchet chevron", 0},
        {SPLASH_IMAGE_RESOURCE, "the splash picture", 0},
        {516, "the selection pane's padlock", 0},
    };
    // A kind's type id doubles as the resource id of its 32 by 32 icon. The main image is a
    // second, optional picture of free size; an id of 0 or less means the kind has none and adds
    // no entry.
    for (const CItemKind& kind : GetItemKinds())
    {
        wanted.push_back({static_cast<unsigned>(kind.iTypeID), kind.pszName, 32});
        if (kind.iMainImageID > 0)
            wanted.push_back({static_cast<unsigned>(kind.iMainImageID), kind.pszName, 0});
    }
    // Cursors are stored as ordinary pictures, so they go through the same decoding and size check
    // as the icons.
    for (const int iCursor : {CURSOR_ITEM_MENU, CURSOR_HOVER, CURSOR_HOVER_LINKED, CURSOR_ROTATING,
                              CURSOR_ROTATE_FROM_N, CURSOR_ROTATE_FROM_NE, CURSOR_ROTATE_FROM_E,
                              CURSOR_ROTATE_FROM_SE, CURSOR_ROTATE_FROM_S, CURSOR_ROTATE_FROM_SW,
                              CURSOR_ROTATE_FROM_W, CURSOR_ROTATE_FROM_NW, CURSOR_ROTATE_KNOB, CURSOR_UNLOCK})
        wanted.push_back({static_cast<unsigned>(iCursor), "a cursor", 32});
    for (const Wanted& w : wanted)
    {
        SCOPED_TRACE(std::to_string(w.nID) + " " + w.pszWhat);
        const wxImage image = Picture(w.nID);
        EXPECT_TRUE(image.IsOk());
        // A picture that failed to decode has already been reported, so its size is not asked for.
        // The loop goes on, and one run lists every missing picture.
        if (image.IsOk() && w.iSide > 0)
        {
            EXPECT_EQ(image.GetWidth(), w.iSide);
            EXPECT_EQ(image.GetHeight(), w.iSide);
        }
    }
    // Sounds are checked for presence only; the test above looks at the headers of the .wav files
    // themselves.
    for (const int iSound : {IDW_CLICK, IDW_CHAIN, IDW_REFUSED,
                             IDW_HOSE, IDW_ERROR, IDW_IRON,
                             IDW_ROPE})
        EXPECT_TRUE(HasResource(static_cast<unsigned>(iSound))) << iSound;
}

}
