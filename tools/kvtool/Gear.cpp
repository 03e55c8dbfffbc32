// kvtool gear and makegear: a gear file's fields, and gear files made from a short description
// and a picture.
//
// A description holds one "key: value" per line ('#' starts a comment). Keys:
//   name, keywords, notes, help                       texts
//   categories   anchors connectors descending knots loads other people ratchets pulleys firefighting
//   industry     firefighting general theatrical industrial rope_access rope_rescue
//   ropes        chain round webbing hose (the kinds that attach; none when absent)
//   attribs      from to single vertical horizontal centered auto_switch end_only
//   rope1, rope2 x,y in picture pixels        max_ropes  n
//   layering     one_in_front | both_in_front | both_behind
//   anchor, descending, puller, knot, wrap3pull2, rotate, flip, size, might_use   yes | no
//   friction     f[,min,max]     ratchet  none | normal | reversed
//   strength_kn  n               weight_kg  n        sound  none chain click hose rope iron
//   reduction    percent         date  YYYYMMDD      midline  x1,y1,x2,y2
//   linkspot     x,y,angle[,connects[,opens[,maxlinks[,min,max]]]]   (repeated, at most 12)
#include "KvTool.h"

#include "item_kinds/Addin.h"
#include "platform/Numbers.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>
#include <wx/ffile.h>
#include <wx/wfstream.h>
#include <wx/txtstrm.h>

#include <cmath>
#include <cstdio>
#include <map>

namespace kvtool {

namespace {

// Turns a text description and a PNG picture into a gear file, and prints the fields of an
// existing one. For making, RunMakeGear reads the description line by line and hands each key and
// value to Apply, which stores them in one CAddin through the small value parsers. A bad value
// travels up as a ParseError and ends the command before the gear is written. The images go in
// after the description, and writing comes last. RunGear goes the other way, from a file to text,
// and shares the category table with Apply.
void Print(const wxString& s) { std::fputs((s + "\n").utf8_str().data(), stdout); }
void Fail(const wxString& s) { std::fputs(("kvtool: " + s + "\n").utf8_str().data(), stderr); }

// Used in both directions: Apply turns names into bits, and RunGear walks the map to turn bits
// back into names. The map is sorted by key, so the names print in alphabetical order and not in
// the order of the bits.
const std::map<wxString, unsigned> kCategories = {
    {"anchors", GEARCAT_ANCHORS}, {"connectors", GEARCAT_CONNECTORS}, {"descending", GEARCAT_DESCENDING_DEVICES},
    {"knots", GEARCAT_KNOTS_AND_ROPES}, {"loads", GEARCAT_LOADS}, {"other", GEARCAT_OTHER},
    {"people", GEARCAT_PEOPLE}, {"ratchets", GEARCAT_RATCHETS}, {"pulleys", GEARCAT_PULLEYS},
    {"firefighting", GEARCAT_FIREFIGHTING},
};
// Kept apart from kCategories because a word can occur in both: "firefighting" gives
// GEARCAT_FIREFIGHTING for one key and INDUSTRY_FIREFIGHTING for the other.
const std::map<wxString, unsigned> kIndustries = {
    {"firefighting", INDUSTRY_FIREFIGHTING}, {"general", INDUSTRY_GENERAL}, {"theatrical", INDUSTRY_THEATRICAL},
    {"industrial", INDUSTRY_INDUSTRIAL}, {"rope_access", INDUSTRY_ROPE_ACCESS}, {"rope_rescue", INDUSTRY_ROPE_RESCUE},
};
const std::map<wxString, unsigned> kRopes = {
    {"chain", ROPESTYLE_CHAIN}, {"round", ROPESTYLE_ROUND}, {"webbing", ROPESTYLE_WEBBING}, {"hose", ROPESTYLE_HOSE},
};
const std::map<wxString, unsigned> kAttribs = {
    {"from", RCA_FROM_REQUIRED}, {"to", RCA_TO_REQUIRED}, {"single", RCA_SINGLE_POINT},
    {"vertical", RCA_POINTS_VERTICAL}, {"horizontal", RCA_POINTS_HORIZONTAL}, {"centered", RCA_CENTERED},
    {"auto_switch", RCA_AUTO_SWITCH_POINTS}, {"end_only", RCA_END_OF_ROPE_ONLY}, {"from_or_to", RCA_FROM_OR_TO_REQUIRED},
};
const std::map<wxString, unsigned> kSounds = {
    {"none", SOUND_NONE}, {"chain", SOUND_CHAIN}, {"click", SOUND_CLICK},
    {"hose", SOUND_HOSE}, {"rope", SOUND_ROPE}, {"iron", SOUND_IRON},
};
const std::map<wxString, unsigned> kRatchets = {
    {"none", RATCHET_NONE}, {"normal", RATCHET_NORMAL}, {"reversed", RATCHET_REVERSED}};

// Carries the text of a problem up to RunMakeGear, which puts the line number in front where there
// is one and prints it. The value parsers can therefore return plain values and need no error
// result.
struct ParseError
{
    wxString sText;
};

// Combines the named bits with OR. Words may be separated by spaces, commas or both, and case does
// not matter: "Anchors, knots" gives GEARCAT_ANCHORS | GEARCAT_KNOTS_AND_ROPES. An empty value has
// no words and gives 0; a word missing from the table throws.
unsigned Bits(const std::map<wxString, unsigned>& names, const wxString& sValue, const wxString& sKey)
{
    unsigned u = 0;
    wxStringTokenizer tok(sValue, " ,", wxTOKEN_STRTOK);
    while (tok.HasMoreTokens())
    {
        const wxString s = tok.GetNextToken().Lower();
        const auto it = names.find(s);
        if (it == names.end())
            throw ParseError{"unknown " + sKey + " \"" + s + "\""};
        u |= it->second;
    }
    return u;
}

// Splits at spaces and commas and requires between nMin and nMax numbers, both included. Because
// the comma separates, "0,5" is read as the two numbers 0 and 5, so a fraction needs a point.
std::vector<double> Numbers(const wxString& sValue, size_t nMin, size_t nMax, const wxString& sKey)
{
    std::vector<double> v;
    wxStringTokenizer tok(sValue, " ,", wxTOKEN_STRTOK);
    while (tok.HasMoreTokens())
    {
        double d = 0;
        if (!ParseDouble(tok.GetNextToken(), d))
            throw ParseError{"a number was expected for " + sKey};
        v.push_back(d);
    }
    if (v.size() < nMin || v.size() > nMax)
        throw ParseError{wxString::Format("%s takes %zu to %zu numbers", sKey, nMin, nMax)};
    return v;
}

// Ignores case and throws on anything else, an empty value included, so that a misspelt word is
// reported and not taken for no.
bool YesNo(const wxString& sValue, const wxString& sKey)
{
    const wxString s = sValue.Lower();
    if (s == "yes" || s == "1" || s == "true")
        return true;
    if (s == "no" || s == "0" || s == "false")
        return false;
    throw ParseError{sKey + " takes yes or no"};
}

// Requires exactly two numbers and drops their fractions: "12.9,7" gives (12, 7).
CPoint Point(const wxString& sValue, const wxString& sKey)
{
    const std::vector<double> v = Numbers(sValue, 2, 2, sKey);
    return CPoint(static_cast<int>(v[0]), static_cast<int>(v[1]));
}

// Stores one description line in the gear. The key must already be in lower case, as the
// comparisons are exact. Lines may come in any order, and repeating a key such as "anchor"
// replaces the earlier value; "linkspot" instead fills the next slot, counted in iLinkspots, which
// the caller keeps from line to line.
void Apply(CAddin& g, const wxString& sKey, const wxString& sValue, int& iLinkspots)
{
    if (sKey == "name")
        g.SetNameAndKeywords(sValue, "");
    else if (sKey == "keywords")
        g.SetKeywords(sValue);
    else if (sKey == "notes")
        g.m_sDeveloperNotes = sValue;
    else if (sKey == "help")
    {
        g.m_sHelpURL = sValue;
        // The flag follows the text, so an empty "help:" line leaves the gear without a help
        // address.
        g.m_bHasHelpURL = !sValue.empty();
    }
    else if (sKey == "categories")
        g.m_uiGearCategories = Bits(kCategories, sValue, sKey);
    else if (sKey == "industry")
        g.m_uiIndustries = Bits(kIndustries, sValue, sKey);
    else if (sKey == "ropes")
        g.m_iRopesTo = static_cast<int>(Bits(kRopes, sValue, sKey));
    else if (sKey == "attribs")
        g.m_uiRopeAttribs = Bits(kAttribs, sValue, sKey);
    else if (sKey == "rope1")
        g.m_ptRopePoint1 = Point(sValue, sKey);
    else if (sKey == "rope2")
        g.m_ptRopePoint2 = Point(sValue, sKey);
    else if (sKey == "max_ropes")
        g.m_iMaxRopesAllowed = static_cast<int>(Numbers(sValue, 1, 1, sKey)[0]);
    else if (sKey == "layering")
    {
        // The pair as the program reads it: (1,1) both ropes in front, (0,0) both behind, (1,0) one
        // in front.
        if (sValue == "both_in_front")
            g.m_bFirstRopeInFront = g.m_bSecondRopeInFront = true;
        else if (sValue == "both_behind")
            g.m_bFirstRopeInFront = g.m_bSecondRopeInFront = false;
        else if (sValue == "one_in_front")
        {
            g.m_bFirstRopeInFront = true;
            g.m_bSecondRopeInFront = false;
        }
        else
            throw ParseError{"unknown layering \"" + sValue + "\""};
    }
    else if (sKey == "anchor")
        g.m_bIsAnchor = YesNo(sValue, sKey);
    else if (sKey == "descending")
        g.m_bIsDescendingDevice = YesNo(sValue, sKey);
    else if (sKey == "puller")
        g.m_bIsPuller = YesNo(sValue, sKey);
    else if (sKey == "knot")
        g.m_bIsKnot = YesNo(sValue, sKey);
    else if (sKey == "wrap3pull2")
        g.m_bCanWrap3Pull2 = YesNo(sValue, sKey);
    else if (sKey == "rotate")
        g.m_bAllowRotation = YesNo(sValue, sKey);
    else if (sKey == "flip")
        g.m_bAllowFlipping = YesNo(sValue, sKey);
    else if (sKey == "size")
        g.m_bAllowSizing = YesNo(sValue, sKey);
    else if (sKey == "might_use")
        g.m_bMightUseByDefault = YesNo(sValue, sKey);
    else if (sKey == "friction")
    {
        // Only three numbers set a range. A single "0.2" makes the friction, its minimum and its
        // maximum all 0.2, while "0.2,0.1,0.3" gives 0.2 with limits 0.1 and 0.3.
        const std::vector<double> v = Numbers(sValue, 1, 3, sKey);
        g.m_dFriction = v[0];
        g.m_dMinimumFriction = v.size() == 3 ? v[1] : v[0];
        g.m_dMaximumFriction = v.size() == 3 ? v[2] : v[0];
    }
    else if (sKey == "ratchet")
        g.m_iRatchetKind = static_cast<int>(Bits(kRatchets, sValue, sKey));
    else if (sKey == "strength_kn")
        g.m_dStrength = Numbers(sValue, 1, 1, sKey)[0] * 1000.0;
    else if (sKey == "weight_kg")
        // Rounded to micronewtons, so that 80 kg is stored as 784.8 N and not one bit beside it.
        g.m_dWeight = std::round(Numbers(sValue, 1, 1, sKey)[0] * 9.81 * 1e6) / 1e6;
    else if (sKey == "sound")
        g.m_enumConnectionSound = static_cast<int>(Bits(kSounds, sValue, sKey));
    else if (sKey == "reduction")
        g.SetBitmapReducedPercentage(static_cast<int>(Numbers(sValue, 1, 1, sKey)[0]));
    else if (sKey == "date")
        g.m_dFileDate = Numbers(sValue, 1, 1, sKey)[0];
    else if (sKey == "midline")
    {
        const std::vector<double> v = Numbers(sValue, 4, 4, sKey);
        g.m_ptMidlineStart = CPoint(static_cast<int>(v[0]), static_cast<int>(v[1]));
        g.m_ptMidlineEnd = CPoint(static_cast<int>(v[2]), static_cast<int>(v[3]));
    }
    else if (sKey == "linkspot")
    {
        // Tested before the slot is taken, so the index used below stays between 0 and
        // MAX_LINKSPOTS_PER_TOOL - 1.
        if (iLinkspots >= MAX_LINKSPOTS_PER_TOOL)
            throw ParseError{"at most 12 linkspots"};
        // The first three numbers are required and the rest are recognised by position, so a later
        // one can be given only with those before it. "16,4,90" is a spot at (16, 4) with angle 90
        // that connects to rigging gear, does not open and takes one link; "16,4,90,2,1,3" sets
        // kind 2, opens and takes three links.
        const std::vector<double> v = Numbers(sValue, 3, 8, sKey);
        CLinkspot& ls = g.m_oLinkspots.m_aLinkspot[iLinkspots++];
        ls.m_bDefined = true;
        ls.m_ptLocation = CPoint(static_cast<int>(v[0]), static_cast<int>(v[1]));
        ls.m_iAngle = static_cast<int>(v[2]);
        ls.m_enumConnectsTo = v.size() > 3 ? static_cast<int>(v[3]) : LINKSPOT_CONNECTS_TO_RIGGING_GEAR;
        ls.m_bOpens = v.size() > 4 && v[4] != 0;
        ls.m_iMaxLinks = v.size() > 5 ? static_cast<int>(v[5]) : 1;
        // The two alignment limits are set only as a pair; without both, the linkspot keeps the
        // values it had.
        if (v.size() > 7)
        {
            ls.m_iAlignmentMin = static_cast<int>(v[6]);
            ls.m_iAlignmentMax = static_cast<int>(v[7]);
        }
        // The slot is already filled when this check throws. That does no harm to the output,
        // because the error makes RunMakeGear return before it writes the gear.
        if (ls.m_enumConnectsTo < 0 || ls.m_enumConnectsTo > 3 || ls.m_iMaxLinks < 1 ||
            ls.m_iMaxLinks > MAX_LINKS_PER_LINKSPOT)
            throw ParseError{"a linkspot's kind is 0..3 and its links 1..4"};
    }
    else
        throw ParseError{"unknown key \"" + sKey + "\""};
}

// Reads a whole file and succeeds only if every byte arrived. An empty file counts as a failure,
// so a true result means that pBytes is not empty. After a failed read the vector may already have
// been resized, so its contents are not to be used.
bool ReadBytes(const wxString& sPath, std::vector<unsigned char>* pBytes)
{
    wxFFile f(sPath, "rb");
    if (!f.IsOpened())
        return false;
    const wxFileOffset n = f.Length();
    // A failed length query gives a negative number, which the cast below would turn into a huge
    // size.
    if (n <= 0)
        return false;
    pBytes->resize(static_cast<size_t>(n));
    return f.Read(pBytes->data(), pBytes->size()) == pBytes->size();
}

// The picture fitted into a 32 x 32 icon with transparent margins.
std::vector<unsigned char> MakeIcon(const std::vector<unsigned char>& picture)
{
    wxMemoryInputStream in(picture.data(), picture.size());
    wxImage image(in, wxBITMAP_TYPE_PNG);
    // An empty result is the sign of failure that RunMakeGear tests for.
    if (!image.IsOk())
        return {};
    // The longer side becomes 32 and the other keeps the proportion. A 200 x 50 picture has scale
    // 0.16 and becomes 32 x 8; a 16 x 8 picture is enlarged to 32 x 16.
    const double scale = 32.0 / std::max(image.GetWidth(), image.GetHeight());
    // Adding 0.5 rounds to the nearest pixel. The lower limit of 1 matters for very narrow
    // pictures: 1000 x 5 has scale 0.032, its height would round to 0, and an image cannot be
    // rescaled to no height.
    const int w = std::max(1, static_cast<int>(image.GetWidth() * scale + 0.5));
    const int h = std::max(1, static_cast<int>(image.GetHeight() * scale + 0.5));
    image.Rescale(w, h, wxIMAGE_QUALITY_HIGH);
    // InitAlpha is meant for an image without an alpha channel, hence the test.
    if (!image.HasAlpha())
        image.InitAlpha();
    // Centres the picture. With an odd remainder the extra pixel falls on the right or at the
    // bottom: a height of 9 leaves 23 rows, 11 above and 12 below.
    image.Resize(wxSize(32, 32), wxPoint((32 - w) / 2, (32 - h) / 2));
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

}

// Prints the fields as lines that each begin with a fixed word, so that a script can pick them
// out. Returns 2 for a wrong number of arguments and 1 when the gear cannot be read.
int RunGear(const Args& args)
{
    if (args.size() != 1)
        return 2;
    CAddin gear(nullptr, wxString(), true);
    if (!gear.ReadPath(args[0]))
        return 1;
    Print("name " + Quoted(gear.GetName(true)));
    Print(wxString::Format("version %.2f", gear.m_dGearFileVersion));
    wxString sCategories;
    for (const auto& [name, bit] : kCategories)
        if (gear.m_uiGearCategories & bit)
            sCategories += (sCategories.empty() ? "" : ",") + name;
    // The number is printed beside the names so that a bit with no entry in kCategories still
    // shows.
    Print(wxString::Format("categories 0x%X %s", gear.m_uiGearCategories, sCategories));
    Print(wxString::Format("flags anchor=%d descending=%d puller=%d knot=%d picture=%d ratchet=%d", gear.m_bIsAnchor,
                           gear.m_bIsDescendingDevice, gear.m_bIsPuller, gear.m_bIsKnot, gear.m_bIsPicture,
                           gear.m_iRatchetKind));
    Print(wxString::Format("ropes kinds=%d attribs=0x%X max=%d point1=%d,%d point2=%d,%d", gear.m_iRopesTo,
                           gear.m_uiRopeAttribs, gear.m_iMaxRopesAllowed, gear.m_ptRopePoint1.x, gear.m_ptRopePoint1.y,
                           gear.m_ptRopePoint2.x, gear.m_ptRopePoint2.y));
    Print(wxString::Format("forces friction=%s,%s,%s strength=%s weight=%s", FormatDoubleExact(gear.m_dFriction),
                           FormatDoubleExact(gear.m_dMinimumFriction), FormatDoubleExact(gear.m_dMaximumFriction),
                           FormatDoubleExact(gear.m_dStrength), FormatDoubleExact(gear.m_dWeight)));
    Print(wxString::Format("images main=%zu icon=%zu", gear.GetMainImageData().size(), gear.GetIconData().size()));
    // Goes through all slots and skips undefined ones, so the number printed is the slot's index
    // and may have gaps.
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
    {
        const CLinkspot& ls = gear.m_oLinkspots.m_aLinkspot[i];
        if (ls.m_bDefined)
            Print(wxString::Format("linkspot %d x=%d y=%d angle=%d connects=%d opens=%d maxlinks=%d", i,
                                   ls.m_ptLocation.x, ls.m_ptLocation.y, ls.m_iAngle, ls.m_enumConnectsTo, ls.m_bOpens,
                                   ls.m_iMaxLinks));
    }
    return 0;
}

// Takes the description, the picture, the output path and, optionally, an icon file. The output is
// written by the last statement only, so any earlier failure returns without having started on it.
// Returns 2 for a wrong number of arguments, 1 for a failure and 0 once the gear is written.
int RunMakeGear(const Args& args)
{
    if (args.size() != 3 && args.size() != 4)
        return 2;
    CAddin gear(nullptr, wxString(), true);
    // Today's date and empty rope attributes are set before the description is read, so that its
    // "date" and "attribs" lines can replace them.
    gear.m_dFileDate = GetTodayDateNumber();
    gear.m_uiRopeAttribs = 0;
    int iLinkspots = 0;
    try
    {
        wxFileInputStream file(args[0]);
        if (!file.IsOk())
            throw ParseError{"cannot read " + args[0]};
        wxTextInputStream text(file, " \t", wxConvUTF8);
        int iLine = 0;
        // When the file ends in a line break, the last pass may read an empty line; the test for
        // empty lines below skips it.
        while (!file.Eof())
        {
            const wxString sLine = text.ReadLine().Trim().Trim(false);
            // Counted before blank lines and comments are skipped, so that the number in a message
            // is the one an editor shows.
            ++iLine;
            if (sLine.empty() || sLine.StartsWith("#"))
                continue;
            // The first colon divides the line, so a value may hold more of them: "notes: rigged
            // 3:1" gives the value "rigged 3:1". Likewise "#" starts a comment only at the
            // beginning of a line and is ordinary text within a value.
            const int iColon = sLine.Find(':');
            if (iColon == wxNOT_FOUND)
                throw ParseError{wxString::Format("line %d: \"key: value\" expected", iLine)};
            wxString sKey = sLine.Left(iColon).Trim();
            wxString sValue = sLine.Mid(iColon + 1).Trim(false);
            try
            {
                // Only the key is put in lower case; the value goes on as written, because names
                // and notes must keep their capitals.
                Apply(gear, sKey.Lower(), sValue, iLinkspots);
            }
            catch (const ParseError& e)
            {
                // Thrown from within a handler, this passes the inner try and reaches the outer
                // handler, which prints it.
                throw ParseError{wxString::Format("line %d: %s", iLine, e.sText)};
            }
        }
    }
    catch (const ParseError& e)
    {
        Fail(e.sText);
        return 1;
    }
    // Decided after the whole description is read, since "ropes" and "attribs" may come in either
    // order and an "attribs" line would overwrite the bit if it were set earlier.
    if (gear.m_iRopesTo == 0)
        gear.m_uiRopeAttribs |= RCA_NO_ROPES_ALLOWED;
    // A puller holds its rope end as an anchor does; gear that pulls is always both.
    if (gear.m_bIsPuller)
        gear.m_bIsAnchor = true;

    std::vector<unsigned char> picture;
    if (!ReadBytes(args[1], &picture))
    {
        Fail("cannot read the picture " + args[1]);
        return 1;
    }
    std::vector<unsigned char> icon;
    // With four arguments the icon is read from the file; with three it is made from the picture,
    // and the assignment within the condition both stores it and tests it for being empty.
    if (args.size() == 4 ? !ReadBytes(args[3], &icon) : (icon = MakeIcon(picture)).empty())
    {
        Fail("cannot make the icon");
        return 1;
    }
    gear.SetMainImageData(picture, GEAR_IMAGE_PNG);
    gear.SetIconData(icon);
    // An icon file given as an argument has so far been read as plain bytes, so this is where one
    // in the wrong format stops the command. The bytes must be set before these calls.
    if (!gear.CreateMainImage() || !gear.CreateIconImage())
    {
        Fail("the picture or icon is not a PNG image");
        return 1;
    }
    // A start of (-1, -1) is taken to mean that no midline was set; one given in the description
    // is kept.
    if (gear.m_ptMidlineStart == CPoint(-1, -1))
        gear.SetDefaultTensionMidline();
    return gear.WritePath(args[2]) ? 0 : 1;
}

}
