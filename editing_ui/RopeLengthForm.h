#pragma once
// The Show Rope Lengths dialog's values and rules: the three show options, the length unit and
// the document's rope scaling, each applied to the frame and the document as it changes so that
// the workspace shows it at once. The values it found when it opened stay for the caller, who
// puts them back on Cancel.
#include <wx/string.h>

class CMainFrame;
class CToskerDoc;
class CToskerView;

class CRopeLengthForm
{
public:
    enum ShowOption
    {
        SHOW_LENGTHS,
        SHOW_DIMENSIONS,
        SHOW_ANGLES,
    };
    static constexpr int MIN_SCALING = 1;
    static constexpr int MAX_SCALING = 100;

    CRopeLengthForm() = default;
    // Puts the frame's "Show Grid" back as it was.
    ~CRopeLengthForm();
    CRopeLengthForm(const CRopeLengthForm&) = delete;
    CRopeLengthForm& operator=(const CRopeLengthForm&) = delete;

    // Takes the view, its frame and document and keeps the opening values; false, reported,
    // when one of them is missing.
    bool Initialize();
    // The slider's position; 0 (no position yet) changes nothing.
    void SetScaling(int iScaling);
    void SetShowOption(ShowOption eOption, bool bShow);
    // The unit list's selection: 0 feet, 1 metres.
    void SelectUnits(int iIndex);

    // What the controls show and allow.
    bool GetShowOption(ShowOption eOption) const;
    int GetScaling() const;
    const wxString& GetScalingText() const { return m_sScaling; }
    int GetUnits() const;
    // The units list, its label, the scaling label and text, and the dimensions box go with the
    // lengths; the slider is shown only with them.
    bool AreLengthControlsEnabled() const { return m_bShowRopeLengths; }

    int m_bOriginalShowGrid = 0;
    int m_bOriginalShowRopeLengths = 0;
    int m_bOriginalShowRopeDimensions = 0;
    int m_bOriginalShowRopeAngles = 0;
    int m_iOriginalGridSpacing = 0;
    int m_iOriginalLengthUnits = 0;
    int m_iOriginalRopeScaling = 0;

private:
    void ApplyShowOptions();
    void Changed();

    CToskerView* m_pView = nullptr;
    CMainFrame* m_pFrame = nullptr;
    CToskerDoc* m_pDoc = nullptr;
    bool m_bShowRopeLengths = false;
    bool m_bShowRopeDimensions = false;
    bool m_bShowRopeAngles = false;
    wxString m_sScaling;
};
