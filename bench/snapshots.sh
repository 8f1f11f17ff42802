#!/bin/bash
# Snapshots of the title and the LAN lesson (halted, during an access, with each panel open) in three
# scripts at four screen sizes, made by one probe binary into a directory: two such directories, one
# from the code before a change and one after, are compared by bench/compare_pngs.py.
#   bench/snapshots.sh build/bin/netreel-probe /tmp/before
set -eu
probe=${1:?usage: snapshots.sh PROBE OUTDIR}
out=${2:?usage: snapshots.sh PROBE OUTDIR}
mkdir -p "$out"
lan='load lanO
select motif 0
select grade 0
click forgive
toggle hectic off
toggle on[0] on
frames 700
click progress
frames 2'
declare -A states=(
    [title]='boot
frames 2'
    [lesson]="$lan"
    [access]="$lan
click netb[0]
frames 90"
    [log]="$lan
click log
frames 5"
    [explain]="$lan
click explain
frames 5"
    [dns]='set agenda 6
set whole dns
load dns
frames 5'
)
for locale in en_US.UTF-8 ja_JP.UTF-8 ar_EG.UTF-8; do
    for size in 2160x1080 1920x1080 1440x1080 1280x720; do
        for state in "${!states[@]}"; do
            png="$out/${locale%%_*}-$size-$state.png"
            answer=$(printf '%s\nsnapshot %s\n' "${states[$state]}" "$png" | "$probe" --size "$size" --locale "$locale" --seed 1)
            if grep -q '^error=' <<<"$answer"; then echo "$png: $answer" >&2; exit 1; fi
        done
    done
done
