#pragma once
// Gear whose stored picture or icon does not decode, met while gear records are read. Such an
// item shows a placeholder and keeps its bytes as read. A record read on its own tells the user
// at once; a document's read lists its gear here, and whoever opened the document tells them in
// one box that names it.
#include <wx/string.h>

#include <vector>

struct CDamagedGearPicture
{
    wxString sGear;   // the gear's name
    wxString sFile;   // the gear file it was read from, empty for a record inside a document
    bool bPicture = false;
    bool bIcon = false;
};

// While one is alive (the innermost, when they nest), the damaged pictures met are listed in it
// and not told one by one.
class CDamagedGearPictures
{
public:
    CDamagedGearPictures();
    ~CDamagedGearPictures();
    CDamagedGearPictures(const CDamagedGearPictures&) = delete;
    CDamagedGearPictures& operator=(const CDamagedGearPictures&) = delete;

    bool empty() const { return m_vGear.empty(); }
    // One line per gear, as '"Anchor Bolt Hanger" (picture and icon)'.
    wxString ListText() const;
    // Tells the listed gear in one box that names the file they were read from (a document or
    // a snippet); nothing when none was listed.
    void TellFor(const wxString& sPath) const;

private:
    friend void ReportDamagedGearPicture(const CDamagedGearPicture& damaged);
    std::vector<CDamagedGearPicture> m_vGear;
    CDamagedGearPictures* m_pOuter;
};

// Listed in the collection alive, or told at once, once per gear file (or per gear) in a run.
void ReportDamagedGearPicture(const CDamagedGearPicture& damaged);
