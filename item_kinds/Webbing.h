#pragma once
// Webbing: the rope kind for flat straps, drawn as a band. It remembers its own size, unit and
// colour apart from round rope; its record is exactly the rope's, with the webbing style in it.
#include "item_kinds/Rope.h"

constexpr int WEBBING_TYPE_ID = 181;

class CWebbing : public CRope
{
public:
    explicit CWebbing(CGraphics* pGraphics = nullptr);

    bool Serialize(CArchive& ar) override { return CRope::Serialize(ar); }
    bool IsRoundRope() const override { return false; }
    bool IsWebbing() const override { return true; }
    wxString GetSizePercentSettingName() const override;
    wxString GetDiameterUnitsSettingName() const override;
    double GetNominalDiameter() const override;
    wxString GetColorSettingName() const override;
};
