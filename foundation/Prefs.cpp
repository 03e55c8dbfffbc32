/*
 * Remembers in an XML file in the gear folder which gear is used. The root holds one "Gear"
 * element, and in that each gear has an element whose text is its choice. Init loads the file or
 * makes a new one, rescuing choices from a damaged one, and must come before the other calls. They
 * all work on one shared document with one current position: FindGear puts it on an entry, and the
 * caller reads or changes that entry at once. Changes stay in memory until Write, which RenameGear
 * and the destructor call.
 */
#include "foundation/Prefs.h"

#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "platform/File.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/log.h>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

const char kPrefsFileName[] = "Kelvane-Prefs.xml";
const char kRootName[] = "Kelvane";
const char kGearName[] = "Gear";
// The file version the root's "Version" attribute carries (written, never read).
constexpr double kPrefsFileVersion = 12.13;
// The type id of gear made from a gear file; only such gear has a file name in its key.
constexpr int kAddinBitmapIconID = 335;

// Plain ranges rather than the locale's idea of a letter, so that a text gives the same tag name
// under any locale.
bool IsAsciiLetter(wxUniChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

// Looks at the name itself without following a link: a link that leads nowhere still counts as
// present, so Init does not take the place for free.
bool PathExists(const wxString& sPath)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(sPath.utf8_string(), ec));
}

}

CPrefs::CPrefs() = default;

CPrefs::~CPrefs()
{
    // An empty document means that nothing was loaded or made, and saving it would put an empty
    // file in place of the choices. A blocked one belongs to a damaged file that has no copy.
    if (m_markup.GetDocTextU16().empty() || m_bWriteBlocked)
        return;
    if (m_markup.IsWellFormedDocument())
        Write();
    else
    {
        PostMsg(false, "m_markup is NOT well-formed", "m_markup is NOT well-formed", POSTMSG_BETA, "", false);
        DebugLine("m_markup is NOT well-formed");
    }
}

void CPrefs::DebugLine(const wxString& sText, const CHere& here) const
{
    // The function and line are those of the caller, taken through the defaulted place; the
    // callback is optional, and without one the line is dropped.
    if (m_debugLine)
        m_debugLine(__FILE__, here.Function(), here.Line(), sText);
}

void CPrefs::AssertInitialized(const CHere& here) const
{
    // Hands on the caller's place, so the report names the method that was called too early and
    // not this check.
    if (!m_bInitialized)
        PostAssertion("ASSERT() failed.", here);
}

bool CPrefs::Init()
{
    // Set before anything else, because CreateDefaultFile, FindGear and Write, used further down,
    // check it.
    m_bInitialized = true;
    // A repeated Init starts without the block and the backup path of the one before.
    m_bWriteBlocked = false;
    m_sBackupPath.clear();
    m_sPrefsPath = GetGearFolder() + "/" + kPrefsFileName;

    const bool bExisted = PathExists(m_sPrefsPath);
    std::vector<std::pair<wxString, wxString>> readable;
    if (bExisted)
    {
        if (m_markup.LoadFile(m_sPrefsPath) && HasUsableRoot())
        {
            // A file the user made read-only is read and never replaced; it is said once, now.
            wxString sWhy;
            if (!ResolveSaveTarget(m_sPrefsPath, nullptr, &sWhy))
                KvMessageBox(wxString::Format("The preferences file \"%s\" cannot be saved: %s Kelvane uses the gear "
                                              "choices in it, but changes to them are not kept.",
                                              m_sPrefsPath, sWhy),
                             MB_OK | MB_ICONWARNING);
            return m_markup.IsWellFormedDocument();
        }
        const wxString sText = "The preference file exists but there was an error loading it.";
        DebugLine(sText);
        // The choices in it are not thrown away: the file is kept under another name first, and
        // every choice that can still be read goes into the new file.
        readable = ReadableChoices(m_sPrefsPath);
        if (!KeepUnreadableFile())
        {
            // From here on Write refuses and the destructor returns early, so neither a rename nor
            // the end of the program replaces the one file that still holds the choices.
            m_bWriteBlocked = true;
            const wxString sUser = wxString::Format(
                "The preferences file \"%s\" could not be read, and no copy of it could be kept. Kelvane leaves it "
                "as it is and does not save gear choices in this session.",
                m_sPrefsPath);
            PostMsg(false, sText, sUser, POSTMSG_ERROR, "", true);
            const wxString sFailed = wxString::Format("%sPostErr of the preference file failed.", "RE-creation");
            DebugLine(sFailed);
            PostMsg(false, sFailed, sFailed, POSTMSG_RECORD_ONLY, "", false);
            return false;
        }
    }

    // Writes to the same path. After a damaged file this may come only once KeepUnreadableFile has
    // succeeded, since a file that was copied, not moved, still stands there and is overwritten
    // now.
    if (!CreateDefaultFile())
    {
        const wxString sText =
            wxString::Format("%sPostErr of the preference file failed.", bExisted ? "RE-creation" : "Creation");
        DebugLine(sText);
        PostMsg(false, sText, sText, POSTMSG_ERROR, "", true);
        return false;
    }
    // The new document is in memory already; loading it back shows that what reached the disk can
    // be read again.
    if (!m_markup.LoadFile(m_sPrefsPath))
    {
        const wxString sText =
            wxString::Format("The preferences file was %screated but it filed to load.", bExisted ? "RE-" : "");
        DebugLine(sText);
        PostMsg(false, sText, sText, POSTMSG_ERROR, "", true);
        return false;
    }
    if (bExisted)
    {
        int nKept = 0;
        // FindGear leaves the position on the entry it found or added, which is where the data
        // goes. A name found twice in the damaged file ends with its last value.
        for (const auto& [sTag, sData] : readable)
            if (FindGear(sTag, true) && m_markup.SetElementData(m_markup.GetCurrentPosition(), sData))
                ++nKept;
        // CreateDefaultFile saved the file without entries, so the rescued choices need a save of
        // their own.
        if (nKept > 0)
            Write();
        const wxString sText = "The preference file exists but there was an error loading it.";
        const wxString sUser = wxString::Format(
            "The preferences file \"%s\" is damaged and could not be read. The damaged file was kept as \"%s\". "
            "Kelvane made a new preferences file and kept the %d gear choices it could still read from the damaged "
            "one; gear without a choice is shown.",
            m_sPrefsPath, m_sBackupPath, nKept);
        PostMsg(false, sText, sUser, POSTMSG_ERROR, "", true);
    }
    return m_markup.IsWellFormedDocument();
}

// The entries of a file the XML reader gave up on, found one by one: an element named as
// GetGearTagName names entries, holding "Used" or "Unused" and closed at once. The file is read
// as bytes (UTF-16 with its byte-order mark, or any 8-bit encoding), since the names are ASCII.
std::vector<std::pair<wxString, wxString>> CPrefs::ReadableChoices(const wxString& sPath)
{
    std::vector<std::pair<wxString, wxString>> found;
    wxFFile file;
    {
        // Keeps wxWidgets from logging a failed open; the inner block ends the silence before the
        // reading starts.
        wxLogNull quiet;
        if (!file.Open(sPath, "rb"))
            return found;
    }
    std::string bytes;
    char buf[65536];
    // Reading stops once 64 MiB are held, so a huge file cannot fill the memory; entries beyond
    // that are not found.
    for (std::size_t n; (n = file.Read(buf, sizeof buf)) > 0 && bytes.size() < (64u << 20);)
        bytes.append(buf, n);
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
    {
        // Offset of the low byte in each two-byte unit: 0 after the mark FF FE, 1 after FE FF. A
        // unit whose high byte is 0 becomes its low byte, so 3C 00 gives "<" in the first case;
        // any other becomes "?", which cannot be part of a name and so matches no entry.
        const std::size_t lowByte = bytes[0] == '\xFF' ? 0 : 1;
        std::string narrow;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            narrow += bytes[i + 1 - lowByte] == 0 ? bytes[i + lowByte] : '?';
        bytes.swap(narrow);
    }
    auto isNameChar = [](char c) {
        return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '-' || c == '.';
    };
    // For example "<ID-335-a.xml>Used</ID-335-a.xml>" gives the pair "ID-335-a.xml" and "Used".
    // The search goes on one character after each hit, so a broken entry does not hide the next.
    for (std::size_t at = bytes.find("<ID-"); at != std::string::npos; at = bytes.find("<ID-", at + 1))
    {
        std::size_t end = at + 1;
        while (end < bytes.size() && isNameChar(bytes[end]))
            ++end;
        // A name followed by anything but ">" is passed over, be it an attribute, a space or the
        // end of the file.
        if (end >= bytes.size() || bytes[end] != '>')
            continue;
        const std::string name = bytes.substr(at + 1, end - at - 1);
        for (const char* value : {"Used", "Unused"})
        {
            // The closing tag is compared too, so an entry cut off halfway is not taken. As end
            // lies inside the bytes, end + 1 is at most their size and compare does not throw; a
            // text that is too short is just unequal.
            const std::string whole = std::string(value) + "</" + name + ">";
            if (bytes.compare(end + 1, whole.size(), whole) == 0)
                found.emplace_back(wxString::FromUTF8(name), value);
        }
    }
    return found;
}

// A well-formed file whose root is not "Kelvane" holds no choices this program can find, and every
// look-up in it would report a problem: it is treated as unreadable. A root without "Gear" gets one.
bool CPrefs::HasUsableRoot()
{
    m_markup.ResetPosition();
    if (!m_markup.FindElement("/" + wxString(kRootName)))
        return false;
    if (!m_markup.EnterElement())
        return false;
    if (!m_markup.FindElement(kGearName))
    {
        // The failed search was made inside the root, so the way down is taken again from the top
        // before the element is added there. The addition is in memory until the next Write.
        m_markup.ResetPosition();
        m_markup.FindElement(kRootName);
        m_markup.EnterElement();
        if (!m_markup.AddElement(kGearName))
            return false;
        DebugLine("The preference file had no \"Gear\" element; one was added.");
    }
    m_markup.ResetPosition();
    return true;
}

// Picks the first free name: the time stamp alone, then with "-2" up to "-99" for files kept
// within the same second. With all of them taken it gives up and returns false, and Init then
// blocks saving.
bool CPrefs::KeepUnreadableFile()
{
    const wxString sStamp = wxDateTime::Now().Format("%Y%m%d-%H%M%S");
    const std::filesystem::path from = m_sPrefsPath.utf8_string();
    std::filesystem::path to;
    for (int i = 1; i < 100; ++i)
    {
        wxString sName = GetGearFolder() + "/Kelvane-Prefs-unreadable-" + sStamp;
        if (i > 1)
            sName += wxString::Format("-%d", i);
        sName += ".xml";
        if (!PathExists(sName))
        {
            to = sName.utf8_string();
            break;
        }
    }
    if (to.empty())
        return false;
    std::error_code ec;
    // A copy leaves the old file in place until the new one has been written whole; a file that
    // cannot even be read is moved aside instead.
    if (!std::filesystem::copy_file(from, to, ec))
    {
        std::error_code moved;
        // After a move the old path is empty, and CreateDefaultFile makes the file anew.
        std::filesystem::rename(from, to, moved);
        if (moved)
            return false;
    }
    // Set only on success; Init quotes it to the user.
    m_sBackupPath = wxString::FromUTF8(to.string());
    DebugLine("The unreadable preference file was kept as " + m_sBackupPath + ".");
    return true;
}

// Replaces whatever the document held, even a half-loaded damaged file, and returns the result of
// the save.
bool CPrefs::CreateDefaultFile()
{
    AssertInitialized();
    m_markup.SetDocFlags(0);   // a fresh file is UTF-8, whatever the unreadable one was
    m_markup.SetDocText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    m_markup.AddElement(kRootName);
    m_markup.SetAttribute(m_markup.GetCurrentPosition(), "Version", FormatDouble(kPrefsFileVersion, 2));
    m_markup.EnterElement();
    m_markup.AddElement(kGearName);
    m_markup.EnterElement();

    XmlElementInfo gear;
    XmlElementInfo root;
    // Inside "Gear" the parent position is "Gear" itself; its parent must be the root, and the
    // root's parent 0, the top of the document. FindGear goes down exactly these two levels.
    const bool bTwoDeep = m_markup.GetElementInfo(m_markup.GetParentPosition(), gear) && gear.m_iParent != 0 &&
                          m_markup.GetElementInfo(gear.m_iParent, root) && root.m_iParent == 0;
    if (!bTwoDeep)
        PostAssertion("ASSERT() failed.");
    return Write();
}

// Returns true only when the file was saved. The document is replaced by its formatted text on the
// way, so a position taken before this call must not be used after it; FindGear starts from the
// top each time.
bool CPrefs::Write()
{
    AssertInitialized();
    if (m_bWriteBlocked)
        return false;
    // An ill-formed document would be read back as an unreadable file next time: it stays unwritten.
    if (!m_markup.IsWellFormedDocument())
    {
        DebugLine("m_markup is NOT well-formed");
        PostMsg(false, "m_markup is NOT well-formed", "m_markup is NOT well-formed", POSTMSG_BETA, "", false);
        return false;
    }
    if (!m_markup.SetDocText(m_markup.FormatDocU16(17)))
    {
        DebugLine("m_markup is NOT well-formed");
        return false;
    }
    if (m_markup.SaveFile(m_sPrefsPath))
        return true;
    DebugLine("Unable to write " + m_sPrefsPath + ": " + m_markup.GetResultLog());
    return false;
}

// Forgets all choices by putting an empty "Gear" in place of the old one, after which gear goes by
// the caller's default. It does not save; without a root or "Gear" nothing changes.
void CPrefs::ResetGear()
{
    AssertInitialized();
    m_markup.ResetPosition();
    if (!m_markup.FindElement(kRootName) || !m_markup.EnterElement())
        return;
    if (!m_markup.FindElement(kGearName))
        return;
    m_markup.RemoveCurrentElement();
    m_markup.AddElement(kGearName);
}

// On true the current position is on the entry and stays good until the next call that moves it. A
// missing entry with bAdd false is a normal answer and is not reported; a missing "Gear" is.
bool CPrefs::FindGear(const wxString& sTagName, bool bAdd)
{
    AssertInitialized();
    // An empty name would match any element; the bad parameters behind it were reported already.
    if (sTagName.empty())
        return false;

    // Starts from the top because earlier calls may have left the position anywhere, and ends
    // inside "Gear" ahead of its first entry.
    auto enterGear = [this](wxString& sProblem) {
        m_markup.ResetPosition();
        for (const char* name : {kRootName, kGearName})
        {
            if (!m_markup.FindElement(name))
            {
                sProblem = wxString::Format("Missing \"%s\" element.", name);
                return false;
            }
            if (!m_markup.EnterElement())
            {
                sProblem = wxString::Format("Unable to enter \"%s\" element.", name);
                return false;
            }
        }
        return true;
    };

    wxString sProblem;
    if (enterGear(sProblem))
    {
        if (m_markup.FindElement(sTagName))
            return true;
        if (!bAdd)
            return false;
        if (!m_markup.AddElement(sTagName))
            sProblem = wxString::Format("Unable to add \"%s\" element.", sTagName);
        else if (enterGear(sProblem))
        {
            // The addition is checked by a fresh search from the first entry, since FindElement
            // looks onward from the current position.
            if (m_markup.FindElement(sTagName))
                return true;
            sProblem = wxString::Format("Unable to find \"%s\" element after adding it.", sTagName);
        }
    }
    // Reached only with a problem text set: each failing path above fills it.
    PostMsg(false, sProblem, sProblem, POSTMSG_BETA, "", false);
    return false;
}

// Gear from a file must come with a file name and other gear without one. (335, "My Gear.xml")
// gives "ID-335-My_Gear.xml", and (12, "") gives "ID-12-" with its closing hyphen. Bad parameters
// give an empty name, which FindGear refuses.
wxString CPrefs::GetGearTagName(int iBitmapIconID, const wxString& sFilename)
{
    const bool bValid = iBitmapIconID == kAddinBitmapIconID ? !sFilename.empty() : sFilename.empty();
    if (!bValid)
    {
        const wxString sText = wxString::Format("Invalid parameters (iBitmapIconID=%d, filename length=%d, filename=\"%s\")",
                                                iBitmapIconID, static_cast<int>(sFilename.length()), sFilename);
        PostMsg(false, sText, sText, POSTMSG_BETA, "", false);
        return wxString();
    }
    return MakeTagName(wxString::Format("ID-%s-%s", wxString::Format("%d", iBitmapIconID), sFilename));
}

// An XML name may not begin with a digit, hyphen or dot, so a text that does not start with an
// ASCII letter gets "_" in front: "9a b" becomes "_9a_b". An empty text gives "_".
wxString CPrefs::MakeTagName(const wxString& sText)
{
    wxString sName;
    if (sText.empty() || !IsAsciiLetter(sText[0]))
        sName = "_";
    for (const wxUniChar c : sText)
        sName += (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '-' || c == '.') ? c : wxUniChar('_');
    return sName;
}

// The match is exact, so "used" is invalid. Empty and invalid are kept apart because
// GetGearLoadingEnum replaces an empty text by the default but not an invalid one.
GearLoadingState CPrefs::ParseGearLoading(const wxString& sText)
{
    if (sText == "Used")
        return GEAR_LOADING_USED;
    if (sText == "Unused")
        return GEAR_LOADING_UNUSED;
    if (sText.empty())
        return GEAR_LOADING_EMPTY;
    return GEAR_LOADING_INVALID;
}

// Changes the document in memory and adds the entry if needed; saving is left to the caller or the
// destructor.
void CPrefs::SetGearLoading(int iBitmapIconID, const wxString& sFilename, int iState)
{
    if (iState != GEAR_LOADING_USED && iState != GEAR_LOADING_UNUSED)
        PostAssertion("ASSERT() failed.");
    const wxString sTagName = GetGearTagName(iBitmapIconID, sFilename);
    if (!FindGear(sTagName, true))
    {
        const wxString sText = wxString::Format("Unable to find \"%s\" for \"%s\".", sTagName, sFilename);
        PostMsg(false, sText, sText, POSTMSG_BETA, "", false);
        DebugLine(sText);
        return;
    }
    wxString sData;
    // RenameGear may pass on an empty or invalid state. Empty is stored as an empty text, which
    // later reads as no choice; invalid becomes "Error", which is read back as invalid.
    switch (iState)
    {
    case GEAR_LOADING_USED: sData = "Used"; break;
    case GEAR_LOADING_UNUSED: sData = "Unused"; break;
    case GEAR_LOADING_EMPTY: break;
    default: sData = "Error"; break;
    }
    if (!m_markup.SetElementData(m_markup.GetCurrentPosition(), sData))
    {
        const wxString sText = wxString::Format("SetData() failed for \"%s\" after finding \"%s\".", sTagName, sFilename);
        PostMsg(false, sText, sText, POSTMSG_BETA, "", false);
        DebugLine(sText);
    }
}

GearLoadingState CPrefs::GetGearLoadingEnum(int iBitmapIconID, const wxString& sFilename, bool bDefaultUsed)
{
    // Without frame options gear counts as used, whatever the file or bDefaultUsed says.
    if (PostMsg(GetFrameOptions() != nullptr, "pFrame is null.", "pFrame is null.", POSTMSG_BETA, "", true))
        return GEAR_LOADING_USED;
    // Asking adds no entry, so gear without a choice keeps following the caller's default.
    if (FindGear(GetGearTagName(iBitmapIconID, sFilename), false))
    {
        const wxString sText = m_markup.GetElementData(m_markup.GetCurrentPosition());
        if (!sText.empty())
            return ParseGearLoading(sText);
    }
    return bDefaultUsed ? GEAR_LOADING_USED : GEAR_LOADING_UNUSED;
}

bool CPrefs::IsGearUsed(int iBitmapIconID, const wxString& sFilename, bool bDefaultUsed)
{
    AssertInitialized();
    // An invalid text counts as not used, even when bDefaultUsed is true.
    return GetGearLoadingEnum(iBitmapIconID, sFilename, bDefaultUsed) == GEAR_LOADING_USED;
}

// Moves the choice of a gear file to its new name and saves at once. "a b.xml" and "a_b.xml" share
// one tag, so between these there is nothing to move. Without an old entry the new name goes by
// the default.
void CPrefs::RenameGear(const wxString& sOldFilename, const wxString& sNewFilename)
{
    const wxString sOldTag = GetGearTagName(kAddinBitmapIconID, sOldFilename);
    const wxString sNewTag = GetGearTagName(kAddinBitmapIconID, sNewFilename);
    // An invalid new name has no entry to move to: the old one stays where it is.
    if (sOldTag == sNewTag || sNewTag.empty())
        return;
    if (!FindGear(sOldTag, false))
        return;
    // The text must be read before the removal, which takes the entry away from under the current
    // position. An entry already under the new name is overwritten.
    const wxString sText = m_markup.GetElementData(m_markup.GetCurrentPosition());
    m_markup.RemoveCurrentElement();
    SetGearLoading(kAddinBitmapIconID, sNewFilename, ParseGearLoading(sText));
    Write();
}
