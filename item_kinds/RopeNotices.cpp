/*
 * Collects rope notices in one program-wide list until ShowPendingRopeNotices shows them in the
 * order they were noted, empties the list and returns their number.
 */
#include "item_kinds/RopeNotices.h"

#include "platform/MessageFacade.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<wxString, unsigned>>& Pending()
{
    static std::vector<std::pair<wxString, unsigned>> notices;
    return notices;
}

}

void NoteRopeNotice(const wxString& sText, unsigned uStyle)
{
    auto& v = Pending();
    // A text already waiting is dropped, and the style noted first stays.
    if (std::none_of(v.begin(), v.end(), [&](const auto& p) { return p.first == sText; }))
        v.emplace_back(sText, uStyle);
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
