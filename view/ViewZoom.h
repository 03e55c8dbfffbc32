#pragma once
// Zooming the active view: the scaling's new factor, with what follows it on the workspace.
class CScaling;

// Sets the zoom from a percent the caller has already limited. With bScaleRopes the ropes'
// benders follow the change; with bUpdateUI every item of the document refreshes its box and the
// status bar shows the new percent. Needs the active view and main frame.
void SetViewZoom(CScaling& scaling, int iZoomPercent, bool bScaleRopes, bool bUpdateUI);
