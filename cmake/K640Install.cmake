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
configure_file(resources/desktop/${K640_APP_ID}.metainfo.xml.in ${K640_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${K640_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES resources/icons/k640-${size}.png RENAME k640.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES resources/icons/k640.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(FILES resources/completion/k640-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

foreach(page k640 k640-cli k640-virtual-radio)
  configure_file(resources/man/${page}.1.in man/${page}.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME k640)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "K-640 maintainers <maintainers@k640.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming software for K-640 two-way radios")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Reads the memory of a K-640(UHF) or K-640(VHF) radio over a serial programming cable, edits\n"
    "its channels, squelch tones, function settings and embedded message, writes it into one radio\n"
    "after another, and keeps codeplugs in .dat files. With k640-cli, the command-line companion,\n"
    "and k640-virtual-radio, a radio on a pseudo-terminal for trying the program without one.")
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
