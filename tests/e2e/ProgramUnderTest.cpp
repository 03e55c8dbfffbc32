#include "e2e/ProgramUnderTest.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/StartupSequence.h"
#include "app/main/ProgramWiring.h"
#include "app/RibbonTable.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/MessageBarPanel.h"
#include "app/wx/StatusBarWindow.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/WorkspaceHost.h"
#include "document/ToskerDoc.h"
#include "editing_ui/wx/PropertiesPaneWindow.h"
#include "forces/CalcForces.h"
#include "gear_library/GearArray.h"
#include "gear_library/GearPane.h"
#include "gear_library/wx/GearFinderDlg.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "gear_library/wx/GearWindows.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "rendering/Box.h"
#include "view/ToskerView.h"
#include "platform/KindCast.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/floatpane.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/propgrid/propgrid.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kvtest {
wxImage ScreenImage(wxPoint origin, wxSize size);
}

namespace kve2e {

namespace {

long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// How long a dialog nobody expected stays up before it gets its Escape.
constexpr long long kStrayDialogMs = 4000;

wxString WindowTitle(Display* pDisplay, ::Window w)
{
    const Atom aName = XInternAtom(pDisplay, "_NET_WM_NAME", False);
    const Atom aUtf8 = XInternAtom(pDisplay, "UTF8_STRING", False);
    Atom aType = 0;
    int iFormat = 0;
    unsigned long nItems = 0, nAfter = 0;
    unsigned char* pData = nullptr;
    wxString sTitle;
    if (XGetWindowProperty(pDisplay, w, aName, 0, 1024, False, aUtf8, &aType, &iFormat, &nItems, &nAfter, &pData) ==
            Success &&
        pData)
    {
        sTitle = wxString::FromUTF8(reinterpret_cast<const char*>(pData), nItems);
        XFree(pData);
    }
    if (sTitle.empty())
    {
        char* s = nullptr;
        if (XFetchName(pDisplay, w, &s) && s)
        {
            sTitle = wxString::FromUTF8(s);
            XFree(s);
        }
    }
    return sTitle;
}

wxString WithoutMnemonic(wxString s)
{
    s.Replace("&&", "\x01");
    s.Replace("&", "");
    s.Replace("\x01", "&");
    return s;
}

wxButton* FindButton(wxWindow* pParent, const wxString& sLabel)
{
    for (wxWindow* pChild : pParent->GetChildren())
    {
        if (auto* pButton = KindCast<wxButton>(pChild))
            if (WithoutMnemonic(pButton->GetLabel()) == sLabel && pButton->IsShown())
                return pButton;
        if (wxButton* p = FindButton(pChild, sLabel))
            return p;
    }
    return nullptr;
}

ToolRun RunCommandLine(const std::string& sCommand)
{
    ToolRun run;
    FILE* p = popen((sCommand + " 2>&1").c_str(), "r");
    if (!p)
        return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0)
        run.sOutput.append(buffer.data(), n);
    const int iRaw = pclose(p);
    run.iExit = WIFEXITED(iRaw) ? WEXITSTATUS(iRaw) : -1;
    return run;
}

// Calls fn(display, window, attributes) for every top-level window the X server shows.
template <class Fn>
void ForEachViewableTopWindow(Fn fn)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return;
    ::Window root = DefaultRootWindow(pDisplay), parent = 0;
    ::Window* pChildren = nullptr;
    unsigned nChildren = 0;
    if (XQueryTree(pDisplay, root, &root, &parent, &pChildren, &nChildren))
    {
        for (unsigned i = 0; i < nChildren; ++i)
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(pDisplay, pChildren[i], &attributes) && attributes.map_state == IsViewable)
                fn(pDisplay, pChildren[i], attributes);
        }
        if (pChildren)
            XFree(pChildren);
    }
    XCloseDisplay(pDisplay);
}

// The popup menus on the screen, last on top: GTK marks their windows as popup menus for window
// managers (and a choice box's open list as a combo list).
struct ShownPopup
{
    unsigned long ulXWindow = 0;
    wxRect rcScreen;
};

std::vector<ShownPopup> ShownPopups(bool bWithComboLists)
{
    std::vector<ShownPopup> v;
    ForEachViewableTopWindow(
        [&v, bWithComboLists](Display* pDisplay, ::Window window, const XWindowAttributes& attributes) {
            const Atom aType = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE", False);
            const Atom aMenu = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False);
            const Atom aCombo = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE_COMBO", False);
            Atom aActual = 0;
            int iFormat = 0;
            unsigned long nItems = 0, nAfter = 0;
            unsigned char* pData = nullptr;
            if (XGetWindowProperty(pDisplay, window, aType, 0, 8, False, XA_ATOM, &aActual, &iFormat, &nItems,
                                   &nAfter, &pData) == Success &&
                pData)
            {
                const Atom* pAtoms = reinterpret_cast<const Atom*>(pData);
                for (unsigned long k = 0; k < nItems; ++k)
                    if (pAtoms[k] == aMenu || (bWithComboLists && pAtoms[k] == aCombo))
                        v.push_back({window, wxRect(attributes.x, attributes.y, attributes.width, attributes.height)});
                XFree(pData);
            }
        });
    return v;
}

std::vector<unsigned long> ShownPopupMenus()
{
    std::vector<unsigned long> v;
    for (const ShownPopup& popup : ShownPopups(false))
        v.push_back(popup.ulXWindow);
    return v;
}

// Gives a top-level window the keyboard, as a window manager gives it to a dialog that comes up
// (under Xvfb there is none, and GTK does not take the focus for a dialog it runs).
void GiveKeyboardTo(unsigned long ulXWindow)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return;
    XSetInputFocus(pDisplay, ulXWindow, RevertToPointerRoot, CurrentTime);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
}

// XTest's fake input, found in the process (the toolkit's simulator brings the library): the
// test binary does not need its headers.
template <class Fn>
Fn XTestFunction(const char* pszName)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, pszName));
}

// The X window of a top-level wx window (wx on GTK: its widget's GDK window), found through the
// toolkit's functions in the process as XTest's are.
unsigned long XWindowOf(wxWindow* pTop)
{
    using WidgetWindow = void* (*)(void*);
    using XidOf = unsigned long (*)(void*);
    static const auto pfnWindow = XTestFunction<WidgetWindow>("gtk_widget_get_window");
    static const auto pfnXid = XTestFunction<XidOf>("gdk_x11_window_get_xid");
    void* pGdkWindow = pfnWindow && pfnXid && pTop->GetHandle() ? pfnWindow(pTop->GetHandle()) : nullptr;
    return pGdkWindow ? pfnXid(pGdkWindow) : 0;
}

std::string Quoted(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

// Looks for the dialogs that came up and gives them their answers; runs in every event loop,
// a dialog's own modal loop included.
class DialogTimer : public wxTimer
{
public:
    explicit DialogTimer(ProgramUnderTest& program) : m_program(program) {}
    void Notify() override { m_program.OnTimer(); }

private:
    ProgramUnderTest& m_program;
};

// The message facade of the program with a record of every box it shows.
class RecordingSink : public CMessageSink
{
public:
    RecordingSink(ProgramUnderTest& program, CMessageSink* pInner) : m_program(program), m_pInner(pInner) {}
    int ShowMessage(const wxString& text, const wxString& caption, unsigned style) override
    {
        const size_t i = m_program.m_vMessages.size();
        m_program.m_vMessages.push_back({caption, text, style, 0, m_program.StatusBarTextNow()});
        const int iAnswer = m_pInner ? m_pInner->ShowMessage(text, caption, style) : SafestAnswer(style);
        m_program.m_vMessages[i].iAnswer = iAnswer;
        return iAnswer;
    }
    void Beep(int frequencyHz, int durationMs) override
    {
        if (m_pInner)
            m_pInner->Beep(frequencyHz, durationMs);
    }
    void ShowWaitCursor(bool show) override
    {
        if (m_pInner)
            m_pInner->ShowWaitCursor(show);
    }
    bool IsKeyDown(KvKey key) override { return m_pInner && m_pInner->IsKeyDown(key); }

    CMessageSink* Inner() const { return m_pInner; }

private:
    ProgramUnderTest& m_program;
    CMessageSink* m_pInner;
};

ProgramUnderTest& ProgramUnderTest::Get()
{
    static ProgramUnderTest program;
    return program;
}

CToskerWxApp& ProgramUnderTest::App() { return *m_pApp; }
CMainFrameWindow& ProgramUnderTest::Window() { return *m_pApp->GetMainFrameWindow(); }
CMainFrame& ProgramUnderTest::Frame() { return Window().GetMainFrame(); }
CToskerDoc& ProgramUnderTest::Doc() { return Window().GetDocument(); }
CToskerView& ProgramUnderTest::View() { return Window().GetView(); }
wxWindow* ProgramUnderTest::Workspace() { return Window().GetWorkspaceHost()->GetWorkspaceWindow(); }

void ProgramUnderTest::Settle(int nRounds)
{
    for (int i = 0; i < nRounds; ++i)
    {
        wxTheApp->Yield(true);
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        // Inside an answer to a dialog shown from a click, the click's own yield is still running:
        // the nested yield above does nothing, and what the program posted for later (a dialog's
        // load after its first paint) would wait for ever.
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(10);
    }
}

bool ProgramUnderTest::SettleUntil(const std::function<bool()>& fn, int iMilliseconds)
{
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
    while (!fn())
    {
        if (std::chrono::steady_clock::now() >= tEnd)
            return fn();
        Settle(2);
    }
    return true;
}

// --- Mouse and keys ---

void ProgramUnderTest::MoveTo(wxPoint ptScreen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(ptScreen);
    Settle(3);
}

void ProgramUnderTest::Click(wxPoint ptScreen)
{
    MoveTo(ptScreen);
    wxUIActionSimulator sim;
    sim.MouseClick();
    Settle(5);
}

void ProgramUnderTest::DoubleClick(wxPoint ptScreen)
{
    MoveTo(ptScreen);
    wxUIActionSimulator sim;
    sim.MouseDblClick();
    Settle(5);
}

void ProgramUnderTest::RightClick(wxPoint ptScreen)
{
    MoveTo(ptScreen);
    wxUIActionSimulator sim;
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Settle(5);
}

void ProgramUnderTest::Drag(wxPoint ptFrom, wxPoint ptTo, int nSteps)
{
    wxUIActionSimulator sim;
    MoveTo(ptFrom);
    sim.MouseDown();
    Settle(3);
    for (int i = 1; i <= nSteps; ++i)
    {
        sim.MouseMove(ptFrom + (ptTo - ptFrom) * i / nSteps);
        Settle(2);
    }
    Settle(3);
    sim.MouseUp();
    Settle(8);
}

void ProgramUnderTest::SettleItem(const CTool* pItem)
{
    wxPoint ptLast = ItemOnScreen(pItem);
    int nStill = 0;
    // Still for a good tenth of a second: a slow machine moves it in late steps.
    for (int i = 0; i < 200 && nStill < 5; ++i)
    {
        Settle(3);
        const wxPoint ptNow = ItemOnScreen(pItem);
        nStill = ptNow == ptLast ? nStill + 1 : 0;
        ptLast = ptNow;
    }
}

void ProgramUnderTest::DragInWorkspace(wxPoint ptGrip, wxPoint ptTarget, const CTool* pItem)
{
    if (!pItem)
    {
        Drag(ptGrip, ptTarget, 10);
        return;
    }
    const wxPoint ptItemStart = ItemOnScreen(pItem);
    wxUIActionSimulator sim;
    MoveTo(ptGrip);
    sim.MouseDown();
    Settle(3);
    for (int i = 1; i <= 10; ++i)
    {
        sim.MouseMove(ptGrip + (ptTarget - ptGrip) * i / 10);
        Settle(2);
    }
    SettleItem(pItem);
    // The item moves with the pointer, and on a busy machine it can come to rest behind it or a
    // pixel or two off: the pointer is nudged by what is missing until the item stands where
    // the drag meant it to, as a user's hand corrects a drop it can see is off.
    const wxPoint ptWanted = ptItemStart + (ptTarget - ptGrip);
    wxPoint ptPointer = ptTarget;
    for (int k = 0; k < 5 && ItemOnScreen(pItem) != ptWanted; ++k)
    {
        ptPointer += ptWanted - ItemOnScreen(pItem);
        sim.MouseMove(ptPointer);
        SettleItem(pItem);
    }
    sim.MouseUp();
    Settle(8);
}

void ProgramUnderTest::Key(int iKey, int iModifiers)
{
    wxUIActionSimulator sim;
    sim.Char(iKey, iModifiers);
    Settle(5);
}

void ProgramUnderTest::Type(const wxString& sText)
{
    wxUIActionSimulator sim;
    sim.Text(sText.utf8_str());
    Settle(5);
}

wxPoint ProgramUnderTest::CentreOf(const wxRect& rc) { return rc.GetTopLeft() + wxPoint(rc.width / 2, rc.height / 2); }

wxPoint ProgramUnderTest::CentreOf(wxWindow* pWindow) { return CentreOf(pWindow->GetScreenRect()); }

wxPoint ProgramUnderTest::ScreenPoint(wxWindow* pWindow, wxPoint ptClient) { return pWindow->ClientToScreen(ptClient); }

void ProgramUnderTest::ClickWindow(wxWindow* pWindow) { Click(CentreOf(pWindow)); }

void ProgramUnderTest::ClickOnTheServer()
{
    using FakeButton = int (*)(Display*, unsigned, int, unsigned long);
    const auto pfnFakeButton = XTestFunction<FakeButton>("XTestFakeButtonEvent");
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pfnFakeButton || !pDisplay)
    {
        ADD_FAILURE() << "no XTest on this display";
        if (pDisplay)
            XCloseDisplay(pDisplay);
        return;
    }
    pfnFakeButton(pDisplay, 1, True, CurrentTime);
    pfnFakeButton(pDisplay, 1, False, CurrentTime);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
}

void ProgramUnderTest::KeyOnTheServer(unsigned long ulKeySym, unsigned long ulXWindow)
{
    using FakeKey = int (*)(Display*, unsigned, int, unsigned long);
    const auto pfnFakeKey = XTestFunction<FakeKey>("XTestFakeKeyEvent");
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pfnFakeKey || !pDisplay)
    {
        ADD_FAILURE() << "no XTest on this display";
        if (pDisplay)
            XCloseDisplay(pDisplay);
        return;
    }
    if (ulXWindow != 0)
        XSetInputFocus(pDisplay, ulXWindow, RevertToPointerRoot, CurrentTime);
    const KeyCode code = XKeysymToKeycode(pDisplay, ulKeySym);
    pfnFakeKey(pDisplay, code, True, CurrentTime);
    pfnFakeKey(pDisplay, code, False, CurrentTime);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
}

// --- The workspace ---

wxPoint ProgramUnderTest::WorkspaceToScreen(CPoint ptWorkspace)
{
    const CScaling& s = View().m_oScaling;
    const wxPoint ptClient(static_cast<int>((ptWorkspace.x - s.m_iScrolledOffset_X) * s.m_dZoomScaling + 0.5),
                           static_cast<int>((ptWorkspace.y - s.m_iScrolledOffset_Y) * s.m_dZoomScaling + 0.5));
    return Workspace()->ClientToScreen(ptClient);
}

CPoint ProgramUnderTest::ScreenToWorkspace(wxPoint ptScreen)
{
    const CScaling& s = View().m_oScaling;
    const wxPoint ptClient = Workspace()->ScreenToClient(ptScreen);
    return CPoint(static_cast<int>(ptClient.x / s.m_dZoomScaling + s.m_iScrolledOffset_X),
                  static_cast<int>(ptClient.y / s.m_dZoomScaling + s.m_iScrolledOffset_Y));
}

CPoint ProgramUnderTest::ItemCentre(const CTool* pTool)
{
    CBox box;
    pTool->GetRotatedBox(&box, {.bBoundingRect = true});
    return box.GetCenter();
}

wxPoint ProgramUnderTest::ItemOnScreen(const CTool* pTool)
{
    CBox box;
    pTool->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
    const CPoint pt = box.GetCenter();
    return Workspace()->ClientToScreen(wxPoint(pt.x, pt.y));
}

wxPoint ProgramUnderTest::LinkspotOnScreen(const CTool* pTool, int iLinkspot)
{
    const CPoint pt = pTool->GetLinkspotClientPoint(iLinkspot);
    return Workspace()->ClientToScreen(wxPoint(pt.x, pt.y));
}

bool ProgramUnderTest::DocumentShowsWhole()
{
    const wxRect rcClient(wxPoint(0, 0), Workspace()->GetClientSize());
    for (const CTool* pTool : Doc().GetTools())
    {
        if (!pTool->IsAddin())
            continue;
        CBox box;
        pTool->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
        const CRect r = box.GetBoundingRect();
        if (!rcClient.Contains(wxRect(r.left, r.top, r.Width(), r.Height())))
            return false;
    }
    return true;
}

void ProgramUnderTest::FitDocumentOnScreen()
{
    if (DocumentShowsWhole())
        return;
    EXPECT_TRUE(ClickRibbonCommand(ID_ZOOM_TO_FIT));
    EXPECT_TRUE(SettleUntil([this] { return DocumentShowsWhole(); })) << "the document does not fit the workspace";
}

void ProgramUnderTest::ZoomOutToFit(wxSize szDrawing)
{
    const auto fits = [this, szDrawing] {
        const double dZoom = View().m_oScaling.m_dZoomScaling;
        const wxSize szClient = Workspace()->GetClientSize();
        return szDrawing.x * dZoom <= szClient.x && szDrawing.y * dZoom <= szClient.y;
    };
    for (int i = 0; i < 10 && !fits(); ++i)
    {
        const double dZoom = View().m_oScaling.m_dZoomScaling;
        ASSERT_TRUE(ClickRibbonCommand(ID_ZOOM_OUT));
        ASSERT_TRUE(SettleUntil([this, dZoom] { return View().m_oScaling.m_dZoomScaling < dZoom; }));
    }
    EXPECT_TRUE(fits()) << "the drawing does not fit the workspace";
}

wxPoint ProgramUnderTest::DrawingPoint(int x, int y)
{
    const double dZoom = View().m_oScaling.m_dZoomScaling;
    return Workspace()->ClientToScreen(wxPoint(static_cast<int>(x * dZoom + 0.5), static_cast<int>(y * dZoom + 0.5)));
}

// --- Ribbon and status bar ---

void ProgramUnderTest::ClickRibbonPage(int iPage)
{
    wxRibbonBar* pRibbon = Window().GetRibbonBar();
    if (pRibbon->GetActivePage() == iPage || iPage < 0 || static_cast<size_t>(iPage) >= pRibbon->GetPageCount())
        return;
    // The bar does not tell where its tabs stand: the page is chosen as a click on its tab does.
    pRibbon->SetActivePage(static_cast<size_t>(iPage));
    Settle(5);
}

wxRect ProgramUnderTest::RibbonButtonRect(int iCommand)
{
    const CRibbonControls& controls = Window().GetRibbonControls();
    const auto it = controls.mButtons.find(iCommand);
    if (it == controls.mButtons.end() || !it->second)
        return wxRect();
    wxRibbonButtonBar* pBar = it->second;
    // The page that holds the bar is shown first.
    for (wxWindow* p = pBar; p; p = p->GetParent())
        if (auto* pPage = KindCast<wxRibbonPage>(p))
        {
            wxRibbonBar* pRibbon = Window().GetRibbonBar();
            for (size_t i = 0; i < pRibbon->GetPageCount(); ++i)
                if (pRibbon->GetPage(i) == pPage)
                    ClickRibbonPage(static_cast<int>(i));
            break;
        }
    Settle(3);
    const wxRect rc = pBar->GetItemRect(iCommand);
    if (rc.IsEmpty())
        return wxRect();
    return wxRect(pBar->ClientToScreen(rc.GetTopLeft()), rc.GetSize());
}

bool ProgramUnderTest::ClickRibbonCommand(int iCommand)
{
    const wxRect rc = RibbonButtonRect(iCommand);
    if (rc.IsEmpty())
        return false;
    // On the picture: a button with a menu opens it from its lower part, by the arrow.
    Click(wxPoint(rc.x + rc.width / 2, rc.y + std::max(rc.height / 4, 4)));
    Settle();
    return true;
}

wxString ProgramUnderTest::StatusText(int iPane)
{
    CZVStatusBar* pBar = Window().GetZVStatusBar();
    if (!pBar)
        return wxString();
    if (wxStaticText* p = pBar->GetFigure(iPane))
        return p->GetLabel();
    return pBar->GetStatusText(iPane);
}

// The bars' texts as the window shows them, read after the window has shown the frame's change.
void ProgramUnderTest::RecordBarTexts()
{
    const auto fnAdd = [](std::vector<wxString>& v, const wxString& s) {
        if (v.empty() || v.back() != s)
            v.push_back(s);
    };
    fnAdd(m_vStatusBarTexts, StatusBarTextNow());
    if (CMessageBarPanel* pMessageBar = Window().GetMessageBar(); pMessageBar && pMessageBar->IsShown())
        fnAdd(m_vMessageBarTexts, pMessageBar->GetText().Strip(wxString::both));
}

wxString ProgramUnderTest::StatusBarTextNow()
{
    CZVStatusBar* pBar = m_pApp && m_pApp->GetMainFrameWindow() ? Window().GetZVStatusBar() : nullptr;
    return pBar ? pBar->GetStatusText(SBP_MESSAGES) : wxString();
}

void ProgramUnderTest::ForgetBarTexts()
{
    m_vStatusBarTexts.clear();
    m_vMessageBarTexts.clear();
    RecordBarTexts();
}

// --- Properties pane ---

CPropertiesPaneWindow* ProgramUnderTest::PropertiesPane()
{
    return dynamic_cast<CPropertiesPaneWindow*>(Window().GetPane("Properties"));
}

bool ProgramUnderTest::TypeIntoProperty(PropId id, const wxString& sText)
{
    CPropertiesPaneWindow* pPane = PropertiesPane();
    if (!pPane)
        return false;
    wxPropertyGrid* pGrid = pPane->GetGrid();
    // The pane fills in its rows a moment after the selection changes.
    wxPGProperty* pRow = nullptr;
    SettleUntil([&] {
        pRow = pPane->GetProperty(id);
        return pRow && pRow->IsVisible();
    }, 2000);
    if (!pGrid || !pRow || !pRow->IsVisible())
        return false;
    pGrid->EnsureVisible(pRow);
    Settle(3);
    const wxRect rcRow = pGrid->GetPropertyRect(pRow, pRow);
    int xOrigin = 0, yOrigin = 0;
    pGrid->CalcScrolledPosition(rcRow.x, rcRow.y, &xOrigin, &yOrigin);
    const int xValue = std::max(pGrid->GetSplitterPosition() + 8, 0);
    const wxPoint ptValue = pGrid->ClientToScreen(wxPoint(xValue, yOrigin + rcRow.height / 2));
    Click(ptValue);
    // The first click may only select the row: a second opens its editor.
    if (!SettleUntil([pGrid] { return pGrid->GetEditorControl() != nullptr; }, 1500))
    {
        Click(ptValue);
        if (!SettleUntil([pGrid] { return pGrid->GetEditorControl() != nullptr; }, 3000))
            return false;
    }
    Key('A', wxMOD_CONTROL);
    Type(sText);
    Key(WXK_RETURN);
    Settle(20);
    return true;
}

wxString ProgramUnderTest::PropertyText(PropId id)
{
    CPropertiesPaneWindow* pPane = PropertiesPane();
    wxPGProperty* pRow = pPane ? pPane->GetProperty(id) : nullptr;
    return pRow && pRow->IsVisible() ? pRow->GetValueAsString() : wxString();
}

// --- Gear ---

int ProgramUnderTest::GearIndex(const wxString& sNamePart)
{
    const CGearArray* pArray = Frame().GetGearArray();
    if (!pArray)
        return -1;
    const auto& v = pArray->m_vAllGear;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i]->GetName(true).Lower().Contains(sNamePart.Lower()))
            return static_cast<int>(i);
    return -1;
}

int ProgramUnderTest::GearIndexWhere(const std::function<bool(const CTool*)>& fnTest)
{
    const CGearArray* pArray = Frame().GetGearArray();
    if (!pArray)
        return -1;
    const auto& v = pArray->m_vAllGear;
    for (size_t i = 0; i < v.size(); ++i)
        if (fnTest(v[i]))
            return static_cast<int>(i);
    return -1;
}

const CTool* ProgramUnderTest::GearPrototype(int iGearIndex)
{
    const CGearArray* pArray = Frame().GetGearArray();
    if (!pArray || iGearIndex < 0 || static_cast<size_t>(iGearIndex) >= pArray->m_vAllGear.size())
        return nullptr;
    return pArray->m_vAllGear[static_cast<size_t>(iGearIndex)];
}

CTool* ProgramUnderTest::DragGearIn(wxPoint ptRow, wxPoint ptTarget, int iOwnLinkspot)
{
    NewItems();
    wxUIActionSimulator sim;
    MoveTo(ptRow);
    sim.MouseDown();
    Settle(3);
    // Out of the row and on to a first point over the workspace, short of the target.
    const wxRect rcWorkspace = Workspace()->GetScreenRect();
    wxPoint ptFirst = ptTarget + wxPoint(-40, -30);
    ptFirst.x = std::max(ptFirst.x, rcWorkspace.x + 10);
    ptFirst.y = std::max(ptFirst.y, rcWorkspace.y + 10);
    for (int i = 1; i <= 10; ++i)
    {
        sim.MouseMove(ptRow + (ptFirst - ptRow) * i / 10);
        Settle(2);
    }
    // The item appears once the drag has left the row and its first moves are seen.
    CTool* pNew = nullptr;
    SettleUntil([&] {
        const std::vector<CTool*> vNew = NewItems();
        if (!vNew.empty())
            pNew = vNew.back();
        return pNew != nullptr;
    }, 3000);
    if (pNew)
        SettleItem(pNew);
    // The user sees where the item hangs from the pointer and lines its linkspot up.
    wxPoint ptEnd = ptTarget;
    if (pNew && iOwnLinkspot >= 0)
        ptEnd = ptTarget - (LinkspotOnScreen(pNew, iOwnLinkspot) - ptFirst);
    for (int i = 1; i <= 6; ++i)
    {
        sim.MouseMove(ptFirst + (ptEnd - ptFirst) * i / 6);
        Settle(2);
    }
    Settle(3);
    if (pNew)
    {
        SettleItem(pNew);
        // A last nudge where the item came to rest a pixel or two off.
        if (iOwnLinkspot >= 0 && LinkspotOnScreen(pNew, iOwnLinkspot) != ptTarget)
        {
            sim.MouseMove(ptEnd + (ptTarget - LinkspotOnScreen(pNew, iOwnLinkspot)));
            SettleItem(pNew);
        }
    }
    sim.MouseUp();
    // The drop links the item when the workspace sees the button come up.
    SettleUntil([this] { return View().m_oMouseActivity.m_enumDraggingState == DRAGGING_NONE; }, 3000);
    Settle(5);
    // A drop the program took back leaves no item for the test to hold.
    const std::vector<CTool*> vNow = Doc().GetTools();
    if (pNew && std::find(vNow.begin(), vNow.end(), pNew) == vNow.end())
        ADD_FAILURE() << "the dragged item was taken back at the drop";
    return pNew && std::find(vNow.begin(), vNow.end(), pNew) != vNow.end() ? pNew : nullptr;
}

CGearPaneWindow* ProgramUnderTest::GearPane(int iPaneType) { return GetGearPaneWindow(&Window(), iPaneType); }

CGearFinderDlg* ProgramUnderTest::GearFinder() { return GetGearFinder(&Window(), false); }

std::vector<CTool*> ProgramUnderTest::NewItems()
{
    std::vector<CTool*> vNew;
    std::vector<const CTool*> vNow;
    CToskerDoc& doc = Doc();
    for (int i = 0; i < doc.GetToolCount(); ++i)
    {
        CTool* p = doc.GetTool(i);
        vNow.push_back(p);
        if (std::find(m_vKnownItems.begin(), m_vKnownItems.end(), p) == m_vKnownItems.end())
            vNew.push_back(p);
    }
    m_vKnownItems = vNow;
    return vNew;
}

// --- Dialogs ---

std::vector<ShownDialog> ProgramUnderTest::ShownDialogs()
{
    std::vector<ShownDialog> v;
    ForEachViewableTopWindow([&v](Display* pDisplay, ::Window window, const XWindowAttributes& attributes) {
        ::Window owner = 0;
        if (attributes.override_redirect || !XGetTransientForHint(pDisplay, window, &owner))
            return;
        ShownDialog d;
        d.ulXWindow = window;
        d.sTitle = WindowTitle(pDisplay, window);
        d.rcScreen = wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
        v.push_back(d);
    });
    // The wx dialogs among them, by title and place.
    for (ShownDialog& d : v)
        for (wxWindow* pTop : wxTopLevelWindows)
        {
            auto* pDialog = KindCast<wxDialog>(pTop);
            if (pDialog && pDialog->IsShown() && pDialog->GetTitle() == d.sTitle)
                d.pDialog = pDialog;
            else if (pTop->GetName() == "ProgressWnd" && pTop->IsShown() && pTop->GetLabel() == d.sTitle)
                d.bProgress = true;
            else if (KindCast<wxAuiFloatingFrame>(pTop) && pTop->IsShown() && XWindowOf(pTop) == d.ulXWindow)
                d.bFloatingPane = true;
        }
    return v;
}

void ProgramUnderTest::AnswerDialog(const wxString& sTitlePart, int iKey)
{
    m_qAnswers.push_back({sTitlePart, [iKey](const ShownDialog& d) {
                              wxUIActionSimulator sim;
                              sim.MouseMove(d.rcScreen.GetTopLeft() + wxPoint(8, 8));
                              GiveKeyboardTo(d.ulXWindow);
                              sim.Char(iKey);
                          }});
}

void ProgramUnderTest::AnswerDialogWithButton(const wxString& sTitlePart, const wxString& sButtonLabel)
{
    m_qAnswers.push_back({sTitlePart, [sButtonLabel, this](const ShownDialog& d) {
                              wxButton* pButton = d.pDialog ? FindButton(d.pDialog, sButtonLabel) : nullptr;
                              if (!pButton)
                              {
                                  m_vUnexpected.push_back(d.sTitle + ": no button \"" + sButtonLabel + "\"");
                                  wxUIActionSimulator sim;
                                  sim.MouseMove(d.rcScreen.GetTopLeft() + wxPoint(8, 8));
                                  GiveKeyboardTo(d.ulXWindow);
                                  sim.Char(WXK_ESCAPE);
                                  return;
                              }
                              wxUIActionSimulator sim;
                              sim.MouseMove(CentreOf(pButton));
                              sim.MouseClick();
                          }});
}

void ProgramUnderTest::AnswerDialogWith(const wxString& sTitlePart, std::function<void(const ShownDialog&)> fn)
{
    m_qAnswers.push_back({sTitlePart, std::move(fn)});
}

bool ProgramUnderTest::WaitForAnswers(int iMilliseconds)
{
    const long long llEnd = NowMs() + iMilliseconds;
    while (!m_qAnswers.empty() && NowMs() < llEnd)
        Settle(5);
    Settle(5);
    return m_qAnswers.empty();
}

size_t ProgramUnderTest::PendingAnswers() const { return m_qAnswers.size(); }

std::string ProgramUnderTest::MessagesText() const
{
    std::string s;
    for (const AskedMessage& m : m_vMessages)
        s += "[" + std::string(m.sCaption.utf8_str()) + "] " + std::string(m.sText.utf8_str()) + "\n";
    for (const wxString& sDialog : m_vUnexpected)
        s += "unexpected dialog: " + std::string(sDialog.utf8_str()) + "\n";
    return s;
}

void ProgramUnderTest::AnswerMenu(const std::vector<int>& vKeys) { m_qMenuAnswers.push_back(vKeys); }

wxRect ProgramUnderTest::ShownPopupRect()
{
    const std::vector<ShownPopup> v = ShownPopups(true);
    return v.empty() ? wxRect() : v.back().rcScreen;
}

bool ProgramUnderTest::AnswerShownMenu()
{
    const std::vector<unsigned long> vMenus = ShownPopupMenus();
    if (vMenus.empty())
        return false;
    const unsigned long ulMenu = vMenus.back();
    if (ulMenu == m_ulLastAnswered && NowMs() - m_llLastAnsweredAt < 1500)
        return true;
    std::vector<int> vKeys;
    if (!m_qMenuAnswers.empty())
    {
        vKeys = m_qMenuAnswers.front();
        m_qMenuAnswers.pop_front();
        m_vAnswered.push_back("menu");
    }
    else
    {
        if (ulMenu != m_ulStrayWindow)
        {
            m_ulStrayWindow = ulMenu;
            m_llStraySince = NowMs();
            return true;
        }
        if (NowMs() - m_llStraySince < kStrayDialogMs)
            return true;
        m_vUnexpected.push_back("menu");
        m_ulStrayWindow = 0;
        vKeys = {WXK_ESCAPE};
    }
    m_ulLastAnswered = ulMenu;
    m_llLastAnsweredAt = NowMs();
    // The open menu holds the keyboard.
    wxUIActionSimulator sim;
    for (int iKey : vKeys)
        sim.Char(iKey);
    return true;
}

namespace {
// Whether the loop's Run() is going on: a loop a test only made active is not. The toolkit keeps
// that to loops and their kin; a pointer to the member, named through a kin, reads it.
struct LoopRunState : wxEventLoopBase
{
    static bool Read(const wxEventLoopBase& loop)
    {
        return (loop.*(&LoopRunState::IsInsideRun))();
    }
};
bool LoopIsInsideRun(const wxEventLoopBase& loop)
{
    return LoopRunState::Read(loop);
}
} // namespace

void ProgramUnderTest::OnTimer()
{
    if (m_nAnswering > 0)
        return;
    // The program's own work letting events in as it goes (a batch over files, a float, a
    // calculation, each looking for a key; a progress window's pump while every gear file loads):
    // the window it runs in is busy, not waiting for an answer, and no stray. An answer given now
    // would run inside that pump, and one that waits for the work to end would wait for ever; it
    // comes once the pump is over. The dialogs that work opens run loops of their own. (A loop a
    // test only made active, never ran, yields inside the input simulator's calls: that is the
    // test's own click, and the boxes it opens are answered as usual.)
    if (const wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
        pLoop && LoopIsInsideRun(*pLoop) && pLoop->IsYielding())
        return;
    if (AnswerShownMenu())
        return;
    std::vector<ShownDialog> vShown = ShownDialogs();
    // A slow load keeps its progress window up for as long as it takes.
    std::erase_if(vShown, [](const ShownDialog& d) { return d.bProgress; });
    // A window the user works beside (the Gear Finder, a floating pane) waits for nobody, however
    // long a busy machine makes a test work in it: it gets an answer only when a test gives one.
    std::erase_if(vShown, [this](const ShownDialog& d) {
        return ((d.pDialog && !d.pDialog->IsModal()) || d.bFloatingPane) &&
               std::none_of(m_qAnswers.begin(), m_qAnswers.end(),
                            [&d](const Answer& a) { return d.sTitle.Contains(a.sTitlePart); });
    });
    if (vShown.empty())
    {
        m_ulStrayWindow = 0;
        return;
    }
    // The topmost dialog is the one the user faces.
    const ShownDialog& d = vShown.back();
    // The same window is answered once: its answer may need a moment to close it.
    if (d.ulXWindow == m_ulLastAnswered && NowMs() - m_llLastAnsweredAt < 1500)
        return;
    for (auto it = m_qAnswers.begin(); it != m_qAnswers.end(); ++it)
        if (d.sTitle.Contains(it->sTitlePart))
        {
            Answer answer = std::move(*it);
            m_qAnswers.erase(it);
            DoAnswer(std::move(answer), d);
            return;
        }
    if (d.ulXWindow != m_ulStrayWindow)
    {
        m_ulStrayWindow = d.ulXWindow;
        m_llStraySince = NowMs();
        return;
    }
    if (NowMs() - m_llStraySince < kStrayDialogMs)
        return;
    m_vUnexpected.push_back(d.sTitle);
    // Said at once, so that a failed run names the window that stood in the way.
    std::fprintf(stderr, "A window nobody answered was closed: \"%s\"\n", static_cast<const char*>(d.sTitle.utf8_str()));
    m_ulStrayWindow = 0;
    DoAnswer({d.sTitle, [](const ShownDialog& shown) {
                  wxUIActionSimulator sim;
                  sim.MouseMove(shown.rcScreen.GetTopLeft() + wxPoint(8, 8));
                  GiveKeyboardTo(shown.ulXWindow);
                  sim.Char(WXK_ESCAPE);
              }},
             d);
}

void ProgramUnderTest::DoAnswer(Answer answer, const ShownDialog& dialog)
{
    m_ulLastAnswered = dialog.ulXWindow;
    m_llLastAnsweredAt = NowMs();
    m_vAnswered.push_back(dialog.sTitle);
    // Dialogs an answer opens in turn are answered by the timer's later rounds.
    ++m_nAnswering;
    const int nAnswering = m_nAnswering;
    m_nAnswering = 0;
    answer.fn(dialog);
    m_nAnswering = nAnswering - 1;
}

// --- File dialogs ---

void ProgramUnderTest::AnswerFileDialog(const wxString& sPath) { m_qFileAnswers.push_back(sPath); }

wxString ProgramUnderTest::TakeFileAnswer(const wxString& sTitle)
{
    m_vFileDialogs.push_back(sTitle);
    if (m_qFileAnswers.empty())
    {
        m_vUnexpected.push_back("file dialog " + sTitle);
        return wxString();
    }
    const wxString s = m_qFileAnswers.front();
    m_qFileAnswers.pop_front();
    return s;
}

// --- kvtool ---

ToolRun ProgramUnderTest::KvTool(const std::string& sArguments) { return RunCommandLine(Quoted(KVTOOL_PATH) + " " + sArguments); }

ToolRun ProgramUnderTest::KvToolInfo(const std::string& sDocument) { return KvTool("info " + Quoted(sDocument)); }

ToolRun ProgramUnderTest::KvToolCalc(const std::string& sDocument) { return KvTool("calc " + Quoted(sDocument)); }

bool ProgramUnderTest::BuildScene(const std::string& sScene, const std::string& sDocument)
{
    const std::string sPath = sScene.find('/') == std::string::npos ? std::string(KV_SCENES_DIR) + "/" + sScene : sScene;
    const ToolRun run = KvTool("build " + Quoted(sPath) + " " + Quoted(sDocument));
    if (run.iExit != 0)
        std::fprintf(stderr, "kvtool build %s: %s\n", sPath.c_str(), run.sOutput.c_str());
    return run.iExit == 0;
}

// --- Pictures ---

wxImage ProgramUnderTest::Screenshot(const char* sName, wxWindow* pWindow)
{
    if (!pWindow)
        pWindow = &Window();
    if (std::getenv("KELVANE_E2E_TRACE"))
        std::fprintf(stderr, "%lld ms: %s\n", NowMs() % 1000000, sName);
    pWindow->Refresh();
    pWindow->Update();
    Settle(10);
    const wxRect rc = pWindow->GetScreenRect();
    const wxImage shot = kvtest::ScreenImage(rc.GetTopLeft(), rc.GetSize());
    const char* sFolder = std::getenv("KELVANE_SCREENSHOTS");
    if (sFolder && *sFolder && shot.IsOk())
        shot.SaveFile(wxString(sFolder) + "/" + sName + ".png", wxBITMAP_TYPE_PNG);
    return shot;
}

// --- Start and finish ---

void ProgramUnderTest::Start(int argc, char** argv)
{
    // Fresh folders for everything the program reads and writes: gear, settings, data, cache,
    // temporary files, and a home of its own for what GTK keeps there.
    // A test that starts the program again in a process of its own hands it its folders, so
    // that the new start meets what the last one left.
    if (const char* sRoot = std::getenv("KELVANE_E2E_ROOT"); sRoot && *sRoot)
    {
        m_root = sRoot;
        m_bOwnRoot = false;
    }
    else
    {
        std::string sTemplate = (std::filesystem::temp_directory_path() / "kelvane-e2e-XXXXXX").string();
        if (!mkdtemp(sTemplate.data()))
        {
            std::fprintf(stderr, "cannot make a temporary folder\n");
            std::exit(2);
        }
        m_root = sTemplate;
    }
    for (const char* sFolder : {"gear", "config", "data", "cache", "tmp", "home", "work"})
        std::filesystem::create_directories(m_root / sFolder);
    setenv("KELVANE_GEAR_DIR", (m_root / "gear").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (m_root / "cache").c_str(), 1);
    setenv("TMPDIR", (m_root / "tmp").c_str(), 1);
    setenv("HOME", (m_root / "home").c_str(), 1);
    // GTK's accessibility bridge wants a session bus the tests do not have.
    setenv("NO_AT_BRIDGE", "1", 1);
    if (argc > 1)
        m_sCommandLineDocument = wxString::FromUTF8(argv[1]);
    // A test that needs settings from the first moment on (a web-service host) starts the
    // program again with them in KELVANE_E2E_SETTINGS: they are the settings file it finds.
    if (const char* sSettings = std::getenv("KELVANE_E2E_SETTINGS"))
    {
        std::filesystem::create_directories(m_root / "config" / "Quoril" / "Kelvane");
        std::ofstream(m_root / "config" / "Quoril" / "Kelvane" / "settings.ini") << sSettings;
    }

    m_pApp = new CToskerWxApp();
    WireProgram(m_pApp);
    // Every box the program shows is recorded, from the first one at start-up on.
    auto fnConfigure = m_pApp->m_fnConfigureStartup;
    m_pApp->m_fnConfigureStartup = [this, fnConfigure](CStartupSequence& sequence) {
        m_pSink = std::make_unique<RecordingSink>(*this, GetMessageSink());
        SetMessageSink(m_pSink.get());
        if (fnConfigure)
            fnConfigure(sequence);
    };
    wxApp::SetInstance(m_pApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "the program could not start its windows\n");
        std::exit(2);
    }
    // A failed check of wx would show its own box and go on: here it fails the test instead.
    wxSetAssertHandler([](const wxString& sFile, int iLine, const wxString& sFunction, const wxString& sCondition,
                          const wxString& sMessage) {
        ADD_FAILURE() << "wx check failed in " << sFunction << " (" << sFile << ":" << iLine << "): " << sCondition
                      << " " << sMessage;
    });
    m_pTimer = std::make_unique<DialogTimer>(*this);
    m_pTimer->Start(50);
    // Start-up shows the prerelease note and Tip of the Day: the user reads them and closes them.
    AnswerDialog("Kelvane", WXK_RETURN);
    AnswerDialog("Tip of The Day", WXK_ESCAPE);
    if (!m_pApp->CallOnInit() || !m_pApp->GetMainFrameWindow())
    {
        std::fprintf(stderr, "the program's start-up failed\n%s", MessagesText().c_str());
        std::exit(2);
    }
    // A calculation that a loaded machine makes slow must not meet the time question: the
    // test would depend on how busy the machine is. The limit is the longest a user can set.
    CCalcForces::StoreMaxSeconds(CCalcForces::MAX_MAX_SECONDS);
    Window().GetFileChooser().m_fnStandIn = [this](const wxString& sTitle, const wxString& sFolder, const wxString&) {
        m_vFileDialogFolders.push_back(sFolder);
        return TakeFileAnswer(sTitle);
    };
    // The bars' texts are recorded as the window shows each change.
    CMainFrame& frame = Frame();
    frame.m_fnStatusTextsChanged = [this, fnShow = frame.m_fnStatusTextsChanged] {
        if (fnShow)
            fnShow();
        RecordBarTexts();
    };
    Settle();
    ForgetBarTexts();
    m_vStartupDialogs = m_vAnswered;
    m_vStartupMessages = m_vMessages;
    m_vMessages.clear();
    m_qAnswers.clear();
    NewItems();
}

void ProgramUnderTest::Finish()
{
    if (m_pTimer)
        m_pTimer->Stop();
    if (m_pApp && m_pApp->GetMainFrameWindow())
    {
        // The program is closed without its save question: the test is over.
        Doc().SetModifiedFlag(false);
        Window().Destroy();
        Settle(5);
    }
    m_pTimer.reset();
    if (m_pSink)
        SetMessageSink(m_pSink->Inner());
    if (wxTheApp)
        wxTheApp->OnExit();
    wxEntryCleanup();
    m_pSink.reset();
    std::error_code ec;
    if (!m_root.empty() && m_bOwnRoot && !std::getenv("KELVANE_E2E_KEEP"))
        std::filesystem::remove_all(m_root, ec);
}

} // namespace kve2e
