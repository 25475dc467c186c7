# Sourced by the jalv tests: a JACK server with the dummy driver, and every
# process a test starts, stopped when the test exits, newest first.
#
# A fixed name: JACK keeps a small table of servers in shared memory, and a
# server that did not exit cleanly leaves its entry behind until one of the
# same name reclaims it.
export JACK_DEFAULT_SERVER="tessaline-test-jalv"
export JACK_NO_AUDIO_RESERVATION=1

pids=()

# Asks a process to stop and waits for it, a few seconds at most, before
# killing it: a client that outlives its server (or hangs closing) must not
# keep the test waiting until its timeout.
stop_process() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Clients first, the server last.
stop_all() {
    for (( i = ${#pids[@]} - 1; i >= 0; i-- )); do stop_process "${pids[i]}"; done
}
trap stop_all EXIT

# Synchronous mode: a busy machine makes cycles late instead of dropping clients' audio.
# Usage: start_jackd <log file>
start_jackd() {
    jackd --no-realtime --sync -d dummy -r 48000 -p 1024 > "$1" 2>&1 &
    pids+=($!)
    timeout 10 jack_wait -w > /dev/null
}
