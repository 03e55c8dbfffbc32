// The Text Properties dialog's length check, where it opens, the Escape question, and what an
// accepted text does to the item.
#include "editing_ui/PaneTestWorld.h"

#include "editing_ui/TextPropertiesForm.h"

#include <gtest/gtest.h>

using kvtest::PaneWorld;

namespace {

// The limit counts characters and not bytes: 1500 letters of code 0xE9 pass, though each takes two
// bytes in UTF-8.
TEST(TextPropertiesForm, TextLimit)
{
    EXPECT_EQ(CTextPropertiesForm::CheckText(wxString(wxUniChar(0xE9), 1500)), "");
    EXPECT_EQ(CTextPropertiesForm::CheckText(wxString('a', 1501)),
              "The text cannot exceed 1500 characters (it is 1 characters too long).");
}

TEST(TextPropertiesForm, WindowPlacement)
{
    PaneWorld w;
    const CRect templ(10, 20, 310, 220);
    // Nothing stored: the template's place, 100 pixels wider.
    EXPECT_EQ(CTextPropertiesForm::PlaceWindow(templ, 1600, 1200), CRect(10, 20, 410, 220));

    // Rectangles are left, top, right, bottom on a 1600 x 1200 screen. A window that sticks out is
    // moved and keeps its size: 1400 to 1700 becomes 1300 to 1600. One that is too large is cut
    // first: 90 % of 1600 is 1440, and of 1200 it is 1080.
    const struct
    {
        CRect stored;
        CRect placed;
    } cases[] = {
        {{100, 100, 600, 400}, {100, 100, 600, 400}},
        {{-50, -10, 450, 290}, {0, 0, 500, 300}},           // kept on screen
        {{1400, 1100, 1700, 1300}, {1300, 1000, 1600, 1200}},
        {{0, 0, 2000, 1500}, {0, 0, 1440, 1080}},           // at most 90 % of the screen
    };
    for (const auto& c : cases)
    {
        // Each stored rectangle replaces the one before, so the case without a stored place has to
        // be checked ahead of this loop.
        CTextPropertiesForm::StoreWindow(c.stored);
        EXPECT_EQ(CTextPropertiesForm::PlaceWindow(templ, 1600, 1200), c.placed) << c.stored.left;
    }
}

TEST(TextPropertiesForm, EscapeAsksAboutAChangedText)
{
    PaneWorld w;
    EXPECT_EQ(CTextPropertiesForm::OnCancel(false), CTextPropertiesForm::CancelAction::Close);
    EXPECT_TRUE(w.messages.shown.empty());
    // The recorder hands these out in order, one for each question: Yes accepts the text, No
    // closes without it, Cancel stays. The unchanged text above must not have used one up.
    w.messages.answers = {IDYES, IDNO, IDCANCEL};
    EXPECT_EQ(CTextPropertiesForm::OnCancel(true), CTextPropertiesForm::CancelAction::Accept);
    EXPECT_EQ(CTextPropertiesForm::OnCancel(true), CTextPropertiesForm::CancelAction::Close);
    EXPECT_EQ(CTextPropertiesForm::OnCancel(true), CTextPropertiesForm::CancelAction::Stay);
    EXPECT_EQ(w.messages.LastText(), "Save changes to text?");
}

TEST(TextPropertiesForm, AcceptedTextReachesTheItemAndAnEmptyOneRemovesIt)
{
    PaneWorld w;
    CText* pText = w.Add<CText>();
    pText->SetText("Anchor here");
    // Cleared after the setup, so that the flag tells only what ApplyTextProperties does: the same
    // text returns false and leaves it clear.
    w.doc.SetModifiedFlag(false);
    EXPECT_FALSE(ApplyTextProperties(&w.doc, &w.frame, pText, "Anchor here"));
    EXPECT_FALSE(w.doc.IsModified());
    EXPECT_TRUE(ApplyTextProperties(&w.doc, &w.frame, pText, "Anchor\nthere"));
    EXPECT_EQ(pText->GetText(), "Anchor\nthere");
    EXPECT_TRUE(w.doc.IsModified());
    const int n = w.doc.GetToolCount();
    // An empty text takes the item out of the document, so pText isn't used after this call; the
    // item count is checked instead.
    EXPECT_TRUE(ApplyTextProperties(&w.doc, &w.frame, pText, ""));
    EXPECT_EQ(w.doc.GetToolCount(), n - 1);
}

}
