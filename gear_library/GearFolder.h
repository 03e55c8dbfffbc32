#pragma once
// The gear folder: made with its parents when missing and proved writable by a test file, and
// filled at start with the program's shipped gear set.
#include <wx/string.h>

#include <cstddef>
#include <vector>

// True when the gear folder exists (made when missing) and passed the write test.
bool MakeSureGearFolderExists();
// Makes every missing level of a folder path; true when the folder exists afterwards.
bool CreateFolderPath(const wxString& sPath);
// Runs the write test in the folder sPath; true when files can be created, renamed and deleted
// there. No rights are granted to anybody: the folder is the user's own.
bool ChangeFolderPermissions(const wxString& sPath);

// What PlaceShippedGear did.
struct CShippedGearPlacement
{
    int m_nCopied = 0;    // shipped files the folder lacked, copied in under their own names
    int m_nPending = 0;   // newer shipped files left as "_QPX-" files for the gear importer
    int m_nFailed = 0;
};

// Places the shipped gear set the way a setup program would: a shipped "QPX-" file the gear folder
// lacks is copied in; one whose copy in the folder carries an older gear date is copied in as the
// pending "_QPX-" file for the importer. Files that are the same or newer are left alone. The set's
// "Version.txt" is placed where the folder holds none or an older date.
CShippedGearPlacement PlaceShippedGear();

// The shipped gear set built into the program: file name and bytes of each.
struct CShippedGearFile
{
    wxString m_sFileName;
    const unsigned char* m_pData = nullptr;
    size_t m_nSize = 0;
};
std::vector<CShippedGearFile> GetShippedGearFiles();
