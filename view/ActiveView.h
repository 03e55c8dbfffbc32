#pragma once
// The document and view the main frame shows, for the view's own code and everything above it.
// Each answers null when there is none, and shows the fatal box naming the caller too when asked
// with EIfMissing::FatalBox.
// The frame's owner registers where they are found (app/GlobalAccessors.cpp), so the view reaches
// them without linking the frame.
#include "foundation/IfMissing.h"

class CToskerDoc;
class CToskerView;

CToskerDoc* GetDoc(EIfMissing eIfMissing = EIfMissing::Quiet, const CHere& here = CHere());
CToskerView* GetView(EIfMissing eIfMissing = EIfMissing::Quiet, const CHere& here = CHere());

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
