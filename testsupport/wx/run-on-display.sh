#!/bin/sh
# Runs a command on a virtual X server of its own:
#   run-on-display.sh [-s "server arguments"] command [argument ...]
#
# It stands in for `xvfb-run -a`, which takes the first display number
# without a lock file in /tmp and tries the next one when its server loses
# that number to another. When many tests start together a run can lose ten
# times; xvfb-run then stops trying and runs the command anyway, on a display
# that another test's server owns (whose cookie the command lacks:
# "Authorization required, but no authorization protocol specified") or that
# no server serves, and the toolkit refuses to start. Here the X server
# picks a free number itself (-displayfd) by binding the display's sockets,
# so two servers never share one, and the command only runs once its own
# server has come up.
#
# The server is given a minute to come up (a busy machine takes seconds);
# LADIX_TEST_TIME_SCALE, a positive decimal factor as for the tests' own
# waits, stretches the minute.
#
# The exit status is the command's; 1 when the server did not start.
set -eu

# $1 seconds times LADIX_TEST_TIME_SCALE, rounded up to a whole second; $1
# itself when the factor is unset or not a positive decimal number.
scaled_seconds() {
    scale=${LADIX_TEST_TIME_SCALE-1}
    case $scale in
    *[!0-9.]* | *.*.*) scale=1 ;; # not a decimal number
    *[1-9]*) ;;
    *) scale=1 ;; # empty, or zero
    esac
    whole=${scale%%.*}
    whole=${whole#"${whole%%[!0]*}"}
    fraction=
    case $scale in
    *.*) fraction=${scale#*.} ;;
    esac
    # Thousandths, with a leading 1 so that a leading 0 does not read as octal.
    thousandths=$(($(printf '1%.3s' "${fraction}000") - 1000))
    milliseconds=$(($1 * (${whole:-0} * 1000 + thousandths)))
    echo $(((milliseconds + 999) / 1000 > 0 ? (milliseconds + 999) / 1000 : 1))
}

server_args="-screen 0 1280x1024x24"
if [ "${1-}" = "-s" ]; then
    server_args=$2
    shift 2
fi
if [ $# -eq 0 ]; then
    echo "usage: $0 [-s \"server arguments\"] command [argument ...]" >&2
    exit 2
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/ladix-display.XXXXXX")
server=
command=
clean_up() {
    if [ -n "$command" ]; then
        kill "$command" 2>/dev/null || true
    fi
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap clean_up EXIT
trap 'exit 143' TERM
trap 'exit 129' HUP
trap 'exit 130' INT

# The server accepts every cookie of its authority file, whatever display an
# entry names; the command's entry for the display the server picks is added
# once the number is known.
cookie=$(mcookie)
auth="$dir/Xauthority"
touch "$auth"
xauth -q -f "$auth" add :0 . "$cookie"

: >"$dir/display"
# shellcheck disable=SC2086 # the server arguments are separate words
Xvfb -displayfd 3 $server_args -nolisten tcp -auth "$auth" 3>"$dir/display" 2>"$dir/server.log" &
server=$!
# The server writes the number and a line end once it accepts clients.
limit=$(scaled_seconds 60)
give_up=$(($(date +%s) + limit))
while [ "$(wc -l <"$dir/display")" -eq 0 ]; do
    if ! kill -0 "$server" 2>/dev/null; then
        server=
        echo "$0: the X server did not start:" >&2
        cat "$dir/server.log" >&2
        exit 1
    fi
    if [ "$(date +%s)" -ge "$give_up" ]; then
        echo "$0: the X server did not start: it took no clients within $limit s" \
            "(LADIX_TEST_TIME_SCALE stretches the limit):" >&2
        cat "$dir/server.log" >&2
        exit 1
    fi
    sleep 0.05
done
display=":$(head -n 1 "$dir/display")"
xauth -q -f "$auth" add "$display" . "$cookie"

# Started in the background, so that a signal ending this script ends the
# command too instead of waiting for it.
DISPLAY=$display XAUTHORITY=$auth "$@" &
command=$!
status=0
wait "$command" || status=$?
command=
exit "$status"
