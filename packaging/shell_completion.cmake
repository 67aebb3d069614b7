# The bash completion of kelvaro-cli, named after the command in bash-completion's folder under
# the data folder (/usr/share, /usr/local/share, ~/.local/share): bash-completion looks for it
# there, and loads it the first time the command is completed.
install(FILES completion/kelvaro-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME kelvaro-cli)
