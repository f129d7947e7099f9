#!/usr/bin/env python3
"""Writes the libFuzzer dictionaries (fuzz/dict/<target>.dict): the JSON keys each reader knows,
read from the record declarations and the configuration reader, plus tokens of the formats."""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def src(rel):
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        return f.read()


def fields(*paths):
    out = []
    for p in paths:
        for m in re.finditer(r"JSONUTIL_FIELDS\(\s*\w+\s*,([^)]*)\)", src(p), re.S):
            out += [f.strip() for f in m.group(1).split(",") if f.strip()]
    return out


def quoted_keys(path, pattern=r'"(c_[A-Za-z_0-9]*)"'):
    return re.findall(pattern, src(path))


def escape(data):
    out = []
    for b in data:
        c = chr(b)
        if c == "\\":
            out.append("\\\\")
        elif c == '"':
            out.append('\\"')
        elif 0x20 <= b < 0x7F:
            out.append(c)
        else:
            out.append("\\x%02X" % b)
    return "".join(out)


JSON_TOKENS = ["{", "}", "[", "]", ":", ",", "null", "true", "false", "-1", "0", "65534",
               "65535", "2147483648", "1e309", '"\\u0000"', '"\\ud800"']


def write(target, keys, tokens):
    entries = []
    for k in keys:
        entries.append(('"%s"' % k).encode())
    for t in tokens:
        entries.append(t if isinstance(t, bytes) else t.encode())
    seen = []
    for e in entries:
        if e not in seen:
            seen.append(e)
    folder = os.path.join(ROOT, "fuzz", "dict")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, target + ".dict"), "w") as f:
        f.write("# Keys and tokens of what fuzz_%s reads (written by fuzz/make_dicts.py).\n" % target)
        for i, e in enumerate(seen):
            f.write('w%d="%s"\n' % (i, escape(e)))


def main():
    picture_keys = ["roomDatas", "itemDatas", "colorDiff", "lineFactorDiff", "size",
                    "useOriginLineColor", "useOriginPicColor", "id", "valid", "notPaintCol",
                    "px", "py", "pr", "R", "G", "B", "itemName", "itemType", "roomdIds", "cx",
                    "cy", "Collection", "Key"]
    write("picture", picture_keys, JSON_TOKENS + [b"\x1f\x8b\x08\x00", b"\x89PNG\r\n\x1a\n"])

    tables = ["Global", "Picture", "Cover", "Daily", "PicTheme_2", "PicPacks", "DailyTask",
              "RandomConfig", "GuidePic", "UiTheam", "Language", "id"]
    write("config", tables + quoted_keys("data/config/ConfigParser.cpp"),
          JSON_TOKENS + [b"PK\x03\x04", "pencil", "free", "2024-01-05", "255,255,255,128"])

    records = fields("game/common/ConfigMD5Info.h", "game/common/PlayerSaveData.h", "game/common/PlayerMissionData.h")
    records += ["appVersion", "dataVersion", "picNameID", "timestamp", "record", "steps",
                "roomID", "x", "y"]
    write("records", records, JSON_TOKENS + [b"\xef\xbb\xbf", "=="])

    write("prefs", ["music", "sound", "vibrate", "lang", "PlayerSaveDataBackup", "k", "a", "key"],
          JSON_TOKENS + ["4294967296", "-2147483649", "3.4e39", "1.5"])

    dynamic = quoted_keys("data/dynamic/DynamicDataParser.cpp", r'"((?:c_|Christmas|Event)[A-Za-z_0-9]*)"')
    write("dynamic", dynamic, JSON_TOKENS + [b"PK\x03\x04", b"\x1f\x8b\x08\x00", "|", "\r\n",
                                             '","', "2024-12-24 10:00:00"])

    write("text", [], ["{0}", "{1}", "{6}", "{9}", "{{", "}}", ":D", ":F", ":X", ":x", "{0:D10}",
                       "{2:F99}", "{1:D2147483647}", "-", "2024", "-02-29", " 23:59:59", "\x00"])


if __name__ == "__main__":
    main()
