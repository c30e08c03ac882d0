#!/usr/bin/env bash
# How fast the endless programs feed a reader, and how much memory each printed cell costs.
# Each program writes 200 MB into `head -c`; cat pushing the same bytes from a file through
# the same reader is the yardstick. Best of three runs each; all figures come from one run.
#
# Then the same programs compiled to WebAssembly, under node, beside the native ones: 100 MB
# each, in the same run (skipped where build-web/ is missing).
#
#   bench/endless.sh [build directory, default: build] [web build directory, default: build-web]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
web=${2:-build-web}
bytes=200000000
runs=3

cmake --preset default > /dev/null
cmake --build --preset default --target listcell_endless treecell_endless measure touch_memory > /dev/null
measure=$build/bench/measure
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Best of the runs: the smallest time, with the peak memory of that run.
best_of() {
    local command=$1 best=""
    for _ in $(seq "$runs"); do
        local result
        result=$("$measure" "$command" || true)
        if [ -z "$best" ] || awk -v a="${result% *}" -v b="${best% *}" 'BEGIN { exit !(a < b) }'; then
            best=$result
        fi
    done
    echo "$best"
}

"$build/listgen/listcell_endless" | head -c "$bytes" > "$work/sample" || true
cat_result=$(best_of "cat '$work/sample' | head -c $bytes > /dev/null")
cat_seconds=${cat_result% *}

printf '%-18s %9s %9s %14s %13s %12s %14s\n' program seconds 'x cat' 'cells/second' 'bytes/cell' '400MB/200MB' 'memory alone'
printf '%-18s %9.3f %9s %14s %13s %12s %14s\n' cat "$cat_seconds" 1.0 - - - -
for program in listgen/listcell_endless treegen/treecell_endless; do
    path=$build/$program
    result=$(best_of "'$path' | head -c $bytes > /dev/null")
    seconds=${result% *}
    peak_kb=${result#* }
    cells=$("$path" | head -c "$bytes" | grep -c '^Cell ' || true)
    double=$(best_of "'$path' | head -c $((2 * bytes)) > /dev/null")
    # The same growth without the program: touching the peak memory of each run.
    touch_single=$(best_of "'$build/bench/touch_memory' $peak_kb")
    touch_double=$(best_of "'$build/bench/touch_memory' ${double#* }")
    awk -v name="$(basename "$program")" -v s="$seconds" -v c="$cat_seconds" -v n="$cells" \
        -v kb="$peak_kb" -v d="${double% *}" -v t1="${touch_single% *}" -v t2="${touch_double% *}" 'BEGIN {
            printf "%-18s %9.3f %9.2f %14.0f %13.0f %12.2f %14.2f\n", name, s, s / c, n / s, kb * 1024 / n, d / s, t2 / t1
        }'
done
cat <<'NOTE'

x cat: seconds over cat's seconds. bytes/cell: peak memory over the cells printed.
400MB/200MB: how much longer 400 MB take than 200 MB. memory alone: the same ratio for
merely taking and touching the peak memory of those two runs, which bounds it from below.
NOTE

if [ ! -d "$web" ]; then
    echo
    echo "WebAssembly under node: skipped, $web/ is missing (cmake --workflow --preset web builds it)"
    exit 0
fi
web_bytes=100000000
echo
printf '%-18s %15s %13s %10s %17s %15s\n' 'program, 100 MB' 'native seconds' 'node seconds' 'x native' 'native bytes/cell' 'node bytes/cell'
for program in listgen/listcell_endless treegen/treecell_endless; do
    native=$(best_of "'$build/$program' | head -c $web_bytes > /dev/null")
    node=$(best_of "node '$web/$program.js' | head -c $web_bytes > /dev/null")
    cells=$("$build/$program" | head -c "$web_bytes" | grep -c '^Cell ' || true)
    awk -v name="$(basename "$program")" -v s="${native% *}" -v w="${node% *}" -v n="$cells" \
        -v kb="${native#* }" -v wkb="${node#* }" 'BEGIN {
            printf "%-18s %15.3f %13.3f %10.2f %17.0f %15.0f\n", name, s, w, w / s, kb * 1024 / n, wkb * 1024 / n
        }'
done
cat <<'NOTE'

node bytes/cell: the peak memory of the node process, its own included, over the cells printed.
NOTE
