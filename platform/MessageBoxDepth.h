#pragma once
// How many message boxes are up now, one inside another's loop counting as two: whoever would
// show a box from an idle or a queued call can wait until none is.
int GetMessageBoxesUp();
