#pragma once
// A document, frame and view with a recorder standing in for the workspace window, and gear read
// from the starter gear files, so that presses, moves and releases can be driven by position.
#include "items/ItemTestWorld.h"
#include "view/StarterGear.h"

#include "item_kinds/Addin.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "view/ToskerView.h"
#include "view/ViewFrameRequests.h"
#include "view/ViewMouseWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvtest {

// Answers the item-choice menu from a script and keeps what the view showed and repainted.
struct MouseWindowRecorder : CViewMouseWindow, CToskerView::CWindowSite
{
    int ChooseFromMenu(const std::vector<MenuEntry>& entries, CPoint) override
    {
        menus.push_back(entries);
        if (!sChoice.empty())
        {
            for (const MenuEntry& e : entries)
                if (e.sLabel == sChoice)
                    return e.iCommand;
            return 0;
        }
        if (iChoice < 0 || iChoice >= static_cast<int>(entries.size()))
            return 0;
        return entries[iChoice].iCommand;
    }
    // The context menu: kept, and answered with the entry of sContextChoice (a label, submenus
    // searched too), or dismissed.
    int ChooseFromContextMenu(const std::vector<ContextMenuEntry>& entries, CPoint pt) override
    {
        contextMenus.push_back(entries);
        contextPoint = pt;
        return FindCommand(entries, sContextChoice);
    }
    static int FindCommand(const std::vector<ContextMenuEntry>& entries, const wxString& sLabel)
    {
        for (const ContextMenuEntry& e : entries)
        {
            if (!e.IsSeparator() && e.sLabel == sLabel && e.iCommand != 0)
                return e.iCommand;
            if (const int i = FindCommand(e.vSubmenu, sLabel))
                return i;
        }
        return 0;
    }
    void SetCursor(int iCursor) override { cursor = iCursor; }
    void MovePointer(CPoint pt) override { pointer = pt; }
    CPoint GetPointerPosition() const override { return pointer; }
    bool IsPrimaryButtonDown() const override { return bButtonDown; }
    void TakeMouseForDrag() override { ++mouseTaken; }
    void ReleaseMouseAfterDrag() override { ++mouseReleased; }
    void InvalidateClient() override { ++redraws; }
    void InvalidateArea(const CRect&) override { ++redraws; }
    void UpdateNow() override
    {
        ++redraws;
        ++paintsForced;
    }
    void SetScrollBar(bool, int, int, int) override {}
    // Kept; run at once unless the test holds them (as the window runs them after the event).
    void PostCommand(int iCommand, bool bToFrame) override
    {
        posted.emplace_back(iCommand, bToFrame);
        if (!bRunPosted || !pView)
            return;
        if (!bToFrame)
            pView->OnCommand(iCommand);
        else
            GetViewFrameRequests().RunFrameCommand(iCommand);
    }

    std::vector<std::vector<MenuEntry>> menus;
    std::vector<std::vector<ContextMenuEntry>> contextMenus;
    wxString sContextChoice;
    CPoint contextPoint;
    int iChoice = -1;   // the entry to choose, -1 to dismiss the menu
    wxString sChoice;   // or the entry of this label
    int cursor = 0;
    CPoint pointer;
    bool bButtonDown = false;
    int redraws = 0;
    int paintsForced = 0;    // paints run before the event is over (UpdateNow)
    int mouseTaken = 0;      // times the view had the window take the mouse for a drag
    int mouseReleased = 0;   // and let go of it after one
    CToskerView* pView = nullptr;
    std::vector<std::pair<int, bool>> posted;
    bool bRunPosted = true;
};

// The status texts the frame was asked to show (kept here, not shown by the frame).
struct StatusRequests : CFrameRequestsRecorder
{
    void SetStatusBarText(const wxString& sText, bool, bool bHold, const wxString& sHelpPage, bool) override
    {
        texts.push_back(sText);
        if (!sHelpPage.empty())
            helpPages.push_back(sHelpPage);
        // The frame refuses a help page on a text that is not held, with an error box.
        if (!sHelpPage.empty() && !bHold)
            ++nUnheldHelpPages;
    }
    bool Showed(const wxString& s) const
    {
        for (const wxString& t : texts)
            if (t.Contains(s))
                return true;
        return false;
    }
    std::vector<wxString> texts;
    std::vector<wxString> helpPages;
    int nUnheldHelpPages = 0;
};

// Plays nothing; counts the sounds asked for.
struct SoundView : CToskerView
{
    void PlayWave(int iSoundA, int iSoundB) override
    {
        if (GetFrameOptions() && GetFrameOptions()->m_bEnableSounds)
            sounds.push_back(iSoundA * 10 + iSoundB);
    }
    std::vector<int> sounds;
};

struct MouseWorld : BasicItemWorld<CWorldFrame, SoundView, StatusRequests>
{
    // The pointer hints the view asked the frame to show, in order.
    std::vector<wxString> Hints() const
    {
        std::vector<wxString> v;
        for (const wxString& s : viewFrame.calls)
            if (s.StartsWith("ShowPointerHint "))
                v.push_back(s.Mid(16));
        return v;
    }
    MouseWorld()
    {
        // The pictures of the built-in kinds a drop makes: ropes, rope tails, hoses and their
        // connectors, and the default icon.
        for (unsigned id : {515u, 179u, 151u, 345u, 149u, 186u})
            resources.Add(id, EncodeImage(MakeImage(32, 32, 0, 0, 255), wxBITMAP_TYPE_BMP));
        resources.Add(544, EncodeImage(MakeImage(40, 40, 0, 200, 0), wxBITMAP_TYPE_PNG));
        resources.Add(542, EncodeImage(MakeImage(12, 12, 200, 0, 0), wxBITMAP_TYPE_PNG));
        resources.Add(535, EncodeImage(MakeImage(78, 34, 200, 200, 0), wxBITMAP_TYPE_PNG));
        view.m_pMouseWindow = &window;
        view.SetWindowSite(&window);
        window.pView = &view;
        doc.StartUndoHistory();
    }
    ~MouseWorld()
    {
        view.m_pMouseWindow = nullptr;
        view.SetWindowSite(nullptr);
    }

    // A gear item read from a starter gear file, centred on the workspace point.
    CAddin* Gear(const char* sFile, double cx, double cy)
    {
        auto p = std::make_unique<CAddin>();
        EXPECT_TRUE(p->ReadPath(StarterGearPath(sFile))) << sFile;
        CAddin* pGear = p.get();
        EXPECT_GE(doc.AddTool(p, true), 0);
        pGear->RefreshGeometry(true);
        CenterAt(pGear, cx, cy);
        return pGear;
    }
    static void CenterAt(CTool* p, double cx, double cy)
    {
        CBox box;
        p->GetRotatedBox(&box, {.bRelative = true, .bBoundingRect = true});
        const CRect r = box.GetBoundingRect();
        p->m_ptPosition.Set(cx - (r.left + r.right) / 2.0, cy - (r.top + r.bottom) / 2.0);
        p->RefreshGeometry(true);
    }
    // The centre of an item's box in client pixels.
    static CPoint Centre(const CTool* p)
    {
        CBox box;
        p->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
        return box.GetCenter();
    }
    int Index(const CTool* p) const { return doc.GetIndexFromID(p->m_lID, false, false); }

    // A rope from the first tail through the items to the second, as the document keeps it.
    CRope* RopeThrough(std::initializer_list<CTool*> items)
    {
        CRope* pRope = Add<CRope>();
        std::vector<CTool*> places;
        for (CTool* p : items)
            places.push_back(p);
        for (CTool* p : places)
            EXPECT_TRUE(pRope->AddToolToRope(p, -1, false, true));
        Settle();
        return pRope;
    }
    void Settle()
    {
        for (int r = 0; r < 4; ++r)
            for (CTool* p : doc.GetTools())
            {
                p->RefreshGeometry(true);
                if (p->IsRope())
                    static_cast<CRope*>(p)->CalculateConnectionPoints();
            }
    }

    void Keys(std::initializer_list<KvKey> keys) { messages.keysDown = keys; }
    void Press(CPoint pt)
    {
        window.bButtonDown = true;
        window.pointer = pt;
        view.OnLButtonDown(CToskerView::MK_LBUTTON, pt);
    }
    void Move(CPoint pt)
    {
        window.pointer = pt;
        view.OnMouseMove(window.bButtonDown ? unsigned(CToskerView::MK_LBUTTON) : 0u, pt);
    }
    void Release(CPoint pt)
    {
        window.bButtonDown = false;
        window.pointer = pt;
        view.OnLButtonUp(0, pt);
    }
    // Press, move in steps and release.
    void Drag(CPoint from, CPoint to)
    {
        Press(from);
        Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        Move(to);
        Release(to);
    }
    int State() const { return view.m_oMouseActivity.m_enumDraggingState; }

    ScopedItemResources resources;
    MouseWindowRecorder window;
};

}
