cmake_minimum_required(VERSION 3.20)
# Writes OUT, a C++ table of the files named in MANIFEST (lines "id path"), read from ROOT, and
# the bytes of the string table STRINGS (lines: id "text"), which the program parses at run time.
# The assembler copies the bytes in (.incbin), which stays fast for large images; each file's hash
# is written into the source so that a changed file also changes what the compiler cache sees.
file(STRINGS ${MANIFEST} lines)
set(asm "")
set(decls "")
set(entries "")
set(hashes "")
set(ids "")
set(n 0)

function(kv_embed symbol path)
  string(REPLACE "\\" "\\\\\\\\" quoted "${path}")
  string(REPLACE "\"" "\\\\\\\"" quoted "${quoted}")
  string(APPEND asm "    \".globl ${symbol}\\n.hidden ${symbol}\\n.balign 16\\n${symbol}:\\n.incbin \\\"${quoted}\\\"\\n.byte 0\\n\"\n")
  string(APPEND decls "extern \"C\" const unsigned char ${symbol}[];\n")
  file(SHA256 ${path} hash)
  string(APPEND hashes "// ${hash} ${path}\n")
  set(asm "${asm}" PARENT_SCOPE)
  set(decls "${decls}" PARENT_SCOPE)
  set(hashes "${hashes}" PARENT_SCOPE)
endfunction()

foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*([0-9]+)[ \t]+([^ \t#]+)")
    set(id ${CMAKE_MATCH_1})
    set(path ${CMAKE_MATCH_2})
    if(id IN_LIST ids)
      message(FATAL_ERROR "resources.txt: the id ${id} is given twice")
    endif()
    list(APPEND ids ${id})
    if(NOT EXISTS ${ROOT}/${path} OR IS_DIRECTORY ${ROOT}/${path})
      message(FATAL_ERROR "resources.txt: ${path} (id ${id}) is not a file")
    endif()
    file(SIZE ${ROOT}/${path} size)
    kv_embed(kelvane_resource_${n} ${ROOT}/${path})
    string(APPEND entries "  {${id}, \"${path}\", kelvane_resource_${n}, ${size}},\n")
    math(EXPR n "${n} + 1")
  endif()
endforeach()

set(strings_size 0)
if(STRINGS AND EXISTS ${STRINGS})
  file(SIZE ${STRINGS} strings_size)
  kv_embed(kelvane_string_table ${STRINGS})
else()
  string(APPEND asm "    \".globl kelvane_string_table\\n.hidden kelvane_string_table\\nkelvane_string_table:\\n.byte 0\\n\"\n")
  string(APPEND decls "extern \"C\" const unsigned char kelvane_string_table[];\n")
endif()

file(WRITE ${OUT}.tmp "// Generated from resources/resources.txt and resources/strings.txt; do not edit.
${hashes}#include \"platform/ResourceTable.h\"

__asm__(\".pushsection .rodata\\n\"
${asm}    \".popsection\\n\");

${decls}
namespace kv {

const EmbeddedResource kEmbeddedResources[] = {
${entries}  {0, nullptr, nullptr, 0}
};
const std::size_t kEmbeddedResourceCount = ${n};

const char* const kEmbeddedStringTable = reinterpret_cast<const char*>(kelvane_string_table);
const std::size_t kEmbeddedStringTableSize = ${strings_size};
}
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
