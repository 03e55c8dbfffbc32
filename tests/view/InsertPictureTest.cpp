// Insert Picture: the 5 % shrink steps and a multi-file insert with a file of another kind.
#include "items/ItemTestWorld.h"
#include "support/TestFolders.h"

#include "document/ToskerDoc.h"
#include "item_kinds/Addin.h"
#include "view/PictureFit.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <fstream>

namespace {

TEST(InsertPicture, ShrinksInFivePercentStepsOfTheSmallerSide)
{
    // A 4000 x 3000 picture: both limits become 2850, so the resizer keeps 4 : 3 at 2850 wide.
    EXPECT_EQ(NextPictureLimit(4000, MAX_PICTURE_SIDE), 2850);
    EXPECT_EQ(NextPictureLimit(3000, MAX_PICTURE_SIDE), 2850);
    // A 2000 x 1000 picture too large in bytes: 1900 by 950, then 5 % of those.
    EXPECT_EQ(NextPictureLimit(2000, MAX_PICTURE_SIDE), 1900);
    EXPECT_EQ(NextPictureLimit(1000, MAX_PICTURE_SIDE), 950);
    EXPECT_EQ(NextPictureLimit(2000, 1900), 1805);
    EXPECT_TRUE(PictureFits(3000, 3000, MAX_PICTURE_BYTES, 3000, 3000));
    EXPECT_FALSE(PictureFits(3000, 3000, MAX_PICTURE_BYTES + 1, 3000, 3000));
    EXPECT_FALSE(PictureFits(3001, 10, 100, 3000, 3000));
}

TEST(InsertPicture, AddsEachPictureFileAndWarnsAboutTheOthers)
{
    kvtest::ItemTestWorld w;
    kvtest::ScopedItemResources resources;
    // The default icon and the picture icon.
    for (unsigned id : {515u, static_cast<unsigned>(PICTURE_ICON_RESOURCE_ID)})
        resources.Add(id, kvtest::EncodeImage(kvtest::MakeImage(16, 16, 0, 0, 255), wxBITMAP_TYPE_BMP));
    kvtest::TempDir dir;
    wxImage image(40, 30);
    image.SetRGB(wxRect(0, 0, 40, 30), 200, 40, 40);
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(dir.File("a.png")), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(dir.File("c.jpg")), wxBITMAP_TYPE_JPEG));
    std::ofstream(dir.File("b.txt")) << "not a picture";
    w.Add()->m_bSelected = true;

    const int nAdded = w.view.InsertPictureFiles({wxString::FromUTF8(dir.File("a.png")),
                                                  wxString::FromUTF8(dir.File("b.txt")),
                                                  wxString::FromUTF8(dir.File("c.jpg"))});
    EXPECT_EQ(nAdded, 2);
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_EQ(w.messages.shown[0].text, "b.txt is not a supported image file type.");
    int nPictures = 0;
    for (CTool* p : w.doc.GetTools())
        if (p->m_bIsPicture)
        {
            ++nPictures;
            EXPECT_TRUE(p->m_bSelected);
            EXPECT_TRUE(p->GetName(true).StartsWith("Picture ("));
        }
    EXPECT_EQ(nPictures, 2);
    // The earlier selection was dropped, and pictures go to the back.
    EXPECT_FALSE(w.doc.GetTools().back()->m_bIsPicture);
    EXPECT_FALSE(w.doc.GetTools().back()->m_bSelected);
}

}
