/*
 * Recolours knot pictures and translates the colour codes of old files. GetKnotSourceChannel names
 * the channel that RecolorKnotImage reads its shades from, so it must be given the colour the
 * picture is drawn in, not the new one. The rope colour extractor is only stored and handed back
 * here.
 */
#include "items/KnotColors.h"

#include "foundation/FailureReport.h"
#include "items/ToolTypes.h"

namespace {
RopeColorExtractor g_pExtractor = nullptr;

struct OldColor
{
    int iCode;
    int eColor;
};
// Old files stored colours as small numbers and letters; 0x4700 is a 'G' written as the high
// byte of a 16-bit value.
constexpr OldColor kOldColors[] = {
    {1, ROPECOLOR_WHITE},       {2, ROPECOLOR_TAN},          {3, ROPECOLOR_BROWN},      {4, ROPECOLOR_ORANGE},
    {'A', ROPECOLOR_LIGHT_GRAY}, {'B', ROPECOLOR_DARK_BLUE}, {'C', ROPECOLOR_DARK_GRAY}, {'G', ROPECOLOR_GREEN},
    {0x4700, ROPECOLOR_GREEN},  {'K', ROPECOLOR_BLACK},      {'N', ROPECOLOR_DARK_ORANGE}, {'O', ROPECOLOR_OLIVE},
    {'P', ROPECOLOR_PURPLE},    {'R', ROPECOLOR_RED},        {'S', ROPECOLOR_SALMON},   {'T', ROPECOLOR_CYAN},
    {'Y', ROPECOLOR_YELLOW},    {'b', ROPECOLOR_LIGHT_BLUE},
};
}

void SetRopeColorExtractor(RopeColorExtractor pExtractor) { g_pExtractor = pExtractor; }
RopeColorExtractor GetRopeColorExtractor() { return g_pExtractor; }

int GetKnotSourceChannel(int eOldColor)
{
    switch (eOldColor)
    {
    case ROPECOLOR_DARK_BLUE: return 0;
    case ROPECOLOR_GREEN: return 1;
    case ROPECOLOR_RED: return 2;
    default: PostMsg(false, "eOldColor is invalid", "eOldColor is invalid", POSTMSG_BETA, "", false); return 0;
    }
}

void RecolorKnotImage(wxImage& image, int iSourceChannel, COLORREF crNew)
{
    if (!image.IsOk())
        return;
    const double dR = GetRValue(crNew) / 255.0;
    const double dG = GetGValue(crNew) / 255.0;
    // Channel 0 (blue) gives offset 2, the third byte of a pixel, and channel 2 (red) gives offset
    // 0.
    const double dB = GetBValue(crNew) / 255.0;
    // wxImage keeps red, green, blue per pixel; the source channel counts blue as 0.
    const int iOffset = 2 - iSourceChannel;
    unsigned char* p = image.GetData();
    const long n = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < n; ++i, p += 3)
    {
        // Read before the writes below, because one of them overwrites this byte. With a new red
        // of 128 and a shade of 200, the red byte becomes int(128 / 255.0 * 200) = 100.
        const int v = p[iOffset];
        p[0] = static_cast<unsigned char>(static_cast<int>(dR * v));
        p[1] = static_cast<unsigned char>(static_cast<int>(dG * v));
        p[2] = static_cast<unsigned char>(static_cast<int>(dB * v));
    }
}

bool LookUpOldRopeColor(int iCode, int* peColor)
{
    // Letter case matters: 'B' is dark blue and 'b' light blue.
    for (const OldColor& c : kOldColors)
        if (c.iCode == iCode)
        {
            if (peColor)
                *peColor = c.eColor;
            return true;
        }
    if (peColor)
        *peColor = ROPECOLOR_GREEN;
    return false;
}
