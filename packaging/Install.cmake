# The installed program: `cmake --install BUILD --prefix PREFIX` and the two
# Debian packages of scripts/package (CPack's DEB generator, one package for
# each install component).
#
#   PREFIX/bin/quorvane, quorvane-cli, quorvane-import (where libsword is)
#   PREFIX/lib/TRIPLET/quorvane/    the printing module (QUORVANE_MODULE_DIR)
#   PREFIX/share/applications/      the menu entry
#   PREFIX/share/icons/hicolor/     the logo (SVG and a 256 px PNG)
#   PREFIX/share/metainfo/          the AppStream description
#   PREFIX/share/man/man1/          every packaging/*.1, compressed
#   PREFIX/share/doc/quorvane/      copyright and changelog.gz
#                                   (component "program": package quorvane, amd64)
#   PREFIX/share/quorvane/          the read-only library and the first-start files
#   PREFIX/share/doc/quorvane-data/ copyright and changelog.gz
#                                   (component "data": package quorvane-data, all)
#
# The installed program finds its library as ../share/quorvane beside its
# bin/ folder and makes each user's program folder from it on first start.

set(QUORVANE_APP_ID org.example.quorvane)
set(QUORVANE_SHARE share/quorvane)
set(QUORVANE_INSTALL_STAGE ${CMAKE_BINARY_DIR}/install-stage)

# ---- built for the install: the record files, the PNG logo, the man pages ---
# quorvane-defaults and quorvane-icon (CMakeLists.txt) run at build time.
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
# Compressed as Debian wants them: gzip -9, without the name and time stamp.
file(GLOB QUORVANE_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/*.1)
set(QUORVANE_MAN_PAGES_GZ)
foreach(file ${QUORVANE_MAN_PAGES} ${CMAKE_SOURCE_DIR}/packaging/changelog)
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${QUORVANE_INSTALL_STAGE}/${name}.gz
    COMMAND gzip -9 -n -c ${file} > ${QUORVANE_INSTALL_STAGE}/${name}.gz
    DEPENDS ${file}
    COMMENT "Compressing ${name}")
  if(NOT name STREQUAL changelog)
    list(APPEND QUORVANE_MAN_PAGES_GZ ${QUORVANE_INSTALL_STAGE}/${name}.gz)
  endif()
endforeach()
add_custom_target(quorvane_install_files ALL DEPENDS
  ${QUORVANE_INSTALL_STAGE}/general.cfg ${QUORVANE_INSTALL_STAGE}/display.cfg
  ${QUORVANE_INSTALL_STAGE}/${QUORVANE_APP_ID}.png ${QUORVANE_MAN_PAGES_GZ}
  ${QUORVANE_INSTALL_STAGE}/changelog.gz)

# ---- the rules: the program ---------------------------------------------------
install(TARGETS quorvane quorvane-cli RUNTIME DESTINATION bin COMPONENT program)
# The printing module, which the program loads from ../QUORVANE_MODULE_DIR on the
# first print.
install(TARGETS quorvane-printing LIBRARY DESTINATION ${QUORVANE_MODULE_DIR} NAMELINK_SKIP COMPONENT program)
# The importer beside the program: Tools > Import SWORD Bible runs it.
if(TARGET quorvane-import)
  install(TARGETS quorvane-import RUNTIME DESTINATION bin COMPONENT program)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${QUORVANE_APP_ID}.desktop DESTINATION share/applications
        COMPONENT program)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${QUORVANE_APP_ID}.metainfo.xml DESTINATION share/metainfo
        COMPONENT program)
install(FILES ${CMAKE_SOURCE_DIR}/src/app/resources/quorvane.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${QUORVANE_APP_ID}.svg COMPONENT program)
install(FILES ${QUORVANE_INSTALL_STAGE}/${QUORVANE_APP_ID}.png DESTINATION share/icons/hicolor/256x256/apps
        COMPONENT program)
install(FILES ${QUORVANE_MAN_PAGES_GZ} DESTINATION share/man/man1 COMPONENT program)

# ---- the rules: the library -------------------------------------------------------
# data/: our own lists, Units.rtf, help/, and the first-start window.ini and
# bookmarks.dat.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${QUORVANE_SHARE} COMPONENT data)
install(FILES ${QUORVANE_INSTALL_STAGE}/general.cfg ${QUORVANE_INSTALL_STAGE}/display.cfg
        DESTINATION ${QUORVANE_SHARE} COMPONENT data)

# Each package's copyright (one file for both, naming every part of either)
# and changelog.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${QUORVANE_INSTALL_STAGE}/changelog.gz
        DESTINATION share/doc/quorvane COMPONENT program)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${QUORVANE_INSTALL_STAGE}/changelog.gz
        DESTINATION share/doc/quorvane-data COMPONENT data)

# The imported library (translations, ORV/, commentaries/, strong/, notes/, names.dat,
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
    set(skip quorvane quorvane-cli quorvane-import libquorvane-printing.so .imported window.ini bookmarks.dat general.cfg display.cfg ${QUORVANE_DATA_NAMES})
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
" COMPONENT data)

# ---- the Debian packages ------------------------------------------------------
# quorvane (the programs and the desktop files, for this architecture) depends
# on quorvane-data of the same version (the library, for every architecture).
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvane Bible developers")
# The Maintainer field: DEBFULLNAME and DEBEMAIL (as Debian's tools take
# them) when DEBEMAIL is set at configure time, else QUORVANE_MAINTAINER.
set(QUORVANE_MAINTAINER "The Quorvane Bible developers <${QUORVANE_CONTACT}>"
    CACHE STRING "The Maintainer of the Debian packages when DEBEMAIL is not set")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVANE_MAINTAINER}")
if(NOT "$ENV{DEBEMAIL}" STREQUAL "")
  if("$ENV{DEBEMAIL}" MATCHES "<")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "$ENV{DEBEMAIL}")
  elseif(NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quorvane Bible developers <$ENV{DEBEMAIL}>")
  endif()
endif()
# No Homepage field while the web site is the placeholder address.
if(NOT QUORVANE_WEBSITE MATCHES "example\\.(org|com|net)")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUORVANE_WEBSITE})
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME quorvane)
set(CPACK_COMPONENT_PROGRAM_DEPENDS data)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "Bible reader and study tool
Quorvane Bible reads the Bible beside a verse commentary and your own notes,
searches it, keeps bookmarks and opens study tools: Strong's lexicon, Bible
names, Nave's topics, stories, parables, miracles and prophecies. It comes
with the King James Version, the World English Bible and the Reina-Valera
1909 (in quorvane-data), a command-line companion, quorvane-cli, and
quorvane-import, which imports the SWORD Bible modules installed on the
computer.")
# The libraries the executables link, found by dpkg-shlibdeps; Qt's platform
# plugins (X11, Wayland) and the SVG plugins (the logo: window icon, About
# box) are loaded at run time, so they are named here.
# xdg-utils: xdg-open opens what the program hands the desktop (the web site,
# the e-mail address) outside a desktop session that does it itself.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "fonts-dejavu-core, xdg-utils")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME quorvane-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "Bible texts, commentary and study data of Quorvane Bible
The library that Quorvane Bible reads, in its plain-text formats: the King
James Version (also with Strong's numbers), the World English Bible, the
Reina-Valera 1909 (Spanish), Matthew Henry's Concise Commentary, Strong's
Hebrew and Greek lexicon, Bible names, Nave's Topical Bible, and lists of
stories, parables, miracles and prophecies, a table of units and the help
pages. The texts are in the public domain.")
include(CPack)
