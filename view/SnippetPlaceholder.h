#pragma once
// The placeholder that stands for a snippet file while the user drags it from the Snippets pane
// onto the workspace. The view drags it like new gear; on the drop it is replaced by the
// snippet's items. No file ever stores one and the item factory never makes one.
#include "items/Tool.h"

#include <wx/string.h>

// Also the bitmap resource of its icon.
constexpr int SNIPPET_PLACEHOLDER_TYPE_ID = 545;
constexpr int SNIPPET_PLACEHOLDER_IMAGE_ID = 546;
constexpr int ID_INSERT_SNIPPET_TOOL = 34135;

class CSnippet : public CTool
{
public:
    explicit CSnippet(CGraphics* pGraphics = nullptr);
    // The full path of the snippet file it stands for.
    wxString m_sFilename;
};

inline bool IsSnippetPlaceholder(const CTool* pTool)
{
    return pTool && pTool->m_iBuiltInIconImageResourceID == SNIPPET_PLACEHOLDER_TYPE_ID;
}
