#include "document/wx/WxGearClipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {
wxDataFormat GearFormat() { return wxDataFormat(GEAR_CLIPBOARD_FORMAT); }

// GTK waits for the clipboard's owner inside IsSupported and GetData and runs timers meanwhile,
// so the frame's once-a-second look at the clipboard can come while a call of its own has it
// open. The clipboard is opened once at a time: a call that finds it open does not open it again.
bool ClipboardBusy() { return wxTheClipboard && wxTheClipboard->IsOpened(); }

// Opens the clipboard for one call and closes it again, also on an early return.
class CClipboardLock
{
public:
    CClipboardLock() : m_bOpen(wxTheClipboard && !ClipboardBusy() && wxTheClipboard->Open()) {}
    ~CClipboardLock()
    {
        if (m_bOpen)
            wxTheClipboard->Close();
    }
    CClipboardLock(const CClipboardLock&) = delete;
    CClipboardLock& operator=(const CClipboardLock&) = delete;
    bool IsOpen() const { return m_bOpen; }

private:
    bool m_bOpen;
};
}

bool CWxGearClipboard::SetGearData(const std::vector<unsigned char>& block)
{
    CClipboardLock lock;
    if (!lock.IsOpen() || block.empty())
        return false;
    auto* pData = new wxCustomDataObject(GearFormat());
    pData->SetData(block.size(), block.data());
    // The clipboard takes the object whether or not it accepts it.
    return wxTheClipboard->SetData(pData);
}

bool CWxGearClipboard::GetGearData(std::vector<unsigned char>* pBlock)
{
    CClipboardLock lock;
    if (!pBlock || !lock.IsOpen() || !wxTheClipboard->IsSupported(GearFormat()))
        return false;
    wxCustomDataObject data(GearFormat());
    if (!wxTheClipboard->GetData(data))
        return false;
    const auto* p = static_cast<const unsigned char*>(data.GetData());
    pBlock->assign(p, p + data.GetSize());
    return true;
}

bool CWxGearClipboard::IsGearDataAvailable()
{
    // Asked while another call waits inside the clipboard: what the last look found.
    if (ClipboardBusy())
        return m_bLastAvailable;
    CClipboardLock lock;
    m_bLastAvailable = lock.IsOpen() && wxTheClipboard->IsSupported(GearFormat());
    return m_bLastAvailable;
}
