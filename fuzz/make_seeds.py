#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from the committed
pictures, configuration and test fixtures, cut down to a few KB each. Run from anywhere;
the files are small and committed, so this is only needed when a format changes.

A target whose first byte chooses the reader gets that byte in front of each seed."""
import base64
import gzip
import io
import json
import os
import struct
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "fuzz", "corpus")


def read(rel):
    with open(os.path.join(ROOT, rel), "rb") as f:
        return f.read()


def put(target, name, data):
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def zipped(name, text):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(name, text)
    return buf.getvalue()


def zipped_entries(entries):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(name, data)
    return buf.getvalue()


def picture_meta(path, rooms):
    """The metadata JSON of a committed picture, keeping the first few areas."""
    b = read(path)
    flags, at = b[0], 1
    if flags & 2:
        key = b[1]
        at = 2
        b = b[:2] + bytes(x ^ key for x in b[2:])
    (m,) = struct.unpack_from("<i", b, at)
    meta = b[at + 4:at + 4 + m]
    if flags & 1:
        meta = gzip.decompress(meta)
    doc = json.loads(meta)
    doc["roomDatas"] = doc["roomDatas"][:rooms]
    doc["itemDatas"] = doc.get("itemDatas", [])[:1]
    return json.dumps(doc, separators=(",", ":")).encode()


def picture(meta, line, icon, colour, compress=True, key=None):
    if compress:
        meta = gzip.compress(meta, 3)
    body = b"".join(struct.pack("<i", len(p)) + p for p in (meta, line, icon))
    if colour is not None:
        body += struct.pack("<i", len(colour)) + colour
    flags = (1 if compress else 0) | (2 if key is not None else 0)
    if key is None:
        return bytes([flags]) + body
    return bytes([flags, key]) + bytes(x ^ key for x in body)


def main():
    png = read("tests/fixtures/codec/rgba8.png")
    png9 = read("tests/fixtures/codec/rgb9_plain.png")
    meta = picture_meta("resources/ImageDatas/place_06.pdata", 6)
    put("picture", "plain.pdata", picture(meta, png, png9, png))
    put("picture", "no_colour.pdata", picture(meta, png9, png, None))
    put("picture", "xor.npic", picture(meta, png, png, b"", key=0x5A))
    put("picture", "uncompressed.pdata", picture(meta, png, png, None, compress=False))

    for name in ("gray1", "gray8", "grayalpha8", "palette_trns", "rgb8", "rgb9_adam7",
                 "rgba16", "rgba8", "huge_dims"):
        put("image_codecs", "png_" + name, b"\x00" + read("tests/fixtures/codec/%s.png" % name))
    put("image_codecs", "gzip_meta", b"\x02" + gzip.compress(meta, 6))
    put("image_codecs", "gzip_two_members", b"\x02" + gzip.compress(b"ab") + gzip.compress(b"c"))
    # jpeg_rgb420 and jpeg_gray (16x12, quality 80) were written once with the system's JPEG
    # library; Python has no encoder of its own, so they are kept as they are.

    server = read("content/config/ConfigData.server.json")
    put("config", "server.json", b"\x00" + server)
    put("config", "catalogue.json", b"\x00" + read("tests/fixtures/data/catalogue_config.json"))
    put("config", "server.zip", b"\x01" + zipped("ConfigData.json", server))
    put("config", "language.json", b"\x02" + read("tests/fixtures/data/language-builtin.json"))

    md5 = {
        "version": "3",
        "totalConfigMD5": {"md5": "1B2M2Y8AsgTpgAmY7PhCfg==", "file": "ConfigData.zip"},
        "picMD5s": [{"picNameID": "animal_07", "md5": "abc=", "file": "animal_07.npic",
                     "md5_icon": "def=", "file_icon": "animal_07.png"}],
        "eventConfigMD5": {"md5": "x", "file": "Event.zip"},
        "christmasConfigMD5": {"md5": "y", "file": "christmas.zip"},
        "ABConfgMD5": [{"md5": "z", "file": "theme_a"}],
    }
    put("records", "checksum.cfg", b"\x00" + base64.b64encode(json.dumps(md5).encode()))
    progress = {"appVersion": "1.0", "dataVersion": 0, "picNameID": "animal_07",
                "timestamp": "1714900000",
                "record": {"steps": [{"roomID": 3, "x": 10, "y": 12}, {"roomID": 65534, "x": 0, "y": 0}]}}
    put("records", "progress.pg", b"\x01" + json.dumps(progress).encode())
    put("records", "user.player", b"\x02" + read("tests/fixtures/save/user.player"))
    put("records", "sparse.player", b"\x02\xef\xbb\xbf" + read("tests/fixtures/save/sparse.player"))
    put("records", "config.cfg", b"\x03" + base64.b64encode(server[:600]))

    put("prefs", "prefs.json", b'{\n\t"music": 1,\n\t"sound": 0.5,\n\t"lang": "de",\n\t"k": -3\n}')
    put("prefs", "wallet.json", read("tests/fixtures/save/wallet.json"))

    put("dynamic", "event.zip", b"\x00" + zipped("Event.json", read("content/config/Event.json")))
    put("dynamic", "christmas.zip", b"\x01" + zipped("christmas.json", read("content/config/christmas.json")))
    put("dynamic", "feature.gz", b"\x02" + gzip.compress(read("content/config/feature.csv")))
    put("dynamic", "names", b"\x03animal_07|flower_07||xmas_01")

    for i, date in enumerate(("2024-01-05", "2024-1-5", "2024-01-05 07:05:00", "2023-02-29",
                              "2024-12-31 23:59:59")):
        put("text", "date_%d" % i, b"\x00" + date.encode())
    for i, pattern in enumerate(("picNameID = {0}, url = {1}", "{2:D6} {3:F2} {1:X} {{x}}",
                                 "{0:x} {9}", "{", "}{0")):
        put("text", "format_%d" % i, b"\x01" + pattern.encode())

    replies = ((0, b"0.5"), (0, b" 1e-3 "), (1, b"2"), (1, b""), (2, b'{"a":"1","b":"x"}'),
               (2, b'{"a":1}'), (3, b"c_Event_id=7&amp;c_type=2"), (4, b"1"))
    for i, (selector, text) in enumerate(replies):
        put("bridge_replies", "reply_%d" % i, bytes([selector]) + text)

    headers = ("Mon, 01 Jan 2024 12:00:00 GMT", "sun, 29 feb 2032 23:59:59 gmt",
               "Tue, 01 Jan 2024 12:00:00 GMT", "Fri, 31 Dec 9999 23:59:59 GMT",
               "Mon, 01 Jan 2024 12:00:00 UTC")
    for i, header in enumerate(headers):
        put("http_date", "date_%d" % i, header.encode())

    atlas = b'{"sprites":[{"name":"picTag"},{"name":"bg"}]}'
    bundle = zipped_entries([("sprites/", b""), ("sprites/ui_xmas.json", atlas),
                             ("sprites/picTag.png", png), ("bg.png", png9)])
    put("theme_bundle", "download.zipa",
        b"\x00" + zipped_entries([("folder/", b""), ("ui_xmas.aba", bundle)]))
    put("theme_bundle", "bundle.aba", b"\x01" + bundle)

    put("wallet", "poar.tzl", read("tests/fixtures/save/poar.tzl"))
    put("wallet", "wallet.json", read("tests/fixtures/save/wallet.json"))
    granted = {"GlV": "1.0", "GlPacks": 5, "GlTheme": 0, "GlPic": ["animal_07", "pic_9"],
               "GlToken1": 40, "GlGrants": ["daily_2024-1-5", "ad_reward_3"]}
    put("wallet", "granted.tzl", base64.b64encode(json.dumps(granted).encode()))

    manifest = {"version": 4, "files": [
        {"file": "ConfigData.json.bytes", "md5": "1B2M2Y8AsgTpgAmY7PhCfg=="},
        {"file": "ImageDatas/animal_07.npic", "md5": "a"},
        {"file": "Thumbnails/animal_07.png", "md5": "b"},
        {"file": "Event/Event.zip", "md5": "c"},
        {"file": "Christmas/christmas.zip", "md5": "d"},
        {"file": "AssetBundle/Android/ui_xmas.zipa", "md5": "e"},
        {"file": "AssetBundle/iOS/ui_xmas.zipa", "md5": "f"},
        {"file": "ImageDatas/bad..id.npic", "md5": "g"},
        {"file": "other.txt", "md5": None}]}
    text = json.dumps(manifest).encode()
    put("manifest", "check.json.bytes", b"\x00" + gzip.compress(text, 6, mtime=0))
    put("manifest", "check.json", b"\x01" + text)


if __name__ == "__main__":
    main()
