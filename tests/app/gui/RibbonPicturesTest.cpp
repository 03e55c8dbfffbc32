// The ribbon's pictures in the real frame: no command is left with an initials tile, and every
// picture shows something at both button sizes and at a doubled screen scale.
#include "app/wx/MainFrameWindow.h"

#include "app/CommandIds.h"
#include "app/RibbonTable.h"
#include "app/wx/RibbonPictures.h"
#include "app/wx/ToskerWxApp.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "app/gui/FrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>

#include <cstdlib>
#include <map>
#include <set>

namespace {

using kvtest::SaveScreenshot;
using kvtest::SettleFrame;

bool IsPictured(RibbonKind k)
{
    return k == RibbonKind::Button || k == RibbonKind::LargeButton || k == RibbonKind::MenuButton ||
           k == RibbonKind::SplitButton || k == RibbonKind::Gallery || k == RibbonKind::CheckBox;
}

// Every command the ribbon shows a picture for: its buttons, the first element of each panel
// (the panel's picture when it is folded), the menu items with a picture, the File page (the
// recent documents as wxID_FILE) and the quick-access toolbar.
std::vector<std::pair<int, wxString>> PicturedCommands()
{
    std::vector<std::pair<int, wxString>> v;
    std::set<int> seen;
    auto add = [&](int iCommand, const wxString& sLabel) {
        if (iCommand > 0 && seen.insert(iCommand).second)
            v.emplace_back(iCommand, StripAccelerators(RibbonTextLabel(sLabel)));
    };
    auto addMenu = [&](const RibbonElement& e) {
        for (const RibbonMenuItem& m : e.vMenu)
            if (m.iImage >= 0)
                add(m.iCommand, m.sText);
    };
    for (const RibbonCategory& c : GetRibbonCategories())
        for (const RibbonPanel& p : c.vPanels)
        {
            if (!p.vElements.empty())
                add(p.vElements.front().iCommand, p.vElements.front().sText);
            for (const RibbonElement& e : p.vElements)
            {
                if (IsPictured(e.eKind))
                    add(e.iCommand, e.sText.empty() ? e.sTipTitle : e.sText);
                addMenu(e);
            }
        }
    for (const RibbonElement& e : GetRibbonFileMenu())
    {
        if (e.eKind == RibbonKind::RecentFiles)
            add(wxID_FILE, e.sText);
        else if (e.eKind != RibbonKind::Separator)
            add(e.iCommand, e.sText);
        addMenu(e);
    }
    for (int iCommand : GetQuickAccessCommands())
        add(iCommand, FindRibbonElement(iCommand)->sText);
    return v;
}

struct Ink
{
    int nOpaque = 0;
    int nColours = 0;
};

Ink InkOf(const wxImage& image)
{
    Ink ink;
    std::set<unsigned long> colours;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            if (image.HasAlpha() && image.GetAlpha(x, y) < 128)
                continue;
            ++ink.nOpaque;
            colours.insert((static_cast<unsigned long>(image.GetRed(x, y) / 32) << 6) |
                           (static_cast<unsigned long>(image.GetGreen(x, y) / 32) << 3) | (image.GetBlue(x, y) / 32));
        }
    ink.nColours = static_cast<int>(colours.size());
    return ink;
}

// One sheet of every picture at both sizes on a light and a dark ground, for people to look at.
void SaveSheet(const std::vector<std::pair<int, wxString>>& commands)
{
    const char* sFolder = std::getenv("KELVANE_SCREENSHOTS");
    if (!sFolder || !*sFolder)
        return;
    const int nColumns = 12;
    const int nRows = static_cast<int>((commands.size() + nColumns - 1) / nColumns);
    for (const wxColour& ground : {wxColour(255, 255, 255), wxColour(52, 88, 150)})
    {
        wxBitmap sheet(nColumns * 60, nRows * 44);
        {
            wxMemoryDC dc(sheet);
            dc.SetBackground(wxBrush(ground));
            dc.Clear();
            for (size_t i = 0; i < commands.size(); ++i)
            {
                const int x = static_cast<int>(i % nColumns) * 60;
                const int y = static_cast<int>(i / nColumns) * 44;
                dc.DrawBitmap(GetRibbonPicture(commands[i].first, commands[i].second, 32, 1.0), x + 4, y + 6, true);
                dc.DrawBitmap(GetRibbonPicture(commands[i].first, commands[i].second, 16, 1.0), x + 40, y + 22, true);
            }
        }
        sheet.SaveFile(wxString(sFolder) + (ground.Red() == 255 ? "/ribbon-pictures-light.png"
                                                                     : "/ribbon-pictures-dark.png"),
                       wxBITMAP_TYPE_PNG);
    }
}

struct RibbonPicturesTest : ::testing::Test
{
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
};

TEST_F(RibbonPicturesTest, NoRibbonCommandIsLeftWithAnInitialsTile)
{
    CMainFrameWindow* pWindow = CreateMainFrameWindow();
    ASSERT_NE(pWindow, nullptr);
    pWindow->SetSize(0, 0, 1500, 900);
    pWindow->Show();
    SettleFrame();
    wxRibbonBar* pRibbon = pWindow->GetRibbonBar();
    for (size_t i = 0; i < pRibbon->GetPageCount(); ++i)
    {
        pRibbon->SetActivePage(i);
        SettleFrame();
        SaveScreenshot(pWindow, (wxString("ribbon-pictures-") + pRibbon->GetPage(i)->GetLabel()).mb_str());
    }
    EXPECT_TRUE(GetRibbonPictureFallbacks().empty()) << "first: " << GetRibbonPictureFallbacks().front();
    // The menus' pictures are made when a menu drops down: the table says where they come from.
    for (const auto& [iCommand, sLabel] : PicturedCommands())
        EXPECT_NE(GetRibbonPictureSource(iCommand), RibbonPictureSource::Initials) << sLabel;
    pWindow->Destroy();
    SettleFrame();
}

TEST_F(RibbonPicturesTest, EveryPictureShowsAtBothSizesAndScales)
{
    const auto commands = PicturedCommands();
    ASSERT_GT(commands.size(), 80u);
    const std::vector<int> before = GetRibbonPictureFallbacks();
    for (const auto& [iCommand, sLabel] : commands)
        for (int iSize : {16, 32})
            for (double dScale : {1.0, 2.0})
            {
                const wxBitmap b = GetRibbonPicture(iCommand, sLabel, iSize, dScale);
                ASSERT_TRUE(b.IsOk()) << sLabel;
                const wxImage image = b.ConvertToImage();
                const int iPixels = static_cast<int>(iSize * dScale);
                EXPECT_EQ(image.GetWidth(), iPixels) << sLabel;
                EXPECT_EQ(image.GetHeight(), iPixels) << sLabel;
                EXPECT_DOUBLE_EQ(b.GetLogicalWidth(), iSize) << sLabel << " at " << dScale;
                // Something drawn, not a smudge: a tenth of the square or more, in several colours.
                const Ink ink = InkOf(image);
                EXPECT_GE(ink.nOpaque, iPixels * iPixels / 10) << sLabel << " at " << iSize << " x " << dScale;
                EXPECT_GE(ink.nColours, 2) << sLabel << " at " << iSize << " x " << dScale;
            }
    EXPECT_EQ(GetRibbonPictureFallbacks(), before);
    SaveSheet(commands);
}

// A picture copied into the wrong row would show one command as another: only the commands
// that are one action under two names share a picture.
TEST_F(RibbonPicturesTest, DifferentCommandsHaveDifferentPictures)
{
    const std::set<std::set<int>> shared = {{ID_SELECT_MENU, ID_EDIT_SELECT_ALL}, {ID_ALIGN_MENU, ID_ALIGN_LEFT}};
    std::map<std::string, std::set<int>> byPixels;
    for (const auto& [iCommand, sLabel] : PicturedCommands())
    {
        const wxImage image = GetRibbonPicture(iCommand, sLabel, 32, 1.0).ConvertToImage();
        std::string key(reinterpret_cast<const char*>(image.GetData()), 32 * 32 * 3);
        if (image.HasAlpha())
            key.append(reinterpret_cast<const char*>(image.GetAlpha()), 32 * 32);
        byPixels[key].insert(iCommand);
    }
    for (const auto& [key, ids] : byPixels)
    {
        if (ids.size() > 1)
        {
            EXPECT_TRUE(shared.count(ids)) << "commands sharing a picture, first " << *ids.begin();
        }
    }
}

}
