#!/usr/bin/env python3
"""What Ardour recorded of Tessaline's output, against the transport.
  heard.py sequence <file.xml>                 a state: sixteenths over 16 steps, even steps
                                               open (the low-pass at 3 kHz), odd steps closed (50 Hz)
  heard.py loop <session.ardour> <start> <end> gives the session that loop range (in samples)
  heard.py check <lua log> <audio files dir>   checks the takes the log lists (lines "TAKE ...")

White noise goes in. An open step passes its high partials and a closed one
none, so the first difference of the output tells the steps apart at once:
its RMS is about 0.014 in an open step and 0.00004 in a closed one."""
import math, pathlib, re, struct, sys

TEMPO, PER_BEAT = 120.0, 4                     # Ardour's default tempo; sixteenths
OPEN_LEVEL = 0.002                             # first-difference RMS between open and closed
ONSET_TOLERANCE_MS = 1.0

def sequence_xml() -> str:
    steps = " ".join(f'fader{i}="{0.0 if i % 2 == 0 else 1.0}" lock{i}="0" dots{i}="0"' for i in range(64))
    params = {"byPassButton": 1, "collapse": 0, "direction": 0, "dryWet": 1, "filterRange": 0.5,
              "infinityButton": 0, "numbersBeforeInfinity": 1, "quantize": 7, "resonance": 0,
              "sequenceSize": 16, "smoother": 0, "typeOfFilter": 2}
    values = "".join(f'<PARAM id="{k}" value="{float(v)}"/>' for k, v in params.items())
    return f'<?xml version="1.0" encoding="UTF-8"?>\n<PARAMETERS LoopRangeMin="0" LoopRangeMax="16" {steps}>{values}</PARAMETERS>\n'

def read_wav(path):
    """The first channel of a 16-, 24- or 32-bit float WAV file, and its rate."""
    data, fmt, i = pathlib.Path(path).read_bytes(), None, 12
    samples = None
    while i + 8 <= len(data):
        cid, n = data[i:i + 4], struct.unpack("<I", data[i + 4:i + 8])[0]
        body = data[i + 8:i + 8 + n]
        if cid == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
            if fmt[0] == 0xFFFE:
                fmt = (struct.unpack("<H", body[24:26])[0],) + fmt[1:]
        elif cid == b"data":
            samples = body
        i += 8 + n + (n & 1)
    tag, channels, rate, _, _, bits = fmt
    if tag == 3 and bits == 32:
        x = struct.unpack(f"<{len(samples) // 4}f", samples)
    elif tag == 1 and bits == 16:
        x = [v / 32768.0 for v in struct.unpack(f"<{len(samples) // 2}h", samples)]
    elif tag == 1 and bits == 24:
        x = [int.from_bytes(samples[k:k + 3], "little", signed=True) / 8388608.0 for k in range(0, len(samples), 3)]
    else:
        raise SystemExit(f"{path}: unsupported format {fmt}")
    return rate, list(x[0::channels])

class Take:
    """A recording, with the running sum of its squared first difference."""
    def __init__(self, path):
        self.rate, x = read_wav(path)
        self.sums = [0.0, 0.0]
        for a, b in zip(x, x[1:]):
            self.sums.append(self.sums[-1] + (b - a) ** 2)
        self.step = self.rate * 60.0 / TEMPO / PER_BEAT

    def level(self, a, b):
        a, b = max(1, int(a)), min(len(self.sums) - 1, int(b))
        return math.sqrt((self.sums[b] - self.sums[a]) / max(1, b - a))

    def is_open(self, at):
        """Whether the step that starts at sample `at` is open (its middle)."""
        return self.level(at + 0.1 * self.step, at + 0.9 * self.step) > OPEN_LEVEL

    def onset(self, boundary):
        """Where the output opens around a closed-to-open boundary, in samples from it."""
        for i in range(int(boundary - 0.5 * self.step), int(boundary + 0.5 * self.step)):
            if self.level(i - 16, i) > OPEN_LEVEL:
                return i - boundary
        return None

def check_steps(take, label, first_sample, first_step, count, failures):
    """Steps `first_step` … from `first_sample` of the take: even ones open, odd ones closed,
    every closed-to-open change within the tolerance of its step's start."""
    pattern, worst = "", 0.0
    for k in range(count):
        at = first_sample + k * take.step
        step = first_step + k
        opened = take.is_open(at)
        pattern += "#" if opened else "."
        if opened != (step % 2 == 0):
            failures.append(f"{label}: step {step} is {'open' if opened else 'closed'}")
        if k > 0 and step % 2 == 0:
            onset = take.onset(at)
            if onset is None or abs(onset) > ONSET_TOLERANCE_MS * take.rate / 1000.0:
                failures.append(f"{label}: step {step} opens at {onset} samples from its start")
            elif onset is not None:
                worst = max(worst, abs(onset))
    if first_step % 2 == 0 and take.level(first_sample + 1, first_sample + 0.002 * take.rate) <= OPEN_LEVEL:
        failures.append(f"{label}: the first step does not sound from its first sample")
    print(f"{label}: {pattern} (largest onset error {worst / take.rate * 1000.0:.3f} ms)")

def check(log, folder):
    failures = []
    for line in pathlib.Path(log).read_text().splitlines():
        if not line.startswith("TAKE "):
            continue
        kind, label, source, *numbers = line[5:].split("|")
        take = Take(pathlib.Path(folder) / source)
        numbers = [int(float(n)) for n in numbers]
        if kind == "loop":
            # The transport loops [start, end) from its start: the file holds pass after pass.
            start, end, passes = numbers
            per_pass = round((end - start) / take.step)
            for p in range(passes):
                check_steps(take, f"{label}, loop pass {p + 1}", p * (end - start), round(start / take.step), per_pass, failures)
        elif kind == "switch":
            # From the start of the session; the sequence is heard only after (or before) `at`.
            at, heard_after = numbers
            steps = int(at / take.step)
            early, late = range(1, steps - 1), range(steps + 2, int(len(take.sums) / take.step) - 1)
            for name, span, heard in (("before", early, not heard_after), ("after", late, heard_after)):
                opened = [take.is_open(k * take.step) for k in span]
                alternates = all(o == (k % 2 == 0) for o, k in zip(opened, span))
                if heard and not alternates:
                    failures.append(f"{label}: the sequence is not heard {name} the change")
                if not heard and not all(opened):
                    failures.append(f"{label}: the dry signal is not heard {name} the change")
            if heard_after:
                check_steps(take, label + ", after the change", (steps + 2) * take.step, steps + 2, len(late), failures)
            else:
                check_steps(take, label + ", before the change", 0, 0, steps - 1, failures)
    for f in failures:
        print("FAILED:", f)
    return not failures

if __name__ == "__main__":
    if sys.argv[1] == "sequence":
        pathlib.Path(sys.argv[2]).write_text(sequence_xml())
    elif sys.argv[1] == "loop":
        session, start, end = pathlib.Path(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
        per_sample = 282240000 // 48000        # Ardour's superclock ticks per sample at 48 kHz
        loop = (f'<Location id="990001" name="Loop" start="a{start * per_sample}" end="a{end * per_sample}" '
                'flags="IsAutoLoop,IsHidden" locked="0" timestamp="0" cue="0"/>')
        text = session.read_text()
        text = (text.replace("<Locations/>", f"<Locations>\n    {loop}\n  </Locations>") if "<Locations/>" in text
                else text.replace("<Locations>", f"<Locations>\n    {loop}", 1))
        session.write_text(text)
    elif sys.argv[1] == "check":
        sys.exit(0 if check(sys.argv[2], sys.argv[3]) else 1)
