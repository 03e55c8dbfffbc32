// The scene text read line by line, each line run at once through the document's operations.
#include "scene/SceneBuilder.h"

#include "scene/SceneOptions.h"

#include "document/ToskerDoc.h"
#include "item_kinds/Addin.h"
#include "item_kinds/Chain.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/Webbing.h"
#include "items/Tool.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"
#include "rendering/Box.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/arrstr.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The section in which an option line's name is looked up among the frame's stored options, and
// under which its value is then written.
const char* const kSection = "Settings";

// The solver's own stored values; the frame's options are found by asking the installed scene
// options (scene/SceneOptions.h).
const char* const kSolverSettings[] = {
    "Forces Max Seconds",
    "Forces Debug Enable Gear Movement",
    "Forces Debug Check Convergence",
    "Forces Debug Check Stability",
    "Forces Debug Perform Stability Min/Max",
    "Forces Debug Clear Compressive Each It",
    "Forces Debug Starting Pixel Movement",
    "Forces Debug Enable Smart Distribution",
};

// How far a rope tail lies beyond the gear at a free rope end, workspace units.
constexpr double kTailDistance = 40.0;

// Words separated by blanks; "a quoted text" is one word. False for an unclosed quote.
bool SplitWords(const wxString& sLine, std::vector<wxString>* pWords)
{
    // A quote may open or close in the middle of a word: ab"c d"e is the one word abc de. An empty
    // pair of quotes still counts as a word, because the opening quote sets bInWord.
    pWords->clear();
    wxString sWord;
    bool bInWord = false;
    bool bQuoted = false;
    for (wxUniChar c : sLine)
    {
        if (bQuoted)
        {
            if (c == '"')
                bQuoted = false;
            else
                sWord += c;
            continue;
        }
        if (c == '"')
        {
            bQuoted = true;
            bInWord = true;
            continue;
        }
        if (c == ' ' || c == '\t')
        {
            if (bInWord)
                pWords->push_back(sWord);
            sWord.clear();
            bInWord = false;
            continue;
        }
        sWord += c;
        bInWord = true;
    }
    if (bInWord)
        pWords->push_back(sWord);
    return !bQuoted;
}

// Infinities and NaN are refused here. A NaN would slip through the callers' range checks, since
// comparisons such as d < 0 are false for it.
bool Number(const wxString& s, double* pd) { return ParseDouble(s, *pd) && std::isfinite(*pd); }

// A force with an optional unit: "981", "981N", "1.5kN", "100kg" (at 9.81 N, as gear files
// count it), "225lb".
bool Force(const wxString& s, double* pd)
{
    // The first unit that fits the end decides, so kN must stand before N: with N first, "1.5kN"
    // would leave "1.5k", which is no number. As it stands, "1.5kN" gives 1500, "100kg" gives 981
    // and "981N" gives 981.
    const struct
    {
        const char* unit;
        double factor;
    } kUnits[] = {{"kN", 1000.0}, {"kg", 9.81}, {"lb", 4.4482216152605}, {"N", 1.0}};
    for (const auto& u : kUnits)
        if (s.EndsWith(u.unit) && s.length() > wxString(u.unit).length())
        {
            double d = 0;
            if (!Number(s.Left(s.length() - wxString(u.unit).length()), &d))
                return false;
            *pd = d * u.factor;
            return true;
        }
    return Number(s, pd);
}

bool IsName(const wxString& s)
{
    if (s.empty())
        return false;
    for (wxUniChar c : s)
        if (!(wxIsalnum(c) || c == '-' || c == '_' || c == '.'))
            return false;
    return true;
}

// The centre of an item's turned picture on the workspace.
GPoint Centre(const CTool& tool)
{
    CBox box;
    tool.GetRotatedBox(&box, {.bBoundingRect = true});
    const CRect r = box.GetBoundingRect();
    return GPoint((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
}

// Sets the position so that the turned picture, not the position itself, is centred on the point.
// With a box from 0 to 40 across and 0 to 20 down relative to the position, the point (300, 200)
// gives the position (280, 190).
void PlaceCentre(CTool& tool, double x, double y)
{
    CBox box;
    tool.GetRotatedBox(&box, {.bRelative = true, .bBoundingRect = true});
    const CRect r = box.GetBoundingRect();
    tool.m_ptPosition.Set(x - (r.left + r.right) / 2.0, y - (r.top + r.bottom) / 2.0);
}

// A new item takes the next ID after the document's largest, as items made for the document do.
void GiveNewID(const CToskerDoc& doc, CTool& tool)
{
    // The search sees only items already in the document, so each new item must be added before
    // the next one asks for an ID, or both get the same. In an empty document the first ID is
    // LOWEST_TOOL_ID + 1; once the largest is MAX_TOOL_ID, the document is asked for an unused one
    // instead.
    int iLargest = LOWEST_TOOL_ID;
    for (const CTool* p : doc.GetTools())
        iLargest = std::max(iLargest, p->m_lID);
    tool.m_lID = iLargest < MAX_TOOL_ID ? iLargest + 1 : doc.GetLowestUnusedToolID();
}

// Takes the items a failed line added back out of the document, newest first.
class CAddedItems
{
public:
    explicit CAddedItems(CToskerDoc& doc) : m_doc(doc) {}
    ~CAddedItems()
    {
        if (m_ids.empty())
            return;
        // Each ID is looked up afresh because deleting one item may shift the indices of others;
        // an item that is no longer found is passed over.
        for (auto it = m_ids.rbegin(); it != m_ids.rend(); ++it)
            if (const int i = m_doc.GetIndexFromID(*it, false, false); i >= 0)
                m_doc.DeleteTool(i, false);
        // Gear that a half-laid rope had reached forgets it.
        for (CTool* p : m_doc.GetTools())
            p->DeleteInvalidToolIDs(&m_doc, false, false);
    }
    CAddedItems(const CAddedItems&) = delete;
    CAddedItems& operator=(const CAddedItems&) = delete;
    void Add(const CTool& tool) { m_ids.push_back(tool.m_lID); }
    // With the list emptied the destructor has nothing to delete, so this is called once nothing
    // more on the line can fail.
    void Keep() { m_ids.clear(); }

private:
    CToskerDoc& m_doc;
    std::vector<int> m_ids;
};

bool IsEndOnly(const CTool& tool) { return (tool.m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY) != 0; }

} // namespace

wxString GetStarterGearFolder() { return KV_STARTER_GEAR_DIR; }

CSceneBuilder::CSceneBuilder(CToskerDoc& doc, std::vector<wxString> gearFolders)
    : m_doc(doc), m_folders(std::move(gearFolders))
{
}

// The map holds plain pointers to items the document owns, so an answer is good only while that
// item stays in the document.
CTool* CSceneBuilder::Find(const wxString& sName) const
{
    const auto it = m_items.find(sName);
    return it == m_items.end() ? nullptr : it->second;
}

CRope* CSceneBuilder::FindRope(const wxString& sName) const { return dynamic_cast<CRope*>(Find(sName)); }

// Answers false in every case, so that a caller can return its result directly; the message takes
// the number of the line BuildText has reached.
bool CSceneBuilder::Fail(const wxString& sText)
{
    m_sError = wxString::Format("line %d: %s", m_iLine, sText);
    return false;
}

bool CSceneBuilder::BuildFile(const wxString& sPath)
{
    wxFFile file;
    wxString sText;
    if (!wxFileName::FileExists(sPath) || !file.Open(sPath, "rb") || !file.ReadAll(&sText, wxConvUTF8))
    {
        // No line has been read yet, so the message is set without Fail and its line number.
        m_sError = "cannot read the scene " + sPath;
        return false;
    }
    const wxString sFolder = wxFileName(sPath).GetPath();
    // The scene's own folder goes first, so a gear file beside the scene wins over one of the same
    // name in the folders given. It stays in the list for later calls on this builder.
    if (!sFolder.empty())
        m_folders.insert(m_folders.begin(), sFolder);
    return BuildText(sText);
}

bool CSceneBuilder::BuildText(const wxString& sText)
{
    // The error and the line count start anew, but the names stay: a second text on the same
    // builder may use items of the first and may not reuse their names.
    m_sError.clear();
    m_iLine = 0;
    // The '\0' turns off wxSplit's escape character; with the default backslash, a line ending in
    // one would be joined to the next.
    const wxArrayString lines = wxSplit(sText, '\n', '\0');
    bool bOk = true;
    for (std::size_t k = 0; bOk && k < lines.size(); ++k)
    {
        wxString sLine = lines[k];
        ++m_iLine;
        sLine.Replace("\r", "");
        if (const int iHash = sLine.Find('#'); iHash != wxNOT_FOUND && sLine.Left(iHash).Freq('"') % 2 == 0)
            sLine = sLine.Left(iHash);
        std::vector<wxString> words;
        if (!SplitWords(sLine, &words))
            bOk = Fail("a quoted text is not closed");
        else if (!words.empty())
            bOk = Line(words);
    }
    // Runs after a failure too, since what the good lines built stays in the document. Links made
    // after a rope was laid may also have moved gear that it runs through.
    SettleRopeContacts(m_doc);
    return bOk;
}

bool CSceneBuilder::Line(const std::vector<wxString>& words)
{
    const wxString& sCommand = words[0];
    if (sCommand == "option")
        return Option(words);
    if (sCommand == "gear")
        return Gear(words);
    if (sCommand == "link")
        return Link(words);
    if (sCommand == "rope" || sCommand == "webbing" || sCommand == "chain")
        return Rope(words);
    return Fail("unknown command \"" + sCommand + "\" (option, gear, link, rope, webbing or chain expected)");
}

bool CSceneBuilder::NewName(const wxString& sName)
{
    if (!IsName(sName))
        return Fail("\"" + sName + "\" is no name (letters, digits, '-', '_' and '.')");
    if (m_items.count(sName))
        return Fail("the name \"" + sName + "\" is taken already");
    return true;
}

// Null comes with the error already set, so callers return without a second Fail, which would
// overwrite the message.
CTool* CSceneBuilder::Existing(const wxString& sName)
{
    CTool* p = Find(sName);
    if (!p)
        Fail("no item named \"" + sName + "\" before this line");
    return p;
}

bool CSceneBuilder::Option(const std::vector<wxString>& words)
{
    if (words.size() != 3)
        return Fail("option \"SETTING NAME\" VALUE expected");
    const wxString& sName = words[1];
    CSceneOptions* pOptions = FindSceneOptions();
    if (!pOptions)
        return Fail("no main frame to take the option");
    bool bKnown = false;
    for (const char* s : kSolverSettings)
        bKnown = bKnown || sName.IsSameAs(s, false);
    if (!bKnown)
    {
        // The frame names its own options when it stores them.
        CScopedMemorySettings probe;
        // The frame writes its options into the probe's store, and a name found there is one the
        // frame knows. The probe's scope ends before the value is written below, so that write
        // does not land in the probe.
        pOptions->SaveOptions();
        bKnown = probe.Store().HasValue(kSection, sName);
    }
    if (!bKnown)
        return Fail("\"" + sName + "\" is no setting of the program");
    long lValue = 0;
    // A whole number such as "1" is stored as an integer; anything else, such as "1.5" or a word,
    // fails ToLong and is stored as text.
    if (words[2].ToLong(&lValue))
        GetSettings().SetInt(kSection, sName, static_cast<int>(lValue));
    else
        GetSettings().SetString(kSection, sName, words[2]);
    // The value has so far gone only to the settings store; this read is what brings it to the
    // frame.
    pOptions->LoadOptions();
    return true;
}

wxString CSceneBuilder::FindGearFile(const wxString& sFile) const
{
    if (wxFileName(sFile).IsAbsolute())
        return wxFileName::FileExists(sFile) ? sFile : wxString();
    for (const wxString& sFolder : m_folders)
    {
        const wxString sPath = sFolder + wxFileName::GetPathSeparator() + sFile;
        if (wxFileName::FileExists(sPath))
            return sPath;
    }
    return wxString();
}

bool CSceneBuilder::Gear(const std::vector<wxString>& words)
{
    if (words.size() < 5)
        return Fail("gear NAME FILE X Y [setting=value ...] expected");
    const wxString& sName = words[1];
    if (!NewName(sName))
        return false;
    double x = 0;
    double y = 0;
    if (!Number(words[3], &x) || !Number(words[4], &y) || x < 0 || y < 0 || x > WORKSPACE_SIZE || y > WORKSPACE_SIZE)
        return Fail(wxString::Format("the position \"%s %s\" is not on the workspace (0 to %d)", words[3], words[4],
                                     WORKSPACE_SIZE));
    const wxString sPath = FindGearFile(words[2]);
    if (sPath.empty())
        return Fail("no gear file \"" + words[2] + "\"");
    auto pGear = std::make_unique<CAddin>();
    if (!pGear->ReadPath(sPath))
        return Fail("the gear file \"" + words[2] + "\" cannot be read");
    CAddin* p = pGear.get();
    GiveNewID(m_doc, *p);
    if (m_doc.AddTool(pGear, true) < 0)
        return Fail("the document takes no more items");
    // From here the item is in the document, so every failing setting below returns through this
    // guard, which deletes it again.
    CAddedItems added(m_doc);
    added.Add(*p);
    p->RefreshGeometry(true);

    for (std::size_t k = 5; k < words.size(); ++k)
    {
        const wxString sKey = words[k].BeforeFirst('=');
        const wxString sValue = words[k].AfterFirst('=');
        if (!words[k].Contains("=") || sValue.empty())
            return Fail("\"" + words[k] + "\": setting=value expected");
        double d = 0;
        if (sKey == "rotation")
        {
            if (!Number(sValue, &d) || d != std::floor(d))
                return Fail("rotation takes whole degrees");
            if (!p->m_bAllowRotation)
                return Fail("the " + p->GetName(true) + " cannot be turned");
            itemchanges::Quietly([&] { p->SetRotation(static_cast<int>(d)); });
            p->RefreshGeometry(true);
        }
        else if (sKey == "weight")
        {
            if (!Force(sValue, &d) || d < 0)
                return Fail("weight takes a force: 981, 981N, 1kN, 100kg or 225lb");
            if (!p->CanHaveWeight())
                return Fail("the " + p->GetName(true) + " can have no weight");
            p->m_dWeight = d;
        }
        else if (sKey == "strength")
        {
            if (!Force(sValue, &d) || d < MIN_STRENGTH_NS || d > MAX_STRENGTH_NS)
                return Fail(wxString::Format("strength takes a force from %g N to %g N", MIN_STRENGTH_NS,
                                             MAX_STRENGTH_NS));
            p->SetStrength(d);
        }
        else if (sKey == "friction")
        {
            if (!Number(sValue, &d) || d < 0 || d > 1)
                return Fail("friction takes a fraction from 0 to 1");
            // NO_FRICTION marks a value that is not set: in m_dFriction an item without friction,
            // in the two limits below a side with no bound.
            if (p->m_dFriction == NO_FRICTION)
                return Fail("the " + p->GetName(true) + " has no friction to set");
            if ((p->m_dMinimumFriction != NO_FRICTION && d < p->m_dMinimumFriction) ||
                (p->m_dMaximumFriction != NO_FRICTION && d > p->m_dMaximumFriction))
                return Fail(wxString::Format("the friction of the %s lies from %g to %g", p->GetName(true),
                                             p->m_dMinimumFriction, p->m_dMaximumFriction));
            p->SetFriction(d);
        }
        else if (sKey == "puller")
        {
            if (!p->m_bIsPuller)
                return Fail("the " + p->GetName(true) + " is no puller");
            int iMovement = -1;
            for (int i : {PULLER_AUTOMATIC, PULLER_PULLING, PULLER_RELEASING, PULLER_HOLDING})
                if (sValue.IsSameAs(CTool::GetForcePullerMovement(i), false))
                    iMovement = i;
            if (iMovement < 0)
                return Fail("puller takes automatic, pulling, releasing or holding");
            p->m_iPullerMovement = iMovement;
        }
        else if (sKey == "maxforce")
        {
            if (!p->m_bIsPuller)
                return Fail("the " + p->GetName(true) + " is no puller");
            if (!Force(sValue, &d) || p->SetMaxPullersForce(d))
                return Fail("maxforce takes a force from 100 lb to the largest a puller may pull");
        }
        else
            return Fail("unknown setting \"" + sKey + "\" (rotation, weight, strength, friction, puller, maxforce)");
    }
    // Placing waits until all settings are applied, because a rotation changes the box whose
    // centre goes to X Y.
    PlaceCentre(*p, x, y);
    p->RefreshGeometry(true);
    added.Keep();
    m_items[sName] = p;
    m_names.push_back(sName);
    return true;
}

bool CSceneBuilder::Link(const std::vector<wxString>& words)
{
    if (words.size() != 3)
        return Fail("link DROPPED TARGET expected");
    CTool* pDropped = Existing(words[1]);
    // If the first name is unknown the second is not looked up, so the error names the first.
    CTool* pTarget = pDropped ? Existing(words[2]) : nullptr;
    if (!pTarget)
        return false;
    if (pDropped == pTarget || pDropped->IsRope() || pTarget->IsRope())
        return Fail("a link joins two different gear items");
    // The dropped item is moved so that one of its linkspots lies on one of the target's, as the
    // user lets it go there; the link itself is the drop's own.
    const GPoint ptWas = pDropped->m_ptPosition;
    // Pairs of linkspots are tried in index order and the first that links wins, even if a later
    // pair would link too.
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
    {
        if (!pDropped->m_oLinkspots.m_aLinkspot[i].m_bDefined)
            continue;
        for (int j = 0; j < MAX_LINKSPOTS_PER_TOOL; ++j)
        {
            if (!pTarget->m_oLinkspots.m_aLinkspot[j].m_bDefined)
                continue;
            // Each try starts from the old position, so a failed pair leaves no offset behind. The
            // geometry is refreshed before the linkspots are read and again after the move.
            pDropped->m_ptPosition = ptWas;
            pDropped->RefreshGeometry(true);
            const CPoint a = pDropped->GetLinkspotClientPoint(i);
            const CPoint b = pTarget->GetLinkspotClientPoint(j);
            // With the dropped spot at (100, 50) and the target's at (130, 90), the item moves by
            // (30, 40).
            pDropped->m_ptPosition.Offset(b.x - a.x, b.y - a.y);
            pDropped->RefreshGeometry(true);
            // The call with false only tests the pair; the call with true, given one mark for each
            // item in the document, makes the link. If that one declines, the next pair is tried.
            int bCandidate = 0;
            if (!pDropped->LinkIfPossible(pTarget, false, &bCandidate, nullptr))
                continue;
            CTool::ToolMarks marks(m_doc.GetToolCount(), 0);
            if (pDropped->LinkIfPossible(pTarget, true, &bCandidate, &marks))
            {
                for (CTool* p : m_doc.GetTools())
                    p->RefreshGeometry(true);
                return true;
            }
        }
    }
    pDropped->m_ptPosition = ptWas;
    pDropped->RefreshGeometry(true);
    return Fail("the " + pDropped->GetName(true) + " \"" + words[1] + "\" cannot link to the " +
                pTarget->GetName(true) + " \"" + words[2] + "\"");
}

bool CSceneBuilder::Rope(const std::vector<wxString>& words)
{
    if (words.size() < 4)
        return Fail(words[0] + " NAME ITEM ITEM ... expected");
    const wxString& sName = words[1];
    if (!NewName(sName))
        return false;
    // All names are resolved before the rope is made, so an unknown one fails with nothing to take
    // out. No check here forbids naming an item more than once.
    std::vector<CTool*> items;
    for (std::size_t k = 2; k < words.size(); ++k)
    {
        CTool* p = Existing(words[k]);
        if (!p)
            return false;
        if (p->IsRope())
            return Fail("\"" + words[k] + "\" is a rope itself");
        items.push_back(p);
    }

    std::unique_ptr<CRope> pNew;
    if (words[0] == "webbing")
        pNew = std::make_unique<CWebbing>();
    else if (words[0] == "chain")
        pNew = std::make_unique<CChain>();
    else
        pNew = std::make_unique<CRope>();
    CRope* pRope = pNew.get();
    GiveNewID(m_doc, *pRope);
    if (m_doc.AddTool(pNew, true) < 0)
        return Fail("the document takes no more items");
    CAddedItems added(m_doc);
    added.Add(*pRope);

    // A rope end on gear that takes only rope ends is that gear; on any other gear the rope's
    // own tail stays as the end beyond it.
    const auto tail = [&](CTool* pEnd, CTool* pNeighbour) -> CTool* {
        auto pTail = std::make_unique<CRopeDot>();
        CRopeDot* pDot = pTail.get();
        GiveNewID(m_doc, *pDot);
        if (m_doc.AddTool(pTail, true) < 0)
            return nullptr;
        added.Add(*pDot);
        const GPoint c = Centre(*pEnd);
        const GPoint n = pNeighbour ? Centre(*pNeighbour) : GPoint(c.m_dX - 1, c.m_dY);
        // The tail lies on the line from the neighbour through the end item, kTailDistance past
        // the end's centre. With the end at (100, 100) and the neighbour at (70, 60), the
        // direction is (30, 40) / 50 = (0.6, 0.8), so the tail's centre is (124, 132). If both
        // centres coincide the direction is (1, 0) and the tail goes to (140, 100).
        double dx = c.m_dX - n.m_dX;
        double dy = c.m_dY - n.m_dY;
        const double d = std::hypot(dx, dy);
        dx = d > 0 ? dx / d : 1;
        dy = d > 0 ? dy / d : 0;
        pDot->RefreshGeometry(true);
        PlaceCentre(*pDot, c.m_dX + kTailDistance * dx, c.m_dY + kTailDistance * dy);
        pDot->RefreshGeometry(true);
        return pDot;
    };
    // For "rope r a b" with neither item end-only, the places are tail, a, b, tail; end-only gear
    // at an end leaves out the tail on that side. A tail that could not be added stands here as
    // null until the loop below reports it.
    std::vector<CTool*> places;
    if (!IsEndOnly(*items.front()))
        places.push_back(tail(items.front(), items.size() > 1 ? items[1] : nullptr));
    for (CTool* p : items)
        places.push_back(p);
    if (!IsEndOnly(*items.back()))
        places.push_back(tail(items.back(), items.size() > 1 ? items[items.size() - 2] : nullptr));
    for (std::size_t k = 0; k < places.size(); ++k)
    {
        if (!places[k])
            return Fail("the document takes no more items");
        if (!pRope->AddToolToRope(places[k], -1, false, true))
            return Fail("the " + places[k]->GetName(true) + " cannot be put on " + words[0] + " \"" + sName + "\"");
    }
    added.Keep();
    m_items[sName] = pRope;
    m_names.push_back(sName);
    SettleRopeContacts(m_doc);
    return true;
}

void SettleRopeContacts(CToskerDoc& doc)
{
    for (CTool* p : doc.GetTools())
        p->RefreshGeometry(true);
    // Each round goes through the ropes in document order, so a rope computed early sees the new
    // points of a later one only in the next round. Four rounds are run whatever changes; nothing
    // tests whether the points have stopped moving.
    for (int iRound = 0; iRound < 4; ++iRound)
        for (CTool* p : doc.GetTools())
            if (CRope* pRope = dynamic_cast<CRope*>(p))
                pRope->CalculateConnectionPoints();
}
