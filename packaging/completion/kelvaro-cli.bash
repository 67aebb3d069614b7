# Bash completion for kelvaro-cli: its commands, their options and the values those options
# take (series names, output formats and notations, counts), and file names after --stock.
# Installed as bash-completion/completions/kelvaro-cli, where bash-completion loads it on demand;
# it needs nothing from bash-completion itself.

_kelvaro_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  # "--option=value": bash splits the word at "=", so the option is the word before the "=".
  if [[ $cur == = ]]; then
    cur=
  elif [[ $prev == = ]] && ((COMP_CWORD >= 2)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  fi

  # The command is the first word; an operand that is none, or an option of the grid mode, starts
  # the grid mode (whose VALUE is the operand). No option before the command takes a value. After
  # "--" every word is an operand.
  local command='' optionsEnded=0 word i
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ $word == -- ]]; then
      optionsEnded=1
      [[ -n $command ]] || command=grid
    elif [[ -z $command && ($word == --low-range || $word == --phases) ]]; then
      command=grid
    elif [[ -z $command && $word != -* ]]; then
      case $word in
        find | series | divider) command=$word ;;
        *) command=grid ;;
      esac
    fi
  done

  local series="E3 E6 E12 E24 E48 E96 E192"
  local units="si rkm plain"
  local options='' operands=''
  case $command in
    find)
      case $prev in
        --series) operands=$series ;;
        --units) operands=$units ;;
        --format) operands="tsv csv json" ;;
        --resistors) operands="1 2 3" ;;
        --connections) operands="any series parallel" ;;
        --sort) operands="error value" ;;
        --stock) _kelvaro_cli_stock_files "$cur"; return ;;
        --range | --exclude | --limit) return ;;
      esac
      options="--series --range --exclude --stock --resistors --connections --sort --limit
               --format --units --help -h"
      ;;
    divider)
      case $prev in
        --series) operands=$series ;;
        --units) operands=$units ;;
        --format) operands="tsv csv json" ;;
        --legs) operands="1 2" ;;
        --sort) operands="error impedance" ;;
        --stock) _kelvaro_cli_stock_files "$cur"; return ;;
        --ratio | --vin | --vout | --vref | --impedance | --range | --exclude | --limit) return ;;
      esac
      options="--ratio --vin --vout --vref --legs --impedance --series --range --exclude --stock
               --sort --limit --format --units --help -h"
      ;;
    series)
      case $prev in
        --units) operands=$units ;;
        --range) return ;;
        *)
          # The series name, until one is given.
          local given=0
          for ((i = 2; i < COMP_CWORD; i++)); do
            [[ ${COMP_WORDS[i]} == E[0-9]* ]] && given=1
          done
          ((given)) || operands=$series
          ;;
      esac
      options="--range --units --help -h"
      ;;
    grid)
      options="--low-range --phases --help -h"
      ;;
    *)
      options="--low-range --phases --help -h --version"
      operands="find series divider"
      ;;
  esac

  if [[ $cur == -* ]] && ((!optionsEnded)); then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  else
    mapfile -t COMPREPLY < <(compgen -W "$operands" -- "$cur")
  fi
}

# A stock list: a file, or "-" for standard input.
_kelvaro_cli_stock_files() {
  compopt -o filenames 2> /dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$1"; compgen -W - -- "$1")
}

complete -F _kelvaro_cli kelvaro-cli
