#pragma once
// The system clipboard under the registered format "Kelvane Gear". The program installs one
// with SetGearClipboard once its windows exist.
#include "document/GearClipboard.h"

class CWxGearClipboard : public CGearClipboard
{
public:
    bool SetGearData(const std::vector<unsigned char>& block) override;
    bool GetGearData(std::vector<unsigned char>* pBlock) override;
    bool IsGearDataAvailable() override;

private:
    bool m_bLastAvailable = false;
};
