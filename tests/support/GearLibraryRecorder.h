/*
 * Stands in for the gear library's window services while it lives, logging each request as a line.
 * Unlike the frame recorders it passes nothing on: m_pPrevious is kept just to be put back, and an
 * unset function means that nothing further happens. Nested recorders must therefore end in
 * reverse order.
 */
#pragma once
// A recorder of the gear library's requests of the windows, as the recorders of
// support/ServiceRecorders.h record theirs.
#include "gear_library/GearLibraryServices.h"
#include "support/ServiceRecorders.h"

#include <functional>
#include <vector>

namespace kvtest {

class CGearLibraryRecorder final : public CGearLibraryServices, public CCallLog
{
public:
    CGearLibraryRecorder() : m_pPrevious(SetGearLibraryServices(this)) {}
    ~CGearLibraryRecorder() override { SetGearLibraryServices(m_pPrevious); }
    CGearLibraryRecorder(const CGearLibraryRecorder&) = delete;
    CGearLibraryRecorder& operator=(const CGearLibraryRecorder&) = delete;

    void UpdateProgressWindow(const CGearProgress& p) override
    {
        progress.push_back(p);
        // A hidden window is logged without its text, which can still be read from the copy in
        // progress.
        Note(p.m_bShown ? "UpdateProgressWindow " + p.m_sBaseText : wxString("UpdateProgressWindow hidden"));
    }
    void PumpMessages() override { Note("PumpMessages"); }
    void ReloadGearPanesAndMenus() override { Note("ReloadGearPanesAndMenus"); }
    bool StartDraggingNewTool(CToskerView* pView, CTool* pTool) override
    {
        Note("StartDraggingNewTool");
        return fnStartDragging && fnStartDragging(pView, pTool);
    }
    void EndDragging(CToskerView* pView, bool bCancel) override
    {
        Note(bCancel ? "EndDragging cancel" : "EndDragging drop");
        if (fnEndDragging)
            fnEndDragging(pView, bCancel);
    }

    // One entry for each update, in call order, including those that hide the window.
    std::vector<CGearProgress> progress;
    // Answers: the view's road for a new item (unset: not taken).
    std::function<bool(CToskerView*, CTool*)> fnStartDragging;
    // Optional reaction to the end of a drag; bCancel tells a cancel from a drop.
    std::function<void(CToskerView*, bool)> fnEndDragging;

private:
    CGearLibraryServices* m_pPrevious;
};

}
