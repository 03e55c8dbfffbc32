#pragma once
// A document world whose gear has no picture, so that ropes meet each item exactly at its
// position: for tests that compare rope drawings pixel by pixel.
#include "document/DocTestWorld.h"

namespace kvtest {

struct BareGearWorld : DocTestWorld
{
    CTool* GearAt(double x, double y)
    {
        CTool* p = Add();
        p->m_iRopesTo = ROPESTYLE_ROUND | ROPESTYLE_WEBBING | ROPESTYLE_CHAIN | ROPESTYLE_HOSE;
        p->m_iMaxRopesAllowed = 4;
        p->m_uiRopeAttribs = RCA_CENTERED;
        p->m_ptPosition.Set(x, y);
        p->RefreshGeometry(true);
        return p;
    }
};

}   // namespace kvtest
