#include "app/wx/RibbonPictures.h"

#include "app/CommandIds.h"
#include "app/RibbonTable.h"
#include "platform/Resources.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>

#include <algorithm>

namespace {

wxArtID StockPicture(int iCommand)
{
    switch (iCommand)
    {
    case ID_FILE_NEW: return wxART_NEW;
    case ID_FILE_OPEN: return wxART_FILE_OPEN;
    case ID_FILE_SAVE: return wxART_FILE_SAVE;
    case ID_FILE_SAVE_AS: return wxART_FILE_SAVE_AS;
    case ID_FILE_PRINT: return wxART_PRINT;
    case ID_FILE_CLOSE: return wxART_CLOSE;
    case ID_APP_EXIT: return wxART_QUIT;
    case ID_EDIT_UNDO: return wxART_UNDO;
    case ID_EDIT_REDO: return wxART_REDO;
    case ID_EDIT_COPY: return wxART_COPY;
    case ID_EDIT_CUT: return wxART_CUT;
    case ID_EDIT_PASTE: return wxART_PASTE;
    case ID_EDIT_DELETE: return wxART_DELETE;
    case ID_GEAR_FINDER: return wxART_FIND;
    case ID_GEAR_REPORT: return wxART_REPORT_VIEW;
    case ID_PANE_SELECTION: return wxART_LIST_VIEW;
    case ID_APP_ABOUT: return wxART_INFORMATION;
    case ID_HELP_TOPIC: return wxART_HELP;
    case ID_ZOOM_IN: return wxART_PLUS;
    case ID_ZOOM_OUT: return wxART_MINUS;
    case ID_CHECK_UPDATES: return wxART_GO_DOWN;
    case ID_FILE_INSERT: return wxART_ADD_BOOKMARK;
    case ID_INSERT_PICTURE: return wxART_NORMAL_FILE;
    default: return wxArtID();
    }
}

// The tile's colour follows the ribbon category the command sits in.
wxColour TileColour(int iCommand)
{
    static const wxColour colours[] = {wxColour(43, 87, 154), wxColour(46, 125, 50), wxColour(198, 72, 38),
                                       wxColour(110, 80, 160)};
    const auto& categories = GetRibbonCategories();
    for (size_t c = 0; c < categories.size(); ++c)
        for (const RibbonPanel& p : categories[c].vPanels)
            for (const RibbonElement& e : p.vElements)
                if (e.iCommand == iCommand)
                    return colours[c % 4];
    return wxColour(90, 90, 90);
}

wxString Initials(const wxString& sLabel)
{
    // The first letters of the first two words that carry meaning.
    static const wxString kSmallWords[] = {"and", "to", "on", "of", "in", "from"};
    wxString s;
    wxStringTokenizer words(StripAccelerators(sLabel), " -()/");
    while (words.HasMoreTokens() && s.length() < 2)
    {
        const wxString sWord = words.GetNextToken();
        if (std::find(std::begin(kSmallWords), std::end(kSmallWords), sWord) != std::end(kSmallWords))
            continue;
        s += sWord[0];
    }
    return s.empty() ? wxString("?") : s;
}

wxBitmap DrawnTile(int iCommand, const wxString& sLabel, int iSize)
{
    wxImage image(iSize, iSize);
    image.InitAlpha();
    for (int y = 0; y < iSize; ++y)
        for (int x = 0; x < iSize; ++x)
            image.SetAlpha(x, y, 0);
    wxBitmap bitmap(image);
    {
        wxMemoryDC dc(bitmap);
        const wxColour cr = TileColour(iCommand);
        dc.SetBrush(wxBrush(cr));
        dc.SetPen(wxPen(cr.ChangeLightness(70)));
        dc.DrawRoundedRectangle(1, 1, iSize - 2, iSize - 2, iSize / 6.0);
        wxFont font(wxFontInfo(iSize >= 32 ? 11 : 6).Bold().Family(wxFONTFAMILY_SWISS));
        dc.SetFont(font);
        dc.SetTextForeground(*wxWHITE);
        const wxString s = Initials(sLabel);
        const wxSize ext = dc.GetTextExtent(s);
        dc.DrawText(s, (iSize - ext.x) / 2, (iSize - ext.y) / 2);
    }
    return bitmap;
}

}

wxBitmap GetRibbonPicture(int iCommand, const wxString& sLabel, int iSize)
{
    const wxArtID art = StockPicture(iCommand);
    if (!art.empty())
    {
        wxBitmap b = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(iSize, iSize));
        if (b.IsOk())
        {
            if (b.GetWidth() != iSize)
                b = wxBitmap(b.ConvertToImage().Rescale(iSize, iSize, wxIMAGE_QUALITY_HIGH));
            return b;
        }
    }
    return DrawnTile(iCommand, sLabel, iSize);
}

wxBitmap GetProgramIconBitmap()
{
    const auto bytes = GetResourceBytes(130);
    if (bytes.empty())
        return wxBitmap();
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image(in, wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}
