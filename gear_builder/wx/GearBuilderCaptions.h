#pragma once
// The captions the Gear Builder's controls show (labels, check boxes, buttons), by control id.
#include <wx/string.h>

// The caption of control iId; empty for a control without one (edit boxes, lists).
wxString GetGearBuilderCaption(int iId);
