#pragma once
// A frame with no window, a recorder that answers questions by their text, and gear items for
// the builder: the shipped starter files, or small ones made in code.
#include "items/ItemTestWorld.h"
#include "support/TestFolders.h"

#include "gear_builder/GearBuilder.h"
#include "gear_builder/GearBuilderWindow.h"
#include "item_kinds/Addin.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kvtest {

// Shows nothing; answers each box by the first rule whose text the message holds, else with the
// safest answer, and keeps what was shown.
struct AnsweringRecorder : CScopedMessageRecorder
{
    std::vector<std::pair<wxString, int>> rules;

    void Answer(const wxString& sPart, int iAnswer) { rules.emplace_back(sPart, iAnswer); }
    int ShowMessage(const wxString& text, const wxString& caption, unsigned style) override
    {
        int answer = SafestAnswer(style);
        for (const auto& rule : rules)
            if (text.Contains(rule.first))
            {
                answer = rule.second;
                break;
            }
        shown.push_back({text, caption, style, answer});
        return answer;
    }
    // The boxes shown whose text holds sPart.
    int Count(const wxString& sPart) const
    {
        int n = 0;
        for (const auto& m : shown)
            if (m.text.Contains(sPart))
                ++n;
        return n;
    }
    // The user's boxes: questions, hints and errors, without the reports of failed checks.
    std::vector<wxString> UserTexts() const
    {
        std::vector<wxString> v;
        for (const auto& m : shown)
            if (!m.text.StartsWith("BETA NOTIFICATION") && m.caption != "Kelvane Error")
                v.push_back(m.text);
        return v;
    }
};

// The folder of the shipped starter gear, found above the test program.
inline std::filesystem::path StarterGearFolder()
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (; !p.empty() && p != p.parent_path(); p = p.parent_path())
        if (std::filesystem::exists(p / "resources" / "gear" / "QPX-Anchor.kqd"))
            return p / "resources" / "gear";
    return {};
}

inline std::vector<std::string> StarterGearFiles()
{
    std::vector<std::string> v;
    const std::filesystem::path folder = StarterGearFolder();
    if (folder.empty())
        return v;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".kqd")
            v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

inline std::vector<unsigned char> GearPng(int w, int h)
{
    return EncodeImage(MakeImage(w, h, 200, 30, 30), wxBITMAP_TYPE_PNG);
}

// Points the gear folder at a folder of one test while the object lives.
class ScopedGearFolder
{
public:
    explicit ScopedGearFolder(const std::filesystem::path& folder)
    {
        if (const char* p = std::getenv("KELVANE_GEAR_DIR"))
            m_sPrevious = p;
        setenv("KELVANE_GEAR_DIR", folder.c_str(), 1);
    }
    ~ScopedGearFolder() { setenv("KELVANE_GEAR_DIR", m_sPrevious.c_str(), 1); }
    ScopedGearFolder(const ScopedGearFolder&) = delete;
    ScopedGearFolder& operator=(const ScopedGearFolder&) = delete;

private:
    std::string m_sPrevious;
};

// The builder's dialog as a script: each answer is the test's, and what a test leaves unset is
// the user's Cancel (no name, no choices, no picture, no stop). Help pages asked for are kept.
struct ScriptedBuilderWindow final : CGearBuilderWindow
{
    std::function<bool(CGBuilderFilenameDlg&)> fnAskFileName;
    std::function<bool(CProcessFilesOptions*)> fnAskProcessOptions;
    std::function<wxString()> fnChooseImageFile;
    std::function<bool()> fnCancelRequested;
    std::function<void(const wxString&)> fnShowHelp;
    std::vector<wxString> helpPages;

    bool AskFileName(CGBuilderFilenameDlg& dlg) override { return fnAskFileName && fnAskFileName(dlg); }
    bool AskProcessFilesOptions(CProcessFilesOptions* p) override { return fnAskProcessOptions && fnAskProcessOptions(p); }
    wxString ChooseImageFile() override { return fnChooseImageFile ? fnChooseImageFile() : wxString(); }
    bool IsCancelRequested() override { return fnCancelRequested && fnCancelRequested(); }
    void ShowHelp(const wxString& sPage) override
    {
        helpPages.push_back(sPage);
        if (fnShowHelp)
            fnShowHelp(sPage);
    }
};

struct GearBuilderWorld : ItemTestWorld
{
    AnsweringRecorder answers;
    ScriptedBuilderWindow window;

    // A gear item with a 60 x 40 picture and an icon that takes rope, with one opening rigging
    // connection, as a user's own gear file would hold it.
    static std::unique_ptr<CAddin> MakeGear()
    {
        auto p = std::make_unique<CAddin>(nullptr, wxString(), true);
        p->SetNameAndKeywords("Test Gear", "test words");
        p->SetMainImageData(GearPng(60, 40), GEAR_IMAGE_PNG);
        p->SetIconData(GearPng(32, 32));
        EXPECT_TRUE(p->CreateMainImage());
        p->CreateIconImage();
        p->SetDefaultTensionMidline();
        p->m_uiGearCategories = GEARCAT_CONNECTORS;
        p->m_iRopesTo = ROPESTYLE_ROUND;
        p->m_iMaxRopesAllowed = 2;
        p->m_uiRopeAttribs = RCA_FROM_REQUIRED | RCA_TO_REQUIRED | RCA_POINTS_VERTICAL;
        p->m_ptRopePoint1 = CPoint(30, 5);
        p->m_ptRopePoint2 = CPoint(30, 35);
        p->m_dFriction = 0.2;
        p->m_dMinimumFriction = 0.0;
        p->m_dMaximumFriction = 1.0;
        p->m_enumConnectionSound = SOUND_CLICK;
        CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[0];
        ls.m_bDefined = true;
        ls.m_enumConnectsTo = LINKSPOT_CONNECTS_TO_RIGGING_GEAR;
        ls.m_ptLocation = CPoint(30, 2);
        ls.m_iMaxLinks = 2;
        ls.m_bOpens = true;
        p->m_sFileName = "My Gear.kqd";
        return p;
    }

    // A builder editing the item as the open, selected gear file sFile.
    static std::unique_ptr<CGearBuilder> Open(std::unique_ptr<CAddin> pTool, const wxString& sFile = "My Gear.kqd")
    {
        auto b = std::make_unique<CGearBuilder>();
        b->SetTool(std::move(pTool));
        b->FilenameListAdd(sFile, true);
        b->GetFileList().SetSelection(b->GetFileList().FindPrefix(sFile));
        b->m_sFilename = sFile;
        b->MoveDataToControls();
        return b;
    }

    // A shipped starter file read as the builder reads it.
    static std::unique_ptr<CAddin> ReadStarter(const std::string& sFile)
    {
        auto p = std::make_unique<CAddin>(nullptr, wxString(), true);
        const std::filesystem::path path = StarterGearFolder() / sFile;
        EXPECT_TRUE(p->ReadPath(wxString::FromUTF8(path.string()))) << sFile;
        return p;
    }

    // The whole gear record of an item, as a gear file holds it.
    static std::vector<std::uint8_t> RecordBytes(CAddin& tool)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            EXPECT_TRUE(tool.Serialize(ar));
            ar.Close();
        }
        return file.GetBytes();
    }
};

}
