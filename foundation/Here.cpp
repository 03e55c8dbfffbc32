#include "foundation/Here.h"

#include <string>
#include <vector>

namespace {

// Where a name written from the compiler's text of a lambda or a local class ends: the
// function around it goes on.
size_t EndOfEnclosingFunction(std::string_view s)
{
    size_t end = s.size();
    for (const std::string_view mark : {"::<lambda", "::(anonymous class)", "::(lambda"})
        end = std::min(end, s.find(mark));
    return end;
}

bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The position of the word "operator" that names an operator function in the head, or npos.
size_t FindOperatorWord(std::string_view head)
{
    size_t at = head.rfind("operator");
    while (at != std::string_view::npos)
    {
        const bool bStarts = at == 0 || !IsNamePart(head[at - 1]);
        const size_t after = at + 8;
        const bool bEnds = after >= head.size() || !IsNamePart(head[after]);
        if (bStarts && bEnds)
            return at;
        at = at == 0 ? std::string_view::npos : head.rfind("operator", at - 1);
    }
    return std::string_view::npos;
}

// Where the qualified name that ends at `end` begins: after the last space outside template
// brackets (the return type and keywords such as "static" stand before it).
size_t StartOfQualifiedName(std::string_view head, size_t end)
{
    int depth = 0;
    for (size_t i = end; i > 0; --i)
    {
        const char c = head[i - 1];
        if (c == '>')
            ++depth;
        else if (c == '<')
            --depth;
        else if (c == ' ' && depth <= 0)
            return i;
    }
    return 0;
}

// A scope's name without its template arguments or a parameter list ("CBox<T>" gives "CBox").
std::string PlainScope(std::string_view part)
{
    const size_t cut = part.find_first_of("<(");
    return std::string(part.substr(0, cut));
}

}

wxString ReportedFunctionName(std::string_view signature)
{
    // Anonymous namespaces name no scope a reader could look for.
    std::string text(signature.substr(0, EndOfEnclosingFunction(signature)));
    for (const std::string_view anonymous : {"{anonymous}::", "(anonymous namespace)::"})
        for (size_t at = text.find(anonymous); at != std::string::npos; at = text.find(anonymous, at))
            text.erase(at, anonymous.size());
    std::string_view s = text;
    // GCC and clang add the template arguments as " [with T = int]" or " [T = int]".
    if (!s.empty() && s.back() == ']')
    {
        const size_t open = s.rfind(" [");
        if (open != std::string_view::npos)
            s = s.substr(0, open);
    }
    // The parameter list is the last bracketed group; what follows it are qualifiers.
    std::string_view head = s;
    const size_t close = s.rfind(')');
    if (close != std::string_view::npos)
    {
        int depth = 0;
        for (size_t i = close + 1; i > 0; --i)
        {
            const char c = s[i - 1];
            if (c == ')')
                ++depth;
            else if (c == '(' && --depth == 0)
            {
                head = s.substr(0, i - 1);
                break;
            }
        }
    }

    std::string_view opName;
    size_t end = head.size();
    const size_t op = FindOperatorWord(head);
    if (op != std::string_view::npos)
    {
        opName = head.substr(op);
        end = op;
    }
    std::string_view scopes = head.substr(0, end);
    scopes = scopes.substr(StartOfQualifiedName(scopes, scopes.size()));

    std::vector<std::string> parts;
    int depth = 0;
    size_t from = 0;
    for (size_t i = 0; i < scopes.size(); ++i)
    {
        const char c = scopes[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < scopes.size() && scopes[i + 1] == ':')
        {
            parts.push_back(PlainScope(scopes.substr(from, i - from)));
            from = i + 2;
            ++i;
        }
    }
    if (opName.empty())
        parts.push_back(PlainScope(scopes.substr(from)));
    else
        parts.emplace_back(opName);

    std::string name;
    for (const std::string& part : parts)
    {
        if (part.empty())
            continue;
        if (!name.empty())
            name += "::";
        name += part;
    }
    return wxString::FromUTF8(name);
}

wxString CHere::Function() const { return ReportedFunctionName(m_pszFunction ? m_pszFunction : ""); }
