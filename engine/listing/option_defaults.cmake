# The defaults of the options a listing query is built from, named once. The build writes them
# into listing/option_defaults.h (and so the option structs of kelvaro-cli), the help texts of
# kelvaro-cli, its manual page and its bash completion; tests/cli/documented_defaults_test.py
# checks that the help, the manual page and the program agree. Choices are written as the command
# line writes them.
set(KELVARO_DEFAULT_SERIES E24)         # --series: the parts when no stock list is given
set(KELVARO_DEFAULT_RANGE 1..10M)       # --range: the values a series' parts take
set(KELVARO_DEFAULT_LIMIT 20)           # --limit: how many results are listed
set(KELVARO_DEFAULT_FORMAT tsv)         # --format when standard output is not a terminal
set(KELVARO_DEFAULT_TERMINAL_FORMAT table) # --format when it is one
set(KELVARO_DEFAULT_UNITS si)           # --units: how values are written
set(KELVARO_DEFAULT_RESISTORS 2)        # find --resistors: the most parts of a network
set(KELVARO_DEFAULT_CONNECTIONS any)    # find --connections
set(KELVARO_DEFAULT_FIND_SORT error)    # find --sort
set(KELVARO_DEFAULT_LEGS 1)             # divider --legs: the most parts of a leg
set(KELVARO_DEFAULT_DIVIDER_SORT error) # divider --sort
set(KELVARO_DEFAULT_IMPEDANCE 1k..1M)   # divider --impedance: r1 + r2 of a divider one would build
# The tolerance in percent of a series' parts when neither a stock line nor --part-tolerance
# states one: the tolerance that series is sold in. A union of series takes its finest member's.
set(KELVARO_DEFAULT_TOLERANCE_E3 5)
set(KELVARO_DEFAULT_TOLERANCE_E6 5)
set(KELVARO_DEFAULT_TOLERANCE_E12 5)
set(KELVARO_DEFAULT_TOLERANCE_E24 5)
set(KELVARO_DEFAULT_TOLERANCE_E48 2)
set(KELVARO_DEFAULT_TOLERANCE_E96 1)
set(KELVARO_DEFAULT_TOLERANCE_E192 0.5)
