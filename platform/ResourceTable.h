#pragma once
#include <cstddef>

namespace kv {

// One file embedded at build time from resources/resources.txt.
struct EmbeddedResource
{
    unsigned int id;
    const char* path;
    const unsigned char* data;
    std::size_t size;
};

// The table ends with an entry whose path is null; kEmbeddedResourceCount excludes it.
extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

}
