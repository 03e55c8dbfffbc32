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

// The limits are applied in two ways: a name or help URL that is too long is cut without a
// message, while search terms or notes that are too long stop the save with an error.
constexpr int MAX_NAME_CHARS = 50;
constexpr int MAX_SEARCH_TERMS_CHARS = 200;
constexpr int MAX_NOTES_CHARS = 600;
constexpr int MAX_HELP_URL_CHARS = 120;
// Both bounds are percentages taken off the image, so a negative value enlarges it: -100 gives 200
// percent of the size and 95 leaves 5 percent.
constexpr int MIN_REDUCTION = -100;
constexpr int MAX_REDUCTION = 95;
constexpr double MAX_WEIGHT_NS = 100000.0;
// One pound-force in newtons, and twice that below. ConstrainForceIfClose uses them as the
// tolerance under the minimum and over the maximum.
constexpr double ONE_LBF = 4.4482216152605;
constexpr double TWO_LBF = 8.896443230521;

bool Ask(const wxString& sQuestion) { return KvMessageBox(sQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES; }
void Tell(const wxString& sText) { KvMessageBox(sText, MB_OK | MB_ICONINFORMATION); }

// A connection that is not defined is skipped even if its opening flag is set. With no defined
// connection the result is false.
bool AnyConnectionOpens(const CLinkspots& spots)
{
    for (const CLinkspot& ls : spots.m_aLinkspot)
        if (ls.m_bDefined && ls.m_bOpens)
            return true;
    return false;
}

// Counts by position, so the named industries must stay the first NAMED_INDUSTRY_BOXES rows of the
// table. Reserved industries do not count: General with a reserved one gives 1, General with
// Theatrical gives 2.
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

// Pulls a force that just misses a bound onto that bound, in place, then returns -1 for below the
// range, 1 for above and 0 for within. A null pointer is reported and also gives -1. The steps
// below ignore the result and compare the adjusted value themselves, because they need a message
// for each bound.
int CGearBuilder::ConstrainForceIfClose(double* pdForce, double dMinimum, double dMaximum)
{
    if (PostMsg(pdForce != nullptr, "pdForce is null.", "pdForce is null.", POSTMSG_BETA, "", true))
        return -1;
    double f = *pdForce;
    // With a minimum of 0, -3.0 becomes 0 because adding 4.45 passes the bound, while -5.0 stays
    // and is refused. The comparison is strict, so a value exactly one pound-force short is not
    // moved.
    if (f < dMinimum && f + ONE_LBF > dMinimum)
        *pdForce = f = dMinimum;
    // The tolerance is twice as wide at the top: with a maximum of 100000, 100008 is pulled down
    // to it and 100009 is not.
    if (f > dMaximum && f - TWO_LBF < dMaximum)
        *pdForce = f = dMaximum;
    if (f < dMinimum)
        return -1;
    if (f > dMaximum)
        return 1;
    return 0;
}

// The steps of a save, one per field or page in the order they run. A step that returns true has
// shown its error (its tab and control selected) and ends the run.
class CGearBuilderSaveChecks
{
public:
    // Built anew for each save. The rope kinds, the connection count and the administrator state
    // are taken once here and stay fixed for the whole run, whatever the steps do to the form or
    // the item.
    CGearBuilderSaveChecks(CGearBuilder& builder, CAddin& tool)
        : m_builder(builder),
          m_tool(tool),
          m_form(builder.GetForm()),
          m_bRopeKinds(Ticked(IDC_GB_TO_CHAIN) || Ticked(IDC_GB_TO_ROPE) || Ticked(IDC_GB_TO_WEBBING)),
          m_iConnections(tool.m_oLinkspots.GetUsedCount()),
          m_bAdmin(builder.IsIndustryAdminOn())
    {
    }

    // The General page.
    bool ReadName();
    bool ReadSearchTerms();
    bool ReadCategories();
    bool ReadDeveloperNotes();
    // The Graphics page.
    bool CheckImages() const;
    bool ReadImageReduction();
    bool ItemIsSized() const;
    void ReadRotationAndSizing();
    void ReadOpacity();
    // The Connections page.
    void ReadConnectionDrawing();
    void ReadConnectionSound();
    // The Ropes page.
    void ReadRopeKinds();
    bool ReadMaximumRopes();
    bool ReadRopeAttributes();
    // The Forces page.
    void ClearForcesWithoutRopes();
    void ReadAnchor();
    void ReadTensionMidline();
    void ReadPuller();
    void ReadDescendingDevice();
    void ReadKnot();
    void ReadFriction();
    bool ReadWeight();
    bool ReadStrength();
    bool ReadPullingForce();
    void ReadForceLabel();
    // The Admin page.
    bool ReadIndustries();
    void ReadHelpURL();

private:
    CGearBuilder& m_builder;
    CAddin& m_tool;
    // Must be declared before m_bRopeKinds: members are initialized in the order of declaration,
    // and the initializer of m_bRopeKinds calls Ticked, which goes through this reference.
    CGearBuilderForm& m_form;
    const bool m_bRopeKinds;
    const int m_iConnections;
    const bool m_bAdmin;

    // Reads the box as it stands now, so a step sees what earlier steps ticked or cleared. The
    // forces steps depend on this after ClearForcesWithoutRopes.
    bool Ticked(int iId) const { return m_form.IsChecked(iId); }
    // A force bound in the box's own unit.
    wxString BoundText(int iId, double dBound) const
    {
        return CToskerMath::FormatForce(dBound, m_form.Control(iId).m_iUnits, true, false);
    }
    bool CheckKnotRopeKinds();
};

// An empty name is an error, while one of 60 characters is stored as its first 50 without a
// message. ShowError's result is passed on as the step's own, which is what ends the run. The
// keywords are left empty here, and ReadSearchTerms stores the typed ones next.
bool CGearBuilderSaveChecks::ReadName()
{
    const wxString sName = m_form.GetText(IDC_GB_NAME);
    if (sName.empty())
        return m_builder.ShowError(GBTAB_GENERAL, IDC_GB_NAME, "You must specify the name of this piece of gear.");
    m_tool.SetNameAndKeywords(sName.Left(MAX_NAME_CHARS), wxString());
    return false;
}

// Exactly 200 characters pass. With 203 the message says 3 characters too long, and the terms are
// refused instead of cut, so the user decides what to drop.
bool CGearBuilderSaveChecks::ReadSearchTerms()
{
    const wxString sTerms = m_form.GetText(IDC_GB_SEARCH_TERMS);
    const int iTerms = static_cast<int>(sTerms.length());
    if (iTerms > MAX_SEARCH_TERMS_CHARS)
        return m_builder.ShowError(
            GBTAB_GENERAL, IDC_GB_SEARCH_TERMS,
            wxString::Format("The maximum length of the additional search terms is %d characters. It is "
                             "%d character%s too long.",
                             MAX_SEARCH_TERMS_CHARS, iTerms - MAX_SEARCH_TERMS_CHARS,
                             CHelpers::GetPluralS(iTerms - MAX_SEARCH_TERMS_CHARS)));
    m_tool.SetKeywords(sTerms);
    return false;
}

// Each section chosen for the gear panes is checked against what the gear does, with a hint where they differ.
bool CGearBuilderSaveChecks::ReadCategories()
{
    // The set is built apart from the item and stored only once at least one box is found ticked,
    // so a refused form leaves the item's old categories. The store replaces the whole set, so
    // this step has to run before the later ones that add a single category after a question.
    unsigned uCategories = 0;
    for (const CBitBox& b : GetCategoryBoxes())
    {
        if (!Ticked(b.m_iId))
            continue;
        uCategories |= b.m_uBit;
        // The hint is held back for gear with neither a rope kind nor a connection, since nothing
        // could pull on it as an anchor. Like the other hints in this loop it does not stop the
        // save.
        if (b.m_iId == IDC_GB_CAT_ANCHORS && !Ticked(IDC_GB_ANCHOR) && (m_bRopeKinds || m_iConnections >= 1))
            Tell("You chose to display this item in the \"Anchors\" section of the gear panes. You may want to change "
                 "this to an anchor on the Forces page if this dialog.");
        else if (b.m_iId == IDC_GB_CAT_DESCENDING)
        {
            // The two hints exclude each other: without a rope kind the Ropes page has to be
            // settled first. With one, a ratchet or a knot is accepted in this section as well as
            // a descending device.
            if (!m_bRopeKinds)
                Tell("You chose to display this item in the \"Descending Devices\" section of the gear panes, but you "
                     "specified that the gear does not connect to rope or webbing. You can add support for rope and "
                     "webbing on the Ropes page if this dialog.");
            else if (!Ticked(IDC_GB_DESCENDING) && !Ticked(IDC_GB_FORCES_RATCHET) && !Ticked(IDC_GB_KNOT))
                Tell("You chose to display this item in the \"Descenders\" section of the gear panes. You may want to "
                     "change this to a descender on the Forces page if this dialog.");
        }
        else if (b.m_iId == IDC_GB_CAT_RATCHETS)
        {
            // The same two stages as for descending devices, but here nothing except the ratchet
            // box on the Forces page satisfies the second one.
            if (!m_bRopeKinds)
                Tell("You chose to display this item in the \"Ratchets\" section of the gear panes, but you specified "
                     "that the gear does not connect to rope or webbing. You can add support for rope and webbing on "
                     "the Ropes page if this dialog.");
            else if (!Ticked(IDC_GB_FORCES_RATCHET))
                Tell("You chose to display this item in the \"Ratchets\" section of the gear panes. You may want to "
                     "change this to a ratchet device on the Ropes page if this dialog.");
        }
    }
    if (uCategories == 0)
        return m_builder.ShowError(GBTAB_GENERAL, IDC_GB_CAT_ANCHORS,
                                   "You need to select at least one gear pane category on the General page.");
    m_tool.m_uiGearCategories = uCategories;
    m_tool.m_bMightUseByDefault = Ticked(IDC_GB_MIGHT_USE);
    return false;
}

// Follows ReadSearchTerms: exactly 600 characters pass, and longer notes are refused with the
// excess in the message, leaving the item's old notes.
bool CGearBuilderSaveChecks::ReadDeveloperNotes()
{
    const wxString sNotes = m_form.GetText(IDC_GB_NOTES);
    const int iNotes = static_cast<int>(sNotes.length());
    if (iNotes > MAX_NOTES_CHARS)
        return m_builder.ShowError(
            GBTAB_GENERAL, IDC_GB_NOTES,
            wxString::Format("The maximum length of the developer notes is %d characters. They are %d "
                             "character%s too long.",
                             MAX_NOTES_CHARS, iNotes - MAX_NOTES_CHARS,
                             CHelpers::GetPluralS(iNotes - MAX_NOTES_CHARS)));
    m_tool.m_sDeveloperNotes = sNotes;
    return false;
}

// Stores nothing. The main image is tested first, so with both missing the user is told about the
// main image and meets the icon error on the next try.
bool CGearBuilderSaveChecks::CheckImages() const
{
    if (!m_tool.m_pD2dMainImage)
        return m_builder.ShowError(GBTAB_GRAPHICS, IDC_GB_LOAD_MAIN_IMAGE,
                                   "You need to select an image of the gear on the Graphics page.");
    if (m_tool.GetIconData().empty())
        return m_builder.ShowError(GBTAB_GRAPHICS, IDC_GB_LOAD_ICON,
                                   "You need to select an icon image on the Graphics page.");
    return false;
}

bool CGearBuilderSaveChecks::ReadImageReduction()
{
    const int iReduction = ReadWholeNumber(m_form.GetText(IDC_GB_REDUCE));
    if (iReduction < MIN_REDUCTION)
        return m_builder.ShowError(GBTAB_GRAPHICS, IDC_GB_REDUCE,
                                   wxString::Format("The minimum image size reduction is %d%%.", MIN_REDUCTION));
    if (iReduction > MAX_REDUCTION)
        return m_builder.ShowError(GBTAB_GRAPHICS, IDC_GB_REDUCE,
                                   wxString::Format("The maximum image size reduction is %d%%.", MAX_REDUCTION));
    // The inverse of what FillGraphicsPage shows: a reduction of 25 stores 75, and -50 stores 150.
    const int iPercent = 100 - iReduction;
    // The bounds tested above and the item's own size limits are separate constants. This reports
    // when they disagree, and the percentage is stored either way.
    PostMsg(iPercent >= MIN_BITMAP_SIZE_PERCENTAGE && iPercent <= MAX_BITMAP_SIZE_PERCENTAGE,
            "iBitmapScalingFactor is out of range (MIN_BITMAP_SIZE_PERCENTAGE-MAX_BITMAP_SIZE_PERCENTAGE).",
            "iBitmapScalingFactor is out of range (MIN_BITMAP_SIZE_PERCENTAGE-MAX_BITMAP_SIZE_PERCENTAGE).",
            POSTMSG_BETA, "", true);
    m_tool.SetBitmapReducedPercentage(iPercent);
    return false;
}

// The builder never sizes its item; an item that is sized is an internal fault, told in the debug log.
bool CGearBuilderSaveChecks::ItemIsSized() const
{
    // The block runs for any average other than 100. Unlike the other failing steps it selects no
    // tab or control, because no field on the form could correct it.
    if (PostMsg(m_tool.GetAverageSizingPercent() == 100, "User sizing is invalid", "User sizing is invalid",
                POSTMSG_BETA, "", false))
    {
        const wxString sTech = "bError variable(s) are invalid: iErrorTab=-1, pErrorWnd is Null, sErrorMsg is .";
        PostMsg(false, sTech, sTech, POSTMSG_BETA, "", false);
        PostMsg(false, sTech, "Unknown data validation error.", POSTMSG_ERROR, "", true);
        return true;
    }
    return false;
}

// Stores the rotation, sizing and anchor choices. It also stores the flag for always showing
// opacity, which ReadOpacity tests, so it has to run before that step.
void CGearBuilderSaveChecks::ReadRotationAndSizing()
{
    const int iRotation = ReadWholeNumber(m_form.GetText(IDC_GB_DEFAULT_ROTATION));
    m_tool.m_iDefaultRotation = static_cast<int>(NormalizeAngle(iRotation));
    // The item itself is turned to the new default at once, so its current rotation and its stored
    // default start out the same.
    itemchanges::Quietly([&] { m_tool.SetRotation(m_tool.m_iDefaultRotation); });
    m_tool.SetAllowFlipping(Ticked(IDC_GB_CAN_FLIP));
    m_tool.SetAllowRotation(Ticked(IDC_GB_CAN_ROTATE));
    // A negative selection means that no entry is chosen, as FillAnchorList leaves it for a value
    // it cannot show. The stored anchor is then kept instead of being overwritten with -1.
    if (m_form.GetSelection(IDC_GB_ROTATION_ANCHOR) >= 0)
        m_tool.m_iRotationAnchor = m_form.GetSelection(IDC_GB_ROTATION_ANCHOR);
    m_tool.SetAllowSizing(Ticked(IDC_GB_CAN_RESIZE));
    if (m_form.GetSelection(IDC_GB_SIZING_ANCHOR) >= 0)
        m_tool.m_iSizingAnchor = m_form.GetSelection(IDC_GB_SIZING_ANCHOR);
    m_tool.SetMaintainAspectRatio(Ticked(IDC_GB_KEEP_ASPECT));
    m_tool.SetAlwaysDisplayOpacityProperty(Ticked(IDC_GB_ALWAYS_OPACITY));
}

// A typed 35 becomes 0.35. A value outside the allowed range is moved to the nearer bound without
// a message, and the item takes the new opacity along with the default.
void CGearBuilderSaveChecks::ReadOpacity()
{
    const double dOpacity = CToskerMath::Clamp(ReadWholeNumber(m_form.GetText(IDC_GB_DEFAULT_OPACITY)) / 100.0,
                                               m_tool.m_dMinimumOpacity, MAXIMUM_OPACITY);
    m_tool.m_dDefaultOpacity = dOpacity;
    itemchanges::Quietly([&] { m_tool.SetOpacity(dOpacity); });
    // Asked only when the default is below full opacity and the property is not already always
    // displayed. The flag tested here is the one ReadRotationAndSizing has just set.
    if (!m_tool.m_bAlwaysDisplayOpacityProperty && dOpacity < 1.0)
    {
        m_builder.SelectTab(GBTAB_GRAPHICS);
        if (Ask(wxString::Format("You specified a default opacity of %d%%.\n\nWould you like to select the \"Always "
                                 "display the Opacity property\" checkbox?",
                                 CToskerMath::RoundToInt(CToskerMath::Round(dOpacity * 100, 1)))))
        {
            // Both the box and the item are set, because the box has already been read in this run
            // and will not be read again.
            m_form.SetCheck(IDC_GB_ALWAYS_OPACITY, true);
            m_tool.SetAlwaysDisplayOpacityProperty(true);
        }
    }
}

void CGearBuilderSaveChecks::ReadConnectionDrawing()
{
    // Without a connection the box has no say and the flag is stored as true.
    m_tool.m_bShowInterlocked = m_iConnections == 0 ? true : Ticked(IDC_GB_INTERLOCKED);
    m_tool.m_bDrawInFrontOfLinkedGear = Ticked(IDC_GB_IN_FRONT);
}

// The sound of a connection, with the questions where it does not suit what the connections do.
void CGearBuilderSaveChecks::ReadConnectionSound()
{
    // With no connection the list goes back to its first entry and every question below is
    // skipped, including the one about the Firefighting section.
    if (m_iConnections == 0)
    {
        m_form.SetSelection(IDC_GB_SOUND, 0);
        return;
    }
    const int iEntry = m_form.GetSelection(IDC_GB_SOUND);
    // An entry that stands for no sound is reported, and the item keeps the sound it had. The
    // tests below then work on that older sound.
    if (!PostMsg(GetSoundOfEntry(iEntry) >= 0, "Unhandled case (GetCurSel())", "An \"invalid case\" error occurred.",
                 POSTMSG_ERROR, "", true))
        m_tool.m_enumConnectionSound = GetSoundOfEntry(iEntry);
    const bool bOpens = AnyConnectionOpens(m_tool.m_oLinkspots);
    // The list position is compared directly with the LINKSPOT_CONNECTS_TO constants, so the order
    // of the entries in that list has to match their values.
    const int iConnectsTo = m_form.GetSelection(IDC_GB_CONNECTS_TO);
    const bool bFireHose = iConnectsTo == LINKSPOT_CONNECTS_TO_FIRE_HOSE;
    // Changes the item and the list together, so that each later test and the form both see the
    // new sound.
    const auto setSound = [&](int iSound) {
        m_tool.m_enumConnectionSound = iSound;
        m_form.SetSelection(IDC_GB_SOUND, GetEntryOfSound(iSound));
    };
    // The tests run in sequence on the current sound, so an answer affects those after it. For an
    // opening fire hose connection with no sound, Yes to the hose question stores SOUND_HOSE and
    // the rest stay quiet, while No leaves SOUND_NONE and brings up the last notice about a
    // missing sound.
    if (!bOpens && m_tool.m_enumConnectionSound != SOUND_NONE)
    {
        m_builder.SelectTab(GBTAB_CONNECTIONS);
        if (Ask("The gear connection(s) on this item do not open.\n\nWould you like it to set the sound when it "
                "connects to \"None\"?"))
            setSound(SOUND_NONE);
    }
    if (bOpens && bFireHose && m_tool.m_enumConnectionSound != SOUND_HOSE)
    {
        m_builder.SelectTab(GBTAB_CONNECTIONS);
        if (Ask("You specified that this item connects to \"Fire Hoses.\" \n\nWould you like it to make the sound "
                "of a fire hose connecting when it connects to other items?"))
            setSound(SOUND_HOSE);
    }
    // Only a notice: the sound stays as chosen, because there is no single right replacement to
    // offer. For opening industrial gear the next question then offers iron.
    if (!bFireHose && m_tool.m_enumConnectionSound == SOUND_HOSE)
    {
        m_builder.SelectTab(GBTAB_CONNECTIONS);
        Tell("You specified that this item connects to something other than fire hose, yet the sound when this "
             "gear connects is set to \"Hose\".\n\nYou may want to select a different sound on the Connections "
             "page if this dialog.");
    }
    if (bOpens && iConnectsTo == LINKSPOT_CONNECTS_TO_INDUSTRIAL_GEAR && m_tool.m_enumConnectionSound != SOUND_IRON)
    {
        m_builder.SelectTab(GBTAB_CONNECTIONS);
        if (Ask("You specified that this item connects to other items. \n\nWould you like it to make the sound of "
                "iron connecting when it connects?"))
            setSound(SOUND_IRON);
    }
    if (bOpens && m_tool.m_enumConnectionSound == SOUND_NONE)
    {
        m_builder.SelectTab(GBTAB_CONNECTIONS);
        Tell("You specified that this item connects to other items, but you did not select a sound to play when "
             "the gear connects. \n\nYou can specify a sound on the Connections page if this dialog.");
    }
    // This does not depend on the sound or on whether the connection opens. The bit is added to
    // the set that ReadCategories stored earlier in the run, and the box is ticked to match.
    if (bFireHose && !Ticked(IDC_GB_CAT_FIREFIGHTING))
    {
        m_builder.SelectTab(GBTAB_GENERAL);
        if (Ask("You specified that this item connects to \"Fire Hoses.\" \n\nWould you like to display this item "
                "in the \"Firefighting\" section of the gear panes?"))
        {
            m_tool.m_uiGearCategories |= GEARCAT_FIREFIGHTING;
            m_form.SetCheck(IDC_GB_CAT_FIREFIGHTING, true);
        }
    }
}

// Stores the rope kinds first, because ReadMaximumRopes, ReadRopeAttributes and CheckKnotRopeKinds
// work from the item's m_iRopesTo and not from the boxes.
void CGearBuilderSaveChecks::ReadRopeKinds()
{
    int iRopesTo = 0;
    for (const CBitBox& b : GetRopeKindBoxes())
        if (Ticked(b.m_iId))
            iRopesTo |= static_cast<int>(b.m_uBit);
    m_tool.m_iRopesTo = iRopesTo;
    m_tool.m_bWebbingVertical = m_form.GetSelection(IDC_GB_WEBBING_ORIENTATION) == 1;
    {
        // OnRopeLayeringChange is called directly as part of the save. The modified flag is put
        // back afterwards, so the call cannot change whether the gear counts as edited.
        const bool bModified = m_builder.m_bModified;
        m_builder.OnRopeLayeringChange();
        m_builder.m_bModified = bModified;
    }
    // Gear that takes only the end of a rope never gets this flag, even when its box is ticked.
    m_tool.m_bCanWrap3Pull2 = Ticked(IDC_GB_WRAP3_PULL2) && !Ticked(IDC_GB_END_ONLY);
    m_tool.m_bIgnoreRopeDropsOnWhitespace = Ticked(IDC_GB_IGNORE_DROPS);
    // The item should already hold these values, so they are compared, not copied. A mismatch is
    // reported and the item's values stay. Comparing with 0 first turns the stored flags into
    // plain truth values that can be matched with a tick.
    for (int i = 0; i < kExtraRopeSegments; ++i)
    {
        if ((m_tool.m_aRopeSegs[i].m_bUsed != 0) != Ticked(kSegmentBoxes[i].m_iDraw))
            PostAssertion("ASSERT() failed.");
        if ((m_tool.m_aRopeSegs[i].m_bInFront != 0) != Ticked(kSegmentBoxes[i].m_iInFront))
            PostAssertion("ASSERT() failed.");
    }
}

// Too many ropes is an error, but too few is corrected silently: a typed 0 or -2 is stored as 1,
// since gear that takes a rope must allow at least one. Gear with no rope kind gets 0 and its text
// is not looked at.
bool CGearBuilderSaveChecks::ReadMaximumRopes()
{
    if (m_tool.m_iRopesTo != 0)
    {
        const int n = ReadWholeNumber(m_form.GetText(IDC_GB_MAX_ROPES));
        if (n > MAX_ROPES_PER_TOOL)
            return m_builder.ShowError(
                GBTAB_ROPES, IDC_GB_MAX_ROPES,
                wxString::Format("The maximum number of ropes allowed is %d.", MAX_ROPES_PER_TOOL));
        m_tool.m_iMaxRopesAllowed = n < 1 ? 1 : n;
    }
    else
        m_tool.m_iMaxRopesAllowed = 0;
    return false;
}

// Builds the attribute bits from nothing, so a bit not set in this step is lost on a save. Gear
// without a rope kind gets the single "no ropes" bit and leaves early, before the knot check;
// ReadKnot clears a ticked knot box for such gear later.
bool CGearBuilderSaveChecks::ReadRopeAttributes()
{
    if (m_tool.m_iRopesTo == 0)
    {
        m_tool.m_uiRopeAttribs = RCA_NO_ROPES_ALLOWED;
        return false;
    }
    unsigned uAttribs = 0;
    // Entry 0 is "None", so entry 3 takes kShiftBits[2], the left shift. Any other position, such
    // as -1 for no selection, is reported and the step goes on without a shift bit.
    const int iShift = m_form.GetSelection(IDC_GB_SHIFT);
    if (iShift >= 1 && iShift <= static_cast<int>(std::size(kShiftBits)))
        uAttribs |= kShiftBits[iShift - 1];
    else
        PostMsg(iShift == 0, "Unhandled case (iShiftListSelection)", "An \"invalid case\" error occurred.",
                POSTMSG_ERROR, "", true);
    if (Ticked(IDC_GB_END_ONLY))
    {
        // Only one end of the rope is held, so a single point is enough and friction is fixed at
        // 1.0 with equal bounds. ReadFriction later applies the same fixed values for this box.
        uAttribs |= RCA_END_OF_ROPE_ONLY | RCA_SINGLE_POINT | RCA_FROM_OR_TO_REQUIRED;
        m_tool.m_uiRopeAttribs = uAttribs;
        m_tool.m_dFriction = m_tool.m_dMinimumFriction = m_tool.m_dMaximumFriction = 1.0;
        m_tool.m_bSecondRopeInFront = m_tool.m_bFirstRopeInFront;
    }
    else
    {
        uAttribs |= RCA_FROM_REQUIRED | RCA_TO_REQUIRED;
        if (Ticked(IDC_GB_AUTO_SWITCH))
            uAttribs |= RCA_AUTO_SWITCH_POINTS;
        else if (std::abs(m_tool.m_ptRopePoint1.x - m_tool.m_ptRopePoint2.x) >
                 std::abs(m_tool.m_ptRopePoint1.y - m_tool.m_ptRopePoint2.y))
            uAttribs |= RCA_POINTS_HORIZONTAL;
        else
            uAttribs |= RCA_POINTS_VERTICAL;
        m_tool.m_uiRopeAttribs = uAttribs;
        itemchanges::Quietly([&] { m_tool.SetReverseRopeRouting(Ticked(IDC_GB_REVERSE_ROUTING)); });
        if (Ticked(IDC_GB_ROPES_RATCHET))
        {
            // The reverse box matters only while the ratchet box is ticked; without it the kind is
            // RATCHET_NONE below.
            m_tool.m_iRatchetKind = Ticked(IDC_GB_REVERSE_RATCHET) ? RATCHET_REVERSED : RATCHET_NORMAL;
            if (!Ticked(IDC_GB_CAT_RATCHETS))
            {
                m_builder.SelectTab(GBTAB_GENERAL);
                m_form.Focus(IDC_GB_CAT_RATCHETS, false);
                if (Ask("You chose to treat this item as a ratchet during force calculations.\n\nWould you like "
                        "to display it in the \"Ratchets\" section of the gear panes?"))
                {
                    m_form.SetCheck(IDC_GB_CAT_RATCHETS, true);
                    // Added to the stored set directly, because ReadCategories has already run and
                    // will not see the newly ticked box.
                    m_tool.m_uiGearCategories |= GEARCAT_RATCHETS;
                }
            }
        }
        else
            m_tool.m_iRatchetKind = RATCHET_NONE;
    }
    // The knot check runs only for a ticked knot box, and its error becomes this step's result.
    return Ticked(IDC_GB_KNOT) && CheckKnotRopeKinds();
}

// A knot ties one rope or one webbing: chain, neither or both is an error.
bool CGearBuilderSaveChecks::CheckKnotRopeKinds()
{
    // Works from the kinds ReadRopeKinds stored. Chain is tested first, so chain together with
    // rope is reported as a chain problem.
    const bool bChain = (m_tool.m_iRopesTo & ROPESTYLE_CHAIN) != 0;
    const bool bRope = (m_tool.m_iRopesTo & ROPESTYLE_ROUND) != 0;
    const bool bWebbing = (m_tool.m_iRopesTo & ROPESTYLE_WEBBING) != 0;
    if (bChain)
        return m_builder.ShowError(GBTAB_ROPES, IDC_GB_TO_CHAIN,
                                   "Chains cannot connect to knots.\n\nPlease unselect \"Connects to chain\" on the "
                                   "Ropes page or unselect \"Is a knot\" on the Forces page.");
    if (!bRope && !bWebbing)
        return m_builder.ShowError(GBTAB_ROPES, IDC_GB_TO_ROPE,
                                   "Knots need to connect to rope or webbing.\n\nPlease select \"Connects to rope\" or "
                                   "\"Connects to webbing\" on the Ropes page, or unselect \"Is a knot\" on the Forces "
                                   "page.");
    if (bRope && bWebbing)
        return m_builder.ShowError(
            GBTAB_ROPES, IDC_GB_TO_ROPE,
            "Knots can connect to rope or webbing, but not both.\n\nPlease unselect \"Connects to "
            "rope\" or \"Connects to webbing\" on the Ropes page, or unselect \"Is a knot\" on the "
            "Forces page.");
    m_tool.m_bIsKnot = true;
    // The rope kind decides the color: webbing gives dark blue, rope gives green. Both color
    // fields get the same value so that they agree.
    const int iColor = bWebbing ? ROPECOLOR_DARK_BLUE : ROPECOLOR_GREEN;
    m_tool.m_enumKnotImageColor = iColor;
    m_tool.m_enumKnotColor = iColor;
    return false;
}

// Gear that takes no rope pulls nothing and ratchets nothing; without a connection it anchors nothing.
void CGearBuilderSaveChecks::ClearForcesWithoutRopes()
{
    // Clears the boxes and not the item, so it has to come before the steps that read them. The
    // descending and knot boxes are cleared by their own steps. The anchor box survives if there
    // is a connection, through which gear without rope can still hold a load.
    if (!m_bRopeKinds)
    {
        m_form.SetCheck(IDC_GB_PULLER, false);
        m_form.SetCheck(IDC_GB_FORCES_RATCHET, false);
        if (m_iConnections == 0)
            m_form.SetCheck(IDC_GB_ANCHOR, false);
    }
}

// A puller is left out of the question, since it is an anchor as well and need not be listed among
// the anchors. The answer affects only the category; the anchor flag follows its box either way.
void CGearBuilderSaveChecks::ReadAnchor()
{
    if (Ticked(IDC_GB_ANCHOR) && !Ticked(IDC_GB_PULLER) && !Ticked(IDC_GB_CAT_ANCHORS))
    {
        m_builder.SelectTab(GBTAB_GENERAL);
        m_form.Focus(IDC_GB_CAT_ANCHORS, false);
        if (Ask("You chose to treat this item as an anchor during force calculations.\n\nWould you like to display it "
                "in the \"Anchors\" section of the gear panes?"))
        {
            m_tool.m_uiGearCategories |= GEARCAT_ANCHORS;
            m_form.SetCheck(IDC_GB_CAT_ANCHORS, true);
        }
    }
    m_tool.m_bIsAnchor = Ticked(IDC_GB_ANCHOR);
}

// A ticked box or one negative coordinate resets the whole midline: a start of (-1, 5) replaces
// the end as well. Otherwise the midline already on the item is kept.
void CGearBuilderSaveChecks::ReadTensionMidline()
{
    if (Ticked(IDC_GB_DEFAULT_MIDLINE) || m_tool.m_ptMidlineStart.x < 0 || m_tool.m_ptMidlineStart.y < 0 ||
        m_tool.m_ptMidlineEnd.x < 0 || m_tool.m_ptMidlineEnd.y < 0)
        m_tool.SetDefaultTensionMidline();
}

// A puller has to be an anchor too, and cannot be a descending device or a knot. A combination
// that breaks this is reported but not changed, and the flag is stored from the box.
void CGearBuilderSaveChecks::ReadPuller()
{
    PostMsg(!(Ticked(IDC_GB_PULLER) && !Ticked(IDC_GB_ANCHOR)), "Pullers must also be anchors",
            "Pullers must also be anchors", POSTMSG_BETA, "", false);
    PostMsg(!(Ticked(IDC_GB_PULLER) && (Ticked(IDC_GB_DESCENDING) || Ticked(IDC_GB_KNOT))),
            "Invalid m_checkForcesIsPuller combination (2)", "Invalid m_checkForcesIsPuller combination (2)",
            POSTMSG_BETA, "", false);
    m_tool.m_bIsPuller = Ticked(IDC_GB_PULLER);
}

// Gear without a rope kind has its box cleared first, so that the flag and the question below both
// see it as no descending device.
void CGearBuilderSaveChecks::ReadDescendingDevice()
{
    if (!m_bRopeKinds)
        m_form.SetCheck(IDC_GB_DESCENDING, false);
    m_tool.m_bIsDescendingDevice = Ticked(IDC_GB_DESCENDING);
    // ReadWeight runs later, so the weight tested here is the one the item held before this save.
    // Gear with a weight is not asked about.
    if (Ticked(IDC_GB_DESCENDING) && !Ticked(IDC_GB_CAT_DESCENDING) && m_tool.m_dWeight == 0.0)
    {
        m_builder.SelectTab(GBTAB_GENERAL);
        m_form.Focus(IDC_GB_CAT_DESCENDING, false);
        if (Ask("You chose to treat this item as a \"descending device\" during force calculations.\n\nWould you like "
                "to display it in the \"Descenders\" section of the gear panes?"))
        {
            m_tool.m_uiGearCategories |= GEARCAT_DESCENDING_DEVICES;
            m_form.SetCheck(IDC_GB_CAT_DESCENDING, true);
        }
    }
}

// Clears the box when there is no rope kind, then stores it. ReadFriction looks at the same box
// afterwards, so the clearing has to happen before that step.
void CGearBuilderSaveChecks::ReadKnot()
{
    if (!m_bRopeKinds)
        m_form.SetCheck(IDC_GB_KNOT, false);
    m_tool.m_bIsKnot = Ticked(IDC_GB_KNOT);
    if (m_tool.m_bIsKnot)
    {
        // Friction and both bounds are set to 1.0, so a knot does not slip and leaves no range to
        // choose from.
        m_tool.m_dFriction = m_tool.m_dMinimumFriction = m_tool.m_dMaximumFriction = 1.0;
        if (!Ticked(IDC_GB_CAT_KNOTS))
        {
            m_builder.SelectTab(GBTAB_GENERAL);
            m_form.Focus(IDC_GB_CAT_KNOTS, false);
            if (Ask("You chose to treat this item as a knot during force calculations.\n\nWould you like to display it "
                    "in the \"Knots and Ropes\" section of the gear panes?"))
            {
                m_tool.m_uiGearCategories |= GEARCAT_KNOTS_AND_ROPES;
                m_form.SetCheck(IDC_GB_CAT_KNOTS, true);
            }
        }
    }
}

// A whole percentage, or a fraction typed as one, within the bounds of what the gear does.
void CGearBuilderSaveChecks::ReadFriction()
{
    const wxString sFriction = m_form.GetText(IDC_GB_FRICTION);
    // Stands for "N/A" and becomes -1.0 after the division, the value FillForcesPage shows as
    // "N/A" again.
    double v = -100.0;
    if (sFriction != "N/A")
    {
        v = ParseLeadingDouble(sFriction);
        if (!std::isfinite(v))
            v = 0.0;
        // Values strictly between 0 and 1 are taken as fractions: 0.35 and 35 both end up as 0.35.
        // A typed 1 is not below 1, so it means one percent and is stored as 0.01.
        if (v > 0.0 && v < 1.0)
            v *= 100.0;
    }
    m_tool.SetFriction(CToskerMath::Round(v, 1) / 100.0);
    // The bounds start wide, and each block below overrides the one before, so their order is
    // their priority: gear without a rope kind comes last and wins over everything else.
    m_tool.m_dMinimumFriction = 0.0;
    m_tool.m_dMaximumFriction = 1.0;
    if (Ticked(IDC_GB_DESCENDING))
    {
        m_tool.m_dMinimumFriction = 0.05;
        m_tool.m_dMaximumFriction = 1.0;
    }
    if (Ticked(IDC_GB_END_ONLY) || Ticked(IDC_GB_KNOT) || Ticked(IDC_GB_PULLER))
    {
        m_tool.SetFriction(1.0);
        m_tool.m_dMinimumFriction = m_tool.m_dMaximumFriction = 1.0;
    }
    if (!m_bRopeKinds)
    {
        m_tool.SetFriction(NO_FRICTION);
        m_tool.m_dMinimumFriction = m_tool.m_dMaximumFriction = NO_FRICTION;
    }
    // The bounds are final only here, so the typed value is fitted last. For a descending device a
    // typed 2 gives 0.02 and is raised to 0.05; "N/A" on other rope gear gives -1.0 and is raised
    // to 0.
    if (m_tool.m_dFriction > m_tool.m_dMaximumFriction)
        m_tool.SetFriction(m_tool.m_dMaximumFriction);
    if (m_tool.m_dFriction < m_tool.m_dMinimumFriction)
        m_tool.SetFriction(m_tool.m_dMinimumFriction);
}

// A weight of -3.0 is pulled up to 0 and accepted, while -5.0 ends the run with an error that
// gives the bound in the box's unit.
bool CGearBuilderSaveChecks::ReadWeight()
{
    double w = m_form.Control(IDC_GB_WEIGHT).ReadWeight();
    CGearBuilder::ConstrainForceIfClose(&w, 0.0, MAX_WEIGHT_NS);
    // Tested before the range, so a ticked anchor with an impossible weight is set to 0 with a
    // notice instead of stopping on an error. The box must also be enabled for it to count.
    if (m_form.IsEnabled(IDC_GB_ANCHOR) && Ticked(IDC_GB_ANCHOR) && w != 0.0)
    {
        m_builder.SetWeightValue(IDC_GB_WEIGHT, 0.0);
        Tell("You specified that this item is an anchor and also specified a weight. Anchored items cannot have a "
             "weight, so the weight was changed to 0.");
        w = 0.0;
    }
    if (w < 0.0)
        return m_builder.ShowError(
            GBTAB_FORCES, IDC_GB_WEIGHT,
            wxString::Format("The weight cannot be less than %s.", BoundText(IDC_GB_WEIGHT, 0.0)));
    if (w > MAX_WEIGHT_NS)
        return m_builder.ShowError(
            GBTAB_FORCES, IDC_GB_WEIGHT,
            wxString::Format("The weight cannot be more than %s.", BoundText(IDC_GB_WEIGHT, MAX_WEIGHT_NS)));
    if (m_tool.m_dWeight != w)
        m_tool.m_dWeight = w;
    return false;
}

// A strength less than one pound-force under the minimum, or less than two over the maximum, is
// stored as that bound. Anything further out ends the run and leaves the item's strength
// unchanged.
bool CGearBuilderSaveChecks::ReadStrength()
{
    double s = m_form.Control(IDC_GB_STRENGTH).ReadWeight();
    CGearBuilder::ConstrainForceIfClose(&s, MIN_STRENGTH_NS, MAX_STRENGTH_NS);
    if (s < MIN_STRENGTH_NS)
        return m_builder.ShowError(GBTAB_FORCES, IDC_GB_STRENGTH,
                                   wxString::Format("The gear's strength cannot be less than %s.",
                                                    BoundText(IDC_GB_STRENGTH, MIN_STRENGTH_NS)));
    if (s > MAX_STRENGTH_NS)
        return m_builder.ShowError(GBTAB_FORCES, IDC_GB_STRENGTH,
                                   wxString::Format("The gear's strength cannot be more than %s.",
                                                    BoundText(IDC_GB_STRENGTH, MAX_STRENGTH_NS)));
    m_tool.SetStrength(s);
    return false;
}

// Checked for every item, whether or not it is a puller, so a value out of range stops the save
// even when the puller box is clear. The tolerance at the bounds is the same as in ReadStrength.
bool CGearBuilderSaveChecks::ReadPullingForce()
{
    double p = m_form.Control(IDC_GB_PULLING).ReadWeight();
    CGearBuilder::ConstrainForceIfClose(&p, MIN_PULLER_LOAD_NS, MAX_PULLER_LOAD_NS);
    if (p < MIN_PULLER_LOAD_NS)
        return m_builder.ShowError(GBTAB_FORCES, IDC_GB_PULLING,
                                   wxString::Format("The default pulling force cannot be less than %s.",
                                                    BoundText(IDC_GB_PULLING, MIN_PULLER_LOAD_NS)));
    if (p > MAX_PULLER_LOAD_NS)
        return m_builder.ShowError(GBTAB_FORCES, IDC_GB_PULLING,
                                   wxString::Format("The default pulling force cannot be more than %s.",
                                                    BoundText(IDC_GB_PULLING, MAX_PULLER_LOAD_NS)));
    m_tool.SetMaxPullersForce(p);
    return false;
}

// Stores the four check boxes of the label. The alignment, size and color lists are not read in
// this step.
void CGearBuilderSaveChecks::ReadForceLabel()
{
    m_tool.m_oForceLabelSettings.m_bDefaultLabel = Ticked(IDC_GB_DEFAULT_LABEL);
    m_tool.m_oForceLabelSettings.m_bShowUnits = Ticked(IDC_GB_LABEL_UNITS);
    m_tool.m_oForceLabelSettings.m_bResizeWithGear = Ticked(IDC_GB_LABEL_RESIZE);
    m_tool.m_oForceLabelSettings.m_bRotateWithGear = Ticked(IDC_GB_LABEL_ROTATE);
}

// For anyone but an administrator the step leaves the item's industries untouched and cannot fail.
bool CGearBuilderSaveChecks::ReadIndustries()
{
    if (!m_bAdmin)
        return false;
    unsigned uIndustries = 0;
    for (const CBitBox& b : GetIndustryBoxes())
        if (Ticked(b.m_iId))
            uIndustries |= b.m_uBit;
    // Stored before the checks, so after either error the item already holds the refused choice.
    m_tool.m_uiIndustries = uIndustries;
    if (uIndustries == 0)
        return m_builder.ShowError(GBTAB_ADMIN, IDC_GB_IND_GENERAL,
                                   "Administrator, you must choose an industry for this gear.");
    // General with Rope Rescue counts as two and is refused. A reserved industry on its own passes
    // both tests, because the set is not empty and the named count is 0.
    if (CountNamedIndustries(uIndustries) > 1)
        return m_builder.ShowError(GBTAB_ADMIN, IDC_GB_IND_GENERAL,
                                   "Administrator, more than one industry is selected. This is no longer permitted.");
    if ((uIndustries & INDUSTRY_FIREFIGHTING) && !Ticked(IDC_GB_CAT_FIREFIGHTING))
    {
        m_builder.SelectTab(GBTAB_GENERAL);
        if (Ask("Administrator, you specified that this item is in the \"Firefighting\" industry.\n\nWould you "
                "like to display this item in the \"Firefighting\" section of the gear panes?"))
        {
            m_tool.m_uiGearCategories |= GEARCAT_FIREFIGHTING;
            m_form.SetCheck(IDC_GB_CAT_FIREFIGHTING, true);
        }
    }
    return false;
}

// Stores the first 120 characters and notes whether anything is there. For an administrator the
// URL is also validated on the item, and a true result writes the item's URL back to the box.
void CGearBuilderSaveChecks::ReadHelpURL()
{
    m_tool.m_sHelpURL = m_form.GetText(IDC_GB_HELP_URL).Left(MAX_HELP_URL_CHARS);
    m_tool.m_bHasHelpURL = !m_tool.m_sHelpURL.empty();
    if (m_bAdmin && m_builder.ValidateHelpURL(&m_tool))
        m_builder.SetEditText(IDC_GB_HELP_URL, m_tool.m_sHelpURL);
}

// Returns true when a step stopped the save and false when all steps ran. With no item it reports
// the fault and returns false as well. The parameter is not used.
bool CGearBuilder::MoveDataFromControls(bool)
{
    if (PostMsg(m_pTool != nullptr, "m_pTool is null.", "m_pTool is null.", POSTMSG_BETA, "", true))
        return false;
    CGearBuilderSaveChecks c(*this, *m_pTool);

    // The || chains run the steps from left to right and stop at the first error, so the order in
    // these conditions is also the order in which the user meets the messages.
    if (c.ReadName() || c.ReadSearchTerms() || c.ReadCategories() || c.ReadDeveloperNotes())
        return true;
    if (c.CheckImages() || c.ReadImageReduction())
        return true;
    // The fault is told, and the save stops: the pages after this one are not read, and writing
    // the item would lose what the user set on them.
    if (c.ItemIsSized())
        return true;
    c.ReadRotationAndSizing();
    c.ReadOpacity();

    c.ReadConnectionDrawing();
    c.ReadConnectionSound();

    // The rope steps come before the forces steps, since knots, ratchets and friction depend on
    // which ropes the gear takes.
    c.ReadRopeKinds();
    if (c.ReadMaximumRopes() || c.ReadRopeAttributes())
        return true;

    // From here the order matters most: boxes that make no sense without a rope are cleared first,
    // each kind of gear is then read, and friction comes after them because its bounds depend on
    // the descending, knot and puller boxes.
    c.ClearForcesWithoutRopes();
    c.ReadAnchor();
    c.ReadTensionMidline();
    c.ReadPuller();
    c.ReadDescendingDevice();
    c.ReadKnot();
    c.ReadFriction();
    if (c.ReadWeight() || c.ReadStrength() || c.ReadPullingForce())
        return true;
    c.ReadForceLabel();

    if (c.ReadIndustries())
        return true;
    c.ReadHelpURL();
    return false;
}
