#pragma once
// Two points and a flag: the rope's bender handles (start = contact point, end = bender point).
#include "rendering/GPoint.h"

class GSegment
{
public:
    GSegment() = default;

    // Turns the end about the start to angle (degrees, 0 up, clockwise), keeping the rounded
    // length; returns a copy of the new end.
    GPoint RotateEndToAngle(int angle);

    // Puts the end at the on-screen length of 40 workspace units at the active view's zoom,
    // on the side where it already was (straight below the start when the two coincide);
    // returns a copy of the new end.
    GPoint SetHandleLength();
    // The same with an explicit zoom factor and vertical scroll offset (workspace units).
    GPoint SetHandleLength(double dZoomScaling, int iScrolledOffsetY);

    GPoint m_gStart;
    GPoint m_gEnd;
    int m_iFlag = 1;    // its meaning belongs to the segment's owners
};

// Where SetHandleLength() finds the active view's zoom: the view installs a function that fills
// in its zoom factor and vertical scroll offset and answers true. With none installed, or when it
// answers false, handles are sized at 100 % with no scroll.
using HandleScalingSource = bool (*)(double& dZoomScaling, int& iScrolledOffsetY);
void SetHandleScalingSource(HandleScalingSource pSource);
HandleScalingSource GetHandleScalingSource();
