// Damaged files as a rigger meets them: a document whose gear pictures are damaged, opened with
// File > Open, and a damaged gear file in the gear folder at start. Each is told in one box that
// names the file the rigger can find.
#include "e2e/ProgramUnderTest.h"

#include "app/CommandIds.h"
#include "document/ToskerDoc.h"

#include <gtest/gtest.h>
#include <wx/window.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every picture and icon of the document: the header stays readable, the data does not.
void DamagePictures(const fs::path& path)
{
    std::string bytes = ReadBytes(path);
    const std::string sSignature = "\x89PNG\r\n\x1a\n";
    for (size_t at = bytes.find(sSignature); at != std::string::npos; at = bytes.find(sSignature, at + 1))
    {
        const size_t iData = bytes.find("IDAT", at);
        ASSERT_NE(iData, std::string::npos);
        for (size_t i = iData + 8; i < iData + 48 && i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    }
    WriteBytes(path, bytes);
}

// How many boxes since start-up ended hold the text.
int BoxesHolding(ProgramUnderTest& p, const wxString& sText)
{
    int n = 0;
    for (const kve2e::AskedMessage& m : p.Messages())
        n += m.sText.Contains(sText) ? 1 : 0;
    return n;
}

wxString FromEnv(const char* sName) { return wxString::FromUTF8(std::getenv(sName) ? std::getenv(sName) : ""); }

}

TEST(DamagedFiles, AnOpenedDocumentTellsItsDamagedGearPicturesInOneBoxThatNamesIt)
{
    auto& p = Program();
    const std::string sDocument = p.WorkFile("damaged pictures.tqf");
    ASSERT_TRUE(p.BuildScene("lower-1to1.txt", sDocument));
    DamagePictures(sDocument);

    p.AnswerFileDialog(wxString::FromUTF8(sDocument));
    p.AnswerDialog("Kelvane", WXK_RETURN);
    ASSERT_TRUE(p.ClickRibbonCommand(ID_FILE_OPEN));
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    // The first paints, and more, raise nothing further.
    for (int i = 0; i < 5; ++i)
    {
        p.Workspace()->Refresh();
        p.Settle(10);
    }
    ASSERT_EQ(p.Messages().size(), 1u) << p.MessagesText();
    const wxString sBox = p.Messages()[0].sText;
    EXPECT_TRUE(sBox.Contains(wxString::FromUTF8(sDocument))) << sBox;
    for (const char* sGear : {"Anchor Bolt Hanger", "Steel Carabiner", "Descender", "Load", "Figure-Eight Loop",
                              "Hand Winch"})
        EXPECT_EQ(BoxesHolding(p, wxString::Format("\"%s\" (picture and icon)", sGear)), 1) << sGear << "\n" << sBox;
    EXPECT_FALSE(sBox.Contains("gear file")) << sBox;
    EXPECT_EQ(p.Doc().GetToolCount(), 8);
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    p.Screenshot("e2e-damaged-pictures-placeholders");
}

// A gear file of the gear folder that is cut short: the start that loads the folder names the
// file, not only the gear it holds.
TEST(DamagedFiles, ADamagedGearFileInTheGearFolderIsToldByItsFileNameAtStart)
{
    auto& p = Program();
    if (FromEnv("KELVANE_E2E_STEP") == "start")
    {
        const wxString sFile = FromEnv("KELVANE_E2E_DAMAGED_FILE");
        int nNaming = 0;
        for (const kve2e::AskedMessage& m : p.StartupMessages())
            nNaming += m.sText.Contains(wxString::Format("In the file named \"%s\"", sFile)) ? 1 : 0;
        EXPECT_EQ(nNaming, 1) << p.MessagesText();
        for (const kve2e::AskedMessage& m : p.StartupMessages())
            std::fprintf(stderr, "start-up box: %s\n", m.sText.utf8_str().data());
        return;
    }

    // A copy of a shipped gear file under a name of its own, cut in the middle of its pictures.
    fs::path shipped;
    for (const fs::directory_entry& e : fs::directory_iterator(p.GearFolder()))
        if (e.path().extension() == ".kqd" && e.path().filename().string().rfind("QPX-", 0) == 0)
            shipped = e.path();
    ASSERT_FALSE(shipped.empty());
    const fs::path root = p.Root() / "runs";
    for (const char* sFolder : {"gear", "config", "data", "cache", "tmp", "home", "work"})
        fs::create_directories(root / sFolder);
    const std::string bytes = ReadBytes(shipped);
    WriteBytes(root / "gear" / "My-Damaged.kqd", bytes.substr(0, bytes.size() * 3 / 5));

    const std::string sSelf = fs::read_symlink("/proc/self/exe").string();
    const std::string sCommand = "KELVANE_E2E_ROOT='" + root.string() +
                                 "' KELVANE_E2E_STEP=start KELVANE_E2E_DAMAGED_FILE=My-Damaged.kqd timeout 200 '" +
                                 sSelf + "' --gtest_filter=DamagedFiles.ADamagedGearFile* 2>&1";
    std::string sOutput;
    FILE* pipe = popen(sCommand.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        sOutput.append(buffer, n);
    const int iStatus = pclose(pipe);
    EXPECT_TRUE(iStatus == 0 && sOutput.find("[  PASSED  ] 1 test") != std::string::npos) << sOutput;
}
