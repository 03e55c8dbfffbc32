#pragma once
// Small shared functions: words for counts, shortened texts, error texts, temporary file names,
// deleting, moving and testing files, path parts, build-date texts and opening a file, folder or
// web address in the desktop's own handler.
#include "foundation/Here.h"

#include <wx/string.h>

#include <exception>

class CHelpers
{
public:
    static wxString GetSingularOrPlural(int iCount, const wxString& sPlural, const wxString& sSingular);
    static wxString GetPluralS(int iCount);
    static wxString GetIsOrAre(int iCount);
    // At most iMaxChars characters: a longer text is cut, trimmed and ends with "...".
    static wxString GetTruncatedString(const wxString& sText, int iMaxChars);

    // The exception's own text (at most 255 characters), or "Unknown error".
    static wxString GetExceptionMessage(const std::exception& e);
    // The text of errno, ending in exactly one "."; with the number as "<text> (error #<n>).".
    // Call it directly after the failing call.
    static wxString GetLastErrorText(bool bWithNumber);

    // Reserves a temporary file from a template beginning "~Zt" that holds one "*": the "*"
    // becomes the first free number 00 to 99, and the file is created empty in this user's private
    // temporary folder, never reusing an existing file. An empty template gives a file with a
    // random name. Empty (after a report) when nothing could be reserved. The caller deletes it.
    static wxString BuildTempFilename(wxString sTemplate);

    static bool DeleteFile(const wxString& sPath, bool bShowBox, wxString* psError = nullptr);
    // Renames or moves a file; an existing target is left alone and the move fails.
    static bool MoveFile(const wxString& sFrom, const wxString& sTo, wxString* psError = nullptr);
    static bool FileExists(const wxString& sPath);

    // Path parts; the folder keeps its closing "/" and extensions come in lower case.
    static wxString GetFolderFromPath(const wxString& sPath);
    static wxString GetFilenameFromPath(const wxString& sPath, bool bWithExtension);
    static wxString GetFileExtension(const wxString& sPath, bool bWithDot);
    // Extensions are given without their dot; empty ones are not compared.
    static bool IsFileExtensionOneOf(const wxString& sPath, const wxString& sExt1, const wxString& sExt2 = "",
                                     const wxString& sExt3 = "", const wxString& sExt4 = "",
                                     const wxString& sExt5 = "", const wxString& sExt6 = "",
                                     const wxString& sExt7 = "");

    // Build-date texts as the compiler writes them ("Sep 30 2024", "Sep  3 2024").
    static wxString GetDisplayDateFromMacroDate(const wxString& sDate);
    static wxString GetYYYYMMDDDFromMacroDate(const wxString& sDate, bool bWithHyphens);

    // What OpenFile does with a path or address.
    enum class EOpenTarget
    {
        Refused,        // neither an http/https address nor an existing file or folder
        WebAddress,
        LocalPath,
    };
    static EOpenTarget ClassifyOpenTarget(const wxString& sPath);
    // Opens an http or https address in the browser, or an existing file or folder in its
    // default application, with an argument list and never through a shell. On failure reports
    // "Error <n> opening "<path>"." as asked.
    struct OpenFileOptions
    {
        bool bMaximized = false;    // the desktop has no maximised launch: accepted, no effect
        bool bPostReport = false;   // a failure goes to the debug log with the caller's place
        bool bShowBox = false;      // a failure is shown in a box
    };
    // The report names the place of the call.
    static bool OpenFile(const wxString& sPath, OpenFileOptions options, const CHere& here = CHere());

    // What hands a target to the desktop; tests install one that launches nothing. Null restores
    // the desktop's.
    using Launcher = bool (*)(const wxString& sTarget, EOpenTarget eKind);
    static void SetLauncher(Launcher pfnLauncher);
};
