# Third-party libraries, all from Debian packages (scripts/install-deps.sh).
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)
add_library(kv_wx INTERFACE)
target_include_directories(kv_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(kv_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(kv_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(kv_wx INTERFACE ${wxWidgets_LIBRARIES})

# The window classes need more of wx than the core does.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS aui propgrid ribbon html adv core base)
add_library(kv_wx_gui INTERFACE)
target_include_directories(kv_wx_gui SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(kv_wx_gui INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(kv_wx_gui INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(kv_wx_gui INTERFACE ${wxWidgets_LIBRARIES})

find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo pango pangocairo)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
# Exported workspace pictures are deflated by libdeflate (rendering/PngWriter.cpp).
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
# The windows play their sounds through the desktop's sound server.
pkg_check_modules(CANBERRA REQUIRED IMPORTED_TARGET libcanberra)
target_link_libraries(kv_wx_gui INTERFACE PkgConfig::CANBERRA)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)
