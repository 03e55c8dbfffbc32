#pragma once
// A fire hose: a rope kind whose two ends are hose connectors. Its free connectors always face
// away from the hose along its end (with their bender handles), a connector linked to gear
// faces the gear's connection, and the hose and its connectors share one size.
#include "item_kinds/Rope.h"

constexpr int HOSE_TYPE_ID = 186;

class CHose : public CRope
{
public:
    explicit CHose(CGraphics* pGraphics = nullptr);

    // The rope's record, then one int: -1 (files from 10.33 to before 10.54 kept the diameter
    // unit there).
    bool Serialize(CArchive& ar) override;
    bool IsHose() const override { return true; }
    bool IsRoundRope() const override { return false; }
    // Sizes the hose and both end connectors, then turns linked connectors to their gear again.
    bool SetUserSizingPercentages(int iWidthPercent, int iHeightPercent) override;
    wxString GetSizePercentSettingName() const override { return "Hose Last Size Percent"; }
    wxString GetDiameterUnitsSettingName() const override { return "Hose Last Diameter Units"; }
    wxString GetColorSettingName() const override { return "Last Hose Color Enum"; }
    double GetNominalDiameter() const override { return 51.0; }
    // The rope's contact points, then the free connectors turned along the hose's ends.
    void CalculateConnectionPoints() override;

    // Turns each free end connector to face away from the hose along its end or its handle.
    void MatchHoseEndRotationsToBenders();
    // Turns each linked end connector to the gear connection it is linked to.
    void RelinkHoseDots();
};
