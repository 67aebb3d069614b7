# The bash completion of kelvaro-cli, with the options' defaults from the one file that names
# them, named after the command in bash-completion's folder under the data folder (/usr/share,
# /usr/local/share, ~/.local/share): bash-completion looks for it there, and loads it the first
# time the command is completed.
include(${PROJECT_SOURCE_DIR}/engine/listing/option_defaults.cmake)
set(KELVARO_BASH_COMPLETION ${CMAKE_CURRENT_BINARY_DIR}/completion/kelvaro-cli.bash)
configure_file(completion/kelvaro-cli.bash.in ${KELVARO_BASH_COMPLETION} @ONLY)
install(FILES ${KELVARO_BASH_COMPLETION}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME kelvaro-cli)
