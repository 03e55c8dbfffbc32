// The print dialog's values: what it shows first, what it shows after a confirmed choice, and
// stored values that name no radio.
#include "editing_ui/PrintForm.h"

#include "platform/Settings.h"

#include <gtest/gtest.h>

TEST(PrintForm, ShowsTheStoredChoiceAndStoresOnlyWhenConfirmed)
{
    CScopedMemorySettings settings;
    CPrintForm first;
    EXPECT_EQ(first.m_iExchangeMarker, CPrintForm::MARKER_BUILT);
    first.Load();
    EXPECT_EQ(first.m_iPrintQuality, 0);
    EXPECT_EQ(first.m_iPrintSize, 0);
    EXPECT_EQ(first.m_iExchangeMarker, CPrintForm::MARKER_EXCHANGED);
    // Shown and cancelled: nothing is stored.
    EXPECT_FALSE(settings.Store().HasValue("Settings", "Print Quality"));

    first.m_iPrintQuality = 2;
    first.m_iPrintSize = 2;
    first.Store();
    CPrintForm next;
    next.Load();
    EXPECT_EQ(next.m_iPrintQuality, 2);
    EXPECT_EQ(next.m_iPrintSize, 2);

    for (int iStored : {-4, 3})
    {
        settings.Store().SetInt("Settings", "Print Quality", iStored);
        settings.Store().SetInt("Settings", "Print Size", iStored);
        CPrintForm odd;
        odd.Load();
        EXPECT_EQ(odd.m_iPrintQuality, 0) << iStored;
        EXPECT_EQ(odd.m_iPrintSize, 0) << iStored;
    }
}
