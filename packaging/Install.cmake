# The installed program: `cmake --install BUILD --prefix PREFIX` and the
# Debian package of scripts/package (CPack's DEB generator).
#
#   PREFIX/bin/quorvane, quorvane-cli, quorvane-import (where libsword is)
#   PREFIX/share/quorvane/          the read-only library and the first-start files
#   PREFIX/share/applications/      the menu entry
#   PREFIX/share/icons/hicolor/     the logo (SVG and a 256 px PNG)
#   PREFIX/share/metainfo/          the AppStream description
#   PREFIX/share/man/man1/          quorvane-cli(1)
#
# The installed program finds its library as ../share/quorvane beside its
# bin/ folder and makes each user's program folder from it on first start.

set(QUORVANE_APP_ID org.example.quorvane)
set(QUORVANE_SHARE share/quorvane)
set(QUORVANE_INSTALL_STAGE ${CMAKE_BINARY_DIR}/install-stage)

# ---- built for the install: the record files, the PNG logo, the man page ----
# The two tools run at build time; in a sanitizer build a leak report of Qt's
# start-up must not fail the build.
set(QUORVANE_BUILD_TOOL_ENV ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
add_executable(quorvane-icon ${CMAKE_SOURCE_DIR}/tools/icon/main.cpp)
target_link_libraries(quorvane-icon PRIVATE Qt6::Gui Qt6::Svg)
target_compile_options(quorvane-icon PRIVATE ${QUORVANE_WARNINGS})

add_custom_command(
  OUTPUT ${QUORVANE_INSTALL_STAGE}/general.cfg ${QUORVANE_INSTALL_STAGE}/display.cfg
  COMMAND ${QUORVANE_BUILD_TOOL_ENV} $<TARGET_FILE:quorvane-defaults> --out ${QUORVANE_INSTALL_STAGE} --force
  DEPENDS quorvane-defaults
  COMMENT "Writing the first-start record files")
add_custom_command(
  OUTPUT ${QUORVANE_INSTALL_STAGE}/${QUORVANE_APP_ID}.png
  COMMAND ${QUORVANE_BUILD_TOOL_ENV} $<TARGET_FILE:quorvane-icon> ${CMAKE_SOURCE_DIR}/src/app/resources/quorvane.svg
          ${QUORVANE_INSTALL_STAGE}/${QUORVANE_APP_ID}.png 256
  DEPENDS quorvane-icon ${CMAKE_SOURCE_DIR}/src/app/resources/quorvane.svg
  COMMENT "Rendering the 256 px logo")
add_custom_command(
  OUTPUT ${QUORVANE_INSTALL_STAGE}/quorvane-cli.1.gz
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/quorvane-cli.1 > ${QUORVANE_INSTALL_STAGE}/quorvane-cli.1.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/quorvane-cli.1
  COMMENT "Compressing the manual page")
add_custom_target(quorvane_install_files ALL DEPENDS
  ${QUORVANE_INSTALL_STAGE}/general.cfg ${QUORVANE_INSTALL_STAGE}/display.cfg
  ${QUORVANE_INSTALL_STAGE}/${QUORVANE_APP_ID}.png ${QUORVANE_INSTALL_STAGE}/quorvane-cli.1.gz)

# ---- the rules ----------------------------------------------------------------
install(TARGETS quorvane quorvane-cli RUNTIME DESTINATION bin)
# The importer beside the program: Tools > Import SWORD Bible runs it.
if(TARGET quorvane-import)
  install(TARGETS quorvane-import RUNTIME DESTINATION bin)
endif()
# data/: our own lists, Units.rtf, help/, and the first-start window.ini and
# bookmarks.dat.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${QUORVANE_SHARE})
install(FILES ${QUORVANE_INSTALL_STAGE}/general.cfg ${QUORVANE_INSTALL_STAGE}/display.cfg
        DESTINATION ${QUORVANE_SHARE})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${QUORVANE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${QUORVANE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/src/app/resources/quorvane.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${QUORVANE_APP_ID}.svg)
install(FILES ${QUORVANE_INSTALL_STAGE}/${QUORVANE_APP_ID}.png DESTINATION share/icons/hicolor/256x256/apps)
install(FILES ${QUORVANE_INSTALL_STAGE}/quorvane-cli.1.gz DESTINATION share/man/man1)

# The imported library (translations, ORV/, strong/, notes/, names.dat,
# topics.dat), taken when the install runs, from QUORVANE_LIBRARY_DIR or from
# the folder named by the environment variable QUORVANE_INSTALL_LIBRARY (the
# install test puts a small library there). The executables, the import stamp,
# the files the user writes and the files of data/ in that folder are not
# taken: those come from the build and from data/.
file(GLOB QUORVANE_DATA_NAMES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
install(CODE "
  set(library \"${QUORVANE_LIBRARY_DIR}\")
  if(DEFINED ENV{QUORVANE_INSTALL_LIBRARY})
    set(library \"\$ENV{QUORVANE_INSTALL_LIBRARY}\")
  endif()
  if(NOT IS_DIRECTORY \"\${library}\")
    message(WARNING \"No library in \${library}: the program is installed without translations\")
  else()
    set(skip quorvane quorvane-cli quorvane-import .imported window.ini bookmarks.dat general.cfg display.cfg ${QUORVANE_DATA_NAMES})
    file(GLOB entries RELATIVE \"\${library}\" \"\${library}/*\")
    foreach(entry IN LISTS entries)
      list(FIND skip \"\${entry}\" skipped)
      if(NOT skipped EQUAL -1)
        continue()
      endif()
      if(IS_DIRECTORY \"\${library}/\${entry}\")
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${QUORVANE_SHARE}\" TYPE DIRECTORY
             FILES \"\${library}/\${entry}\" USE_SOURCE_PERMISSIONS)
      else()
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${QUORVANE_SHARE}\" TYPE FILE
             FILES \"\${library}/\${entry}\")
      endif()
    endforeach()
  endif()
")

# ---- the Debian package -------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvane Bible developers")
set(CPACK_PACKAGE_CONTACT "The Quorvane Bible developers <${QUORVANE_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bible reader and study tool")
set(CPACK_PACKAGE_DESCRIPTION "Quorvane Bible reads the Bible beside a verse commentary and your own notes,
searches it, keeps bookmarks and opens study tools: Strong's lexicon, Bible
names, Nave's topics, stories, parables, miracles and prophecies. It comes
with the King James Version, the World English Bible and the Reina-Valera
1909, and a command-line companion, quorvane-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUORVANE_WEBSITE})
# The libraries the executables link, found by dpkg-shlibdeps; Qt's platform
# plugins (X11, Wayland) are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
