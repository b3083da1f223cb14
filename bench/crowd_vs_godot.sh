#!/usr/bin/env bash
# Runs bench_crowd and the headless Godot 3 peer side by side on one pinned core and prints
# the ratio table (ours / peer, medians of the per-frame medians over REPEATS runs each).
# The two alternate run by run (and swap who goes first every repetition), so load from
# other processes hits both alike.
#
# usage: bench/crowd_vs_godot.sh
# env:   LINES="translate_slots:30:100 ..."  (mode:N:M, default: the six lines below)
#        FRAMES=300  WARMUP=60  REPEATS=3  CORE=<cpu to pin to, default the last one>
#        PEER_DIR=<the peer folder, default ../shared/peers/godot next to the checkout>
#        BUILD_DIR=<build tree, default build/>  GODOT=godot3-server  TIMEOUT=300
#        BEFORE=<another bench_crowd binary, e.g. one built from an older commit>: adds its
#        column, run in the same interleaving, for before/after tables
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
peer="${PEER_DIR:-$root/../shared/peers/godot}"
godot="${GODOT:-godot3-server}"
frames="${FRAMES:-300}"
warmup="${WARMUP:-60}"
repeats="${REPEATS:-3}"
timeout_s="${TIMEOUT:-300}"
core="${CORE:-$(($(nproc) - 1))}"
lines="${LINES:-translate_slots:30:100 translate_slots:1000:100 translate_slots:1000:1000 translate_slots:10000:1000 slide:1000:1000 slide:10000:1000}"

if ! command -v "$godot" >/dev/null 2>&1; then
  echo "installing the peer (godot3-server)" >&2
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y godot3-server
fi
if [ ! -f "$peer/project/project.godot" ]; then
  echo "no peer project at $peer (set PEER_DIR)" >&2
  exit 1
fi
ours="$build/bench/bench_crowd"
if [ ! -x "$ours" ]; then
  if [ -f "$build/build.ninja" ]; then
    cmake --build "$build" --target bench_crowd
  else
    BUILD_DIR="$build" bash "$root/scripts/build.sh"
  fi
fi

# The peer's folder may be read-only: run a copy.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$peer" "$scratch/peer"
chmod -R u+w "$scratch/peer"
export XDG_DATA_HOME="$scratch/userdata"
mkdir -p "$XDG_DATA_HOME"

# One run; prints its total_median_us (or FAILED).
run_one() {
  local who=$1 mode=$2 n=$3 m=$4 out
  if [ "$who" = before ]; then
    out=$(timeout "$timeout_s" taskset -c "$core" "$BEFORE" "n=$n" "m=$m" "mode=$mode" "frames=$frames" \
      "warmup=$warmup" 2>&1 || true)
  elif [ "$who" = godot ]; then
    out=$(LANG=C.UTF-8 timeout "$timeout_s" taskset -c "$core" "$godot" --path "$scratch/peer/project" \
      --fixed-fps 60 -- "n=$n" "m=$m" "mode=$mode" "frames=$frames" "warmup=$warmup" budget_s=1000 2>&1 || true)
  else
    out=$(timeout "$timeout_s" taskset -c "$core" "$ours" "n=$n" "m=$m" "mode=$mode" "frames=$frames" \
      "warmup=$warmup" 2>&1 || true)
  fi
  local line
  line=$(printf '%s\n' "$out" | grep '^RESULT' | tail -1 || true)
  echo "$who $line" >>"$scratch/results.log"
  if [ -z "$line" ]; then
    echo FAILED
  else
    printf '%s\n' "$line" | sed -n 's/.* total_median_us=\([0-9.]*\).*/\1/p'
  fi
}

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {if (NR==0) print "nan"; else if (NR%2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }

echo "# $(date -u +%Y-%m-%dT%H:%M:%SZ) core=$core frames=$frames warmup=$warmup repeats=$repeats $("$godot" --version 2>/dev/null | tail -1)"
if [ -n "${BEFORE:-}" ]; then
  printf '| work | Godot peer (µs) | before (µs) | ratio before | ours (µs) | ratio |\n|---|---:|---:|---:|---:|---:|\n'
else
  printf '| work | Godot peer (µs) | ours (µs) | ratio |\n|---|---:|---:|---:|\n'
fi
for size in $lines; do
  IFS=: read -r mode n m <<<"$size"
  g_all="" o_all="" b_all=""
  for ((r = 0; r < repeats; r++)); do
    if ((r % 2 == 0)); then
      g=$(run_one godot "$mode" "$n" "$m")
      [ -n "${BEFORE:-}" ] && b=$(run_one before "$mode" "$n" "$m")
      o=$(run_one ours "$mode" "$n" "$m")
    else
      o=$(run_one ours "$mode" "$n" "$m")
      [ -n "${BEFORE:-}" ] && b=$(run_one before "$mode" "$n" "$m")
      g=$(run_one godot "$mode" "$n" "$m")
    fi
    [ "$g" != FAILED ] && g_all="$g_all $g"
    [ "$o" != FAILED ] && o_all="$o_all $o"
    [ -n "${BEFORE:-}" ] && [ "$b" != FAILED ] && b_all="$b_all $b"
  done
  gm=$(echo "$g_all" | median)
  om=$(echo "$o_all" | median)
  ratio=$(awk -v a="$om" -v b="$gm" 'BEGIN { if (b + 0 > 0 && a != "nan") printf "%.3f", a / b; else print "n/a" }')
  if [ -n "${BEFORE:-}" ]; then
    bm=$(echo "$b_all" | median)
    bratio=$(awk -v a="$bm" -v b="$gm" 'BEGIN { if (b + 0 > 0 && a != "nan") printf "%.3f", a / b; else print "n/a" }')
    printf '| crowd `%s`, %s / %s | %s | %s | %s | %s | %s |\n' "$mode" "$n" "$m" "$gm" "$bm" "$bratio" "$om" "$ratio"
  else
    printf '| crowd `%s`, %s / %s | %s | %s | %s |\n' "$mode" "$n" "$m" "$gm" "$om" "$ratio"
  fi
done
if [ -n "${KEEP_LOG:-}" ]; then cp "$scratch/results.log" "$KEEP_LOG"; fi
