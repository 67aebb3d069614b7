# The desktop program in a freedesktop desktop's application menu: its desktop entry, its icon in
# the hicolor theme at every size of KELVARO_ICON_SIZES, and its AppStream metainfo for software
# centres.

install(FILES ${KELVARO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${KELVARO_APP_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${KELVARO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KELVARO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The PNG files are drawn at build time by the same code as the window icon.
set(themeDir ${CMAKE_CURRENT_BINARY_DIR}/hicolor)
set(iconFiles)
foreach(edge IN LISTS KELVARO_ICON_SIZES)
  list(APPEND iconFiles ${themeDir}/${edge}x${edge}/apps/${KELVARO_APP_ID}.png)
endforeach()
list(JOIN KELVARO_ICON_SIZES "," iconSizesArgument)
add_custom_command(
  OUTPUT ${iconFiles}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:kelvaro-icon-export> --sizes ${iconSizesArgument}
          --hicolor ${themeDir} --name ${KELVARO_APP_ID}
  DEPENDS kelvaro-icon-export
  COMMENT "Drawing the hicolor icons"
  VERBATIM)
add_custom_target(kelvaro_hicolor_icons ALL DEPENDS ${iconFiles})
foreach(edge IN LISTS KELVARO_ICON_SIZES)
  install(FILES ${themeDir}/${edge}x${edge}/apps/${KELVARO_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${edge}x${edge}/apps)
endforeach()
