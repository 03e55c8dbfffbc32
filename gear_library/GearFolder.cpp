// The gear folder's existence and write test.
#include "gear_library/GearFolder.h"
#include "app/MainFrame.h"

#include "app/GlobalAccessors.h"
#include "foundation/AppServices.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "gear_library/GearLibraryServices.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Lengths are compared with the closing separator included, so 259 characters pass and 260 do not.
constexpr size_t kMaxPathChars = 260;

wxString WithSeparator(wxString s)
{
    if (!s.EndsWith("/"))
        s += "/";
    return s;
}

// A name no earlier run or other user of the folder can hold: the process and a random part.
wxString UniqueTestName(const wxString& sStem)
{
    std::random_device rd;
    return wxString::Format("%s-%lu-%08x.txt", sStem, static_cast<unsigned long>(::getpid()),
                            static_cast<unsigned>(rd()));
}

// The help page on the gear folder's permissions; with no web service set, its name.
wxString PermissionsHelpPage()
{
    const wxString sAddress = BuildWebServiceAddress("/permissions");
    return sAddress.empty() ? wxString("the help page \"permissions\"") : sAddress;
}

// The length is tested first, so a path that is too long counts as missing without a look at the
// disk.
bool FolderExists(const wxString& sPath) { return sPath.length() < kMaxPathChars && wxFileName::DirExists(sPath); }
}

// Works from the top level down, since mkdir makes one level at a time. The search starts at 1 to
// pass over the root's slash, and the added closing slash brings in the last level: "/a/b" is
// tried as "/a" and then "/a/b".
bool CreateFolderPath(const wxString& sPath)
{
    const wxString s = WithSeparator(sPath);
    if (s.length() >= kMaxPathChars)
        return false;
    for (size_t i = s.find('/', 1); i != wxString::npos; i = s.find('/', i + 1))
    {
        const wxString sLevel = s.Left(i);
        if (!wxFileName::DirExists(sLevel))
            ::mkdir(sLevel.fn_str(), 0755);   // a level that cannot be made is passed over
    }
    // Only the folder's existence at the end decides, so a failed mkdir does no harm when the
    // level is there after all.
    return FolderExists(s);
}

// Creates, writes, closes, renames and deletes one small file, and passes only when each of these
// steps succeeds. A failure is recorded and shown to the user before false is returned.
bool ChangeFolderPermissions(const wxString& sPath)
{
    const wxString sFolder = WithSeparator(sPath);
    wxString sMessage;
    bool bPassed = false;
    if (!FolderExists(sFolder))
        sMessage = wxString::Format("Error P%s occurred.\n\nPlease contact %s for assistance and state the above error "
                                    "number.",
                                    "1109", GetSupportContact());
    else
    {
        // Names made for this test alone: an earlier run's leftovers, or anybody else's files,
        // are never touched, and nothing is deleted that this test did not create.
        const wxString sTest = sFolder + UniqueTestName("TestFile");
        const wxString sRenamed = sFolder + UniqueTestName("RenamedFile");
        bool bCreated = false;
        bool bRenamed = false;
        // O_EXCL makes the open fail when the name is already taken, so bCreated can only stand
        // for a file made here.
        const int fd = ::open(sTest.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
        {
            bCreated = true;
            static const char kText[] = "Test file contents";
            // The size less 1 leaves out the string's closing null, so 18 bytes are written; a
            // short write counts as a failure.
            const bool bWritten = ::write(fd, kText, sizeof kText - 1) == static_cast<ssize_t>(sizeof kText - 1);
            // The close is done whether or not the write succeeded, so the descriptor is released
            // on both paths and before the file is moved.
            const bool bClosed = ::close(fd) == 0;
            if (bWritten && bClosed && CHelpers::MoveFile(sTest, sRenamed))
            {
                bRenamed = true;
                bPassed = CHelpers::DeleteFile(sRenamed, false);
            }
        }
        if (!bPassed)
        {
            PostMsg(false, wxString::Format("Error P%s occurred with gear folder permissions.", "1113"), "",
                    POSTMSG_RECORD_ONLY, "", false);
            sMessage = wxString::Format("Error P%s occurred confirming the gear folder's file permissions.\n\nPlease "
                                        "visit %s for information on changing the gear folder permissions.\n\nFor "
                                        "additional assistance, contact %s and state the above error number.",
                                        "1113", PermissionsHelpPage(), GetSupportContact());
            // The leftover has one of two names: the first when the write, close or move failed,
            // the second when only the delete failed. When the open failed there is nothing to
            // remove.
            if (bCreated && !bRenamed)
                ::unlink(sTest.fn_str());
            else if (bRenamed)
                ::unlink(sRenamed.fn_str());
        }
    }
    if (!sMessage.empty())
    {
        // The splash screen is taken down before the box, which waits for the user's answer.
        if (CMainFrame* pFrame = GetMainFrame())
            pFrame->HideSplashScreen();
        KvMessageBox(sMessage, MB_OK | MB_ICONWARNING);
    }
    return bPassed;
}

bool MakeSureGearFolderExists()
{
    // A folder that had to be made goes through the same write test as one that was there, so true
    // means tested in both cases. The error below is for a folder that could not be made; a failed
    // test has already shown its own message.
    const wxString sPath = WithSeparator(CAddin::GetAddinFolder());
    if (FolderExists(sPath))
        return ChangeFolderPermissions(sPath);
    if (CreateFolderPath(sPath))
        return ChangeFolderPermissions(sPath);
    PostMsg(false, wxString::Format("Error creating the folder named %s.", sPath),
            wxString::Format("Error creating the folder named %s.", sPath), POSTMSG_ERROR, "", true);
    return false;
}
