// The view's sounds: which WAVE resource a pair of items' link sounds gives, played through the
// sound service while "Enable Sounds" is on.
#include "view/ToskerView.h"

#include "foundation/FrameOptions.h"
#include "foundation/FailureReport.h"
#include "items/ToolTypes.h"
#include "platform/Sound.h"

// Reduces the sound kinds of two items to one WAVE resource id and hands it to KvPlayWaveResource.
// PlayWave picks the winner of a pair, and leaves the mapping of a single kind to this method when
// at most one side has a sound. PlayErrorSound takes no kinds and asks for IDW_ERROR. Both read
// the frame's options at each call, so a changed setting counts from the next sound, and without
// options nothing plays.
int CToskerView::GetWaveResourceFromEnum(int enumSound)
{
    switch (enumSound)
    {
    case SOUND_REFUSED:
        return IDW_REFUSED;
    case SOUND_CHAIN:
        return IDW_CHAIN;
    case SOUND_CLICK:
        return IDW_CLICK;
    case SOUND_HOSE:
        return IDW_HOSE;
    case SOUND_ROPE:
        return IDW_ROPE;
    case SOUND_IRON:
        return IDW_IRON;
    default:
        PostMsg(false, "Unhandled case (enumSound)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
        return -1;
    }
}

void CToskerView::PlayWave(int iSoundA, int iSoundB)
{
    const CFrameOptions* pOptions = GetFrameOptions();
    if (!pOptions || !pOptions->m_bEnableSounds)
        return;
    int iResource = 0;
    if (iSoundA == SOUND_NONE && iSoundB == SOUND_NONE)
    {
        // Two silent items still click while gear openings are ignored; otherwise their link makes
        // no sound.
        if (!pOptions->m_bIgnoreGearOpening)
            return;
        iResource = GetWaveResourceFromEnum(SOUND_CLICK);
    }
    else if (iSoundA == SOUND_NONE || iSoundB == SOUND_NONE)
        iResource = GetWaveResourceFromEnum(iSoundA == SOUND_NONE ? iSoundB : iSoundA);
    else
    {
        // The louder kinds win: Chain over Click over Hose over Rope over Iron; the refusal sound
        // plays only alone.
        const auto either = [iSoundA, iSoundB](int s) { return iSoundA == s || iSoundB == s; };
        // The order of the tests is the ranking: SOUND_HOSE with SOUND_IRON stops at the hose test
        // and gives IDW_HOSE.
        if (either(SOUND_CHAIN))
            iResource = IDW_CHAIN;
        else if (either(SOUND_CLICK))
            iResource = IDW_CLICK;
        else if (either(SOUND_HOSE))
            iResource = IDW_HOSE;
        else if (either(SOUND_ROPE))
            iResource = IDW_ROPE;
        else if (either(SOUND_IRON))
            iResource = IDW_IRON;
        else
        {
            PostMsg(false, "Unhandled else", "Unhandled else", POSTMSG_BETA, "", false);
            iResource = IDW_NONE;
        }
    }
    if (iResource == 0)
        PostAssertion("ASSERT() failed.");
    PlayWaveResource(iResource);
}

void CToskerView::PlayErrorSound()
{
    const CFrameOptions* pOptions = GetFrameOptions();
    if (pOptions && pOptions->m_bEnableSounds)
        PlayWaveResource(IDW_ERROR);
}

// Tests no option itself, so a caller must check m_bEnableSounds first.
void CToskerView::PlayWaveResource(int iResourceID) { KvPlayWaveResource(iResourceID); }
