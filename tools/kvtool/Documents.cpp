// kvtool info and resave: documents read and written through the document class.
#include "KvTool.h"

#include "app/GlobalAccessors.h"
#include "document/ToolFactory.h"
#include "document/ToskerDoc.h"
#include "item_kinds/Rope.h"
#include "item_kinds/Text.h"
#include "items/Tool.h"

#include <cstdio>

namespace kvtool {

namespace {
// Both commands work on the document object that GetDoc hands out, opening the first argument into
// it. RunInfo then goes through the items by index and prints one line for each, while RunResave
// sets the file version and writes to the second argument. They return 2 for a wrong number of
// arguments and 1 when there is no document or it cannot be opened or saved.
void Print(const wxString& s) { std::fputs((s + "\n").utf8_str().data(), stdout); }
}

int RunInfo(const Args& args)
{
    if (args.size() != 1)
        return 2;
    CToskerDoc* pDoc = GetDoc();
    if (!pDoc || !pDoc->OnOpenDocument(args[0]))
        return 1;
    Print(wxString::Format("version %.2f items %d", pDoc->m_dFileVersion, pDoc->GetToolCount()));
    for (int i = 0; i < pDoc->GetToolCount(); ++i)
    {
        const CTool* p = pDoc->GetTool(i);
        // The lookup can give null for an id it has no kind for; the line then shows "?" beside
        // the numeric type.
        const ToolKind* pKind = FindToolKind(p->m_iBuiltInIconImageResourceID);
        wxString s = wxString::Format("item %d id=%d type=%d kind=%s x=%.2f y=%.2f", i, p->m_lID,
                                      p->m_iBuiltInIconImageResourceID, pKind ? pKind->sClassName : "?",
                                      p->m_ptPosition.m_dX, p->m_ptPosition.m_dY);
        if (const auto* pRope = dynamic_cast<const CRope*>(p))
        {
            s += " rope=";
            // The second limit keeps the index below MAX_TOOLS_ON_ROPE whatever count the item
            // carries.
            for (int k = 0; k < pRope->m_iToolsOnRope && k < MAX_TOOLS_ON_ROPE; ++k)
                s += wxString::Format(k ? ",%d" : "%d", pRope->m_aRopeConnection[k].m_lToolID);
        }
        if (const auto* pText = dynamic_cast<const CText*>(p))
            s += " text=" + Quoted(pText->GetText());
        // The items linked to this one, by linkspot and link in order.
        wxString sLinks;
        // Links with tool id 0 are left out, so the comma depends on whether sLinks is still empty
        // and not on k.
        for (const CLinkspot& ls : p->m_oLinkspots.m_aLinkspot)
            for (int k = 0; k < ls.m_iLinkCount && k < MAX_LINKS_PER_LINKSPOT; ++k)
                if (ls.m_aLink[k].m_iToolID != 0)
                    sLinks += wxString::Format(sLinks.empty() ? "%d" : ",%d", ls.m_aLink[k].m_iToolID);
        if (!sLinks.empty())
            s += " links=" + sLinks;
        Print(s);
    }
    return 0;
}

int RunResave(const Args& args)
{
    if (args.size() != 2)
        return 2;
    CToskerDoc* pDoc = GetDoc();
    if (!pDoc || !pDoc->OnOpenDocument(args[0]))
        return 1;
    // Resaving is meant to write the current form.
    pDoc->m_dFileVersion = CURRENT_FILE_VERSION;
    return pDoc->OnSaveDocument(args[1]) ? 0 : 1;
}

}
