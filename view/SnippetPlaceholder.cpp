/*
 * Builds a tool that can be neither flipped nor rotated; IsSnippetPlaceholder recognises it by the
 * icon resource ID set here.
 */
#include "view/SnippetPlaceholder.h"

CSnippet::CSnippet(CGraphics* pGraphics) : CTool(pGraphics)
{
    SetNameAndKeywords("snippet", "");
    m_iInsertIDCmd = ID_INSERT_SNIPPET_TOOL;
    m_iBuiltInMainImageResourceID = SNIPPET_PLACEHOLDER_IMAGE_ID;
    m_iBuiltInIconImageResourceID = SNIPPET_PLACEHOLDER_TYPE_ID;
    SetBitmapReducedPercentage(100);
    m_uiGearCategories = GEARCAT_OTHER;
    SetAllowFlipping(false);
    SetAllowRotation(false);
    CreateMainImage();
    CreateIconImage();
}
