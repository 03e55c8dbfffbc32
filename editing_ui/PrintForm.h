#pragma once
// The print dialog's values: the print quality and size radio groups, loaded from the settings
// when the dialog shows and stored when it is confirmed; printing reads them from there.
#include <wx/string.h>

class CPrintForm
{
public:
    // The exchange marker: as built, and once the values went to or from the controls.
    enum : int
    {
        MARKER_BUILT = 13,
        MARKER_EXCHANGED = 14,
    };
    static constexpr int CHOICE_COUNT = 3;
    static const char* const kQualityLabels[CHOICE_COUNT];
    static const char* const kSizeLabels[CHOICE_COUNT];

    // The values of "Print Quality" and "Print Size" (default 0); a value that names no radio
    // shows the first one.
    void Load();
    // The confirmed values written back.
    void Store();

    int m_iPrintQuality = -1;
    int m_iPrintSize = 0;
    int m_iExchangeMarker = MARKER_BUILT;
};
