// Filling the gear catalogue: the built-in kinds, the gear files of the gear folder, the tidying
// of old gear into the dated backup folder, the limits and the sort.
#include "gear_library/GearArray.h"

#include "foundation/AppServices.h"
#include "items/FrameRequests.h"
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/Prefs.h"
#include "gear_library/GearLibraryServices.h"
#include "item_kinds/Addin.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/Chain.h"
#include "item_kinds/ChainEnd.h"
#include "item_kinds/Hose.h"
#include "item_kinds/Knot.h"
#include "item_kinds/Rope.h"
#include "item_kinds/ShapeEllipse.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/ShapeRectangle.h"
#include "item_kinds/ShapeWaterSpray.h"
#include "item_kinds/Slack.h"
#include "item_kinds/Text.h"
#include "item_kinds/Webbing.h"
#include "platform/MessageFacade.h"
#include "view/ToskerView.h"

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <new>
#include <sys/stat.h>

// Fill() clears this while it loads and sets it again after the sort.
bool g_bAllowSetCursor = true;

namespace {

// The gear files of the folder in name order, so that every fill meets them in one order.
std::vector<wxString> ListGearFiles(const wxString& sFolder)
{
    std::vector<wxString> names;
    wxDir dir;
    // wxDir logs an error when it opens a missing folder, so existence is tested first. Failure
    // and an empty folder both give an empty list.
    if (sFolder.empty() || !wxDir::Exists(sFolder) || !dir.Open(sFolder))
        return names;
    wxString sName;
    for (bool b = dir.GetFirst(&sName, "*.kqd", wxDIR_FILES); b; b = dir.GetNext(&sName))
        names.push_back(sName);
    // The order matters beyond neatness: when the limit is reached, the files late in this order
    // are the ones left out. Cmp() respects case, so "Z.kqd" comes before "a.kqd".
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
    return names;
}

// The ending of "file" and its verb: " was" for one file, "s were" for more.
wxString WasOrWere(int n) { return n == 1 ? " was" : "s were"; }
}

CGearArray::~CGearArray() { DeleteAll(); }

// The array owns its tools, so pointers and indexes taken from it are dead after this. Raising
// m_uGeneration lets a holder of an older number notice that.
void CGearArray::DeleteAll()
{
    for (CTool* p : m_vAllGear)
        delete p;
    m_vAllGear.clear();
    ++m_uGeneration;
}

namespace {
// A downloaded setup program waits to be run: no gear is loaded meanwhile.
bool IsSetupProgramWaiting(const CMainFrame* pFrame) { return pFrame && !pFrame->m_sSetupProgramPath.empty(); }
}

// The blank belongs to the ending: "Pulley [old]" counts as old, "Pulley[old]" does not.
bool CGearArray::IsOldGear(const CTool* pTool) { return pTool && pTool->GetName(true).EndsWith(" [old]"); }

void CGearArray::ShowLoadingStatus(CMainFrame* pFrame, const wxString& sName)
{
    if (!pFrame)
        return;
    pFrame->SetStatusBarText(wxString::Format("Loading: %s", sName), true, false, wxString(), false);
    GetFrameRequests().UpdateMemoryStatus();
    GetFrameRequests().StepProgress(0);
}

// Takes ownership of pTool: it either joins the array or is deleted here, so the caller must not
// use it afterwards. Null, from a failed allocation, is ignored. pnKept may be null and is raised
// only for a tool that is kept.
void CGearArray::AddTool(CTool* pTool, bool bAllGear, int* pnKept)
{
    if (!pTool)
        return;
    CMainFrame* pFrame = GetMainFrame();
    const bool bShowOld = pFrame && pFrame->m_bShowDeprecatedGear;
    // A waiting setup program rejects everything, and old gear needs the frame's setting, even
    // when bAllGear is set. The user's loading choice is consulted only for a panes fill, where
    // m_pFillPrefs is set.
    const bool bKeep = !IsSetupProgramWaiting(pFrame) && (!IsOldGear(pTool) || bShowOld) &&
                       (bAllGear || !m_pFillPrefs || m_pFillPrefs->GetToolLoadingEnum(pTool) == GEAR_LOADING_USED);
    if (!bKeep)
    {
        delete pTool;
        return;
    }
    m_vAllGear.push_back(pTool);
    if (pnKept)
        ++*pnKept;
    ShowLoadingStatus(pFrame, pTool->GetName(false));
}

// Orders by name without regard to case, then by file name with regard to it, so items sharing a
// name keep a fixed order from one fill to the next. Both pointers must be non-null.
bool CGearArray::CompareNames(const CTool* a, const CTool* b)
{
    const int i = a->GetName(false).CmpNoCase(b->GetName(false));
    if (i != 0)
        return i < 0;
    return a->GetGearFilename().Cmp(b->GetGearFilename()) < 0;
}

wxString CGearArray::GetBackupFolderName()
{
    // wxDateTime counts months from 0, hence the + 1: March is 2 and prints as 03. The leading
    // zeros make the folder names sort by day.
    const wxDateTime now = wxDateTime::Now();
    return wxString::Format("Backup (%u-%02d-%02d)", static_cast<unsigned>(now.GetYear()),
                            static_cast<int>(now.GetMonth()) + 1, static_cast<int>(now.GetDay()));
}

// Copies a gear file into the backup folder, replacing a copy already there under that name. The
// original is left alone. False means the failure has already been reported.
bool CGearArray::CopyFileToBackup(const wxString& sBackupFolder, const wxString& sFilename)
{
    // Failures are reported below in the program's own words, not by the library's log.
    wxLogNull noLog;
    // Makes one level only, so the parent must exist. If the folder cannot be made, the copy below
    // fails and is reported.
    if (!wxDir::Exists(sBackupFolder))
        ::mkdir(sBackupFolder.fn_str(), 0755);
    const wxString sFrom = CAddin::GetAddinFilePath(sFilename);
    const wxString sTo = sBackupFolder + wxFileName::GetPathSeparator() + sFilename;
    // The copy is this user's own: it is made writable for its owner, and nobody else's rights
    // are touched.
    bool bOk = wxCopyFile(sFrom, sTo, true);
    struct stat st;
    // The copy takes over the original's mode: a read-only 0444 becomes 0644 here, and one its
    // owner can already write is left as it is.
    if (bOk && ::stat(sTo.fn_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0)
        bOk = ::chmod(sTo.fn_str(), st.st_mode | S_IWUSR) == 0;
    if (!bOk)
    {
        const wxString s = wxString::Format("Error copying the file named \"%s\" to \"%s\".", sFrom,
                                            CHelpers::GetFolderFromPath(sTo));
        PostMsg(false, s, s, POSTMSG_ERROR, "", true);
    }
    return bOk;
}

// True means that the backup copy exists, not that the original is gone: a failed delete is
// reported but does not change the result. A caller that needs the file gone has to check, as
// ProcessFileCommands() does.
bool CGearArray::MoveFileToBackup(const wxString& sBackupFolder, const wxString& sFilename)
{
    if (!CopyFileToBackup(sBackupFolder, sFilename))
        return false;
    const wxString sPath = CAddin::GetAddinFilePath(sFilename);
    if (!CHelpers::DeleteFile(sPath, false))
    {
        const wxString s = wxString::Format("Error deleting the file named \"%s.\"", sPath);
        PostMsg(false, s, s, POSTMSG_ERROR, "", true);
    }
    return true;
}

// The answer is zero or the matching bit, not always 1, so test it against zero.
unsigned CGearArray::GetInGearCategory(unsigned uiGearCategoryFlags, int iCategory)
{
    // Indexed by category number, in the same order as kNames in GetGearPanelCategoryName(): slot
    // 4 is firefighting in both. A new category needs an entry at the same place in each table.
    static const unsigned kBits[GEARPANE_CATEGORY_COUNT] = {
        0,
        GEARCAT_ANCHORS,
        GEARCAT_CONNECTORS,
        GEARCAT_DESCENDING_DEVICES,
        GEARCAT_FIREFIGHTING,
        GEARCAT_KNOTS_AND_ROPES,
        GEARCAT_LOADS,
        GEARCAT_PEOPLE,
        GEARCAT_PULLEYS,
        GEARCAT_RATCHETS,
        GEARCAT_OTHER,
    };
    if (iCategory == GEARPANE_ALL_ITEMS)
        return 1;
    if (iCategory > 0 && iCategory < GEARPANE_CATEGORY_COUNT)
        return uiGearCategoryFlags & kBits[iCategory];
    // Reached for a negative or too large category, which is reported and then treated as not
    // containing the item.
    PostMsg(false, "Unhandled case (iCategory)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
    return 0;
}

wxString CGearArray::GetGearPanelCategoryName(int iCategory)
{
    static const char* const kNames[GEARPANE_CATEGORY_COUNT] = {
        "All Items", "Anchors", "Connectors", "Descending Devices", "Firefighting", "Knots and Ropes",
        "Loads",     "People",  "Pulleys",    "Ratchets",          "Other",
    };
    return iCategory >= 0 && iCategory < GEARPANE_CATEGORY_COUNT ? wxString(kNames[iCategory]) : wxString("Unknown");
}

// For nCustom 1 and nOld 2 the text says "1 custom gear file was updated", then after an empty
// line "2 old gear files were also moved to the folder". With nCustom 0 the second part reads
// "moved to a folder" instead. If both counts are 0 the text is empty.
wxString CGearArray::BuildFillSummaryText(int nCustom, int nOld, const wxString& sBackupFolderName)
{
    wxString s;
    if (nCustom > 0)
        s = wxString::Format("%d custom gear file%s updated. The original file%s moved to a folder named \"%s\".",
                             nCustom, WasOrWere(nCustom), WasOrWere(nCustom), sBackupFolderName);
    if (nOld > 0)
    {
        if (!s.empty())
            s += "\n\n";
        s += wxString::Format("%d old gear file%s %s folder named \"%s\".\n\nAfter clicking OK, choose \"Check for "
                              "Updates\" on the Gear toolbar to download the version %s gear.",
                              nOld, WasOrWere(nOld), nCustom > 0 ? "also moved to the" : "moved to a",
                              sBackupFolderName, GetAppVersionText());
    }
    return s;
}

// iLimit appears only in the panes text; the Gear Manager text names the folder instead, because
// its remedy is to remove files there.
wxString CGearArray::BuildLimitText(bool bAllGear, int iLimit)
{
    if (bAllGear)
        return wxString::Format("The maximum number of gear items that can be loaded into the Gear Manager has been "
                                "reached.\n\nYou need to reduce the number of *.kqd files in the \"%s\" folder.",
                                CAddin::GetAddinFolder());
    return wxString::Format("The maximum number of gear items (%d) has been loaded. You should open the Gear Manager "
                            "and reduce the number of items you use.\n\nClick the Help button for details.",
                            iLimit);
}

void CGearArray::FillArray(CPrefs& prefs, CGraphics* pGraphics) { Fill(false, pGraphics, &prefs); }

void CGearArray::FillAllGear(CGraphics* pGraphics) { Fill(true, pGraphics, nullptr); }

// Rebuilds the array from nothing: built-in kinds, then gear files, then clean-up and sort. With
// bAllGear the user's loading choices are ignored and the Gear Manager's limit applies. If the
// view, document or frame is missing it returns before DeleteAll(), so the former contents
// survive.
void CGearArray::Fill(bool bAllGear, CGraphics* pGraphics, CPrefs* pPrefs)
{
    const int iWaitCursors = GetWaitCursorCount();
    m_pView = GetView();
    // PostMsg() takes the condition that should hold, and a true return means that it did not, so
    // the fill stops.
    if (PostMsg(m_pView != nullptr, "m_pView is null.", "m_pView is null.", POSTMSG_BETA, "", true))
        return;
    CToskerDoc* pDoc = m_pView->m_pDoc;
    if (PostMsg(pDoc != nullptr, "pDoc is null.", "pDoc is null.", POSTMSG_BETA, "", true))
        return;
    CMainFrame* pFrame = GetMainFrame();
    if (PostMsg(pFrame != nullptr, "pFrame is null.", "pFrame is null.", POSTMSG_BETA, "", true))
        return;
    CGearLibraryServices& services = GetGearLibraryServices();

    // Borrowed for the length of this fill, because AddTool() reads it; set back to null at the
    // end so that no pointer to the caller's preferences remains.
    m_pFillPrefs = bAllGear ? nullptr : pPrefs;
    m_nLastOld = m_nLastCustom = 0;
    m_bLastLimitReached = false;
    // One backup folder for the whole fill, named by the day it started.
    m_sFillBackupName = GetBackupFolderName();

    BeginWaitCursor();
    g_bAllowSetCursor = false;
    GetFrameRequests().StartProgress(0);
    DeleteAll();
    // The tools are built and read with the document at 100 percent, and the user's zoom is put
    // back after the sort. A return added in between would have to restore the zoom, the wait
    // cursor, g_bAllowSetCursor and the progress.
    const int iZoomPercent = pDoc->m_iZoomPercent;
    pDoc->m_iZoomPercent = 100;

    int nKept = 0;
    // With nothrow, a failed allocation gives null, which AddTool() ignores: one kind is then
    // missing and the fill goes on.
    AddTool(new (std::nothrow) CArrow(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CChain(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CChainEnd(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CHose(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CKnot8Bend(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CKnotFishermans(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CKnotWater(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CRope(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CRopeJoiner(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CShapeEllipse(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CShapeLine(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CShapeRectangle(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CSlack(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CText(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CShapeWaterSpray(pGraphics), bAllGear, &nKept);
    AddTool(new (std::nothrow) CWebbing(pGraphics), bAllGear, &nKept);

    CGearProgress progress;
    progress.m_sBaseText = "Loading All Gear";
    // AddTool() has turned away the built-in kinds for the same reason, so the array ends up empty
    // while a setup program waits.
    if (!IsSetupProgramWaiting(pFrame))
        TakeGearFiles(bAllGear, pGraphics, m_pFillPrefs, pFrame, progress, &nKept);

    // Already false when TakeGearFiles() closed the window on reaching the limit, or when it was
    // never opened.
    if (progress.m_bShown)
    {
        progress.m_bShown = false;
        services.UpdateProgressWindow(progress);
    }
    if (m_nLastOld + m_nLastCustom > 0)
        KvMessageBox(BuildFillSummaryText(m_nLastCustom, m_nLastOld, m_sFillBackupName),
                     MB_OK | MB_ICONINFORMATION);
    // The same pair of calls that tell() makes in TakeGearFiles(), here with an empty text to
    // clear what it wrote.
    pFrame->SetStatusBarText(wxString(), false, false, wxString(), false);
    pFrame->SetStatusBarText(wxString(), true, false, wxString(), false);

    for (size_t i = 0; i < m_vAllGear.size(); ++i)
    {
        CTool* p = m_vAllGear[i];
        if (PostMsg(p != nullptr, "m_vAllGear[iTools] is null", "", POSTMSG_BETA, "", false))
            continue;
        // The cast below is not checked at run time; it relies on IsAddin() to tell a CAddin from
        // a built-in kind.
        if (p->IsAddin())
        {
            auto* pAddin = static_cast<CAddin*>(p);
            pAddin->m_vMainImageFileData.clear();
        }
        // Without a CGraphics, as when LoadGear() fills the catalogue, no tool keeps its main
        // image loaded.
        if (!pGraphics)
            p->ReleaseMainImage();
    }
    // Has to come before the sort, because CompareNames() dereferences both of its pointers.
    m_vAllGear.erase(std::remove(m_vAllGear.begin(), m_vAllGear.end(), nullptr), m_vAllGear.end());

    pFrame->SetStatusBarText("Sorting gear...", true, false, wxString(), false);
    // Until now the built-in kinds stood first; an index into the array is meaningful only after
    // this step.
    std::stable_sort(m_vAllGear.begin(), m_vAllGear.end(), &CGearArray::CompareNames);
    pDoc->m_iZoomPercent = iZoomPercent;
    g_bAllowSetCursor = true;
    EndWaitCursor();
    GetFrameRequests().EndProgress();
    pFrame->SetStatusBarText(wxString(), true, false, wxString(), false);
    // Catches a BeginWaitCursor() left without its EndWaitCursor() during the fill.
    if (GetWaitCursorCount() != iWaitCursors)
        PostAssertion("ASSERT() failed.");
    m_pFillPrefs = nullptr;
}

// Takes the gear files in name order. Shipped files with a BMP image are archived and not loaded,
// custom files whose image was converted are backed up and rewritten, and what passes the error
// and preference tests is appended until the limit. pnKept must not be null and must already count
// the built-in kinds; m_sFillBackupName must be set.
void CGearArray::TakeGearFiles(bool bAllGear, CGraphics* pGraphics, CPrefs* pPrefs, CMainFrame* pFrame,
                               CGearProgress& progress, int* pnKept)
{
    CGearLibraryServices& services = GetGearLibraryServices();
    const std::vector<wxString> files = ListGearFiles(CAddin::GetAddinFolder());
    // With 16 built-in kinds kept and 40 files the range is 56 and the position starts at 16. The
    // position grows with kept and archived files, so it can stop short of the range when others
    // are skipped.
    progress.m_iRange = static_cast<int>(files.size()) + *pnKept;
    // A Gear Manager fill shows the window from the start; a panes fill opens it only when the
    // first file needs upgrading.
    if (bAllGear)
    {
        progress.m_bShown = true;
        services.UpdateProgressWindow(progress);
    }
    const wxString sBackupPath = CAddin::GetAddinFilePath(m_sFillBackupName);
    const int iLimit = bAllGear ? MAX_GEAR_IN_GEAR_MANAGER : MAX_GEAR_IN_GEAR_PANES;
    // Does nothing when the window is already up, so a Gear Manager fill keeps its "Loading All
    // Gear" text.
    const auto showUpgrading = [&] {
        if (progress.m_bShown)
            return;
        progress.m_bShown = true;
        progress.m_sBaseText = "Upgrading Gear";
        services.UpdateProgressWindow(progress);
    };
    const auto tell = [&](const wxString& sText) {
        pFrame->SetStatusBarText(sText, false, false, wxString(), false);
        pFrame->SetStatusBarText(sText, true, false, wxString(), false);
        progress.m_sLine = sText;
        services.UpdateProgressWindow(progress);
    };

    for (const wxString& sName : files)
    {
        // Names that pass with true are skipped unread; the call with false further down selects
        // the shipped files to archive.
        if (IsShippedGearFileName(sName, true))
            continue;
        // From here on, each way out of the loop body must delete pAddin or hand it to m_vAllGear.
        CAddin* pAddin = new (std::nothrow) CAddin(pGraphics, wxString(), true);
        if (!pAddin)
            continue;
        // Shows the result of the read but does not drop the item; the m_bSerializationError test
        // below does that.
        ShowGearRead(pAddin->ReadFromGearFolder(sName));
        // Messages are pumped so that the window can repaint during a long load.
        if (progress.m_bShown)
        {
            services.PumpMessages();
            progress.m_iPos = m_nLastOld + *pnKept;
            services.UpdateProgressWindow(progress);
        }
        // Item names are shown until the first file is archived or updated; after that the line is
        // left to the upgrade texts.
        if (bAllGear && m_nLastOld + m_nLastCustom == 0)
        {
            progress.m_sLine = pAddin->GetName(true);
            services.UpdateProgressWindow(progress);
        }
        // Comes before the conversion branch, so a shipped file with an old image is archived and
        // never rewritten as if it were the user's own. It is left out of the array whatever the
        // move returns.
        if (IsShippedGearFileName(sName, false) && pAddin->m_enumMainImageFileFormat == GEAR_IMAGE_BMP)
        {
            showUpgrading();
            ++m_nLastOld;
            tell(wxString::Format("Archiving old gear: %s", pAddin->GetName(true)));
            MoveFileToBackup(sBackupPath, sName);
            delete pAddin;
            continue;
        }
        // Replaces the archiving text, which would otherwise stay up while the following files are
        // read.
        if (m_nLastOld >= 1)
        {
            pFrame->ClearStatusBarText(true);
            progress.m_sLine = "Reading files";
            services.UpdateProgressWindow(progress);
        }
        // A file that did not read properly must not be written back, since that would replace it
        // with incomplete content.
        if (pAddin->m_bMainImageConvertedToPng && !pAddin->m_bSerializationError)
        {
            showUpgrading();
            ++m_nLastCustom;
            tell(wxString::Format("Updating %s gear: %s", "custom", pAddin->GetName(true)));
            // The file is rewritten only once its backup copy exists, and then through a new file
            // renamed over it: the original is never the only copy at risk.
            if (CopyFileToBackup(sBackupPath, sName))
                pAddin->WriteFile(sName);
        }
        // Applied after the upgrade, so custom gear the user has chosen not to load is still
        // converted. A read error drops the item in both kinds of fill.
        if (pAddin->m_bSerializationError || !(bAllGear || !pPrefs || pPrefs->GetToolLoadingEnum(pAddin) == GEAR_LOADING_USED))
        {
            delete pAddin;
            continue;
        }
        m_vAllGear.push_back(pAddin);
        ShowLoadingStatus(pFrame, pAddin->GetName(false));
        ++*pnKept;
        // Tested after the append, so the array holds exactly iLimit items. With 16 built-in kinds
        // and a limit of 550, the 534th kept file ends the loop, and later files are neither read
        // nor upgraded in this fill.
        if (*pnKept >= iLimit)
        {
            m_bLastLimitReached = true;
            // An information for the record: the dialog below is what the user sees.
            progress.m_bShown = false;
            // The window is closed before the dialog opens, and Fill() then finds m_bShown false
            // and does not close it again.
            services.UpdateProgressWindow(progress);
            PostMsg(false,
                    wxString::Format(bAllGear ? "INFORMATION: Maximum gear in Gear Manager reached (%d)"
                                              : "INFORMATION: Maximum gear in Gear Panes reached (%d)",
                                     iLimit),
                    "", POSTMSG_RECORD_ONLY, "", false);
            pFrame->HideSplashScreen();
            GetFrameRequests().ShowHelpDialog("Too Many Gear Items", BuildLimitText(bAllGear, iLimit), "gear_manager.php",
                                              MB_OK | MB_ICONINFORMATION);
            break;
        }
    }
}
