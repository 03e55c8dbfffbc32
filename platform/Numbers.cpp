/*
 * Doubles are turned into text and back with to_chars and from_chars, which take no notice of the
 * locale. Failed formatting gives an empty string; ParseDouble reports failure, while
 * ParseLeadingDouble falls back to 0.
 */
#include "platform/Numbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <string>

wxString FormatDouble(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 17)
        decimals = 17;
    // The largest double has 309 digits before the point; with a sign, the point and 17 decimals
    // that makes 328 characters.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc())
        return wxString();
    return wxString::FromAscii(buf, res.ptr - buf);
}

wxString FormatDoubleExact(double value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    if (res.ec != std::errc())
        return wxString();
    return wxString::FromAscii(buf, res.ptr - buf);
}

namespace {
// from_chars refuses a leading '+', which printf-style readers accept.
const char* SkipPlus(const char* p, const char* end)
{
    // "+-5" keeps its plus, so that from_chars rejects it instead of reading -5.
    return (p < end && *p == '+' && p + 1 < end && *(p + 1) != '-') ? p + 1 : p;
}
}

bool ParseDouble(const wxString& text, double& value)
{
    wxString t = text;
    t.Trim(true).Trim(false);
    const std::string s = t.utf8_string();
    if (s.empty())
        return false;
    const char* begin = SkipPlus(s.data(), s.data() + s.size());
    double v = 0;
    // from_chars stops quietly at "a" in "12a", hence the check below that it reached the end. The
    // caller's value changes on success alone.
    const auto res = std::from_chars(begin, s.data() + s.size(), v);
    // "nan" and "inf" read as doubles, but no user or file means them as a number.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

double ParseLeadingDouble(const wxString& text)
{
    const std::string s = text.utf8_string();
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f'))
        ++p;
    p = SkipPlus(p, end);
    double v = 0;
    const auto res = std::from_chars(p, end, v, std::chars_format::general);
    // A number too large or too small for a double, such as 1e999, counts as 0.
    if (res.ec == std::errc::result_out_of_range)
        return 0.0;
    return res.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

void UseClassicNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }
