#pragma once
// The item kinds a document rebuilds from the type id written before each item record, and the
// type ids of gear kinds that earlier versions had and this one no longer provides.
#include <memory>

class CTool;

// A new item of one kind with its defaults, owned by the caller.
using ToolMaker = std::unique_ptr<CTool> (*)();

struct ToolKind
{
    int iTypeID;
    const char* sClassName;
    ToolMaker pMake;
};

// Every kind that can be made from a type id, in type-id order; ids not listed make nothing.
const ToolKind* GetToolKinds(int* piCount);
// The kind of a type id, or null.
const ToolKind* FindToolKind(int iTypeID);
// A type id of old gear that can no longer be made.
bool IsRetiredToolTypeID(int iTypeID);
