// The document layout as the undo store writes it until the document file code takes over:
// version, notice, settings, then every item as its type id and its item record.
#include "document/DocumentArchive.h"

#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "items/Tool.h"
#include "platform/Archive.h"

#include <memory>
#include <vector>

namespace {
// Stored after the version and compared on reading, so a change to this text makes data written
// before it unreadable.
const char* const kNotice = "(C) Quoril Inc. All rights reserved";
}

bool StoreDocument(CToskerDoc& doc, CArchive& ar)
{
    try
    {
        ar.m_pDocument = &doc;
        // LoadDocument reads these fields back in this order and at these widths, so the two
        // functions must change together.
        ar << CURRENT_FILE_VERSION << wxString(kNotice);
        // The item selected last is stored as its ID, 0 for none, since a pointer would mean
        // nothing when read back.
        ar << std::int32_t(doc.m_bAutoArrange) << std::int32_t(doc.m_iZoomPercent)
           << std::int32_t(doc.m_iScrollPositionX) << std::int32_t(doc.m_iScrollPositionY)
           << std::int32_t(doc.m_bForcesCalculated)
           << std::int32_t(doc.m_pToolRecentlySelected ? doc.m_pToolRecentlySelected->m_lID : 0)
           << std::int32_t(doc.m_iRopeScaling) << std::int32_t(doc.GetToolCount());
        for (CTool* pTool : doc.vTools)
        {
            ar << std::int32_t(pTool->m_iBuiltInIconImageResourceID);
            if (!pTool->Serialize(ar))
                return false;
        }
        ar.Flush();
        return true;
    }
    catch (const CArchiveException& e)
    {
        PostMsg(__FILE__, __LINE__, "StoreDocument", false, e.GetErrorMessage(), e.GetErrorMessage(), POSTMSG_BETA, "",
                true);
        return false;
    }
}

bool LoadDocument(CToskerDoc& doc, CArchive& ar)
{
    // Items and settings are gathered here and reach the document only after the last record has
    // been read. On an early return the items made so far are freed with this list.
    std::vector<std::unique_ptr<CTool>> items;
    std::int32_t iAuto = 0, iZoom = 0, iX = 0, iY = 0, iForces = 0, iRecent = 0, iScaling = 0, iCount = 0;
    const double dHeld = doc.m_dFileVersionBeingRead;
    try
    {
        ar.m_pDocument = &doc;
        double dVersion = 0.0;
        wxString sNotice;
        ar >> dVersion >> sNotice;
        // Only the current version is accepted, so no item record needs to be read in an older
        // layout here.
        if (dVersion != CURRENT_FILE_VERSION || sNotice != kNotice)
            return false;
        ar >> iAuto >> iZoom >> iX >> iY >> iForces >> iRecent >> iScaling >> iCount;
        // Checked before the loop, so a damaged count cannot drive it.
        if (iCount < 0 || iCount > MAX_TOOL)
            return false;
        doc.m_dFileVersionBeingRead = dVersion;
        ar.SetVersionBeingRead(dVersion);
        for (int i = 0; i < iCount; ++i)
        {
            std::int32_t iType = 0;
            ar >> iType;
            bool bOld = false;
            std::unique_ptr<CTool> pTool = doc.CreateToolFromBitmapID(iType, &bOld);
            if (!pTool || !pTool->Serialize(ar) || pTool->m_bSerializationError)
            {
                doc.m_dFileVersionBeingRead = dHeld;
                return false;
            }
            items.push_back(std::move(pTool));
        }
    }
    catch (const CArchiveException& e)
    {
        doc.m_dFileVersionBeingRead = dHeld;
        PostMsg(__FILE__, __LINE__, "LoadDocument", false, e.GetErrorMessage(), e.GetErrorMessage(), POSTMSG_BETA, "",
                true);
        return false;
    }

    // No step from here on answers false, so the old items are given up only now.
    doc.DeleteAllTools();
    for (auto& p : items)
        doc.AddTool(p, false, "LoadDocument");
    // Waits until all items are in the document: checked earlier, a reference to an item further
    // on would look invalid.
    for (CTool* pTool : doc.vTools)
        pTool->DeleteInvalidToolIDs(&doc, false, false);
    doc.m_bAutoArrange = iAuto != 0;
    doc.m_iZoomPercent = iZoom;
    doc.m_iScrollPositionX = iX;
    doc.m_iScrollPositionY = iY;
    doc.m_bForcesCalculated = iForces != 0;
    doc.m_iRopeScaling = iScaling;
    doc.m_pToolRecentlySelected = nullptr;
    // Turns the stored ID back into a pointer among the new items; an ID that none of them has
    // leaves it null.
    for (CTool* pTool : doc.vTools)
        if (iRecent != 0 && pTool->m_lID == iRecent)
            doc.m_pToolRecentlySelected = pTool;
    return true;
}
