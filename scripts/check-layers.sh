#!/usr/bin/env bash
# Proves that the source folders include each other one way only.
#
# Folders, lowest first (a folder may include only folders before it):
#   engine   the engine layer; its sub-folders (core, math, render, ...) must not form a
#            cycle among themselves either
#   flow     game state, saves, settings and volume, balance
#   kit      localization, haptics, sounds, music, effects, scenes and routines, utilities
#   tools    screenshot tool, composition grids, splines
#   level    the level run; reaches the game screen only through level/LevelHud.h
#   screens  game screen, menu, merge sequence, joystick, tween, fade
#   content  the concrete scenes and templates
#   harness  the content run headless and driven through the pointer (tests, benchmarks, bot)
#   app      the command line and the start sequence
#
# Usage: scripts/check-layers.sh [repo top]   (exit 0: no cycle, every include points down)
set -euo pipefail

top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"

order=(engine flow kit tools level screens content harness app)
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

edges=$(mktemp)
trap 'rm -f "$edges" "$edges.err"' EXIT
status=0

# One pass over every quoted include: writes "from to" folder edges (engine/<sub> for the
# engine, the top folder otherwise) and reports each include that points up the order.
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "${order[@]}" --include='*.h' --include='*.cpp' |
    awk -v order="${order[*]}" -v edges="$edges" '
        function folder(path,   parts) {
            split(path, parts, "/")
            return parts[1] == "engine" ? "engine/" parts[2] : parts[1]
        }
        BEGIN { n = split(order, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
        {
            split($0, f, ":")
            match($0, /"[^"]+"/)
            target = substr($0, RSTART + 1, RLENGTH - 2)
            split(target, t, "/")
            if (!(t[1] in rank)) next
            from = folder(f[1]); to = folder(target)
            if (from == to) next
            print from, to > edges
            split(f[1], s, "/")
            if (s[1] != t[1] && rank[s[1]] <= rank[t[1]]) {
                printf "upward include: %s:%s includes %s (%s may not use %s)\n", f[1], f[2], target, s[1], t[1] > "/dev/stderr"
                bad = 1
            }
        }
        END { exit bad }' || status=1

# tsort reports any cycle among the folder edges (the engine's sub-folders included).
sort -u "$edges" -o "$edges"
if ! tsort <"$edges" >/dev/null 2>"$edges.err"; then
    echo "folder-level include cycle:" >&2
    cat "$edges.err" >&2
    status=1
fi

if (( status == 0 )); then
    echo "layers ok: $(wc -l <"$edges") folder edges, no cycle, every include points down (${order[*]})"
fi
exit $status
