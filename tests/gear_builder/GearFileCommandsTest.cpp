// The builder's opening, zoom, close flow and file commands, on a temporary gear folder holding
// copies of the starter gear, with the file-name dialog and the questions answered by script.
#include "GearBuilderTestWorld.h"

#include "foundation/Prefs.h"
#include "gear_builder/GearBuilderShell.h"
#include "gear_builder/GearFileNameDlg.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <deque>

namespace kvtest {
namespace {

// Runs the builder's opening, zoom, closing and file commands against real files in a temporary
// folder, then checks the disk, the settings, the preferences and the messages. A test first
// writes the settings it needs, then calls Open, which builds the shell, connects the scripted
// file-name dialog and the after-save counter, and starts the dialog. From there it types, selects
// and presses buttons through the shell's own handlers. Names for the dialog wait in a queue, and
// answers to questions are matched by their text. ReadBack loads a saved file afresh, so its
// checks don't depend on the builder's memory.
struct FilesWorld : GearBuilderWorld
{
    TempDir dir;
    ScopedGearFolder folder{dir.Path()};
    std::deque<wxString> typed;   // names typed into the file-name dialog; "<cancel>" cancels
    int iDialogShown = 0;
    std::unique_ptr<CGearBuilderShell> b;
    int iAfterSave = 0;

    FilesWorld(std::vector<std::string> files = {"Pulley.kqd", "Anchor.kqd"})
    {
        // The copies lose the starter files' "QPX-" prefix. Names that begin with it bring up
        // questions of their own, which ShippedNamesAskUnlessTheAdministratorOptionIsOn covers.
        for (const std::string& f : files)
            std::filesystem::copy_file(StarterGearFolder() / ("QPX-" + f), dir.Path() / f);
    }
    // Call this after writing the settings: OnInitDialog restores the last file, tab and zoom from
    // them. The dialog hook and the save callback are in place before it runs.
    void Open()
    {
        b = std::make_unique<CGearBuilderShell>(window, &doc);
        b->Preview().m_rectPreview = CRect(0, 0, 300, 300);
        window.fnAskFileName = [this](CGBuilderFilenameDlg& dlg) {
            ++iDialogShown;
            dlg.OnInitDialog();
            // Acts like a dialog that stays open: a name refused by OnOK is followed by the next
            // one in the queue. Running out of names counts as cancelling, so a script that is too
            // short ends instead of hanging.
            while (!typed.empty())
            {
                const wxString t = typed.front();
                typed.pop_front();
                if (t == "<cancel>")
                    return false;
                if (dlg.OnOK(t))
                    return true;
            }
            return false;
        };
        b->m_afterSave = [this] { ++iAfterSave; };
        b->OnInitDialog();
    }
    CSettingsStore& Settings() { return GetSettings(); }
    bool Exists(const std::string& f) const { return std::filesystem::exists(dir.Path() / f); }
    // Reads through a new item, so the result is what is on disk and not what the builder holds. A
    // failed read is reported with the file name, but the item is still returned.
    std::unique_ptr<CAddin> ReadBack(const std::string& f)
    {
        auto p = std::make_unique<CAddin>(nullptr, wxString(), true);
        EXPECT_TRUE(p->ReadPath(wxString::FromUTF8((dir.Path() / f).string()))) << f;
        return p;
    }
    // Goes through the selection handler, so choosing another file can bring up the save question,
    // just as a click would.
    void Select(const wxString& name) { b->OnSelchangeFileList(b->GetFileList().FindPrefix(name)); }
    void Type(int id, const wxString& text) { b->OnUserTyped(id, text); }
};

TEST(GearBuilderOpening, RestoresTheLastFileAndTabWithinTheirValues)
{
    FilesWorld w;
    // Stored in lower case on purpose: the file is found regardless of case, and the builder takes
    // the spelling of the folder, "Pulley.kqd".
    w.Settings().SetString("Settings", "GearBuilderLastFilename", "pulley.kqd");
    w.Settings().SetInt("Settings", "GearBuilderLastTab", 3);
    w.Open();
    EXPECT_EQ(w.b->m_sFilename, "Pulley.kqd");
    EXPECT_EQ(w.b->GetForm().m_iCurrentTab, GBTAB_ROPES);
    EXPECT_FALSE(w.b->m_bModified);
    EXPECT_EQ(w.b->GetForm().GetText(IDC_GB_FILE_COUNT), "2 of 2");
    EXPECT_EQ(w.b->GetForm().GetText(IDC_GB_NAME), w.b->GetTool()->m_sName);

    // The Admin tab is never restored, and a file that went away opens the first file.
    FilesWorld w2;
    w2.Settings().SetString("Settings", "GearBuilderLastFilename", "Pulley.kqd");
    w2.Settings().SetInt("Settings", "GearBuilderLastTab", 5);
    w2.Open();
    EXPECT_EQ(w2.b->GetForm().m_iCurrentTab, GBTAB_GENERAL);
    FilesWorld w3;
    w3.Settings().SetString("Settings", "GearBuilderLastFilename", "Gone.kqd");
    // The stored tab is given up together with the missing file, so General is shown instead of
    // tab 2.
    w3.Settings().SetInt("Settings", "GearBuilderLastTab", 2);
    w3.Open();
    EXPECT_EQ(w3.b->m_sFilename, "Anchor.kqd");
    EXPECT_EQ(w3.b->GetForm().m_iCurrentTab, GBTAB_GENERAL);

    // An empty folder opens nothing and keeps the empty item.
    FilesWorld empty(std::vector<std::string>{});
    empty.Open();
    EXPECT_TRUE(empty.b->m_sFilename.empty());
    EXPECT_TRUE(empty.b->GetTool()->m_sName.empty());
    EXPECT_TRUE(empty.answers.UserTexts().empty());
}

TEST(GearBuilderZoom, MenuAutoZoomActualSizeAndTheStoredValue)
{
    FilesWorld w;
    // Set before the builder exists; this is the value the document must have again at the end of
    // the test.
    w.doc.m_iZoomPercent = 150;
    struct Stored
    {
        int stored;
        int used;
    };
    // -1 (Auto Zoom) and -2 (actual size) are modes and pass unchanged, as do percentages that are
    // steps of the menu, such as 450 and 25. Anything else, such as 125 or 5000, falls back to -1.
    for (const Stored& s : {Stored{-1, -1}, Stored{-2, -2}, Stored{450, 450}, Stored{125, -1}, Stored{-7, -1},
                            Stored{5000, -1}, Stored{25, 25}})
        EXPECT_EQ(CGearBuilderShell::NormalizeStoredZoom(s.stored), s.used) << s.stored;

    w.Settings().SetInt("Settings", "GearBuilderLastZoom", -2);
    w.Open();
    EXPECT_EQ(w.b->m_iZoomMenuValue, -2);
    // Actual size undoes the reduction: an image reduced to 50 % needs 100 / 50 * 100 = 200 %
    // zoom.
    w.b->GetForm().SetText(IDC_GB_REDUCE, "50");
    w.b->SetDocZooming(-2);
    EXPECT_EQ(w.doc.m_iZoomPercent, 200);
    w.b->GetForm().SetText(IDC_GB_REDUCE, "0");
    w.b->SetDocZooming(-1);
    const CAddin& t = *w.b->GetTool();
    // Auto Zoom fits the reduced image into the 300 x 300 preview, takes 90 % of that and stops at
    // 500 %. A reduced size of 150 x 100 would give min(2, 3) * 90 = 180 %. The smaller ratio wins
    // so that both sides fit.
    const int expected = std::min(500, CToskerMath::RoundToInt(
                                           std::min(300.0 / (t.m_iImageWidth * t.m_iBitmapReducedPercentage / 100.0),
                                                    300.0 / (t.m_iImageHeight * t.m_iBitmapReducedPercentage / 100.0)) *
                                           90.0));
    EXPECT_EQ(w.doc.m_iZoomPercent, expected);
    w.b->SetDocZooming(300);
    EXPECT_EQ(w.b->GetCheckedZoomCommand(), 34066);

    // At 96 pixels an inch the menu stops at 500 % with every step; at 192 it reaches 1000 %.
    auto labels = [&](double x) {
        std::vector<wxString> v;
        for (const auto& item : w.b->GetZoomMenu(x))
            v.push_back(item.m_sText);
        return v;
    };
    EXPECT_EQ(labels(1.0), (std::vector<wxString>{"Show Actual Size", "Auto Zoom", "", "Zoom 500%", "Zoom 450%",
                                                   "Zoom 400%", "Zoom 350%", "Zoom 300%", "Zoom 250%", "Zoom 200%",
                                                   "Zoom 150%", "Zoom 100%", "Zoom 75%", "Zoom 50%", "Zoom 25%"}));
    // Two commands, a separator and 11 steps. That is one step fewer than at 96 pixels an inch
    // although the range is twice as large, so the steps differ between the two menus.
    EXPECT_EQ(labels(2.0).size(), 3u + 11u);
    EXPECT_EQ(labels(2.0)[3], "Zoom 1000%");

    // Auto Zoom without an image is 100 %; the document gets its zoom back when the builder goes.
    w.b->SetTool(std::make_unique<CAddin>(nullptr, wxString(), true));
    w.b->SetDocZooming(-1);
    EXPECT_EQ(w.doc.m_iZoomPercent, 100);
    w.b.reset();
    EXPECT_EQ(w.doc.m_iZoomPercent, 150);
}

TEST(GearBuilderClose, AsksOnlyWithChangesAndWritesTheSettingsWhenItCloses)
{
    struct Case
    {
        bool change;
        const char* nameText;   // the gear name typed (empty fails the checks)
        int answer;
        bool closes;
        bool saved;
    };
    // Without a change the answer is never used, so Cancel in the first row still closes. In the
    // last row the answer is Yes, but the empty name fails the checks; nothing is written and the
    // builder has to stay open.
    const Case cases[] = {
        {false, "", IDCANCEL, true, false},
        {true, "Pulley Two", IDCANCEL, false, false},
        {true, "Pulley Two", IDNO, true, false},
        {true, "Pulley Two", IDYES, true, true},
        {true, "", IDYES, false, false},
    };
    for (const Case& c : cases)
    {
        FilesWorld w;
        w.Settings().SetString("Settings", "GearBuilderLastFilename", "Pulley.kqd");
        w.Open();
        // The bytes are compared after closing, which shows whether the file was written at all,
        // whatever its contents.
        const std::string before = ReadFileBytes(w.dir.Path() / "Pulley.kqd");
        if (c.change)
            w.Type(IDC_GB_NAME, c.nameText);
        // Moves away from the tab shown at opening, so the tab stored on closing can be told from
        // it.
        w.b->SelectTab(GBTAB_FORCES);
        w.answers.Answer("Save changes to \"Pulley.kqd\"?", c.answer);
        EXPECT_EQ(w.b->OnClose(), c.closes) << c.answer;
        EXPECT_EQ(w.answers.Count("Save changes"), c.change ? 1 : 0);
        // The value doesn't exist beforehand, so its presence shows that the settings were
        // written, which must happen only when the close goes through.
        EXPECT_EQ(w.Settings().HasValue("Settings", "GearBuilderLastTab"), c.closes);
        if (c.closes)
        {
            // The checks of a save may have moved to the tab of a question.
            EXPECT_EQ(w.Settings().GetInt("Settings", "GearBuilderLastTab", -9), w.b->GetForm().m_iCurrentTab);
            if (!c.saved)
                EXPECT_EQ(w.b->GetForm().m_iCurrentTab, GBTAB_FORCES);
            EXPECT_EQ(w.Settings().GetString("Settings", "GearBuilderLastFilename", ""), "Pulley.kqd");
            // No zoom was chosen, so Auto Zoom (-1) is stored. The default of 0 differs from it,
            // so a missing value would fail the check.
            EXPECT_EQ(w.Settings().GetInt("Settings", "GearBuilderLastZoom", 0), -1);
        }
        EXPECT_EQ(ReadFileBytes(w.dir.Path() / "Pulley.kqd") != before, c.saved);
        if (c.saved)
            EXPECT_EQ(w.ReadBack("Pulley.kqd")->m_sName, "Pulley Two");
    }
}

TEST(GearBuilderClose, AReductionTypedOrCalculatedIsAChangeThatCloseAsksAbout)
{
    const struct
    {
        bool bCalculate;
        const char* text;   // typed, or the gear height the reduction is calculated from
    } cases[] = {{false, "30"}, {true, "1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        FilesWorld w;
        w.Settings().SetString("Settings", "GearBuilderLastFilename", "Pulley.kqd");
        w.Open();
        ASSERT_FALSE(w.b->m_bModified);
        const wxString sBefore = w.b->GetForm().GetText(IDC_GB_REDUCE);
        if (c.bCalculate)
        {
            // The height is put straight into the control, not through the handler for typed text,
            // so that the change is marked by the calculation itself.
            w.b->GetForm().SetText(IDC_GB_GEAR_HEIGHT, c.text);
            w.b->OnCalculateReductionButton();
        }
        else
            w.Type(IDC_GB_REDUCE, c.text);
        // If the reduction came out the same as before, the checks below would prove nothing, so
        // the test stops here.
        ASSERT_NE(w.b->GetForm().GetText(IDC_GB_REDUCE), sBefore);
        EXPECT_TRUE(w.b->m_bModified);
        w.answers.Answer("Save changes to \"Pulley.kqd\"?", IDCANCEL);
        EXPECT_FALSE(w.b->OnClose());
        EXPECT_EQ(w.answers.Count("Save changes"), 1);
    }
}

TEST(GearFileCommands, OpeningKeepsTheFileUnderEditWhenItsSaveFails)
{
    FilesWorld w;
    w.Settings().SetString("Settings", "GearBuilderLastFilename", "Pulley.kqd");
    w.Open();
    // An empty name does two things: it marks the gear as changed and makes the checks of a save
    // fail.
    w.Type(IDC_GB_NAME, "");
    // Reselecting the file under edit does nothing, changes or not.
    w.Select("Pulley.kqd");
    EXPECT_EQ(w.answers.Count("Save changes"), 0);
    // Yes with data that fails the checks keeps the old file under edit and selected.
    w.answers.Answer("Save changes", IDYES);
    w.Select("Anchor.kqd");
    EXPECT_EQ(w.answers.Count("Save changes"), 1);
    EXPECT_EQ(w.b->m_sFilename, "Pulley.kqd");
    // The selection must return to the file under edit. Rename and Delete act on the selected
    // file, so a list left on Anchor.kqd would aim them at the wrong one.
    EXPECT_EQ(w.b->GetFileList().GetSelectedFilename(), "Pulley.kqd");
    EXPECT_TRUE(w.b->m_bModified);
}

TEST(GearFileCommands, SaveAsWritesTheNewFileWithTodaysDateAndThePreferenceEntry)
{
    FilesWorld w;
    // Declared after w, so it is destroyed before w. The builder keeps a plain pointer to it,
    // which is why the tests that use preferences reset the builder by hand at their end.
    CPrefs prefs;
    ASSERT_TRUE(prefs.Init());
    w.Settings().SetString("Settings", "GearBuilderLastFilename", "Pulley.kqd");
    w.Open();
    w.b->m_pPrefs = &prefs;
    w.Type(IDC_GB_STRENGTH, "30");
    // Friction is typed in percent and stored as a fraction: 15 becomes 0.15.
    w.Type(IDC_GB_FRICTION, "15");
    // A name differing only in case is refused; the next is taken with the extension added.
    w.typed = {"PULLEY.KQD", "Strong Pulley"};
    ASSERT_TRUE(w.b->OnSaveAsButton());
    EXPECT_EQ(w.answers.Count("Please enter a new filename."), 1);
    // Two showings mean that the dialog itself accepted "PULLEY.KQD" and the builder refused it
    // afterwards, then asked again. A refusal inside the dialog would have used up both names in
    // one showing.
    EXPECT_EQ(w.iDialogShown, 2);
    EXPECT_EQ(w.b->m_sFilename, "Strong Pulley.kqd");
    EXPECT_TRUE(w.b->m_bFileSaved);
    EXPECT_EQ(w.iAfterSave, 1);
    EXPECT_FALSE(w.b->m_bModified);
    EXPECT_EQ(w.b->GetFileList().GetSelectedFilename(), "Strong Pulley.kqd");
    auto saved = w.ReadBack("Strong Pulley.kqd");
    EXPECT_NEAR(saved->m_dFriction, 0.15, 1e-9);
    // Strength is stored in newtons, so it is converted back to the unit of the control before it
    // is compared with the 30 typed.
    EXPECT_NEAR(CToskerMath::ConvertUnits(saved->m_dStrength, UNITS_N, w.b->GetForm().Control(IDC_GB_STRENGTH).m_iUnits),
                30.0, 0.01);
    EXPECT_EQ(saved->m_dFileDate, GetTodayDateNumber());
    EXPECT_EQ(prefs.GetGearLoadingEnum(ADDIN_TYPE_ID, "Strong Pulley.kqd", false), GEAR_LOADING_USED);
    // The original file is as it was.
    EXPECT_NE(w.ReadBack("Pulley.kqd")->m_dFriction, 0.15);
    w.b.reset();   // writes the preferences while they live
}

TEST(GearFileCommands, ReplacingAnExistingFileNeverDeletesItFirst)
{
    FilesWorld w;
    w.Open();
    const std::string anchor = ReadFileBytes(w.dir.Path() / "Anchor.kqd");
    // New under an existing name, confirmed: nothing is deleted, and a save that fails (the new
    // item has no images) leaves the old file whole.
    w.typed = {"Anchor"};
    w.answers.Answer("already exists", IDYES);
    w.b->OnNewButton();
    EXPECT_EQ(w.answers.Count("A file named \"Anchor.kqd\" already exists."), 1);
    EXPECT_EQ(w.b->m_sFilename, "Anchor.kqd");
    EXPECT_TRUE(w.b->m_bModified);
    EXPECT_EQ(ReadFileBytes(w.dir.Path() / "Anchor.kqd"), anchor);
    w.Type(IDC_GB_NAME, "New anchor");
    // A name and a category are filled in so that the save gets past those checks and fails on the
    // missing images.
    w.b->GetForm().SetCheck(IDC_GB_CAT_ANCHORS, true);
    EXPECT_FALSE(w.b->OnFileSaveOK(true));
    EXPECT_EQ(ReadFileBytes(w.dir.Path() / "Anchor.kqd"), anchor);
    EXPECT_TRUE(w.b->m_bModified);
    // Answering No for it leaves the existing file listed.
    w.answers.Answer("Save changes", IDNO);
    w.Select("Pulley.kqd");
    // Compare RenameMovesTheFileAndItsPreferenceInOneStep, where No removes "Fresh.kqd" from the
    // list: that name has no file behind it, while this one does.
    EXPECT_TRUE(w.b->IsFilenameInList("Anchor.kqd"));
}

TEST(GearFileCommands, ShippedNamesAskUnlessTheAdministratorOptionIsOn)
{
    FilesWorld w;
    w.Settings().SetString("Settings", "GearBuilderLastFilename", "Pulley.kqd");
    w.Open();
    // The prefix is recognised in lower case too, and the extension is added before the name
    // appears in the question.
    w.typed = {"qpx-mine"};
    w.answers.Answer("If you create a file named", IDYES);
    // Save As must not ask this question. If it did, the No given here would stop the write and
    // the file would be missing below.
    w.answers.Answer("If you save changes", IDNO);
    ASSERT_TRUE(w.b->OnSaveAsButton());
    EXPECT_EQ(w.answers.Count("If you create a file named \"qpx-mine.kqd\""), 1);
    EXPECT_TRUE(w.Exists("qpx-mine.kqd"));   // Save As asks once, not again on writing
    w.Type(IDC_GB_NAME, "Mine");
    w.b->OnSaveButton();
    EXPECT_EQ(w.answers.Count("If you save changes to \"qpx-mine.kqd\""), 1);
    EXPECT_TRUE(w.b->m_bModified);
    // The answer was No, so the file keeps its old name while the edit stays in the builder, still
    // marked as changed.
    EXPECT_NE(w.ReadBack("qpx-mine.kqd")->m_sName, "Mine");
    w.frame.m_bEnableIndustryAdmin = 1;
    w.b->GetForm().SetCheck(IDC_GB_IND_GENERAL, true);
    EXPECT_TRUE(w.b->OnFileSaveOK(true));
    // The count is still the 1 from the earlier save: with the option on, the question isn't asked
    // again.
    EXPECT_EQ(w.answers.Count("If you save changes"), 1);
    EXPECT_EQ(w.ReadBack("qpx-mine.kqd")->m_sName, "Mine");
}

TEST(GearFileCommands, RenameMovesTheFileAndItsPreferenceInOneStep)
{
    FilesWorld w;
    CPrefs prefs;
    ASSERT_TRUE(prefs.Init());
    w.Settings().SetString("Settings", "GearBuilderLastFilename", "Pulley.kqd");
    w.Open();
    w.b->m_pPrefs = &prefs;
    // Unused is the opposite of what Save As writes for a new file, so finding it under the new
    // name shows that the entry was moved and not created afresh.
    prefs.SetGearLoading(ADDIN_TYPE_ID, "Pulley.kqd", GEAR_LOADING_UNUSED);
    const std::string pulley = ReadFileBytes(w.dir.Path() / "Pulley.kqd");
    // A case-only change is refused; then over the existing Anchor, confirmed.
    w.typed = {"pulley.kqd", "anchor.kqd"};
    w.answers.Answer("already exists", IDYES);
    w.b->OnRenameButton();
    EXPECT_EQ(w.answers.Count("Please enter a new filename."), 1);
    EXPECT_FALSE(w.Exists("Pulley.kqd"));
    // The same bytes under the new name: renaming moves the file and doesn't write the gear again.
    EXPECT_EQ(ReadFileBytes(w.dir.Path() / "Anchor.kqd"), pulley);
    EXPECT_EQ(w.b->m_sFilename, "Anchor.kqd");
    // One entry remains, with the spelling of the file that was replaced and not the "anchor.kqd"
    // that was typed.
    EXPECT_EQ(w.b->GetFileList().GetAllFilenames(), std::vector<wxString>{"Anchor.kqd"});
    EXPECT_EQ(prefs.GetGearLoadingEnum(ADDIN_TYPE_ID, "Anchor.kqd", true), GEAR_LOADING_UNUSED);
    EXPECT_TRUE(w.b->m_bFileSaved);

    // A new item that was never saved cannot be renamed.
    w.typed = {"Fresh"};
    // The only name in the queue is used up here, so the rename that follows has none left and
    // must stop with its message.
    w.b->OnNewButton();
    w.b->OnRenameButton();
    EXPECT_EQ(w.answers.Count("The file named \"Fresh.kqd\" cannot be renamed until it has been saved at least once."), 1);
    // New, then No to the save question, takes the new name out of the list.
    w.answers.Answer("Save changes", IDNO);
    w.Select("Anchor.kqd");
    EXPECT_FALSE(w.b->IsFilenameInList("Fresh.kqd"));
    w.b.reset();
}

TEST(GearFileCommands, AnotherFileRenamedOntoTheOneUnderEditIsWhatTheBuilderShowsAndSaves)
{
    FilesWorld w({"Anchor.kqd", "Anchor-Sling.kqd", "Pulley.kqd"});
    CPrefs prefs;
    ASSERT_TRUE(prefs.Init());
    w.Settings().SetString("Settings", "GearBuilderLastFilename", "Anchor.kqd");
    w.Open();
    w.b->m_pPrefs = &prefs;
    ASSERT_EQ(w.b->m_sFilename, "Anchor.kqd");
    const wxString sHanger = w.b->GetTool()->m_sName;
    const wxString sSling = w.ReadBack("Anchor-Sling.kqd")->m_sName;
    // The checks below tell the two gears apart by name, so they mean nothing if the names are
    // equal.
    ASSERT_NE(sHanger, sSling);
    // The filter hides the file under edit, so its save selects the first file shown: the sling.
    w.Type(IDC_GB_FILTER, "S");
    w.b->OnSaveButton();
    ASSERT_EQ(w.b->GetFileList().GetSelectedFilename(), "Anchor-Sling.kqd");
    // This is the state the test needs: one file is selected while another is under edit.
    ASSERT_EQ(w.b->m_sFilename, "Anchor.kqd");

    // The sling renamed onto the anchor's name, the replacement confirmed.
    w.typed = {"Anchor"};
    w.answers.Answer("already exists", IDYES);
    // Rename acts on the selected sling and not on the file under edit.
    w.b->OnRenameButton();
    EXPECT_EQ(w.answers.Count("A file named \"Anchor.kqd\" already exists."), 1);
    EXPECT_FALSE(w.Exists("Anchor-Sling.kqd"));
    EXPECT_EQ(w.ReadBack("Anchor.kqd")->m_sName, sSling);
    // The builder shows the file as it now is, unchanged and selected.
    EXPECT_EQ(w.b->m_sFilename, "Anchor.kqd");
    // The replaced file has to be loaded again. Otherwise the builder would still hold the old
    // anchor under the same name, and the next save would write it over the sling.
    EXPECT_EQ(w.b->GetTool()->m_sName, sSling);
    EXPECT_EQ(w.b->GetForm().GetText(IDC_GB_NAME), sSling);
    EXPECT_FALSE(w.b->m_bModified);
    EXPECT_EQ(w.b->GetFileList().GetSelectedFilename(), "Anchor.kqd");
    EXPECT_EQ(w.b->GetFileList().GetAllFilenames().size(), 2u);

    // Save writes the renamed gear back, never the one it replaced.
    w.b->OnSaveButton();
    EXPECT_EQ(w.ReadBack("Anchor.kqd")->m_sName, sSling);
    EXPECT_EQ(w.b->GetFileList().GetAllFilenames().size(), 2u);
    EXPECT_EQ(w.answers.Count("Save changes"), 0);
    w.b.reset();
}

TEST(GearFileCommands, DeletingTheLastFileLeavesAnEmptyItem)
{
    FilesWorld w({"Pulley.kqd"});
    CPrefs prefs;
    ASSERT_TRUE(prefs.Init());
    w.Open();
    w.b->m_pPrefs = &prefs;
    // Gives the file an entry, so that its removal along with the file can be checked below.
    prefs.SetGearLoading(ADDIN_TYPE_ID, "Pulley.kqd", GEAR_LOADING_USED);
    w.answers.Answer("Are you sure you want to delete the file named \"Pulley.kqd\"?", IDNO);
    w.b->OnDeleteButton();
    EXPECT_TRUE(w.Exists("Pulley.kqd"));
    w.answers.rules.clear();
    w.answers.Answer("Are you sure you want to delete", IDYES);
    w.b->OnDeleteButton();
    EXPECT_FALSE(w.Exists("Pulley.kqd"));
    EXPECT_TRUE(w.b->GetFileList().GetAllFilenames().empty());
    EXPECT_TRUE(w.b->GetTool()->m_sName.empty());
    EXPECT_FALSE(w.b->m_bModified);
    // Deleting a file sets this flag as well, although nothing was saved.
    EXPECT_TRUE(w.b->m_bFileSaved);
    EXPECT_FALSE(prefs.FindGear(prefs.GetGearTagName(ADDIN_TYPE_ID, "Pulley.kqd"), false));
    EXPECT_EQ(w.answers.UserTexts().size(), 2u);   // the two questions, no error
    w.b.reset();
}

TEST(GearFileCommands, DeletingAnotherFileKeepsTheChangesUnderEdit)
{
    FilesWorld w({"Pulley.kqd", "Anchor.kqd", "Load.kqd"});
    w.Settings().SetString("Settings", "GearBuilderLastFilename", "Pulley.kqd");
    // The builder starts with this filter, which hides Anchor.kqd; it has to be lifted before that
    // file can be selected.
    w.Settings().SetString("Settings", "GearBuilderLastFilter", "Pull");
    w.Open();
    w.Type(IDC_GB_NAME, "Edited pulley");
    w.b->GetFileList().SetSelection(-1);
    w.b->GetForm().SetText(IDC_GB_FILTER, "");
    w.b->FilterFilenameList("");
    // Sets the selection in the list directly, without the selection handler, so Pulley.kqd stays
    // under edit with its change and no question comes up yet.
    w.b->GetFileList().SetSelection(w.b->GetFileList().FindPrefix("Anchor.kqd"));
    w.answers.Answer("Are you sure you want to delete", IDYES);
    w.answers.Answer("Save changes", IDCANCEL);
    w.b->OnDeleteButton();
    EXPECT_FALSE(w.Exists("Anchor.kqd"));
    // The deletion goes through first; the one question after it names the file under edit, not
    // the deleted one.
    EXPECT_EQ(w.answers.Count("Save changes to \"Pulley.kqd\"?"), 1);
}

TEST(GearFileCommands, KeysOfTheDialog)
{
    FilesWorld w;
    w.Open();
    EXPECT_TRUE(w.b->OnKeyDown('F', true, IDC_GB_NAME));
    EXPECT_EQ(w.b->GetForm().m_iFocusControl, IDC_GB_FILTER);
    EXPECT_TRUE(w.b->GetForm().m_bSelectAllOnFocus);
    w.answers.Answer("Are you sure you want to delete", IDNO);
    // The last argument is the control that has the focus. Delete means the file only in the list;
    // in a text box it returns false, which leaves the key to the box.
    EXPECT_TRUE(w.b->OnKeyDown(WXK_DELETE, false, IDC_GB_FILE_LIST));
    EXPECT_EQ(w.answers.Count("Are you sure you want to delete"), 1);
    EXPECT_FALSE(w.b->OnKeyDown(WXK_DELETE, false, IDC_GB_NAME));
    // Arrow keys without a drag reach the dialog.
    EXPECT_FALSE(w.b->OnKeyDown(WXK_LEFT, false, IDC_GB_NAME));
}


TEST(GearFileCommands, NewEmptiesTheGearHeightOfTheGearBefore)
{
    FilesWorld w;
    w.Open();
    // Checks that there is a height to clear, or the empty text at the end would prove nothing.
    ASSERT_FALSE(w.b->GetForm().GetText(IDC_GB_GEAR_HEIGHT).empty());
    // A new gear has no picture yet, so no height.
    w.typed = {"Fresh"};
    w.b->OnNewButton();
    EXPECT_EQ(w.b->m_sFilename, "Fresh.kqd");
    EXPECT_TRUE(w.b->GetForm().GetText(IDC_GB_GEAR_HEIGHT).empty()) << w.b->GetForm().GetText(IDC_GB_GEAR_HEIGHT);
}

}
}
