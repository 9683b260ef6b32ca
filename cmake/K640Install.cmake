# Installing (cmake --install) and the Debian package (cpack -G DEB). The programs go into bin/,
# their shipped files into share/k640/, where an installed program looks for them beside bin/
# (../share/k640), and the desktop's files where a Linux desktop finds them.

include(GNUInstallDirs)
set(K640_DATA_DIR ${CMAKE_INSTALL_DATADIR}/k640)
set(K640_APP_ID org.k640.k640)

install(TARGETS k640 k640-cli k640-virtual-radio RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/English.Ini resources/Chinese.Ini resources/SysInfo.Ini DESTINATION ${K640_DATA_DIR})
install(DIRECTORY resources/help/ DESTINATION ${K640_DATA_DIR}/help)

install(FILES resources/desktop/${K640_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/${K640_APP_ID}.mime.xml RENAME ${K640_APP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
configure_file(resources/desktop/${K640_APP_ID}.metainfo.xml.in ${K640_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${K640_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES resources/icons/k640-${size}.png RENAME k640.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES resources/icons/k640.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(FILES resources/completion/k640-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Compressed as Debian keeps them, without a time stamp, when the project is configured: the
# install needs nothing built but the programs.
function(k640_gzip source target)
  execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${target} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(page k640 k640-cli k640-virtual-radio)
  configure_file(resources/man/${page}.1.in man/${page}.1 @ONLY)
  k640_gzip(${PROJECT_BINARY_DIR}/man/${page}.1 ${PROJECT_BINARY_DIR}/man/${page}.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The changelog names the version it describes: a new version needs its entry.
file(STRINGS resources/debian/changelog K640_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT K640_CHANGELOG_TOP MATCHES "^k640 \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "resources/debian/changelog begins with \"${K640_CHANGELOG_TOP}\", not version ${PROJECT_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS resources/debian/changelog)
k640_gzip(${PROJECT_SOURCE_DIR}/resources/debian/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES resources/debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME k640)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "K-640 maintainers <maintainers@k640.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming software for K-640 two-way radios")
# Debian's tools show the description in 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Reads the memory of a K-640(UHF) or K-640(VHF) radio over a serial\n"
    "programming cable, edits its channels, squelch tones, function settings\n"
    "and embedded message, writes it into one radio after another, and keeps\n"
    "codeplugs in .dat files. With k640-cli, the command-line companion, and\n"
    "k640-virtual-radio, a radio on a pseudo-terminal for trying the program\n"
    "without one.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# The libraries the programs link come from dpkg-shlibdeps; what they load at run time is named here:
# the platform plugins, and a Song face with the Chinese glyphs for the printout.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-arphic-uming | fonts-noto-cjk")
# xdg-open hands the user guide to the browser; Qt's own buttons and dialogs speak Chinese with
# Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
include(CPack)
