/*
 * Checks how a place in the source is named in reports. The first test feeds ReportedFunctionName
 * a table of function signatures and expects the short class and function name. The second makes
 * CHere objects inside the members of CPlaceOwner, so that real signatures from the compiler in
 * use take the same path. The last one gives the place by hand and expects it back unchanged.
 */
#include "ReportingFixture.h"

#include "foundation/Here.h"

using kvtest::ReportingTest;

TEST(ReportedFunctionName, TheCompilersSignaturesGiveClassAndFunction)
{
    // Return type, parameters, qualifiers and template arguments go, while named namespaces stay
    // and anonymous ones are dropped. For example, "T CBox<T>::Get() const [with T = int]" loses
    // the bracketed note, the parameters, the return type and "<T>", which leaves "CBox::Get".
    struct Case
    {
        // GCC and Clang spell the same things differently, such as "{anonymous}" and "(anonymous
        // namespace)", or "<lambda()>" and "(anonymous class)::operator()", so both spellings are
        // listed. A lambda, nested or not, is reported as the function around it.
        const char* signature;
        // Operators are the awkward names: "operator()" holds the parentheses that elsewhere start
        // the parameters, "operator bool" holds a space, and "operator<" looks like the start of
        // template arguments. A bare name must pass through untouched.
        const char* expect;
    };
    // clang-format off
    const Case cases[] = {
        // signature as the compiler writes it                          name in reports
        {"void CRopeLengthForm::Initialize(int)",                       "CRopeLengthForm::Initialize"},
        {"bool CTool::IsLinked() const",                                "CTool::IsLinked"},
        {"static int CHelpers::CountWords(const wxString&)",           "CHelpers::CountWords"},
        {"virtual void CRope::Draw(CGraphics&, bool)",                  "CRope::Draw"},
        {"CFoo::CFoo()",                                                "CFoo::CFoo"},
        {"CFoo::~CFoo()",                                               "CFoo::~CFoo"},
        {"virtual CFoo::~CFoo() noexcept",                              "CFoo::~CFoo"},
        {"void CFoo::Bar() &&",                                         "CFoo::Bar"},
        {"CFoo::Bar()::<lambda()>",                                     "CFoo::Bar"},
        {"CFoo::Bar(int) const::<lambda(const CTool*)>",                "CFoo::Bar"},
        {"CFoo::Bar()::<lambda()>::<lambda(int)>",                      "CFoo::Bar"},
        {"CFoo::Bar()::<lambda(auto:1)> [with auto:1 = int]",           "CFoo::Bar"},
        {"auto CFoo::Bar()::(anonymous class)::operator()() const",     "CFoo::Bar"},
        {"void {anonymous}::ReportNotFound(const char*)",               "ReportNotFound"},
        {"void (anonymous namespace)::ReportNotFound(const char*)",     "ReportNotFound"},
        {"int {anonymous}::CReader::Next()",                            "CReader::Next"},
        {"void kvtest::TempDir::Remove()",                              "kvtest::TempDir::Remove"},
        {"T CBox<T>::Get() const [with T = int]",                       "CBox::Get"},
        {"std::vector<std::pair<int, int> > CRope::Places(int) const",  "CRope::Places"},
        {"const CPoint& CTool::GetPoint(int) const",                    "CTool::GetPoint"},
        {"CTool* CToskerDoc::FindTool(int)",                            "CToskerDoc::FindTool"},
        {"void Fill(std::map<int, wxString>&) [with T = std::map<int, wxString>]", "Fill"},
        {"CFoo& CFoo::operator=(const CFoo&)",                          "CFoo::operator="},
        {"bool CPoint::operator<(const CPoint&) const",                 "CPoint::operator<"},
        {"bool operator==(const CPoint&, const CPoint&)",               "operator=="},
        {"CFoo::operator bool() const",                                 "CFoo::operator bool"},
        {"void CFoo::operator()(int)",                                  "CFoo::operator()"},
        {"int main()",                                                  "main"},
        {"CToskerApp::InitInstance",                                    "CToskerApp::InitInstance"},
        {"Initialize",                                                  "Initialize"},
        {"",                                                            ""},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.signature);
        EXPECT_EQ(ReportedFunctionName(c.signature), c.expect);
    }
}

namespace {

// Makes a CHere in a constructor, a destructor, a static function, a lambda and a default
// argument, whose signatures differ in form.
struct CPlaceOwner
{
    CPlaceOwner() : m_sMade(CHere().Function()) {}
    // The object is gone before a test could read a member, so the name is written to a string
    // outside it. m_psGone must point to one by then, as it is used without a check.
    ~CPlaceOwner() { *m_psGone = CHere().Function(); }
    static wxString Static() { return CHere().Function(); }
    wxString InLambda() const
    {
        const auto inner = [] { return CHere().Function(); };
        return inner();
    }
    // A default argument is evaluated where the call is written, so this names the calling
    // function and not Defaulted.
    wxString Defaulted(const CHere& here = CHere()) const { return here.Function(); }
    wxString Caller() const { return Defaulted(); }

    wxString m_sMade;
    wxString* m_psGone = nullptr;
};

}

#if defined(__cpp_lib_source_location)
TEST(Here, NamesTheFunctionAndLineItIsMadeIn)
{
    wxString sGone;
    {
        // The inner block ends the object's life, so that the destructor has written sGone before
        // it is checked.
        CPlaceOwner owner;
        owner.m_psGone = &sGone;
        EXPECT_EQ(owner.m_sMade, "CPlaceOwner::CPlaceOwner");
        EXPECT_EQ(CPlaceOwner::Static(), "CPlaceOwner::Static");
        EXPECT_EQ(owner.InLambda(), "CPlaceOwner::InLambda");
        EXPECT_EQ(owner.Caller(), "CPlaceOwner::Caller");
    }
    EXPECT_EQ(sGone, "CPlaceOwner::~CPlaceOwner");

    // The next line must stay directly below this one, because its number is worked out here as
    // the current line plus one.
    const int iLine = __LINE__ + 1;
    const CHere here;
    EXPECT_EQ(here.Line(), iLine);
    // The compiler may give the file with its folders, depending on how the build names it, so
    // only the last part is compared.
    EXPECT_EQ(wxString(here.File()).AfterLast('/'), "HereTest.cpp");
}
#endif

TEST(Here, APlaceGivenByHandKeepsItsName)
{
    // The folders in the path are kept here; shortening them is left to whoever writes the report.
    const CHere here("/src/view/View.cpp", 812, "CToskerView::OnDraw");
    EXPECT_EQ(here.Function(), "CToskerView::OnDraw");
    EXPECT_EQ(here.Line(), 812);
    EXPECT_STREQ(here.File(), "/src/view/View.cpp");
}
