# Installation and the Debian package. `cmake --install` puts the program in bin/, its content in
# share/skyswing/content/ (where the program looks for it, beside bin/), the desktop entry and the
# icons where desktops find them. `cpack -G DEB` in the build folder makes the package; its
# library dependencies are read from the program by dpkg-shlibdeps.
install(TARGETS skyswing RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(folder animations fonts levels resources)
  install(DIRECTORY ${SKYSWING_CONTENT_DIR}/${folder} DESTINATION ${SKYSWING_INSTALLED_CONTENT}
          FILES_MATCHING PATTERN "*.json" PATTERN "*.ttf" PATTERN "*-copyright.txt")
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/skyswing.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/skyswing-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME skyswing.png)
endforeach()

set(CPACK_PACKAGE_NAME skyswing)
set(CPACK_PACKAGE_VENDOR "Skyswing")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "One-finger arcade game: swing across skyscrapers on a grappling hook")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Skyswing developers <skyswing@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GL drivers are loaded at run time, so no library dependency names them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# Links (terms of use, store pages) open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
include(CPack)
