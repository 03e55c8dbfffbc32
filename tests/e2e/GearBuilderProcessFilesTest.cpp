// The Gear Builder's Process Files in the program as it starts, used with the mouse and keys: the
// options asked in their own dialog, what the status bar says file by file, every file written
// again and still whole, and a key pressed while the files are processed stopping the batch.
//
// The batch runs inside the Gear Builder's own event loop, as the user's click starts it: the
// answer that clicks Process Files returns at once, and the fixture answers the dialogs the batch
// opens, one after another.
#include "e2e/OutputsSteps.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "gear_builder/GearBuilderIds.h"
#include "gear_builder/GearBuilderShell.h"
#include "gear_builder/wx/GearBuilderDialog.h"
#include "gear_library/GearArray.h"
#include "item_kinds/Addin.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

// The options dialog's boxes, by control id, in the order the dialog shows them.
const std::vector<std::pair<int, wxString>> kOptionBoxes = {
    {3327, "Check for duplicate names"}, {3333, "Validate all files"},       {3334, "Validate help URLs"},
    {3330, "Open help URLs"},            {3331, "Rename QPX files as _QPX"}, {3332, "Re-save all files"},
};
constexpr int kCheckDuplicates = 3327;
constexpr int kResave = 3332;

// The shipped gear files of the gear folder, in the order the batch takes them.
std::vector<std::string> ShippedGearFiles()
{
    std::vector<std::string> v;
    for (const fs::directory_entry& e : fs::directory_iterator(Program().GearFolder()))
    {
        const std::string s = e.path().filename().string();
        if (s.rfind("QPX-", 0) == 0 && e.path().extension() == ".kqd")
            v.push_back(s);
    }
    std::sort(v.begin(), v.end());
    return v;
}

// What a gear file holds, as kvtool reads it; empty when it cannot be read.
std::string GearFields(const std::string& sName)
{
    const kve2e::ToolRun run = Program().KvTool("gear '" + (Program().GearFolder() / sName).string() + "'");
    return run.iExit == 0 ? run.sOutput : std::string();
}

struct GearFileState
{
    fs::file_time_type tWritten;
    std::string sFields;
};

std::map<std::string, GearFileState> GearFileStates()
{
    std::map<std::string, GearFileState> m;
    for (const std::string& s : ShippedGearFiles())
        m[s] = {fs::last_write_time(Program().GearFolder() / s), GearFields(s)};
    return m;
}

// What one Process Files showed.
struct ProcessFilesRun
{
    std::vector<wxString> vOptionCaptions;   // the options dialog's boxes, top to bottom
    std::vector<wxString> vBoxes;            // the boxes it showed, in order
    wxString sStatusAtEnd;                   // the status bar as "Processed N files." came up
    bool bBuilderClosed = false;
};

// Opens the Gear Builder, clicks Process Files on its Admin page, ticks the boxes vTick in the
// options dialog and clicks OK; every box the batch shows is answered with Return (Yes, OK), and
// once "Processed N files." is answered the Gear Builder is closed.
ProcessFilesRun RunProcessFiles(const std::vector<int>& vTick)
{
    ProgramUnderTest& p = Program();
    // The administrator has the industry administration switched on (Advanced Options).
    p.Frame().m_bEnableIndustryAdmin = 1;
    ProcessFilesRun run;
    std::function<void(const kve2e::ShownDialog&)> fnBox = [&](const kve2e::ShownDialog& d) {
        const wxString sText = p.Messages().empty() ? wxString() : p.Messages().back().sText;
        run.vBoxes.push_back(sText);
        if (sText.StartsWith("Processed "))
        {
            run.sStatusAtEnd = p.Messages().back().sStatusBarText;
            p.AnswerDialogWith("Gear Builder", [&](const kve2e::ShownDialog& builder) {
                auto* pBuilder = dynamic_cast<CGearBuilderDialog*>(builder.pDialog);
                ASSERT_NE(pBuilder, nullptr);
                wxWindow* pClose = pBuilder->GetControlWindow(IDC_GB_CLOSE);
                ASSERT_NE(pClose, nullptr);
                p.ClickWindow(pClose);
                run.bBuilderClosed = !pBuilder->IsShown();
            });
        }
        else
            p.AnswerDialogWith("Kelvane", fnBox);
        kve2e::PressKey(WXK_RETURN)(d);
    };
    p.AnswerDialogWith("Gear Builder", [&](const kve2e::ShownDialog& d) {
        auto* pBuilder = dynamic_cast<CGearBuilderDialog*>(d.pDialog);
        ASSERT_NE(pBuilder, nullptr);
        kve2e::CGearBuilderSteps steps(*pBuilder);
        steps.ShowTab(GBTAB_ADMIN);
        wxWindow* pButton = pBuilder->GetControlWindow(IDC_GB_PROCESS_FILES);
        ASSERT_NE(pButton, nullptr);
        ASSERT_TRUE(pButton->IsShownOnScreen());
        p.MoveTo(ProgramUnderTest::CentreOf(pButton));
        p.AnswerDialogWith("Admin Process Files Options", [&](const kve2e::ShownDialog& options) {
            ASSERT_NE(options.pDialog, nullptr);
            std::vector<std::pair<int, wxCheckBox*>> vShown;
            for (const auto& [iId, sCaption] : kOptionBoxes)
                if (auto* pBox = KindCast<wxCheckBox>(options.pDialog->FindWindow(iId)); pBox && pBox->IsShownOnScreen())
                    vShown.push_back({pBox->GetScreenPosition().y, pBox});
            std::sort(vShown.begin(), vShown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [y, pBox] : vShown)
            {
                run.vOptionCaptions.push_back(pBox->GetLabel());
                // All off as the dialog opens.
                EXPECT_FALSE(pBox->GetValue()) << pBox->GetLabel();
            }
            for (int iId : vTick)
                if (auto* pBox = KindCast<wxCheckBox>(options.pDialog->FindWindow(iId)))
                {
                    const wxRect rc = pBox->GetScreenRect();
                    p.Click(wxPoint(rc.x + 8, rc.y + rc.height / 2));
                    EXPECT_TRUE(pBox->GetValue()) << pBox->GetLabel();
                }
            p.ForgetBarTexts();
            p.AnswerDialogWith("Kelvane", fnBox);
            wxWindow* pOK = options.pDialog->FindWindow(wxID_OK);
            ASSERT_NE(pOK, nullptr);
            p.ClickWindow(pOK);
        });
        // The click is the user's: the batch runs in the Gear Builder's loop once this answer
        // has returned.
        p.ClickOnTheServer();
    });
    EXPECT_TRUE(p.ClickRibbonCommand(ID_GEAR_BUILDER));
    EXPECT_TRUE(p.WaitForAnswers(60000)) << p.MessagesText();
    return run;
}

// The status bar's texts from the first that begins with sFirst on.
std::vector<wxString> StatusTextsFrom(const wxString& sFirst)
{
    const std::vector<wxString>& v = Program().StatusBarTexts();
    auto it = std::find_if(v.begin(), v.end(), [&](const wxString& s) { return s.StartsWith(sFirst); });
    return std::vector<wxString>(it, v.end());
}

} // namespace

TEST(GearBuilder, ProcessFilesSaysWhichFileItProcessesAndWritesEachAgainWhole)
{
    ProgramUnderTest& p = Program();
    // A small gear folder: three shipped files and a copy of one under a name of its own, whose
    // gear has the same name as the original's; the rest of the shipped files are put aside.
    const fs::path gear = p.GearFolder();
    fs::create_directories(p.WorkFolder() / "aside");
    for (const std::string& s : ShippedGearFiles())
        if (s != "QPX-Anchor.kqd" && s != "QPX-Carabiner.kqd" && s != "QPX-Pulley.kqd")
            fs::rename(gear / s, p.WorkFolder() / "aside" / s);
    fs::copy_file(gear / "QPX-Carabiner.kqd", gear / "QPX-Carabiner-Copy.kqd");
    const std::vector<std::string> vFiles = ShippedGearFiles();
    ASSERT_EQ(vFiles.size(), 4u);
    const std::map<std::string, GearFileState> before = GearFileStates();
    for (const auto& [sName, state] : before)
        ASSERT_FALSE(state.sFields.empty()) << sName;
    int nBuiltIn = 0;
    for (const CTool* pTool : p.Frame().GetGearArray()->m_vAllGear)
        nBuiltIn += pTool->IsAddin() ? 0 : 1;

    const ProcessFilesRun run = RunProcessFiles({kCheckDuplicates, kResave});
    ASSERT_TRUE(run.bBuilderClosed) << p.MessagesText();

    // The six options, in the order the dialog asks them.
    std::vector<wxString> vCaptions;
    for (const auto& [iId, sCaption] : kOptionBoxes)
        vCaptions.push_back(sCaption);
    EXPECT_EQ(run.vOptionCaptions, vCaptions);

    // The duplicate is met from both sides, then counted once; every catalogue entry and every
    // file counts as processed.
    const wxString sGearName = "\"" + p.GearPrototype(p.GearIndexWhere([](const CTool* pTool) {
                                          return pTool->GetGearFilename() == "QPX-Carabiner.kqd";
                                      }))->GetName(true) + "\"";
    const std::vector<wxString> vExpectedBoxes = {
        "Duplicate name " + sGearName + " (in QPX-Carabiner-Copy.kqd and QPX-Carabiner.kqd).",
        "Duplicate name " + sGearName + " (in QPX-Carabiner.kqd and QPX-Carabiner-Copy.kqd).",
        "1 duplicate(s) found.",
        wxString::Format("Processed %d files.", nBuiltIn + 4 + 4),
    };
    std::vector<wxString> vDuplicates(run.vBoxes.begin(), run.vBoxes.end());
    // The two sides come in the catalogue's order, whichever file it reads first.
    if (vDuplicates.size() >= 2 && vDuplicates[0] == vExpectedBoxes[1])
        std::swap(vDuplicates[0], vDuplicates[1]);
    EXPECT_EQ(vDuplicates, vExpectedBoxes) << p.MessagesText();

    // The status bar: the search, then each file as it is read and as it is saved, then nothing;
    // empty as the last box comes up.
    std::vector<wxString> vExpected = {"Searching for duplicates..."};
    for (const std::string& s : vFiles)
    {
        vExpected.push_back("Processing " + s);
        vExpected.push_back("Processing " + s + " (saving)");
    }
    vExpected.push_back("");
    const std::vector<wxString> vShown = StatusTextsFrom("Searching for duplicates...");
    EXPECT_EQ(std::vector<wxString>(vShown.begin(), vShown.begin() + std::min(vShown.size(), vExpected.size())),
              vExpected);
    EXPECT_EQ(run.sStatusAtEnd, "");

    // Every file written again with today's date, and read as before.
    for (const auto& [sName, state] : before)
    {
        EXPECT_GT(fs::last_write_time(gear / sName), state.tWritten) << sName;
        EXPECT_EQ(GearFields(sName), state.sFields) << sName;
        CAddin gearFile(nullptr, wxString(), true);
        ASSERT_TRUE(gearFile.ReadPath((gear / sName).string())) << sName;
        EXPECT_EQ(gearFile.m_dFileDate, GetTodayDateNumber()) << sName;
    }
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

TEST(GearBuilder, AKeyPressedWhileFilesAreProcessedStopsTheBatch)
{
    ProgramUnderTest& p = Program();
    const std::vector<std::string> vFiles = ShippedGearFiles();
    ASSERT_GE(vFiles.size(), 12u);
    const std::map<std::string, GearFileState> before = GearFileStates();

    // The user presses a key while the third file is being processed.
    CMainFrame& frame = p.Frame();
    const auto fnShown = frame.m_fnStatusTextsChanged;
    bool bPressed = false;
    frame.m_fnStatusTextsChanged = [&] {
        fnShown();
        if (!bPressed && !p.StatusBarTexts().empty() && p.StatusBarTexts().back() == "Processing " + vFiles[2])
        {
            bPressed = true;
            unsigned long ulBuilder = 0;
            for (const kve2e::ShownDialog& d : p.ShownDialogs())
                if (d.sTitle == "Gear Builder")
                    ulBuilder = d.ulXWindow;
            p.KeyOnTheServer('x', ulBuilder);
        }
    };
    const ProcessFilesRun run = RunProcessFiles({kResave});
    frame.m_fnStatusTextsChanged = fnShown;
    ASSERT_TRUE(run.bBuilderClosed) << p.MessagesText();
    ASSERT_TRUE(bPressed);

    // The question came between two files, and Yes ended the batch there.
    ASSERT_EQ(run.vBoxes.size(), 2u) << p.MessagesText();
    EXPECT_EQ(run.vBoxes[0], "Cancel processing?");
    const auto itAsked = std::find_if(p.Messages().begin(), p.Messages().end(),
                                      [](const kve2e::AskedMessage& m) { return m.sText == "Cancel processing?"; });
    ASSERT_NE(itAsked, p.Messages().end());
    const wxString sAskedAt = itAsked->sStatusBarText;
    ASSERT_TRUE(sAskedAt.StartsWith("Processing ")) << sAskedAt;
    const auto itLast = std::find_if(vFiles.begin(), vFiles.end(), [&](const std::string& s) {
        return sAskedAt == "Processing " + s + " (saving)";
    });
    ASSERT_NE(itLast, vFiles.end()) << sAskedAt;
    const size_t nDone = static_cast<size_t>(itLast - vFiles.begin()) + 1;
    EXPECT_GE(nDone, 3u);
    EXPECT_LT(nDone, vFiles.size());
    EXPECT_EQ(run.vBoxes[1], wxString::Format("Processed %d files.", static_cast<int>(nDone)));

    // No file after it was touched; the status bar said nothing more of any.
    const std::vector<wxString> vShown = StatusTextsFrom("Processing ");
    EXPECT_EQ(vShown.size(), 2 * nDone + 1);
    EXPECT_EQ(vShown.back(), "");
    for (size_t i = 0; i < vFiles.size(); ++i)
    {
        const fs::file_time_type t = fs::last_write_time(p.GearFolder() / vFiles[i]);
        if (i < nDone)
            EXPECT_GT(t, before.at(vFiles[i]).tWritten) << vFiles[i];
        else
            EXPECT_EQ(t, before.at(vFiles[i]).tWritten) << vFiles[i];
    }
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}
