#pragma once
// Free functions on integer points: angles (degrees, 0 up the screen, growing clockwise, with y
// pointing down), distances, rotation, the nearest point on a rectangle's outline and segment
// crossings. Integer results are rounded to the nearest, halves away from zero.
#include "foundation/ToskerMath.h"
#include "platform/Types.h"

// The point distance units away from pt at angle; a negative distance goes the other way.
CPoint GetPointAtAngle(CPoint pt, double angle, int distance);
// pt turned clockwise about centre; pt itself for an angle of 0.
CPoint RotatePoint(CPoint pt, CPoint centre, double angle);
// The angle folded into [0, 90].
double GetAcuteAngle(double angle);
// The point on the rectangle's outline nearest to pt.
CPoint GetNearestEdgePoint(CPoint pt, const CRect& rect);
double GetAngleBetweenPoints(CPoint from, CPoint to);
double GetDistance(CPoint a, CPoint b, bool bRound);
// The point distance units beyond b on the line from a through b; b when a equals b or distance is 0.
CPoint GetPointAlongLine(CPoint a, CPoint b, int distance);
// Whether a-b and c-d cross; parallel and collinear segments never do. Touching at an end counts
// or not by the segments' orientation.
bool SegmentsIntersect(CPoint a, CPoint b, CPoint c, CPoint d);
// Whether a-b and c-d cross, with the crossing rounded to a whole point into pOut (set to (-1, -1)
// first). Segments on one line give true and a as the crossing, overlapping or not.
bool GetSegmentIntersection(CPoint a, CPoint b, CPoint c, CPoint d, CPoint* pOut);
