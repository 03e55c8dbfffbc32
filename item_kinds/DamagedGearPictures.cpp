/*
 * Decides whether a damaged picture is told at once or gathered for one later message. Collections
 * form a stack through g_pCollecting: construction puts one on top and destruction restores the
 * one before, so they must end in reverse order of creation. A list kept for the whole run
 * remembers which gear was told.
 */
#include "item_kinds/DamagedGearPictures.h"

#include "foundation/FailureReport.h"

#include <algorithm>

namespace {
CDamagedGearPictures* g_pCollecting = nullptr;

// Gear told about in this run: a gear file by its file, a record inside a document by its name.
std::vector<wxString>& Told()
{
    static std::vector<wxString> s_told;
    return s_told;
}

wxString WhatIsDamaged(const CDamagedGearPicture& d)
{
    return d.bPicture && d.bIcon ? "picture and icon" : d.bPicture ? "picture" : "icon";
}

// Returns true the first time a key is met and false afterwards. The file name is the key when
// there is one, so two damaged gears with one name but different files are each told.
bool NoteTold(const CDamagedGearPicture& d)
{
    const wxString sKey = d.sFile.empty() ? d.sGear : d.sFile;
    auto& told = Told();
    if (std::find(told.begin(), told.end(), sKey) != told.end())
        return false;
    told.push_back(sKey);
    return true;
}
}

CDamagedGearPictures::CDamagedGearPictures() : m_pOuter(g_pCollecting) { g_pCollecting = this; }

CDamagedGearPictures::~CDamagedGearPictures() { g_pCollecting = m_pOuter; }

wxString CDamagedGearPictures::ListText() const
{
    wxString s;
    for (const CDamagedGearPicture& d : m_vGear)
        s += wxString::Format("%s\"%s\" (%s)", s.empty() ? "" : "\n", d.sGear, WhatIsDamaged(d));
    return s;
}

void CDamagedGearPictures::TellFor(const wxString& sPath) const
{
    if (m_vGear.empty())
        return;
    const wxString sText = wxString::Format(
        "Pictures of gear in \"%s\" are damaged and cannot be shown: a placeholder is shown in their place. A save "
        "keeps the pictures as they were read.\n\nDamaged gear:\n%s",
        sPath, ListText());
    PostMsg(false, sText, sText, POSTMSG_ERROR, "", false);
}

void ReportDamagedGearPicture(const CDamagedGearPicture& damaged)
{
    if (CDamagedGearPictures* pList = g_pCollecting)
    {
        // The box that lists them tells them; a later read of the same gear (an undo) is quiet.
        NoteTold(damaged);
        // An entry counts as a repeat when name and both flags agree. The same gear with other
        // damage gets a line of its own.
        auto& v = pList->m_vGear;
        const auto same = std::find_if(v.begin(), v.end(), [&](const CDamagedGearPicture& d) {
            return d.sGear == damaged.sGear && d.bPicture == damaged.bPicture && d.bIcon == damaged.bIcon;
        });
        if (same == v.end())
            v.push_back(damaged);
        return;
    }
    // Outside a collection a repeated read, such as an undo, ends here without a message.
    if (!NoteTold(damaged))
        return;
    const bool bBoth = damaged.bPicture && damaged.bIcon;
    const wxString sWhere =
        damaged.sFile.empty() ? wxString() : wxString::Format(" in the gear file \"%s\"", damaged.sFile);
    const wxString sText =
        wxString::Format("The %s of \"%s\"%s %s damaged and cannot be shown: a placeholder is shown in its place.",
                         WhatIsDamaged(damaged), damaged.sGear, sWhere, bBoth ? "are" : "is");
    PostMsg(false, sText, sText, POSTMSG_ERROR, "", false);
}
