// Writes the first inputs of the fuzz targets: for every scene of tools/scenes/ the document, a
// snippet of all of it and its clipboard block; the starter gear files; preferences files; a
// picture in each image kind.
// Usage: kelvane_fuzz_seeds OUTDIR (subfolders document, gearfile, snippet, clipboard, prefs, image).
#include "FuzzWorld.h"

#include "document/ToolFactory.h"
#include "document/ToskerDoc.h"
#include "items/Tool.h"
#include "foundation/Prefs.h"
#include "rendering/ImageFileCodec.h"
#include "scene/SceneBuilder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool Fail(const wxString& s)
{
    std::fprintf(stderr, "kelvane_fuzz_seeds: %s\n", s.utf8_str().data());
    return false;
}

// One item of every kind the factory makes but gear, which needs its gear file: the records of
// ropes, shapes, arrows and texts that the scenes do not hold.
void AddEveryKind(CToskerDoc& doc)
{
    int n = 0;
    const ToolKind* pKinds = GetToolKinds(&n);
    int iPlace = 0;
    for (int i = 0; i < n && !doc.IsFull(); ++i)
    {
        std::unique_ptr<CTool> pTool = pKinds[i].pMake ? pKinds[i].pMake() : nullptr;
        if (!pTool || pTool->IsAddin())
            continue;
        pTool->m_ptPosition = CPoint(100 + 60 * (iPlace % 20), 100 + 80 * (iPlace / 20));
        ++iPlace;
        doc.AddTool(pTool, false);
    }
}

// The document, its clipboard block and a snippet of all of it, named after stem.
bool WriteSeeds(CToskerDoc& doc, const std::string& stem, const fs::path& out)
{
    if (!doc.OnSaveDocument(wxString::FromUTF8((out / "document" / (stem + ".tqf")).string())))
        return Fail("cannot save the document of " + wxString::FromUTF8(stem));

    doc.SelectAllTools(true, false);
    bool bFailed = false;
    const std::vector<unsigned char> block = doc.BuildClipboardBlock(&bFailed);
    if (bFailed || !WriteBytes(out / "clipboard" / (stem + ".blk"), block))
        return Fail("cannot write the clipboard block of " + wxString::FromUTF8(stem));

    doc.SelectAllTools(true, false);
    const fs::path snippet = out / "snippet" / (stem + ".kqn");
    std::ofstream(snippet).close();   // the snippet is saved over an existing file
    if (doc.SaveSnippetFile(wxString::FromUTF8(snippet.string())).empty())
        return Fail("cannot save the snippet of " + wxString::FromUTF8(stem));
    doc.DeleteAllTools();
    return true;
}

bool SceneSeeds(const fs::path& scene, const fs::path& out)
{
    CToskerDoc& doc = kvfuzz::FreshDocument();
    CSceneBuilder builder(doc, {GetStarterGearFolder()});
    if (!builder.BuildFile(wxString::FromUTF8(scene.string())))
        return Fail(builder.GetError());
    SettleRopeContacts(doc);
    return WriteSeeds(doc, scene.stem().string(), out);
}

bool KindSeeds(const fs::path& out)
{
    CToskerDoc& doc = kvfuzz::FreshDocument();
    AddEveryKind(doc);
    return WriteSeeds(doc, "every-kind", out);
}

// A small picture with a transparent corner in each of the five kinds.
bool ImageSeeds(const fs::path& out)
{
    wxImage image(24, 16);
    image.SetRGB(wxRect(0, 0, 24, 16), 200, 30, 40);
    image.SetRGB(wxRect(12, 0, 12, 16), 20, 60, 200);
    image.InitAlpha();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.SetAlpha(x, y, 0);
    const struct
    {
        ImageType kind;
        const char* name;
    } kinds[] = {{IMAGE_TYPE_BMP, "picture.bmp"}, {IMAGE_TYPE_JPEG, "picture.jpg"}, {IMAGE_TYPE_PNG, "picture.png"},
                 {IMAGE_TYPE_GIF, "picture.gif"}, {IMAGE_TYPE_TIFF, "picture.tif"}};
    for (const auto& k : kinds)
    {
        std::vector<unsigned char> bytes;
        if (!EncodeImage(image, k.kind, &bytes) || !WriteBytes(out / "image" / k.name, bytes))
            return Fail(wxString("cannot write ") + k.name);
    }
    return true;
}

bool PrefsSeeds(const fs::path& out)
{
    const fs::path made = fs::path(kvfuzz::GearFolder().utf8_string()) / "Kelvane-Prefs.xml";
    fs::remove(made);
    {
        CPrefs prefs;
        if (!prefs.Init())
            return Fail("cannot make the preferences file");
        fs::copy_file(made, out / "prefs" / "default.xml", fs::copy_options::overwrite_existing);
        prefs.SetGearLoading(335, "QPX-Pulley.kqd", GEAR_LOADING_UNUSED);
        prefs.SetGearLoading(335, "QPX-Anchor.kqd", GEAR_LOADING_USED);
        prefs.SetGearLoading(179, "", GEAR_LOADING_UNUSED);
        if (!prefs.Write())
            return Fail("cannot write the preferences file");
    }
    fs::copy_file(made, out / "prefs" / "choices.xml", fs::copy_options::overwrite_existing);
    fs::remove(made);
    return true;
}

}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("usage: kelvane_fuzz_seeds OUTDIR\n", stderr);
        return 2;
    }
    kvfuzz::EnsureWorld();
    const fs::path out = argv[1];
    for (const char* sub : {"document", "gearfile", "snippet", "clipboard", "prefs", "image"})
        fs::create_directories(out / sub);

    bool bOk = true;
    for (const auto& entry : fs::directory_iterator(KV_SCENES_DIR))
        if (entry.path().extension() == ".txt")
            bOk = SceneSeeds(entry.path(), out) && bOk;
    for (const auto& entry : fs::directory_iterator(KV_STARTER_GEAR_DIR))
        if (entry.path().extension() == ".kqd")
            fs::copy_file(entry.path(), out / "gearfile" / entry.path().filename(), fs::copy_options::overwrite_existing);
    bOk = KindSeeds(out) && bOk;
    bOk = PrefsSeeds(out) && bOk;
    bOk = ImageSeeds(out) && bOk;
    return bOk ? 0 : 1;
}
