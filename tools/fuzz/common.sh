# Shared by run.sh and long.sh (sourced).
# Longest input each door is given: whole saves for load_game, the runtime and
# the online client's answers, a few lines elsewhere.
max_len() {
  case "$1" in
    runtime | online_answers | voyage_file) echo 24576 ;;
    load_game) echo 16384 ;;
    engine_calls) echo 8192 ;;
    *) echo 4096 ;;
  esac
}
