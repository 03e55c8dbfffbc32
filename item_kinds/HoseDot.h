#pragma once
// A hose connector: the coupling at each end of a fire hose, a rope tail with a picture and one
// gear connection by which the hose links to firefighting gear. Unlike a rope tail it always
// shows, and it is not hidden with the rope markers.
#include "item_kinds/RopeDot.h"

constexpr int HOSE_DOT_TYPE_ID = 149;

class CHose;

class CHoseDot : public CRopeDot
{
public:
    explicit CHoseDot(CGraphics* pGraphics = nullptr);

    // "Hose (yellow) connector"; empty without a hose.
    wxString GetName(bool bAsWritten) const override;
    wxString GetTypicalConnectors() const override { return CTool::GetTypicalConnectors(); }
    wxString GetStatusBarTip() const override { return CTool::GetStatusBarTip(); }
    void Draw() override;
    // Whether drawing shows the connector: with its hose, and with the hose's lock.
    bool ShouldDraw() const;
    bool IsHoseDot() const override { return true; }
    bool CanSizeWidth() const override { return false; }
    bool CanSizeHeight() const override { return false; }
    bool CanSizeProportionally() const override { return false; }
    // Sizes the connector, and the hose with its other connector.
    bool SetUserSizingPercentages(int iWidthPercent, int iHeightPercent) override;
    void DragRotator(int iHandle, CPoint pt) override;
    bool CanRotate() const override { return true; }
    bool CanHaveWeight() const override { return false; }

    // Turns the hose's bender handle at this connector to point away from the way it faces.
    void MatchBenderRotationToHoseEnd();
    // Turns a linked connector so that its connection faces the gear's.
    void Relink();

    // The hose the connector ends, or null.
    CHose* GetHose() const;
};
