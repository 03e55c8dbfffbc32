# One static library per folder, in layer order (tools/layercheck/layers.txt): kv_<folder>, with
# its core sources, linked only to the folder below it; its wx/ windows are kv_<folder>_wx over
# the folder's library and the windows below.
# kelvane_core is the top of the core and kelvane_windows the top of the windows;
# KELVANE_CORE_LIBRARIES lists the core libraries.
#
# Static libraries resolve what a folder calls only in the libraries after it, and only for the
# objects a program takes, so each library also gets a link check (kv_linkcheck_<library>) that
# takes every object of the library and the libraries below: a call upward, however it is
# declared, fails the build there.
function(kelvane_add_libraries)
  set(below "")
  set(wx_below "")
  set(core_libraries)
  foreach(folder IN LISTS ARGN)
    kelvane_folder_sources(${folder} core_sources wx_sources)
    add_library(kv_${folder} STATIC ${core_sources})
    kelvane_core_settings(kv_${folder})
    if(below)
      target_link_libraries(kv_${folder} PUBLIC ${below})
    else()
      target_link_libraries(kv_${folder} PUBLIC kelvane_resources)
    endif()
    kelvane_add_link_check(kv_${folder})
    list(APPEND core_libraries kv_${folder})
    set(below kv_${folder})
    if(wx_sources)
      add_library(kv_${folder}_wx STATIC ${wx_sources})
      kelvane_core_settings(kv_${folder}_wx)
      target_link_libraries(kv_${folder}_wx PUBLIC kv_${folder} ${wx_below} kv_wx_gui)
      kelvane_add_link_check(kv_${folder}_wx)
      set(wx_below kv_${folder}_wx)
    endif()
  endforeach()
  set(KELVANE_CORE_LIBRARIES ${core_libraries} PARENT_SCOPE)

  add_library(kelvane_core INTERFACE)
  target_link_libraries(kelvane_core INTERFACE ${below})
  add_library(kelvane_windows INTERFACE)
  target_link_libraries(kelvane_windows INTERFACE ${wx_below} kelvane_core)
endfunction()

# A folder's sources outside <folder>/main/: those of its wx/ subfolder and the rest.
function(kelvane_folder_sources folder out_core out_wx)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  set(core_sources)
  set(wx_sources)
  foreach(src IN LISTS sources)
    if(src MATCHES "/${folder}/wx/")
      list(APPEND wx_sources ${src})
    elseif(NOT src MATCHES "/${folder}/main/")
      list(APPEND core_sources ${src})
    endif()
  endforeach()
  set(${out_core} ${core_sources} PARENT_SCOPE)
  set(${out_wx} ${wx_sources} PARENT_SCOPE)
endfunction()

# Links every object of the library with what it links, and nothing above it.
function(kelvane_add_link_check library)
  set(check kv_linkcheck_${library})
  string(REGEX REPLACE "^kv_linkcheck_kv_" "kv_linkcheck_" check ${check})
  add_executable(${check} ${CMAKE_SOURCE_DIR}/cmake/LinkCheck.cpp)
  target_link_libraries(${check} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  set_target_properties(${check} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/linkcheck)
endfunction()

function(kelvane_core_settings target)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC kv_wx PkgConfig::CAIRO PkgConfig::POLYCLIPPING PkgConfig::LIBDEFLATE CURL::libcurl
                        Threads::Threads)
  target_compile_definitions(${target} PUBLIC KELVANE_VERSION="${PROJECT_VERSION}")
endfunction()

# tests/<folder>/*.cpp become test_<folder> (core, no display); tests/<folder>/gui/*.cpp become
# test_<folder>_gui, labelled gui, run under Xvfb. KV_TEST_LIBRARY_<folder>, KV_TEST_BAND_<folder>
# and KV_TEST_GUI_BAND_<folder> (tests/CMakeLists.txt) name the library the tests link and the
# services their mains install.
function(kelvane_add_folder_tests folder)
  file(GLOB core_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB gui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/gui/*.cpp)
  if(core_tests)
    add_executable(test_${folder} ${core_tests})
    target_link_libraries(test_${folder} PRIVATE kv_test_support_${KV_TEST_BAND_${folder}} ${KV_TEST_LIBRARY_${folder}}
                          GTest::gtest GTest::gmock)
    gtest_discover_tests(test_${folder} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES LABELS ${folder} ENVIRONMENT "LC_ALL=C.UTF-8")
  endif()
  if(gui_tests)
    add_executable(test_${folder}_gui ${gui_tests})
    if(KV_TEST_GUI_BAND_${folder})
      target_link_libraries(test_${folder}_gui PRIVATE kv_test_support_gui_${KV_TEST_GUI_BAND_${folder}} kv_${folder}_wx
                            GTest::gtest GTest::gmock)
    else()
      target_link_libraries(test_${folder}_gui PRIVATE kv_test_support_gui_all kelvane_windows GTest::gtest GTest::gmock)
    endif()
    kelvane_discover_window_tests(test_${folder}_gui
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES LABELS "gui;${folder}" ENVIRONMENT "LC_ALL=C.UTF-8" TIMEOUT 300)
  endif()
endfunction()

# Every test of a window test binary runs on an X server of its own, started for it and ended
# after it, in folders of its own (scripts/on-own-display.sh), so that CTest can run them side by
# side. The script ends a test itself a little before CTest's TIMEOUT would, to clear up after it.
# The sound server and the loopback web server the tests use are each test's own already (a
# private folder and socket; a port the system picks), so no window test needs to run alone.
function(kelvane_discover_window_tests target)
  set(launcher ${CMAKE_SOURCE_DIR}/scripts/on-own-display.sh --seconds 290)
  if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.29)
    set_property(TARGET ${target} PROPERTY TEST_LAUNCHER ${launcher})
  else()
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${launcher})
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${ARGN})
endfunction()
