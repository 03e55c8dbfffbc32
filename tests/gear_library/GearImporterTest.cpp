// The file commands and the gear importer on a gear folder of their own: what is installed,
// replaced, kept and moved to the backup folder, what the log says, and a cancel part-way.
#include "tests/gear_library/GearLibraryWorld.h"

#include "gear_library/FileCommands.h"
#include "gear_library/GearFolder.h"
#include "gear_library/GearImporter.h"
#include "item_kinds/Addin.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kvtest;

namespace {

// Runs the file commands and the gear importer against real files and then checks the folder, the
// backup folder, the counters, the log and the settings. A leading underscore marks a file as
// pending; importing puts it under the same name without the underscore. The importer is driven
// either by ImportAll or step by step: BeginImport, ImportNext until it returns false, then
// FinishImport. Questions are answered from messages.answers, which must be filled before the call
// that asks.
struct GearImporterTest : ::testing::Test, GearLibraryWorld
{
    // A gear file with a gear date (0: none) and its default.
    void WriteDated(const std::string& sFile, const wxString& sName, double dDate, bool bUsedByDefault = true)
    {
        auto gear = MakeGear(sName);
        // Dates are plain numbers with the year first, so 20271219 is later than 20261219 by
        // simple comparison.
        gear->m_dFileDate = dDate;
        gear->m_bMightUseByDefault = bUsedByDefault;
        ASSERT_TRUE(gear->WritePath(wxString::FromUTF8(GearFile(sFile))));
    }
    double DateOf(const std::string& sFile)
    {
        CAddin gear;
        gear.m_bLoadImages = false;
        // An unreadable file gives -1, which stays distinct from 0, the date of undated gear.
        return gear.ReadPath(wxString::FromUTF8(GearFile(sFile))) ? gear.m_dFileDate : -1;
    }
    // The log's text after its byte-order mark.
    std::string Log()
    {
        const std::string bytes = ReadFileBytes(gearDir / GEAR_IMPORTER_LOG_NAME);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The mark is three bytes long; a log without it is returned whole.
        return bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    }
    static bool Holds(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }
};

TEST_F(GearImporterTest, FileCommandsTakeOnlyShippedGearAndAreConsumed)
{
    WriteDated("QPX-Old-Pulley.kqd", "Old Pulley", 20200101);
    // Named in full only by the rename line below, and also the target of the link, so it has to
    // survive.
    WriteDated("QPX-Oldest.kqd", "Oldest", 20200101);
    WriteDated("Old-Mine.kqd", "My Pulley", 20200101);
    WriteFileBytes(gearDir / "Snippet.kqn", "snippet");
    WriteFileBytes(gearDir / "Kelvane-Prefs.xml", "<x/>");
    WriteFileBytes(gearDir / "QPX-Notes.txt", "a shipped name but no gear file");
    WriteFileBytes(gearDir / ".." / "QPX-Outside.kqd", "outside");
    // A later delete pattern fits this link's name apart from case, yet the link must stay. Exists
    // follows links, so the check below needs both the link and its target.
    ASSERT_EQ(::symlink((gearDir / "QPX-Oldest.kqd").c_str(), (gearDir / "QPX-Old-Link.kqd").c_str()), 0);
    // Only the first line may move a file; it also covers an upper-case verb and a CRLF ending.
    // The others try a blank line, a verb without a name, an unknown verb, patterns that fit files
    // which are not shipped gear, paths out of the folder, extra spaces, and a shipped name with
    // the wrong extension.
    WriteFileBytes(gearDir / FILE_COMMANDS_NAME, "DELETE QPX-Old-Pulley.kqd\r\n"
                                                 "\r\n"
                                                 "delete\n"
                                                 "rename QPX-Oldest.kqd x\n"
                                                 "delete *.kqn\n"
                                                 "delete *.xml\n"
                                                 "delete ../QPX-Outside.kqd\n"
                                                 "delete /etc/passwd\n"
                                                 "delete Old*\n"
                                                 "   delete    qpx-old-l*.kqd   \n"
                                                 "delete QPX-*.txt\n");
    const CFileCommandsResult r = ProcessFileCommands();
    EXPECT_TRUE(r.m_bFound);
    EXPECT_EQ(r.m_nMoved, 1);
    EXPECT_FALSE(Exists("QPX-Old-Pulley.kqd"));
    // A delete command moves the file to the backup folder, so the user can still get it back.
    EXPECT_TRUE(std::filesystem::exists(BackupDir() / "QPX-Old-Pulley.kqd"));
    for (const char* kept : {"QPX-Oldest.kqd", "Old-Mine.kqd", "Snippet.kqn", "Kelvane-Prefs.xml", "QPX-Notes.txt",
                             "QPX-Old-Link.kqd", "../QPX-Outside.kqd"})
        EXPECT_TRUE(Exists(kept)) << kept;
    // The command file is used up, which is why the second call below finds nothing to do.
    EXPECT_FALSE(Exists(FILE_COMMANDS_NAME));
    const std::string sLog = r.m_sLog.utf8_string();
    EXPECT_TRUE(Holds(sLog, "DELETED per K-FileCommands.txt: QPX-Old-Pulley.kqd (moved to \"Backup (")) << sLog;
    EXPECT_TRUE(Holds(sLog, "REFUSED per K-FileCommands.txt: ../QPX-Outside.kqd")) << sLog;
    EXPECT_TRUE(Holds(sLog, "REFUSED per K-FileCommands.txt: /etc/passwd")) << sLog;

    // No command file: nothing happens.
    const CFileCommandsResult none = ProcessFileCommands();
    EXPECT_FALSE(none.m_bFound);
    EXPECT_EQ(none.m_nMoved, 0);
}

// Makes a file of the gear folder impossible to delete while it lives: immutable for the
// superuser, who may delete anything else, a read-only folder for anyone else.
class UndeletableFile
{
public:
    UndeletableFile(const std::filesystem::path& file, const std::filesystem::path& backupDir)
        : m_file(file), m_folder(file.parent_path())
    {
        // This must come before the lock: in a read-only folder the backup folder could no longer
        // be created, and the move would fail for the wrong reason.
        std::filesystem::create_directories(backupDir);
        // Permission bits do not stop the superuser, so the file itself is flagged. For other
        // users, removing or renaming an entry needs write permission on its folder, not on the
        // file.
        if (::geteuid() == 0)
            m_bFlagged = SetImmutable(true);
        else
            m_bFolderLocked = ::chmod(m_folder.c_str(), 0555) == 0;
    }
    // Undoes just what the constructor managed to do. A file left immutable, or a folder left
    // locked, would block the removal of the test's temporary folder.
    ~UndeletableFile()
    {
        if (m_bFlagged)
            SetImmutable(false);
        if (m_bFolderLocked)
            ::chmod(m_folder.c_str(), 0755);
    }
    // False when neither protection took effect, for example on a file system without inode flags;
    // the test then has to skip.
    bool Holds() const { return m_bFlagged || m_bFolderLocked; }

private:
    bool SetImmutable(bool bOn)
    {
        // Read access is enough for the flag calls, and a file that is already immutable could not
        // be opened for writing when the flag is to be cleared.
        const int fd = ::open(m_file.c_str(), O_RDONLY);
        if (fd < 0)
            return false;
        int iFlags = 0;
        bool bOk = ::ioctl(fd, FS_IOC_GETFLAGS, &iFlags) == 0;
        // Changes one bit and keeps the file's other flags. If reading them failed, iFlags is
        // still 0, and the short-circuit below prevents that 0 from being written back over them.
        iFlags = bOn ? iFlags | FS_IMMUTABLE_FL : iFlags & ~FS_IMMUTABLE_FL;
        bOk = bOk && ::ioctl(fd, FS_IOC_SETFLAGS, &iFlags) == 0;
        ::close(fd);
        return bOk;
    }
    std::filesystem::path m_file;
    std::filesystem::path m_folder;
    bool m_bFlagged = false;
    bool m_bFolderLocked = false;
};

TEST_F(GearImporterTest, AFileCommandWhoseDeleteFailsIsNeitherLoggedNorCountedAsDone)
{
    WriteDated("QPX-Stuck.kqd", "Stuck Pulley", 20200101);
    WriteDated("QPX-Gone.kqd", "Gone Pulley", 20200101);
    WriteFileBytes(gearDir / FILE_COMMANDS_NAME, "delete QPX-*.kqd\n");
    // Declared outside the block so that the result outlives the protection.
    CFileCommandsResult r;
    {
        // The block ends the protection before the fixture cleans up. The skip below returns from
        // the test, and the destructor still runs then.
        UndeletableFile stuck(gearDir / "QPX-Stuck.kqd", BackupDir());
        if (!stuck.Holds())
            GTEST_SKIP() << "this file system lets every file be deleted";
        r = ProcessFileCommands();
        EXPECT_TRUE(Exists("QPX-Stuck.kqd"));
    }
    const std::string sLog = r.m_sLog.utf8_string();
    // The log must not claim a deletion that did not happen.
    EXPECT_FALSE(Holds(sLog, "QPX-Stuck.kqd")) << sLog;
    // The superuser's flag holds back one file, so the other still moves. The folder lock used for
    // other users holds back both, hence the count of 0 there.
    if (::geteuid() == 0)
    {
        // Only the stuck file was held back: the other one went as asked.
        EXPECT_EQ(r.m_nMoved, 1);
        EXPECT_FALSE(Exists("QPX-Gone.kqd"));
        EXPECT_TRUE(Holds(sLog, "DELETED per K-FileCommands.txt: QPX-Gone.kqd")) << sLog;
    }
    else
        EXPECT_EQ(r.m_nMoved, 0);
}

TEST_F(GearImporterTest, ImportNowReplacesNamesakesRunsTheCommandsAndLogsEachAction)
{
    // The starter set, one retired shipped file and two newer pending ones.
    const CShippedGearPlacement placed = PlaceShippedGear();
    // The pending Pulley and Anchor count as updates only because installed namesakes from the
    // starter set are there to be replaced.
    ASSERT_GT(placed.m_nCopied, 2);
    WriteDated("QPX-Old-Winch.kqd", "Old Winch", 20200101);
    WriteDated("_QPX-Pulley.kqd", "Pulley", 20271219);
    WriteDated("_QPX-Anchor.kqd", "Anchor", 20271219);
    WriteFileBytes(gearDir / "Haul.kqn", "snippet");
    WriteFileBytes(gearDir / "Kelvane-Prefs.xml", "<Kelvane/>");
    WriteFileBytes(gearDir / FILE_COMMANDS_NAME, "delete *.kqn\ndelete ../x\ndelete QPX-Old*.kqd\n");

    CGearImporter importer;
    // Nothing happens before the user chooses.
    EXPECT_TRUE(Exists(FILE_COMMANDS_NAME));
    importer.ImportAll();
    EXPECT_EQ(DateOf("QPX-Pulley.kqd"), 20271219);
    EXPECT_EQ(DateOf("QPX-Anchor.kqd"), 20271219);
    // Importing and running the commands must not lose any shipped file, including those without a
    // pending successor.
    for (const CShippedGearFile& f : GetShippedGearFiles())
        EXPECT_TRUE(Exists(f.m_sFileName.utf8_string())) << f.m_sFileName;
    EXPECT_FALSE(Exists("_QPX-Pulley.kqd"));
    EXPECT_FALSE(Exists("QPX-Old-Winch.kqd"));
    EXPECT_TRUE(std::filesystem::exists(BackupDir() / "QPX-Old-Winch.kqd"));
    for (const char* kept : {"Haul.kqn", "Kelvane-Prefs.xml"})
        EXPECT_TRUE(Exists(kept)) << kept;
    EXPECT_EQ(importer.m_nUpdated, 2);
    EXPECT_EQ(importer.m_nAdded, 0);
    EXPECT_TRUE(importer.m_bGearChanged);
    EXPECT_TRUE(importer.m_bCompleted);
    EXPECT_EQ(importer.m_sResultText, "Gear importing completed.");
    // A completed import switches this setting off. The default passed here is 1, so 0 proves that
    // a value was stored.
    EXPECT_EQ(GetSettings().GetInt("Settings", "UpdateOldAddins", 1), 0);

    const std::string sLog = Log();
    EXPECT_EQ(sLog.rfind("Begin Kelvane import log at ", 0), 0u) << sLog;
    EXPECT_TRUE(Holds(sLog, "\r\n-------------------------------------------------------\r\n"));
    EXPECT_TRUE(Holds(sLog, "DELETED per K-FileCommands.txt: QPX-Old-Winch.kqd")) << sLog;
    EXPECT_TRUE(Holds(sLog, "REFUSED per K-FileCommands.txt: ../x")) << sLog;
    // A pattern that fits a file which is not shipped gear is passed over silently, unlike the
    // path above, which is logged as refused.
    EXPECT_FALSE(Holds(sLog, "Haul.kqn")) << sLog;
    // Anchor comes before Pulley although Pulley was written first, so the order of the log does
    // not depend on the order of creation.
    EXPECT_TRUE(Holds(sLog, "UPDATED: Anchor (QPX-Anchor.kqd)\r\nUPDATED: Pulley (QPX-Pulley.kqd)\r\n")) << sLog;
    EXPECT_TRUE(Holds(sLog, "\r\nEnd Kelvane import log at ")) << sLog;
}

TEST_F(GearImporterTest, DatesDecideBetweenAddedUpdatedAndNoChange)
{
    WriteDated("QPX-Pulley.kqd", "Pulley", 20261219);
    // The same date as the installed copy: nothing is counted or changed, but the pending file is
    // still cleared away.
    WriteDated("_QPX-Pulley.kqd", "Pulley", 20261219);
    {
        CGearImporter importer;
        importer.ImportAll();
        EXPECT_EQ(importer.m_nAdded + importer.m_nUpdated, 0);
        EXPECT_FALSE(importer.m_bGearChanged);
        EXPECT_TRUE(Shown("There were not any changes to the gear in this update."));
        EXPECT_FALSE(Exists("_QPX-Pulley.kqd"));
    }
    // No namesake: added; gear not used by default opens the Gear Manager, since shipped gear
    // was installed before.
    WriteDated("_QPX-Rare.kqd", "Rare Block", 20261219, false);
    // An undated old copy is set aside and counts as an update; a dated one is the user's own.
    WriteDated("Winch.kqd", "Winch", 0);
    // The installed copy has neither the shipped file name nor a date, so it is matched by its
    // gear name, Winch.
    WriteDated("_QPX-Winch.kqd", "Winch", 20261219);
    WriteDated("Grab.kqd", "My Grab", 20240101);
    WriteDated("_QPX-Grab.kqd", "Grab", 20261219);
    // The completed import above left this at 0; the second import starts with it on again.
    GetSettings().SetInt("Settings", "UpdateOldAddins", 1);
    CGearImporter importer;
    importer.ImportAll();
    // Added are Rare Block, which has no namesake, and Grab, whose dated neighbour Grab.kqd stays.
    // The one update is Winch, which makes three detail entries in all.
    EXPECT_EQ(importer.m_nAdded, 2);
    EXPECT_EQ(importer.m_nUpdated, 1);
    EXPECT_FALSE(Exists("Winch.kqd"));
    EXPECT_TRUE(std::filesystem::exists(BackupDir() / "Winch.kqd"));
    EXPECT_TRUE(Exists("Grab.kqd"));
    EXPECT_TRUE(Holds(Log(), "DELETED: Winch (Winch.kqd).\r\nUPDATED: Winch (QPX-Winch.kqd)")) << Log();
    ASSERT_EQ(importer.m_vDetails.size(), 3u);
    EXPECT_TRUE(importer.m_bOpenGearManager);
    // A value other than 0 beforehand, so that the 0 read below must come from the call.
    GetSettings().SetInt("Settings", "Gear Manager-Industry Combo", 5);
    EXPECT_TRUE(importer.ShowResultAndAskForGearManager());
    EXPECT_EQ(GetSettings().GetInt("Settings", "Gear Manager-Industry Combo", -1), 0);
}

TEST_F(GearImporterTest, AFirstInstallationOpensNoGearManager)
{
    // The same rare gear that opens the Gear Manager in the test above; here no shipped gear was
    // installed before, so it must not.
    WriteDated("_QPX-Rare.kqd", "Rare Block", 20261219, false);
    CGearImporter importer;
    importer.ImportAll();
    EXPECT_EQ(importer.m_nAdded, 1);
    EXPECT_FALSE(importer.m_bOpenGearManager);
    EXPECT_FALSE(importer.ShowResultAndAskForGearManager());
}

TEST_F(GearImporterTest, ACancelPartWayLeavesTheRestPending)
{
    WriteDated("_QPX-A.kqd", "A", 20261219);
    WriteDated("_QPX-B.kqd", "B", 20261219);
    WriteDated("_QPX-C.kqd", "C", 20261219);
    CGearImporter importer;
    // Before the import a Yes only arms the cancel; Import Now clears it again.
    messages.answers = {IDYES};
    // False means the dialog stays open.
    EXPECT_FALSE(importer.OnCancel());
    // If the earlier Yes were still in force, the next step would import nothing.
    importer.BeginImport();
    EXPECT_TRUE(importer.ImportNext());
    messages.answers = {IDYES};
    EXPECT_FALSE(importer.OnCancel());
    // The cancel takes effect between files: A is already installed in full, and B is not begun.
    EXPECT_FALSE(importer.ImportNext());
    // Still needed after a cancel, since the result text is set by then.
    importer.FinishImport();
    EXPECT_EQ(importer.m_sResultText, "Gear importing canceled.");
    EXPECT_TRUE(Exists("QPX-A.kqd"));
    EXPECT_TRUE(Exists("_QPX-B.kqd"));
    EXPECT_TRUE(Exists("_QPX-C.kqd"));
    // A cancelled import leaves the setting on, so the waiting gear can be offered again.
    EXPECT_EQ(GetSettings().GetInt("Settings", "UpdateOldAddins", 1), 1);
    EXPECT_TRUE(importer.OnCancel());   // finished: Cancel closes
    EXPECT_TRUE(CGearImporter::HasGearToImport());
}

TEST_F(GearImporterTest, EachStepShowsTheIconOfTheGearItImports)
{
    WriteDated("_QPX-A.kqd", "A", 20261219);
    CAddin pending;
    pending.m_bLoadImages = false;
    ASSERT_TRUE(pending.ReadPath(wxString::FromUTF8(GearFile("_QPX-A.kqd"))));
    // With an empty icon the comparison below would prove nothing.
    ASSERT_FALSE(pending.GetIconData().empty());
    CGearImporter importer;
    EXPECT_TRUE(importer.GetCurrentIcon().empty());
    importer.BeginImport();
    EXPECT_TRUE(importer.ImportNext());
    EXPECT_EQ(importer.GetCurrentIcon(), pending.GetIconData());
    // The one pending file was handled by the call before, so this one finds no more work and
    // returns false.
    EXPECT_FALSE(importer.ImportNext());
    importer.FinishImport();
    EXPECT_TRUE(importer.GetCurrentIcon().empty());
}

TEST_F(GearImporterTest, AskLaterIsToldWheneverGearWaits)
{
    WriteDated("_QPX-A.kqd", "A", 20261219);
    CGearImporter importer;
    // Declining leaves the pending file where it is; only the message tells the user that it
    // waits.
    importer.OnAskLater();
    EXPECT_FALSE(importer.ShowResultAndAskForGearManager());
    EXPECT_TRUE(Shown("You will have the opportunity to import gear the next time you start Kelvane."));
    EXPECT_TRUE(Exists("_QPX-A.kqd"));
}

TEST_F(GearImporterTest, AnUnreadablePendingFileStaysAndABadDateIsOnlyReported)
{
    WriteFileBytes(gearDir / "_QPX-Broken.kqd", "not a gear file");
    // Date 0 with no installed namesake: the gear is still installed and is the single addition
    // counted below, while the broken file keeps its pending name.
    WriteDated("_QPX-Undated.kqd", "Undated", 0);
    CGearImporter importer;
    importer.ImportAll();
    EXPECT_TRUE(Exists("_QPX-Broken.kqd"));
    EXPECT_TRUE(Exists("QPX-Undated.kqd"));
    EXPECT_EQ(importer.m_nAdded, 1);
}

}
