// Which of the builder's controls are shown and enabled: one table row per group of controls,
// tab by tab, in the order the rows are applied (a row that reads a check box reads it as the
// rows before it left it).
#include "gear_builder/GearBuilder.h"

#include "foundation/FailureReport.h"
#include "item_kinds/Addin.h"

namespace {

using R = CControlRule;

// Turns the state of the builder into shown, enabled and, for one box, unticked controls.
// BuildRules lists the rows and GetControlRules keeps them. ShowHideControls gathers facts as bits
// in uHave and calls ApplyRules tab by tab as the facts become known; ApplyRules asks RuleHolds
// about each row and writes the answer to the form. The form is an input as well, since rows read
// ticks and enabled states from it, so both the order of the rows and the order of the ApplyRules
// calls count.
std::vector<CControlRule> BuildRules()
{
    constexpr unsigned F = R::F, S = R::S, K = R::K, N = R::N, G = R::G, L = R::L, T = R::T, M = R::M;
    std::vector<CControlRule> v;
    // Returns the row just stored, so that a flag can be set on it in the same statement. The next
    // call may make the vector reallocate, so the reference must not be used after it.
    const auto row = [&v](int iTab, std::vector<int> ids, unsigned uNeeds, std::vector<int> ticked = {},
                          std::vector<int> unticked = {}) -> CControlRule& {
        CControlRule r;
        r.m_iTab = iTab;
        r.m_vIds = std::move(ids);
        r.m_uNeeds = uNeeds;
        r.m_vTicked = std::move(ticked);
        r.m_vUnticked = std::move(unticked);
        v.push_back(std::move(r));
        return v.back();
    };

    // File buttons: they follow the list's selection alone.
    row(GBTAB_NONE, {IDC_GB_DELETE, IDC_GB_RENAME, IDC_GB_SAVE, IDC_GB_SAVE_AS}, S);

    row(GBTAB_GENERAL,
        {IDC_GB_NAME_LABEL, IDC_GB_NAME, IDC_GB_SEARCH_TERMS_LABEL, IDC_GB_SEARCH_TERMS, IDC_GB_CATEGORIES_GROUP,
         IDC_GB_CAT_ANCHORS, IDC_GB_CAT_CONNECTORS, IDC_GB_CAT_DESCENDING, IDC_GB_CAT_FIREFIGHTING, IDC_GB_CAT_KNOTS,
         IDC_GB_CAT_LOADS, IDC_GB_CAT_PEOPLE, IDC_GB_CAT_PULLEYS, IDC_GB_CAT_RATCHETS, IDC_GB_CAT_OTHER,
         IDC_GB_MIGHT_USE, IDC_GB_NOTES_LABEL, IDC_GB_NOTES},
        F);

    row(GBTAB_GRAPHICS,
        {IDC_GB_LOAD_MAIN_IMAGE, IDC_GB_LOAD_ICON, IDC_GB_SIZING_GROUP, IDC_GB_REDUCE_LABEL, IDC_GB_REDUCE,
         IDC_GB_REDUCE_PERCENT},
        F);
    row(GBTAB_GRAPHICS, {IDC_GB_GRID}, F | R::NOT_ACTUAL_SIZE);
    // Needs no bits of its own: the enabled state of IDC_GB_GRID already carries F and
    // NOT_ACTUAL_SIZE from the row above, which must stay ahead of this one. A grid box that is
    // ticked but disabled leaves these controls disabled too.
    row(GBTAB_GRAPHICS,
        {IDC_GB_GEAR_HEIGHT_LABEL, IDC_GB_GEAR_HEIGHT, IDC_GB_INCHES, IDC_GB_CENTIMETERS, IDC_GB_CALCULATE_REDUCTION},
        0, {IDC_GB_GRID})
        .m_iEnabledLike = IDC_GB_GRID;
    row(GBTAB_GRAPHICS,
        {IDC_GB_MODIFYING_GROUP, IDC_GB_ROTATION_LABEL, IDC_GB_DEFAULT_ROTATION, IDC_GB_DEGREES, IDC_GB_CAN_FLIP,
         IDC_GB_CAN_ROTATE},
        F);
    row(GBTAB_GRAPHICS, {IDC_GB_ROTATION_ANCHOR}, F, {IDC_GB_CAN_ROTATE});
    row(GBTAB_GRAPHICS, {IDC_GB_CAN_RESIZE}, F);
    row(GBTAB_GRAPHICS, {IDC_GB_SIZING_ANCHOR, IDC_GB_KEEP_ASPECT}, F, {IDC_GB_CAN_RESIZE});
    row(GBTAB_GRAPHICS,
        {IDC_GB_OPACITY_GROUP, IDC_GB_ALWAYS_OPACITY, IDC_GB_OPACITY_LABEL, IDC_GB_DEFAULT_OPACITY,
         IDC_GB_OPACITY_PERCENT},
        F);

    row(GBTAB_CONNECTIONS, {IDC_GB_CONNECTS_TO_LABEL, IDC_GB_CONNECTS_TO}, G | N);
    row(GBTAB_CONNECTIONS, {IDC_GB_ADD_CONNECTION}, G);
    row(GBTAB_CONNECTIONS, {IDC_GB_DELETE_CONNECTION}, G | L);
    row(GBTAB_CONNECTIONS, {IDC_GB_NEXT_CONNECTION}, G | R::TWO_CONNECTIONS);
    // Only shown or hidden by the table; whether it is enabled is left as it was.
    row(GBTAB_CONNECTIONS, {IDC_GB_CONNECTION_COUNT}, 0).m_bSetsEnable = false;
    row(GBTAB_CONNECTIONS,
        {IDC_GB_CONNECTION_GROUP, IDC_GB_CONNECTION_OPENS, IDC_GB_ALIGNMENT_LABEL, IDC_GB_ALIGNMENT,
         IDC_GB_MAX_LINKS_LABEL, IDC_GB_MAX_LINKS},
        G | L);
    // Hidden even on its own tab, since ApplyRules shows a control only for SHOW_ON_TAB, yet its
    // enabled state is still kept up to date.
    row(GBTAB_CONNECTIONS, {IDC_GB_MIRROR_ANGLES}, G | L).m_eShow = R::HIDE;
    row(GBTAB_CONNECTIONS, {IDC_GB_DRAWING_GROUP, IDC_GB_INTERLOCKED}, G | N);
    row(GBTAB_CONNECTIONS, {IDC_GB_IN_FRONT, IDC_GB_BEHIND}, G | N, {}, {IDC_GB_INTERLOCKED});
    row(GBTAB_CONNECTIONS, {IDC_GB_SOUND_LABEL, IDC_GB_SOUND}, G | N);
    {
        CControlRule& r = row(GBTAB_CONNECTIONS, {IDC_GB_CONNECTION_LOCATION}, 0);
        r.m_bSetsEnable = false;
        r.m_eShow = R::HIDE;
    }

    row(GBTAB_ROPES, {IDC_GB_ROPE_CONNECTIONS_GROUP, IDC_GB_TO_CHAIN, IDC_GB_TO_ROPE, IDC_GB_TO_WEBBING}, F);
    row(GBTAB_ROPES, {IDC_GB_WEBBING_ORIENTATION}, F, {IDC_GB_TO_WEBBING});
    row(GBTAB_ROPES, {IDC_GB_LAYERING_LABEL, IDC_GB_LAYERING}, K);
    row(GBTAB_ROPES, {IDC_GB_ROPE_OPTIONS_GROUP}, F);
    // The rope modes from here on shut one another out through their unticked lists: with
    // IDC_GB_AUTO_SWITCH ticked, for example, this box, IDC_GB_END_ONLY, IDC_GB_REVERSE_ROUTING,
    // IDC_GB_SAME_LOCATION and IDC_GB_ROPES_RATCHET are all disabled. A new mode has to be added
    // to the lists of the modes it excludes, not just given a list of its own.
    row(GBTAB_ROPES, {IDC_GB_WRAP3_PULL2}, K, {},
        {IDC_GB_END_ONLY, IDC_GB_AUTO_SWITCH, IDC_GB_ROPES_RATCHET, IDC_GB_SAME_LOCATION});
    row(GBTAB_ROPES, {IDC_GB_IGNORE_DROPS}, K);
    row(GBTAB_ROPES, {IDC_GB_END_ONLY}, K, {},
        {IDC_GB_WRAP3_PULL2, IDC_GB_AUTO_SWITCH, IDC_GB_REVERSE_ROUTING, IDC_GB_ROPES_RATCHET});
    row(GBTAB_ROPES, {IDC_GB_MAX_ROPES_LABEL, IDC_GB_MAX_ROPES}, K);
    // M depends on the number in IDC_GB_MAX_ROPES: 1 leaves the shift disabled, 2 enables it as
    // long as K is set.
    row(GBTAB_ROPES, {IDC_GB_SHIFT_LABEL, IDC_GB_SHIFT}, K | M);
    row(GBTAB_ROPES, {IDC_GB_ROPE_SEGMENTS_GROUP}, F);
    row(GBTAB_ROPES, {IDC_GB_SEGMENT1, IDC_GB_SEGMENT2, IDC_GB_SEGMENT3, IDC_GB_SEGMENT4}, K);
    row(GBTAB_ROPES, {IDC_GB_SEGMENT1_IN_FRONT}, K, {IDC_GB_SEGMENT1});
    row(GBTAB_ROPES, {IDC_GB_SEGMENT2_IN_FRONT}, K, {IDC_GB_SEGMENT2});
    row(GBTAB_ROPES, {IDC_GB_SEGMENT3_IN_FRONT}, K, {IDC_GB_SEGMENT3});
    row(GBTAB_ROPES, {IDC_GB_SEGMENT4_IN_FRONT}, K, {IDC_GB_SEGMENT4});
    row(GBTAB_ROPES, {IDC_GB_AUTO_SWITCH}, K, {},
        {IDC_GB_REVERSE_ROUTING, IDC_GB_END_ONLY, IDC_GB_WRAP3_PULL2, IDC_GB_ROPES_RATCHET, IDC_GB_SAME_LOCATION});
    row(GBTAB_ROPES, {IDC_GB_REVERSE_ROUTING}, K, {}, {IDC_GB_AUTO_SWITCH, IDC_GB_END_ONLY, IDC_GB_SAME_LOCATION});
    // The row of IDC_GB_END_ONLY does not list this box, so that one can be ticked while this one
    // is. This row then disables the box and clears its tick, where other disabled boxes keep
    // theirs.
    row(GBTAB_ROPES, {IDC_GB_SAME_LOCATION}, K, {},
        {IDC_GB_END_ONLY, IDC_GB_WRAP3_PULL2, IDC_GB_AUTO_SWITCH, IDC_GB_REVERSE_ROUTING})
        .m_bUntickWhenDisabled = true;
    // The last three boxes belong to the Forces tab. Their ticks are read from the form whichever
    // tab is on screen, and their own rows look back at this box in the same way.
    row(GBTAB_ROPES, {IDC_GB_ROPES_RATCHET}, K, {},
        {IDC_GB_END_ONLY, IDC_GB_WRAP3_PULL2, IDC_GB_AUTO_SWITCH, IDC_GB_PULLER, IDC_GB_KNOT, IDC_GB_DESCENDING});
    row(GBTAB_ROPES, {IDC_GB_REVERSE_RATCHET}, K, {IDC_GB_ROPES_RATCHET});

    row(GBTAB_FORCES, {IDC_GB_GENERAL_OPTIONS_GROUP, IDC_GB_ROPE_FORCE_OPTIONS_GROUP, IDC_GB_VALUES_GROUP}, F);
    row(GBTAB_FORCES, {IDC_GB_ANCHOR}, F | T, {}, {IDC_GB_PULLER});
    row(GBTAB_FORCES, {IDC_GB_DEFAULT_MIDLINE}, F | T, {}, {IDC_GB_ANCHOR});
    row(GBTAB_FORCES, {IDC_GB_DESCENDING}, F | T | K, {},
        {IDC_GB_PULLER, IDC_GB_KNOT, IDC_GB_END_ONLY, IDC_GB_ROPES_RATCHET});
    row(GBTAB_FORCES, {IDC_GB_KNOT}, F | T | K, {}, {IDC_GB_PULLER, IDC_GB_DESCENDING, IDC_GB_ROPES_RATCHET});
    // Mirrors the box on the Ropes tab, so the Ropes rows have to be applied before the Forces
    // rows; otherwise this would copy the enabled state left by the previous pass.
    row(GBTAB_FORCES, {IDC_GB_FORCES_RATCHET}, 0).m_iEnabledLike = IDC_GB_ROPES_RATCHET;
    row(GBTAB_FORCES, {IDC_GB_PULLER}, F | T | K, {}, {IDC_GB_DESCENDING, IDC_GB_KNOT, IDC_GB_ROPES_RATCHET});
    row(GBTAB_FORCES, {IDC_GB_FRICTION_LABEL, IDC_GB_FRICTION}, F | T | K, {},
        {IDC_GB_PULLER, IDC_GB_KNOT, IDC_GB_END_ONLY});
    row(GBTAB_FORCES, {IDC_GB_WEIGHT_LABEL, IDC_GB_WEIGHT}, F | T, {}, {IDC_GB_ANCHOR, IDC_GB_PULLER});
    row(GBTAB_FORCES, {IDC_GB_STRENGTH_LABEL, IDC_GB_STRENGTH}, F | T);
    row(GBTAB_FORCES, {IDC_GB_PULLING_LABEL, IDC_GB_PULLING}, F | T, {IDC_GB_PULLER});
    row(GBTAB_FORCES, {IDC_GB_FORCE_LABEL_GROUP, IDC_GB_DEFAULT_LABEL, IDC_GB_CUSTOM_LABEL}, F | T);
    row(GBTAB_FORCES,
        {IDC_GB_LABEL_ALIGNMENT_LABEL, IDC_GB_LABEL_ALIGNMENT, IDC_GB_LABEL_SIZE_LABEL, IDC_GB_LABEL_SIZE,
         IDC_GB_LABEL_COLOR_LABEL, IDC_GB_LABEL_COLOR, IDC_GB_LABEL_UNITS, IDC_GB_LABEL_RESIZE, IDC_GB_LABEL_ROTATE,
         IDC_GB_CENTER_LABEL_H, IDC_GB_CENTER_LABEL_V},
        F | T, {}, {IDC_GB_DEFAULT_LABEL});

    row(GBTAB_ADMIN,
        {IDC_GB_INDUSTRIES_GROUP, IDC_GB_IND_GENERAL, IDC_GB_IND_FIREFIGHTING, IDC_GB_IND_INDUSTRIAL,
         IDC_GB_IND_ROPE_ACCESS, IDC_GB_IND_ROPE_RESCUE, IDC_GB_IND_THEATRICAL, IDC_GB_FILE_INFO_GROUP,
         IDC_GB_FILE_DATE, IDC_GB_FILE_VERSION, IDC_GB_HELP_URL_LABEL, IDC_GB_HELP_URL},
        0);
    // NEVER makes RuleHolds fail before it looks at anything else, so no state of the builder
    // enables these boxes.
    row(GBTAB_ADMIN,
        {IDC_GB_IND_RESERVED4, IDC_GB_IND_RESERVED6, IDC_GB_IND_RESERVED8, IDC_GB_IND_RESERVED10,
         IDC_GB_IND_RESERVED11, IDC_GB_IND_RESERVED12},
        R::NEVER);
    row(GBTAB_ADMIN, {IDC_GB_DEFAULT_HELP_URL, IDC_GB_OPEN_HELP_URL, IDC_GB_PROCESS_FILES, IDC_GB_EXPORT_IMAGES}, 0)
        .m_bSetsEnable = false;
    return v;
}

}

const std::vector<CControlRule>& GetControlRules()
{
    // Built on the first call and then reused, since one full pass of ShowHideControls walks the
    // table seven times, once for each ApplyRules call.
    static const std::vector<CControlRule> rules = BuildRules();
    return rules;
}

// The conditions of a row must all hold together. Ticks and enabled states are read as they stand
// now, including what earlier rows have just written.
bool CGearBuilder::RuleHolds(const CControlRule& rule, unsigned uHave) const
{
    if (rule.m_uNeeds & CControlRule::NEVER)
        return false;
    // Each needed bit must be present, and extra bits do no harm: needs of F | K against a uHave
    // of F | S leave only F, so the row fails. Needs of 0 pass this test in any state.
    if ((rule.m_uNeeds & uHave) != rule.m_uNeeds)
        return false;
    for (int id : rule.m_vTicked)
        if (!m_form.IsChecked(id))
            return false;
    for (int id : rule.m_vUnticked)
        if (m_form.IsChecked(id))
            return false;
    return rule.m_iEnabledLike == IDC_GB_NONE || m_form.IsEnabled(rule.m_iEnabledLike);
}

// iTab picks the rows to apply, not the tab on screen. Rows of hidden tabs are worked out too,
// because rows of other tabs read their enabled states and ticks.
void CGearBuilder::ApplyRules(int iTab, unsigned uHave)
{
    const int t = m_form.m_iCurrentTab;
    for (const CControlRule& rule : GetControlRules())
    {
        if (rule.m_iTab != iTab)
            continue;
        // Decided once for the row, before its first control is changed, so all its controls get
        // the same answer.
        const bool bEnable = RuleHolds(rule, uHave);
        for (int id : rule.m_vIds)
        {
            // Rows of GBTAB_NONE belong to no tab, so their visibility is left alone.
            if (rule.m_iTab != GBTAB_NONE)
                m_form.Show(id, rule.m_eShow == CControlRule::SHOW_ON_TAB && t == rule.m_iTab);
            if (rule.m_bSetsEnable)
                m_form.Enable(id, bEnable);
            if (rule.m_bUntickWhenDisabled && !bEnable)
                m_form.SetCheck(id, false);
        }
    }
}

// Runs one pass over all the tabs; the argument is ignored. Bits are only ever added to uHave, so
// a fact set for one tab still holds for the tabs after it. The pass can also change the selected
// connection and the friction text.
void CGearBuilder::ShowHideControls(int)
{
    if (m_form.m_iCurrentTab < 0)
        return;
    // PostMsg gives true when its condition fails, so a null tool is reported and the pass ends
    // before the dereference below.
    if (PostMsg(m_pTool != nullptr, "m_pTool is null.", "m_pTool is null.", POSTMSG_BETA, "", true))
        return;
    const CAddin& tool = *m_pTool;
    const bool bF = !m_sFilename.empty();
    unsigned uHave = 0;
    if (bF)
        uHave |= CControlRule::F;
    if (m_fileList.GetSelection() >= 0)
        uHave |= CControlRule::S;
    if (m_form.IsChecked(IDC_GB_TO_CHAIN) || m_form.IsChecked(IDC_GB_TO_ROPE) || m_form.IsChecked(IDC_GB_TO_WEBBING))
        uHave |= CControlRule::K;
    if (tool.m_oLinkspots.GetUsedCount() >= 1)
        uHave |= CControlRule::N;
    if (m_iZoomMenuValue != -2)
        uHave |= CControlRule::NOT_ACTUAL_SIZE;

    ApplyRules(GBTAB_NONE, uHave);
    ApplyRules(GBTAB_GENERAL, uHave);
    ApplyRules(GBTAB_GRAPHICS, uHave);

    // G takes in the file name as well as the main image, which is why the Connections rows do not
    // ask for F.
    if (bF && tool.m_pD2dMainImage)
        uHave |= CControlRule::G;
    // With nothing selected, the first defined connection becomes the selected one: if only slots
    // 2 and 5 are defined, slot 2 is taken. A delete that resets the selection to -1 relies on
    // this.
    if (m_iGearLinkspotSelected == -1)
        for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
            if (tool.m_oLinkspots.m_aLinkspot[i].m_bDefined)
            {
                m_iGearLinkspotSelected = i;
                break;
            }
    if (m_iGearLinkspotSelected != -1)
        uHave |= CControlRule::L;
    if (GetGearConnectionCount() >= 2)
        uHave |= CControlRule::TWO_CONNECTIONS;
    // The connects-to list is rebuilt before the rows that follow it read its selection.
    FillConnectsToCombo();
    ApplyRules(GBTAB_CONNECTIONS, uHave);
    if (m_form.m_iCurrentTab == GBTAB_CONNECTIONS)
        UpdateGearConnectionControls();

    // Taken from the text box rather than from the item, so the shift controls follow what the
    // form shows.
    if (ReadWholeNumber(m_form.GetText(IDC_GB_MAX_ROPES)) > 1)
        uHave |= CControlRule::M;
    ApplyRules(GBTAB_ROPES, uHave);

    if (CanHaveForces())
        uHave |= CControlRule::T;
    ApplyRules(GBTAB_FORCES, uHave);
    // An enabled friction box never shows "N/A": the item then takes ropes and has a friction.
    bool bFrictionChanged = false;
    if (m_form.IsEnabled(IDC_GB_FRICTION) && m_form.GetText(IDC_GB_FRICTION) == "N/A")
        bFrictionChanged = m_form.SetText(IDC_GB_FRICTION, "0");

    ApplyRules(GBTAB_ADMIN, uHave);
    DrawWindow();

    // Left until the rows are applied and the window is drawn, and skipped while m_iFilling is not
    // 0.
    if (bFrictionChanged && m_iFilling == 0)
        OnControlChanged();
}
