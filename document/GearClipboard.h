#pragma once
// The clipboard as the document sees it: one block of bytes in the private format "Kelvane
// Gear". The program installs the system clipboard; until then, and in tests, a clipboard kept
// in memory stands in, shared by every document of the process.
#include <vector>

// The registered name of the format.
inline constexpr const char* GEAR_CLIPBOARD_FORMAT = "Kelvane Gear";

class CGearClipboard
{
public:
    virtual ~CGearClipboard() = default;
    // Replaces the clipboard's content with the block; false when the clipboard refused it.
    virtual bool SetGearData(const std::vector<unsigned char>& block) = 0;
    // The block in the format, false when the clipboard holds none or cannot be opened.
    virtual bool GetGearData(std::vector<unsigned char>* pBlock) = 0;
    virtual bool IsGearDataAvailable() = 0;
};

class CMemoryGearClipboard : public CGearClipboard
{
public:
    bool SetGearData(const std::vector<unsigned char>& block) override;
    bool GetGearData(std::vector<unsigned char>* pBlock) override;
    bool IsGearDataAvailable() override { return m_bHasData; }
    void Empty();

private:
    std::vector<unsigned char> m_block;
    bool m_bHasData = false;
};

// The installed clipboard, or the process's memory one; null restores the memory one.
CGearClipboard& GetGearClipboard();
void SetGearClipboard(CGearClipboard* pClipboard);
