#pragma once
// A document holding the most items it can: the 3:1 haul scene thirteen times over, each copy's
// names made its own and its gear moved to the place the benchmark gives it.
#include "document/ToskerDoc.h"
#include "platform/Types.h"
#include "scene/SceneBuilder.h"

#include <wx/ffile.h>
#include <wx/tokenzr.h>

#include <cstdio>
#include <functional>

namespace kvbench {

constexpr int kHaulCopies = 13;

// The scene once per copy, copy k's gear moved by fnOffset(k).
inline wxString CopiesOfScene(const wxString& sScene, const std::function<CPoint(int k)>& fnOffset)
{
    wxString sOut;
    for (int k = 0; k < kHaulCopies; ++k)
    {
        const CPoint offset = fnOffset(k);
        const wxString sSuffix = wxString::Format("-%d", k);
        wxStringTokenizer lines(sScene, "\n");
        while (lines.HasMoreTokens())
        {
            const wxString sLine = lines.GetNextToken().BeforeFirst('#').Trim();
            wxArrayString words = wxStringTokenize(sLine, " \t");
            if (words.empty())
                continue;
            if (words[0] == "gear" && words.size() >= 5)
            {
                long x = 0, y = 0;
                words[3].ToLong(&x);
                words[4].ToLong(&y);
                words[1] += sSuffix;
                words[3] = wxString::Format("%ld", x + offset.x);
                words[4] = wxString::Format("%ld", y + offset.y);
            }
            else if (words[0] == "link" || words[0] == "rope")
                for (std::size_t i = 1; i < words.size(); ++i)
                    words[i] += sSuffix;
            for (const wxString& w : words)
                sOut += w + " ";
            sOut += "\n";
        }
    }
    return sOut;
}

// Builds the copies into doc from the starter gear; false, with the reason on stderr, unless the
// document ends full.
inline bool BuildFullHaulDocument(CToskerDoc& doc, const std::function<CPoint(int k)>& fnOffset)
{
    wxFFile file(wxString(KV_SCENES_DIR) + "/haul-3to1-z.txt", "rb");
    wxString sScene;
    if (!file.IsOpened() || !file.ReadAll(&sScene))
        return false;
    CSceneBuilder builder(doc, {GetStarterGearFolder()});
    if (!builder.BuildText(CopiesOfScene(sScene, fnOffset)) || doc.GetToolCount() != MAX_TOOL)
    {
        std::fprintf(stderr, "%s (%d items)\n", builder.GetError().utf8_str().data(), doc.GetToolCount());
        return false;
    }
    return true;
}

} // namespace kvbench
