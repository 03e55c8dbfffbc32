#pragma once
// What the drawing layer's failure reports say about the machine it runs on, and where a
// failure's text is kept for the next start. The application installs its environment tests;
// with none installed the reports name no environment and keep nothing.
#include <wx/string.h>

#include <functional>

struct CGraphicsEnvironment
{
    std::function<bool()> fnIsRunningParallels;
    std::function<bool()> fnIsRunningWine;
    // Keeps a failure's text where the next start-up looks for it.
    std::function<void(const wxString& sFailure)> fnKeepFailureText;
};

// Installs the environment (not owned; null removes it).
void SetGraphicsEnvironment(const CGraphicsEnvironment* pEnvironment);
const CGraphicsEnvironment* GetGraphicsEnvironment();
