#!/usr/bin/env bash
# Tessaline's LV2 and VST3 plugins in a real DAW: Debian's Ardour, headless,
# with its "None (Dummy)" audio backend generating white noise on its inputs.
# A session gets one track per plugin (and one without), records a take with
# the plugins in the tracks, is saved and reopened: the plugins come back with
# their parameters, and the LV2 plugin with the state (a drawn sequence) that a
# user preset gave it; a VST3 parameter changed while the insert is deactivated
# keeps its value after re-activation and a roll of the transport.
# What the plugins play is recorded too: two more tracks carry a drawn sequence
# (the LV2 plugin's from a preset, the VST3 plugin's in the saved session) and
# feed tracks that record their output. With the transport looping, every step
# of every pass must open on its sample; host automation (VST3) and the host's
# bypass (LV2) must switch between the sequence and the dry signal.
# Usage: ardour_session.sh <folder holding Tessaline.lv2> <folder holding Tessaline.vst3> <work dir> <source dir>
set -euo pipefail

LV2_DIR=$(cd "$1" && pwd)
VST3_DIR=$(cd "$2" && pwd)
WORK=$3
SRC=$(cd "$4" && pwd)
URI="https://tessaline.audio/plugins/tessaline"

rm -rf "$WORK" && mkdir -p "$WORK/home/.vst3" "$WORK/home/.lv2"
export HOME="$WORK/home"              # Ardour's settings and plugin caches stay in here
export LV2_PATH="$LV2_DIR:$HOME/.lv2:/usr/lib/lv2"
# Ardour runs its VST3 scanner as a process of its own, which needs Ardour's libraries.
export LD_LIBRARY_PATH=/usr/lib/ardour7${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
# Kept with its build time: Ardour takes a scan whose cache (written in whole
# seconds) is older than the module as out of date.
cp -a "$VST3_DIR/Tessaline.vst3" "$HOME/.vst3/"

# A VST3 is listed only once Ardour's scanner has seen it.
/usr/lib/ardour7/ardour-vst3-scanner "$HOME/.vst3/Tessaline.vst3" > "$WORK/scan.log" 2>&1
grep -q 'Found Plugin: Tessaline' "$WORK/scan.log" || { echo "the VST3 scanner did not find the plugin"; cat "$WORK/scan.log"; exit 1; }

# A user preset of the LV2 plugin holding a state saved by Tessaline 1.0.0: a
# drawn sequence, its loop range and non-default parameters.
python3 "$SRC/tests/ardour/juce_state.py" preset "$SRC/tests/fixtures/state-1.0.0.bin" "$URI" "$HOME/.lv2/tessaline-fixture.lv2"
# The drawn sequence whose steps are listened for.
python3 "$SRC/tests/ardour/heard.py" sequence "$WORK/sequence.xml"
python3 "$SRC/tests/ardour/juce_state.py" preset "$WORK/sequence.xml" "$URI" "$HOME/.lv2/tessaline-alternating.lv2" Alternating

SESSION="$WORK/session"
# Created with settings of its own: Ardour discovers plugins once per settings
# folder, and a discovery without the VST3 scan would hide the plugin later.
HOME="$WORK/new-session-home" ardour7-new_empty_session "$SESSION" take > "$WORK/new.log" 2>&1

lua() {   # runs a Lua script in Ardour's session tool; its output goes to $WORK/$1.log
    local name=$1; shift
    { cat "$SRC/tests/ardour/common.lua"; cat; } > "$WORK/$name.lua"
    if ! timeout 300 ardour7-lua "$WORK/$name.lua" > "$WORK/$name.log" 2>&1; then
        echo "ardour7-lua $name failed:"; cat "$WORK/$name.log"; exit 1
    fi
    grep -q "^done$" "$WORK/$name.log" || { echo "ardour7-lua $name stopped early:"; cat "$WORK/$name.log"; exit 1; }
}

lua build <<EOF_LUA
open ("$SESSION", "take")
local function add (name, id, kind)
  local track = Session:new_audio_track (2, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false):front ()
  if id then
    local p = ARDOUR.LuaAPI.new_plugin (Session, id, kind, "")
    check (not p:isnil (), name .. ": the plugin is not found")
    check (track:add_processor_by_index (p, 0, nil, true) == 0, name .. ": the plugin is not inserted")
  end
  return track
end
add ("Dry")
add ("LV2", "$URI", ARDOUR.PluginType.LV2)
local vst3 = add ("VST3", "Tessaline", ARDOUR.PluginType.VST3)
local sequence = add ("Sequence", "$URI", ARDOUR.PluginType.LV2)
local lv2Steps = add ("LV2 steps", "$URI", ARDOUR.PluginType.LV2)
add ("VST3 steps", "Tessaline", ARDOUR.PluginType.VST3)
add ("LV2 heard")
add ("VST3 heard")
local stepsPlug = lv2Steps:nth_plugin (0):to_insert ():plugin (0)
check (stepsPlug:load_preset (stepsPlug:preset_by_label ("Alternating")), "the LV2 sequence preset does not load")

-- The VST3 track's filter becomes a high-pass, through the host's parameter.
local vp = vst3:nth_plugin (0)
check (param_index (vp, "Type Of Filter") == 0, "VST3: Type Of Filter is not the first parameter")
ARDOUR.LuaAPI.set_processor_param (vp, 0, 0.0)

record (2)

-- The sequence track's plugin loads the user preset once the take is done:
-- the fixture's infinity mode re-randomises its sequence as soon as it plays.
local plug = sequence:nth_plugin (0):to_insert ():plugin (0)
local preset = plug:preset_by_label ("Fixture")
check (preset and preset.valid, "the LV2 preset is not listed")
check (plug:load_preset (preset), "the LV2 preset does not load")
save ()
print ("done")
EOF_LUA

lua reopen <<EOF_LUA
open ("$SESSION", "take")
for _, name in ipairs ({ "LV2", "VST3", "Sequence" }) do
  local r = Session:route_by_name (name)
  check (not r:isnil () and not r:nth_plugin (0):isnil (), name .. ": the plugin did not come back")
  check (r:nth_plugin (0):display_name () == "Tessaline", name .. ": " .. r:nth_plugin (0):display_name ())
end
check (Session:route_by_name ("Dry"):to_track ():playlist ():region_list ():size () == 1, "the take did not come back")

local vp = Session:route_by_name ("VST3"):nth_plugin (0)
local typeOfFilter = ARDOUR.LuaAPI.get_processor_param (vp, 0, true)
check (math.abs (typeOfFilter) < 1e-6, "VST3: Type Of Filter came back as " .. tostring (typeOfFilter))

-- Saved before the transport rolls again (the fixture's sequence would change).
save ()
print ("done")
EOF_LUA

# The sequence plugin's state, as Ardour saved it after reopening the session.
state=$(ls -t "$SESSION"/plugins/*/state*/state.ttl 2>/dev/null | xargs -r grep -l StateString | xargs -r grep -l 'StateString' | head -n 40)
found=""
for f in $state; do
    xml=$(python3 "$SRC/tests/ardour/juce_state.py" decode "$f")
    if echo "$xml" | grep -q 'LoopRangeMin="3"'; then found=$f; break; fi
done
[ -n "$found" ] || { echo "no saved LV2 state holds the preset's sequence"; exit 1; }
python3 - "$found" "$SRC/tests/ardour/juce_state.py" <<'PY'
import sys, subprocess, xml.etree.ElementTree as ET
root = ET.fromstring(subprocess.check_output(["python3", sys.argv[2], "decode", sys.argv[1]]))
for i in range(64):
    assert abs(float(root.get(f"fader{i}")) - ((i * 37) % 64) / 63) < 1e-9, f"fader{i}"
    assert root.get(f"dots{i}") == ("1" if i % 5 == 2 else "0"), f"dots{i}"
params = {p.get("id"): float(p.get("value")) for p in root.iter("PARAM")}
assert params["quantize"] == 4 and params["direction"] == 1 and abs(params["dryWet"] - 0.64) < 1e-6, params
print("the sequence came back with the session:", sys.argv[1])
PY

lua reactivate <<EOF_LUA
open ("$SESSION", "take")
local vp = Session:route_by_name ("VST3"):nth_plugin (0)

-- A parameter changed while the insert is deactivated keeps its value once
-- the insert is active again and the transport rolls.
local dw = param_index (vp, "Dry/Wet")
vp:deactivate ()
ARDOUR.LuaAPI.set_processor_param (vp, dw, 0.25)
vp:activate ()
roll (1)
local kept = ARDOUR.LuaAPI.get_processor_param (vp, dw, true)
check (math.abs (kept - 0.25) < 1e-3, "VST3: Dry/Wet set while deactivated came back as " .. tostring (kept))
ARDOUR.LuaAPI.set_processor_param (vp, dw, 1.0)
Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, ARDOUR.TransportRequestSource.TRS_UI)

save ()
print ("done")
EOF_LUA


# Then the steps as the tracks heard them (the fixture's sequence above, whose
# infinity mode re-randomises it as it plays, has been checked by now).
# The VST3 steps track's plugin gets the sequence in the saved session; the
# session gets a loop range of 13 sixteenths from bar 2 (at 120 BPM, 48 kHz).
python3 "$SRC/tests/ardour/juce_state.py" ardour-vst3 "$SESSION/take.ardour" "VST3 steps" "$WORK/sequence.xml"
LOOP_START=96000 LOOP_END=174000
python3 "$SRC/tests/ardour/heard.py" loop "$SESSION/take.ardour" $LOOP_START $LOOP_END

lua listen <<EOF_LUA
open ("$SESSION", "take")
check (Session:nominal_sample_rate () == 48000, "the session runs at " .. Session:nominal_sample_rate ())
local loop = Session:locations ():auto_loop_location ()
check (loop and loop:start ():samples () == $LOOP_START and loop:_end ():samples () == $LOOP_END, "no loop range")

-- Only the heard tracks record, each from its steps track's outputs alone.
for r in Session:get_routes ():iter () do
  local t = r:to_track ()
  if not t:isnil () then t:rec_enable_control ():set_value (0, PBD.GroupControlDisposition.NoGroup) end
end
for _, format in ipairs ({ "LV2", "VST3" }) do
  local steps = Session:route_by_name (format .. " steps"):to_track ()
  local heard = Session:route_by_name (format .. " heard"):to_track ()
  steps:monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
  heard:input ():disconnect_all (nil)
  for c = 0, 1 do
    check (heard:input ():audio (c):connect (steps:output ():audio (c):name ()) == 0, format .. ": the heard track is not connected")
  end
  heard:rec_enable_control ():set_value (1, PBD.GroupControlDisposition.NoGroup)
end

-- A locate asked for while the transport still declicks to a stop is refused:
-- the request is repeated until the transport is there.
local function locate (sample)
  for i = 0, 199 do
    if Session:transport_sample () == sample and not Session:transport_rolling () then break end
    if i % 10 == 0 then
      Session:request_locate (sample, false, ARDOUR.LocateTransportDisposition.MustStop, ARDOUR.TransportRequestSource.TRS_UI)
    end
    ARDOUR.LuaAPI.usleep (20000)
  end
  check (Session:transport_sample () == sample, "the transport does not locate to " .. sample)
end

local function stop ()
  Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
  for _ = 1, 200 do
    if not Session:transport_rolling () then break end
    ARDOUR.LuaAPI.usleep (20000)
  end
  Session:disable_record (false, false)
end

-- The files recorded so far on a heard track (a loop's passes share one file).
local function takes (format)
  local files = {}
  for r in Session:route_by_name (format .. " heard"):to_track ():playlist ():region_list ():iter () do
    files[r:source (0):name ()] = true
  end
  return files
end

-- Names the file of the take recorded since "before" (the butler adds it to
-- the playlist a little after the transport stops), for heard.py.
local function report (kind, format, label, before, ...)
  local name
  for _ = 1, 200 do
    for file in pairs (takes (format)) do
      if not before[file] then name = file end
    end
    if name then break end
    ARDOUR.LuaAPI.usleep (20000)
  end
  check (name, format .. ": the take was not recorded")
  print ("TAKE " .. table.concat ({ kind, label, name, ... }, "|"))
end

-- Three passes of the loop, recorded from its start.
local lv2Takes, vst3Takes = takes ("LV2"), takes ("VST3")
locate ($LOOP_START)
Session:maybe_enable_record (false)
Session:request_play_loop (true, true)
local passes, last = 0, $LOOP_START
for _ = 1, 1000 do
  local now = Session:transport_sample ()
  if now < last then passes = passes + 1 end
  last = now
  if passes >= 3 then break end
  ARDOUR.LuaAPI.usleep (10000)
end
check (passes >= 3, "the transport does not loop")
stop ()
report ("loop", "LV2", "LV2", lv2Takes, $LOOP_START, $LOOP_END, 3)
report ("loop", "VST3", "VST3", vst3Takes, $LOOP_START, $LOOP_END, 3)
Session:request_play_loop (false, false)

-- Two seconds from the start: the VST3 plugin's Dry/Wet is automated from 0 to
-- 1 at one second; the LV2 plugin is bypassed by the host at one second.
local vp = Session:route_by_name ("VST3 steps"):nth_plugin (0)
local dryWet = param_index (vp, "Dry/Wet")
local al = ARDOUR.LuaAPI.plugin_automation (vp, dryWet)
check (not al:isnil (), "VST3: Dry/Wet has no automation lane")
al:add (Temporal.timepos_t (0), 0, false, false)
al:add (Temporal.timepos_t (46000), 0, false, false)
al:add (Temporal.timepos_t (48000), 1, false, false)
local ac = vp:to_automatable ():automation_control (Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, dryWet), false)
check (not ac:isnil (), "VST3: Dry/Wet has no automation control")
ac:set_automation_state (ARDOUR.AutoState.Play)

local lp = Session:route_by_name ("LV2 steps"):nth_plugin (0)
lv2Takes, vst3Takes = takes ("LV2"), takes ("VST3")
locate (0)
Session:maybe_enable_record (false)
Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
local switched
for _ = 1, 1000 do
  local now = Session:transport_sample ()
  if not switched and now >= 48000 then
    lp:to_insert ():enable (false)
    switched = Session:transport_sample ()
  end
  if now >= 96000 then break end
  ARDOUR.LuaAPI.usleep (5000)
end
check (switched, "the transport does not roll")
stop ()
lp:to_insert ():enable (true)
ac:set_automation_state (ARDOUR.AutoState.Off)
ARDOUR.LuaAPI.set_processor_param (vp, dryWet, 1.0)
report ("switch", "VST3", "VST3 automation", vst3Takes, 48000, 1)
report ("switch", "LV2", "LV2 host bypass", lv2Takes, switched, 0)

save ()
print ("done")
EOF_LUA

python3 "$SRC/tests/ardour/heard.py" check "$WORK/listen.log" "$(ls -d "$SESSION"/interchange/*/audiofiles)"
