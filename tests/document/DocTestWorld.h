#pragma once
// The item test world with the debug log in a fresh folder, so that reports recorded without a
// box can be read back, and small item kinds that answer the kind tests the document asks.
#include "items/ItemTestWorld.h"
#include "support/TestFolders.h"

#include "foundation/AppServices.h"
#include "foundation/DebugLog.h"
#include "platform/Settings.h"

#include <initializer_list>
#include <string>

namespace kvtest {

struct FakeRope : CTool
{
    bool IsRope() const override { return true; }
    bool IsRopeFamily() const override { return true; }
};
struct FakeRopeDot : CTool
{
    bool IsRopeDot() const override { return true; }
};
struct FakeText : CTool
{
    bool IsText() const override { return true; }
};

struct DocTestWorld : ItemTestWorld
{
    DocTestWorld()
    {
        GetDebugLog().SetFile(wxString::FromUTF8(dir.File("debug.log")));
        // The pictures of the built-in kinds: the default icon, the rope and marker pictures
        // and the kinds' icons.
        for (unsigned id : {515u, 179u, 151u, 345u})
            resources.Add(id, EncodeImage(MakeImage(32, 32, 0, 0, 255), wxBITMAP_TYPE_BMP));
        resources.Add(544, EncodeImage(MakeImage(40, 40, 0, 200, 0), wxBITMAP_TYPE_PNG));
        resources.Add(542, EncodeImage(MakeImage(12, 12, 200, 0, 0), wxBITMAP_TYPE_PNG));
        // Chains, chain ends and webbing.
        for (unsigned id : {181u, 182u, 373u})
            resources.Add(id, EncodeImage(MakeImage(32, 32, 0, 0, 255), wxBITMAP_TYPE_BMP));
        resources.Add(531, EncodeImage(MakeImage(68, 100, 90, 90, 90), wxBITMAP_TYPE_PNG));
        resources.Add(533, EncodeImage(MakeImage(40, 40, 90, 90, 90), wxBITMAP_TYPE_PNG));
        resources.Add(547, EncodeImage(MakeImage(195, 73, 30, 40, 140), wxBITMAP_TYPE_PNG));
        // Hoses, hose connectors, bends and the rope joiner: their icons and pictures.
        for (unsigned id : {149u, 186u, 248u, 253u, 267u, 369u})
            resources.Add(id, EncodeImage(MakeImage(32, 32, 0, 0, 255), wxBITMAP_TYPE_BMP));
        resources.Add(535, EncodeImage(MakeImage(78, 34, 200, 200, 0), wxBITMAP_TYPE_PNG));
        for (unsigned id : {536u, 537u, 540u, 541u, 543u})
            resources.Add(id, EncodeImage(MakeImage(100, 50, 0, 200, 0), wxBITMAP_TYPE_PNG));
    }
    ~DocTestWorld() { GetDebugLog() = CDebugLog(); }

    // Whether the debug log holds the text, and empties it.
    bool Logged(const std::string& sText)
    {
        const bool b = ReadFileBytes(dir.File("debug.log")).find(sText) != std::string::npos;
        GetDebugLog().ResetFile();
        return b;
    }

    // Puts the items on the rope in order, both sides: the rope's places and the items' slots.
    template <class Rope>
    void Attach(Rope* pRope, std::initializer_list<CTool*> items)
    {
        for (CTool* p : items)
        {
            pRope->m_aRopeConnection[pRope->m_iToolsOnRope++].AddTool(p);
            for (int& id : p->m_alRopedTo)
                if (id == 0)
                {
                    id = pRope->m_lID;
                    break;
                }
        }
    }

    TempDir dir;
    CScopedMemorySettings settings;
    ScopedItemResources resources;
};

}
