#pragma once
// The document and view the main frame shows, for the view's own code and everything above it.
// Each answers null when there is none and shows the fatal box only when the caller names itself.
// The frame's owner registers where they are found (app/GlobalAccessors.cpp), so the view reaches
// them without linking the frame.
#include <wx/string.h>

class CToskerDoc;
class CToskerView;

CToskerDoc* GetDoc(const wxString& sCaller = wxString());
CToskerView* GetView(const wxString& sCaller = wxString());

// The frame that shows the active document and view.
class CActiveViewSource
{
public:
    virtual ~CActiveViewSource() = default;
    virtual CToskerDoc* GetActiveDocument() const = 0;
    virtual CToskerView* GetActiveView() const = 0;
};

// Null while there is no frame.
void SetActiveViewSource(const CActiveViewSource* pSource);
