# A stripped install (CPACK_STRIP_FILES, cmake --install --strip) also drops the programs' .comment
# section, the compilers' identification strings that the C run-time objects bring along, as
# Debian's packaging tools do: nothing reads it.
set(strippedPrograms $<TARGET_FILE_NAME:kelvaro-cli>)
if(KELVARO_BUILD_GUI)
  list(APPEND strippedPrograms $<TARGET_FILE_NAME:kelvaro> $<TARGET_FILE_NAME:kelvaro-networks>)
endif()
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program IN ITEMS ${strippedPrograms})
      execute_process(
        COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
