#pragma once
// A frame, document and view with no window, installed as the program's own for one test, with a
// message recorder, and small pictures standing in for the built-in resources. The frame is the
// one of the test program's band (support/WorldFrame.h).
#include "support/ServiceRecorders.h"
#include "support/WorldFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "items/ItemResources.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/ViewRequestRecorders.h"
#include "tools/scene/HeadlessViewWorld.h"
#include "view/SelectionPane.h"
#include "view/ToskerView.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <map>
#include <type_traits>
#include <vector>

namespace kvtest {

// The encoded bytes of a picture, for the resource table of a test.
inline std::vector<unsigned char> EncodeImage(const wxImage& image, wxBitmapType type)
{
    wxMemoryOutputStream out;
    wxImage copy = image;
    copy.SaveFile(out, type);
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// An opaque picture of one colour.
inline wxImage MakeImage(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), r, g, b);
    return image;
}

// Resource ids answered from a table while the object lives.
class ScopedItemResources
{
public:
    ScopedItemResources() { SetItemResourceReader(&Read); }
    ~ScopedItemResources()
    {
        SetItemResourceReader(nullptr);
        Table().clear();
    }
    void Add(unsigned id, std::vector<unsigned char> bytes) { Table()[id] = std::move(bytes); }

private:
    static std::map<unsigned, std::vector<unsigned char>>& Table()
    {
        static std::map<unsigned, std::vector<unsigned char>> table;
        return table;
    }
    static bool Read(unsigned id, std::vector<unsigned char>* pBytes)
    {
        auto it = Table().find(id);
        if (it == Table().end())
            return false;
        *pBytes = it->second;
        return true;
    }
};

class CountingSelectionPane : public CSelectionPane
{
public:
    void UpdateItems(int) override { ++m_iUpdates; }
    int m_iUpdates = 0;
};

// The frame, document and view of one test, at 100 % with no scroll and an 800 x 600 window,
// with settings kept in memory; the frame requests are noted, and done by the world's frame. Tests
// that watch the frame, its requests or the view pass their own kinds.
template <class Frame = CWorldFrame, class View = CToskerView, class Requests = CFrameRequestsRecorder>
struct BasicItemWorld
{
    BasicItemWorld()
    {
        // The frame's part of what the core asks of it is done by the world's frame.
        if constexpr (std::is_base_of_v<CFrameRequestsRecorder, Requests>)
            requests.pFrame = frameLink.Requests();
        view.SetWindowState(true, CSize(800, 600));
        ResetAssertionCount();
    }
    // The frame's answers go before the world's frame, document and view: what those ask of the
    // frame while they go is only noted.
    ~BasicItemWorld()
    {
        if constexpr (std::is_base_of_v<CFrameRequestsRecorder, Requests>)
            requests.pFrame = nullptr;
    }
    BasicItemWorld(const BasicItemWorld&) = delete;
    BasicItemWorld& operator=(const BasicItemWorld&) = delete;

    // A new item taken into the document; the document owns it.
    template <class T = CTool>
    T* Add()
    {
        T* p = new T();
        doc.AddTool(p, false);
        return p;
    }

    // Reports recorded through PostAssertion since the last call (each beeps once).
    int TakeAssertions()
    {
        const int n = static_cast<int>(messages.beeps.size());
        messages.beeps.clear();
        return n;
    }
    bool Shown(const wxString& sText) const
    {
        for (const auto& m : messages.shown)
            if (m.text.Contains(sText))
                return true;
        return false;
    }

    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    CHeadlessViewWorld<Frame, View, Requests, CWorldFrameScope> world;
    Frame& frame = world.frame;
    Requests& requests = world.requests;
    View& view = world.view;
    CToskerDoc& doc = world.doc;
    CWorldFrameLink frameLink{world.frame};
    // What the view asks of the frame goes on to this world's frame; its dialogs are recorded.
    CViewFrameRecorder viewFrame{frameLink.ViewRequests()};
    CViewDialogsRecorder viewDialogs;
};

struct ItemTestWorld : BasicItemWorld<>
{
};

}
