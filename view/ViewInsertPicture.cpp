// Insert Picture: each chosen image file becomes a picture item drawn behind the other items,
// its image shrunk in 5 % steps until it fits 3000 pixels a side and 2,000,000 bytes.
#include "view/PictureFit.h"
#include "view/ToskerView.h"

#include "items/FrameRequests.h"
#include "document/DocOpsServices.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"
#include "rendering/ImageFiles.h"

#include <algorithm>
#include <memory>

// Turns image files into picture items in stages: a format other than JPEG or PNG is first
// converted to a temporary PNG, the bytes are then read and resized until they fit, and the
// finished item is handed to the document, selected and snapshotted. A local pointer owns the item
// until AddTool, so a file that fails earlier leaves no item behind. Temporary files are tracked
// by their path strings, an empty one meaning there is none. Limits shrink per side:
// NextPictureLimit(4000, 3000) gives 2850.
int NextPictureLimit(int iSide, int iLimit)
{
    return static_cast<int>(CToskerMath::Round(std::min(iSide, iLimit) * 0.95, 1));
}

namespace {

void DeleteTemporary(wxString* pPath)
{
    if (!pPath->empty())
        CHelpers::DeleteFile(*pPath, false);
    // Clearing the path makes a second call do nothing.
    pPath->clear();
}

wxString Quoted(const wxString& sText, const wxString& sPath)
{
    return sText + "\"" + CHelpers::GetFilenameFromPath(sPath, true) + "\".";
}

// Reads the file into the picture, shrinking it as long as it does not fit; false after a report.
bool FitPicture(CAddin& picture, const wxString& sSource)
{
    int iMaxWidth = MAX_PICTURE_SIDE, iMaxHeight = MAX_PICTURE_SIDE;
    wxString sCurrent = sSource, sResized;
    bool bOk = false;
    // The bound ends the loop when no step makes the picture fit; bOk then stays false.
    for (int iStep = 0; iStep < 200; ++iStep)
    {
        std::vector<unsigned char> bytes;
        int w = 0, h = 0;
        ImageType type = IMAGE_TYPE_NONE;
        if (!CToskerGraphics::ReadFileToPointer(sCurrent, &bytes, &w, &h, true, &type, false))
        {
            const wxString s = Quoted("An error occurred opening the file named ", sCurrent);
            PostMsg(false, s, s, 0, "", false);
            break;
        }
        if (type != IMAGE_TYPE_JPEG && type != IMAGE_TYPE_PNG)
        {
            PostMsg(false, "m_enumMainImageFileFormat is invalid", "", 1, "", false);
            break;
        }
        if (PictureFits(w, h, static_cast<long long>(bytes.size()), iMaxWidth, iMaxHeight))
        {
            picture.SetMainImageData(std::move(bytes), type == IMAGE_TYPE_JPEG ? GEAR_IMAGE_JPG : GEAR_IMAGE_PNG);
            bOk = true;
            break;
        }
        // Starting from the smaller of the actual side and the old limit makes each step bite: a
        // 1000 pixel side that fails only on bytes drops to 950, where 95 % of the 3000 limit
        // would change nothing.
        iMaxWidth = NextPictureLimit(w, iMaxWidth);
        iMaxHeight = NextPictureLimit(h, iMaxHeight);
        DeleteTemporary(&sResized);
        // Each step resizes the source again, not the previous result, so losses do not add up and
        // the earlier temporary can already be gone.
        if (!CToskerGraphics::ResizeImageFile(sSource, sResized, iMaxWidth, iMaxHeight, false))
        {
            const wxString s = Quoted("An error occurred resizing the file named ", sCurrent);
            PostMsg(false, s, s, 0, "", false);
            break;
        }
        if (PostMsg(!sResized.empty(), "Temporary image name is missing.", "Temporary image name is missing.", 0, "",
                    true) ||
            PostMsg(CHelpers::FileExists(sResized), "Temporary image file is missing.",
                    "Temporary image file is missing.", 0, "", true))
            break;
        sCurrent = sResized;
    }
    // Every way out of the loop passes here; after a success the picture already holds the bytes.
    DeleteTemporary(&sResized);
    return bOk;
}
}

int CToskerView::InsertPictureFiles(const std::vector<wxString>& vFiles)
{
    if (!m_pDoc || vFiles.empty())
        return 0;
    // Deselecting once before the loop, not per file, lets the added pictures gather into one
    // selection.
    m_pDoc->SelectAllTools(false, false);
    int nAdded = 0;
    for (const wxString& sFile : vFiles)
    {
        GetFrameRequests().SetStatusBarText(wxString::Format("Loading %s...", sFile), true, false, "", false);
        if (!CHelpers::IsFileExtensionOneOf(sFile, "bmp", "gif", "jpg", "jpeg", "png", "tif", "tiff"))
        {
            KvMessageBox(wxString::Format("%s is not a supported image file type.",
                                          CHelpers::GetFilenameFromPath(sFile, true)),
                         MB_OK | MB_ICONWARNING);
            continue;
        }
        // A full document ends the run, as no later file could be added either; an unsupported
        // type skips just its own file.
        if (m_pDoc->IsFull())
        {
            GetFrameRequests().ShowMaximumItemsHelp(
                "The maximum number of items has been added to the workspace.\n\nAdditional items cannot be added.");
            break;
        }
        auto pPicture = std::make_unique<CAddin>(nullptr, wxString(), true);
        pPicture->m_bIsPicture = true;
        pPicture->m_bAllowOpacity = true;
        pPicture->SetAlwaysDisplayOpacityProperty(true);
        pPicture->SetNameAndKeywords("Picture (" + CHelpers::GetFilenameFromPath(sFile, true) + ")", "");

        // Stays empty for JPEG and PNG files, so the later DeleteTemporary cannot remove the
        // user's own file.
        wxString sPng;
        const bool bReadAsIs = CHelpers::IsFileExtensionOneOf(sFile, "jpg", "jpeg", "png");
        if (!bReadAsIs)
        {
            const bool bBmp = CHelpers::IsFileExtensionOneOf(sFile, "bmp");
            // The question is asked for bmp files only; for the others the null colour pointer
            // goes to the conversion.
            const bool bYellow =
                bBmp && KvMessageBox(wxString::Format("Do you want to convert pure-yellow areas in %s to transparent?"
                                                      "\n\n(This can be an extremely slow process. It is best to use "
                                                      "png images if you want transparency.)",
                                                      CHelpers::GetFilenameFromPath(sFile, true)),
                                     MB_YESNO | MB_ICONQUESTION) == IDYES;
            const COLORREF crYellow = RGB(255, 255, 0);
            sPng = CToskerGraphics::ConvertToPngFile(sFile, bYellow ? &crYellow : nullptr);
            if (sPng.empty())
                break;
        }
        const bool bFitted = FitPicture(*pPicture, bReadAsIs ? sFile : sPng);
        // Deleted before the result is checked, so that a failed fit leaves no converted file.
        DeleteTemporary(&sPng);
        if (!bFitted)
            continue;
        if (!pPicture->CreateMainImage())
        {
            const wxString s = Quoted("An error occurred creating the gear image for the file named ", sFile);
            PostMsg(false, s, s, 0, "", false);
            continue;
        }
        if (!pPicture->SetIconToPicture())
            PostMsg(false, "SetIconToPicture() failed", "", 1, "", false);
        pPicture->CenterInView();
        // AddTool is given the owning pointer itself, so the raw one is taken beforehand for use
        // after the call.
        CAddin* pAdded = pPicture.get();
        if (m_pDoc->AddTool(pPicture, true) < 0)
            break;
        pAdded->SetSelected(true);
        Invalidate();
        // Saved inside the loop and after the selection, so each picture gets its own snapshot.
        m_pDoc->SaveUndoInfo(false, true);
        ++nAdded;
    }
    GetFrameRequests().ClearStatusBarText(false);
    return nAdded;
}
