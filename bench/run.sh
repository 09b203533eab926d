#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times tagwright-cli against unrtf --text and pandoc -f rtf -t plain on generated documents
# (10 MB, 50 MB and a 10 MB worst case whose formatting changes at every character), with the
# six rules of bench/Format.ini, and prints seconds, MB/s and peak memory, then the targets.
# It also times the rules of bench/Dialect.ini (nesting, closing by name, trimming, #Style,
# #AnyColor, #AnySize body) against the six classic rules, and on a 20 MB worst case, and the same
# rules with a #Font rule in front (families read and tagged) against them without it.
# The same runs as a 10 MB HTML document are read too, and the engine's reading is timed alone
# (read_bench) for both formats.
#
#   bash bench/run.sh     # RUNS=3 timed runs of tagwright-cli; PANDOC_MAX_MB=10 skips pandoc above;
#                         # BENCH_BUILD=folder builds and measures there instead of build-bench
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BENCH_BUILD:-$root/build-bench}"
data="$build/bench-data"
runs="${RUNS:-3}"
pandoc_max_mb="${PANDOC_MAX_MB:-10}"

install_missing() {
    local missing=()
    for tool in unrtf pandoc hyperfine unzip; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ -x /usr/bin/time ] || missing+=(time)
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing ${missing[*]}" >&2
    $sudo apt-get update -qq && $sudo apt-get install -y -qq "${missing[@]}" >/dev/null ||
        echo "Could not install ${missing[*]}: those comparisons are skipped" >&2
}

install_missing
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAGWRIGHT_BUILD_UI=OFF >/dev/null
cmake --build "$build" --target tagwright-cli generate_rtf read_bench -j2 >/dev/null
cli="$build/cli/tagwright-cli"

mkdir -p "$data"
cp "$root/bench/Format.ini" "$data/Format.ini"
cp "$root/bench/Dialect.ini" "$data/Dialect.ini"
{ printf '#Font\n\nfont={font}\n'; cat "$root/bench/Dialect.ini"; } >"$data/DialectFont.ini"
"$build/bench/generate_rtf" 10 >"$data/doc10.rtf"
"$build/bench/generate_rtf" 50 >"$data/doc50.rtf"
"$build/bench/generate_rtf" 10 --worst-case >"$data/worst10.rtf"
"$build/bench/generate_rtf" 10 --docx "$data/doc10.docx"
"$build/bench/generate_rtf" 20 --worst-case >"$data/worst20.rtf"
"$build/bench/generate_rtf" 10 --html >"$data/doc10.html"

declare -A seconds peak_mib read_mbs

# measure KEY FILE COMMAND...: peak resident memory from /usr/bin/time -v, and the time of
# that run, or for tagwright-cli the best of $runs hyperfine runs when hyperfine is there (the
# comparison tools are too slow to repeat). The output goes to /dev/null.
measure() {
    local key="$1" file="$2"
    shift 2
    if [ "${key:0:4}" = cli- ] && command -v hyperfine >/dev/null; then
        hyperfine -N -i --runs "$runs" --output=null --export-csv "$data/t.csv" -- "$(printf '%q ' "$@")" >/dev/null 2>&1
        seconds[$key]=$(awk -F, 'NR == 2 { print $7 }' "$data/t.csv")
    fi
    local report kib elapsed
    /usr/bin/time -v -o "$data/time.txt" "$@" >/dev/null 2>&1 || true
    report=$(cat "$data/time.txt")
    kib=$(awk '/Maximum resident/ { print $NF }' <<<"$report")
    # "Elapsed (wall clock) time (h:mm:ss or m:ss): 0:01.23"
    elapsed=$(awk '/Elapsed/ { n = split($NF, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' <<<"$report")
    [ -n "${seconds[$key]:-}" ] || seconds[$key]="$elapsed"
    peak_mib[$key]=$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')
    local bytes
    bytes=$(stat -c %s "$file")
    printf '%-22s %-12s %9.3f s %9.1f MB/s %8s MiB\n' "$key" "$(basename "$file")" "${seconds[$key]}" \
        "$(awk -v b="$bytes" -v s="${seconds[$key]}" 'BEGIN { print b / 1e6 / s }')" "${peak_mib[$key]}"
}

cd "$data"
printf '%-22s %-12s %11s %14s %12s\n' run file time speed "peak memory"
for doc in doc10 doc50 worst10; do
    file="$data/$doc.rtf"
    measure "cli-text:$doc" "$file" "$cli" -q -r Format.ini "$file"
    measure "cli-rtf:$doc" "$file" "$cli" -q -r Format.ini -t rtf "$file"
    measure "cli-dialect:$doc" "$file" "$cli" -q -r Dialect.ini "$file"
    [ "$doc" = doc50 ] || measure "cli-font:$doc" "$file" "$cli" -q -r DialectFont.ini "$file"
    command -v unrtf >/dev/null && measure "unrtf:$doc" "$file" unrtf --text "$file"
    if command -v pandoc >/dev/null && [ $(($(stat -c %s "$file") / 1000000)) -le "$pandoc_max_mb" ]; then
        measure "pandoc:$doc" "$file" pandoc -f rtf -t plain "$file"
    fi
done
measure "cli-dialect:worst20" "$data/worst20.rtf" "$cli" -q -r Dialect.ini "$data/worst20.rtf"

measure "cli-text:doc10html" "$data/doc10.html" "$cli" -q -r Format.ini "$data/doc10.html"
echo
echo "Reading alone (best of $runs)"
for file in "$data/doc10.rtf" "$data/doc10.html"; do
    "$build/bench/read_bench" "$file" "$runs" | tee "$data/read.txt"
    read_mbs[$(basename "$file")]=$(sed -E 's/.*s \(([0-9.]+) MB\/s\), processor.*/\1/' "$data/read.txt")
done

# check NAME VALUE OPERATOR LIMIT
check() {
    local verdict
    verdict=$(awk -v v="$2" -v l="$4" -v op="$3" 'BEGIN { ok = (op == ">=") ? v >= l : v <= l; print ok ? "ok" : "MISSED" }')
    printf '%-50s %10.2f %s %-6s %s\n' "$1" "$2" "$3" "$4" "$verdict"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }

# The DOCX of the same runs: its speed counts MB of word/document.xml, unpacked.
docx_xml_bytes=$(unzip -l "$data/doc10.docx" word/document.xml | awk 'NR == 4 { print $1 }')
measure "cli-text:docx10" "$data/doc10.docx" "$cli" -q -r Format.ini "$data/doc10.docx"
read_line=$("$build/bench/read_bench" "$data/doc10.docx" "$runs")
echo "$read_line"
docx_read_seconds=$(awk '{ print $6 }' <<<"$read_line")  # wall

echo
echo "Targets"
check "DOCX 10 MB: reading, MB/s of XML" "$(awk -v b="$docx_xml_bytes" -v s="$docx_read_seconds" 'BEGIN { print b / 1e6 / s }')" ">=" 50
check "DOCX 10 MB: peak memory / unpacked XML" \
    "$(awk -v m="${peak_mib[cli-text:docx10]}" -v b="$docx_xml_bytes" 'BEGIN { print m * 1048576 / b }')" "<=" 3
[ -n "${seconds[unrtf:doc10]:-}" ] &&
    check "10 MB: unrtf time / tagwright-cli time" "$(ratio "${seconds[unrtf:doc10]}" "${seconds[cli-text:doc10]}")" ">=" 25
[ -n "${seconds[pandoc:doc10]:-}" ] &&
    check "10 MB: pandoc time / tagwright-cli time" "$(ratio "${seconds[pandoc:doc10]}" "${seconds[cli-text:doc10]}")" ">=" 60
[ -n "${seconds[unrtf:worst10]:-}" ] &&
    check "worst case: unrtf time / tagwright-cli time" "$(ratio "${seconds[unrtf:worst10]}" "${seconds[cli-text:worst10]}")" ">=" 8
check "10 MB: peak memory, MiB (text)" "${peak_mib[cli-text:doc10]}" "<=" 80
check "10 MB: peak memory, MiB (--to rtf)" "${peak_mib[cli-rtf:doc10]}" "<=" 80
check "10 MB: --to rtf time / text time" "$(ratio "${seconds[cli-rtf:doc10]}" "${seconds[cli-text:doc10]}")" "<=" 1.5
check "10 MB: Dialect.ini time / Format.ini time" "$(ratio "${seconds[cli-dialect:doc10]}" "${seconds[cli-text:doc10]}")" "<=" 1.3
for doc in doc10 worst10; do
    check "$doc: Dialect.ini with #Font time / without" "$(ratio "${seconds[cli-font:$doc]}" "${seconds[cli-dialect:$doc]}")" "<=" 1.2
done
check "worst case, Dialect.ini: 20 MB time / 10 MB time" \
    "$(ratio "${seconds[cli-dialect:worst20]}" "${seconds[cli-dialect:worst10]}")" "<=" 2.4
check "10 MB HTML: reading, MB/s" "${read_mbs[doc10.html]}" ">=" 50
check "10 MB HTML: peak memory / document size (text)" \
    "$(ratio "${peak_mib[cli-text:doc10html]}" "$(awk -v b="$(stat -c %s "$data/doc10.html")" 'BEGIN { print b / 1048576 }')")" "<=" 3
check "50 MB time per MB / 10 MB time per MB" \
    "$(ratio "$(ratio "${seconds[cli-text:doc50]}" 50)" "$(ratio "${seconds[cli-text:doc10]}" 10)")" "<=" 1.2

# The window's scan, through the editor (editor_scan_bench, which needs the window's code and
# so a build of its own), with the structure rules of bench/Structure.ini against those of
# bench/Dialect.ini alone: on the 10 MB document and on 10 MB with lists, tables, headings,
# centred paragraphs and links (generate_rtf --structure). BENCH_WINDOW=0 skips it.
if [ "${BENCH_WINDOW:-1}" != 0 ]; then
    window_build="$build-window"
    if cmake -S "$root" -B "$window_build" -DCMAKE_BUILD_TYPE=Release >/dev/null &&
        cmake --build "$window_build" --target editor_scan_bench generate_rtf -j2 >/dev/null; then
        cp "$root/bench/Structure.ini" "$data/Structure.ini"
        "$window_build/bench/generate_rtf" 10 --structure >"$data/structure10.rtf"
        echo
        echo "The window's scan, Structure.ini against Dialect.ini (processor time)"
        declare -A window_ratio
        for doc in doc10 structure10; do
            line=$("$window_build/bench/editor_scan_bench" "$data/$doc.rtf" Structure.ini --against Dialect.ini 2>/dev/null |
                grep '^editor scan')
            echo "$doc: $line"
            window_ratio[$doc]=$(awk '{ print $(NF - 4) }' <<<"$line")
        done
        check "10 MB, window: Structure.ini / Dialect.ini scan" "${window_ratio[doc10]}" "<=" 1.2
    else
        echo "Could not build the window's bench: that comparison is skipped" >&2
    fi
fi
