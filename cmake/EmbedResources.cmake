cmake_minimum_required(VERSION 3.20)
# Writes OUT, a C++ table of the files named in MANIFEST (lines "id path"), read from ROOT, and
# the bytes of the string table STRINGS (lines: id "text"), which the program parses at run time.
file(STRINGS ${MANIFEST} lines)
set(body "")
set(entries "")
set(ids "")
set(n 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*([0-9]+)[ \t]+([^ \t#]+)")
    set(id ${CMAKE_MATCH_1})
    set(path ${CMAKE_MATCH_2})
    if(id IN_LIST ids)
      message(FATAL_ERROR "resources.txt: the id ${id} is given twice")
    endif()
    list(APPEND ids ${id})
    if(NOT EXISTS ${ROOT}/${path})
      message(FATAL_ERROR "resources.txt: ${path} (id ${id}) does not exist")
    endif()
    file(READ ${ROOT}/${path} hex HEX)
    string(LENGTH "${hex}" hexlen)
    math(EXPR size "${hexlen} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND body "static const unsigned char kData${n}[] = {${bytes}0};\n")
    string(APPEND entries "  {${id}, \"${path}\", kData${n}, ${size}},\n")
    math(EXPR n "${n} + 1")
  endif()
endforeach()

set(strings_hex "")
set(strings_size 0)
if(STRINGS AND EXISTS ${STRINGS})
  file(READ ${STRINGS} strings_hex HEX)
  string(LENGTH "${strings_hex}" hexlen)
  math(EXPR strings_size "${hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," strings_hex "${strings_hex}")
endif()

file(WRITE ${OUT}.tmp "// Generated from resources/resources.txt and resources/strings.txt; do not edit.
#include \"platform/ResourceTable.h\"

namespace kv {
${body}
const EmbeddedResource kEmbeddedResources[] = {
${entries}  {0, nullptr, nullptr, 0}
};
const std::size_t kEmbeddedResourceCount = ${n};

static const unsigned char kStrings[] = {${strings_hex}0};
const char* const kEmbeddedStringTable = reinterpret_cast<const char*>(kStrings);
const std::size_t kEmbeddedStringTableSize = ${strings_size};
}
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
