# Windows: the program's icon and version information in kelvaro.exe, no console window for the
# desktop program, kelvaro-cli's manifest, and, on install, Qt's libraries and plugins beside the
# program (windeployqt) and the compiler's run-time libraries beside both programs, so the
# installed bin folder runs on a machine without Qt or Visual Studio. Written for MSVC and the Qt 6
# of the Qt installer; the MinGW cross build (without the window) takes the manifest and the
# install.

if(KELVARO_BUILD_GUI)
  # The .ico file is drawn at build time by the same code as the window icon. The tool is a Qt
  # program, so it runs with Qt's DLLs (the folder of Qt6Core.dll) on its PATH.
  set(icoFile ${CMAKE_CURRENT_BINARY_DIR}/kelvaro.ico)
  list(JOIN KELVARO_ICON_SIZES "," iconSizesArgument)
  add_custom_command(
    OUTPUT ${icoFile}
    COMMAND ${CMAKE_COMMAND} -E env --modify PATH=path_list_prepend:$<TARGET_FILE_DIR:Qt6::Core>
            QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:kelvaro-icon-export> --sizes ${iconSizesArgument} --ico ${icoFile}
    DEPENDS kelvaro-icon-export
    COMMENT "Drawing the Windows icon"
    VERBATIM)
  add_custom_target(kelvaro_windows_icon DEPENDS ${icoFile})

  set(KELVARO_ICO_FILE ${icoFile})
  set(resourceScript ${CMAKE_CURRENT_BINARY_DIR}/kelvaro.rc)
  configure_file(kelvaro.rc.in ${resourceScript} @ONLY)
  target_sources(kelvaro PRIVATE ${resourceScript})
  set_source_files_properties(${resourceScript} TARGET_DIRECTORY kelvaro
                              PROPERTIES OBJECT_DEPENDS ${icoFile})
  add_dependencies(kelvaro kelvaro_windows_icon)
  set_target_properties(kelvaro kelvaro-networks PROPERTIES WIN32_EXECUTABLE ON)

  if(TARGET Qt6::windeployqt)
    set(windeployqt $<TARGET_FILE:Qt6::windeployqt>)
  else()
    find_program(KELVARO_WINDEPLOYQT windeployqt HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}"
                 REQUIRED)
    set(windeployqt ${KELVARO_WINDEPLOYQT})
  endif()
  # Widgets draw in software: no translations, Direct3D shader compiler or software OpenGL needed.
  install(CODE "
    execute_process(
      COMMAND \"${windeployqt}\" $<IF:$<CONFIG:Debug>,--debug,--release>
              --no-translations --no-system-d3d-compiler --no-opengl-sw
              \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:kelvaro>\"
      COMMAND_ERROR_IS_FATAL ANY)")
endif()

# kelvaro-cli's manifest makes UTF-8 its process code page, so that its arguments and file names
# arrive as typed, whatever the system's code page.
set(KELVARO_CLI_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/kelvaro-cli.manifest)
if(MSVC)
  target_sources(kelvaro-cli PRIVATE ${KELVARO_CLI_MANIFEST})
else()
  set(cliResourceScript ${CMAKE_CURRENT_BINARY_DIR}/kelvaro-cli.rc)
  configure_file(kelvaro-cli.rc.in ${cliResourceScript} @ONLY)
  target_sources(kelvaro-cli PRIVATE ${cliResourceScript})
  set_source_files_properties(${cliResourceScript} TARGET_DIRECTORY kelvaro-cli
                              PROPERTIES OBJECT_DEPENDS ${KELVARO_CLI_MANIFEST})
endif()

set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${CMAKE_INSTALL_BINDIR})
include(InstallRequiredSystemLibraries)

# Other DLLs the programs load, such as MPFR and GMP (the engine's arithmetic on MSVC, whose long
# double is not the x87 format) from vcpkg: looked for beside their import libraries (lib\) and in
# the bin\ folder next to it, and copied into the installed bin folder.
set(dllFolders)
foreach(library IN ITEMS ${MPFR_LIBRARY} ${GMP_LIBRARY})
  if(library)
    get_filename_component(libraryFolder ${library} DIRECTORY)
    list(APPEND dllFolders ${libraryFolder} ${libraryFolder}/../bin)
  endif()
endforeach()
set(programFiles $<TARGET_FILE_NAME:kelvaro-cli>)
if(KELVARO_BUILD_GUI)
  list(APPEND programFiles $<TARGET_FILE_NAME:kelvaro> $<TARGET_FILE_NAME:kelvaro-networks>)
endif()
install(CODE "
  set(KELVARO_DEPLOY_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(KELVARO_DEPLOY_PROGRAMS \"${programFiles}\")
  set(KELVARO_DEPLOY_DLL_FOLDERS \"${dllFolders}\")")
if(CMAKE_CROSSCOMPILING)
  # Built on another system (mingw-w64 on Linux): the programs' imports are read with the cross
  # toolchain's objdump, and Windows' own DLLs, which are not there to be found, are left out.
  install(CODE "
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")
    set(KELVARO_DEPLOY_SYSTEM_DLLS \"^(kernel32|msvcrt|user32|advapi32|shell32|ole32)\\\\.dll$\")")
endif()
install(SCRIPT install_program_dlls.cmake)
