#pragma once
// What the catalogue's rows work on: one selected item cast to its kinds, the selection as a
// whole, and a committed value on its way into one item, with the two routes it can take.
#include "editing_ui/PropertyCatalogue.h"
#include "editing_ui/PropertyEdits.h"
#include "foundation/ToskerMath.h"

#include <array>

class CArrow;
class CMainFrame;
class CRope;
class CShape;
class CShapeLine;
class CText;
class CTool;

// The frame's options the rows read; without a frame, pounds and neither option.
struct CPropertyOptions
{
    CPropertyOptions() = default;
    explicit CPropertyOptions(const CMainFrame* pFrame);
    int m_iUnits = UNITS_LB;
    bool m_bOpacity = false;    // "Enable Opacity Property"
    bool m_bFriction = false;   // Consider Friction
};

// One selected item with the kinds the rows tell apart, each cast once (null when it is not one).
struct CPropertyItem
{
    CPropertyItem(CTool* pTool, const CPropertyOptions& options);
    CTool* m_p;
    CArrow* m_pArrow;
    CShapeLine* m_pLine;
    CShape* m_pShape;
    CText* m_pText;
    CRope* m_pRope;   // any rope-family item: rope, webbing, hose, chain
    bool m_bSpray;
    CPropertyOptions m_options;
};

// What the selected items are together, for the rows that depend on more than one of them.
struct CSelectionFacts
{
    int m_nItems = 0;
    bool m_bAnyRope = false;
    bool m_bAllArrowsOrLines = true;
    bool m_bAllHoses = true;
    bool m_bAllPlainRopes = true;
    bool m_bAllWebbing = true;
    bool m_bAnySwitchablePuller = false;   // a puller that is not end-of-rope only
    const CTool* m_pLast = nullptr;
    // Each row's rule held for every item.
    std::array<bool, PROP_COUNT> m_held{};

    void Take(const CPropertyItem& item);
    // The row is listed: its rule held for every item and its selection rule holds.
    bool Lists(PropId id) const;
};

// A committed value on its way into one selected item, and what it asks of the whole edit.
struct CPropertyTarget : CPropertyItem
{
    CPropertyTarget(CTool* pTool, const CPropertyEdit& edit, int iUnits);
    const CPropertyEdit& m_edit;
    const wxString& m_sText;
    int m_iTyped;   // the text's leading integer ("150%" gives 150)
    CPropertyEditEffect m_effect;
};

// How a value goes into an item. Through the item's setter where it has one, which keeps the
// item's own rules (its limits, its boxes, the look remembered for the next new item), else
// straight into its field through CTool::ChangeField; either way the item is marked changed
// (items/ItemChanges.h), so that no drawing made from it before is taken for it. Neither tells
// the view or the pane: the pane's edit runs as one batch of changes, redraws the workspace and
// refreshes the pane once, after every selected item took the value
// (CPropertiesPaneModel::OnPropertyChanged).
// The setters' bRemember, passed as this, keeps the value as the look of the next new shape:
constexpr bool kRememberLook = true;
