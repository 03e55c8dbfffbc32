#pragma once
// The frame's dialogs and tools answered without windows (kvtool, the benchmarks, the fuzzers and
// the plain tests): every dialog is cancelled, no browser opens, no tool window comes up and no
// update gear waits.
#include "app/FrameDialogs.h"
#include "app/FrameTools.h"

class CHeadlessFrameDialogs final : public CFrameDialogs
{
public:
    bool RunZoomDialog(CZoomDlgForm&) override { return false; }   // cancelled
    bool RunRopeLengthDialog() override { return false; }          // cancelled
    void RunUpdateDialog(bool) override {}                         // no dialog
    void RunGearReport(bool) override {}
    void RunDialogCommand(int) override {}
    bool OpenBrowser(const wxString&) override { return false; }   // no browser
};

class CHeadlessFrameTools final : public CFrameTools
{
public:
    void RunGearManager() override {}                              // no tool windows
    void RunGearBuilder() override {}
    void ShowGearFinder(wchar_t) override {}
    void ShowInsertGallery(int) override {}
    bool HasGearToImport() override { return false; }              // no update gear
    void RunGearImporter() override {}
};
