/*
 * Moves print quality and size between the settings and the dialog's fields, passing both through
 * ShownChoice in each direction.
 */
#include "editing_ui/PrintForm.h"

#include "foundation/AppServices.h"
#include "foundation/DebugLog.h"
#include "platform/Settings.h"

// The index is the stored number; & marks the access key.
const char* const CPrintForm::kQualityLabels[CHOICE_COUNT] = {"&Best (slow)", "&Good", "&Draft (fast)"};
const char* const CPrintForm::kSizeLabels[CHOICE_COUNT] = {"&Large", "&Medium", "&Small"};

namespace {
// Both -1 and 3 become 0, so storing a quality that was never loaded writes 0.
int ShownChoice(int i) { return i >= 0 && i < CPrintForm::CHOICE_COUNT ? i : 0; }
}

void CPrintForm::Load()
{
    m_iExchangeMarker = MARKER_EXCHANGED;
    m_iPrintQuality = ShownChoice(GetSettings().GetInt("Settings", "Print Quality", 0));
    m_iPrintSize = ShownChoice(GetSettings().GetInt("Settings", "Print Size", 0));
}

void CPrintForm::Store()
{
    m_iExchangeMarker = MARKER_EXCHANGED;
    GetDebugLog().WriteLine("    Saving quality and size to registry.");
    GetSettings().SetInt("Settings", "Print Quality", ShownChoice(m_iPrintQuality));
    GetSettings().SetInt("Settings", "Print Size", ShownChoice(m_iPrintSize));
}
