#!/usr/bin/env python3
"""Writes the core's one script: emscripten's JavaScript and web/core-start.js, with the
WebAssembly in it as base64.

Usage: core_script.py MODULE_JS MODULE_WASM START_JS OUT
"""
import base64
import sys


def main():
    module_js, module_wasm, start_js, out = sys.argv[1:]
    with open(module_wasm, "rb") as f:
        wasm = base64.b64encode(f.read()).decode()
    with open(module_js, encoding="utf-8") as f:
        module = f.read()
    with open(start_js, encoding="utf-8") as f:
        start = f.read()
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(module.rstrip("\n") + "\n" + start.replace("@WASM_BASE64@", wasm))


main()
