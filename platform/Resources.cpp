/*
 * Looks up embedded files and string texts by numeric id. File lookups scan the generated table
 * from the start and hand out a view of its bytes without copying them. String lookups go through
 * a map that is parsed from the embedded text on the first request and kept for the rest of the
 * run.
 */
#include "platform/Resources.h"

#include "platform/ResourceTable.h"

#include <cctype>
#include <string>

std::span<const unsigned char> GetResourceBytes(unsigned int nID)
{
    for (std::size_t i = 0; i < kv::kEmbeddedResourceCount; ++i)
        if (kv::kEmbeddedResources[i].id == nID)
            return {kv::kEmbeddedResources[i].data, kv::kEmbeddedResources[i].size};
    return {};
}

// Tells a missing id from a resource of zero bytes, since GetResourceBytes gives an empty span for
// both.
bool HasResource(unsigned int nID)
{
    for (std::size_t i = 0; i < kv::kEmbeddedResourceCount; ++i)
        if (kv::kEmbeddedResources[i].id == nID)
            return true;
    return false;
}

namespace {

// One entry: digits, blanks, a quoted text with escapes, nothing but blanks after it.
bool ParseEntry(std::string_view line, unsigned int& id, std::string& text)
{
    std::size_t i = 0;
    unsigned long long value = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
    {
        value = value * 10 + static_cast<unsigned>(line[i] - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the digits
        // run: 4294967295 passes, 4294967296 is refused.
        if (value > 0xFFFFFFFFull)
            return false;
        ++i;
    }
    if (i == 0 || i >= line.size() || (line[i] != ' ' && line[i] != '\t'))
        return false;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (i >= line.size() || line[i] != '"')
        return false;
    ++i;
    text.clear();
    for (;; ++i)
    {
        if (i >= line.size())
            return false;
        const char c = line[i];
        if (c == '"')
            break;
        if (c != '\\')
        {
            text += c;
            continue;
        }
        // Steps onto the escaped character, so \" does not end the text; a backslash that ends the
        // line makes the entry bad.
        if (++i >= line.size())
            return false;
        switch (line[i])
        {
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case '"': text += '"'; break;
        case '\\': text += '\\'; break;
        default: return false;
        }
    }
    // A carriage return may follow the quote because lines are split at '\n' alone.
    for (++i; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            return false;
    // The id is set only on success, whereas text may already hold part of a refused entry.
    id = static_cast<unsigned int>(value);
    return true;
}

const std::map<unsigned int, wxString>& StringTable()
{
    static const std::map<unsigned int, wxString> table = [] {
        std::map<unsigned int, wxString> t;
        ParseStringTable(std::string_view(kv::kEmbeddedStringTable, kv::kEmbeddedStringTableSize), t);
        return t;
    }();
    return table;
}

}

int ParseStringTable(std::string_view text, std::map<unsigned int, wxString>& table)
{
    int firstBad = 0;
    int lineNo = 0;
    std::size_t pos = 0;
    // With pos equal to the size, one last empty line is read and skipped as blank; pos then
    // passes the size and the loop ends.
    while (pos <= text.size())
    {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line == "\r" || line.front() == '#')
            continue;
        unsigned int id = 0;
        std::string entry;
        // An id given twice keeps its later text.
        if (ParseEntry(line, id, entry))
            table[id] = wxString::FromUTF8(entry);
        else if (firstBad == 0)
            firstBad = lineNo;
    }
    return firstBad;
}

bool FindResourceString(unsigned int nID, wxString& sText)
{
    const auto& table = StringTable();
    const auto it = table.find(nID);
    if (it == table.end())
        return false;
    sText = it->second;
    return true;
}
