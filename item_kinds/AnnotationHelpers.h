#pragma once
// Small helpers the annotation kinds (shapes, arrows, text) share: their remembered styles in the
// "Settings" section, and the point arithmetic of their drawings, where every computed point is
// rounded to whole client pixels (halves away from zero).
#include "platform/Types.h"

#include <wx/string.h>

class CBox;
class CTool;

namespace annotation {

// An int of the "Settings" section, or the default when there is none.
int ReadSetting(const wxString& sKey, int iDefault);
void WriteSetting(const wxString& sKey, int iValue);
// A colour taken from the settings: only the three colour bytes of a COLORREF count.
int ReadColorSetting(const wxString& sKey, int iDefault);

// The point d units from pt in direction a: (cos a, sin a), a in degrees, with y pointing down, so
// that direction 0 runs to the right and the angle turns clockwise on the screen.
CPoint PointInDirection(CPoint pt, double dDegrees, double d);
// The midpoint of a and b, rounded.
CPoint MidPoint(CPoint a, CPoint b);
// Moves the corners so that their smallest x and smallest y are 0.
void MoveBoxToOrigin(CBox* pBox);
// Width and height of the corners' bounding rectangle.
int BoxWidth(const CBox& box);
int BoxHeight(const CBox& box);

// Keeps the centre of the item's turned bounding rectangle on the workspace, as every item's
// image box does, now that its box is known.
void KeepCentreOnWorkspace(CTool* pTool);
// The padlock badge on a locked item, the last step of every annotation's drawing.
void DrawLockBadgeIfLocked(CTool* pTool);

}
