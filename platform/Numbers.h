#pragma once
// Numbers in files, settings and texts always use '.' as the decimal point, whatever the
// user's locale.
#include <wx/string.h>

// Fixed-point text with the given number of decimals ("%0.1f" style); "nan"/"inf" as printf gives.
wxString FormatDouble(double value, int decimals);
// Shortest text that reads back as the same double.
wxString FormatDoubleExact(double value);

// The whole text (surrounding blanks allowed) as a finite double; false when anything else is in
// it ("nan" and "inf" included).
bool ParseDouble(const wxString& text, double& value);
// A plain decimal conversion that stops at the first character it cannot use: leading blanks
// are skipped, and a text that does not begin with a finite number gives 0.
double ParseLeadingDouble(const wxString& text);

// Sets LC_NUMERIC to "C" for the process (the program calls it at start).
void UseClassicNumericLocale();
