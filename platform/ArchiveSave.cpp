/*
 * Runs the caller's writer over a file that Create has prepared, and lets Commit replace the
 * target only after writing and closing raised no error.
 */
#include "platform/ArchiveSave.h"

bool StoreAndCommit(CSafeSaveFile& file, const std::function<bool(CArchive&)>& fnWrite, wxString* pError)
{
    bool bOk = false;
    try
    {
        CArchive ar(&file, CArchive::store);
        bOk = fnWrite(ar);
        ar.Close();
    }
    catch (const CArchiveException& e)
    {
        if (pError)
            *pError = e.GetErrorMessage();
        bOk = false;
    }
    bOk = bOk && file.Commit(pError);
    if (!bOk)
        file.Close();
    return bOk;
}
