/*
 * Stores and loads the fixed-length force records of items and rope segments, with one pointer
 * list per record serving both directions so that reading and writing keep the same field order.
 */
#include "items/ForceDisplayRopeSeg.h"
#include "items/ForceDisplayTool.h"
#include "items/RecordReading.h"
#include "platform/Archive.h"

namespace {
constexpr int kToolReservedDoubles = 7;
constexpr int kRopeSegReservedDoubles = 8;

void WriteZeros(CArchive& ar, int iEightByteFields)
{
    for (int i = 0; i < iEightByteFields; ++i)
        ar.WriteUInt64(0);
}
}

void CForceDisplayTool::Serialize(CArchive& ar)
{
    // This order is the file layout; rearranging it to match the class declaration would load
    // stored forces into the wrong fields.
    double* const aFields[] = {&m_dGearUpForce,  &m_dGearDownForce, &m_dGearLeftForce,
                               &m_dGearRightForce, &m_dRopeUpForce, &m_dRopeDownForce,
                               &m_dRopeLeftForce, &m_dRopeRightForce, &m_dMidlineForce};
    if (ar.IsStoring())
    {
        for (const double* p : aFields)
            ar << *p;
        ar << static_cast<std::int32_t>(m_bValid) << static_cast<std::int32_t>(0);
        WriteZeros(ar, kToolReservedDoubles);
        return;
    }
    for (double* p : aFields)
        *p = ReadForceDouble(ar);
    m_bValid = ar.ReadInt32() != 0 ? 1 : 0;
    // The 4 covers the zero written after m_bValid. Nine doubles, two 4-byte integers and seven
    // reserved doubles make 72 + 8 + 56 = 136 bytes.
    ar.Skip(4 + kToolReservedDoubles * 8);
}

void CForceDisplayRopeSeg::Serialize(CArchive& ar)
{
    double* const aFields[] = {&m_dAngle, &m_dVForce, &m_dHForce, &m_dTension};
    if (ar.IsStoring())
    {
        for (const double* p : aFields)
            ar << *p;
        WriteZeros(ar, kRopeSegReservedDoubles);
        return;
    }
    for (double* p : aFields)
        *p = ReadForceDouble(ar);
    ar.Skip(kRopeSegReservedDoubles * 8);
}
