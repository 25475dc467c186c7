#!/usr/bin/env python3
"""JUCE's own base64 form of a memory block ("<size>.<chars>", six bits at a
time, least significant first), which JUCE's LV2 client keeps its state in,
and the preset file a VST3 host loads a component's state from.
A <state> is a state blob (JUCE's "VC2!" form) or the XML inside one (*.xml).
  juce_state.py preset <state> <plugin uri> <bundle dir> [label]   writes an LV2 preset bundle ("Fixture")
  juce_state.py ardour-vst3 <session.ardour> <route> <state>       gives the route's first VST3 that state
  juce_state.py decode <state.ttl>                                 prints the XML of the stored state"""
import re, struct, sys, pathlib

TABLE = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"

def encode(data: bytes) -> str:
    value = int.from_bytes(data, "little")
    chars = (len(data) * 8 + 5) // 6
    return f"{len(data)}." + "".join(TABLE[(value >> (6 * i)) & 63] for i in range(chars))

def decode(text: str) -> bytes:
    size, _, body = text.partition(".")
    value = 0
    for i, c in enumerate(body):
        value |= TABLE.index(c) << (6 * i)
    return (value & ((1 << (8 * int(size))) - 1)).to_bytes(int(size), "little")

def xml_of(blob: bytes) -> str:
    assert blob[:4] == b"VC2!", "not a state blob"
    n = int.from_bytes(blob[4:8], "little")
    return blob[8:8 + n].decode("utf-8")

def blob_of(path: pathlib.Path) -> bytes:
    if path.suffix != ".xml":
        return path.read_bytes()
    text = path.read_bytes()
    return b"VC2!" + struct.pack("<I", len(text)) + text + b"\0"

def vst3_preset(component: bytes, class_id: str) -> bytes:
    """The preset file's header, the component's state, and a chunk list naming it."""
    header = b"VST3" + struct.pack("<i", 1) + class_id.encode("ascii")
    list_at = len(header) + 8 + len(component)
    return (header + struct.pack("<q", list_at) + component
            + b"List" + struct.pack("<i", 1) + b"Comp" + struct.pack("<qq", len(header) + 8, len(component)))

if sys.argv[1] == "preset":
    blob, uri, bundle = blob_of(pathlib.Path(sys.argv[2])), sys.argv[3], pathlib.Path(sys.argv[4])
    label = sys.argv[5] if len(sys.argv) > 5 else "Fixture"
    name = label.lower()
    bundle.mkdir(parents=True, exist_ok=True)
    prefixes = ("@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n\n")
    (bundle / "manifest.ttl").write_text(prefixes +
        f"<urn:tessaline:test:{name}> a pset:Preset ;\n\tlv2:appliesTo <{uri}> ;\n\trdfs:seeAlso <{name}.ttl> .\n")
    (bundle / f"{name}.ttl").write_text(prefixes +
        f"<urn:tessaline:test:{name}> a pset:Preset ;\n\tlv2:appliesTo <{uri}> ;\n\trdfs:label \"{label}\" ;\n"
        f"\tstate:state [ <{uri}:StateString> \"{encode(blob)}\" ] .\n")
elif sys.argv[1] == "ardour-vst3":
    # Ardour keeps a VST3's state in the session as a preset file's bytes, in base64.
    import base64
    session, route, blob = pathlib.Path(sys.argv[2]), sys.argv[3], blob_of(pathlib.Path(sys.argv[4]))
    text = session.read_text()
    at = re.search(r'<Route [^>]*name="' + re.escape(route) + '"', text)
    assert at, "no route " + route
    begin = text.index("<chunk>", at.end()) + len("<chunk>")
    end = text.index("</chunk>", begin)
    old = base64.b64decode(text[begin:end])
    list_at = struct.unpack("<q", old[40:48])[0]
    component = old[48:list_at]
    # JUCE's component state: the plugin's blob, then JUCE's own trailer, which is kept.
    trailer = component[8 + struct.unpack("<I", component[4:8])[0] + 1:]
    new = vst3_preset(blob + trailer, old[8:40].decode("ascii"))
    session.write_text(text[:begin] + base64.b64encode(new).decode("ascii") + text[end:])
elif sys.argv[1] == "decode":
    text = pathlib.Path(sys.argv[2]).read_text()
    match = re.search(r':StateString>\s+"([^"]+)"', text)
    assert match, "no JUCE state in " + sys.argv[2]
    print(xml_of(decode(match.group(1))))
