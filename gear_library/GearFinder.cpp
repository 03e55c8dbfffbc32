/*
 * Splits a search text into words, lists the catalogue gear that holds them all, and passes the
 * selected row on to be inserted. Search rebuilds the rows, pictures and selection from nothing
 * and notes the catalogue's generation. A row keeps only a catalogue index, so GetChoice pairs it
 * with that generation and InsertSelected has the pair checked before it uses the index. Start is
 * a Search with one letter or none.
 */
#include "gear_library/GearFinder.h"

#include "app/MainFrame.h"
#include "foundation/FailureReport.h"
#include "gear_library/GearArray.h"
#include "items/Tool.h"

#include <algorithm>

namespace {
constexpr int kImageSize = 22;
}

std::vector<wxString> SplitGearSearchWords(const wxString& sSearch)
{
    std::vector<wxString> v;
    const wxString s = sSearch.Upper();
    wxString sWord;
    for (wxUniChar c : s)
    {
        if (c == ' ')
        {
            if (!sWord.empty())
                v.push_back(sWord);
            sWord.clear();
        }
        else
            sWord += c;
    }
    // The last word has no space after it, so it is added here: "red  rope" gives RED and ROPE.
    if (!sWord.empty())
        v.push_back(sWord);
    return v;
}

void CGearFinder::Search(const wxString& sSearch)
{
    m_sSearch = sSearch;
    m_vRows.clear();
    m_oImages.Create(kImageSize, kImageSize);
    m_iSelectedRow = -1;
    const CGearArray* pGear = m_pFrame ? m_pFrame->GetGearArray() : nullptr;
    m_uGeneration = pGear ? pGear->m_uGeneration : 0;
    const std::vector<wxString> words = SplitGearSearchWords(sSearch);
    // With no words the test below would hold for every item, so a blank search stops here with an
    // empty list.
    if (words.empty() || !pGear)
        return;

    struct Match
    {
        wxString sLabel;
        wxString sKey;
        int iGearIndex;
        const CTool* pTool;
    };
    std::vector<Match> matches;
    for (size_t i = 0; i < pGear->m_vAllGear.size(); ++i)
    {
        const CTool* pTool = pGear->m_vAllGear[i];
        if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
            break;
        wxString sText = (pTool->GetName(true) + " " + pTool->m_sKeywords).Upper();
        sText.Trim(true).Trim(false);
        // A word may match inside a longer one and in either the name or the keywords: ROPE finds
        // ROPES.
        const bool bAll = std::all_of(words.begin(), words.end(), [&](const wxString& w) { return sText.Contains(w); });
        if (bAll)
        {
            const wxString sLabel = GetFinderLabel(pTool);
            matches.push_back({sLabel, sLabel.Lower(), static_cast<int>(i), pTool});
        }
    }
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.sKey < b.sKey; });
    for (const Match& m : matches)
    {
        int iImage = m_oImages.Add(&m.pTool->m_bmpIcon);
        if (iImage < 0)
        {
            // A blank picture takes the place of one that could not be added, which keeps image
            // numbers in step with row numbers.
            CBitmap blank;
            blank.Create(kImageSize, kImageSize);
            iImage = m_oImages.Add(&blank);
        }
        m_vRows.push_back({m.sLabel, iImage, m.iGearIndex});
    }

    if (m_vRows.size() == 1)
        m_iSelectedRow = 0;
    else
    {
        const wxString sWhole = sSearch.Lower();
        for (size_t r = 0; r < m_vRows.size(); ++r)
            if (m_vRows[r].sLabel.Lower() == sWhole)
                m_iSelectedRow = static_cast<int>(r);
    }
}

CGearChoice CGearFinder::GetChoice(int iRow) const
{
    if (iRow < 0 || iRow >= static_cast<int>(m_vRows.size()))
        return CGearChoice();
    return {m_vRows[static_cast<size_t>(iRow)].iGearIndex, m_uGeneration};
}

bool CGearFinder::InsertSelected()
{
    CGearArray* pGear = m_pFrame ? m_pFrame->GetGearArray() : nullptr;
    if (!pGear || m_iSelectedRow < 0)
        return false;
    const CGearChoice choice = GetChoice(m_iSelectedRow);
    // After a refill the same index may name other gear, so a stale choice ends in a status text
    // and inserts nothing.
    if (!GetChosenGear(*pGear, choice))
    {
        m_pFrame->SetStatusBarText(GetStaleChoiceText(), false, true, wxString(), false);
        return false;
    }
    pGear->InsertTool(choice.iGearIndex);
    return true;
}

void CGearFinder::Start(wchar_t chFirst)
{
    Search(chFirst ? wxString(chFirst) : wxString());
}
