/*
 * Keeps two program-wide stores, the texts waiting with their box styles and the texts already
 * noted once. Noting only fills them; showing empties the first and leaves the second.
 */
#include "items/RopeNotices.h"

#include "platform/MessageFacade.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<wxString, unsigned>>& Pending()
{
    static std::vector<std::pair<wxString, unsigned>> notices;
    return notices;
}

std::set<wxString>& NotedOnce()
{
    static std::set<wxString> texts;
    return texts;
}

}

void NoteRopeNotice(const wxString& sText, unsigned uStyle)
{
    auto& v = Pending();
    // Only the text is compared, so a repeat with another style is dropped and the first style
    // stays.
    if (std::none_of(v.begin(), v.end(), [&](const auto& p) { return p.first == sText; }))
        v.emplace_back(sText, uStyle);
}

void NoteRopeNoticeOnce(const wxString& sText, unsigned uStyle)
{
    // The text stays in this set after its box was shown, which keeps later calls silent until
    // ResetRopeNotices.
    if (NotedOnce().insert(sText).second)
        NoteRopeNotice(sText, uStyle);
}

int ShowPendingRopeNotices()
{
    // Taken out first: a box may let another paint run, which notes afresh.
    std::vector<std::pair<wxString, unsigned>> v;
    v.swap(Pending());
    for (const auto& p : v)
        KvMessageBox(p.first, p.second);
    return static_cast<int>(v.size());
}

int CountPendingRopeNotices() { return static_cast<int>(Pending().size()); }

void ResetRopeNotices()
{
    Pending().clear();
    NotedOnce().clear();
}
