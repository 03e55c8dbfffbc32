/*
 * Finds the picture for a ribbon command and renders it as a bitmap for a given size and display
 * scale. GetRibbonPictureSource picks the kind of picture, and GetRibbonPicture loads or draws
 * that kind at size times scale and marks the bitmap with the scale factor. When a kind yields no
 * valid bitmap, control falls through to DrawnTile, which draws initials on a coloured tile.
 * DrawnTile also notes the command in the static set behind Fallbacks(), which
 * GetRibbonPictureFallbacks later copies out.
 */
#include "app/wx/RibbonPictures.h"

#include "app/CommandIds.h"
#include "app/RibbonTable.h"
#include "app/wx/RibbonPictograms.h"
#include "platform/Resources.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// An empty id means that no stock art is assigned, which is what GetRibbonPictureSource tests for.
// It asks here last, so an entry has no effect for a command that also has a shipped picture or a
// pictogram.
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
    default: return wxArtID();
    }
}

// Pictures shipped with the program: each insert gallery shows a gear of its own kind, and the
// overload button the very symbol it shows beside overloaded gear.
struct ShippedPicture
{
    int iCommand;
    // The number handed to GetResourceBytes; the bytes behind it are decoded as PNG.
    unsigned nResource;
    double dTurnDegrees;   // a long, thin picture stands on the diagonal to fill the square
};

constexpr ShippedPicture kShipped[] = {
    {ID_INSERT_ANCHORS, 7101, 0},   {ID_INSERT_CONNECTORS, 7102, 0}, {ID_INSERT_DESCENDERS, 7103, 0},
    {ID_INSERT_FIRE, 7104, 45},     {ID_INSERT_KNOTS, 7110, 0},      {ID_INSERT_LOADS, 7105, 0},
    {ID_INSERT_PEOPLE, 7106, 0},    {ID_INSERT_PULLEYS, 7107, 0},    {ID_INSERT_RATCHETS, 7108, 0},
    {ID_INSERT_OTHER, 7109, 0},     {ID_OVERLOAD_SYMBOLS, 501, 0},
};

// Returns a pointer into the static table, or null when the command has no row. GetRibbonPicture
// dereferences the result without a test, relying on GetRibbonPictureSource having found the same
// row.
const ShippedPicture* FindShipped(int iCommand)
{
    for (const ShippedPicture& s : kShipped)
        if (s.iCommand == iCommand)
            return &s;
    return nullptr;
}

wxImage TransparentImage(int iPixels)
{
    wxImage image(iPixels, iPixels);
    image.InitAlpha();
    // InitAlpha makes every pixel opaque, so the channel has to be cleared to zero by hand.
    std::fill_n(image.GetAlpha(), iPixels * iPixels, static_cast<unsigned char>(0));
    return image;
}

// The picture fitted into the square, kept in proportion and centred.
wxImage ShippedImage(const ShippedPicture& s, int iPixels)
{
    const auto bytes = GetResourceBytes(s.nResource);
    // An invalid image is the signal for failure: AtScale turns it into an invalid bitmap, and
    // GetRibbonPicture then draws the tile.
    if (bytes.empty())
        return wxImage();
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image(in, wxBITMAP_TYPE_PNG);
    if (!image.IsOk())
        return wxImage();
    // InitAlpha may be called only on an image without an alpha channel, hence the test.
    if (!image.HasAlpha())
        image.InitAlpha();
    // Rotate takes radians and returns a larger image that holds the turned one: 100 by 20 at 45
    // degrees becomes about 85 by 85. The scale below must therefore be worked out after the turn.
    if (s.dTurnDegrees != 0)
        image = image.Rotate(s.dTurnDegrees * M_PI / 180.0, wxPoint(image.GetWidth() / 2, image.GetHeight() / 2));
    // The longer side decides the scale. A 200 by 50 picture for 32 pixels gets 0.16, becomes 32
    // by 8 and is placed at (0, 12). The lower bound of 1 keeps a very thin picture from rounding
    // to a height of zero.
    const double scale = static_cast<double>(iPixels) / std::max(image.GetWidth(), image.GetHeight());
    const int w = std::clamp(static_cast<int>(std::lround(image.GetWidth() * scale)), 1, iPixels);
    const int h = std::clamp(static_cast<int>(std::lround(image.GetHeight() * scale)), 1, iPixels);
    image.Rescale(w, h, wxIMAGE_QUALITY_HIGH);
    image.Resize(wxSize(iPixels, iPixels), wxPoint((iPixels - w) / 2, (iPixels - h) / 2));
    return image;
}

// The tile's colour follows the ribbon category the command sits in.
wxColour TileColour(int iCommand)
{
    static const wxColour colours[] = {wxColour(43, 87, 154), wxColour(46, 125, 50), wxColour(198, 72, 38),
                                       wxColour(110, 80, 160)};
    const auto& categories = GetRibbonCategories();
    // The first category that holds the command decides, so a command listed twice takes the
    // earlier one's colour. The colours repeat after four, giving category 4 the colour of
    // category 0, and the 4 must match the length of the array.
    for (size_t c = 0; c < categories.size(); ++c)
        for (const RibbonPanel& p : categories[c].vPanels)
            for (const RibbonElement& e : p.vElements)
                if (e.iCommand == iCommand)
                    return colours[c % 4];
    // Grey is left for a command that sits in no category.
    return wxColour(90, 90, 90);
}

// "Zoom to Selection" gives "ZS", as "to" is passed over. The comparison is case-sensitive, so a
// capitalised "To" counts as a word. An empty label, or one of small words alone, gives "?".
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

// Being a set, it keeps a command once however many times its tile is drawn, in ascending order of
// id.
std::set<int>& Fallbacks()
{
    static std::set<int> s;
    return s;
}

wxBitmap DrawnTile(int iCommand, const wxString& sLabel, int iSize)
{
    Fallbacks().insert(iCommand);
    wxBitmap bitmap(TransparentImage(iSize));
    {
        // The device context lives in its own block so that it lets go of the bitmap before the
        // bitmap is returned.
        wxMemoryDC dc(bitmap);
        const wxColour cr = TileColour(iCommand);
        dc.SetBrush(wxBrush(cr));
        // A lightness below 100 darkens, so the outline is a deeper shade of the tile's own
        // colour.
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

wxBitmap StockBitmap(const wxArtID& art, int iPixels)
{
    wxBitmap b = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(iPixels, iPixels));
    // The art provider may answer with another size than the one asked for. An invalid bitmap
    // passes through unchanged for GetRibbonPicture to replace.
    if (b.IsOk() && b.GetWidth() != iPixels)
        b = wxBitmap(b.ConvertToImage().Rescale(iPixels, iPixels, wxIMAGE_QUALITY_HIGH));
    return b;
}

// Pixels drawn at dScale keep the logical size of iSize.
wxBitmap AtScale(const wxImage& image, double dScale)
{
    if (!image.IsOk())
        return wxBitmap();
    // For a size of 32 at scale 1.5 the image has 48 pixels, and the factor of 1.5 makes the
    // bitmap count as 32 again in layout.
    wxBitmap b(image);
    if (dScale != 1.0)
        b.SetScaleFactor(dScale);
    return b;
}

double ScreenScale()
{
    // With no display connected there is no index 0 to ask below.
    if (wxDisplay::GetCount() == 0)
        return 1.0;
    // The first display speaks for all windows. A factor of 1.3 becomes 5.2 quarters, rounds to 5
    // and gives 1.25; anything up to 1 gives 1.
    const double d = wxDisplay(0u).GetScaleFactor();
    // Pictures drawn at quarter steps stay sharp enough; odd factors would blur every line.
    return d > 1.0 ? std::round(d * 4) / 4 : 1.0;
}

}

// The order of the tests is the order of preference. The answer rests on the tables and does not
// try to load anything, so a command may report Shipped and still get a tile if its resource fails
// to decode.
RibbonPictureSource GetRibbonPictureSource(int iCommand)
{
    if (FindShipped(iCommand))
        return RibbonPictureSource::Shipped;
    if (HasRibbonPictogram(iCommand))
        return RibbonPictureSource::Pictogram;
    if (!StockPicture(iCommand).empty())
        return RibbonPictureSource::Stock;
    return RibbonPictureSource::Initials;
}

wxBitmap GetRibbonPicture(int iCommand, const wxString& sLabel, int iSize)
{
    return GetRibbonPicture(iCommand, sLabel, iSize, ScreenScale());
}

wxBitmap GetRibbonPicture(int iCommand, const wxString& sLabel, int iSize, double dScale)
{
    // A size of 16 at scale 1.25 gives 20 pixels; the lower bound keeps the images from having no
    // pixels at all.
    const int iPixels = std::max(1, static_cast<int>(std::lround(iSize * dScale)));
    wxBitmap b;
    switch (GetRibbonPictureSource(iCommand))
    {
    case RibbonPictureSource::Shipped: b = AtScale(ShippedImage(*FindShipped(iCommand), iPixels), dScale); break;
    case RibbonPictureSource::Pictogram: b = AtScale(DrawRibbonPictogram(iCommand, iPixels), dScale); break;
    case RibbonPictureSource::Stock:
        // Stock art is already a bitmap and cannot go through AtScale, so the scale factor is set
        // here.
        b = StockBitmap(StockPicture(iCommand), iPixels);
        if (b.IsOk() && dScale != 1.0)
            b.SetScaleFactor(dScale);
        break;
    case RibbonPictureSource::Initials: break;
    }
    // Both the Initials case, which leaves b invalid, and a failed load end here.
    return b.IsOk() ? b : DrawnTile(iCommand, sLabel, iSize);
}

std::vector<int> GetRibbonPictureFallbacks() { return {Fallbacks().begin(), Fallbacks().end()}; }

wxBitmap GetProgramIconBitmap()
{
    // Unlike the ribbon pictures this has no tile to fall back on: missing or undecodable data
    // gives an invalid bitmap, which callers can detect with IsOk.
    const auto bytes = GetResourceBytes(130);
    if (bytes.empty())
        return wxBitmap();
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image(in, wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}
