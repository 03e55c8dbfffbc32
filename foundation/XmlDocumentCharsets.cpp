// Encoding names as documents declare them, mapped to Windows code page numbers, and the names
// under which iconv converts each code page.
#include "foundation/XmlDocumentTextFile.h"

#include <string>
#include <unordered_map>

namespace {

// Turns the name of an encoding into a code page number, and a code page number into the name
// iconv is to be given. CodePageFromName lowers the name and looks it up in a hash map that
// NameTable builds from kCodePageNames on first use; IconvName walks kIconvNames row by row. The
// two do not call each other: the caller carries the number across. A number from the first step
// may have no row in the second table, and then CP1252 is the answer.
struct CodePageNames
{
    int codePage;
    const char* names;   // separated by "|"; one name ends in a space, as some documents write it
};

// 365 names of 110 code pages, ASCII letters in lower case.
const CodePageNames kCodePageNames[] = {
    {154, "cp154|csptcp154|cyrillic-asian|pt154|ptcp154"},
    {437, "codepage437|cp437|cspc8|cspc8codepage437|ibm437"},
    {708, "asmo-708"},
    {720, "dos-720"},
    {737, "cp737|ibm737"},
    {775, "cp500|cp775|csibm500|cspc775baltic|ebcdic-cp-be|ebcdic-cp-ch|ibm775"},
    {850, "cp850|cspc850multilingual|ibm850"},
    {852, "cp852|cspcp852|ibm852"},
    {853, "cp853"},
    {855, "cp855|csibm855|ibm855"},
    {857, "cp857|csibm857|ibm857"},
    {858, "ccsid00858|cp00858|cp858|ibm00858|pc-multilingual-850+euro"},
    {860, "cp860|csibm860|ibm860"},
    {861, "cp-is|cp861|csibm861|ibm861"},
    {862, "cp862|cspc862latinhebrew|dos-862|ibm862"},
    {863, "cp863|csibm863|ibm863"},
    {864, "cp864|csibm864|ibm864"},
    {865, "cp865|csibm865|ibm865"},
    {866, "cp866|csibm866|ibm866"},
    {869, "cp-gr|cp869|csibm869|ibm869"},
    {874, "cp874|dos-874|iso-8859-11|tis-620|windows-874"},
    {932, "cp932|csshiftjis|cswindows31j|ms932|ms_kanji|shifft_jis|shifft_jis-ms|shift-jis|shift_jis|sjis|sjis-ms|sjis-open|sjis-win|windows-31j|windows-932|x-ms-cp932|x-sjis"},
    {936, "chinese|cn-gb|cp936|csgb2312|csgb231280|csiso58gb231280|gb2312|gb2312-80|gb231280|gb_2312-80|gbk|iso-ir-58|ms936|windows-936"},
    {949, "cp949|csksc56011987|iso-ir-149|korean|ks-c-5601|ks-c5601|ks_c_5601|ks_c_5601-1987|ks_c_5601-1989|ks_c_5601_1987|ksc5601|ksc_5601|uhc"},
    {950, "big5|big5-hkscs|cn-big5|cp950|csbig5|x-x-big5"},
    {1125, "cp1125"},
    {1133, "cp1133|ibm-cp1133"},
    {1200, "cp1200|ucs-2|ucs-2le|unicode|utf-16|utf-16le|utf16|utf16le"},
    {1201, "cp1201|ucs-2be|unicodefffe|utf-16be|utf16be"},
    {1250, "cp1250|ms-ee|windows-1250|x-cp1250"},
    {1251, "cp1251|ms-cyrl|windows-1251|x-cp1251"},
    {1252, "cp1252|ms-ansi|windows-1252|x-ansi"},
    {1253, "cp1253|ms-greek|windows-1253"},
    {1254, "cp1254|ms-turk|windows-1254"},
    {1255, "cp1255|ms-hebr|windows-1255"},
    {1256, "cp1256|cp1256 |ms-arab|windows-1256"},
    {1257, "cp1257|winbaltrim|windows-1257"},
    {1258, "cp1258|windows-1258"},
    {1361, "cp1361|johab"},
    {10000, "csmacintosh|mac|macintosh"},
    {10001, "x-mac-japanese"},
    {10002, "x-mac-chinesetrad"},
    {10003, "x-mac-korean"},
    {10004, "x-mac-arabic"},
    {10005, "x-mac-hebrew"},
    {10006, "x-mac-greek"},
    {10007, "x-mac-cyrillic"},
    {10008, "x-mac-chinesesimp"},
    {10010, "x-mac-romanian"},
    {10017, "x-mac-ukrainian"},
    {10021, "x-mac-thai"},
    {10029, "x-mac-ce"},
    {10079, "x-mac-icelandic"},
    {10081, "x-mac-turkish"},
    {10082, "x-mac-croatian"},
    {12000, "cp12000|utf-32|utf-32le|utf32|utf32le"},
    {12001, "cp12001|utf-32be|utf32be"},
    {20000, "x-chinese-cns|x-chinese_cns"},
    {20001, "x-cp20001"},
    {20002, "x-chinese-eten|x_chinese-eten"},
    {20003, "x-cp20003"},
    {20004, "x-cp20004"},
    {20005, "x-cp20005"},
    {20105, "x-ia5"},
    {20106, "x-ia5-german"},
    {20107, "x-ia5-swedish"},
    {20108, "x-ia5-norwegian"},
    {20127, "ansi_x3.4-1968|ansi_x3.4-1986|ascii|cp367|csascii|ibm367|iso-ir-6|iso-ir-6us|iso646-us|iso_646.irv:1991|us|us-ascii"},
    {20261, "x-cp20261"},
    {20269, "x-cp20269"},
    {20866, "cskoi8r|koi|koi8|koi8-r|koi8r"},
    {20932, "cseucpkdfmtjapanese|euc-jp|extended_unix_code_packed_format_for_japanese"},
    {20936, "x-cp20936"},
    {20949, "x-cp20949"},
    {21866, "koi8-ru|koi8-u"},
    {28591, "cp819|csisolatin1|ibm819|iso-8859-1|iso-ir-100|iso8859-1|iso_8859-1|iso_8859-1:1987|l1|latin1"},
    {28592, "csisolatin2|iso-8859-2|iso-ir-101|iso8859-2|iso_8859-2|iso_8859-2:1987|l2|latin2"},
    {28593, "csisolatin3|iso-8859-3|iso-ir-109|iso8859-3|iso_8859-3|iso_8859-3:1988|l3|latin3"},
    {28594, "csisolatin4|iso-8859-4|iso-ir-110|iso8859-4|iso_8859-4|iso_8859-4:1988|l4|latin4"},
    {28595, "csisolatin5|csisolatincyrillic|cyrillic|iso-8859-5|iso-ir-144|iso8859-5|iso_8859-5|iso_8859-5:1988"},
    {28596, "arabic|csisolatinarabic|ecma-114|iso-8859-6|iso-ir-127|iso8859-6|iso_8859-6|iso_8859-6:1987"},
    {28597, "csisolatingreek|ecma-118|elot_928|greek|greek8|iso-8859-7|iso-ir-126|iso8859-7|iso_8859-7|iso_8859-7:1987"},
    {28598, "csisolatinhebrew|hebrew|iso-8859-8|iso-ir-138|iso8859-8|iso_8859-8|iso_8859-8:1988|visual"},
    {28599, "iso-8859-9|iso-ir-148|iso8859-9|iso_8859-9|iso_8859-9:1989|l5|latin5"},
    {28603, "iso-8859-13|iso8859-13"},
    {28605, "iso-8859-15|iso8859-15|iso_8859-15|l9|latin-9|latin9"},
    {29001, "x-europa"},
    {38598, "iso-8859-8-i|iso8859-8-i|logical"},
    {50220, "iso-2022-jp"},
    {50221, "_iso-2022-jp|cp50221|csiso2022jp|iso-2022-jp-ms|iso2022-jp-ms|ms50221|windows-50221"},
    {50222, "_iso-2022-jp$sio"},
    {50225, "csiso2022kr|iso-2022-kr|iso2022-kr"},
    {50227, "x-cp50227"},
    {51932, "cp51932|ms51932|windows-51932|x-euc|x-euc-jp"},
    {51936, "euc-cn|x-euc-cn"},
    {51949, "cseuckr|euc-kr"},
    {52936, "hz-gb-2312"},
    {54936, "gb18030|iso-4873:1986"},
    {57002, "x-iscii-de"},
    {57003, "x-iscii-be"},
    {57004, "x-iscii-ta"},
    {57005, "x-iscii-te"},
    {57006, "x-iscii-as"},
    {57007, "x-iscii-or"},
    {57008, "x-iscii-ka"},
    {57009, "x-iscii-ma"},
    {57010, "x-iscii-gu"},
    {57011, "x-iscii-pa"},
    {65000, "csunicode11utf7|unicode-1-1-utf-7|utf-7|x-unicode-2-0-utf-7"},
    {65001, "cp65001|unicode-1-1-utf-8|unicode-2-0-utf-8|utf-8|utf8|x-unicode-2-0-utf-8"},
};

// The map is filled during the first call and kept for the rest of the run; C++ makes that fill
// happen once even when several threads arrive together. Callers get a const reference to the one
// map, not a copy.
const std::unordered_map<std::string, int>& NameTable()
{
    static const std::unordered_map<std::string, int> table = [] {
        std::unordered_map<std::string, int> t;
        for (const CodePageNames& row : kCodePageNames)
        {
            std::string names = row.names;
            size_t from = 0;
            // Cuts the row at each bar and trims nothing: in "cp1256|cp1256 |ms-arab|windows-1256"
            // the bars at 6 and 14 give "cp1256" and then, from 7, "cp1256 " with its space as a
            // key of its own. The last name has no bar after it, so it is added before the test
            // that ends the loop.
            for (;;)
            {
                const size_t bar = names.find('|', from);
                // emplace keeps an entry that is already there, so if a name stood in two rows,
                // the earlier row would win.
                t.emplace(names.substr(from, bar == std::string::npos ? std::string::npos : bar - from), row.codePage);
                if (bar == std::string::npos)
                    break;
                from = bar + 1;
            }
        }
        return t;
    }();
    return table;
}

// Several code pages may share one iconv name, as 28598 and 38598 do with ISO-8859-8, so the table
// cannot be read backwards. A number belongs in one row only, since the search stops at the first
// that fits.
struct IconvCodePage
{
    int codePage;
    const char* iconvName;
};

// Code pages iconv has under another name; the rest (a few DOS, Mac, ISCII and teletex pages)
// fall back to the ANSI code page.
const IconvCodePage kIconvNames[] = {
    {154, "PT154"}, {437, "CP437"}, {708, "ISO-8859-6"}, {737, "CP737"}, {775, "CP775"}, {850, "CP850"},
    {852, "CP852"}, {855, "CP855"}, {857, "CP857"}, {858, "CP858"}, {860, "CP860"}, {861, "CP861"},
    {862, "CP862"}, {863, "CP863"}, {864, "CP864"}, {865, "CP865"}, {866, "CP866"}, {869, "CP869"},
    {874, "CP874"}, {932, "CP932"}, {936, "CP936"}, {949, "CP949"}, {950, "CP950"}, {1125, "CP1125"},
    {1133, "CP1133"}, {1250, "CP1250"}, {1251, "CP1251"}, {1252, "CP1252"}, {1253, "CP1253"},
    {1254, "CP1254"}, {1255, "CP1255"}, {1256, "CP1256"}, {1257, "CP1257"}, {1258, "CP1258"},
    {1361, "JOHAB"}, {10000, "MACINTOSH"}, {10007, "MAC-CYRILLIC"}, {10017, "MACUKRAINIAN"},
    {10029, "MAC-CENTRALEUROPE"}, {10079, "MAC-IS"}, {20000, "EUC-TW"}, {20106, "DIN_66003"},
    {20107, "SEN_850200_B"}, {20108, "NS_4551-1"}, {20127, "ANSI_X3.4-1968"}, {20261, "T.61-8BIT"},
    {20269, "ISO_6937"}, {20866, "KOI8-R"}, {20932, "EUC-JP"}, {20936, "EUC-CN"}, {20949, "EUC-KR"},
    {21866, "KOI8-U"}, {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"}, {28593, "ISO-8859-3"},
    {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"}, {28596, "ISO-8859-6"}, {28597, "ISO-8859-7"},
    {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},
    {38598, "ISO-8859-8"}, {50220, "ISO-2022-JP"}, {50221, "ISO-2022-JP"}, {50222, "ISO-2022-JP"},
    {50225, "ISO-2022-KR"}, {50227, "ISO-2022-CN"}, {51932, "EUC-JP"}, {51936, "EUC-CN"},
    {51949, "EUC-KR"}, {54936, "GB18030"}, {65000, "UTF-7"}, {65001, "UTF-8"},
    // A file without a byte-order mark whose declaration could be read as 8-bit text is 8-bit
    // text: the UTF-16 and UTF-32 forms are read and written as UTF-8 there.
    {1200, "UTF-8"}, {1201, "UTF-8"}, {12000, "UTF-8"}, {12001, "UTF-8"},
};

}

// Gives 0 for an empty name, -1 for one that is not known and the code page otherwise, so a caller
// can tell a missing name from a strange one. "Windows-1251" is looked up as "windows-1251" and
// gives 1251. The name is not trimmed: "utf-8" with a space in front gives -1.
int CTextConverter::CodePageFromName(std::u16string_view sName)
{
    if (sName.empty())
        return 0;
    // Settles a name that begins with UTF-32 in capitals, whatever follows, before the length test
    // and the table. Other spellings go through the table, where "utf-32" gives 12000 as well.
    if (sName.size() >= 6 && sName.substr(0, 6) == u"UTF-32")
        return 12000;
    // The names in the table are all far shorter than 100 characters, so this loses no match and
    // saves copying a long text.
    if (sName.size() >= 100)
        return -1;
    std::string key;
    key.reserve(sName.size());
    for (const char16_t c : sName)
    {
        if (c >= 128)
            return -1;   // every name in the table is ASCII
        // Only A to Z are lowered, and by hand, so the locale has no say in it, as it could with
        // tolower. The test above keeps the cast to char exact. A name added to the table must be
        // in lower case, or no key would ever equal it.
        key.push_back(c >= u'A' && c <= u'Z' ? static_cast<char>(c - u'A' + u'a') : static_cast<char>(c));
    }
    const auto& table = NameTable();
    const auto it = table.find(key);
    return it == table.end() ? -1 : it->second;
}

// The pointer is to a string literal, so it stays valid for the whole run and is not to be freed.
// A declared "utf-16" arrives here as 1200 and gives UTF-8.
const char* CTextConverter::IconvName(int iCodePage)
{
    for (const IconvCodePage& row : kIconvNames)
        if (row.codePage == iCodePage)
            return row.iconvName;
    // Reached by code pages without a row, such as 720 and 853, and also by the 0 and -1 that
    // CodePageFromName can return. This answer looks the same as the one for 1252 itself, so a
    // caller that cares about unknown names has to test the number first.
    return "CP1252";
}
