/*
 * Turns the gear catalogue into rows and image lists for the folder tree and the icon list, and
 * later resolves a choice made from them. Both fill functions stamp their result with the
 * catalogue's generation, then walk the catalogue in order, adding an item's pictures before the
 * rows that refer to them. GetChosenGear compares the generation carried by a choice with the
 * current one before it uses the index. Rows refer to pictures by position, so the image lists
 * must grow in step with the items.
 */
#include "gear_library/GearPaneViews.h"

#include "foundation/FailureReport.h"
#include "gear_library/GearArray.h"
#include "items/Tool.h"

#include <cairo.h>

namespace {
constexpr int kLarge = 32;
constexpr int kSmall = 22;

// The folder colours: the root a warm grey, each section a colour of its own so that a rigger
// finds a section again by its colour.
const unsigned kFolderColours[FOLDER_IMAGE_COUNT] = {
    0x8A7F70, 0xC0392B, 0x2E86C1, 0x8E44AD, 0xE67E22, 0x27AE60,
    0x7F8C8D, 0xD4AC0D, 0x16A085, 0x2C3E50, 0x6D4C41, 0x95A5A6,
};

// Must add one image per call, or the image numbers of all later items shift. The callers check
// pTool for null first.
void AddIcon(const CTool* pTool, CImageList& list)
{
    if (list.Add(&pTool->m_bmpIcon) >= 0)
        return;
    // An item without a picture keeps its row and image index with an empty square.
    CBitmap blank;
    blank.Create(list.GetWidth(), list.GetHeight());
    if (list.Add(&blank) < 0)
        PostAssertion("ASSERT() failed.");
}
}

CTool* GetChosenGear(const CGearArray& gear, const CGearChoice& choice)
{
    // The range check alone is not enough: after a refill, index 3 may still exist but name
    // another item, so a differing generation is refused too. A negative index is ruled out before
    // the cast to size_t, which would make it huge.
    if (choice.iGearIndex < 0 || choice.uGeneration != gear.m_uGeneration ||
        choice.iGearIndex >= static_cast<int>(gear.m_vAllGear.size()))
        return nullptr;
    return gear.m_vAllGear[static_cast<size_t>(choice.iGearIndex)];
}

wxString GetStaleChoiceText()
{
    return "The gear was loaded again since this list was filled. Choose the item again.";
}

wxString GetTreeLabel(const CTool* pTool)
{
    return pTool->IsRoundRope() || pTool->IsWebbing() ? pTool->GetShortName(true) : pTool->GetName(true);
}

wxString GetIconListLabel(const CTool* pTool)
{
    return pTool->IsHose() || pTool->IsRoundRope() || pTool->IsWebbing() ? pTool->GetShortName(true)
                                                                         : pTool->GetName(true);
}

wxString GetFinderLabel(const CTool* pTool)
{
    return pTool->IsRope() ? pTool->GetShortName(true) : pTool->GetName(true);
}

CBitmap MakeFolderPicture(int iCategory, int iSize)
{
    CBitmap bmp;
    // The range is checked first, since iCategory indexes the colour table below. A bad section or
    // a failed Create returns the bitmap undrawn.
    if (iCategory < 0 || iCategory >= FOLDER_IMAGE_COUNT || !bmp.Create(iSize, iSize))
        return bmp;
    cairo_t* cr = cairo_create(bmp.GetSurface());
    // The shape is laid out on a 32 by 32 grid and scaled to the size asked for: at 22 pixels s is
    // 0.6875, so the right edge at 29 lands near 19.9.
    const double s = iSize / 32.0;
    cairo_scale(cr, s, s);
    const unsigned c = kFolderColours[iCategory];
    // Section 1, 0xC0392B, splits into 192, 57 and 43, or about 0.75, 0.22 and 0.17 in cairo's
    // range of 0 to 1.
    const double r = ((c >> 16) & 0xFF) / 255.0;
    const double g = ((c >> 8) & 0xFF) / 255.0;
    const double b = (c & 0xFF) / 255.0;
    // The tab, then the body of the folder.
    cairo_move_to(cr, 3, 8);
    cairo_line_to(cr, 12, 8);
    cairo_line_to(cr, 15, 11);
    cairo_line_to(cr, 29, 11);
    cairo_line_to(cr, 29, 27);
    cairo_line_to(cr, 3, 27);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, r * 0.8, g * 0.8, b * 0.8);
    // Keeps the path so that the stroke below can outline the same shape; cairo_fill would clear
    // it.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, r * 0.5, g * 0.5, b * 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 3, 14, 26, 13);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, r * 0.5, g * 0.5, b * 0.5);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(bmp.GetSurface());
    return bmp;
}

void FillGearTree(const CGearArray& gear, bool bSetupWaiting, CGearTreeContents* pTree)
{
    if (!pTree)
        return;
    CGearTreeContents& t = *pTree;
    t.uGeneration = gear.m_uGeneration;
    t.imagesLarge.Create(kLarge, kLarge);
    t.imagesSmall.Create(kSmall, kSmall);
    // The folder pictures must go in before the gear, so that section k finds its picture at image
    // k.
    for (int k = 0; k < FOLDER_IMAGE_COUNT; ++k)
    {
        const CBitmap large = MakeFolderPicture(k, kLarge);
        t.imagesLarge.Add(&large);
        const CBitmap small = MakeFolderPicture(k, kSmall);
        t.imagesSmall.Add(&small);
    }
    t.root = {CGearArray::GetGearPanelCategoryName(GEARPANE_ALL_ITEMS), 0, -1};
    // The arrays start at 0 and the sections at 1, so section 3 sits in slot 2 with image 3. Old
    // rows are cleared before the bSetupWaiting return, which would otherwise leave them in place.
    for (int k = 1; k <= 10; ++k)
    {
        t.folders[k - 1] = {CGearArray::GetGearPanelCategoryName(k), k, -1};
        t.gear[k - 1].clear();
    }
    if (bSetupWaiting)
        return;
    for (size_t i = 0; i < gear.m_vAllGear.size(); ++i)
    {
        const CTool* pTool = gear.m_vAllGear[i];
        if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
            return;
        // Every item has its picture at i + 12, whatever its sections.
        AddIcon(pTool, t.imagesLarge);
        AddIcon(pTool, t.imagesSmall);
        const int iImage = static_cast<int>(i) + FOLDER_IMAGE_COUNT;
        if (t.imagesLarge.GetImageCount() != iImage + 1 || t.imagesSmall.GetImageCount() != iImage + 1)
            PostAssertion("ASSERT() failed.");
        // An item in sections 2 and 4 gets a row in both folders with the same image and index. An
        // item in no section gets no row, but its picture still holds its place.
        for (int k = 1; k <= 10; ++k)
            if (CGearArray::GetInGearCategory(pTool->m_uiGearCategories, k))
                t.gear[k - 1].push_back({GetTreeLabel(pTool), iImage, static_cast<int>(i)});
    }
}

void FillGearList(const CGearArray& gear, int iCategory, bool bSetupWaiting, CGearListContents* pList)
{
    if (!pList)
        return;
    CGearListContents& l = *pList;
    l.uGeneration = gear.m_uGeneration;
    l.rows.clear();
    l.imagesLarge.Create(kLarge, kLarge);
    l.imagesSmall.Create(kSmall, kSmall);
    if (bSetupWaiting || iCategory < 0 || iCategory >= GEARPANE_CATEGORY_COUNT)
        return;
    for (size_t i = 0; i < gear.m_vAllGear.size(); ++i)
    {
        const CTool* pTool = gear.m_vAllGear[i];
        if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
            return;
        // Filtered before the pictures are added, because here images follow the rows and not the
        // catalogue. If items 0 and 3 match, item 3 gets image 1 but keeps gear index 3.
        if (iCategory != GEARPANE_ALL_ITEMS && !CGearArray::GetInGearCategory(pTool->m_uiGearCategories, iCategory))
            continue;
        AddIcon(pTool, l.imagesLarge);
        AddIcon(pTool, l.imagesSmall);
        const int iImage = static_cast<int>(l.rows.size());
        if (l.imagesLarge.GetImageCount() != iImage + 1 || l.imagesSmall.GetImageCount() != iImage + 1)
            PostAssertion("ASSERT() failed.");
        l.rows.push_back({GetIconListLabel(pTool), iImage, static_cast<int>(i)});
    }
}
