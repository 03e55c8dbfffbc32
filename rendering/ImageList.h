#pragma once
// A list of pictures of one size, as the gear panes, the Gear Finder and the Insert galleries
// keep them: each picture is stretched to the list's size when added, and an index names it
// until the list is emptied. The window side turns one into its own image list.
#include "rendering/Bitmap.h"

#include <vector>

class CImageList
{
public:
    CImageList() = default;
    // The size of every picture; empties the list.
    bool Create(int cx, int cy);
    int GetImageSize() const { return m_cx; }
    int GetWidth() const { return m_cx; }
    int GetHeight() const { return m_cy; }
    // Adds a copy of the picture at the list's size; its index, or -1 for an empty picture or a
    // list not yet created.
    int Add(const CBitmap* pBitmap);
    void RemoveAll() { m_vImages.clear(); }
    int GetImageCount() const { return static_cast<int>(m_vImages.size()); }
    // The picture at an index, or null.
    const CBitmap* GetImage(int i) const;

private:
    int m_cx = 0;
    int m_cy = 0;
    std::vector<CBitmap> m_vImages;
};
