# shellcheck shell=bash
# A private, throw-away mariadbd for tests and the demo. Never touches the system server:
# every server and client call uses --no-defaults and our own socket, data dir and port.
#
#   mirel_db_start   # starts it, exports MIREL_TEST_DB_{HOST,PORT,SOCKET,USER,PASSWORD}
#   mirel_db_stop    # shuts it down and deletes its directory; safe to call twice

MIREL_DB_DIR=""
MIREL_DB_PID=""
MIREL_DB_WATCHDOG=""

# mariadbd lives in /usr/sbin, often not on a normal user's PATH.
_mirel_db_path() {
    case ":$PATH:" in
        *:/usr/sbin:*) ;;
        *) PATH="$PATH:/usr/sbin:/sbin" ;;
    esac
}

# True if something accepts connections on 127.0.0.1:$1 or it is listed as listening.
_mirel_port_in_use() {
    local port=$1
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        return 0
    fi
    if command -v ss >/dev/null 2>&1 && ss -Hltn "sport = :$port" 2>/dev/null | grep -q .; then
        return 0
    fi
    return 1
}

# Prints a free TCP port from a range away from the usual services and ephemeral ports.
_mirel_free_port() {
    local port tries
    for ((tries = 0; tries < 200; tries++)); do
        port=$((20000 + RANDOM % 12000))
        if ! _mirel_port_in_use "$port"; then
            printf '%s\n' "$port"
            return 0
        fi
    done
    echo "private-db: no free port found" >&2
    return 1
}

# Running and not a zombie; /proc rather than ps, which a bare machine may lack.
_mirel_pid_alive() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ "${stat%% *}" != Z ]]
}

_mirel_db_client() {
    mariadb --no-defaults --socket="$MIREL_DB_DIR/mysqld.sock" -uroot "$@"
}

# Starts mariadbd on $1; returns 0 when it answers, 2 when the port was taken, 1 otherwise.
_mirel_db_launch() {
    local port=$1
    local -a args=(
        --no-defaults
        --datadir="$MIREL_DB_DIR/data"
        --tmpdir="$MIREL_DB_DIR/tmp"
        --socket="$MIREL_DB_DIR/mysqld.sock"
        --port="$port"
        --bind-address=127.0.0.1
        --pid-file="$MIREL_DB_DIR/mysqld.pid"
        --log-error="$MIREL_DB_DIR/error.log"
        --local-infile=1
        --skip-name-resolve
        --skip-log-bin
        --character-set-server=utf8mb4
        --innodb-buffer-pool-size=256M
        --innodb-flush-log-at-trx-commit=2
        --performance-schema=OFF
        # Tests create and drop many small databases: one shared tablespace and no
        # doublewrite make that several times faster; the data is thrown away anyway.
        --innodb-file-per-table=0
        --innodb-doublewrite=0
        --innodb-flush-method=nosync
    )
    # mariadbd refuses to run as root unless told to.
    if ((EUID == 0)); then
        args+=(--user=root)
    fi

    : >"$MIREL_DB_DIR/error.log"
    # No inherited stdin/stdout: a left-over server must not hold a caller's pipe open.
    mariadbd "${args[@]}" </dev/null >>"$MIREL_DB_DIR/error.log" 2>&1 &
    MIREL_DB_PID=$!

    local deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
        if mariadb-admin --no-defaults --socket="$MIREL_DB_DIR/mysqld.sock" -uroot \
            --connect-timeout=2 ping >/dev/null 2>&1; then
            return 0
        fi
        if ! _mirel_pid_alive "$MIREL_DB_PID"; then
            wait "$MIREL_DB_PID" 2>/dev/null || true
            MIREL_DB_PID=""
            if grep -qiE 'address already in use|another server running on port' \
                "$MIREL_DB_DIR/error.log"; then
                return 2
            fi
            return 1
        fi
        sleep 0.2
    done
    return 1
}

# Shuts the server down if the calling script dies without running its traps
# (SIGKILL): otherwise a stray server and its directory would outlive it.
_mirel_db_watchdog() {
    local owner=$1 pid=$2 dir=$3
    (
        trap '' INT HUP
        trap 'exit 0' TERM
        # read -t on our own FIFO sleeps without starting a process each second.
        mkfifo "$dir/watchdog.fifo"
        exec 3<>"$dir/watchdog.fifo"
        while kill -0 "$owner" 2>/dev/null && _mirel_pid_alive "$pid"; do
            read -r -t 1 -u 3 _ || true
        done
        exec 3>&-
        if _mirel_pid_alive "$pid"; then
            MIREL_DB_PID=$pid MIREL_DB_DIR=$dir MIREL_DB_WATCHDOG="" mirel_db_stop
        fi
    ) </dev/null >/dev/null 2>&1 &
    MIREL_DB_WATCHDOG=$!
}

mirel_db_start() {
    if [[ -n "$MIREL_DB_PID" ]]; then
        echo "private-db: already running (pid $MIREL_DB_PID)" >&2
        return 1
    fi
    _mirel_db_path
    local cmd
    for cmd in mariadbd mariadb-install-db mariadb-admin mariadb; do
        if ! command -v "$cmd" >/dev/null 2>&1; then
            echo "private-db: $cmd not found (install mariadb-server and mariadb-client)" >&2
            return 1
        fi
    done

    # /tmp, not $TMPDIR: a unix socket path must stay under ~100 bytes.
    MIREL_DB_DIR=$(mktemp -d /tmp/mirel-db.XXXXXX)
    mkdir -p "$MIREL_DB_DIR/data" "$MIREL_DB_DIR/tmp"

    if ! mariadb-install-db --no-defaults --auth-root-authentication-method=normal \
        --datadir="$MIREL_DB_DIR/data" --user="$(whoami)" --skip-test-db \
        --skip-name-resolve </dev/null >"$MIREL_DB_DIR/install.log" 2>&1; then
        echo "private-db: mariadb-install-db failed:" >&2
        cat "$MIREL_DB_DIR/install.log" >&2
        mirel_db_stop
        return 1
    fi

    # Another process may grab the port between probing and binding: retry on a new one.
    local port rc attempt
    for attempt in 1 2 3 4 5; do
        port=$(_mirel_free_port) || { mirel_db_stop; return 1; }
        rc=0
        _mirel_db_launch "$port" || rc=$?
        [[ $rc -eq 2 ]] || break
        echo "private-db: port $port taken, retrying (attempt $attempt)" >&2
    done
    if [[ $rc -ne 0 ]]; then
        echo "private-db: mariadbd did not come up; error log:" >&2
        cat "$MIREL_DB_DIR/error.log" >&2
        mirel_db_stop
        return 1
    fi

    if ! _mirel_db_client --batch <<'SQL'
CREATE USER 'mirel_test'@'127.0.0.1' IDENTIFIED BY 'mirel-test';
CREATE USER 'mirel_test'@'localhost' IDENTIFIED BY 'mirel-test';
GRANT ALL ON *.* TO 'mirel_test'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL ON *.* TO 'mirel_test'@'localhost' WITH GRANT OPTION;
SQL
    then
        echo "private-db: could not create the test account" >&2
        mirel_db_stop
        return 1
    fi

    _mirel_db_watchdog "$$" "$MIREL_DB_PID" "$MIREL_DB_DIR"

    export MIREL_TEST_DB_HOST=127.0.0.1
    export MIREL_TEST_DB_PORT=$port
    export MIREL_TEST_DB_SOCKET=$MIREL_DB_DIR/mysqld.sock
    export MIREL_TEST_DB_USER=mirel_test
    export MIREL_TEST_DB_PASSWORD=mirel-test
    echo "private-db: mariadbd pid $MIREL_DB_PID on 127.0.0.1:$port, socket $MIREL_TEST_DB_SOCKET" >&2
}

mirel_db_stop() {
    local pid=$MIREL_DB_PID dir=$MIREL_DB_DIR watchdog=$MIREL_DB_WATCHDOG
    MIREL_DB_PID=""
    MIREL_DB_DIR=""
    MIREL_DB_WATCHDOG=""

    if [[ -n "$watchdog" ]]; then
        kill -TERM "$watchdog" 2>/dev/null || true
        wait "$watchdog" 2>/dev/null || true
    fi

    if [[ -n "$pid" ]] && _mirel_pid_alive "$pid"; then
        _mirel_db_path
        mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot \
            --connect-timeout=5 --shutdown-timeout=30 shutdown >/dev/null 2>&1 || true
        local deadline=$((SECONDS + 30))
        while _mirel_pid_alive "$pid" && ((SECONDS < deadline)); do
            sleep 0.2
        done
        if _mirel_pid_alive "$pid"; then
            echo "private-db: mariadbd $pid did not shut down, killing it" >&2
            kill -9 "$pid" 2>/dev/null || true
            deadline=$((SECONDS + 10))
            while _mirel_pid_alive "$pid" && ((SECONDS < deadline)); do
                sleep 0.1
            done
        fi
    fi
    # Reaps it when it is our child.
    [[ -z "$pid" ]] || wait "$pid" 2>/dev/null || true

    # Only ever delete a directory this file created.
    if [[ -n "$dir" && "$dir" == /tmp/mirel-db.* && -d "$dir" ]]; then
        rm -rf -- "$dir"
    fi
    unset MIREL_TEST_DB_HOST MIREL_TEST_DB_PORT MIREL_TEST_DB_SOCKET \
        MIREL_TEST_DB_USER MIREL_TEST_DB_PASSWORD
    return 0
}
