#pragma once
// A document, frame and view with no window, the properties pane's model registered on the frame,
// and small items of every kind the pane's rules tell apart.
#include "document/DocTestWorld.h"

#include "editing_ui/PropertiesPaneModel.h"
#include "item_kinds/RopeThroughItems.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/Chain.h"
#include "item_kinds/Hose.h"
#include "item_kinds/Knot.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/ShapeRectangle.h"
#include "item_kinds/Text.h"
#include "item_kinds/Webbing.h"

#include <initializer_list>

namespace kvtest {

struct PaneWorld : DocTestWorld
{
    PaneWorld()
    {
        // The icons of the annotation kinds and of knots, by their type ids.
        for (unsigned id : {148u, 152u, 153u, 157u, 211u, 277u})
            resources.Add(id, EncodeImage(MakeImage(32, 32, 0, 0, 255), wxBITMAP_TYPE_BMP));
    }

    // A piece of gear that takes ropes and links at one linkspot.
    CTool* Gear(const char* sName = "Pulley")
    {
        CTool* p = Add();
        p->m_sName = sName;
        p->m_iRopesTo = ROPESTYLE_ROUND | ROPESTYLE_WEBBING;
        p->m_iMaxRopesAllowed = 2;
        p->m_uiRopeAttribs = RCA_CENTERED;
        p->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
        p->m_dFriction = 0.1;
        p->m_dMinimumFriction = 0;
        p->m_dMaximumFriction = 1;
        return p;
    }
    // A rope of the kind through the items, with a rope tail at each end.
    template <class R = CRope>
    R* RopeThrough(std::initializer_list<CTool*> items)
    {
        return AddRopeThrough<R>(*this, items);
    }
    void Select(std::initializer_list<CTool*> items)
    {
        for (CTool* p : doc.GetTools())
            p->m_bSelected = false;
        for (CTool* p : items)
            p->m_bSelected = true;
    }
    // The pane's view of the selection.
    const CPropertiesView& Show(std::initializer_list<CTool*> items)
    {
        Select(items);
        model.UpdateProperties(&doc);
        return model.GetView();
    }
    void Edit(PropId id, const wxString& sText)
    {
        CPropertyEdit edit;
        edit.m_id = id;
        edit.m_sText = sText;
        model.OnPropertyChanged(edit);
    }

    // The pane with its window's requests noted: the views shown, the dialogs and help pages asked for.
    struct CPaneRecorder final : CPropertiesPaneModel
    {
        using CPropertiesPaneModel::CPropertiesPaneModel;
        void ShowView(const CPropertiesView&) override { ++viewsShown; }
        void ShowPropertiesDialog() override { ++dialogs; }
        void ShowHelpPage(const wxString& sPage) override { helpPages.push_back(sPage); }
        int viewsShown = 0;
        int dialogs = 0;
        std::vector<wxString> helpPages;
    };
    CPaneRecorder model{&frame};
};

}
