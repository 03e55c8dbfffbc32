// The factory table. A new kind adds its line here, in type-id order; an id that a kind takes
// over from an older one gets a line of its own that makes the current kind.
#include "document/ToolFactory.h"

#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "item_kinds/Addin.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/Chain.h"
#include "item_kinds/ChainEnd.h"
#include "item_kinds/Hose.h"
#include "item_kinds/HoseDot.h"
#include "item_kinds/Knot.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/ShapeEllipse.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/ShapeRectangle.h"
#include "item_kinds/ShapeWaterSpray.h"
#include "item_kinds/Slack.h"
#include "item_kinds/Text.h"
#include "item_kinds/Webbing.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {

// Gives each kind a function of the ToolMaker form whose address can stand in the table. When
// there is no memory for the object, the nothrow form yields a null pointer instead of an
// exception, and CreateToolFromBitmapID tests for it.
template <class T>
std::unique_ptr<CTool> Make()
{
    return std::unique_ptr<CTool>(new (std::nothrow) T(nullptr));
}

// Searched from the top with the first match taken, so a second line with the same id would never
// be reached. Class names may repeat: both 8-bend ids make a CKnot8Bend.
const ToolKind kToolKinds[] = {
    {ARROW_TYPE_ID, "CArrow", &Make<CArrow>},
    {HOSE_DOT_TYPE_ID, "CHoseDot", &Make<CHoseDot>},
    {ROPE_DOT_TYPE_ID, "CRopeDot", &Make<CRopeDot>},
    {SHAPE_LINE_TYPE_ID, "CShapeLine", &Make<CShapeLine>},
    {SHAPE_RECTANGLE_TYPE_ID, "CShapeRectangle", &Make<CShapeRectangle>},
    {SHAPE_WATER_SPRAY_TYPE_ID, "CShapeWaterSpray", &Make<CShapeWaterSpray>},
    {ROPE_TYPE_ID, "CRope", &Make<CRope>},
    {WEBBING_TYPE_ID, "CWebbing", &Make<CWebbing>},
    {CHAIN_TYPE_ID, "CChain", &Make<CChain>},
    {HOSE_TYPE_ID, "CHose", &Make<CHose>},
    {SHAPE_ELLIPSE_TYPE_ID, "CShapeEllipse", &Make<CShapeEllipse>},
    {KNOT_8_BEND_TYPE_ID, "CKnot8Bend", &Make<CKnot8Bend>},
    {KNOT_8_BEND_OLD_TYPE_ID, "CKnot8Bend", &Make<CKnot8Bend>},
    {KNOT_WATER_TYPE_ID, "CKnotWater", &Make<CKnotWater>},
    {KNOT_FISHERMANS_TYPE_ID, "CKnotFishermans", &Make<CKnotFishermans>},
    {TEXT_TYPE_ID, "CText", &Make<CText>},
    {ADDIN_TYPE_ID, "CAddin", &Make<CAddin>},
    {SLACK_TYPE_ID, "CSlack", &Make<CSlack>},
    {ROPE_JOINER_TYPE_ID, "CRopeJoiner", &Make<CRopeJoiner>},
    {CHAIN_END_TYPE_ID, "CChainEnd", &Make<CChainEnd>},
};

// Consulted only after kToolKinds has no match. An id listed here, such as 154, fails quietly with
// the old-gear flag set; one in neither table is reported as an error.
const int kRetiredTypeIDs[] = {
    154, 155, 156, 159, 163, 173, 177, 207, 210, 219, 224, 237, 239, 244, 245, 259, 261,
    274, 276, 286, 288, 290, 294, 297, 299, 307, 309, 311, 317, 325, 334, 339, 343,
};

}

const ToolKind* GetToolKinds(int* piCount)
{
    if (piCount)
        *piCount = static_cast<int>(std::size(kToolKinds));
    return kToolKinds;
}

// The result points into the static table, so it stays valid and is not the caller's to delete.
const ToolKind* FindToolKind(int iTypeID)
{
    const auto it = std::find_if(std::begin(kToolKinds), std::end(kToolKinds),
                                 [iTypeID](const ToolKind& k) { return k.iTypeID == iTypeID; });
    return it == std::end(kToolKinds) ? nullptr : it;
}

bool IsRetiredToolTypeID(int iTypeID)
{
    return std::find(std::begin(kRetiredTypeIDs), std::end(kRetiredTypeIDs), iTypeID) != std::end(kRetiredTypeIDs);
}

std::unique_ptr<CTool> CToskerDoc::CreateToolFromBitmapID(int iToolBitmapID, bool* pbOldGear)
{
    bool bIgnored = false;
    // Binding to a local when the caller passes null lets the rest write the flag without testing
    // the pointer again.
    bool& bOldGear = pbOldGear ? *pbOldGear : bIgnored;
    bOldGear = false;

    if (const ToolKind* pKind = FindToolKind(iToolBitmapID))
    {
        std::unique_ptr<CTool> pTool = pKind->pMake();
        // PostMsg answers true when its condition does not hold, so the body of such an if is the
        // failure path.
        if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
            return nullptr;
        pTool->m_pDoc = this;
        // The constructor numbered it for the active document, which need not be this one.
        int iLargest = LOWEST_TOOL_ID;
        for (const CTool* p : vTools)
            iLargest = std::max(iLargest, p->m_lID);
        // With 1003 and 1007 in use the new item gets 1008; once the largest ID is MAX_TOOL_ID,
        // the lowest gap is used instead. The item is not in the list yet, so a second call before
        // AddTool would choose the same number.
        pTool->m_lID = iLargest < MAX_TOOL_ID ? iLargest + 1 : GetLowestUnusedToolID();
        return pTool;
    }
    if (IsRetiredToolTypeID(iToolBitmapID))
    {
        bOldGear = true;
        return nullptr;
    }
    const wxString s = wxString::Format("Error creating gear (ID=%d).", iToolBitmapID);
    PostMsg(false, s, s, POSTMSG_ERROR, "", true);
    return nullptr;
}
