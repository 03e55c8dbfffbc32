# cmake --install: the program, its desktop entry, the document, gear and snippet file types and
# their icons, in the freedesktop.org places under the install prefix.
include(GNUInstallDirs)
set(KELVANE_INSTALL_FILES ${CMAKE_SOURCE_DIR}/resources/install)
install(TARGETS kelvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KELVANE_INSTALL_FILES}/kelvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KELVANE_INSTALL_FILES}/kelvane.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 48 256)
  install(FILES ${KELVANE_INSTALL_FILES}/icons/kelvane-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kelvane.png)
  foreach(type system gear snippet)
    install(FILES ${KELVANE_INSTALL_FILES}/icons/application-x-kelvane-${type}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
            RENAME application-x-kelvane-${type}.png)
  endforeach()
endforeach()
# The desktop's databases learn the new types and icons when the tools are there; a staged
# install (DESTDIR) leaves that to the package.
install(CODE [[
  if(NOT DEFINED ENV{DESTDIR} OR "$ENV{DESTDIR}" STREQUAL "")
    set(share "${CMAKE_INSTALL_PREFIX}/share")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    find_program(update_icons gtk-update-icon-cache)
    if(update_mime)
      execute_process(COMMAND ${update_mime} "${share}/mime" OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(update_desktop)
      execute_process(COMMAND ${update_desktop} "${share}/applications" OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(update_icons)
      execute_process(COMMAND ${update_icons} -q -t "${share}/icons/hicolor" OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
]])
