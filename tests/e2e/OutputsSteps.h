#pragma once
// The steps the outputs' end-to-end tests share: a rig opened as a user opens one, picking an item
// of a ribbon drop-down menu with the keys, the image Save dialog answered by the fixture's file
// stand-in, and the checks on what comes out (the pixels of a picture, the pages of a PDF).
#include "e2e/ProgramUnderTest.h"

#include "app/CommandIds.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/MessageBarPanel.h"
#include "document/ToskerDoc.h"
#include "gear_builder/GearBuilderIds.h"
#include "gear_builder/GearBuilderShell.h"
#include "gear_builder/wx/GearBuilderDialog.h"
#include "gear_builder/wx/GearPreviewPanel.h"
#include "item_kinds/Addin.h"
#include "view/ImageServices.h"
#include "view/ToskerView.h"
#include "platform/KindCast.h"

#include <wx/image.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/time.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace kve2e {

// The image Save dialog's place taken by the fixture's file stand-in, as the document's Open and
// Save As dialogs are. Installed for the life of the object.
class CAnsweredImageChooser : public CImageFileChooser
{
public:
    CAnsweredImageChooser() : m_pPrevious(Program().View().m_pImageFileChooser)
    {
        Program().View().m_pImageFileChooser = this;
    }
    ~CAnsweredImageChooser() override
    {
        if (Program().View().m_pImageFileChooser == this)
            Program().View().m_pImageFileChooser = m_pPrevious;
    }
    wxString ChooseSavePath(const CImageSaveRequest& request) override
    {
        m_lastRequest = request;
        return Program().TakeFileAnswer("Save as Image");
    }
    CImageSaveRequest m_lastRequest;

private:
    CImageFileChooser* m_pPrevious;
};

// An answer that presses a key in the dialog (keys go to the window under the pointer).
inline std::function<void(const ShownDialog&)> PressKey(int iKey)
{
    return [iKey](const ShownDialog& d) {
        wxUIActionSimulator sim;
        sim.MouseMove(d.rcScreen.GetTopLeft() + wxPoint(8, 8));
        Program().Settle(3);
        sim.Char(iKey);
    };
}

// Answers a dialog that opens while another answer is running (a dialog the answered dialog
// opens in turn). The fixture's timer is inside that answer then, and GTK does not run a timer
// again while its handler runs, so a timer of this object's own watches for the dialog.
class CNestedAnswer
{
public:
    // With bEvery set, every such dialog gets the answer until the object goes.
    CNestedAnswer(const wxString& sTitlePart, std::function<void(const ShownDialog&)> fn, bool bEvery = false)
        : m_sTitlePart(sTitlePart), m_fn(std::move(fn)), m_bEvery(bEvery)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
        m_timer.Start(50);
    }
    ~CNestedAnswer() { m_timer.Stop(); }
    bool WasAnswered() const { return m_bAnswered; }
    int AnswerCount() const { return m_nAnswers; }
    // Lets events run until the answer was given; false on timeout.
    bool Wait(int iMilliseconds = 10000)
    {
        for (int i = 0; i < iMilliseconds / 50 && !m_bAnswered; ++i)
            Program().Settle(5);
        return m_bAnswered;
    }

private:
    void OnTimer()
    {
        const std::vector<ShownDialog> vShown = Program().ShownDialogs();
        if ((m_bAnswered && !m_bEvery) || vShown.empty() || !vShown.back().sTitle.Contains(m_sTitlePart))
            return;
        // A box answered a moment ago may still be closing.
        if (vShown.back().ulXWindow == m_ulLast && wxGetLocalTimeMillis() - m_llLastAt < 1500)
            return;
        m_ulLast = vShown.back().ulXWindow;
        m_llLastAt = wxGetLocalTimeMillis();
        if (!m_bEvery)
            m_timer.Stop();
        m_bAnswered = true;
        ++m_nAnswers;
        m_fn(vShown.back());
    }

    wxString m_sTitlePart;
    std::function<void(const ShownDialog&)> m_fn;
    bool m_bEvery;
    wxTimer m_timer;
    bool m_bAnswered = false;
    int m_nAnswers = 0;
    unsigned long m_ulLast = 0;
    wxLongLong m_llLastAt = 0;
};

// Builds the scene into the work folder and opens it with File > Open; true when the frame then
// shows it.
inline bool OpenScene(const std::string& sScene, const std::string& sDocument)
{
    ProgramUnderTest& p = Program();
    const std::string sPath = p.WorkFile(sDocument);
    if (!p.BuildScene(sScene, sPath))
        return false;
    p.AnswerFileDialog(wxString::FromUTF8(sPath));
    if (!p.ClickRibbonCommand(ID_FILE_OPEN))
        return false;
    p.Settle();
    p.NewItems();
    return p.Doc().GetPathName() == wxString::FromUTF8(sPath) && p.Doc().GetToolCount() > 0;
}

// Clicks a ribbon drop-down button and picks the menu's entry iEntry (0 the first) with the
// arrow keys and Enter, as a user who reads the menu does. The menu runs its own loop inside the
// click, so the keys are its answer given beforehand; false when no menu took them.
inline bool PickFromRibbonMenu(int iCommand, int iEntry)
{
    ProgramUnderTest& p = Program();
    const wxRect rc = p.RibbonButtonRect(iCommand);
    if (rc.IsEmpty())
        return false;
    // They go to the menu once it is on the screen, however long a busy machine takes to show it.
    std::vector<int> vKeys(static_cast<size_t>(iEntry) + 1, WXK_DOWN);
    vKeys.push_back(WXK_RETURN);
    const size_t nBefore = p.PendingMenuAnswers();
    p.AnswerMenu(vKeys);
    p.Click(ProgramUnderTest::CentreOf(rc));
    const bool bPicked = p.SettleUntil([&p, nBefore] { return p.PendingMenuAnswers() <= nBefore; }, 20000);
    p.Settle(10);
    return bPicked;
}

// The printing system's dialog lists the desktop's file printer alone: the tests have no print
// server, and the search for network printers would only slow the dialog down.
inline void OfferOnlyTheFilePrinter()
{
    using GetDefault = void* (*)();
    using SetObject = void (*)(void*, const char*, ...);
    const auto pfnSettings = reinterpret_cast<GetDefault>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    const auto pfnSet = reinterpret_cast<SetObject>(dlsym(RTLD_DEFAULT, "g_object_set"));
    if (pfnSettings && pfnSet && pfnSettings())
        pfnSet(pfnSettings(), "gtk-print-backends", "file", nullptr);
}

// The middle of a toolbar button on the screen, wxDefaultPosition when it is not shown there. GTK's
// toolbar does not tell wx where its buttons stand, so its own layout is asked.
inline wxPoint ToolOnScreen(wxToolBar* pBar, int iTool)
{
    using NthItem = void* (*)(void*, int);
    using Translate = int (*)(void*, void*, int, int, int*, int*);
    using Extent = int (*)(void*);
    static const auto pfnNth = reinterpret_cast<NthItem>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_nth_item"));
    static const auto pfnTranslate = reinterpret_cast<Translate>(dlsym(RTLD_DEFAULT, "gtk_widget_translate_coordinates"));
    static const auto pfnWidth = reinterpret_cast<Extent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    static const auto pfnHeight = reinterpret_cast<Extent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
    const int iPos = pBar ? pBar->GetToolPos(iTool) : wxNOT_FOUND;
    if (!pfnNth || !pfnTranslate || !pfnWidth || !pfnHeight || iPos == wxNOT_FOUND)
        return wxDefaultPosition;
    // wx keeps the toolbar inside a box of its own.
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using Child = void* (*)(void*);
    static const auto pfnToolbarType = reinterpret_cast<TypeOf>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_type"));
    static const auto pfnBinType = reinterpret_cast<TypeOf>(dlsym(RTLD_DEFAULT, "gtk_bin_get_type"));
    static const auto pfnIsA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto pfnChild = reinterpret_cast<Child>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    if (!pfnToolbarType || !pfnBinType || !pfnIsA || !pfnChild)
        return wxDefaultPosition;
    void* pToolbar = pBar->GetHandle();
    while (pToolbar && !pfnIsA(pToolbar, pfnToolbarType()))
        pToolbar = pfnIsA(pToolbar, pfnBinType()) ? pfnChild(pToolbar) : nullptr;
    if (!pToolbar)
        return wxDefaultPosition;
    void* pItem = pfnNth(pToolbar, iPos);
    int x = 0;
    int y = 0;
    // A button the toolbar put behind its overflow arrow is not on the screen.
    using Drawable = int (*)(void*);
    static const auto pfnDrawable = reinterpret_cast<Drawable>(dlsym(RTLD_DEFAULT, "gtk_widget_is_drawable"));
    if (!pItem || !pfnDrawable || !pfnDrawable(pItem) || !pfnTranslate(pItem, pToolbar, 0, 0, &x, &y))
        return wxDefaultPosition;
    int xBar = 0;
    int yBar = 0;
    pfnTranslate(pToolbar, pBar->GetHandle(), 0, 0, &xBar, &yBar);
    return pBar->GetScreenPosition() + wxPoint(xBar + x + pfnWidth(pItem) / 2, yBar + y + pfnHeight(pItem) / 2);
}

// A pixel that is drawn on: neither the white background nor transparent.
inline bool IsInk(const wxImage& image, int x, int y)
{
    if (image.HasAlpha() && image.GetAlpha(x, y) < 128)
        return false;
    return image.GetRed(x, y) < 200 || image.GetGreen(x, y) < 200 || image.GetBlue(x, y) < 200;
}

// Whether the square of half-width iRadius around (x, y) holds ink.
inline bool HasInkNear(const wxImage& image, int x, int y, int iRadius)
{
    for (int dy = -iRadius; dy <= iRadius; ++dy)
        for (int dx = -iRadius; dx <= iRadius; ++dx)
        {
            const int px = x + dx;
            const int py = y + dy;
            if (px >= 0 && py >= 0 && px < image.GetWidth() && py < image.GetHeight() && IsInk(image, px, py))
                return true;
        }
    return false;
}

// The share of a picture's rectangle that is drawn on, counted every other pixel.
inline double InkShare(const wxImage& image, const wxRect& rc)
{
    const wxRect r = rc.Intersect(wxRect(image.GetSize()));
    int nInk = 0;
    int nAll = 0;
    for (int y = r.y; y < r.GetBottom(); y += 2)
        for (int x = r.x; x < r.GetRight(); x += 2)
        {
            ++nAll;
            nInk += IsInk(image, x, y) ? 1 : 0;
        }
    return nAll ? static_cast<double>(nInk) / nAll : 0.0;
}

// What the message bar above the workspace shows.
inline wxString MessageBarText()
{
    CMessageBarPanel* pBar = Program().Window().GetMessageBar();
    return pBar ? pBar->GetText() : wxString();
}

inline std::string ReadBytes(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pages of a PDF file: its page objects, not the page tree's nodes.
inline size_t CountPdfPages(const std::string& sBytes)
{
    size_t nPages = 0;
    for (size_t at = sBytes.find("/Type /Page"); at != std::string::npos; at = sBytes.find("/Type /Page", at + 1))
        nPages += sBytes.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
    for (size_t at = sBytes.find("/Type/Page"); at != std::string::npos; at = sBytes.find("/Type/Page", at + 1))
        nPages += sBytes.compare(at, 11, "/Type/Pages") == 0 ? 0 : 1;
    return nPages;
}

// The lines of a kvtool output that start with the word.
inline std::vector<std::string> LinesStartingWith(const std::string& sOutput, const std::string& sWord)
{
    std::vector<std::string> v;
    size_t at = 0;
    while (at < sOutput.size())
    {
        size_t end = sOutput.find('\n', at);
        if (end == std::string::npos)
            end = sOutput.size();
        const std::string sLine = sOutput.substr(at, end - at);
        if (sLine.rfind(sWord, 0) == 0)
            v.push_back(sLine);
        at = end + 1;
    }
    return v;
}

// --- The Gear Builder ---

// The sandbag's picture: a brown bag with a darker seam under a rope loop, on a transparent
// background; kSandbagLoopTop is the loop's top, in the picture's pixels.
constexpr int kSandbagWidth = 120;
constexpr int kSandbagHeight = 160;
inline const CPoint kSandbagLoopTop(60, 8);

inline bool DrawSandbag(const std::string& sPath)
{
    wxImage image(kSandbagWidth, kSandbagHeight);
    image.InitAlpha();
    for (int y = 0; y < kSandbagHeight; ++y)
        for (int x = 0; x < kSandbagWidth; ++x)
        {
            image.SetRGB(x, y, 255, 255, 255);
            image.SetAlpha(x, y, 0);
            const double dx = (x - 60) / 52.0;
            const double dy = (y - 100) / 56.0;
            const double dBag = dx * dx + dy * dy;
            const double dLoop = std::hypot(x - 60, y - 30);
            if (dBag <= 1.0)
            {
                const bool bEdge = dBag > 0.85 || std::abs(y - 96) < 2;
                image.SetRGB(x, y, bEdge ? 90 : 176, bEdge ? 60 : 132, bEdge ? 30 : 80);
                image.SetAlpha(x, y, 255);
            }
            else if (y < 50 && dLoop >= 16 && dLoop <= 22)
            {
                image.SetRGB(x, y, 40, 40, 40);
                image.SetAlpha(x, y, 255);
            }
        }
    return image.SaveFile(wxString::FromUTF8(sPath), wxBITMAP_TYPE_PNG);
}

// The Gear Builder driven with the mouse and keys, as its user does.
class CGearBuilderSteps
{
public:
    explicit CGearBuilderSteps(CGearBuilderDialog& dialog) : m_dialog(dialog) {}

    void ClickControl(int iId)
    {
        wxWindow* pWindow = m_dialog.GetControlWindow(iId);
        if (!pWindow || !pWindow->IsShownOnScreen())
        {
            ADD_FAILURE() << "control " << iId << " is not on the screen";
            return;
        }
        // A check box is clicked on its box, at its left.
        const wxRect rc = pWindow->GetScreenRect();
        const bool bCheck = KindCast<wxCheckBox>(pWindow) != nullptr;
        Program().Click(bCheck ? wxPoint(rc.x + 8, rc.y + rc.height / 2) : ProgramUnderTest::CentreOf(rc));
        Program().Settle(5);
    }

    // Clicks the tab's label at the top of the notebook.
    void ShowTab(int iTab)
    {
        auto* pTabs = KindCast<wxNotebook>(m_dialog.GetControlWindow(IDC_GB_TABS));
        if (!pTabs)
        {
            ADD_FAILURE() << "no tabs";
            return;
        }
        // The tabs stand above the notebook's client area: hit tests are in the whole window's pixels.
        for (int y = 4; y < 60; y += 4)
            for (int x = 2; x < pTabs->GetSize().x; x += 3)
                if (pTabs->HitTest(wxPoint(x, y)) == iTab)
                {
                    int xEnd = x;
                    while (xEnd + 3 < pTabs->GetSize().x && pTabs->HitTest(wxPoint(xEnd + 3, y)) == iTab)
                        xEnd += 3;
                    Program().Click(pTabs->GetScreenPosition() + wxPoint((x + xEnd) / 2, y + 4));
                    Program().Settle(5);
                    EXPECT_EQ(pTabs->GetSelection(), iTab);
                    return;
                }
        ADD_FAILURE() << "tab " << iTab << " not found";
    }

    // Selects the box's text with a click and a Ctrl+A, and types over it.
    void TypeInto(int iId, const wxString& sText)
    {
        auto* pBox = KindCast<wxTextCtrl>(m_dialog.GetControlWindow(iId));
        if (!pBox || !pBox->IsShownOnScreen())
        {
            ADD_FAILURE() << "box " << iId << " is not on the screen";
            return;
        }
        Program().Click(ProgramUnderTest::CentreOf(pBox));
        pBox->SelectAll();
        Program().Settle(3);
        Program().Type(sText);
        Program().Settle(5);
        EXPECT_EQ(pBox->GetValue(), sText);
    }

    // Drags the gear connection in the preview to a point of the picture (its pixels).
    void DragConnectionTo(int iLinkspot, CPoint ptImage)
    {
        CAddin* pTool = m_dialog.GetShell().GetTool();
        CGearPreview& preview = m_dialog.GetShell().Preview();
        CGearPreviewPanel* pPanel = m_dialog.GetPreviewPanel();
        if (!pTool || !pPanel || !pTool->m_oLinkspots.m_aLinkspot[iLinkspot].m_bDefined)
        {
            ADD_FAILURE() << "no gear connection " << iLinkspot;
            return;
        }
        const CPoint from = pTool->m_oLinkspots.m_aLinkspot[iLinkspot].m_ptLocation;
        const auto onScreen = [&](CPoint pt) {
            return pPanel->ClientToScreen(wxPoint(preview.ImageToPreviewX(pt.x), preview.ImageToPreviewY(pt.y)));
        };
        const double dScale = preview.GetZoom() / 100.0 * preview.GetImageScalePercent() / 100.0;
        const double dNear = 2.0 / dScale + 1;
        const auto arrived = [&] {
            const CPoint at = pTool->m_oLinkspots.m_aLinkspot[iLinkspot].m_ptLocation;
            return std::abs(at.x - ptImage.x) <= dNear && std::abs(at.y - ptImage.y) <= dNear;
        };
        ProgramUnderTest& p = Program();
        const wxPoint ptFrom = onScreen(from), ptTo = onScreen(ptImage);
        wxUIActionSimulator sim;
        p.MoveTo(ptFrom);
        sim.MouseDown();
        p.Settle(3);
        for (int i = 1; i <= 8; ++i)
        {
            sim.MouseMove(ptFrom + (ptTo - ptFrom) * i / 8);
            p.Settle(2);
        }
        // The connection follows the pointer's moves; GTK may hold the last one of a pointer that
        // stands still, so the pointer trembles by a pixel until the connection has come along.
        for (int i = 0; i < 30 && !p.SettleUntil(arrived, 100); ++i)
            sim.MouseMove(ptTo + wxPoint(i % 2 ? 0 : 1, 0));
        sim.MouseMove(ptTo);
        p.Settle(3);
        sim.MouseUp();
        p.Settle(8);
        const CPoint to = pTool->m_oLinkspots.m_aLinkspot[iLinkspot].m_ptLocation;
        EXPECT_NEAR(to.x, ptImage.x, dNear);
        EXPECT_NEAR(to.y, ptImage.y, dNear);
    }

private:
    CGearBuilderDialog& m_dialog;
};

// --- kvtool calc's lines ---

// The "item" line of a kvtool output that holds the item's id; empty when there is none.
inline std::string ItemLine(const std::string& sOutput, long lID)
{
    for (const std::string& sLine : LinesStartingWith(sOutput, "item "))
        if (sLine.find(" id=" + std::to_string(lID) + " ") != std::string::npos)
            return sLine;
    return std::string();
}

// The force=F of an "item" line, in newtons.
inline double ForceOf(const std::string& sItemLine)
{
    const size_t at = sItemLine.find("force=");
    return at == std::string::npos ? -1.0 : std::strtod(sItemLine.c_str() + at + 6, nullptr);
}

// The max=F of the "figures" line, in newtons; -1 when there is none.
inline double MaxForceOf(const std::string& sCalcOutput)
{
    const std::vector<std::string> v = LinesStartingWith(sCalcOutput, "figures ");
    const size_t at = v.empty() ? std::string::npos : v.front().find("max=");
    return at == std::string::npos ? -1.0 : std::strtod(v.front().c_str() + at + 4, nullptr);
}

} // namespace kve2e
