// Every pictogram is drawn on a 16 x 16 grid; the context is scaled to the picture's pixels, so
// lines on half units fall on whole pixels at 16 and 32. One palette and one outline keep the
// set alike, and light fills under a dark outline read on the light and the dark ribbon styles.
#include "app/wx/RibbonPictograms.h"

#include "app/wx/PictogramPen.h"

#include <memory>

namespace {

pictogram::Draw FindDraw(int iCommand)
{
    for (auto pages : {pictogram::HomePictures(), pictogram::GearAndForcesPictures(), pictogram::ViewAndFilePictures()})
        for (const pictogram::Row& r : pages)
            if (r.iCommand == iCommand)
                return r.fnDraw;
    return nullptr;
}

}

bool HasRibbonPictogram(int iCommand) { return FindDraw(iCommand) != nullptr; }

wxImage DrawRibbonPictogram(int iCommand, int iPixels)
{
    const pictogram::Draw fnDraw = FindDraw(iCommand);
    if (!fnDraw || iPixels <= 0)
        return wxImage();
    wxImage image(iPixels, iPixels);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), iPixels * iPixels, static_cast<unsigned char>(0));
    {
        std::unique_ptr<wxGraphicsContext> pGc(wxGraphicsContext::Create(image));
        if (!pGc)
            return wxImage();
        pGc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        pGc->Scale(iPixels / 16.0, iPixels / 16.0);
        pictogram::CPen pen(pGc.get());
        fnDraw(pen);
    }
    return image;
}
