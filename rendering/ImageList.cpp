/*
 * Keeps copies of pictures at one fixed size and hands them out by index. Create sets the size
 * that Add stretches to, so it has to succeed before Add takes anything.
 */
#include "rendering/ImageList.h"

#include "foundation/FailureReport.h"
#include "rendering/ImageFiles.h"

bool CImageList::Create(int cx, int cy)
{
    // A refused size leaves the old size and pictures in place.
    if (!IsBitmapSizeAllowed(cx, cy))
        return false;
    m_cx = cx;
    m_cy = cy;
    m_vImages.clear();
    return true;
}

int CImageList::Add(const CBitmap* pBitmap)
{
    if (m_cx <= 0 || !pBitmap || pBitmap->IsEmpty())
        return -1;
    CBitmap copy = pBitmap->Clone();
    if (copy.IsEmpty())
        return -1;
    if (copy.GetWidth() != m_cx || copy.GetHeight() != m_cy)
        CToskerGraphics::SizeBitmap(&copy, m_cx, m_cy);
    // Checked again after SizeBitmap, so a failed stretch never gets an index.
    if (copy.IsEmpty() || copy.GetWidth() != m_cx || copy.GetHeight() != m_cy)
        return -1;
    m_vImages.push_back(std::move(copy));
    return GetImageCount() - 1;
}

const CBitmap* CImageList::GetImage(int i) const
{
    return i >= 0 && i < GetImageCount() ? &m_vImages[static_cast<size_t>(i)] : nullptr;
}

void CToskerGraphics::GetBitmapFromImageListIcon(CBitmap* pBitmap, const CImageList* pImageList, int iImage)
{
    if (!pBitmap || !pImageList)
        return;
    const CBitmap* pIcon = pImageList->GetImage(iImage);
    if (!pIcon)
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    // The clone goes to a local first, so *pBitmap keeps its old picture if the copy comes out
    // empty.
    CBitmap copy = pIcon->Clone();
    if (copy.IsEmpty())
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    *pBitmap = std::move(copy);
}
