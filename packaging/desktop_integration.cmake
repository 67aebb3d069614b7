# The desktop programs in a freedesktop desktop's application menu, kelvaro and kelvaro-networks,
# each under its own application id: its desktop entry, its icon in the hicolor theme at every
# size of KELVARO_ICON_SIZES, and its AppStream metainfo for software centres.

list(JOIN KELVARO_ICON_SIZES "," iconSizesArgument)
# appId: the program's application id; art: the drawing kelvaro-icon-export draws (--art).
function(kelvaro_desktop_program appId art)
  install(FILES ${appId}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  configure_file(${appId}.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${appId}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${appId}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The PNG files are drawn at build time by the same code as the window icon.
  set(themeDir ${CMAKE_CURRENT_BINARY_DIR}/hicolor)
  set(iconFiles)
  foreach(edge IN LISTS KELVARO_ICON_SIZES)
    list(APPEND iconFiles ${themeDir}/${edge}x${edge}/apps/${appId}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${iconFiles}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:kelvaro-icon-export> --art ${art} --sizes ${iconSizesArgument}
            --hicolor ${themeDir} --name ${appId}
    DEPENDS kelvaro-icon-export
    COMMENT "Drawing the hicolor icons of ${appId}"
    VERBATIM)
  add_custom_target(${appId}_hicolor_icons ALL DEPENDS ${iconFiles})
  foreach(edge IN LISTS KELVARO_ICON_SIZES)
    install(FILES ${themeDir}/${edge}x${edge}/apps/${appId}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${edge}x${edge}/apps)
  endforeach()
endfunction()

kelvaro_desktop_program(${KELVARO_APP_ID} window)
kelvaro_desktop_program(${KELVARO_NETWORKS_APP_ID} networks)
