#pragma once
// What the frame asks of the gear tools its window shows: the Gear Manager, the Gear Builder, the
// Gear Finder, the Insert galleries' palettes and the gear importer. Every method is a request
// with no default: the program installs its answers (app/main/ProgramFrameWindows.h) before the
// frame window exists, and a process without windows installs CHeadlessFrameTools
// (app/HeadlessFrameWindows.h). A process that asks before installing either is wired wrongly
// and stops with a message.
#include <wx/string.h>

class CFrameTools
{
public:
    virtual ~CFrameTools() = default;

    // The Gear Manager; the catalogue is loaded again after OK.
    virtual void RunGearManager() = 0;
    // The Gear Builder; a saved gear file shows in the panes and menus afterwards.
    virtual void RunGearBuilder() = 0;
    // The Gear Finder, with chFirst (0: none) as its whole search; a drag in the active workspace
    // ends as a drop first, so the finder's choice is the next new item.
    virtual void ShowGearFinder(wchar_t chFirst) = 0;
    // The palette of the Insert gallery nID.
    virtual void ShowInsertGallery(int nID) = 0;
    // Whether gear of an update waits to be imported.
    virtual bool HasGearToImport() = 0;
    // The gear importer, then the Gear Manager over what it brought in.
    virtual void RunGearImporter() = 0;
};

// The installed answers; a process that installed none stops here with a message.
CFrameTools& GetFrameTools();
// The installed answers, null when none are.
CFrameTools* FindFrameTools();
// Installs pTools (null removes them) and answers the ones installed before.
CFrameTools* SetFrameTools(CFrameTools* pTools);
