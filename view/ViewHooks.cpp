// The view's hooks, named for the check of the program's wiring.
#include "view/ToskerView.h"

// Reports the listed hooks to fn one by one, unset ones too, with bSet false; an empty fn throws
// std::bad_function_call at the first.
void CToskerView::ForEachHook(const std::function<void(const char* sName, bool bSet, bool bStandIn)>& fn) const
{
    const auto hook = [&fn](const char* sName, const auto& f, bool bStandIn = false) {
        // Only tests whether f holds a target; the hook itself is not run.
        fn(sName, static_cast<bool>(f), bStandIn);
    };
    hook("m_fnProperties", m_fnProperties);
    hook("m_fnAskTextWords", m_fnAskTextWords);
    hook("m_fnAskPrintOptions", m_fnAskPrintOptions);
    // The only entry reported with bStandIn true; the others take the default false.
    hook("m_fnGearFinder", m_fnGearFinder, true);
    hook("m_fnPostCommand", m_fnPostCommand);
    hook("m_fnRunFrameCommand", m_fnRunFrameCommand);
    hook("m_fnChooseInsertFile", m_fnChooseInsertFile);
    hook("m_fnChoosePictureFiles", m_fnChoosePictureFiles);
    hook("m_fnReloadSnippets", m_fnReloadSnippets);
}
