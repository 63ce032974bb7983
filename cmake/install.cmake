# What `cmake --install` puts into a prefix, and the Debian package CPack makes of it.
include(GNUInstallDirs)

set(VELARO_ICON_SIZES 16 22 24 32 48 64 128 256)
add_executable(rendericons ${PROJECT_SOURCE_DIR}/tools/rendericons.cpp)
target_link_libraries(rendericons PRIVATE Qt6::Gui Qt6::Svg)
set(VELARO_ICON_PNGS)
foreach(size IN LISTS VELARO_ICON_SIZES)
    list(APPEND VELARO_ICON_PNGS ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/velaro.png)
endforeach()
add_custom_command(OUTPUT ${VELARO_ICON_PNGS}
    COMMAND rendericons ${PROJECT_SOURCE_DIR}/resources/icons/velaro.svg
            ${CMAKE_BINARY_DIR}/icons ${VELARO_ICON_SIZES}
    DEPENDS rendericons ${PROJECT_SOURCE_DIR}/resources/icons/velaro.svg
    COMMENT "Rendering the icon in the theme's sizes")
add_custom_target(velaro_icons ALL DEPENDS ${VELARO_ICON_PNGS})

install(TARGETS velaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/velaro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/velaro.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME org.velaro.Velaro.metainfo.xml)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/velaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS VELARO_ICON_SIZES)
    install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/velaro.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/docs/velaro.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velaro developers <velaro@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tabbed web browser: many web pages in one window")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Qt runtime the program links, and the translations of Qt's own dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), libqt6dbus6 (>= 6.4), libqt6printsupport6 (>= 6.4), libqt6svg6 (>= 6.4), libqt6quick6 (>= 6.4), libqt6quickwidgets6 (>= 6.4), libqt6webenginecore6 (>= 6.4), libqt6webenginewidgets6 (>= 6.4), libqt6webenginecore6-bin (>= 6.4), qt6-qpa-plugins (>= 6.4), libssl3 (>= 3.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk")
include(CPack)
