// The view's sounds. The window side plays them; the plain view has no audio to play them on.
#include "view/ToskerView.h"

void CToskerView::PlayWave(int /*iSoundA*/, int /*iSoundB*/) {}
