// The main image and icon loads with their limits, and the gear height with "Calculate reduction".
#include "GearBuilderTestWorld.h"

#include "gear_builder/GearBuilderShell.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <random>

namespace kvtest {
namespace {

// Gives each test a shell holding an empty gear item and a temporary folder for image files. Tests
// write an image with Save, hand its path to the shell, then look at the bytes and sizes stored in
// the item and at the messages collected in answers. The last test leaves the stored bytes aside
// and follows the gear height through the form's controls and the settings.
struct ImagesWorld : GearBuilderWorld
{
    TempDir dir;
    // Declared in the derived struct, so it is destroyed before the base's window and doc, which
    // it was constructed with.
    std::unique_ptr<CGearBuilderShell> b;
    ImagesWorld()
    {
        b = std::make_unique<CGearBuilderShell>(window, &doc);
        b->SetTool(std::make_unique<CAddin>(nullptr, wxString(), true));
        b->m_sFilename = "New.kqd";
        b->MoveDataToControls();
        b->Preview().m_rectPreview = CRect(0, 0, 300, 300);
        b->SelectTab(GBTAB_GRAPHICS);
    }
    wxString Save(const wxImage& image, const std::string& name, wxBitmapType type)
    {
        const wxString path = wxString::FromUTF8(dir.File(name));
        // An ASSERT cannot be used in a function that returns a value, so a failed write is
        // reported here but the path is still returned.
        EXPECT_TRUE(image.SaveFile(path, type));
        return path;
    }
    // Valid only while the shell has a tool; the constructor sets one.
    CAddin& Tool() { return *b->GetTool(); }
};

TEST(GearImages, MainImageLimitsAreCheckedBeforeDecoding)
{
    ImagesWorld w;
    // One pixel over the 3000 limit in width only, so the message must name the width alone.
    const wxString tooWide = w.Save(MakeImage(3001, 10, 1, 2, 3), "wide.png", wxBITMAP_TYPE_PNG);
    EXPECT_FALSE(w.b->LoadMainImage(tooWide));
    EXPECT_EQ(w.answers.Count("The image is too wide."), 1);
    EXPECT_TRUE(w.Tool().GetMainImageData().empty());
    EXPECT_FALSE(w.b->LoadMainImage(w.Save(MakeImage(3001, 3001, 1, 2, 3), "big.png", wxBITMAP_TYPE_PNG)));
    EXPECT_EQ(w.answers.Count("The image is too tall and too wide."), 1);
    // Exactly 3000 each way is still accepted, and a single colour compresses well enough to stay
    // under the limit on data size.
    EXPECT_TRUE(w.b->LoadMainImage(w.Save(MakeImage(3000, 3000, 1, 2, 3), "edge.png", wxBITMAP_TYPE_PNG)));
    EXPECT_EQ(w.Tool().m_iImageWidth, 3000);

    // Noise does not compress: more than two million bytes of png data are refused.
    wxImage noise(900, 900);
    // The fixed seed gives the same picture on every run. Its 900 x 900 x 3 = 2,430,000 random
    // bytes stay above two million as png, while both sides are well within 3000.
    std::mt19937 random(7);
    for (int i = 0; i < 900 * 900 * 3; ++i)
        noise.GetData()[i] = static_cast<unsigned char>(random());
    EXPECT_FALSE(w.b->LoadMainImage(w.Save(noise, "noise.png", wxBITMAP_TYPE_PNG)));
    EXPECT_EQ(w.answers.Count("The image is too large."), 1);
    // The 3000 x 3000 image was loaded just before, so empty data means that this refusal also
    // drops the earlier image.
    EXPECT_TRUE(w.Tool().GetMainImageData().empty());

    // Only bmp and png; a gif changes nothing.
    EXPECT_TRUE(w.b->LoadMainImage(w.Save(MakeImage(40, 20, 9, 9, 9), "ok.png", wxBITMAP_TYPE_PNG)));
    // No such gif was ever written, so the refusal comes from the name. Unlike the oversized
    // picture, it leaves the loaded image in place, still 40 wide.
    EXPECT_FALSE(w.b->LoadMainImage(wxString::FromUTF8(w.dir.File("picture.gif"))));
    EXPECT_EQ(w.answers.Count("The main image must be a bmp or png file."), 1);
    EXPECT_EQ(w.Tool().m_iImageWidth, 40);
}

TEST(GearImages, ABmpBecomesPngWithItsYellowTransparent)
{
    ImagesWorld w;
    wxImage image = MakeImage(20, 10, 255, 255, 0);
    // The patch covers x 5 to 8 and y 2 to 5, so (6, 3) below lies inside it and (0, 0) in the
    // yellow around it.
    image.SetRGB(wxRect(5, 2, 4, 4), 10, 20, 30);
    ASSERT_TRUE(w.b->LoadMainImage(w.Save(image, "gear.bmp", wxBITMAP_TYPE_BMP)));
    EXPECT_EQ(w.answers.Count("Kelvane supports bmp files"), 1);
    // Loading a bmp does not lead to the offer of an icon that a png brings.
    EXPECT_EQ(w.answers.Count("Do you want Kelvane to create an icon"), 0);
    const auto& bytes = w.Tool().GetMainImageData();
    ASSERT_GT(bytes.size(), 8u);
    // The second byte of a png signature is 'P'; a bmp would have 'M' here.
    EXPECT_EQ(bytes[1], 'P');
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage back(in, wxBITMAP_TYPE_PNG);
    // GetAlpha needs an alpha channel, so the test stops here if there is none.
    ASSERT_TRUE(back.HasAlpha());
    EXPECT_EQ(back.GetAlpha(0, 0), 0);
    EXPECT_EQ(back.GetAlpha(6, 3), 255);
}

TEST(GearImages, TheIconIsThirtyTwoSquareAndCanComeFromThePngMainImage)
{
    ImagesWorld w;
    // The width is right and the height one short, so only the height may be complained of.
    w.b->SetIconFromFile(w.Save(MakeImage(32, 31, 0, 0, 0), "short.png", wxBITMAP_TYPE_PNG));
    EXPECT_EQ(w.answers.Count("The icon image must be exactly 32 pixels tall. This image is 32 pixels wide by 31 "
                              "pixels tall."),
              1);
    EXPECT_TRUE(w.Tool().GetIconData().empty());
    w.b->SetIconFromFile(w.Save(MakeImage(32, 32, 0, 0, 200), "icon.png", wxBITMAP_TYPE_PNG));
    ASSERT_FALSE(w.Tool().GetIconData().empty());
    EXPECT_EQ(w.Tool().GetIconData()[0], 'B');   // kept as bmp data

    // A png main image offers an icon; No keeps the one there is, Yes makes a 32 x 32 one.
    const auto before = w.Tool().GetIconData();
    w.answers.Answer("create an icon", IDNO);
    ASSERT_TRUE(w.b->LoadMainImage(w.Save(MakeImage(80, 40, 200, 0, 0), "main.png", wxBITMAP_TYPE_PNG)));
    EXPECT_EQ(w.answers.Count("Do you want Kelvane to create an icon based on the main image? (The current icon "
                              "will be replaced.)"),
              1);
    // The copy taken before the load is compared by content: answering No must leave every byte
    // alone.
    EXPECT_EQ(w.Tool().GetIconData(), before);
    // The No rule has to go first, or it could still answer the same question.
    w.answers.rules.clear();
    w.answers.Answer("create an icon", IDYES);
    w.b->CreateIconFromMainImageFile(wxString::FromUTF8(w.dir.File("main.png")));
    // The old icon was blue and the main image is red, so an icon really made from it must differ.
    EXPECT_NE(w.Tool().GetIconData(), before);
    EXPECT_FALSE(w.Tool().GetIconData().empty());
}

TEST(GearImages, JpgIsRefusedAndRemembersNoFolder)
{
    ImagesWorld w;
    // Stands in for the file picker. Neither photo.jpg nor gear.png exists on disk, so the dialog
    // judges the chosen name alone.
    w.window.fnChooseImageFile = [&] { return wxString::FromUTF8(w.dir.File("photo.jpg")); };
    EXPECT_TRUE(w.b->OpenBitmapDialog().empty());
    EXPECT_EQ(w.answers.Count("Jpg files cannot be used in the Gear Builder."), 1);
    EXPECT_EQ(GetSettings().GetString("Settings", "LastGraphicsFolder", "x"), "");
    w.window.fnChooseImageFile = [&] { return wxString::FromUTF8(w.dir.File("gear.png")); };
    EXPECT_FALSE(w.b->OpenBitmapDialog().empty());
    EXPECT_EQ(GetSettings().GetString("Settings", "LastGraphicsFolder", ""), wxString::FromUTF8(w.dir.Path().string()));
}

TEST(GearImages, GearHeightAndCalculateReduction)
{
    ImagesWorld w;
    // Without an image nothing is calculated.
    w.b->GetForm().SetText(IDC_GB_GEAR_HEIGHT, "10");
    w.b->OnCalculateReductionButton();
    EXPECT_EQ(w.b->GetForm().GetText(IDC_GB_REDUCE), "0");
    ASSERT_TRUE(w.b->LoadMainImage(w.Save(MakeImage(100, 250, 9, 9, 9), "tall.png", wxBITMAP_TYPE_PNG)));
    w.b->GetForm().SetCheck(IDC_GB_INCHES, true);
    w.b->GetForm().SetText(IDC_GB_GEAR_HEIGHT, "10");
    w.b->OnCalculateReductionButton();
    // Half of 250 pixels leaves 125 for 10 inches, or 12.5 pixels to the inch.
    EXPECT_EQ(w.b->GetForm().GetText(IDC_GB_REDUCE), "50");
    EXPECT_EQ(w.b->GetForm().GetText(IDC_GB_GEAR_HEIGHT), "10.00");
    w.b->GetForm().SetCheck(IDC_GB_INCHES, false);
    w.b->GetForm().SetCheck(IDC_GB_CENTIMETERS, true);
    // Both unit boxes are set by hand before this call, which converts the height, 10 x 2.54 =
    // 25.40, and stores the choice of units as 0.
    w.b->OnGridOptionChanged();
    EXPECT_EQ(w.b->GetForm().GetText(IDC_GB_GEAR_HEIGHT), "25.40");
    EXPECT_EQ(GetSettings().GetInt("Settings", "GearBuilderDisplayGridInches", -1), 0);
}

}
}
