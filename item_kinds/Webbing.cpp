/*
 * Sets up a rope as webbing: after the rope's own constructor, the body applies the webbing kind,
 * style, strength and remembered settings, and creates the images last so that they are made with
 * these values.
 */
#include "item_kinds/Webbing.h"

#include "item_kinds/ItemKinds.h"
#include "item_kinds/KindSettings.h"

namespace {
constexpr double WEBBING_STRENGTH_NS = 18682.5307840941;   // 4200 lbf
}

CWebbing::CWebbing(CGraphics* pGraphics) : CRope(pGraphics)
{
    ApplyItemKind(*this, WEBBING_TYPE_ID);
    ReleaseMainImage();
    m_iRopeStyle = ROPESTYLE_WEBBING;

    // While the rope's constructor runs, virtual calls do not reach this class's overrides, so the
    // settings under the webbing's own names have to be read here.
    const int p = kinds::GetSettingIntInRange(GetSizePercentSettingName(), 100, MIN_USER_SIZING_PERCENTAGE,
                                              MAX_USER_SIZING_PERCENTAGE);
    // Read, not remembered again: the base operation, as the rope's constructor does.
    itemchanges::Quietly([&] { CTool::SetUserSizingPercentages(p, p); });
    m_enumLastDiameterUnits = kinds::GetSettingIntInRange(GetDiameterUnitsSettingName(), DIAMETER_UNITS_PERCENT,
                                                          DIAMETER_UNITS_MM, DIAMETER_UNITS_PERCENT);
    SetStrength(WEBBING_STRENGTH_NS);
    m_enumRopeColor = kinds::GetSettingIntInRange(GetColorSettingName(), ROPECOLOR_DARK_BLUE, 0, ROPECOLOR_COUNT - 1);

    // The icon is made only once the main image has been created.
    if (CreateMainImage())
        CreateIconImage();
}

wxString CWebbing::GetSizePercentSettingName() const { return "Webbing Last Size Percent"; }

wxString CWebbing::GetDiameterUnitsSettingName() const { return "Webbing Last Diameter Units"; }

double CWebbing::GetNominalDiameter() const { return 25.524193548387096; }

wxString CWebbing::GetColorSettingName() const { return "Last Webbing Color Enum"; }
