#pragma once
// The five visual styles as ribbon colour schemes: the primary, secondary and tertiary colours
// the ribbon's art takes, chosen by the style's command id.
#include "platform/Types.h"

struct AppLookColours
{
    COLORREF crPrimary;
    COLORREF crSecondary;
    COLORREF crTertiary;
    // The colour of the message bar's and panes' background in this style.
    COLORREF crBackground;
};

// The style a command id gives: Light Blue for its own id, Black, White and Dark Gray for theirs,
// Colorful for every other id (the stored default among them).
AppLookColours GetAppLookColours(unsigned nAppLook);
// Whether the id is one of the five the Style menu marks.
bool IsAppLookMenuId(unsigned nId);
// The ribbon counts as minimised while its window is less than this high.
constexpr int RIBBON_MINIMIZED_HEIGHT = 101;
