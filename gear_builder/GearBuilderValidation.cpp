// Reading the builder's controls back into the gear item before a save, with the checks, hints
// and questions on the way. The first error selects its tab and control, is shown, and ends the
// run; what the steps before it stored stays in the item.
#include "gear_builder/GearBuilder.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "gear_builder/GearBuilderTables.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"
#include "rendering/Geometry.h"

#include <cmath>

namespace {
const char* const kSource = "GearBuilderValidation";
const char* const kFn = "CGearBuilder::MoveDataFromControls";

constexpr int MAX_NAME_CHARS = 50;
constexpr int MAX_SEARCH_TERMS_CHARS = 200;
constexpr int MAX_NOTES_CHARS = 600;
constexpr int MAX_HELP_URL_CHARS = 120;
constexpr int MIN_REDUCTION = -100;
constexpr int MAX_REDUCTION = 95;
constexpr double MAX_WEIGHT_NS = 100000.0;
constexpr double ONE_LBF = 4.4482216152605;
constexpr double TWO_LBF = 8.896443230521;

bool Ask(const wxString& sQuestion) { return KvMessageBox(sQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES; }
void Tell(const wxString& sText) { KvMessageBox(sText, MB_OK | MB_ICONINFORMATION); }

bool AnyConnectionOpens(const CLinkspots& spots)
{
    for (const CLinkspot& ls : spots.m_aLinkspot)
        if (ls.m_bDefined && ls.m_bOpens)
            return true;
    return false;
}

int CountNamedIndustries(unsigned uIndustries)
{
    int n = 0;
    const std::vector<CBitBox>& boxes = GetIndustryBoxes();
    for (int i = 0; i < NAMED_INDUSTRY_BOXES; ++i)
        if (uIndustries & boxes[i].m_uBit)
            ++n;
    return n;
}
}

int CGearBuilder::ConstrainForceIfClose(double* pdForce, double dMinimum, double dMaximum)
{
    if (PostMsg(kSource, __LINE__, "CGearBuilder::ConstrainForceIfClose", pdForce != nullptr, "pdForce is null.",
                "pdForce is null.", POSTMSG_BETA, "", true))
        return -1;
    double f = *pdForce;
    if (f < dMinimum && f + ONE_LBF > dMinimum)
        *pdForce = f = dMinimum;
    if (f > dMaximum && f - TWO_LBF < dMaximum)
        *pdForce = f = dMaximum;
    if (f < dMinimum)
        return -1;
    if (f > dMaximum)
        return 1;
    return 0;
}

bool CGearBuilder::MoveDataFromControls(bool)
{
    if (PostMsg(kSource, __LINE__, kFn, m_pTool != nullptr, "m_pTool is null.", "m_pTool is null.", POSTMSG_BETA, "",
                true))
        return false;
    CAddin& t = *m_pTool;
    CGearBuilderForm& f = m_form;
    const auto ticked = [&](int iId) { return f.IsChecked(iId); };

    // 1.
    const bool bRopeKinds = ticked(IDC_GB_TO_CHAIN) || ticked(IDC_GB_TO_ROPE) || ticked(IDC_GB_TO_WEBBING);
    const int iConnections = t.m_oLinkspots.GetUsedCount();

    // 2. Name.
    const wxString sName = f.GetText(IDC_GB_NAME);
    if (sName.empty())
        return ShowError(GBTAB_GENERAL, IDC_GB_NAME, "You must specify the name of this piece of gear.");
    t.SetNameAndKeywords(sName.Left(MAX_NAME_CHARS), wxString());

    // 3. Search terms.
    const wxString sTerms = f.GetText(IDC_GB_SEARCH_TERMS);
    const int iTerms = static_cast<int>(sTerms.length());
    if (iTerms > MAX_SEARCH_TERMS_CHARS)
        return ShowError(GBTAB_GENERAL, IDC_GB_SEARCH_TERMS,
                         wxString::Format("The maximum length of the additional search terms is %d characters. It is "
                                          "%d character%s too long.",
                                          MAX_SEARCH_TERMS_CHARS, iTerms - MAX_SEARCH_TERMS_CHARS,
                                          CHelpers::GetPluralS(iTerms - MAX_SEARCH_TERMS_CHARS)));
    t.SetKeywords(sTerms);

    // 4. Gear-pane categories.
    unsigned uCategories = 0;
    for (const CBitBox& b : GetCategoryBoxes())
    {
        if (!ticked(b.m_iId))
            continue;
        uCategories |= b.m_uBit;
        if (b.m_iId == IDC_GB_CAT_ANCHORS && !ticked(IDC_GB_ANCHOR) && (bRopeKinds || iConnections >= 1))
            Tell("You chose to display this item in the \"Anchors\" section of the gear panes. You may want to change "
                 "this to an anchor on the Forces page if this dialog.");
        else if (b.m_iId == IDC_GB_CAT_DESCENDING)
        {
            if (!bRopeKinds)
                Tell("You chose to display this item in the \"Descending Devices\" section of the gear panes, but you "
                     "specified that the gear does not connect to rope or webbing. You can add support for rope and "
                     "webbing on the Ropes page if this dialog.");
            else if (!ticked(IDC_GB_DESCENDING) && !ticked(IDC_GB_FORCES_RATCHET) && !ticked(IDC_GB_KNOT))
                Tell("You chose to display this item in the \"Descenders\" section of the gear panes. You may want to "
                     "change this to a descender on the Forces page if this dialog.");
        }
        else if (b.m_iId == IDC_GB_CAT_RATCHETS)
        {
            if (!bRopeKinds)
                Tell("You chose to display this item in the \"Ratchets\" section of the gear panes, but you specified "
                     "that the gear does not connect to rope or webbing. You can add support for rope and webbing on "
                     "the Ropes page if this dialog.");
            else if (!ticked(IDC_GB_FORCES_RATCHET))
                Tell("You chose to display this item in the \"Ratchets\" section of the gear panes. You may want to "
                     "change this to a ratchet device on the Ropes page if this dialog.");
        }
    }
    if (uCategories == 0)
        return ShowError(GBTAB_GENERAL, IDC_GB_CAT_ANCHORS,
                         "You need to select at least one gear pane category on the General page.");
    t.m_uiGearCategories = uCategories;
    t.m_bMightUseByDefault = ticked(IDC_GB_MIGHT_USE);

    // 5. Developer notes.
    const wxString sNotes = f.GetText(IDC_GB_NOTES);
    const int iNotes = static_cast<int>(sNotes.length());
    if (iNotes > MAX_NOTES_CHARS)
        return ShowError(GBTAB_GENERAL, IDC_GB_NOTES,
                         wxString::Format("The maximum length of the developer notes is %d characters. They are %d "
                                          "character%s too long.",
                                          MAX_NOTES_CHARS, iNotes - MAX_NOTES_CHARS,
                                          CHelpers::GetPluralS(iNotes - MAX_NOTES_CHARS)));
    t.m_sDeveloperNotes = sNotes;

    // 6. and 7. Images.
    if (!t.m_pD2dMainImage)
        return ShowError(GBTAB_GRAPHICS, IDC_GB_LOAD_MAIN_IMAGE,
                         "You need to select an image of the gear on the Graphics page.");
    if (t.GetIconData().empty())
        return ShowError(GBTAB_GRAPHICS, IDC_GB_LOAD_ICON, "You need to select an icon image on the Graphics page.");

    // 8. Image size reduction.
    const int iReduction = ReadWholeNumber(f.GetText(IDC_GB_REDUCE));
    if (iReduction < MIN_REDUCTION)
        return ShowError(GBTAB_GRAPHICS, IDC_GB_REDUCE,
                         wxString::Format("The minimum image size reduction is %d%%.", MIN_REDUCTION));
    if (iReduction > MAX_REDUCTION)
        return ShowError(GBTAB_GRAPHICS, IDC_GB_REDUCE,
                         wxString::Format("The maximum image size reduction is %d%%.", MAX_REDUCTION));
    const int iPercent = 100 - iReduction;
    PostMsg(kSource, __LINE__, kFn, iPercent >= MIN_BITMAP_SIZE_PERCENTAGE && iPercent <= MAX_BITMAP_SIZE_PERCENTAGE,
            "iBitmapScalingFactor is out of range (MIN_BITMAP_SIZE_PERCENTAGE-MAX_BITMAP_SIZE_PERCENTAGE).",
            "iBitmapScalingFactor is out of range (MIN_BITMAP_SIZE_PERCENTAGE-MAX_BITMAP_SIZE_PERCENTAGE).",
            POSTMSG_BETA, "", true);
    t.SetBitmapReducedPercentage(iPercent);

    // 9. The builder never sizes its item; an item that is sized is an internal fault.
    if (PostMsg(kSource, __LINE__, kFn, t.GetAverageSizingPercent() == 100, "User sizing is invalid",
                "User sizing is invalid", POSTMSG_BETA, "", false))
    {
        const wxString sTech = "bError variable(s) are invalid: iErrorTab=-1, pErrorWnd is Null, sErrorMsg is .";
        PostMsg(kSource, __LINE__, kFn, false, sTech, sTech, POSTMSG_BETA, "", false);
        PostMsg(kSource, __LINE__, kFn, false, sTech, "Unknown data validation error.", POSTMSG_ERROR, "", true);
        return false;
    }

    // 10. Rotation and modifying.
    t.m_iDefaultRotation = static_cast<int>(NormalizeAngle(ReadWholeNumber(f.GetText(IDC_GB_DEFAULT_ROTATION))));
    t.SetRotation(t.m_iDefaultRotation, true);
    t.SetAllowFlipping(ticked(IDC_GB_CAN_FLIP));
    t.SetAllowRotation(ticked(IDC_GB_CAN_ROTATE));
    if (f.GetSelection(IDC_GB_ROTATION_ANCHOR) >= 0)
        t.m_iRotationAnchor = f.GetSelection(IDC_GB_ROTATION_ANCHOR);
    t.SetAllowSizing(ticked(IDC_GB_CAN_RESIZE));
    if (f.GetSelection(IDC_GB_SIZING_ANCHOR) >= 0)
        t.m_iSizingAnchor = f.GetSelection(IDC_GB_SIZING_ANCHOR);
    t.SetMaintainAspectRatio(ticked(IDC_GB_KEEP_ASPECT));
    t.SetAlwaysDisplayOpacityProperty(ticked(IDC_GB_ALWAYS_OPACITY));

    // 11. Opacity.
    const double dOpacity = CToskerMath::Clamp(ReadWholeNumber(f.GetText(IDC_GB_DEFAULT_OPACITY)) / 100.0,
                                               t.m_dMinimumOpacity, MAXIMUM_OPACITY);
    t.m_dDefaultOpacity = dOpacity;
    t.SetOpacity(dOpacity, true);
    if (!t.m_bAlwaysDisplayOpacityProperty && dOpacity < 1.0)
    {
        SelectTab(GBTAB_GRAPHICS);
        if (Ask(wxString::Format("You specified a default opacity of %d%%.\n\nWould you like to select the \"Always "
                                 "display the Opacity property\" checkbox?",
                                 CToskerMath::RoundToInt(CToskerMath::Round(dOpacity * 100, 1)))))
        {
            f.SetCheck(IDC_GB_ALWAYS_OPACITY, true);
            t.SetAlwaysDisplayOpacityProperty(true);
        }
    }

    // 12. Connection drawing.
    t.m_bShowInterlocked = iConnections == 0 ? true : ticked(IDC_GB_INTERLOCKED);
    t.m_bDrawInFrontOfLinkedGear = ticked(IDC_GB_IN_FRONT);

    // 13. Sound.
    if (iConnections == 0)
        f.SetSelection(IDC_GB_SOUND, 0);
    else
    {
        const int iEntry = f.GetSelection(IDC_GB_SOUND);
        if (!PostMsg(kSource, __LINE__, kFn, GetSoundOfEntry(iEntry) >= 0, "Unhandled case (GetCurSel())",
                     "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true))
            t.m_enumConnectionSound = GetSoundOfEntry(iEntry);
        const bool bOpens = AnyConnectionOpens(t.m_oLinkspots);
        const int iConnectsTo = f.GetSelection(IDC_GB_CONNECTS_TO);
        const bool bFireHose = iConnectsTo == LINKSPOT_CONNECTS_TO_FIRE_HOSE;
        const auto setSound = [&](int iSound) {
            t.m_enumConnectionSound = iSound;
            f.SetSelection(IDC_GB_SOUND, GetEntryOfSound(iSound));
        };
        if (!bOpens && t.m_enumConnectionSound != SOUND_NONE)
        {
            SelectTab(GBTAB_CONNECTIONS);
            if (Ask("The gear connection(s) on this item do not open.\n\nWould you like it to set the sound when it "
                    "connects to \"None\"?"))
                setSound(SOUND_NONE);
        }
        if (bOpens && bFireHose && t.m_enumConnectionSound != SOUND_HOSE)
        {
            SelectTab(GBTAB_CONNECTIONS);
            if (Ask("You specified that this item connects to \"Fire Hoses.\" \n\nWould you like it to make the sound "
                    "of a fire hose connecting when it connects to other items?"))
                setSound(SOUND_HOSE);
        }
        if (!bFireHose && t.m_enumConnectionSound == SOUND_HOSE)
        {
            SelectTab(GBTAB_CONNECTIONS);
            Tell("You specified that this item connects to something other than fire hose, yet the sound when this "
                 "gear connects is set to \"Hose\".\n\nYou may want to select a different sound on the Connections "
                 "page if this dialog.");
        }
        if (bOpens && iConnectsTo == LINKSPOT_CONNECTS_TO_INDUSTRIAL_GEAR && t.m_enumConnectionSound != SOUND_IRON)
        {
            SelectTab(GBTAB_CONNECTIONS);
            if (Ask("You specified that this item connects to other items. \n\nWould you like it to make the sound of "
                    "iron connecting when it connects?"))
                setSound(SOUND_IRON);
        }
        if (bOpens && t.m_enumConnectionSound == SOUND_NONE)
        {
            SelectTab(GBTAB_CONNECTIONS);
            Tell("You specified that this item connects to other items, but you did not select a sound to play when "
                 "the gear connects. \n\nYou can specify a sound on the Connections page if this dialog.");
        }
        if (bFireHose && !ticked(IDC_GB_CAT_FIREFIGHTING))
        {
            SelectTab(GBTAB_GENERAL);
            if (Ask("You specified that this item connects to \"Fire Hoses.\" \n\nWould you like to display this item "
                    "in the \"Firefighting\" section of the gear panes?"))
            {
                t.m_uiGearCategories |= GEARCAT_FIREFIGHTING;
                f.SetCheck(IDC_GB_CAT_FIREFIGHTING, true);
            }
        }
    }

    // 14. Ropes.
    int iRopesTo = 0;
    for (const CBitBox& b : GetRopeKindBoxes())
        if (ticked(b.m_iId))
            iRopesTo |= static_cast<int>(b.m_uBit);
    t.m_iRopesTo = iRopesTo;
    t.m_bWebbingVertical = f.GetSelection(IDC_GB_WEBBING_ORIENTATION) == 1;
    {
        const bool bModified = m_bModified;
        OnRopeLayeringChange();
        m_bModified = bModified;
    }
    t.m_bCanWrap3Pull2 = ticked(IDC_GB_WRAP3_PULL2) && !ticked(IDC_GB_END_ONLY);
    t.m_bIgnoreRopeDropsOnWhitespace = ticked(IDC_GB_IGNORE_DROPS);
    for (int i = 0; i < kExtraRopeSegments; ++i)
    {
        if ((t.m_aRopeSegs[i].m_bUsed != 0) != ticked(kSegmentBoxes[i].m_iDraw))
            PostAssertion(kSource, __LINE__, "ASSERT() failed.");
        if ((t.m_aRopeSegs[i].m_bInFront != 0) != ticked(kSegmentBoxes[i].m_iInFront))
            PostAssertion(kSource, __LINE__, "ASSERT() failed.");
    }

    // 15. Maximum ropes.
    if (t.m_iRopesTo != 0)
    {
        const int n = ReadWholeNumber(f.GetText(IDC_GB_MAX_ROPES));
        if (n > MAX_ROPES_PER_TOOL)
            return ShowError(GBTAB_ROPES, IDC_GB_MAX_ROPES,
                             wxString::Format("The maximum number of ropes allowed is %d.", MAX_ROPES_PER_TOOL));
        t.m_iMaxRopesAllowed = n < 1 ? 1 : n;
    }
    else
        t.m_iMaxRopesAllowed = 0;

    // 16. Rope attributes.
    if (t.m_iRopesTo != 0)
    {
        unsigned uAttribs = 0;
        const int iShift = f.GetSelection(IDC_GB_SHIFT);
        if (iShift >= 1 && iShift <= static_cast<int>(std::size(kShiftBits)))
            uAttribs |= kShiftBits[iShift - 1];
        else
            PostMsg(kSource, __LINE__, kFn, iShift == 0, "Unhandled case (iShiftListSelection)",
                    "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
        if (ticked(IDC_GB_END_ONLY))
        {
            uAttribs |= RCA_END_OF_ROPE_ONLY | RCA_SINGLE_POINT | RCA_FROM_OR_TO_REQUIRED;
            t.m_uiRopeAttribs = uAttribs;
            t.m_dFriction = t.m_dMinimumFriction = t.m_dMaximumFriction = 1.0;
            t.m_bSecondRopeInFront = t.m_bFirstRopeInFront;
        }
        else
        {
            uAttribs |= RCA_FROM_REQUIRED | RCA_TO_REQUIRED;
            if (ticked(IDC_GB_AUTO_SWITCH))
                uAttribs |= RCA_AUTO_SWITCH_POINTS;
            else if (std::abs(t.m_ptRopePoint1.x - t.m_ptRopePoint2.x) > std::abs(t.m_ptRopePoint1.y - t.m_ptRopePoint2.y))
                uAttribs |= RCA_POINTS_HORIZONTAL;
            else
                uAttribs |= RCA_POINTS_VERTICAL;
            t.m_uiRopeAttribs = uAttribs;
            t.SetReverseRopeRouting(ticked(IDC_GB_REVERSE_ROUTING), true);
            if (ticked(IDC_GB_ROPES_RATCHET))
            {
                t.m_iRatchetKind = ticked(IDC_GB_REVERSE_RATCHET) ? RATCHET_REVERSED : RATCHET_NORMAL;
                if (!ticked(IDC_GB_CAT_RATCHETS))
                {
                    SelectTab(GBTAB_GENERAL);
                    f.Focus(IDC_GB_CAT_RATCHETS, false);
                    if (Ask("You chose to treat this item as a ratchet during force calculations.\n\nWould you like "
                            "to display it in the \"Ratchets\" section of the gear panes?"))
                    {
                        f.SetCheck(IDC_GB_CAT_RATCHETS, true);
                        t.m_uiGearCategories |= GEARCAT_RATCHETS;
                    }
                }
            }
            else
                t.m_iRatchetKind = RATCHET_NONE;
        }
        if (ticked(IDC_GB_KNOT))
        {
            const bool bChain = (t.m_iRopesTo & ROPESTYLE_CHAIN) != 0;
            const bool bRope = (t.m_iRopesTo & ROPESTYLE_ROUND) != 0;
            const bool bWebbing = (t.m_iRopesTo & ROPESTYLE_WEBBING) != 0;
            if (bChain)
                return ShowError(GBTAB_ROPES, IDC_GB_TO_CHAIN,
                                 "Chains cannot connect to knots.\n\nPlease unselect \"Connects to chain\" on the "
                                 "Ropes page or unselect \"Is a knot\" on the Forces page.");
            if (!bRope && !bWebbing)
                return ShowError(GBTAB_ROPES, IDC_GB_TO_ROPE,
                                 "Knots need to connect to rope or webbing.\n\nPlease select \"Connects to rope\" or "
                                 "\"Connects to webbing\" on the Ropes page, or unselect \"Is a knot\" on the Forces "
                                 "page.");
            if (bRope && bWebbing)
                return ShowError(GBTAB_ROPES, IDC_GB_TO_ROPE,
                                 "Knots can connect to rope or webbing, but not both.\n\nPlease unselect \"Connects to "
                                 "rope\" or \"Connects to webbing\" on the Ropes page, or unselect \"Is a knot\" on the "
                                 "Forces page.");
            t.m_bIsKnot = true;
            const int iColor = bWebbing ? ROPECOLOR_DARK_BLUE : ROPECOLOR_GREEN;
            t.m_enumKnotImageColor = iColor;
            t.m_enumKnotColor = iColor;
        }
    }
    else
        t.m_uiRopeAttribs = RCA_NO_ROPES_ALLOWED;

    // 17.
    if (!bRopeKinds)
    {
        f.SetCheck(IDC_GB_PULLER, false);
        f.SetCheck(IDC_GB_FORCES_RATCHET, false);
        if (iConnections == 0)
            f.SetCheck(IDC_GB_ANCHOR, false);
    }

    // 18. Anchor.
    if (ticked(IDC_GB_ANCHOR) && !ticked(IDC_GB_PULLER) && !ticked(IDC_GB_CAT_ANCHORS))
    {
        SelectTab(GBTAB_GENERAL);
        f.Focus(IDC_GB_CAT_ANCHORS, false);
        if (Ask("You chose to treat this item as an anchor during force calculations.\n\nWould you like to display it "
                "in the \"Anchors\" section of the gear panes?"))
        {
            t.m_uiGearCategories |= GEARCAT_ANCHORS;
            f.SetCheck(IDC_GB_CAT_ANCHORS, true);
        }
    }
    t.m_bIsAnchor = ticked(IDC_GB_ANCHOR);

    // 19. Tension midline.
    if (ticked(IDC_GB_DEFAULT_MIDLINE) || t.m_ptMidlineStart.x < 0 || t.m_ptMidlineStart.y < 0 ||
        t.m_ptMidlineEnd.x < 0 || t.m_ptMidlineEnd.y < 0)
        t.SetDefaultTensionMidline();

    // 20. Puller.
    PostMsg(kSource, __LINE__, kFn, !(ticked(IDC_GB_PULLER) && !ticked(IDC_GB_ANCHOR)), "Pullers must also be anchors",
            "Pullers must also be anchors", POSTMSG_BETA, "", false);
    PostMsg(kSource, __LINE__, kFn, !(ticked(IDC_GB_PULLER) && (ticked(IDC_GB_DESCENDING) || ticked(IDC_GB_KNOT))),
            "Invalid m_checkForcesIsPuller combination (2)", "Invalid m_checkForcesIsPuller combination (2)",
            POSTMSG_BETA, "", false);
    t.m_bIsPuller = ticked(IDC_GB_PULLER);

    // 21. Descending device.
    if (!bRopeKinds)
        f.SetCheck(IDC_GB_DESCENDING, false);
    t.m_bIsDescendingDevice = ticked(IDC_GB_DESCENDING);
    if (ticked(IDC_GB_DESCENDING) && !ticked(IDC_GB_CAT_DESCENDING) && t.m_dWeight == 0.0)
    {
        SelectTab(GBTAB_GENERAL);
        f.Focus(IDC_GB_CAT_DESCENDING, false);
        if (Ask("You chose to treat this item as a \"descending device\" during force calculations.\n\nWould you like "
                "to display it in the \"Descenders\" section of the gear panes?"))
        {
            t.m_uiGearCategories |= GEARCAT_DESCENDING_DEVICES;
            f.SetCheck(IDC_GB_CAT_DESCENDING, true);
        }
    }

    // 22. Knot.
    if (!bRopeKinds)
        f.SetCheck(IDC_GB_KNOT, false);
    t.m_bIsKnot = ticked(IDC_GB_KNOT);
    if (t.m_bIsKnot)
    {
        t.m_dFriction = t.m_dMinimumFriction = t.m_dMaximumFriction = 1.0;
        if (!ticked(IDC_GB_CAT_KNOTS))
        {
            SelectTab(GBTAB_GENERAL);
            f.Focus(IDC_GB_CAT_KNOTS, false);
            if (Ask("You chose to treat this item as a knot during force calculations.\n\nWould you like to display it "
                    "in the \"Knots and Ropes\" section of the gear panes?"))
            {
                t.m_uiGearCategories |= GEARCAT_KNOTS_AND_ROPES;
                f.SetCheck(IDC_GB_CAT_KNOTS, true);
            }
        }
    }

    // 23. Friction: a whole percentage, or a fraction typed as one.
    {
        const wxString sFriction = f.GetText(IDC_GB_FRICTION);
        double v = -100.0;
        if (sFriction != "N/A")
        {
            v = ParseLeadingDouble(sFriction);
            if (!std::isfinite(v))
                v = 0.0;
            if (v > 0.0 && v < 1.0)
                v *= 100.0;
        }
        t.SetFriction(CToskerMath::Round(v, 1) / 100.0, true);
        t.m_dMinimumFriction = 0.0;
        t.m_dMaximumFriction = 1.0;
        if (ticked(IDC_GB_DESCENDING))
        {
            t.m_dMinimumFriction = 0.05;
            t.m_dMaximumFriction = 1.0;
        }
        if (ticked(IDC_GB_END_ONLY) || ticked(IDC_GB_KNOT) || ticked(IDC_GB_PULLER))
        {
            t.SetFriction(1.0, true);
            t.m_dMinimumFriction = t.m_dMaximumFriction = 1.0;
        }
        if (!bRopeKinds)
        {
            t.SetFriction(NO_FRICTION, true);
            t.m_dMinimumFriction = t.m_dMaximumFriction = NO_FRICTION;
        }
        if (t.m_dFriction > t.m_dMaximumFriction)
            t.SetFriction(t.m_dMaximumFriction, true);
        if (t.m_dFriction < t.m_dMinimumFriction)
            t.SetFriction(t.m_dMinimumFriction, true);
    }

    // 24. to 26. Forces, with their bounds in the box's own unit.
    const auto boundText = [&](int iId, double dBound) {
        return CToskerMath::FormatForce(dBound, f.Control(iId).m_iUnits, true, false);
    };
    {
        double w = f.Control(IDC_GB_WEIGHT).ReadWeight();
        ConstrainForceIfClose(&w, 0.0, MAX_WEIGHT_NS);
        if (f.IsEnabled(IDC_GB_ANCHOR) && ticked(IDC_GB_ANCHOR) && w != 0.0)
        {
            SetWeightValue(IDC_GB_WEIGHT, 0.0);
            Tell("You specified that this item is an anchor and also specified a weight. Anchored items cannot have a "
                 "weight, so the weight was changed to 0.");
            w = 0.0;
        }
        if (w < 0.0)
            return ShowError(GBTAB_FORCES, IDC_GB_WEIGHT,
                             wxString::Format("The weight cannot be less than %s.", boundText(IDC_GB_WEIGHT, 0.0)));
        if (w > MAX_WEIGHT_NS)
            return ShowError(GBTAB_FORCES, IDC_GB_WEIGHT,
                             wxString::Format("The weight cannot be more than %s.",
                                              boundText(IDC_GB_WEIGHT, MAX_WEIGHT_NS)));
        if (t.m_dWeight != w)
            t.m_dWeight = w;
    }
    {
        double s = f.Control(IDC_GB_STRENGTH).ReadWeight();
        ConstrainForceIfClose(&s, MIN_STRENGTH_NS, MAX_STRENGTH_NS);
        if (s < MIN_STRENGTH_NS)
            return ShowError(GBTAB_FORCES, IDC_GB_STRENGTH,
                             wxString::Format("The gear's strength cannot be less than %s.",
                                              boundText(IDC_GB_STRENGTH, MIN_STRENGTH_NS)));
        if (s > MAX_STRENGTH_NS)
            return ShowError(GBTAB_FORCES, IDC_GB_STRENGTH,
                             wxString::Format("The gear's strength cannot be more than %s.",
                                              boundText(IDC_GB_STRENGTH, MAX_STRENGTH_NS)));
        t.SetStrength(s, true);
    }
    {
        double p = f.Control(IDC_GB_PULLING).ReadWeight();
        ConstrainForceIfClose(&p, MIN_PULLER_LOAD_NS, MAX_PULLER_LOAD_NS);
        if (p < MIN_PULLER_LOAD_NS)
            return ShowError(GBTAB_FORCES, IDC_GB_PULLING,
                             wxString::Format("The default pulling force cannot be less than %s.",
                                              boundText(IDC_GB_PULLING, MIN_PULLER_LOAD_NS)));
        if (p > MAX_PULLER_LOAD_NS)
            return ShowError(GBTAB_FORCES, IDC_GB_PULLING,
                             wxString::Format("The default pulling force cannot be more than %s.",
                                              boundText(IDC_GB_PULLING, MAX_PULLER_LOAD_NS)));
        t.SetMaxPullersForce(p);
    }

    // 27. Force label.
    t.m_oForceLabelSettings.m_bDefaultLabel = ticked(IDC_GB_DEFAULT_LABEL);
    t.m_oForceLabelSettings.m_bShowUnits = ticked(IDC_GB_LABEL_UNITS);
    t.m_oForceLabelSettings.m_bResizeWithGear = ticked(IDC_GB_LABEL_RESIZE);
    t.m_oForceLabelSettings.m_bRotateWithGear = ticked(IDC_GB_LABEL_ROTATE);

    // 28. Industries, for administrators only.
    const bool bAdmin = IsIndustryAdminOn();
    if (bAdmin)
    {
        unsigned uIndustries = 0;
        for (const CBitBox& b : GetIndustryBoxes())
            if (ticked(b.m_iId))
                uIndustries |= b.m_uBit;
        t.m_uiIndustries = uIndustries;
        if (uIndustries == 0)
            return ShowError(GBTAB_ADMIN, IDC_GB_IND_GENERAL, "Administrator, you must choose an industry for this gear.");
        if (CountNamedIndustries(uIndustries) > 1)
            return ShowError(GBTAB_ADMIN, IDC_GB_IND_GENERAL,
                             "Administrator, more than one industry is selected. This is no longer permitted.");
        if ((uIndustries & INDUSTRY_FIREFIGHTING) && !ticked(IDC_GB_CAT_FIREFIGHTING))
        {
            SelectTab(GBTAB_GENERAL);
            if (Ask("Administrator, you specified that this item is in the \"Firefighting\" industry.\n\nWould you "
                    "like to display this item in the \"Firefighting\" section of the gear panes?"))
            {
                t.m_uiGearCategories |= GEARCAT_FIREFIGHTING;
                f.SetCheck(IDC_GB_CAT_FIREFIGHTING, true);
            }
        }
    }

    // 29. Help URL.
    t.m_sHelpURL = f.GetText(IDC_GB_HELP_URL).Left(MAX_HELP_URL_CHARS);
    t.m_bHasHelpURL = !t.m_sHelpURL.empty();
    if (bAdmin && ValidateHelpURL(&t))
        SetEditText(IDC_GB_HELP_URL, t.m_sHelpURL);

    // 30.
    return false;
}
