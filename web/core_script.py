#!/usr/bin/env python3
"""Writes the core's script: web/core-start.js with the core's WebAssembly in it as base64.

Usage: core_script.py CORE_WASM START_JS OUT
"""
import base64
import sys


def main():
    core_wasm, start_js, out = sys.argv[1:]
    with open(core_wasm, "rb") as f:
        wasm = base64.b64encode(f.read()).decode()
    with open(start_js, encoding="utf-8") as f:
        start = f.read()
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(start.replace("@CORE_WASM_BASE64@", wasm))


main()
