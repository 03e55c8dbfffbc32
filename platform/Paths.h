#pragma once
// Where the program keeps things. Every folder is answered without a trailing separator.
#include <wx/string.h>

// The gear folder: $KELVANE_GEAR_DIR when set (made absolute); else an "Addins" folder beside the
// program when there is one; else $XDG_DATA_HOME/Quoril/Kelvane/Gear (~/.local/share when unset or
// not absolute, as for every XDG variable). Not created here.
wxString GetGearFolder();
// $XDG_CONFIG_HOME/Quoril/Kelvane (~/.config when unset or not absolute).
wxString GetUserConfigFolder();
// The folder that holds the running program.
wxString GetProgramFolder();

// A folder only this user can enter (mode 0700), made once per process under $TMPDIR (or /tmp)
// with an unpredictable name and removed when the process ends; made anew when it has gone.
// Empty when it cannot be made.
wxString GetPrivateTempFolder();
// Creates a new, empty file in the private temporary folder (never an existing one), named from
// the prefix, random characters and the extension (with its dot, or empty). Empty on failure.
wxString CreatePrivateTempFile(const wxString& sPrefix, const wxString& sExtension);
