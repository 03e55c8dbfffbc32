// Escaping of text and attribute values, and decoding of character and entity references with
// the HTML 4 entity names (plus "apos"), which gear files exported by hand sometimes carry.
#include "foundation/XmlDocument.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// One row of the name table. The name stands without "&" and ";", which is the form DecodeEntities
// cuts out before it asks.
struct EntityName
{
    // Views a string literal, so rows can be copied and sorted without copying the characters or
    // caring about lifetime.
    std::string_view name;
    // Must not be 0, because LookUpEntity returns 0 to say that the name is unknown.
    char32_t value;
};

// The 252 names of HTML 4 and "apos".
constexpr EntityName kEntities[] = {
    {"quot", 34}, {"amp", 38}, {"apos", 39}, {"lt", 60}, {"gt", 62},
    {"nbsp", 160}, {"iexcl", 161}, {"cent", 162}, {"pound", 163}, {"curren", 164}, {"yen", 165},
    {"brvbar", 166}, {"sect", 167}, {"uml", 168}, {"copy", 169}, {"ordf", 170}, {"laquo", 171},
    {"not", 172}, {"shy", 173}, {"reg", 174}, {"macr", 175}, {"deg", 176}, {"plusmn", 177},
    {"sup2", 178}, {"sup3", 179}, {"acute", 180}, {"micro", 181}, {"para", 182}, {"middot", 183},
    {"cedil", 184}, {"sup1", 185}, {"ordm", 186}, {"raquo", 187}, {"frac14", 188}, {"frac12", 189},
    {"frac34", 190}, {"iquest", 191}, {"Agrave", 192}, {"Aacute", 193}, {"Acirc", 194}, {"Atilde", 195},
    {"Auml", 196}, {"Aring", 197}, {"AElig", 198}, {"Ccedil", 199}, {"Egrave", 200}, {"Eacute", 201},
    {"Ecirc", 202}, {"Euml", 203}, {"Igrave", 204}, {"Iacute", 205}, {"Icirc", 206}, {"Iuml", 207},
    {"ETH", 208}, {"Ntilde", 209}, {"Ograve", 210}, {"Oacute", 211}, {"Ocirc", 212}, {"Otilde", 213},
    {"Ouml", 214}, {"times", 215}, {"Oslash", 216}, {"Ugrave", 217}, {"Uacute", 218}, {"Ucirc", 219},
    {"Uuml", 220}, {"Yacute", 221}, {"THORN", 222}, {"szlig", 223}, {"agrave", 224}, {"aacute", 225},
    {"acirc", 226}, {"atilde", 227}, {"auml", 228}, {"aring", 229}, {"aelig", 230}, {"ccedil", 231},
    {"egrave", 232}, {"eacute", 233}, {"ecirc", 234}, {"euml", 235}, {"igrave", 236}, {"iacute", 237},
    {"icirc", 238}, {"iuml", 239}, {"eth", 240}, {"ntilde", 241}, {"ograve", 242}, {"oacute", 243},
    {"ocirc", 244}, {"otilde", 245}, {"ouml", 246}, {"divide", 247}, {"oslash", 248}, {"ugrave", 249},
    {"uacute", 250}, {"ucirc", 251}, {"uuml", 252}, {"yacute", 253}, {"thorn", 254}, {"yuml", 255},
    {"OElig", 338}, {"oelig", 339}, {"Scaron", 352}, {"scaron", 353}, {"Yuml", 376}, {"fnof", 402},
    {"circ", 710}, {"tilde", 732},
    {"Alpha", 913}, {"Beta", 914}, {"Gamma", 915}, {"Delta", 916}, {"Epsilon", 917}, {"Zeta", 918},
    {"Eta", 919}, {"Theta", 920}, {"Iota", 921}, {"Kappa", 922}, {"Lambda", 923}, {"Mu", 924},
    {"Nu", 925}, {"Xi", 926}, {"Omicron", 927}, {"Pi", 928}, {"Rho", 929}, {"Sigma", 931},
    {"Tau", 932}, {"Upsilon", 933}, {"Phi", 934}, {"Chi", 935}, {"Psi", 936}, {"Omega", 937},
    {"alpha", 945}, {"beta", 946}, {"gamma", 947}, {"delta", 948}, {"epsilon", 949}, {"zeta", 950},
    {"eta", 951}, {"theta", 952}, {"iota", 953}, {"kappa", 954}, {"lambda", 955}, {"mu", 956},
    {"nu", 957}, {"xi", 958}, {"omicron", 959}, {"pi", 960}, {"rho", 961}, {"sigmaf", 962},
    {"sigma", 963}, {"tau", 964}, {"upsilon", 965}, {"phi", 966}, {"chi", 967}, {"psi", 968},
    {"omega", 969}, {"thetasym", 977}, {"upsih", 978}, {"piv", 982},
    {"ensp", 8194}, {"emsp", 8195}, {"thinsp", 8201}, {"zwnj", 8204}, {"zwj", 8205}, {"lrm", 8206},
    {"rlm", 8207}, {"ndash", 8211}, {"mdash", 8212}, {"lsquo", 8216}, {"rsquo", 8217}, {"sbquo", 8218},
    {"ldquo", 8220}, {"rdquo", 8221}, {"bdquo", 8222}, {"dagger", 8224}, {"Dagger", 8225}, {"bull", 8226},
    {"hellip", 8230}, {"permil", 8240}, {"prime", 8242}, {"Prime", 8243}, {"lsaquo", 8249},
    {"rsaquo", 8250}, {"oline", 8254}, {"frasl", 8260}, {"euro", 8364}, {"image", 8465},
    {"weierp", 8472}, {"real", 8476}, {"trade", 8482}, {"alefsym", 8501},
    {"larr", 8592}, {"uarr", 8593}, {"rarr", 8594}, {"darr", 8595}, {"harr", 8596}, {"crarr", 8629},
    {"lArr", 8656}, {"uArr", 8657}, {"rArr", 8658}, {"dArr", 8659}, {"hArr", 8660},
    {"forall", 8704}, {"part", 8706}, {"exist", 8707}, {"empty", 8709}, {"nabla", 8711}, {"isin", 8712},
    {"notin", 8713}, {"ni", 8715}, {"prod", 8719}, {"sum", 8721}, {"minus", 8722}, {"lowast", 8727},
    {"radic", 8730}, {"prop", 8733}, {"infin", 8734}, {"ang", 8736}, {"and", 8743}, {"or", 8744},
    {"cap", 8745}, {"cup", 8746}, {"int", 8747}, {"there4", 8756}, {"sim", 8764}, {"cong", 8773},
    {"asymp", 8776}, {"ne", 8800}, {"equiv", 8801}, {"le", 8804}, {"ge", 8805}, {"sub", 8834},
    {"sup", 8835}, {"nsub", 8836}, {"sube", 8838}, {"supe", 8839}, {"oplus", 8853}, {"otimes", 8855},
    {"perp", 8869}, {"sdot", 8901}, {"lceil", 8968}, {"rceil", 8969}, {"lfloor", 8970}, {"rfloor", 8971},
    {"lang", 9001}, {"rang", 9002}, {"loz", 9674}, {"spades", 9824}, {"clubs", 9827}, {"hearts", 9829},
    {"diams", 9830},
};
// Catches a row lost or added by accident; a deliberate change to the table has to change this
// number too.
static_assert(std::size(kEntities) == 253);

using SortedEntities = std::array<EntityName, std::size(kEntities)>;

// The table above is in code point order, but the lookup is a binary search by name. This sorts a
// copy on the first call and returns the same array afterwards; C++ guarantees that the static is
// initialized once even when threads race to it.
const SortedEntities& Sorted()
{
    static const SortedEntities sorted = [] {
        SortedEntities s{};
        std::copy(std::begin(kEntities), std::end(kEntities), s.begin());
        std::sort(s.begin(), s.end(), [](const EntityName& a, const EntityName& b) { return a.name < b.name; });
        return s;
    }();
    return sorted;
}

// 0 when the name is not one of the entity names (exact, case-sensitive match).
char32_t LookUpEntity(std::u16string_view name)
{
    // Keeps the copy below inside its buffer. DecodeEntities cuts bodies of at most 9 characters;
    // an empty one comes from "&;".
    if (name.empty() || name.size() > 9)
        return 0;
    char ascii[10];
    // Narrowing loses nothing here, since DecodeEntities stops at any unit of 128 or more and so
    // passes ASCII names.
    for (size_t i = 0; i < name.size(); ++i)
        ascii[i] = static_cast<char>(name[i]);
    // The buffer has no terminating zero, so the length has to be given.
    const std::string_view key(ascii, name.size());
    const SortedEntities& s = Sorted();
    auto it = std::lower_bound(s.begin(), s.end(), key, [](const EntityName& e, std::string_view k) { return e.name < k; });
    // lower_bound gives the first name not less than the key, which may be a different one: "nbs"
    // lands on "nbsp". Only the equality test makes it a match.
    return it != s.end() && it->name == key ? it->value : 0;
}

// The value of a "#..." reference body, 0 when it is not one.
char32_t CharacterReference(std::u16string_view body)
{
    if (body.size() < 2 || body[0] != u'#')
        return 0;
    size_t i = 1;
    int base = 10;
    // "#x41" is read from index 2 in base 16 as 4 * 16 + 1 = 65, and "#65" from index 1 in base 10
    // as 6 * 10 + 5 = 65; both give "A".
    if (body[1] == u'x' || body[1] == u'X')
    {
        base = 16;
        i = 2;
    }
    // "#x" with no digits after it.
    if (i >= body.size())
        return 0;
    uint32_t value = 0;
    for (; i < body.size(); ++i)
    {
        const char16_t c = body[i];
        uint32_t d;
        // Letters count as digits in base 16 alone, so "#4A" is refused as a whole rather than
        // read as 4.
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return 0;
        value = value * base + d;   // at most 8 digits: no overflow
    }
    // Outside Unicode, or a surrogate on its own, is no character: the reference stays as text.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    // "#0" also ends up as 0, which the caller takes for failure, so a zero character never enters
    // the text and the reference stays as typed.
    return value;
}

void AppendCodePoint(std::u16string& out, char32_t c)
{
    // Code points above 0xFFFF need two UTF-16 units. For 0x1F600 the offset is 0xF600: its upper
    // bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
    if (c > 0xFFFF)
    {
        out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
    else
        out.push_back(static_cast<char16_t>(c));
}

}

// Expects raw text and must be applied once: an "&" is escaped whatever follows it, so "&lt;"
// becomes "&amp;lt;". Characters beyond ASCII pass through unchanged, surrogate pairs included.
std::u16string CXmlDocument::EncodeEntities(std::u16string_view sText, bool bAttribute)
{
    std::u16string out;
    out.reserve(sText.size() + sText.size() / 8);
    for (const char16_t c : sText)
    {
        switch (c)
        {
        case u'<': out += u"&lt;"; break;
        case u'&': out += u"&amp;"; break;
        case u'>': out += u"&gt;"; break;
        // Quotes matter just inside an attribute value. Both kinds are escaped there, so the
        // result fits between either delimiter.
        case u'"':
            if (bAttribute)
                out += u"&quot;";
            else
                out += c;
            break;
        case u'\'':
            if (bAttribute)
                out += u"&apos;";
            else
                out += c;
            break;
        default: out += c; break;
        }
    }
    return out;
}

// Works in one pass and never rescans its output, so "&amp;lt;" gives "&lt;" and not "<". That
// makes it the exact reverse of one EncodeEntities call. Nothing is reported for an unknown or
// broken reference; it is kept literally.
std::u16string CXmlDocument::DecodeEntities(const char16_t* pSpan, int iLength)
{
    std::u16string out;
    // Has to come before the cast below, which would turn a negative length into a huge one.
    if (!pSpan || iLength <= 0)
        return out;
    const std::u16string_view span(pSpan, static_cast<size_t>(iLength));
    // Enough for the whole result, as a reference is always longer than the one or two units it
    // decodes to.
    out.reserve(span.size());
    for (size_t i = 0; i < span.size(); ++i)
    {
        const char16_t c = span[i];
        if (c != u'&')
        {
            out.push_back(c);
            continue;
        }
        // A reference: at most 9 characters below 128 between "&" and ";".
        size_t semi = std::u16string_view::npos;
        // The last position tried is i + 10, which leaves at most 9 characters for the body. The
        // limit also keeps a stray "&" from searching the rest of a long text.
        for (size_t k = i + 1; k < span.size() && k <= i + 10; ++k)
        {
            if (span[k] == u';')
            {
                semi = k;
                break;
            }
            if (span[k] >= 128)
                break;
        }
        char32_t value = 0;
        if (semi != std::u16string_view::npos)
        {
            const std::u16string_view body = span.substr(i + 1, semi - i - 1);
            // An empty body goes to LookUpEntity, which answers 0 for it.
            value = !body.empty() && body[0] == u'#' ? CharacterReference(body) : LookUpEntity(body);
        }
        // Just the "&" is copied and the scan resumes right behind it, so a real reference inside
        // the failed stretch is still found: "&&lt;" gives "&<".
        if (!value)
        {
            out.push_back(c);
            continue;
        }
        AppendCodePoint(out, value);
        // Leaves i on the ";", and the loop's increment steps past it.
        i = semi;
    }
    return out;
}

wxString CXmlDocument::EncodeEntities(const wxString& sText, bool bAttribute)
{
    // The view points into a temporary that lives until the end of this full expression, long
    // enough because the inner call returns a string of its own.
    return XmlFromU16(EncodeEntities(std::u16string_view(XmlToU16(sText)), bAttribute));
}

wxString CXmlDocument::DecodeEntities(const wxString& sText)
{
    // Held in a named variable because the call below reads through a bare pointer into it.
    const std::u16string s = XmlToU16(sText);
    return XmlFromU16(DecodeEntities(s.data(), static_cast<int>(s.size())));
}
