#!/bin/bash
# Every plugin of the workshop's plugins.conf, Tessaline among them, at blocks of
# 32, 64, 512 and 2048 frames (run_all.sh measures 64 and 512), static and swept
# where the list gives a sweep; one line a case: block|mode|label|ns per stereo frame.
# Usage: tools/lv2bench_blocks.sh <built copy of lv2bench>
set -u
cd "$1" || exit 1
for block in 32 64 512 2048; do
  grep -v '^#' plugins.conf | while IFS='|' read -r label uri sets sweep note; do
    label=$(echo $label); uri=$(echo $uri); sets=$(echo $sets); sweep=$(echo $sweep)
    args=()
    [ "$sets" != "-" ] && for kv in $sets; do args+=(--set "$kv"); done
    for mode in static sweep; do
      extra=()
      if [ $mode = sweep ]; then [ "$sweep" = "-" ] && continue; extra=(--sweep "$sweep"); fi
      ns=$(./lv2bench --rate 48000 --seconds 60 --reps 5 --warmup 2 --cpu 1 --block $block "${args[@]}" "${extra[@]}" "$uri" < /dev/null 2>&1 \
           | grep '^RESULT' | grep -o 'ns_per_frame_median=[0-9.]*' | cut -d= -f2)
      echo "$block|$mode|$label|${ns:-FAILED}"
    done
  done
done
