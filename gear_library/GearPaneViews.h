#pragma once
// What the gear panes' two views show, built from the catalogue without a window: the folder
// tree (the root "All Items" over the ten section folders, gear listed once under each of its
// sections) and the icon list of one section. Every row carries the catalogue index of its
// gear together with the catalogue's generation, so that a choice made after a reload is caught.
#include "rendering/ImageList.h"

#include <wx/string.h>

#include <vector>

class CGearArray;
class CTool;

// A catalogue index as a list or gallery handed it out.
struct CGearChoice
{
    int iGearIndex = -1;
    unsigned uGeneration = 0;
};

// The catalogue's prototype for the choice, or null when the choice names nothing or the
// catalogue was filled again since the choice was listed.
CTool* GetChosenGear(const CGearArray& gear, const CGearChoice& choice);
// The status text shown when a choice is refused because the catalogue was filled again.
wxString GetStaleChoiceText();

struct CGearPaneRow
{
    wxString sLabel;
    int iImage = -1;       // in the view's image lists
    int iGearIndex = -1;   // -1 for the root and the folders
};

// The labels: the tree shortens ropes and webbing, the icon list hoses as well, the Gear Finder
// every rope-like item (rope, chain, hose, webbing).
wxString GetTreeLabel(const CTool* pTool);
wxString GetIconListLabel(const CTool* pTool);
wxString GetFinderLabel(const CTool* pTool);

// Images 0..11 of the tree's lists are folder pictures (0 the root, 1..10 the sections); the gear
// with catalogue index i has image i + 12.
constexpr int FOLDER_IMAGE_COUNT = 12;
// The folder picture of a section, drawn at the size given.
CBitmap MakeFolderPicture(int iCategory, int iSize);

struct CGearTreeContents
{
    CGearPaneRow root;
    CGearPaneRow folders[10];            // sections 1..10
    std::vector<CGearPaneRow> gear[10];  // the gear under each folder, in catalogue order
    CImageList imagesLarge;              // 32 x 32, for the hover preview
    CImageList imagesSmall;              // 22 x 22, the tree's pictures
    unsigned uGeneration = 0;
};

// The tree for the catalogue; with bSetupWaiting only the root and the empty folders.
void FillGearTree(const CGearArray& gear, bool bSetupWaiting, CGearTreeContents* pTree);

struct CGearListContents
{
    std::vector<CGearPaneRow> rows;   // row n has image n
    CImageList imagesLarge;           // 32 x 32
    CImageList imagesSmall;           // 22 x 22
    unsigned uGeneration = 0;
};

// The icon list of one section (0: every item) in catalogue order; empty with bSetupWaiting.
// An empty catalogue slot ends the list there, reported.
void FillGearList(const CGearArray& gear, int iCategory, bool bSetupWaiting, CGearListContents* pList);
