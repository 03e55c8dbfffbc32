#pragma once
// The steps the outputs' end-to-end tests share: a rig opened as a user opens one, picking an item
// of a ribbon drop-down menu with the keys, the image Save dialog answered by the fixture's file
// stand-in, and the checks on what comes out (the pixels of a picture, the pages of a PDF).
#include "e2e/ProgramUnderTest.h"

#include "app/CommandIds.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/MessageBarPanel.h"
#include "document/ToskerDoc.h"
#include "view/ImageServices.h"
#include "view/ToskerView.h"

#include <wx/image.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <dlfcn.h>

#include <fstream>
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
// click, so the keys are sent from a timer once it is up.
inline bool PickFromRibbonMenu(int iCommand, int iEntry)
{
    ProgramUnderTest& p = Program();
    const wxRect rc = p.RibbonButtonRect(iCommand);
    if (rc.IsEmpty())
        return false;
    auto pTimer = std::make_shared<wxTimer>();
    pTimer->Bind(wxEVT_TIMER, [iEntry](wxTimerEvent&) {
        wxUIActionSimulator sim;
        for (int i = 0; i <= iEntry; ++i)
        {
            sim.Char(WXK_DOWN);
            wxMilliSleep(40);
        }
        sim.Char(WXK_RETURN);
    });
    pTimer->StartOnce(700);
    p.Click(ProgramUnderTest::CentreOf(rc));
    p.Settle(10);
    pTimer->Stop();
    return true;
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

} // namespace kve2e
