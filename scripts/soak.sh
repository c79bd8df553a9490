#!/usr/bin/env bash
# A soak on loopback: N simulated rooms (krc-room-sim) on one mosquitto broker, each in a meeting of P participants
# with churn, paired by one controller (krc-soak-driver, a program on the shared SDK's public interface) for M
# minutes. On the way the broker is restarted once and one room is frozen (SIGSTOP, then SIGCONT) for longer than the
# broker waits for it. Every 30 s it prints the controller's resident memory and processor time (utime + stime over
# all its threads, /proc/<pid>/stat); at the end the memory slope (least squares over the samples after the warm-up),
# the processor time of each minute, the SDK's log bytes, and whether every participant list equals its room's.
#
#   scripts/soak.sh [--rooms N] [--participants P] [--minutes M] [--churn "J L MS"] [--warmup MIN]
#                   [--max-slope MB_PER_MIN] [--max-cpu-spread PERCENT] [--cpu-window MIN] [--keepalive S]
#                   [--freeze-for S] [--restart-at S] [--freeze-at S] [--restarts N] [--restart-settle S]
#
#   --rooms 16 --participants 500 --minutes 60   the defaults
#   --churn "5 5 2000"     every 2000 ms, in each room 5 of the longest present leave and 5 join (the default)
#   --warmup MIN           samples before it are left out of the slope and the minute figures (default: until every
#                          room's list of those who left has reached its most, 1,250 at the churn given, and at
#                          least 5 minutes; a third of a run shorter than 15 minutes)
#   --max-slope 0.1        bound of the memory slope after the warm-up, MB/min, within the stretches the broker's
#                          restart and the freeze leave undisturbed (what each adds at once is printed as its step)
#   --max-cpu-spread 20    bound of (max - min) / min of the processor time per minute after the warm-up, averaged
#                          over windows of --cpu-window minutes (default 5; a minute reads in 0.01 s ticks), the
#                          windows holding the broker's restart or the freeze left out, in percent
#   --keepalive 10         the rooms' keep-alive (the broker drops a frozen room after one and a half of it)
#   --freeze-for 25        how long the room is frozen, s
#   --restart-at S         when the broker is restarted (default: at a third of the run; 0: never)
#   --freeze-at S          when the room is frozen (default: at three fifths of the run; 0: never)
#   --restarts N           restart the broker N times, evenly over the run, in place of the one restart (and no
#                          freeze unless --freeze-at is given); --restart-settle S (default 30) after each, the
#                          controller's and the rooms' resident memory is recorded and, churn held for the check,
#                          every room's list is compared with the controller's (printed as "soak: restart k ...").
#                          The memory slope after the warm-up over the whole run, the restarts' steps included, is
#                          then held to --max-slope as well: a step that stays shows in it
#
# The bounds are judged when at least 10 minutes follow the warm-up; a shorter run (the suite's two minutes) checks
# the pairing through the restart and the freeze and the lists. Exits 1 when a list differs, a process died or a
# bound is crossed. BUILD_DIR (default build) holds bin/krc-room-sim and bin/krc-soak-driver; SOAK_KEEP=1 keeps the
# work folder (logs of every process) and says where.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$here/build}"
BIN="$BUILD_DIR/bin"
ROOMS=16 PARTICIPANTS=500 MINUTES=60 CHURN="5 5 2000" WARMUP="" MAX_SLOPE=0.1 MAX_SPREAD=20 CPU_WINDOW=5 KEEPALIVE=10
FREEZE_FOR=25 RESTART_AT="" FREEZE_AT="" RESTARTS=0 RESTART_SETTLE=30
while [ $# -gt 0 ]; do
    case "$1" in
    --rooms) ROOMS="$2" ;;
    --participants) PARTICIPANTS="$2" ;;
    --minutes) MINUTES="$2" ;;
    --churn) CHURN="$2" ;;
    --warmup) WARMUP="$2" ;;
    --max-slope) MAX_SLOPE="$2" ;;
    --max-cpu-spread) MAX_SPREAD="$2" ;;
    --cpu-window) CPU_WINDOW="$2" ;;
    --keepalive) KEEPALIVE="$2" ;;
    --freeze-for) FREEZE_FOR="$2" ;;
    --restart-at) RESTART_AT="$2" ;;
    --freeze-at) FREEZE_AT="$2" ;;
    --restarts) RESTARTS="$2" ;;
    --restart-settle) RESTART_SETTLE="$2" ;;
    *) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
    esac
    shift 2
done
read -r CHURN_JOINS CHURN_LEAVES CHURN_MS <<<"$CHURN"
# The SDK keeps the last 1,000 to 1,250 who left a room: memory climbs until every list is that long.
LEFT_FULL=$(((1250 * CHURN_MS + CHURN_LEAVES * 60000 - 1) / (CHURN_LEAVES * 60000) + 1))
[ -z "$WARMUP" ] && WARMUP=$((MINUTES < 15 ? MINUTES / 3 : LEFT_FULL > 5 ? LEFT_FULL : 5))
DURATION=$((MINUTES * 60))
[ -z "$RESTART_AT" ] && RESTART_AT=$((DURATION / 3))
[ "$RESTARTS" -ge 0 ] && [ "$RESTARTS" -le 100 ] || { echo "soak: --restarts is 0 to 100" >&2; exit 2; }
RESTART_TIMES=()
if [ "$RESTARTS" -gt 0 ]; then
    for k in $(seq "$RESTARTS"); do RESTART_TIMES+=($((DURATION * k / (RESTARTS + 1)))); done
    [ -z "$FREEZE_AT" ] && FREEZE_AT=0
elif [ "$RESTART_AT" -gt 0 ]; then
    RESTART_TIMES+=("$RESTART_AT")
fi
[ -z "$FREEZE_AT" ] && FREEZE_AT=$((DURATION * 3 / 5))
FROZEN=$(((ROOMS + 1) / 2))
for program in krc-room-sim krc-soak-driver; do
    [ -x "$BIN/$program" ] || { echo "soak: FAILED: no $BIN/$program (build it first)" >&2; exit 1; }
done
BROKER_BIN=""
for p in /usr/sbin/mosquitto /usr/bin/mosquitto /usr/local/sbin/mosquitto; do [ -x "$p" ] && BROKER_BIN="$p" && break; done
[ -n "$BROKER_BIN" ] || { echo "soak: FAILED: no mosquitto (scripts/install-deps.sh installs it)" >&2; exit 1; }

WORK=$(mktemp -d)
PIDS=()
BROKER_PID=""
DRIVER_PID=""
stop_all() {
    trap - EXIT INT TERM
    # A process that died has no reader on its pipe: the "quit" written into it must fail, not end this shell with
    # SIGPIPE before the others and the broker are stopped.
    trap '' PIPE
    [ -n "$DRIVER_PID" ] && { echo quit >&"$DRIVER_FD" 2>/dev/null || true; }
    for n in $(seq "$ROOMS"); do
        local fd="SIM${n}_FD" pid="SIM${n}_PID"
        [ -n "${!pid:-}" ] && kill -CONT "${!pid}" 2>/dev/null || true
        [ -n "${!fd:-}" ] && { echo quit >&"${!fd}" 2>/dev/null || true; }
    done
    for _ in $(seq 100); do
        local alive=0
        for pid in "${PIDS[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
        [ $alive = 0 ] && break
        sleep 0.1
    done
    for pid in "${PIDS[@]}" $BROKER_PID; do kill "$pid" 2>/dev/null || true; done
    for pid in "${PIDS[@]}" $BROKER_PID; do wait "$pid" 2>/dev/null || true; done
    if [ -n "${SOAK_KEEP:-}" ]; then echo "soak: the work folder is $WORK"; else rm -rf "$WORK"; fi
}
trap stop_all EXIT
trap 'exit 130' INT TERM
# A command written into the pipe of a process that died fails the run, and the clean-up still runs: by default the
# signal would end this shell on the spot.
trap 'fail "a process ended: a command written into its pipe found no reader"' PIPE
say() { echo "soak: $*"; }
fail() {
    echo "soak: FAILED: $*" >&2
    [ -s "$WORK/driver.out" ] && { echo "soak: the end of the driver's output:" >&2; tail -n 20 "$WORK/driver.out" >&2; }
    exit 1
}
# Waits up to $2 tenths of a second for a line matching $3 in file $1 beyond its first $4 matches; prints it.
wait_line() {
    local file="$1" tenths="$2" pattern="$3" before="${4:-0}"
    for _ in $(seq "$tenths"); do
        if [ "$(grep -c -- "$pattern" "$file" 2>/dev/null || true)" -gt "$before" ]; then
            grep -- "$pattern" "$file" | sed -n "$((before + 1))p"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$WORK/mosquitto.conf" <<EOF
per_listener_settings false
allow_anonymous true
persistence false
log_dest none
set_tcp_nodelay true
max_queued_messages 100000
$([ "$(id -u)" = 0 ] && echo "user root")
listener $PORT 127.0.0.1
EOF
start_broker() {
    "$BROKER_BIN" -c "$WORK/mosquitto.conf" >"$WORK/broker.log" 2>&1 &
    BROKER_PID=$!
    for _ in $(seq 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the broker did not listen on port $PORT within 10 s"
}
start_broker
say "broker on 127.0.0.1:$PORT"

# Room n: krc-room-sim reading its commands from a pipe (SIM<n>_FD), its connection info in rooms/room-<n>.json.
mkdir -p "$WORK/rooms" "$WORK/check"
for n in $(seq "$ROOMS"); do
    mkfifo "$WORK/sim$n.in"
    "$BIN/krc-room-sim" --transport mqtt --broker-port "$PORT" --room-id "soak-room-$n" \
        --room-client-id "soak-room-client-$n" --controller-client-id "soak-controller-$n" --keepalive "$KEEPALIVE" \
        --in-meeting <"$WORK/sim$n.in" >"$WORK/sim$n.out" 2>"$WORK/sim$n.err" &
    printf -v "SIM${n}_PID" '%s' "$!"
    PIDS+=($!)
    exec {fd}>"$WORK/sim$n.in"
    printf -v "SIM${n}_FD" '%s' "$fd"
done
# Sends room n a command and waits for its acknowledgement.
room() {
    local n="$1" fd="SIM${1}_FD" before
    shift
    before=$(grep -c '' "$WORK/sim$n.err" || true)
    echo "$*" >&"${!fd}"
    local answer
    answer=$(wait_line "$WORK/sim$n.err" 300 '' "$before") || true
    [ "$answer" = "ok: $*" ] || fail "room $n did not take \"$*\" (it said: ${answer:-nothing within 30 s})"
}
for n in $(seq "$ROOMS"); do
    wait_line "$WORK/sim$n.out" 300 '^{' >"$WORK/rooms/room-$n.json" ||
        { cat "$WORK/sim$n.err" >&2; fail "room $n did not start within 30 s"; }
    room "$n" participants add "$PARTICIPANTS"
done
say "$ROOMS rooms, $PARTICIPANTS participants each"

mkfifo "$WORK/driver.in"
"$BIN/krc-soak-driver" --rooms-dir "$WORK/rooms" --rooms "$ROOMS" --log-dir "$WORK/logs" <"$WORK/driver.in" >"$WORK/driver.out" \
    2>"$WORK/driver.err" &
DRIVER_PID=$!
PIDS+=($DRIVER_PID)
exec {DRIVER_FD}>"$WORK/driver.in"
wait_line "$WORK/driver.out" 1800 '^paired \|^error' >/dev/null || fail "the driver paired nothing within 180 s"
grep -q "^paired $ROOMS\$" "$WORK/driver.out" || fail "not every room was paired"
say "every room paired; churn ${CHURN_JOINS} in, ${CHURN_LEAVES} out every ${CHURN_MS} ms a room for $MINUTES min"
BATCHES=$((DURATION * 1000 / CHURN_MS + 100))
for n in $(seq "$ROOMS"); do room "$n" churn "$CHURN_JOINS" "$CHURN_LEAVES" "$CHURN_MS" "$BATCHES"; done

# utime + stime of every thread of the driver, in seconds; its resident memory in MB.
ticks=$(getconf CLK_TCK)
cpu_seconds() { awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.2f", ($12 + $13) / t }' "/proc/$DRIVER_PID/stat"; }
rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$DRIVER_PID/status"; }
# The bytes of the SDK's log folder now (the driver flushes its log first).
log_bytes() {
    local before
    before=$(grep -c '^log bytes' "$WORK/driver.out" || true)
    echo logs >&"$DRIVER_FD"
    wait_line "$WORK/driver.out" 300 '^log bytes' "$before" | awk '{ print $3 }'
}
# The resident memory of every room together, in MB.
rooms_rss_mb() {
    local kb=0 n pid
    for n in $(seq "$ROOMS"); do
        pid="SIM${n}_PID"
        kb=$((kb + $(awk '/^VmRSS:/ { print $2 }' "/proc/${!pid}/status" 2>/dev/null || echo 0)))
    done
    awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }'
}
# Every room's participant list against the controller's; prints the driver's verdict ("lists equal k of n"). The
# churn is to be held first.
check_lists() {
    local n before fd
    for n in $(seq "$ROOMS"); do
        before=$(grep -c '^{"participants"' "$WORK/sim$n.out" || true)
        fd="SIM${n}_FD"
        echo "participants list" >&"${!fd}"
        wait_line "$WORK/sim$n.out" 300 '^{"participants"' "$before" >"$WORK/check/room-$n.ids" ||
            fail "room $n did not list its participants"
    done
    before=$(grep -c '^lists equal' "$WORK/driver.out" || true)
    echo "check $WORK/check" >&"$DRIVER_FD"
    wait_line "$WORK/driver.out" 1200 '^lists equal' "$before" || fail "the driver did not check the lists within 120 s"
}
alive() { for pid in "${PIDS[@]}"; do kill -0 "$pid" 2>/dev/null || return 1; done; }

start=$SECONDS
: >"$WORK/samples"
echo "0 $(rss_mb) $(cpu_seconds)" >>"$WORK/samples"
restarted=0 frozen=0 thawed=0 next=30 warm_log="" warm_at=0 restarts_done=0 restarted_at="" check_due="" lists_bad=0
: >"$WORK/restarts"
while :; do
    t=$((SECONDS - start))
    alive || fail "a process ended during the soak at ${t} s"
    if [ $restarts_done -lt ${#RESTART_TIMES[@]} ] && [ $t -ge "${RESTART_TIMES[$restarts_done]}" ]; then
        before_mb=$(rss_mb) before_rooms=$(rooms_rss_mb)
        kill "$BROKER_PID"
        wait "$BROKER_PID" 2>/dev/null || true
        sleep 2
        start_broker
        restarted=$t
        restarted_at="$restarted_at $t"
        restarts_done=$((restarts_done + 1))
        say "t=${t}s: the broker was restarted ($restarts_done of ${#RESTART_TIMES[@]})"
        [ "$RESTARTS" -gt 0 ] && check_due=$((t + RESTART_SETTLE))
    fi
    if [ -n "$check_due" ] && [ $t -ge "$check_due" ]; then
        for n in $(seq "$ROOMS"); do room "$n" churn stop; done
        sleep 3
        after_mb=$(rss_mb) after_rooms=$(rooms_rss_mb)
        lists=$(check_lists)
        [ "$lists" = "lists equal $ROOMS of $ROOMS" ] || lists_bad=1
        left=$(((DURATION - (SECONDS - start)) * 1000 / CHURN_MS + 100))
        [ $left -gt 100 ] || left=100
        for n in $(seq "$ROOMS"); do room "$n" churn "$CHURN_JOINS" "$CHURN_LEAVES" "$CHURN_MS" "$left"; done
        echo "$restarts_done $restarted $before_mb $after_mb $before_rooms $after_rooms $lists" >>"$WORK/restarts"
        say "restart $restarts_done (t=${restarted}s): controller ${before_mb} -> ${after_mb} MB, rooms ${before_rooms} -> ${after_rooms} MB; $lists"
        check_due=""
    fi
    if [ $frozen = 0 ] && [ "$FREEZE_AT" -gt 0 ] && [ $t -ge $FREEZE_AT ]; then
        pid="SIM${FROZEN}_PID"
        kill -STOP "${!pid}"
        frozen=$t
        say "t=${t}s: room $FROZEN frozen for ${FREEZE_FOR} s"
    fi
    if [ $frozen != 0 ] && [ $thawed = 0 ] && [ $t -ge $((frozen + FREEZE_FOR)) ]; then
        pid="SIM${FROZEN}_PID"
        kill -CONT "${!pid}"
        thawed=$t
        say "t=${t}s: room $FROZEN running again"
    fi
    if [ -z "$warm_log" ] && [ $t -ge $((WARMUP * 60)) ]; then
        warm_log=$(log_bytes) || warm_log=0
        warm_at=$t
    fi
    if [ $t -ge $next ]; then
        sample="$next $(rss_mb) $(cpu_seconds)"
        echo "$sample" >>"$WORK/samples"
        read -r _ mb cpu <<<"$sample"
        say "t=${next}s rss=${mb} MB cpu=${cpu} s"
        next=$((next + 30))
    fi
    [ $t -ge $DURATION ] && [ $next -gt $DURATION ] && break
    sleep 1
done

end_log=$(log_bytes) || end_log=0
end_at=$((SECONDS - start))

# The end: churn stops, then every room's list against the controller's.
for n in $(seq "$ROOMS"); do room "$n" churn stop; done
sleep 3
verdict=$(check_lists)
grep '^room [0-9]*: ' "$WORK/driver.out" | sed 's/^/soak: driver: /' || true
# The driver ends cleanly (under the sanitizers, a fault or a leak it found is its exit code).
echo quit >&"$DRIVER_FD"
driver_rc=0
wait "$DRIVER_PID" || driver_rc=$?
DRIVER_PID=""
if [ "$driver_rc" != 0 ] && [ "$driver_rc" != 3 ]; then
    tail -n 30 "$WORK/driver.err" >&2
    fail "the driver ended with $driver_rc"
fi

# The figures.
# In the restarts mode, the minute after each restart is left out beyond the settle and the check of the lists.
hold=0
[ "$RESTARTS" -gt 0 ] && hold=$((RESTART_SETTLE + 30))
awk -v warm=$((WARMUP * 60)) -v restarts="$restarted_at" -v hold="$hold" -v freeze="$frozen" -v thaw="$thawed" \
    -v judgewhole="$([ "$RESTARTS" -gt 0 ] && echo 1 || echo 0)" \
    -v maxslope="$MAX_SLOPE" -v maxspread="$MAX_SPREAD" -v minutes="$MINUTES" -v window="$CPU_WINDOW" \
    -v logbytes="$end_log" -v warmlog="${warm_log:-0}" -v warmat="$warm_at" -v endat="$end_at" '
{ t[NR] = $1; m[NR] = $2; c[NR] = $3; n = NR }
END {
    k = 0; sx = sy = sxx = sxy = 0
    for (i = 1; i <= n; i++) if (t[i] >= warm) { x = t[i] / 60; k++; sx += x; sy += m[i]; sxx += x * x; sxy += x * m[i] }
    whole = (k >= 2 && k * sxx - sx * sx > 0) ? (k * sxy - sx * sy) / (k * sxx - sx * sx) : 0
    printf "soak: memory %.1f MB at start, %.1f MB at the end; slope after minute %d: %.3f MB/min (%d samples)\n", \
        m[1], m[n], warm / 60, whole, k
    # Growth with the meeting age is the slope within the stretches that the broker restarts and the freeze leave
    # undisturbed (the minute after each left out); what each of them added at once is its step, told apart.
    nr = split(restarts, rt, " ")
    ne = 0
    for (r = 1; r <= nr; r++) { ne++; from[ne] = rt[r]; to[ne] = rt[r]; name[ne] = "the broker restart at " rt[r] " s" }
    if (freeze > 0) { ne++; from[ne] = freeze; to[ne] = thaw; name[ne] = "the freeze" }
    for (a = 2; a <= ne; a++) for (b = a; b > 1 && to[b] < to[b - 1]; b--) {
        x = from[b]; from[b] = from[b - 1]; from[b - 1] = x; x = to[b]; to[b] = to[b - 1]; to[b - 1] = x
        x = name[b]; name[b] = name[b - 1]; name[b - 1] = x
    }
    for (i = 1; i <= n; i++) {
        seg[i] = 0; skip[i] = t[i] < warm
        for (e = 1; e <= ne; e++) {
            if (t[i] > to[e]) seg[i]++
            if (t[i] > from[e] && t[i] <= to[e] + 60 + (name[e] == "the freeze" ? 0 : hold)) skip[i] = 1
        }
        if (skip[i]) continue
        s = seg[i]; cn[s]++; cx[s] += t[i] / 60; cy[s] += m[i]; last_of[s] = i; if (!(s in first_of)) first_of[s] = i
    }
    num = den = 0; used = 0
    for (i = 1; i <= n; i++) {
        if (skip[i]) continue
        s = seg[i]; if (cn[s] < 2) continue
        dx = t[i] / 60 - cx[s] / cn[s]; num += dx * (m[i] - cy[s] / cn[s]); den += dx * dx; used++
    }
    slope = den > 0 ? num / den : 0
    steps = ""
    for (s = 1; s <= ne; s++) {
        if (!(s in first_of) || !((s - 1) in last_of)) continue
        steps = steps sprintf("; %s %+.1f MB", name[s], m[first_of[s]] - m[last_of[s - 1]])
    }
    printf "soak: memory slope within the undisturbed stretches after minute %d: %.3f MB/min (%d samples)%s\n", \
        warm / 60, slope, used, steps
    line = ""; cnt = 0; lo = 1e18; hi = 0; first = last = -1; wn = 0; wsum = 0; wlo = 1e18; whi = 0; wline = ""
    for (i = 1; i <= n; i++) {
        if (t[i] % 60 != 0 || t[i] == 0) continue
        for (j = 1; j < i; j++) if (t[j] == t[i] - 60) break
        if (j >= i) continue
        per = c[i] - c[j]; minute = t[i] / 60
        line = line sprintf(" %.2f", per)
        if (t[j] < warm) continue
        disturbed = (freeze > 0 && thaw + 30 >= t[j] && freeze < t[i])
        for (r = 1; r <= nr; r++) if (rt[r] + hold >= t[j] - 30 && rt[r] < t[i]) disturbed = 1
        # A window of minutes counts whole or not at all: a disturbed minute drops the window it falls in.
        if (wn == 0) wbad = 0
        wn++; wsum += per; if (disturbed) wbad = 1
        if (wn == window) {
            if (!wbad) { avg = wsum / wn; wline = wline sprintf(" %.3f", avg); if (avg < wlo) wlo = avg; if (avg > whi) whi = avg; wcnt++ }
            else wline = wline " *"
            wn = 0; wsum = 0
        }
        if (disturbed) { line = line "*"; continue }
        if (first < 0) first = per
        last = per
        cnt++; if (per < lo) lo = per; if (per > hi) hi = per
    }
    printf "soak: processor s per minute:%s (* a broker restart or the freeze)\n", line
    mspread = (cnt > 0 && lo > 0) ? (hi - lo) / lo * 100 : 0
    printf "soak: after minute %d: first %.2f s, last %.2f s, min %.2f s, max %.2f s, spread %.0f%% over %d minutes\n", \
        warm / 60, first, last, cnt ? lo : 0, hi, mspread, cnt
    spread = (wcnt > 0 && wlo > 0) ? (whi - wlo) / wlo * 100 : 0
    printf "soak: processor s per minute over windows of %d minutes:%s; spread %.0f%% over %d windows\n", \
        window, wline, spread, wcnt
    rate = endat > warmat ? (logbytes - warmlog) / 1e6 * 3600 / (endat - warmat) : 0
    printf "soak: SDK log %d bytes in all; after the warm-up %.1f MB an hour (%d bytes in %d s)\n", logbytes, rate, \
        logbytes - warmlog, endat - warmat
    if (logbytes > 190 * 1048576) print "soak: the log folder is at its bound (10 files of 20 MiB): the rate is a floor"
    judged = (minutes - warm / 60 >= 10)
    bad = 0
    if (judged && slope > maxslope) { printf "soak: the memory slope %.3f MB/min is above %s\n", slope, maxslope; bad = 1 }
    if (judged && judgewhole && whole > maxslope) {
        printf "soak: the memory slope over the whole run, the restarts included, %.3f MB/min is above %s\n", whole, maxslope
        bad = 1
    }
    if (judged && spread > maxspread) { printf "soak: the processor time per minute spreads %.0f%% over its windows, above %s%%\n", spread, maxspread; bad = 1 }
    if (!judged) print "soak: the run is too short for the bounds to be judged"
    exit bad
}' "$WORK/samples" || BOUNDS_CROSSED=1
if [ -s "$WORK/restarts" ]; then
    say "after each restart (k, t s, controller MB before -> after, rooms MB before -> after, lists):"
    sed 's/^/soak:   /' "$WORK/restarts"
fi
say "$verdict"
[ "$verdict" = "lists equal $ROOMS of $ROOMS" ] || fail "a participant list differs from its room's"
[ "$lists_bad" = 0 ] || fail "a participant list differed after a broker restart"
[ -z "${BOUNDS_CROSSED:-}" ] || fail "a bound was crossed"
say "passed ($SECONDS s in all)"
