#pragma once
// What the main frame's window tests share: letting the frame's events run their course, and a
// screenshot kept where KELVANE_SCREENSHOTS points, for people to look at.
#include "view/gui/WorkspaceTestWindow.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <cstdlib>

namespace kvtest {

// Yields and dispatches every pending event, nRounds times 10 ms.
inline void SettleFrame(int nRounds = 20)
{
    for (int i = 0; i < nRounds; ++i)
    {
        wxTheApp->Yield(true);
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxMilliSleep(10);
    }
}

// The window's pixels on the screen, also saved as sName.png in KELVANE_SCREENSHOTS when set.
inline wxImage SaveScreenshot(wxWindow* pWindow, const char* sName)
{
    const wxRect rc = pWindow->GetScreenRect();
    const wxImage shot = ScreenImage(rc.GetTopLeft(), rc.GetSize());
    const char* sFolder = std::getenv("KELVANE_SCREENSHOTS");
    if (sFolder && *sFolder && shot.IsOk())
        shot.SaveFile(wxString(sFolder) + "/" + sName + ".png", wxBITMAP_TYPE_PNG);
    return shot;
}

} // namespace kvtest
