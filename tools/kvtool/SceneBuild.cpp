// kvtool build: a document built from a scene text.
#include "KvTool.h"

#include "app/GlobalAccessors.h"
#include "document/ToskerDoc.h"
#include "scene/SceneBuilder.h"

#include <cstdio>

namespace kvtool {

namespace {
void Fail(const wxString& s) { std::fputs(("kvtool: " + s + "\n").utf8_str().data(), stderr); }
}

int RunBuild(const Args& args)
{
    if (args.size() != 2)
        return 2;
    CToskerDoc* pDoc = GetDoc();
    if (!pDoc)
        return 1;
    // The builder writes into the active document, so a missing one ends the run first, before the
    // dereference here.
    CSceneBuilder builder(*pDoc, {GetStarterGearFolder()});
    if (!builder.BuildFile(args[0]))
    {
        Fail(args[0] + ": " + builder.GetError());
        return 1;
    }
    // Saving is part of success: a scene that builds but cannot be written still exits with 1,
    // while 2 is kept for a wrong argument count.
    return pDoc->OnSaveDocument(args[1]) ? 0 : 1;
}

}
