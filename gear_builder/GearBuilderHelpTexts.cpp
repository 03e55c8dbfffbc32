/*
 * Supplies the explanation that the builder shows in its instructions label for a given control.
 * ShowControlHelp asks GetControlHelpText for the text of an id and writes it into the form. That
 * function first tries the controls whose wording is put together on the spot, from a name table,
 * the item under edit, a limit or the program's settings, and then falls back on a table of fixed
 * texts. The first match ends the search, and an id that matches nowhere gives an empty text,
 * which clears the label. The item is only read here, and the label's text is all that is written.
 */
#include "gear_builder/GearBuilderHelpTexts.h"

#include "app/GlobalAccessors.h"
#include "app/HelpAddress.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "gear_builder/GearBuilder.h"
#include "item_kinds/Addin.h"
#include "platform/Settings.h"

#include <utility>
#include <vector>

namespace {

// A fixed text together with the controls it explains. Several ids can share a row, as the ratchet
// check boxes of the Ropes and Forces pages do, so that their wording cannot drift apart.
struct HelpRow
{
    // The ids that get this text. An id should stand in one row only, because the search stops at
    // the first row that has it.
    std::vector<int> ids;
    // Points at a string literal, which lives as long as the program, so the row owns nothing; the
    // text becomes a wxString only when GetControlHelpText returns it.
    const char* text;
};

// Rows whose text never changes, in the order they are tried.
const std::vector<HelpRow>& FixedRows()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // good and later calls cost no new allocation. These texts are returned as they stand and
    // never pass through wxString::Format, so a percent sign is written once, as in "at 40% its
    // native size"; doubling it here would show both signs. A text that needs a value filled in
    // belongs in a branch of GetControlHelpText instead.
    static const std::vector<HelpRow> rows = {
        {{IDC_GB_FILTER}, "Enter a portion of a filename to only display files containing those characters."},
        {{IDC_GB_CLEAR_FILTER},
         "Click the \"Clear Filter\" button to clear the filter and display all of the filenames."},
        {{IDC_GB_FILE_LIST}, "Select the gear that you want to edit."},
        {{IDC_GB_TABS}, "Click on a tab to display different options."},
        {{IDC_GB_NEW},
         "Click the \"New\" button to create a new piece of gear.\n\nYou will need to load two images on the Graphics "
         "page of this dialog before you can save the gear."},
        {{IDC_GB_DELETE}, "Click the \"Delete\" button to delete the selected gear file. You will be asked to confirm."},
        {{IDC_GB_RENAME},
         "Click the \"Rename\" button to rename the gear file.\n\nTo change the name of the gear that appears in "
         "Kelvane (e.g., in the gear panes), change the \"Gear name\" on the General page of this dialog."},
        {{IDC_GB_SAVE}, "Click the \"Save\" button to save your changes to the gear file."},
        {{IDC_GB_SAVE_AS}, "Click the \"Save As\" button to save this gear under a new filename."},
        {{IDC_GB_ZOOM},
         "Click the \"Zoom\" button to see how the gear will appear in Kelvane when zoomed at various percentages. "
         "Change the \"Reduce image size\" value on the Graphics page of this dialog to change the size of the "
         "image."},
        {{IDC_GB_HELP}, "Click the \"Help\" button to open the help page of the page shown."},
        {{IDC_GB_NAME},
         "Enter the name of the gear. The name will appear in the gear panes, Gear Finder, etc.\n\nTrailing text that "
         "is contained in parenthesis (e.g., \"Carabiner (oval)\") will only be displayed when space permits."},
        {{IDC_GB_SEARCH_TERMS},
         "Enter additional terms that will be searched when you type a filter in the Gear Finder or Gear Manager. "
         "For example, if you \"karabiner\" so will be able to type either \"carabiner\" or \"karabiner\" to display "
         "carabiners.\n\nSeparate the terms by a single space."},
        {{IDC_GB_MIGHT_USE},
         "Select this box if this gear should be marked as \"used\" in the Gear Manager by default. This only affects "
         "the default setting. You can specify whether the gear is actually loaded in the Gear Manager."},
        {{IDC_GB_LOAD_MAIN_IMAGE},
         "Click this button to load the gear's image. The file must be a bmp or png file. Change the \"Reduce image "
         "size\" value (above) to adjust the display size. Transparent areas must be pure RGB yellow.\n\nClick the "
         "Help button for more information."},
        {{IDC_GB_LOAD_ICON},
         "Click this button to load an image of the icon. The icon must be a 32x32 pixel bitmap on a white "
         "background.\n\nClick the Help button for more information."},
        {{IDC_GB_REDUCE},
         "Enter the percent to reduce the image. E.g., enter \"60\" to display the gear at 40% its native size. It "
         "may take a little trial-and-error to size the gear correctly relative to the other gear.\n\nClick the Help "
         "button for more information."},
        {{IDC_GB_GRID},
         "Select this box to display a grid with one-inch spacing. This grid will help you select the appropriate "
         "\"reduce image size\" percentage."},
        {{IDC_GB_GEAR_HEIGHT},
         "Enter the height of the gear in inches and click the \"Calculate size\" button to calculate the image size "
         "reduction.\n\n(Note that people should usually be sized to 36 inches tall, so they don't occupy the entire "
         "workspace.)"},
        {{IDC_GB_INCHES}, "Select this button to enter the gear's height and show the grid in inches."},
        {{IDC_GB_CENTIMETERS}, "Select this button to enter the gear's height and show the grid in centimeters."},
        {{IDC_GB_CALCULATE_REDUCTION},
         "Click this button to calculate the image size reduction from the gear's height entered to the left."},
        {{IDC_GB_DEFAULT_ROTATION},
         "Enter the amount that the gear should be rotated when it is first displayed. For example, enter \"90\" to "
         "rotate the gear 90-degrees clockwise or \"-90\" to rotate it 90-degrees counter-clockwise.\n\nClick the "
         "Help button for more information."},
        {{IDC_GB_CAN_FLIP},
         "Select this box to allow the gear to be flipped horizontally (i.e., side-to-side).\n\nSymmetrical gear, "
         "such as a Rescue 8, typically should not allow flipping, whereas asymmetrical gear, such as an ascender, "
         "should allow flipping."},
        {{IDC_GB_CAN_ROTATE}, "Select this box to allow the gear to be rotated on the workspace."},
        {{IDC_GB_ROTATION_ANCHOR}, "Choose the point of the gear that stays in place while it is rotated with the mouse."},
        {{IDC_GB_CAN_RESIZE}, "Select this box to allow the gear to be resized on the workspace."},
        {{IDC_GB_SIZING_ANCHOR}, "Choose the point of the gear that stays in place while it is resized with the mouse."},
        {{IDC_GB_KEEP_ASPECT}, "Select this box to keep the gear's proportions when it is resized."},
        {{IDC_GB_ALWAYS_OPACITY},
         "Select this box to show the Opacity property of this gear even when opacity is turned off in the Options."},
        {{IDC_GB_CONNECTS_TO}, "Select the type of gear that can connect to these gear connections."},
        {{IDC_GB_ADD_CONNECTION},
         "Click this button to add a gear connection. You can then move the connection using your mouse and modify "
         "the selected connection using the above controls."},
        {{IDC_GB_DELETE_CONNECTION}, "Click this button to delete the selected gear connection."},
        {{IDC_GB_NEXT_CONNECTION}, "Click this button to select the next gear connection."},
        {{IDC_GB_CONNECTION_OPENS},
         "Select this box if the selected gear connection can open to connect to other gear. For example, both gear "
         "connections on a carabiner can open, but the eye on most pulleys cannot open."},
        {{IDC_GB_ALIGNMENT},
         "Select the amount that two pieces of gear can be out of alignment and still connect.\n\nNote that if two "
         "pieces of gear each specify 30 degrees, they can be out of alignment by 60 degrees and still connect."},
        {{IDC_GB_MAX_LINKS},
         "Choose the maximum number of items (e.g., carabiners) that can connect to the selected gear connection."},
        {{IDC_GB_SOUND},
         "Soft goods (e.g., knots) usually make the \"whoosh\" sound, chains make the \"chain\" sound, fire gear makes "
         "the \"hose coupling\" sound, and other gear usually makes the \"click\" sound.\n\nThe actual sound that you "
         "hear will depend on the two items that are being connected."},
        {{IDC_GB_INTERLOCKED},
         "Select this box if gear that is connected to this gear should be drawn so it appears to be connected "
         "(interlocked) to the other item. When in doubt, leave this checkbox selected."},
        {{IDC_GB_IN_FRONT},
         "If the gear will not be displayed as interlocked with other gear, select this button if you would prefer "
         "this item to be drawn in front of the other gear."},
        {{IDC_GB_TO_CHAIN}, "Select this box if chain can connect to this gear."},
        {{IDC_GB_TO_ROPE}, "Select this box if rope can connect to this gear."},
        {{IDC_GB_TO_WEBBING}, "Select this box if webbing (tape) can connect to this gear."},
        {{IDC_GB_WEBBING_ORIENTATION}, "Choose whether webbing runs through this gear horizontally or vertically."},
        {{IDC_GB_LAYERING}, "Choose whether the ropes are drawn in front of or behind the gear."},
        {{IDC_GB_SHIFT},
         "Specify the direction to shift the ropes if more than one rope is connected. \"Up\" and \"Down\" move each "
         "rope up/down (e.g., on a tree); \"Left\" and \"Right\" move each rope left/right (e.g., on a horizontal "
         "pipe); \"Inward\" moves successive ropes toward the center (e.g., on a double pulley); \"None\" is the "
         "default (e.g., on a generic anchor)."},
        {{IDC_GB_AUTO_SWITCH},
         "Select this box to have the \"entry\" and \"exit\" ropes automatically switch between the top and bottom "
         "connection point. This is similar to a carabiner where the ropes switch between the top or the bottom of "
         "the carabiner."},
        {{IDC_GB_END_ONLY},
         "Select this box if the gear can only connect to the END of a rope. When selected, the rope will enter the "
         "gear, but not exit.\n\nThis option is useful with winches, hooks, rope eyes, etc."},
        {{IDC_GB_WRAP3_PULL2}, "Select this box if a rope can be wrapped three times and pulled twice around this gear."},
        {{IDC_GB_IGNORE_DROPS},
         "Select this box to ignore ropes dropped on the white space of this gear's image, so that only drops on the "
         "gear itself connect."},
        {{IDC_GB_ROPES_RATCHET, IDC_GB_FORCES_RATCHET},
         "Select this box if the gear is a \"ratchet\" that allows the rope to slide in only one direction. This is "
         "used for devices similar to Prusiks and ascenders.\n\nThis checkbox changes checkboxes on both the Ropes and "
         "Forces pages of this dialog."},
        {{IDC_GB_REVERSE_RATCHET},
         "Select this box to reverse the direction that the rope can move through this ratchet device. Red arrows are "
         "displayed on the rope showing the direction that the rope can move."},
        {{IDC_GB_SAME_LOCATION},
         "Select this box to have the \"entry\" and \"exit\" ropes connect to the gear at the same location. This is "
         "how ropes enter and exit a typical \"eye\" on an anchor."},
        {{IDC_GB_REVERSE_ROUTING},
         "Select this box to switch the default rope \"entry\" and \"exit\" points.\n\nThis rarely-used setting is "
         "helpful if the rope that connects to the **lower** rope connection point normally goes **upward** to an "
         "anchor."},
        {{IDC_GB_SEGMENT1, IDC_GB_SEGMENT2, IDC_GB_SEGMENT3, IDC_GB_SEGMENT4},
         "Select this box to have a small section of rope displayed on the gear whenever the gear is connected to a "
         "rope (e.g., the small pieces of rope that appear between the bars on a brake bar rack)."},
        {{IDC_GB_SEGMENT1_IN_FRONT, IDC_GB_SEGMENT2_IN_FRONT, IDC_GB_SEGMENT3_IN_FRONT, IDC_GB_SEGMENT4_IN_FRONT},
         "Select this box to have this small section of rope displayed in front of the gear. When this option is not "
         "selected, the rope section is displayed behind the gear."},
        {{IDC_GB_ANCHOR},
         "Select this box if this gear is an anchor (e.g., a beam, piton, tree, etc.).\n\nYou cannot change the weight "
         "of an anchor, because it is stationary. You can change its breaking strength."},
        {{IDC_GB_DEFAULT_MIDLINE},
         "Select this box to use the default (horizontal) tension midline. Uncheck this box to edit the midline. Click "
         "the Help button for details.\n\nIn almost every case, you should simply leave this option checked."},
        {{IDC_GB_PULLER},
         "Select this box if this gear can pull or release rope, webbing, or chain. This almost always refers to "
         "people or winches.\n\nThis option is only available if the gear can connect to chain, rope, or webbing."},
        {{IDC_GB_DESCENDING},
         "Select this box if this gear is a descending device (i.e., an ATC, Brake Bar Rack, Figure 8, etc.). The "
         "friction in a descending device is not ignored even if friction is disabled on the Forces tab. This option "
         "is only available if the gear can connect to rope or webbing."},
        {{IDC_GB_KNOT},
         "Select this box if this gear is a knot (i.e., it attaches to chain, rope, or webbing and always has 100% "
         "friction). If the knot is green, it will automatically change color to match the rope.\n\nThis option is "
         "only available if the gear can connect to rope or webbing."},
        {{IDC_GB_FRICTION},
         "Specify the default friction for this gear (e.g., \"10\"). This option is only available if the gear can "
         "connect to chain, rope, or webbing."},
        {{IDC_GB_WEIGHT}, "Specify the default weight of this gear. This option is not available for anchors."},
        {{IDC_GB_STRENGTH}, "Specify the breaking strength of this gear. Click the unit button to change the units."},
        {{IDC_GB_PULLING},
         "Specify the force with which this gear pulls rope by default. Click the unit button to change the units."},
        {{IDC_GB_DEFAULT_LABEL},
         "Select this box to have the force and weight values displayed in the default size and location.\n\nThis is "
         "the appropriate choice for almost all gear."},
        {{IDC_GB_CUSTOM_LABEL},
         "Select this box to specify the location and appearance of the force and weight labels.\n\nAfter selecting "
         "this box, you can DRAG the force label to a new location. Custom force labels are especially useful when "
         "displaying forces on a load cell or scale."},
        {{IDC_GB_LABEL_SIZE}, "Choose the size of the force label's text."},
        {{IDC_GB_LABEL_COLOR}, "Choose the color of the force label's text."},
        {{IDC_GB_LABEL_UNITS}, "Select this box to show the units (lb, kg, or kN) after the force values."},
        {{IDC_GB_LABEL_RESIZE}, "Select this box to have the force label grow and shrink when the gear is resized."},
        {{IDC_GB_LABEL_ROTATE}, "Select this box to have the force label turn when the gear is rotated."},
        {{IDC_GB_CENTER_LABEL_H}, "Click this button to center the force label horizontally on the gear."},
        {{IDC_GB_CENTER_LABEL_V}, "Click this button to center the force label vertically on the gear."},
    };
    return rows;
}

// Pairs a check box with the name that is put into a sentence shared by its whole group, so the
// sentence is written once and the table holds only what differs.
struct NamedId
{
    // The control id that GetControlHelpText compares with the one it was asked for.
    int id;
    // Goes into the sentence through a "%s", so it is shown exactly as written here; a percent
    // sign in a name would need no doubling, unlike one in the sentence itself.
    const char* name;
};

// The category check boxes of the General page. The name is what the user reads, and it need not
// match the id: IDC_GB_CAT_KNOTS is shown as "Knots and Ropes". A category box left out of this
// table would fall through to the fixed rows and, having none there, get an empty text.
constexpr NamedId kCategories[] = {
    {IDC_GB_CAT_ANCHORS, "Anchors"},     {IDC_GB_CAT_CONNECTORS, "Connectors"},
    {IDC_GB_CAT_DESCENDING, "Descending Devices"}, {IDC_GB_CAT_FIREFIGHTING, "Firefighting"},
    {IDC_GB_CAT_KNOTS, "Knots and Ropes"}, {IDC_GB_CAT_LOADS, "Loads"},
    {IDC_GB_CAT_PEOPLE, "People"},       {IDC_GB_CAT_PULLEYS, "Pulleys"},
    {IDC_GB_CAT_RATCHETS, "Ratchets"},   {IDC_GB_CAT_OTHER, "Other"},
};

// The industry check boxes of the Admin page, used in the same way as the categories. The reserved
// ones have a bare number for a name, so IDC_GB_IND_RESERVED4 reads: belongs to the "4" industry.
constexpr NamedId kIndustries[] = {
    {IDC_GB_IND_GENERAL, "General"},       {IDC_GB_IND_FIREFIGHTING, "Firefighting"},
    {IDC_GB_IND_INDUSTRIAL, "Industrial"}, {IDC_GB_IND_ROPE_ACCESS, "Rope Access"},
    {IDC_GB_IND_ROPE_RESCUE, "Rope Rescue"}, {IDC_GB_IND_THEATRICAL, "Theatrical"},
    {IDC_GB_IND_RESERVED4, "4"},           {IDC_GB_IND_RESERVED6, "6"},
    {IDC_GB_IND_RESERVED8, "8"},           {IDC_GB_IND_RESERVED10, "10"},
    {IDC_GB_IND_RESERVED11, "11"},         {IDC_GB_IND_RESERVED12, "12"},
};

}

// Puts the text together anew on each call, so it follows the state of the builder and the
// settings at that moment. The special branches come before the fixed rows and share no id with
// them; a row added to FixedRows for an id that already has a branch here would never be reached.
wxString GetControlHelpText(const CGearBuilder& builder, int iId)
{
    if (iId == IDC_GB_CLOSE)
    {
        wxString s = "Click the \"Close\" button to close the Gear Builder.";
        // The extra sentence depends on unsaved changes at the time of the call. A text already in
        // the label does not change by itself when m_bModified does; it takes another
        // ShowControlHelp. The added text begins with its own blanks because it is joined directly
        // to the first sentence.
        if (builder.m_bModified)
            s += "  You will be prompted to save your changes.";
        return s;
    }
    // Ten controls share this sentence. The name is set in quotes inside the text, so
    // IDC_GB_CAT_LOADS gives: listed in the "Loads" section. If no row matches, the loop ends and
    // the search goes on below.
    for (const NamedId& c : kCategories)
        if (c.id == iId)
            return wxString::Format(
                "Select this box to have this gear listed in the \"%s\" section of the gear panes.\n\nCheck boxes on the "
                "Gear Panes page of the Options dialog control if the gear is displayed in the gear panes.",
                c.name);
    // The edit box and the labels on either side of it answer alike, so the user gets the same
    // explanation whichever part of the row the id belongs to.
    if (iId == IDC_GB_OPACITY_LABEL || iId == IDC_GB_DEFAULT_OPACITY || iId == IDC_GB_OPACITY_PERCENT)
    {
        const CAddin* pTool = builder.GetTool();
        // Having no item is recorded but does not stop the help: the pointer is tested again
        // below, before it is used.
        if (!pTool)
            PostAssertion("ASSERT() failed.");
        // The lower limit belongs to the item, so it can differ from one piece of gear to the
        // next. Without an item 0.2 is taken, which makes the range read 20 to 100.
        const double dMinimum = pTool ? pTool->m_dMinimumOpacity : 0.2;
        // The limit is held as a fraction and shown as a percentage. Rounding matters because the
        // product can fall just short of a whole number: 0.29 * 100 comes out slightly below 29 in
        // a double, and a plain cast to int would show 28. The upper limit is passed as an
        // argument too, which keeps both bounds in the same format.
        return wxString::Format("Enter a value between %d and %d. In almost every case you should leave this set to 1.",
                                CToskerMath::RoundToInt(dMinimum * 100), 100);
    }
    // The limit is taken from the constant and not written into the text, so the help follows when
    // MAX_ROPES_PER_TOOL changes. That is also why this control has a branch here and no fixed
    // row.
    if (iId == IDC_GB_MAX_ROPES)
        return wxString::Format("Specify the maximum number of ropes and webbing that can connect to this gear. This "
                                "should be a number between 1 and %d.",
                                MAX_ROPES_PER_TOOL);
    // The contact is asked for at the time of the call, which a row in the static table could not
    // do: the table is filled once and would keep its first value.
    if (iId == IDC_GB_FOLDER)
        return "Click this button to open the folder that contains the gear files.\n\nIf you make gear that others "
               "could use, please e-mail the single gear file to " +
               GetSupportContact() + " so that it may be included in future versions of Kelvane.";
    // The sentence needs something to name after "opened on". When no help site address is set, it
    // names the setting that would supply one, so the text still reads as a whole sentence. The
    // literal is wrapped in wxString to give both sides of the conditional a common type, and the
    // closing full stop is added after either of them.
    if (iId == IDC_GB_HELP_URL)
        return "Optionally enter a URL to help about this item. If you enter a filename (i.e., without an \"http\" "
               "prefix), the file will be opened on " +
               (GetHelpSiteAddress().empty() ? wxString("the help site named by the \"Help Site Address\" setting")
                                             : GetHelpSiteAddress()) +
               ".";
    // Works like the category loop, with the industry names. It stands after the single-control
    // branches, but since the ids do not overlap, its place among them does not affect the result.
    for (const NamedId& c : kIndustries)
        if (c.id == iId)
            return wxString::Format("Select this box if this gear belongs to the \"%s\" industry.", c.name);
    // The last resort: goes through the rows in order and through the ids of each, and returns at
    // the first hit. The scan is linear, which is enough for a table of this size looked up for
    // one control at a time.
    for (const HelpRow& row : FixedRows())
        for (int id : row.ids)
            if (id == iId)
                return row.text;
    // Reached by controls that have no text, such as IDC_GB_PREVIEW. ShowControlHelp writes the
    // empty text like any other, so the explanation of the previous control does not stay in the
    // label.
    return wxString();
}

// Needs a builder it may change, since the label is part of the form, while the lookup itself
// takes the builder as const.
void ShowControlHelp(CGearBuilder& builder, int iId)
{
    // Writes straight into the form and not through CGearBuilder::SetEditText, which notifies as
    // if the user had typed; showing help therefore sends no change notice. Whether the text
    // really changed, which SetText reports, is of no interest here and is ignored.
    builder.GetForm().SetText(IDC_GB_INSTRUCTIONS, GetControlHelpText(builder, iId));
}
