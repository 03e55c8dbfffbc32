#pragma once
// CText: one line of text on the workspace (a label, a note, a title) with its font size, weight,
// colour and alignment, and an optional border and background box round it. Its box always
// follows the text at the current zoom, so it is turned and locked but never sized, flipped or
// made transparent. Rotation 90 is upright: the text is drawn at rotation - 90.
#include "items/Tool.h"

class CArchive;

constexpr int TEXT_TYPE_ID = 277;
// An older type id of the text kind, which the document reader turns into TEXT_TYPE_ID.
constexpr int OLD_TEXT_TYPE_ID = 278;

// Sizes a record or a remembered style may hold.
constexpr int MAX_TEXT_FONT_SIZE = 1000;
constexpr int MAX_TEXT_BORDER_SIZE = 100;

class CText : public CTool
{
public:
    explicit CText(CGraphics* pGraphics = nullptr);

    // The item record followed by the text's tail; a tail cut short or holding a value no writer
    // stores raises the archive's exception, which ends the read of the whole document.
    bool Serialize(CArchive& ar) override;
    // The measured text grown by its border and margin, turned by rotation - 90; left as it was
    // while the text is only white space.
    void UpdateMainImageBox() override;
    // The item's name, followed by the beginning of the text in quotes.
    wxString GetName(bool bAsTyped) const override;
    void Draw() override;
    bool CanHaveWeight() const override { return false; }
    bool IsText() const override { return true; }
    // The selection frame stands 2 pixels out for a border and 2 more for a background.
    int GetTextFrameInflation() const override;

    // Trailing white space is dropped; the text keeps its place.
    void SetText(const wxString& sText);
    const wxString& GetText() const { return m_sText; }
    // Keeps the alignment's side (or the centre) in place and remembers the size.
    void SetFontSize(int iSize);
    // Both keep the centre in place (a background adds a margin) and are remembered.
    void SetBorderSize(int iSize);
    void SetBackgroundColor(int iColor);
    // Remembered in "Text Color" for the next new text.
    void SetTextColor(int iColor);

    // The anchor that stays put when the text changes size: left side, centre or right side.
    int GetStationaryPointFromTextAlignment() const;
    // The drawn border width and the margin inside it, in client pixels at the document's zoom.
    int GetScaledBorderSize() const;
    int GetMargin() const;

    // Texts of the properties pane. Values or texts outside them are reported; texts give 0
    // and values the empty text.
    static int GetFontWeightEnum(const wxString& sFontWeight);
    static wxString GetFontWeightText(int enumFontWeight);
    static int GetAlignmentEnum(const wxString& sAlignment);
    static wxString GetAlignmentText(int enumAlignment);
    // 0, 1 or 2: the left, centred or right style of an edit control.
    int GetAlignmentWindowsStyle() const;

    // The tail after the item record, at the version being read (loading) or the current one.
    void SerializeTextTail(CArchive& ar, double dVersion);

    wxString m_sText = " ";
    int m_iFontSize = 12;
    int m_enumFontWeight = 0;
    int m_iTextColor = 0;
    int m_enumAlignment = 0;
    int m_iBorderSize = 0;
    int m_iBorderColor = 0;
    int m_iBackgroundColor = 0xFFFFFF;

private:
    // Texts of files before 10.32 stood elsewhere for the same box.
    void ConvertPre1032Placement();
    double GetZoomFactor() const;
};
