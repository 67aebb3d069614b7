# Install-time script (Windows): copies into the installed bin folder every DLL that the installed
# programs load and that is found in KELVARO_DEPLOY_DLL_FOLDERS, leaving out the system's own.
# DLLs already in the bin folder (Qt's from windeployqt, the compiler's run-time) stay as they are.
# Set before it runs: KELVARO_DEPLOY_BINDIR, KELVARO_DEPLOY_PROGRAMS (file names),
# KELVARO_DEPLOY_DLL_FOLDERS; and, where the system's own DLLs are not there to be found (a cross
# build), KELVARO_DEPLOY_SYSTEM_DLLS, a regular expression of their lower-case names.
set(binFolder "${CMAKE_INSTALL_PREFIX}/${KELVARO_DEPLOY_BINDIR}")
set(executables)
foreach(program IN LISTS KELVARO_DEPLOY_PROGRAMS)
  list(APPEND executables "${binFolder}/${program}")
endforeach()

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${executables}
  DIRECTORIES "${binFolder}" ${KELVARO_DEPLOY_DLL_FOLDERS}
  RESOLVED_DEPENDENCIES_VAR resolved
  UNRESOLVED_DEPENDENCIES_VAR unresolved
  PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-" ${KELVARO_DEPLOY_SYSTEM_DLLS}
  POST_EXCLUDE_REGEXES "[/\\\\][Ww][Ii][Nn][Dd][Oo][Ww][Ss][/\\\\]")

file(REAL_PATH "${binFolder}" binFolder)
foreach(dll IN LISTS resolved)
  get_filename_component(dllFolder "${dll}" DIRECTORY)
  file(REAL_PATH "${dllFolder}" dllFolder)
  if(NOT dllFolder STREQUAL binFolder)
    file(INSTALL "${dll}" DESTINATION "${binFolder}")
  endif()
endforeach()
if(unresolved)
  message(WARNING "DLLs the programs load that were not found: ${unresolved}")
endif()
