#!/usr/bin/env bash
# The installed bash completion against the program it completes: every command that
# "k640-cli --help" lists and every option of each command's usage line is offered, and file
# names are offered by the kind of file the command reads or writes.
# usage: bash-completion.sh COMPLETION-FILE K640-CLI
set -euo pipefail
completion=$1 cli=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# shellcheck source=/dev/null
source "$completion"
complete -p k640-cli > /dev/null || fail "the file registers no completion for k640-cli"
# offered WORD...: the words offered for the command line ending in the last word.
offered() {
    COMP_WORDS=(k640-cli "$@"); COMP_CWORD=$#; COMPREPLY=()
    _k640_cli
    printf '%s\n' "${COMPREPLY[@]}"
}

commands=$("$cli" --help | sed -n '/^commands:/,/^$/p' | grep -E '^  [a-z]' | awk '{print $1}')
[ -n "$commands" ] || fail "no commands in k640-cli --help"
# Words are gathered before grep looks at them: a grep -q that ends early must not break a pipe.
first=$(offered '')
for command in $commands; do
    grep -qx "$command" <<< "$first" || fail "the command $command is not offered"
    usage=$("$cli" "$command" --help | head -1)
    options=$(offered "$command" -)
    for option in $(grep -oE '(^| |\[)--?[a-z][a-z-]*' <<< "$usage" | tr -d ' ['); do
        grep -qx -- "$option" <<< "$options" || fail "$command: $option of \"$usage\" is not offered"
    done
done

cd "$scratch"
touch codeplug.dat OLD.DAT channels.csv codeplug.json printout.pdf notes.txt
mkdir folder
# command line | what must be offered | what must not
cases=(
    "dump ''|codeplug.dat OLD.DAT folder|channels.csv notes.txt"
    "import ''|channels.csv folder|codeplug.dat"
    "export codeplug.dat -o ''|channels.csv|codeplug.dat"
    "import channels.csv -o ''|codeplug.dat|channels.csv"
    "diff ''|codeplug.dat codeplug.json|channels.csv"
    "load ''|codeplug.json|codeplug.dat"
    "print codeplug.dat --pdf ''|printout.pdf|codeplug.dat"
    "station codeplug.dat --log ''|channels.csv|codeplug.dat"
)
for case in "${cases[@]}"; do
    IFS='|' read -r line wanted unwanted <<< "$case"
    eval "words=($line)"
    got=$(offered "${words[@]}")
    for name in $wanted; do grep -qx "$name" <<< "$got" || fail "k640-cli $line does not offer $name: $got"; done
    for name in $unwanted; do ! grep -qx "$name" <<< "$got" || fail "k640-cli $line offers $name"; done
done
echo "completion offers every command, every option and the right files"
