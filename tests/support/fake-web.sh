# Sourced by the scripts that run avdesk against the fake web (the demo, the process-level sign-in test).
#
# start_fake_web <output file> <krc-fake-web> [arguments...]
# Starts the fake web in the background and waits, 20 s at most, until it has printed its domain and the CA file
# to trust, or has ended. Then FAKEWEB_PID is the server, and avdesk's settings (AVDESK_WEB_DOMAIN,
# AVDESK_TOKEN_SERVICE, AVDESK_REST_API, AVDESK_CA_FILE) point at it. Returns 1 with the reason in FAKEWEB_ERROR
# when it did not start.
start_fake_web() {
    local out="$1" domain ca
    shift
    "$@" >"$out" 2>&1 &
    FAKEWEB_PID=$!
    for _ in $(seq 200); do
        grep -q '^ca=' "$out" && break
        kill -0 "$FAKEWEB_PID" 2>/dev/null || break
        sleep 0.1
    done
    domain=$(sed -n 's/^domain=//p' "$out")
    ca=$(sed -n 's/^ca=//p' "$out")
    if [ -z "$domain" ] || [ -z "$ca" ]; then
        if kill -0 "$FAKEWEB_PID" 2>/dev/null; then
            FAKEWEB_ERROR="the fake web did not start within 20 s: $(cat "$out")"
        else
            FAKEWEB_ERROR="the fake web ended: $(cat "$out")"
        fi
        return 1
    fi
    export AVDESK_WEB_DOMAIN="$domain" AVDESK_TOKEN_SERVICE="$domain" AVDESK_REST_API="$domain" AVDESK_CA_FILE="$ca"
}

# fake_web_access_token: signs in as the browser would (the sign-in host hands out a code, the token service
# exchanges it) and prints the access token. Needs the settings start_fake_web exported. Returns 1 when a step fails.
fake_web_access_token() {
    local port="${AVDESK_WEB_DOMAIN##*:}" landing code reply token
    landing=$(curl -sS --max-time 10 --cacert "$AVDESK_CA_FILE" -o /dev/null -w '%{redirect_url}' \
        "$AVDESK_WEB_DOMAIN/oauth/authorize?client_id=Qm7TbRxn2VcKdH9pLsZ3e&response_type=code&redirect_uri=https%3A%2F%2Flocalhost:$port%2Floginsuccess%3Fapp%3DCAVKRC") ||
        return 1
    case "$landing" in
    *code=*) code=${landing##*code=} ;;
    *) return 1 ;;
    esac
    reply=$(curl -sS --max-time 10 --cacert "$AVDESK_CA_FILE" -H 'Content-Type: application/json' \
        -d "{\"code\":\"$code\"}" "$AVDESK_TOKEN_SERVICE/authorize?product=CAVKRC") || return 1
    token=$(sed -n 's/.*"access_token":"\([^"]*\)".*/\1/p' <<<"$reply")
    [ -n "$token" ] || return 1
    echo "$token"
}
