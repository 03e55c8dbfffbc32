# One object target per folder (kv_<folder>, kv_<folder>_wx); the core library gathers every
# folder's objects outside wx/, the windows library every wx/ subfolder.

function(kelvane_add_libraries)
  set(core_objects)
  set(window_objects)
  foreach(folder IN LISTS ARGN)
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
    if(core_sources)
      add_library(kv_${folder} OBJECT ${core_sources})
      kelvane_core_settings(kv_${folder})
      list(APPEND core_objects $<TARGET_OBJECTS:kv_${folder}>)
    endif()
    if(wx_sources)
      add_library(kv_${folder}_wx OBJECT ${wx_sources})
      kelvane_core_settings(kv_${folder}_wx)
      target_link_libraries(kv_${folder}_wx PUBLIC kv_wx_gui)
      list(APPEND window_objects $<TARGET_OBJECTS:kv_${folder}_wx>)
    endif()
  endforeach()

  add_library(kelvane_core STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp ${core_objects})
  kelvane_core_settings(kelvane_core)
  target_link_libraries(kelvane_core PUBLIC kelvane_resources)

  add_library(kelvane_windows STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp ${window_objects})
  kelvane_core_settings(kelvane_windows)
  target_link_libraries(kelvane_windows PUBLIC kelvane_core kv_wx_gui)
endfunction()

function(kelvane_core_settings target)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC kv_wx PkgConfig::CAIRO PkgConfig::POLYCLIPPING PkgConfig::LIBDEFLATE CURL::libcurl
                        Threads::Threads)
  target_compile_definitions(${target} PUBLIC KELVANE_VERSION="${PROJECT_VERSION}")
endfunction()

# tests/<folder>/*.cpp become test_<folder> (core, no display); tests/<folder>/gui/*.cpp become
# test_<folder>_gui, labelled gui, run under Xvfb.
function(kelvane_add_folder_tests folder)
  file(GLOB core_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB gui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/gui/*.cpp)
  if(core_tests)
    add_executable(test_${folder} ${core_tests})
    target_link_libraries(test_${folder} PRIVATE kv_test_support kelvane_core GTest::gtest GTest::gmock)
    gtest_discover_tests(test_${folder} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES LABELS ${folder} ENVIRONMENT "LC_ALL=C.UTF-8")
  endif()
  if(gui_tests)
    add_executable(test_${folder}_gui ${gui_tests})
    target_link_libraries(test_${folder}_gui PRIVATE kv_test_support_gui kelvane_windows GTest::gtest GTest::gmock)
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
