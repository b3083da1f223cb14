#!/usr/bin/env bash
# The balance in a picture: the headless bot plays every level 0..30 with every weapon x booster
# pair, a few seeds each (one attempt per run, all cores busy), then gnuplot draws the win rate
# and the time per level, and the win rate of every pair on every level, into one PNG.
#
#   bash scripts/balance.sh                      # docs/balance.png and docs/balance.csv
#   SEEDS=5 LAST_LEVEL=20 OUT=/tmp/b.png bash scripts/balance.sh
#
# Environment: SEEDS (default 3), LAST_LEVEL (30), JOBS (all cores), OUT (docs/balance.png),
# BUILD_DIR (build), TITLE (a line above the plots).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
seeds="${SEEDS:-3}"
last="${LAST_LEVEL:-30}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
out="${OUT:-$root/docs/balance.png}"
title="${TITLE:-Bot balance: every weapon x booster pair, ${seeds} seeds per level}"

if ! command -v gnuplot >/dev/null; then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get install -y gnuplot-nox || { $sudo apt-get update && $sudo apt-get install -y gnuplot-nox; }
fi
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target trevane >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One job per pair, level and seed; a seed per level too, so equal-sized levels still differ.
for weapon in pistol rifle shotgun; do
  for booster in fire ice dirt acid; do
    for ((level = 0; level <= last; ++level)); do
      for ((s = 1; s <= seeds; ++s)); do
        echo "$weapon $booster $level $((s * 1000 + level))"
      done
    done
  done
done >"$work/jobs"

export TREVANE_BIN="$build/trevane" WORK="$work"
# shellcheck disable=SC2016
xargs -P "$jobs" -L 1 bash -c '
  weapon=$1 booster=$2 level=$3 seed=$4
  file="$WORK/$weapon-$booster-$level-$seed"
  if "$TREVANE_BIN" --bot --headless --levels 1 --seed "$seed" --start-level "$level" \
       --weapon "$weapon" --booster "$booster" >"$file.out" 2>/dev/null; then
    sed -n 2p "$file.out" | sed "s/^/$seed,/" >"$file.csv"
  else
    echo "$seed,0,$level,$weapon,$booster,failed,0,0,0,0" >"$file.csv"
  fi
' _ <"$work/jobs"

# seed,attempt,level,weapon,booster,result,kills,coins,game_time,frames
cat "$work"/*.csv | sort -t, -k3,3n -k4,4 -k5,5 -k1,1n >"$work/all.csv"
failed=$(grep -c ',failed,' "$work/all.csv" || true)

csv="${out%.png}.csv"
{
  echo "level,attempts,wins,win_rate,mean_time,mean_win_time,pistol,rifle,shotgun"
  awk -F, '
    { n[$3]++; t[$3] += $9; if ($6 == "win") { w[$3]++; wt[$3] += $9; ww[$3, $4]++ } nw[$3, $4]++
      if ($3 > max) max = $3 }
    END {
      for (l = 0; l <= max; l++)
        printf "%d,%d,%d,%.3f,%.2f,%.2f,%.3f,%.3f,%.3f\n", l, n[l], w[l], w[l] / n[l], t[l] / n[l],
               w[l] ? wt[l] / w[l] : 0, ww[l, "pistol"] / nw[l, "pistol"], ww[l, "rifle"] / nw[l, "rifle"],
               ww[l, "shotgun"] / nw[l, "shotgun"]
    }' "$work/all.csv"
} >"$csv"

# Pair x level win rates for the heat map: row = pair index, column = level.
awk -F, '
  { key = $4 "-" $5; n[key, $3]++; if ($6 == "win") w[key, $3]++; if ($3 > max) max = $3 }
  END {
    split("pistol-fire pistol-ice pistol-dirt pistol-acid rifle-fire rifle-ice rifle-dirt rifle-acid shotgun-fire shotgun-ice shotgun-dirt shotgun-acid", pairs, " ")
    for (p = 1; p <= 12; p++) for (l = 0; l <= max; l++)
      printf "%d %d %.3f\n", l, p - 1, n[pairs[p], l] ? w[pairs[p], l] / n[pairs[p], l] : 0
  }' "$work/all.csv" >"$work/heat.dat"
tr ',' ' ' <"$csv" | tail -n +2 >"$work/levels.dat"

gnuplot <<GNUPLOT
set terminal pngcairo size 1100,1250 font "DejaVu Sans,11"
set output "$out"
set multiplot layout 3,1 title "$title"
set xrange [-0.5:$last.5]
set xtics 1 font ",9"
set grid ytics
set key outside right top
set ylabel "win rate"
set yrange [0:1.05]
plot "$work/levels.dat" using 1:4 with linespoints lw 3 pt 7 lc rgb "black" title "all pairs", \
     "" using 1:7 with lines lw 1.5 lc rgb "#1f77b4" title "pistol", \
     "" using 1:8 with lines lw 1.5 lc rgb "#2ca02c" title "rifle", \
     "" using 1:9 with lines lw 1.5 lc rgb "#d62728" title "shotgun"
set ylabel "game time per attempt (s)"
set autoscale y
set yrange [0:*]
plot "$work/levels.dat" using 1:5 with linespoints lw 2 pt 7 lc rgb "black" title "all attempts", \
     "" using 1:(\$6 > 0 ? \$6 : 1/0) with linespoints lw 1.5 pt 6 lc rgb "#2ca02c" title "won attempts"
set ylabel ""
set xlabel "level index"
set yrange [-0.5:11.5]
set ytics ("pistol-fire" 0, "pistol-ice" 1, "pistol-dirt" 2, "pistol-acid" 3, "rifle-fire" 4, "rifle-ice" 5, \
           "rifle-dirt" 6, "rifle-acid" 7, "shotgun-fire" 8, "shotgun-ice" 9, "shotgun-dirt" 10, "shotgun-acid" 11) font ",9"
set cbrange [0:1]
set cblabel "win rate"
set palette defined (0 "#b2182b", 0.5 "#f7f7f7", 1 "#2166ac")
unset grid
plot "$work/heat.dat" using 1:2:3 with image notitle
unset multiplot
GNUPLOT

column -s, -t "$csv"
echo "plot: $out  table: $csv  runs: $(wc -l <"$work/all.csv")  failed runs: $failed"
