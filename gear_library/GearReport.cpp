/*
 * Counts equal tool names in a document, sorts the rows and saves them as CSV text. FillList
 * rebuilds the rows and applies the current sort column; BuildCsv writes them in the order they
 * then have, so the saved file follows the last sort. SaveToFile repeats the write until it
 * succeeds or the user cancels.
 */
#include "gear_library/GearReport.h"

#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "items/Tool.h"
#include "platform/File.h"
#include "platform/MessageFacade.h"

#include <algorithm>

namespace {

// Counts are stored as text, in which "10" sorts before "9", so the count column is compared
// through this number.
long CountOf(const CGearReport::Row& r)
{
    long n = 0;
    r.m_sCount.ToLong(&n);
    return n;
}
}

void CGearReport::FillList()
{
    m_vRows.clear();
    if (PostMsg(m_pDoc != nullptr, "m_pDoc is null.", "m_pDoc is null.", POSTMSG_BETA, "", true))
        return;
    std::vector<wxString> names;
    // The chosen name decides what counts as equal, so with m_bSimplify tools that differ only in
    // their full names share a row.
    for (const CTool* p : m_pDoc->GetTools())
        if (p && p->m_bListInGearReport)
            names.push_back(m_bSimplify ? p->GetShortName(true) : p->GetName(true));
    for (size_t i = 0; i < names.size(); ++i)
    {
        // Later duplicates are blanked once counted, so they are skipped here: A, B, A gives 2 for
        // A and 1 for B.
        if (names[i].empty())
            continue;
        int n = 1;
        for (size_t j = i + 1; j < names.size(); ++j)
            if (names[j] == names[i])
            {
                ++n;
                names[j].clear();
            }
        m_vRows.push_back({wxString::Format("%d", n), names[i]});
    }
    // The list takes rows in the order of their count texts.
    std::stable_sort(m_vRows.begin(), m_vRows.end(),
                     [](const Row& a, const Row& b) { return a.m_sCount.Cmp(b.m_sCount) < 0; });
    SortTextItems(m_iSortColumn);
}

void CGearReport::SortTextItems(int iCol)
{
    m_iSortColumn = iCol;
    // A stable sort keeps the former order among ties, so sorting by name and then by count leaves
    // equal counts in name order.
    if (iCol == 0)
        std::stable_sort(m_vRows.begin(), m_vRows.end(),
                         [](const Row& a, const Row& b) { return CountOf(a) < CountOf(b); });
    else if (iCol == 1)
        std::stable_sort(m_vRows.begin(), m_vRows.end(),
                         [](const Row& a, const Row& b) { return a.m_sName.Cmp(b.m_sName) < 0; });
    else if (m_vRows.size() > 1)
        PostMsg(false, "Unhandled case (iCol)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
}

wxString CGearReport::QuoteCsvField(const wxString& sField, bool bGuardFormula)
{
    wxString s = sField;
    s.Replace("\"", "\"\"");
    // Spreadsheets may read a field that starts with one of these characters as a formula; the
    // apostrophe makes -A into '-A, which is taken as text.
    if (bGuardFormula && !s.empty() && wxString("=+-@").Find(s[0]) != wxNOT_FOUND)
        s = "'" + s;
    return "\"" + s + "\"";
}

wxString CGearReport::BuildCsv() const
{
    wxString s = "Count,\"Name\"\r\n";
    for (const Row& r : m_vRows)
        s += r.m_sCount + "," + QuoteCsvField(r.m_sName, true) + "\r\n";
    return s;
}

wxString CGearReport::GetDefaultCsvPath(const wxString& sDocPath)
{
    const size_t i = sDocPath.find(".tqf");
    if (i != wxString::npos && i + 4 == sDocPath.length())
        return sDocPath.Left(i) + ".csv";
    return sDocPath;
}

bool CGearReport::SaveToFile(const wxString& sPath, bool bAskToOpen)
{
    const wxString sCsv = BuildCsv();
    // The buffer may point into sCsv's own storage, so sCsv must outlive it and stay unchanged
    // through the retries.
    const wxScopedCharBuffer utf8 = sCsv.utf8_str();
    for (;;)
    {
        CSafeSaveFile file;
        wxString sError;
        if (file.Create(sPath, &sError) && file.Write(utf8.data(), utf8.length()) && file.Commit(&sError))
            break;
        file.Close();
        // Write passes no error text, so its failure needs this general one.
        if (sError.empty())
            sError = "The file could not be written.";
        const int iAnswer = KvMessageBox(
            wxString::Format("Unable to create a file named \"%s\" because \"%s\"\n\nIs it open in another program "
                             "(e.g., Excel)?",
                             sPath, sError),
            MB_RETRYCANCEL | MB_ICONWARNING);
        if (iAnswer != IDRETRY)
            return false;
    }
    // The file is already saved here, so the answer does not affect the result.
    if (bAskToOpen && !m_vRows.empty() &&
        KvMessageBox("Open \"" + CHelpers::GetFilenameFromPath(sPath, true) + "\"?", MB_YESNO | MB_ICONQUESTION) ==
            IDYES)
        CHelpers::OpenFile(sPath,
                           {.bPostReport = true, .bShowBox = true});
    return true;
}
