"""Reads a save file with the standard property-list reader and prints its decoded values.

Usage: decode_save_plist.py FILE
Prints one JSON object: each key of the root dictionary mapped to the UTF-8 text of its
Base64-decoded value. Exits non-zero when the file is not a property list of texts.
"""
import base64
import binascii
import json
import plistlib
import sys


def main():
    with open(sys.argv[1], "rb") as f:
        root = plistlib.load(f)
    if not isinstance(root, dict):
        sys.exit("root is not a dictionary")
    decoded = {}
    for key, value in root.items():
        if not isinstance(value, str):
            sys.exit("value of %s is not a string" % key)
        try:
            decoded[key] = base64.b64decode(value.encode("ascii"), validate=False).decode("utf-8")
        except (binascii.Error, UnicodeError) as e:
            sys.exit("value of %s: %s" % (key, e))
        # Base64 text as the game writes it: lines of 76 characters.
        lines = value.replace("\r\n", "\n").split("\n")
        if any(len(line) > 76 for line in lines):
            sys.exit("value of %s has a line over 76 characters" % key)
        decoded[key + ".crlf"] = "\r\n" in value
    json.dump(decoded, sys.stdout, ensure_ascii=False, sort_keys=True)


if __name__ == "__main__":
    main()
