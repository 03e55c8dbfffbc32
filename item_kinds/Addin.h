#pragma once
// CAddin: a gear item defined by a gear file (anchors, connectors, pulleys, loads, people and the
// other gear that is not a built-in kind), or a picture the user inserted. Both carry their main
// image and icon as image-file bytes, and both are stored as the whole gear record, in gear files
// and inside documents alike.
#include "item_kinds/GearFile.h"
#include "item_kinds/GearRead.h"
#include "items/Tool.h"
#include "platform/SharedBytes.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CArchive;

// The kind of the main image bytes.
enum ImageKind
{
    GEAR_IMAGE_NONE = 0,
    GEAR_IMAGE_BMP = 1,   // only in records older than 11.5; converted when read
    GEAR_IMAGE_JPG = 2,   // pictures only
    GEAR_IMAGE_PNG = 3,
};

constexpr int ADDIN_INSERT_COMMAND = 34117;
constexpr int PICTURE_ICON_RESOURCE_ID = 520;

class CAddin : public CTool
{
public:
    // With a file name, the gear file of that name is read from the gear folder; when that fails
    // the item has m_bSerializationError set and ID 0, and its maker deletes it.
    explicit CAddin(CGraphics* pGraphics = nullptr, const wxString& sFileName = wxString(), bool bLoadImages = true);
    ~CAddin() override;

    static CTool* CreateObject();

    // The gear folder, without a trailing separator, and a file in it.
    static wxString GetAddinFolder();
    static wxString GetAddinFilePath(const wxString& sFileName);

    // The gear record (GearFile.cpp); a read shows what stopped it. Success or failure is also
    // left in m_bSerializationError.
    bool Serialize(CArchive& ar) override;
    // The gear record read in its steps (the version and notice, the fields, the pictures, the
    // tidying of a whole record), showing nothing: the answer says why it stopped.
    CGearReadReason ReadGearRecord(CArchive& ar);
    // The gear file sName (a bare name in the gear folder), or the file at any path, read
    // without a box.
    CGearReadReason ReadGearFile(const wxString& sName);
    CGearReadReason ReadGearPath(const wxString& sPath);
    // ReadGearFile for an item made for the catalogue: on success the item keeps the name and its
    // ID, on failure it has m_bSerializationError set and ID 0, and its maker deletes it.
    CGearReadReason ReadFromGearFolder(const wxString& sName);
    // Reads the gear file sName and shows what stopped the read; false when it did not read.
    bool ReadFile(const wxString& sName);
    // Writes the item as the gear file sName in the gear folder. The images are checked before
    // anything is written and the file replaces the old one only once it is whole; false after a
    // report.
    bool WriteFile(const wxString& sName);
    // The record read from / written to any file path, a read showing what stopped it (the
    // tools and tests use these).
    bool ReadPath(const wxString& sPath);
    bool WritePath(const wxString& sPath);

    void ReleaseMainImage() override;
    int UpdateMidlineAndRopePoints() override;
    bool CreateMainImage() override;
    bool CreateIconImage() override;
    bool IsAddin() const override { return true; }
    wxString GetGearFilename() const override { return m_sFileName; }
    bool SetKnotColor(int eColor, bool bForce) override;

    bool SetIconToPicture();
    void ConvertMainImageBmpDataToPng();
    void SetDefaultTensionMidline();
    wxString GetFileDateString() const;

    // Replaces the image or icon bytes (the gear generator and Insert Picture use these).
    void SetMainImageData(std::vector<unsigned char> bytes, int eFormat);
    void SetIconData(std::vector<unsigned char> bytes);
    const std::vector<unsigned char>& GetMainImageData() const { return m_vMainImageFileData.Get(); }
    const std::vector<unsigned char>& GetIconData() const { return m_vIconFileData.Get(); }

    // --- Members ---------------------------------------------------------------------------
    wxString m_sFileName;
    double m_dFileDate = 0.0;
    double m_dGearFileVersion = -1.0;
    // The byte blocks; their sizes are the counts the record stores. Shared with the undo
    // snapshots and the decoded pictures rather than copied: a new picture is a new buffer.
    CSharedBytes m_vIconFileData;
    CSharedBytes m_vMainImageFileData;
    int m_enumMainImageFileFormat = GEAR_IMAGE_NONE;
    // A stored picture or icon that does not decode is shown as a placeholder of its size (a PNG,
    // made when the record is read); empty while the stored bytes decode.
    CSharedBytes m_vMainImagePlaceholder;
    CSharedBytes m_vIconPlaceholder;
    bool m_bMainImageConvertedToPng = false;
    CPoint m_ptRopePoint1{0, 0};
    CPoint m_ptRopePoint2{0, 0};
    CPoint m_ptPreviewRopeStart{-1, -1};
    CPoint m_ptPreviewRopeEnd{-1, -1};
    CPoint m_ptMidlineStart{-1, -1};
    CPoint m_ptMidlineEnd{-1, -1};
    bool m_bLoadImages = true;
    wxString m_sDeveloperNotes;
    // The progress markers the record passed: error reports quote the last one.
    class CRecordMarkers
    {
    public:
        CRecordMarkers& operator=(const char* pszMarker)
        {
            m_passed.push_back(pszMarker);
            return *this;
        }
        void Clear() { m_passed.clear(); }
        wxString Last() const { return m_passed.empty() ? wxString() : wxString(m_passed.back()); }
        // Every marker passed since the last Clear, in order.
        const std::vector<const char*>& Passed() const { return m_passed; }

    private:
        std::vector<const char*> m_passed;
    };
    CRecordMarkers m_sLastLocation;

private:
    // The gear record's steps: what stops a read is its answer or, for a wrong value, in sError.
    CGearReadReason ReadRecord(CArchive& ar, wxString& sError);
    CGearReadReason ReadRecordHeader(CArchive& ar, double v, wxString& sError);
    void ReadCategoriesAndModifying(CArchive& ar, double v);
    void ReadConnectionsAndSound(CArchive& ar, double v);
    void ReadRopeFields(CArchive& ar, double v);
    bool ReadForceFields(CArchive& ar, double v, wxString& sError);
    bool ReadImageFormat(CArchive& ar, double v, wxString& sError);
    void ReadKnotMidlineAndDate(CArchive& ar, double v);
    bool ReadRecordPictures(CArchive& ar, double v, wxString& sError);
    void NoteDamagedPictures();
    // The bytes a picture or the icon is shown from: the stored ones, or their placeholder.
    const CSharedBytes& ShownMainImage() const
    {
        return m_vMainImagePlaceholder.empty() || m_vMainImageFileData.empty() ? m_vMainImageFileData
                                                                               : m_vMainImagePlaceholder;
    }
    const CSharedBytes& ShownIcon() const
    {
        return m_vIconPlaceholder.empty() || m_vIconFileData.empty() ? m_vIconFileData : m_vIconPlaceholder;
    }
    void TidyAfterRead();
    // The reason and report of a record that could not be read or written.
    CGearReadReason RecordFailure(wxString sError, bool bLoading, const CArchive& ar) const;
    void WriteRecord(CArchive& ar, wxString& sError);
    // Checks the images the writer needs; the error text, or empty when they will do.
    wxString CheckImagesForWriting() const;
};

// Whether sName (a path or a file name) names a shipped gear file ("QPX-..."), or with
// bOnlyPending only one waiting to be installed ("_QPX-...").
bool IsShippedGearFileName(const wxString& sName, bool bOnlyPending);
// Today's local date as year * 10000 + month * 100 + day.
double GetTodayDateNumber();
