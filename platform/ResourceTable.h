#pragma once
// The table the build generates from resources/resources.txt and resources/strings.txt; the
// program reaches it through platform/Resources.h.
#include <cstddef>

namespace kv {

// One file embedded at build time.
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

// The bytes of strings.txt (UTF-8, not terminated within kEmbeddedStringTableSize).
extern const char* const kEmbeddedStringTable;
extern const std::size_t kEmbeddedStringTableSize;

}
