#pragma once
// The website export: a table of every shipped gear item with its rigging industries
// ("gear_all.csv") and a search list with names, keywords, picture names and whether an item
// needs an additional gear kit ("gear_all_searchable.xml", comma-separated text despite its
// name), written into the folder "website files" of the gear folder from a catalogue of all gear.
#include <wx/string.h>

#include <vector>

struct WebsiteGearEntry
{
    wxString m_sName;
    int m_iIndustries = 0;
    int m_bRequiresKit = 0;
    wxString m_sImageName;
    wxString m_sFilename;
    wxString m_sKeywords;
};

class CWebsiteExporter
{
public:
    // Makes the export folder (sFolder, or the gear folder's "website files" when empty) and
    // collects the rows from a fresh catalogue of all gear. The process's current folder is
    // never changed: the files are written by their full paths.
    explicit CWebsiteExporter(const wxString& sFolder = wxString());
    virtual ~CWebsiteExporter() = default;

    // Writes both files, reports the counts and offers to copy them to the publishing folder.
    void ExportAll();
    // Each writes one file into the export folder; false when it could not be saved.
    bool WriteGearCsv();
    bool WriteSearchableGearFile();
    static wxString EscapeDegrees(const WebsiteGearEntry& row);
    // The texts of the two files.
    wxString BuildGearCsv() const;
    wxString BuildSearchableGearText() const;
    // A built-in kind's picture name: lower case, apostrophes dropped, escaped as a web address.
    static wxString MakeBuiltInImageName(const wxString& sName);

    bool IsReady() const { return m_bReady; }

    std::vector<WebsiteGearEntry> m_vEntries;
    wxString m_sFolder;
    int m_nBasicGear = 0;
    int m_nKitGear = 0;

private:
    bool SaveText(const wxString& sName, const wxString& sText);
    bool m_bReady = false;
};
