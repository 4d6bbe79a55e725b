# What a run without a window maps: no SDL, and so none of the sound server, codec, display or
# desktop-bus libraries SDL brings along, and no TLS (libcurl waits for the first request). The
# font library is mapped by each of these runs: the loader's trace is read, not merely empty.
# Usage: sh loaded_libraries.sh GAME [CAKE_GAME]
exe=$1
cake=$2
unwanted='libSDL2|libpulse|libsndfile|libFLAC|libvorbis|libopus|libmpg123|libmp3lame|libasound|libX11|libxcb|libwayland|libdbus|libsystemd|libgcrypt|libcurl|libssl|libcrypto|libgnutls|libnettle|libldap|libssh|librtmp'
status=0
check() {
    # $1: what the run is; $2: whether the font library must be among its libraries; the rest:
    # the command.
    what=$1
    font=$2
    shift 2
    trace=$(LD_DEBUG=libs "$@" 2>&1 >/dev/null) || { echo "$what: exit $?"; status=1; return; }
    loaded=$(echo "$trace" | sed -n 's/.*calling init: //p' | sort -u)
    if [ "$font" = font ] && ! echo "$loaded" | grep -q libfreetype; then
        echo "$what: no libfreetype among the libraries the loader reports:"; echo "$loaded"
        status=1
    fi
    bad=$(echo "$loaded" | grep -E "$unwanted")
    if [ -n "$bad" ]; then
        echo "$what loads:"; echo "$bad"
        status=1
    else
        echo "$what: $(echo "$loaded" | wc -l) libraries, none unwanted"
    fi
}
check "--help" none "$exe" --help
check "the main screen headless" font "$exe" --headless --temporary-profile --frames 30
check "a bot race headless" font "$exe" --headless --temporary-profile --bot --level 1 --car 50
[ -z "$cake" ] || check "the cake game headless" font "$cake" --headless --temporary-profile --frames 30
exit $status
