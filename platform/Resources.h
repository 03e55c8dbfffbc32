#pragma once
// The files built into the program (images, cursors, sounds, shipped files) and its string table,
// found by resource id. Both come from resources/ at build time.
#include <wx/string.h>

#include <map>
#include <span>
#include <string_view>

// The bytes of resource nID; empty when the program has none by that id.
std::span<const unsigned char> GetResourceBytes(unsigned int nID);
bool HasResource(unsigned int nID);

// The text of string resource nID; false (sText untouched) when there is none.
bool FindResourceString(unsigned int nID, wxString& sText);

// Reads a string table (lines: id "text"; '#' starts a comment line). Returns the number of the
// first line that is neither blank, a comment nor a valid entry, or 0 when every line is good;
// good entries are kept either way.
int ParseStringTable(std::string_view text, std::map<unsigned int, wxString>& table);
