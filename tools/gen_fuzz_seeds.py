#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from the built-in assets
and a few small hand-made records. Run from the source tree; the output is committed."""
import json
import os
import shutil
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def nrbf(text):
    """The one-string stream of the save files."""
    data = text.encode()
    out = bytearray([0]) + struct.pack("<iiii", 1, -1, 1, 0) + bytearray([6]) + struct.pack("<i", 1)
    n = len(data)
    while True:
        group = n & 0x7F
        n >>= 7
        out.append(group | (0x80 if n else 0))
        if not n:
            break
    return bytes(out) + data + bytes([11])


def pack(v):
    """Enough MessagePack for the seeds: nil, bools, ints, strings, lists and maps."""
    if v is None:
        return b"\xc0"
    if v is True:
        return b"\xc3"
    if v is False:
        return b"\xc2"
    if isinstance(v, int):
        if 0 <= v < 128:
            return bytes([v])
        if -32 <= v < 0:
            return struct.pack("b", v)
        return b"\xd3" + struct.pack(">q", v)
    if isinstance(v, str):
        b = v.encode()
        return (bytes([0xA0 | len(b)]) if len(b) < 32 else b"\xd9" + bytes([len(b)])) + b
    if isinstance(v, list):
        return bytes([0x90 | len(v)]) + b"".join(pack(x) for x in v)
    if isinstance(v, dict):
        return bytes([0x80 | len(v)]) + b"".join(pack(k) + pack(x) for k, x in v.items())
    raise TypeError(v)


def asset(path):
    with open(os.path.join(ROOT, "assets", path), encoding="utf-8") as f:
        return f.read()


def main():
    shutil.rmtree(CORPUS, ignore_errors=True)
    seeds = {}
    game = {"xp": 120, "gold": 500, "ruby": 20, "energy": 5, "energyTimeStamp": 1767000000.0,
            "SaveTime": 639000000000000000, "itemStates": [{"id": 100000, "quantity": 2, "hasClaimFree": False}],
            "levelStates": [{"chapter": 1, "id": 1, "state": 3}], "userID": "u1", "levelLosed": ["1_2"]}
    seeds["save"] = [nrbf(json.dumps(game)), nrbf("{}"), nrbf("[1]")]
    uid = "0123456789abcdef0123456789abcdef"
    seeds["cloud_record"] = [json.dumps({"ClientID": uid, "DateTime": 639000000000000000, "GameData": game}).encode(),
                             json.dumps({"ClientID": "null", "DateTime": 0, "GameData": {}}).encode(),
                             b'{"ClientID":"","DateTime":1.5,"GameData":[]}']
    seeds["json"] = [json.dumps(game).encode(), b'{"a":[1,2.5,-3e10,"x\\u00e9",true,null,{"b":{}}]}', b"[[[[]]]]"]
    seeds["prefs"] = [b'{"ints":{"SoundOn":1,"MAX_ENERGY":5},"floats":{"vol":0.5},"strings":{"CountryCode":"US"}}',
                      b"{}"]
    seeds["remote_config"] = [asset(p).encode() for p in
                              ("event_config.json", "item_config.json", "trial_data.json", "version_data.json",
                               "gacha_panel_config.json", "event_pass_data.json")]
    seeds["level"] = [asset("LevelsData/level_1_2.json").encode(), asset("Events/LevelsData/level_51_1.json").encode(),
                      b'{"waves":["1_12_123_4_x","","_"],"foodSpawnPercents":["101_50-102_200","bad","101_"]}']
    seeds["restaurant"] = [asset("RestaurantsData/res_config_1.json").encode(),
                           asset("RestaurantsData/res_config_10.json").encode()]
    event = {"eventName": "level_start", "parameters": [{"name": "level", "value": "3"}], "eventTime": 639000000000000000}
    seeds["event_line"] = [json.dumps(event).encode(), b"null", b'{"eventName":"x"}']
    seeds["login_file"] = [b'{"appId":"app","deviceId":"d1","os":1,"countryCode":"US","sdkVersion":"1.0"}', b"{}"]
    login_reply = ["token", 639000000000000000, "user", 100, 5, 60, False, True, True, 638000000000000000]
    seeds["msgpack"] = [bytes([1]) + pack(login_reply), bytes([3]) + pack(["level", "3"]),
                        bytes([2]) + pack(["level_start", [["level", "3"]], 639000000000000000]),
                        bytes([5]) + pack([["a", [], 1]]), bytes([0]) + pack([None, "x", {"k": 1}])]
    seeds["sdk_json"] = [bytes([0]) + b'{"domainConfig":{"api":"http://127.0.0.1"},"appInfo":{}}',
                         bytes([1]) + b'{"country":"US","ip":"127.0.0.1"}',
                         bytes([2]) + b'[{"id":"1","title":"t","content":"c"}]',
                         bytes([3]) + b'{"Message":"maintenance"}']
    seeds["http_reply"] = [b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
                           b"HTTP/1.1 302 Found\r\nLocation: http://example.invalid/\r\nContent-Length: 0\r\n\r\n",
                           b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
                           b"HTTP/1.1 500 Oops\r\n\r\n"]
    for target, inputs in seeds.items():
        folder = os.path.join(CORPUS, target)
        os.makedirs(folder)
        for i, data in enumerate(inputs):
            with open(os.path.join(folder, "seed_%02d" % i), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
