/*
 * Holds a zoom dialog's state: a percentage, the matching fixed choice and whether to zoom to the
 * selection. Choose and OnPercentTyped change the three together and then call Preview, which
 * reaches the frame only while immediate redraw is on. Initialize has to run first, since typed
 * text and the redraw switch are ignored until then. ApplyOnOk applies the final state whatever
 * that switch says.
 */
#include "app/ZoomDlgForm.h"

#include "app/MainFrame.h"
#include "platform/Settings.h"

namespace {
// The first two labels have no fixed percentage, so choice 7, "&100%", pairs with kPercents[5].
constexpr int kPercents[] = {30, 50, 60, 80, 90, 100, 150, 200, 400, 600, 800};
const char* const kLabels[] = {"To &Fit", "To &Selection", "&30%",   "&50%",   "&60%",  "&80%", "&90%",
                               "&100%",   "1&50%",         "&200%", "&400%", "&600%", "&800%"};
const char* const kRedrawSetting = "Zoom Dlg Redraw Immediately";
}

int CZoomDlgForm::GetChoicePercent(int iChoice)
{
    return iChoice >= 2 && iChoice < CHOICE_COUNT ? kPercents[iChoice - 2] : -1;
}

int CZoomDlgForm::GetChoiceOfPercent(int iPercent)
{
    for (int i = 0; i < 11; ++i)
        if (kPercents[i] == iPercent)
            return i + 2;
    return CHOICE_NONE;
}

wxString CZoomDlgForm::GetChoiceLabel(int iChoice)
{
    return iChoice >= 0 && iChoice < CHOICE_COUNT ? wxString(kLabels[iChoice]) : wxString();
}

void CZoomDlgForm::Initialize()
{
    m_iZoomChoice = GetChoiceOfPercent(m_iPercent);
    m_bZoomToSelection = false;
    m_bRedrawImmediately = GetSettings().GetInt("Settings", kRedrawSetting, 0) != 0;
    m_bInitialized = true;
}

bool CZoomDlgForm::IsChoiceEnabled(int iChoice) const
{
    if (iChoice == CHOICE_FIT)
        return m_iFitPercent >= 0;
    if (iChoice == CHOICE_SELECTION)
        return m_iSelectionPercent >= 0;
    return iChoice > CHOICE_SELECTION && iChoice < CHOICE_COUNT;
}

void CZoomDlgForm::Choose(int iChoice)
{
    // A disabled fit or selection has a negative percentage, which must not reach m_iPercent.
    if (!IsChoiceEnabled(iChoice))
        return;
    m_iZoomChoice = iChoice;
    m_bZoomToSelection = iChoice == CHOICE_SELECTION;
    m_iPercent = iChoice == CHOICE_FIT ? m_iFitPercent
                 : iChoice == CHOICE_SELECTION ? m_iSelectionPercent
                                               : GetChoicePercent(iChoice);
    Preview();
}

void CZoomDlgForm::OnPercentTyped(const wxString& sText)
{
    if (!m_bInitialized)
        return;
    long l = 0;
    const wxString s = wxString(sText).Trim(true).Trim(false);
    // Unusable text, such as an emptied field, leaves the last good percentage standing.
    if (s.empty() || !s.IsNumber() || !s.ToLong(&l) || l < 0 || l > 100000)
        return;
    m_iPercent = static_cast<int>(l);
    // Typing 150 marks choice 8; 125 matches no entry and gives CHOICE_NONE.
    m_iZoomChoice = GetChoiceOfPercent(m_iPercent);
    m_bZoomToSelection = false;
    Preview();
}

void CZoomDlgForm::SetRedrawImmediately(bool bRedraw)
{
    // Without this test, a call before Initialize would overwrite the stored setting.
    if (!m_bInitialized)
        return;
    m_bRedrawImmediately = bRedraw;
    GetSettings().SetInt("Settings", kRedrawSetting, bRedraw ? 1 : 0);
    Preview();
}

void CZoomDlgForm::Preview()
{
    if (!m_pFrame || !m_bRedrawImmediately)
        return;
    if (m_bZoomToSelection)
        m_pFrame->OnViewZoomSelection();
    else
        m_pFrame->SetZoomPercent(m_iPercent, {.bCenterTools = m_iZoomChoice == CHOICE_FIT, .bRedrawNow = true});
}

void CZoomDlgForm::ApplyOnOk()
{
    if (!m_pFrame)
        return;
    // The selection flag wins over m_iPercent here as in Preview; the percentage call also
    // requests an undo entry, which previews do not.
    if (m_bZoomToSelection)
        m_pFrame->OnViewZoomSelection();
    else
        m_pFrame->SetZoomPercent(m_iPercent, {.bCenterTools = true, .bRedrawNow = true, .bSaveUndo = true});
}
