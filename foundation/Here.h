#pragma once
// The place in the code a report is made from, as the compiler sees it. A report names the
// function it was raised in; taking that name from the compiler means it cannot name a function
// that was renamed or moved. Checks take a CHere as their last parameter, defaulted, so the call
// site names no file, line or function:
//   void Report(const wxString& sText, const CHere& here = CHere());
// and a helper that reports for its caller takes one the same way and passes it on. A place made
// by the compiler points at texts that live as long as the program and may be kept; one given by
// hand lives no longer than the texts it was given.
#include <wx/string.h>

#include <string_view>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

class CHere
{
public:
#if defined(__cpp_lib_source_location)
    CHere(std::source_location where = std::source_location::current())
        : m_pszFile(where.file_name()), m_iLine(static_cast<int>(where.line())), m_pszFunction(where.function_name())
    {
    }
    // A place given by hand, for reports that pass on another library's place.
    explicit CHere(const char* pszFile, int iLine, const char* pszFunction)
        : m_pszFile(pszFile), m_iLine(iLine), m_pszFunction(pszFunction)
    {
    }
#else
    // Compilers without std::source_location give the function's bare name here.
    explicit CHere(const char* pszFile = __builtin_FILE(), int iLine = __builtin_LINE(),
                   const char* pszFunction = __builtin_FUNCTION())
        : m_pszFile(pszFile), m_iLine(iLine), m_pszFunction(pszFunction)
    {
    }
#endif

    const char* File() const { return m_pszFile ? m_pszFile : ""; }
    int Line() const { return m_iLine; }
    // "CClass::Function", as reports and the debug log write it.
    wxString Function() const;

private:
    const char* m_pszFile;
    int m_iLine;
    const char* m_pszFunction;
};

// The name a report gives a function, from the compiler's signature of it: the qualified name
// without return type, parameters, qualifiers, template arguments or anonymous namespaces, and
// a lambda named by the function it is written in ("void CFoo::Bar(int) const" and
// "CFoo::Bar()::<lambda()>" both give "CFoo::Bar"). A bare name comes back as it is.
wxString ReportedFunctionName(std::string_view signature);
