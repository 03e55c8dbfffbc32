#pragma once
// Steps several end-to-end tests take over the 3:1 haul: opened as a user opens a file, and the
// first gear item in it.
#include "e2e/ProgramUnderTest.h"

#include "document/ToskerDoc.h"
#include "items/Tool.h"

#include <gtest/gtest.h>

#include <string>

namespace kve2e {

// The 3:1 haul opened with Ctrl+O and the file dialog's answer, with nothing selected, all of it
// on the screen.
inline void OpenHaul(ProgramUnderTest& p)
{
    const std::string sPath = p.WorkFile("haul.tqf");
    ASSERT_TRUE(p.BuildScene("haul-3to1-z.txt", sPath));
    p.AnswerFileDialog(wxString::FromUTF8(sPath));
    p.Key('O', wxMOD_CONTROL);
    ASSERT_TRUE(p.SettleUntil([&p] { return p.Doc().GetToolCount() > 5; }));
    // A small screen shows only part of the haul until it is zoomed to fit.
    p.FitDocumentOnScreen();
    // The workspace is laid out again once the document shows (its tips, its scroll range): the
    // items are where they are drawn once they stop moving on the screen.
    for (int i = 0; i < p.Doc().GetToolCount(); ++i)
        if (CTool* pTool = p.Doc().GetTool(i); pTool && pTool->IsAddin())
        {
            p.SettleItem(pTool);
            break;
        }
}

// The first item of the document that is gear (not a rope, dot or text).
inline CTool* FirstGear(ProgramUnderTest& p)
{
    for (int i = 0; i < p.Doc().GetToolCount(); ++i)
        if (CTool* pTool = p.Doc().GetTool(i); pTool && pTool->IsAddin())
            return pTool;
    return nullptr;
}

} // namespace kve2e
