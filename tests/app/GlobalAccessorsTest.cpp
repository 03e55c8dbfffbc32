/*
 * Checks how the lookups of the frame, document and view answer when one of them is missing: null
 * in silence, or null after a fatal box that names the caller. CScopedMainFrame decides which
 * frame the lookups find and CScopedMessageRecorder collects the boxes, so both must be in place
 * before the question is asked. Call passes the caller's name by hand, while CGearPaneStandIn
 * leaves it to the accessor. The remaining tests cover nested frame scopes, held keys and resource
 * strings.
 */
#include "app/GlobalAccessors.h"

#include "app/MainFrame.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace {

// Stand-ins for the document and view: the accessors only hand the pointers on.
int g_docObject = 0;
// A second object, so that the two pointers differ and an accessor returning the wrong one is
// noticed.
int g_viewObject = 0;
// The address belongs to an int, so it may be compared but never followed.
CToskerDoc* const kDoc = reinterpret_cast<CToskerDoc*>(&g_docObject);
CToskerView* const kView = reinterpret_cast<CToskerView*>(&g_viewObject);

// The number of the value appears in failure texts, for example "CX::Y which=1" for Doc.
enum class Which { Frame, Doc, View };

// Asks quietly without a caller's name, else for the fatal box as that caller would.
const void* Call(Which which, const char* pszCaller)
{
    // Looks at the first character, so the name may be empty but must not be null.
    const EIfMissing e = *pszCaller ? EIfMissing::FatalBox : EIfMissing::Quiet;
    const CHere here(__FILE__, __LINE__, pszCaller);
    switch (which)
    {
    case Which::Frame: return GetMainFrame(e, here);
    case Which::Doc: return GetDoc(e, here);
    case Which::View: return GetView(e, here);
    }
    // Each of the three values has returned by now; this gives the function a result on the path
    // after the switch.
    return nullptr;
}

// The caller the fatal box names is the function that asked, as the compiler names it.
struct CGearPaneStandIn
{
    // The expected box text contains this class and function name, so renaming either one means
    // changing the test that uses it.
    static const void* Refill(Which which)
    {
        switch (which)
        {
        case Which::Frame: return GetMainFrame(EIfMissing::FatalBox);
        case Which::Doc: return GetDoc(EIfMissing::FatalBox);
        case Which::View: return GetView(EIfMissing::FatalBox);
        }
        return nullptr;
    }
};

TEST(GlobalAccessors, NullWithAFatalBoxOnlyForANamedCaller)
{
    CScopedMemorySettings settings;
    settings.Store().SetString("Settings", "Support Contact", "help@example.org");
    // box is a part of the expected text, or null where no box may appear; null tells whether the
    // returned pointer should be null.
    struct Case { bool frame; bool doc; bool view; Which which; const char* caller; bool null; const char* box; };
    // The frame is looked for first: with nothing there, asking for the view reports pFrame, not
    // pView. The view itself is reported only once a frame exists.
    const Case cases[] = {
        // Start-up, before the frame exists: silent for an empty name, one pFrame box for a named one.
        {false, false, false, Which::View, "", true, nullptr},
        {false, false, false, Which::View, "CGearPane::Refill", true, "pFrame was null when called by CGearPane::Refill()."},
        {false, false, false, Which::Doc, "CX::Y", true, "pFrame was null when called by CX::Y()."},
        {false, false, false, Which::Frame, "CX::Y", true, "pFrame was null when called by CX::Y()."},
        // A frame with no document or view yet.
        {true, false, false, Which::Doc, "", true, nullptr},
        {true, false, false, Which::View, "", true, nullptr},
        {true, false, false, Which::Doc, "CX::Y", true, "pDoc was null when called by CX::Y()."},
        {true, true, false, Which::View, "CX::Y", true, "pView was null when called by CX::Y()."},
        // Everything there.
        {true, true, true, Which::Frame, "CX::Y", false, nullptr},
        {true, true, true, Which::Doc, "CX::Y", false, nullptr},
        {true, true, true, Which::View, "", false, nullptr},
    };
    for (const Case& c : cases)
    {
        CMainFrame frame;
        if (c.doc)
            frame.SetActiveDocument(kDoc);
        if (c.view)
            frame.SetActiveView(kView);
        // The frame is built for every row, but a null is installed where the row wants none,
        // which hides it from the accessors.
        CScopedMainFrame installed(c.frame ? &frame : nullptr);
        CScopedMessageRecorder rec;
        const void* p = Call(c.which, c.caller);
        const std::string what = std::string(c.caller) + " which=" + std::to_string(static_cast<int>(c.which));
        EXPECT_EQ(p == nullptr, c.null) << what;
        if (!c.null)
        {
            // The casts give the three unrelated pointer types one common type, which the
            // conditional expression needs.
            const void* expected = c.which == Which::Frame ? static_cast<const void*>(&frame)
                                   : c.which == Which::Doc ? static_cast<const void*>(kDoc)
                                                           : static_cast<const void*>(kView);
            EXPECT_EQ(p, expected) << what;
        }
        if (!c.box)
        {
            EXPECT_TRUE(rec.shown.empty()) << what;
            continue;
        }
        // Stops the test here when no box was shown, because the next line reads the first entry.
        ASSERT_EQ(rec.shown.size(), 1u) << what;
        const wxString& text = rec.shown[0].text;
        EXPECT_TRUE(text.StartsWith("A fatal error occurred.\n\nPlease send an email to help@example.org stating \""))
            << text;
        EXPECT_TRUE(text.Contains(c.box)) << text;
        EXPECT_TRUE(text.EndsWith("\"\n\nThank you.")) << text;
        // The style also carries the buttons; the mask leaves the icon alone to be compared.
        EXPECT_EQ(rec.shown[0].style & MB_ICONMASK, static_cast<unsigned>(MB_ICONERROR));
    }
}

TEST(GlobalAccessors, TheFatalBoxNamesTheFunctionThatAsked)
{
    CScopedMessageRecorder rec;
    CScopedMainFrame none(nullptr);
    for (Which which : {Which::Frame, Which::Doc, Which::View})
    {
        // Emptied before each question, so a size of 1 means one box for this accessor and not a
        // running total.
        rec.shown.clear();
        EXPECT_EQ(CGearPaneStandIn::Refill(which), nullptr);
        ASSERT_EQ(rec.shown.size(), 1u);
        EXPECT_TRUE(rec.shown[0].text.Contains("pFrame was null when called by CGearPaneStandIn::Refill()."))
            << rec.shown[0].text;
    }
}

// The scopes must end in the reverse of the order they began in, as nested blocks ensure, for each
// to put back the frame it found.
TEST(GlobalAccessors, ScopedFrameRestoresThePreviousOne)
{
    CMainFrame outer;
    CMainFrame inner;
    CScopedMainFrame a(&outer);
    {
        CScopedMainFrame b(&inner);
        EXPECT_EQ(GetMainFrame(), &inner);
    }
    EXPECT_EQ(GetMainFrame(), &outer);
}

TEST(GlobalAccessors, KeyTestsAskTheFacade)
{
    // Has to come before the recorder exists, since from then on the recorder answers for the
    // keys.
    EXPECT_FALSE(IsShiftKeyDown());   // nobody to ask: no key is held
    CScopedMessageRecorder rec;
    rec.keysDown = {KvKey::Shift, KvKey::Space};
    EXPECT_TRUE(IsShiftKeyDown());
    EXPECT_TRUE(IsSpaceKeyDown());
    EXPECT_FALSE(IsCtrlKeyDown());
    EXPECT_FALSE(IsAltKeyDown());
    // Replaces the whole set, so Shift is no longer held in the last check.
    rec.keysDown = {KvKey::Control, KvKey::Alt};
    EXPECT_TRUE(IsCtrlKeyDown());
    EXPECT_TRUE(IsAltKeyDown());
    EXPECT_FALSE(IsShiftKeyDown());
}

TEST(GlobalAccessors, ResourceStrings)
{
    CScopedMessageRecorder rec;
    EXPECT_EQ(GetResourceString(2504), "Properties");
    EXPECT_TRUE(rec.shown.empty());
    // An unknown number still yields a usable text, but also shows a message, unlike the known one
    // before it.
    EXPECT_EQ(GetResourceString(9), "Undefined");
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_EQ(rec.shown[0].text, "The resource string #9 does not exist.");
}

}
